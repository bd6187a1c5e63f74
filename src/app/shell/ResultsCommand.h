// avola results import --race ID --file FILE [--database PATH]: reads a race organiser's result
// file (CSV) into the race's entries, as "Import [F6]" on the entries screen does, headless.
// The file is taken whole or not at all.
#pragma once

#include <QStringList>

class QTextStream;

namespace avola {

// The arguments after "results"; returns the exit code: 0 written, 1 refused or failed,
// 2 bad arguments.
int RunResultsCommand(const QStringList& arguments);
int RunResultsCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

}  // namespace avola
