/*
 * Moves the system configuration between the session and its stores. CurrentConfiguration gathers
 * the printers, the language, the configuration record and the mail settings into one value.
 * SaveSystemConfiguration writes the machine settings first and the record second, then refreshes
 * the session's settings, language and printers. SwitchLanguage puts a copy of the language
 * columns in front of that save, and the remaining helpers convert typed text and checkbox states
 * to and from the stored forms.
 */
#include "config/core/SystemConfiguration.h"

#include "app/core/CalendarLists.h"
#include "app/core/ConfigRecord.h"
#include "app/core/Masks.h"
#include "app/core/Settings.h"
#include "data/core/LanguageCopy.h"
#include "printing/core/PrinterSettings.h"

#include <QRegularExpression>
#include <cmath>

namespace avola {

namespace {
constexpr qint32 kStatuteMile = 1609;
}

SystemConfiguration CurrentConfiguration(Session& session)
{
    SystemConfiguration c;
    for (LogicalPrinter p : {LogicalPrinter::Foto, LogicalPrinter::Lijst, LogicalPrinter::Document})
        c.printer(p) = session.printer(p);
    c.Taal = session.settings().Taal;
    const ConfigRecord& r = session.config();
    c.BadgeFilter = r.BadgeFilter;
    c.BadgeFormat = r.BadgeFormat;
    // Any non-zero stored value counts as on; saving writes -1 for on.
    c.AutoSpeed = r.AutoSpeed != 0;
    c.SpeedUnit = r.SpeedUnit;
    c.MetresPerMile = r.MetresPerMile == 0 ? kStatuteMile : r.MetresPerMile;
    c.CompanyName = r.CompanyName;
    c.ContactName = r.ContactName;
    c.AddressLine = r.AddressLine;
    c.LoftX = r.LoftX;
    c.LoftY = r.LoftY;
    c.Mail = ReadMailSettings();
    return c;
}

ConfigSaveOutcome SaveSystemConfiguration(Session& session, const SystemConfiguration& v, QString* error,
                                          const ConfigRecord* base)
{
    const QString printers = QStringLiteral("Printers");
    for (LogicalPrinter p : {LogicalPrinter::Foto, LogicalPrinter::Lijst, LogicalPrinter::Document}) {
        const PrinterSetting& s = v.printer(p);
        const QString key = PrinterKey(p);
        // "(No Printer)" is what an absent key reads as, in whatever language runs then: it is
        // never stored as if it were a device.
        if (IsNoPrinterName(s.DeviceName) || s.DeviceName.trimmed().isEmpty())
            SettingsStore::remove(printers, key);
        else
            SettingsStore::setText(printers, key, s.DeviceName);
        // Copies of 0 or less are stored as 1, and the resolution is kept within the three combo
        // positions 0 to 2.
        SettingsStore::setInteger(printers, QStringLiteral("Kopie") + key, s.Copies <= 0 ? 1 : s.Copies);
        SettingsStore::setInteger(printers, QStringLiteral("Resolutie") + key, qBound(0, s.Resolution, 2));
        SettingsStore::setBoolean(printers, QStringLiteral("Kleur") + key, s.Colour);
    }
    SettingsStore::setInteger(QStringLiteral("Systeem"), QStringLiteral("Taal"), v.Taal);
    WriteMailSettings(v.Mail);
    // The settings are flushed before the record is touched, so they stay written even when the
    // record step is skipped or fails.
    SettingsStore::sync();

    ConfigSaveOutcome outcome = ConfigSaveOutcome::Saved;
    const ConfigRecord& r = base ? *base : session.config();
    // A base that was not read completely is never written, so fields it missed cannot overwrite
    // the stored ones.
    if (!r.ReadComplete) {
        outcome = ConfigSaveOutcome::RecordNotWritten;
    } else {
        // Copying the base keeps every record field the screen does not edit. The session's record
        // is replaced only after the write succeeds.
        ConfigRecord updated = r;
        updated.CompanyName = v.CompanyName;
        updated.ContactName = v.ContactName;
        updated.AddressLine = v.AddressLine;
        updated.LoftX = float(v.LoftX);
        updated.LoftY = float(v.LoftY);
        updated.BadgeFilter = v.BadgeFilter == 1 ? 1 : 0;
        updated.BadgeFormat = qBound(0, v.BadgeFormat, 2);
        updated.SpeedUnit = v.SpeedUnit == 1 ? 1 : 0;
        updated.AutoSpeed = v.AutoSpeed ? -1 : 0;
        updated.MetresPerMile = v.MetresPerMile <= 0 ? kStatuteMile : v.MetresPerMile;
        if (WriteConfigRecord(updated, error))
            session.config() = updated;
        else
            outcome = ConfigSaveOutcome::Failed;
    }

    // These reloads run for every outcome, since the machine settings were written in each case.
    session.settings() = ReadSettings();
    session.setLanguage(session.settings().Taal);
    LoadPrinterSettings(session);
    return outcome;
}

bool SwitchLanguage(Session& session, SystemConfiguration values, int taal, ConfigSaveOutcome* outcome, QString* error,
                    const ConfigRecord* base)
{
    // The column copy comes first. If it fails, the language, settings and record are left
    // untouched and the database error is returned.
    if (!CopyLanguageColumns(session.db(), taal)) {
        if (error) *error = session.db().lastError();
        return false;
    }
    values.Taal = taal;
    session.setLanguage(taal);
    const ConfigSaveOutcome saved = SaveSystemConfiguration(session, values, error, base);
    if (outcome) *outcome = saved;
    // Rebuilt after the save, so the lists use the new language.
    session.calendar() = BuildCalendarLists();
    return true;
}

int TerminalBits(const std::array<bool, 4>& boxes)
{
    // Box i adds 2 to the power i: boxes {on, off, on, off} give 1 + 4 = 5, and TerminalBoxes(5)
    // returns the same four states.
    return (boxes[0] ? 1 : 0) + (boxes[1] ? 2 : 0) + (boxes[2] ? 4 : 0) + (boxes[3] ? 8 : 0);
}

std::array<bool, 4> TerminalBoxes(int terminal)
{
    return {(terminal & 1) != 0, (terminal & 2) != 0, (terminal & 4) != 0, (terminal & 8) != 0};
}

void SaveTerminalSettings(Session& session, int terminal)
{
    SettingsStore::setInteger(QStringLiteral("Systeem"), QStringLiteral("Terminal"), terminal);
    SettingsStore::sync();
    session.settings() = ReadSettings();
    session.config() = ReadConfigRecord();
}

qint32 MileLength(const QString& typed)
{
    // QString::toInt yields 0 for empty or non-numeric text, so such text and negatives fall back
    // to 1609 m.
    const qint32 n = LeaveField(typed, QStringLiteral("/N "), QLatin1Char('.')).trimmed().toInt();
    return n <= 0 ? kStatuteMile : n;
}

int Copies(const QString& typed)
{
    const int n = LeaveField(typed, QStringLiteral("/N "), QLatin1Char('.')).trimmed().toInt();
    return n <= 0 ? 1 : n;
}

std::optional<double> ParseDegrees(const QString& typed, double limit)
{
    static const QRegularExpression degrees(QStringLiteral(R"(^([+-]?)(\d{1,3})(?:[.,](\d{1,6}))?$)"));
    const QString t = typed.trimmed();
    if (t.isEmpty()) return 0.0;
    const QRegularExpressionMatch m = degrees.match(t);
    if (!m.hasMatch()) return std::nullopt;
    const double whole = m.captured(2).toDouble();
    const QString decimals = m.captured(3);
    // The decimals are scaled by their own length: "4,25" gives 4 + 25 / 100 = 4.25. The limit is
    // checked before the sign is applied, so -180 passes for a longitude. A separator with no
    // digits after it, such as "12.", does not match.
    double value = whole + (decimals.isEmpty() ? 0.0 : decimals.toDouble() / std::pow(10.0, decimals.size()));
    if (value > limit) return std::nullopt;
    if (m.captured(1) == QLatin1String("-")) value = -value;
    return value;
}

QString FormatDegrees(double degrees, QChar decimalSeparator)
{
    // The record keeps a 32-bit number: show the shortest text, six decimals at most, that
    // reads back as that same number (4.24, not 4.239999771).
    const float kept = float(degrees);
    QString t;
    for (int decimals = 0; decimals <= 6; ++decimals) {
        t = QString::number(double(kept), 'f', decimals);
        // For 4.24 kept as a float, 0 and 1 decimals fail and the loop stops at "4.24". A value
        // that needs more than six decimals ends at six.
        if (float(t.toDouble()) == kept) break;
    }
    // A tiny negative value can round to "-0.000000", so its minus sign is dropped.
    if (t.startsWith(QLatin1Char('-')) && t.toDouble() == 0) t.remove(0, 1);
    t.replace(QLatin1Char('.'), decimalSeparator);
    return t;
}

}  // namespace avola
