// The per-machine settings store: application "Avola", sections and keys as the centre's
// installations have always had them, every value kept as text ("True"/"False" for yes/no).
#pragma once

#include "app/core/SettingsFile.h"

#include <QString>
#include <QStringList>

namespace avola {

// Raw access by section and key, with the established default of each key.
class SettingsStore {
public:
    // The default of a key when it is absent, e.g. ("Printers", "KleurFoto") -> "True".
    // Defaults that depend on the data folder are computed; translated defaults
    // ("(No Printer)") are the printing services' concern and give an empty text here.
    static QString defaultValue(const QString& section, const QString& key);

    static QString text(const QString& section, const QString& key);
    static QString text(const QString& section, const QString& key, const QString& fallback);
    static int integer(const QString& section, const QString& key);
    static double number(const QString& section, const QString& key);
    static bool boolean(const QString& section, const QString& key);
    static bool contains(const QString& section, const QString& key);

    // Writers refuse (false, nothing written) while the file is unreadable or damaged: QSettings
    // would rewrite it whole from the little it understood.
    static bool setText(const QString& section, const QString& key, const QString& value);
    static bool setInteger(const QString& section, const QString& key, qint64 value);
    static bool setNumber(const QString& section, const QString& key, double value);
    static bool setBoolean(const QString& section, const QString& key, bool value);
    static bool remove(const QString& section, const QString& key);
    static bool sync();
    // The state of the file now (missing, readable, unreadable, damaged).
    static SettingsFileStatus status();
    // The file the store lives in (for messages and tests).
    static QString fileName();

    // Text-to-boolean as the settings have always been read: "True"/"-1"/non-zero are true.
    static bool toBoolean(const QString& text);
};

// The machine settings the whole program reads at start.
struct SettingsRecord {
    int Terminal = 0;      // bit 0: transponder antenna attached
    int Taal = 0;          // 0 English, 1 Dutch, 2 French, 3 German
    QString DatabasePath;  // the database file
    QString PicturePath;   // the picture folder, ends with a separator
    // Whether "Database" is in the settings (otherwise DatabasePath is the default file).
    bool DatabaseConfigured = false;
    // The settings file as it was found: Missing is the first start on this machine (and the
    // only time a new centre is made without being asked); Unreadable or Damaged stop the
    // start with a message naming FileName, and nothing is read from or written to it.
    SettingsFileStatus File;
    QString FileName;
    bool firstStart() const { return File.state == SettingsFileState::Missing; }
    bool usable() const { return File.usable(); }
};

SettingsRecord ReadSettings();

}  // namespace avola
