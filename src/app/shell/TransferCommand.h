// avola transfer --from SOURCE --to TARGET: moves a whole centre between a database file and a
// PostgreSQL server (or between two files), checked table by table before it is kept.
#pragma once

#include <QStringList>

namespace avola {

// The arguments after "transfer"; the exit code: 0 moved, 1 refused or failed (nothing written),
// 2 bad arguments.
int RunTransferCommand(const QStringList& arguments);

}  // namespace avola
