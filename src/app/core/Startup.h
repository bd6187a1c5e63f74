// The steps of bringing the program up that need no window: the screen-size rule and the
// opening of the database named by the settings.
#pragma once

#include <QString>

namespace avola {

class Session;
struct KeyConflicts;

// The smallest screen the screens are laid out for: more than 12000 x 9000 twips, at 15
// twips a pixel (96 dpi). Both comparisons are strict.
bool ScreenLargeEnough(int widthPixels, int heightPixels);

enum class OpenOutcome {
    Opened,      // an existing centre's file is open (upgraded when it was older)
    CreatedNew,  // first start on this machine: the default file was made with a new centre
    Failed       // missing, unreadable, empty, another program's, newer, or holding conflicts
};

// Opens settings().DatabasePath on the session's shared connection. Only on the first start
// (no settings file yet), when the default file is not there, is a new centre made, and the
// file recorded in the settings; every other file must be an existing centre. A refused file
// is left exactly as it was. reason: why it failed, in the user's language where the program
// knows it.
OpenOutcome OpenDatabase(Session& session, QString* reason = nullptr);

// Opens settings().DatabasePath as an existing centre, never making one and recording nothing
// (the commands' way: they read the centre they are pointed at).
bool OpenExistingDatabase(Session& session, QString* reason = nullptr);

// Opens another existing centre chosen by the user and, when it opens, records it in the settings.
bool OpenOtherDatabase(Session& session, const QString& path, QString* reason = nullptr);

// "New centre": lays out a new centre in a file that does not exist yet, opens it and records
// it in the settings. Refused for a file that is already there.
bool CreateNewCentre(Session& session, const QString& path, QString* reason = nullptr);

// Why a path cannot hold the centre's database, in the user's language; empty when none.
QString DatabasePathProblemText(const QString& path, bool mustExist);
// The rows that keep an older file from its upgrade, in the user's language.
QString KeyConflictsText(const KeyConflicts& conflicts, int lines = 12);

}  // namespace avola
