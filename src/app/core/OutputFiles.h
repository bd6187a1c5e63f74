// The files a command is asked to write (a report's PDF ...). A command writes only what it
// was asked to write, and never one of the files the program lives on: a mistyped --pdf must
// not turn the centre's database into a one-page PDF.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace avola {

// The files no command may write over: the database in use with its journal files, the
// settings file and the configuration record.
QStringList ProtectedFiles(const QString& databasePath);

// Why path must not be written, in the user's language; empty when it may. Refused: a path
// that came from a name that was not valid UTF-8 (it would be written under another name), a
// folder, any of the protected files (also through another spelling or a link), and an
// existing file that does not start with magic (not a file of the kind written) unless force.
QString OutputFileProblem(const QString& path, const QStringList& protectedFiles, bool force,
                          const QByteArray& magic = QByteArrayLiteral("%PDF-"));

}  // namespace avola
