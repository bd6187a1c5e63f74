// avola serve: the owners' web page on an HTTP (or HTTPS) port.
#pragma once

#include <QStringList>

namespace avola {

int RunServeCommand(const QStringList& arguments);

}  // namespace avola
