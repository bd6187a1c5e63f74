// What the main menu tells about the machine: the program's build and the operating system.
#pragma once

#include <QString>

namespace avola {

// The distribution named by an os-release text (the format of /etc/os-release): its
// PRETTY_NAME, otherwise NAME and VERSION joined by a space; empty when it names none.
QString OperatingSystemFromOsRelease(const QString& osRelease);

// The operating system of this machine from /etc/os-release (or /usr/lib/os-release, which
// it may point to); empty when neither names it.
QString OperatingSystemName();

}  // namespace avola
