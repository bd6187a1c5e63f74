// What the system configuration edits and where each value goes: the three logical printers,
// the language and the terminal bits to the machine's settings; the letterhead, the loft's
// position, the badge and speed options to the centre's configuration record; the mail
// account to the settings section "Mail" (its password to the keyring). The screen fills one
// SystemConfiguration from the session and hands it back to SaveSystemConfiguration.
#pragma once

#include "app/core/MailSettings.h"
#include "app/core/Session.h"

#include <array>
#include <optional>

namespace avola {

struct SystemConfiguration {
    std::array<PrinterSetting, 3> Printers;  // by LogicalPrinter: Foto, Lijst, Document
    int Taal = 0;
    qint32 BadgeFilter = 0;
    qint32 BadgeFormat = 0;
    bool AutoSpeed = false;
    qint32 SpeedUnit = 0;
    qint32 MetresPerMile = 1609;
    QString CompanyName;
    QString ContactName;
    std::array<QString, 7> AddressLine;
    double LoftX = 0;  // longitude, decimal degrees
    double LoftY = 0;  // latitude, decimal degrees
    MailSettings Mail;

    PrinterSetting& printer(LogicalPrinter p) { return Printers[size_t(p)]; }
    const PrinterSetting& printer(LogicalPrinter p) const { return Printers[size_t(p)]; }
};

// The configuration as the session holds it now. A mile length of 0 shows as 1609.
SystemConfiguration CurrentConfiguration(Session& session);

enum class ConfigSaveOutcome {
    Saved,             // settings and record written
    RecordNotWritten,  // settings written; the record was not read completely and stays as it is
    Failed             // the record could not be written (the reason is given)
};

// Stores every value where it belongs, writes the record and reads it back, then re-reads
// the settings and the printers into the session. A printer left at "(No Printer)" keeps no
// device name in the settings; copies of 0 are stored as 1, a mile of 0 m as 1609. The values
// go onto base (by default the session's record), whose fields the screen does not show
// (header font, pedigree colours, reserved bytes) are kept; a base read incompletely is
// never written.
ConfigSaveOutcome SaveSystemConfiguration(Session& session, const SystemConfiguration& values, QString* error = nullptr,
                                          const ConfigRecord* base = nullptr);

// The language switch: Taal, the reference lists' display columns in the new language, the
// text lookup, everything on the screen saved, the calendar lists rebuilt. A language copy that
// fails leaves the language as it was and saves nothing (false, the reason in error).
bool SwitchLanguage(Session& session, SystemConfiguration values, int taal, ConfigSaveOutcome* outcome = nullptr,
                    QString* error = nullptr, const ConfigRecord* base = nullptr);

// The terminal dialog's four boxes as the "Terminal" bit set: box 0 + 2 box 1 + 4 box 2 + 8 box 3.
int TerminalBits(const std::array<bool, 4>& boxes);
std::array<bool, 4> TerminalBoxes(int terminal);
// Stores "Terminal" and re-reads the settings and the configuration record.
void SaveTerminalSettings(Session& session, int terminal);

// A typed mile length or number of copies, as stored: empty or 0 gives the default (1609 m,
// 1 copy).
qint32 MileLength(const QString& typed);
int Copies(const QString& typed);

// Decimal degrees as typed: a sign, at most three whole digits, "," or "." and at most six
// decimals; empty is 0. Nothing when the text is not such a number or lies beyond limit
// (180 for a longitude, 90 for a latitude).
std::optional<double> ParseDegrees(const QString& typed, double limit);
// Degrees as the record keeps them (a 32-bit number), shown with at most six decimals.
QString FormatDegrees(double degrees, QChar decimalSeparator);

}  // namespace avola
