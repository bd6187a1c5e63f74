// avola letters --mode mail|paper|one [--client ID] [--dry-run [--out DIR]] [--database PATH]:
// the status letters without opening a window, with a line per owner and a summary at the end.
#pragma once

#include <QStringList>
#include <functional>
#include <optional>

class QTextStream;

namespace avola {

// The arguments after "letters". Returns 0 when every letter went out, 1 when one or more
// failed (or the run could not start), 2 for bad arguments. A line per owner and the summary
// go to out; progress and messages to err. askPassword is asked for the mail password when
// the keyring holds none (by default from the terminal, without echo, when there is one).
int RunLettersCommand(const QStringList& arguments);
int RunLettersCommand(const QStringList& arguments, QTextStream& out, QTextStream& err,
                      const std::function<std::optional<QString>(bool again)>& askPassword);

}  // namespace avola
