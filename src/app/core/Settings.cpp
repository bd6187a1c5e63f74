/*
 * Reads and writes the per-user INI settings through QSettings, opening the store afresh on each
 * call so every reader sees the file as it is now and every writer syncs at once. Each reader
 * falls back to defaultValue when a key is absent or unreadable as its type. Each writer first
 * re-checks the file with CheckSettingsFile and writes nothing unless the file is usable.
 * ReadSettings runs at start: it checks the file before QSettings reads any value from it, then
 * fills the SettingsRecord the rest of the program works from.
 */
#include "app/core/Settings.h"

#include "app/core/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSettings>

namespace avola {

namespace {

// No QSettings object is kept between calls: each caller gets its own, in INI format and per user.
QSettings store()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Avola"));
}

// The QSettings group path, e.g. ("Mail", "Port") gives "Mail/Port".
QString keyPath(const QString& section, const QString& key)
{
    return section + QLatin1Char('/') + key;
}

// cleanPath drops a trailing slash and one is then added, so "D:/Data/FOTO/" and "D:/Data/FOTO"
// both end up as "D:/Data/FOTO/".
QString withSeparator(QString folder)
{
    folder = QDir::cleanPath(folder);
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

}  // namespace

QString SettingsStore::defaultValue(const QString& section, const QString& key)
{
    // Section and key are both compared without case, so ("systeem", "ROOT") finds the same
    // default as ("Systeem", "Root").
    const auto is = [&](const char* s, const char* k) {
        return section.compare(QLatin1String(s), Qt::CaseInsensitive) == 0 &&
               key.compare(QLatin1String(k), Qt::CaseInsensitive) == 0;
    };
    if (is("Systeem", "Root")) return dataFolder();
    if (is("Systeem", "Taal") || is("Systeem", "Terminal")) return QStringLiteral("0");
    if (is("Systeem", "InternetAccess")) return QStringLiteral("False");
    if (is("Systeem", "DBInternet") || is("Database", "Database")) return dataPath(QLatin1String(kDefaultDatabaseName));
    if (is("Database", "Foto")) return withSeparator(dataPath(QStringLiteral("FOTO")));
    // Printer keys are matched by prefix, so one rule serves the key of each logical printer
    // (every "Kopie..." key gives "1").
    if (section.compare(QLatin1String("Printers"), Qt::CaseInsensitive) == 0) {
        if (key.startsWith(QLatin1String("Kopie"), Qt::CaseInsensitive)) return QStringLiteral("1");
        if (key.startsWith(QLatin1String("Resolutie"), Qt::CaseInsensitive)) return QStringLiteral("0");
        // KleurFoto is tested before the general "Kleur" prefix; in the other order it would get
        // "False" like the rest.
        if (is("Printers", "KleurFoto")) return QStringLiteral("True");
        if (key.startsWith(QLatin1String("Kleur"), Qt::CaseInsensitive)) return QStringLiteral("False");
        return QString();  // device names: "(No Printer)" in the current language
    }
    if (section.compare(QLatin1String("Etiket"), Qt::CaseInsensitive) == 0) {
        static const char* widths[] = {"99.1", "105", "70"};
        static const char* heights[] = {"38.1", "71", "42"};
        static const char* across[] = {"2", "2", "3"};
        static const char* down[] = {"8", "4", "7"};
        // The last character of the key picks the label sheet: "Width1" gives "105" and "V2" gives
        // "7". An empty key is tested first because back() needs at least one character.
        const QChar last = key.isEmpty() ? QChar() : key.back();
        const int sheet = last.isDigit() ? last.digitValue() : -1;
        if (sheet >= 0 && sheet <= 2) {
            const QString stem = key.left(key.size() - 1);
            if (stem.compare(QLatin1String("Width"), Qt::CaseInsensitive) == 0) return QLatin1String(widths[sheet]);
            if (stem.compare(QLatin1String("Height"), Qt::CaseInsensitive) == 0) return QLatin1String(heights[sheet]);
            if (stem.compare(QLatin1String("H"), Qt::CaseInsensitive) == 0) return QLatin1String(across[sheet]);
            if (stem.compare(QLatin1String("V"), Qt::CaseInsensitive) == 0) return QLatin1String(down[sheet]);
        }
        // Also reached by a known stem with a digit above 2 ("Width5") and by any key without a
        // trailing digit.
        return QStringLiteral("0");  // Top, Left, Horizontal, Vertical
    }
    if (is("Mail", "Port")) return QStringLiteral("587");
    if (is("Mail", "Security")) return QStringLiteral("STARTTLS");
    if (is("Bricon", "Poort")) return QStringLiteral("0");
    if (is("Bricon", "Settings")) return QStringLiteral("9600,N,8,1");
    return QString();
}

QString SettingsStore::text(const QString& section, const QString& key)
{
    return text(section, key, defaultValue(section, key));
}

// The fallback is used only when the key is absent; a key that is present but empty gives an empty
// text.
QString SettingsStore::text(const QString& section, const QString& key, const QString& fallback)
{
    QSettings s = store();
    const QVariant v = s.value(keyPath(section, key));
    if (!v.isValid()) return fallback;
    // An unquoted value with commas ("9600,N,8,1", a folder named "Club, 2024") comes back
    // from QSettings as a list: read it as the text it is.
    if (v.metaType().id() == QMetaType::QStringList) {
        // The file is read again as raw bytes to find the value as written; the comma join is used
        // only when the file cannot be opened or the raw scan does not find the key.
        QFile file(s.fileName());
        if (file.open(QIODevice::ReadOnly))
            if (const auto raw = RawSettingsValue(file.readAll(), section, key)) return *raw;
        return v.toStringList().join(QLatin1Char(','));
    }
    return v.toString();
}

int SettingsStore::integer(const QString& section, const QString& key)
{
    bool ok = false;
    // A stored value that is not a whole number (blank, "abc") gives the default's number instead;
    // a default that is not a number gives 0.
    const int n = text(section, key).trimmed().toInt(&ok);
    return ok ? n : defaultValue(section, key).toInt();
}

double SettingsStore::number(const QString& section, const QString& key)
{
    // Stored with a point, as the label sizes have always been ("99.1"); a comma is read too.
    QString t = text(section, key).trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double n = t.toDouble(&ok);
    return ok ? n : defaultValue(section, key).toDouble();
}

bool SettingsStore::boolean(const QString& section, const QString& key)
{
    return toBoolean(text(section, key));
}

bool SettingsStore::contains(const QString& section, const QString& key)
{
    return store().contains(keyPath(section, key));
}

bool SettingsStore::setText(const QString& section, const QString& key, const QString& value)
{
    // status() checks the file anew on each write, so a file damaged after the start is also left
    // alone.
    if (!status().usable()) return false;
    QSettings s = store();
    s.setValue(keyPath(section, key), value);
    // sync writes at once, and the status after it reports whether the write reached the file.
    s.sync();
    return s.status() == QSettings::NoError;
}

bool SettingsStore::setInteger(const QString& section, const QString& key, qint64 value)
{
    return setText(section, key, QString::number(value));
}

bool SettingsStore::setNumber(const QString& section, const QString& key, double value)
{
    // Up to ten significant digits: 99.1 is stored as "99.1", not with trailing zeros.
    return setText(section, key, QString::number(value, 'g', 10));
}

bool SettingsStore::setBoolean(const QString& section, const QString& key, bool value)
{
    return setText(section, key, value ? QStringLiteral("True") : QStringLiteral("False"));
}

bool SettingsStore::remove(const QString& section, const QString& key)
{
    if (!status().usable()) return false;
    QSettings s = store();
    s.remove(keyPath(section, key));
    s.sync();
    return s.status() == QSettings::NoError;
}

bool SettingsStore::sync()
{
    if (!status().usable()) return false;
    QSettings s = store();
    s.sync();
    return s.status() == QSettings::NoError;
}

SettingsFileStatus SettingsStore::status()
{
    return CheckSettingsFile(fileName());
}

QString SettingsStore::fileName()
{
    return store().fileName();
}

// "True"/"False" in any case, blank is false, any non-zero number ("-1", "2.5") is true; other
// words ("yes") read as false because they are not numbers.
bool SettingsStore::toBoolean(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || t.isEmpty()) return false;
    bool ok = false;
    const double n = t.toDouble(&ok);
    return ok && n != 0;
}

SettingsRecord ReadSettings()
{
    SettingsRecord r;
    r.FileName = SettingsStore::fileName();
    r.File = CheckSettingsFile(r.FileName);
    // A file that passes the text check can still be refused by QSettings itself; that is then
    // counted as damaged too.
    if (r.File.state == SettingsFileState::Readable && store().status() != QSettings::NoError)
        r.File = {SettingsFileState::Damaged, QStringLiteral("it is not in the settings format")};
    // For an unusable file only DatabasePath is filled, from the default, so the message can name
    // it; Terminal and Taal keep 0.
    if (!r.usable()) {
        // Nothing is taken from a file that cannot be trusted; the start stops on it.
        r.DatabasePath = SettingsStore::defaultValue(QStringLiteral("Database"), QStringLiteral("Database"));
        return r;
    }
    r.Terminal = SettingsStore::integer(QStringLiteral("Systeem"), QStringLiteral("Terminal"));
    r.Taal = SettingsStore::integer(QStringLiteral("Systeem"), QStringLiteral("Taal"));
    // A Taal outside 0 to 3 is read as 0, the same range Session::setLanguage keeps.
    if (r.Taal < 0 || r.Taal > 3) r.Taal = 0;
    // Asked separately because text() gives the default file when the key is absent, so
    // DatabasePath alone cannot tell configured from default.
    r.DatabaseConfigured = SettingsStore::contains(QStringLiteral("Database"), QStringLiteral("Database"));
    r.DatabasePath = SettingsStore::text(QStringLiteral("Database"), QStringLiteral("Database"));
    r.PicturePath = SettingsStore::text(QStringLiteral("Database"), QStringLiteral("Foto"));
    if (!r.PicturePath.isEmpty()) r.PicturePath = withSeparator(r.PicturePath);
    return r;
}

}  // namespace avola
