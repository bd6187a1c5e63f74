// The headless sub-commands of the program: avola report ..., avola demo ...
#pragma once

#include <QStringList>

namespace avola {

// True when the arguments name a sub-command (so no window is to be opened).
bool IsCommandLineRun(const QStringList& arguments);
// Runs the sub-command; returns the process exit code.
int RunCommandLine(const QStringList& arguments);

}  // namespace avola
