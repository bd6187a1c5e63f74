// The per-machine settings store: application "Avola", sections and keys as the centre's
// installations have always had them, every value kept as text ("True"/"False" for yes/no).
#pragma once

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

    static void setText(const QString& section, const QString& key, const QString& value);
    static void setInteger(const QString& section, const QString& key, qint64 value);
    static void setNumber(const QString& section, const QString& key, double value);
    static void setBoolean(const QString& section, const QString& key, bool value);
    static void remove(const QString& section, const QString& key);
    static void sync();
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
    // Whether "Database" was ever configured: only then may a missing file be an error.
    bool DatabaseConfigured = false;
};

SettingsRecord ReadSettings();

}  // namespace avola
