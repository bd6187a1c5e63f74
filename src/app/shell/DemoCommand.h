// avola demo --database FILE [--size N]: writes a believable centre into a new database file,
// for showing the program and for measuring it with N times the data.
#pragma once

#include <QStringList>

namespace avola {

// The arguments after "demo"; returns the exit code: 0 written, 1 refused or failed, 2 bad arguments.
int RunDemoCommand(const QStringList& arguments);

// The largest --size accepted.
constexpr int MaxDemoSize = 1000;

}  // namespace avola
