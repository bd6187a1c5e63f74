// avola report NAME [options] [--database PATH] --pdf FILE: renders one report into a PDF
// file without opening a window.
#pragma once

#include <QStringList>

class QTextStream;

namespace avola {

// arguments: what follows "report". Returns the exit code: 0 written, 1 the report could not
// be printed (database, missing row, file), 2 bad arguments. Help and the written file's path
// go to out, messages to err (standard output and error by default).
int RunReportCommand(const QStringList& arguments);
int RunReportCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

}  // namespace avola
