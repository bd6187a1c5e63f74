// avola backup [--to FOLDER], avola restore ARCHIVE --to FOLDER [--switch],
// avola check [--database PATH]: the tools menu's work without a window.
#pragma once

#include <QStringList>

namespace avola {

// The arguments after the command's name; the exit code: 0 done, 1 failed or refused (check:
// problems found), 2 bad arguments.
int RunBackupCommand(const QStringList& arguments);
int RunRestoreCommand(const QStringList& arguments);
int RunCheckCommand(const QStringList& arguments);

}  // namespace avola
