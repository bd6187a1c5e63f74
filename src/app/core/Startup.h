// The steps of bringing the program up that need no window: the screen-size rule and the
// opening of the database named by the settings.
#pragma once

#include <QString>

namespace avola {

class Session;

// The smallest screen the screens are laid out for: more than 12000 x 9000 twips, at 15
// twips a pixel (96 dpi). Both comparisons are strict.
bool ScreenLargeEnough(int widthPixels, int heightPixels);

enum class OpenOutcome {
    Opened,      // the configured (or default) file is open
    CreatedNew,  // first start: the default file was created with a new centre's data
    Failed       // the configured file is missing, unreadable or not a database
};

// Opens settings().DatabasePath on the session's shared connection. A file that was never
// configured is the default one and is created on first start (and then recorded in the
// settings); a configured file is never replaced by an empty one.
OpenOutcome OpenDatabase(Session& session, QString* reason = nullptr);

// Opens another file chosen by the user and, when it is a database, records it in the settings.
bool OpenOtherDatabase(Session& session, const QString& path, QString* reason = nullptr);

}  // namespace avola
