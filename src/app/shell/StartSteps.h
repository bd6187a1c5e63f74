// The start steps shared by the desktop program and the command line.
#pragma once

#include <QString>

namespace avola {

class Session;
struct SettingsRecord;

// ReadSettings, ReadConfigRecord, the language base, the printer settings, the calendar lists
// and the report fonts, in that order. Each step that fails falls back to its defaults, except
// the settings file itself: when it exists but cannot be read or is damaged, nothing more is
// read and false is returned; the caller stops with SettingsProblemMessage and writes nothing.
bool LoadSessionParameters(Session& session);

// What to tell the user about settings that cannot be used: the file, what is wrong, and that
// nothing was changed.
QString SettingsProblemMessage(const SettingsRecord& settings);

// Once the database is open: the reference lists (colours, sexes, statuses ...) are brought into
// the language the program starts in, when their last copy was made in another. A failure is
// reported and the start goes on with the lists as they are. True when the lists are in Taal.
bool FollowLanguageAtStart(Session& session);

// A centre named by --database: a file path made absolute (the program may change folder), a
// server address kept as it was given.
QString CommandLineCentre(const QString& given);

}  // namespace avola
