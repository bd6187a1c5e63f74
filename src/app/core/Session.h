// The running program's state: the settings and configuration records, the open databases,
// the three logical printers, the dialog exchange and the remembered choices. One Session is
// made at start (or per command-line run, per test) and handed to whatever needs it.
#pragma once

#include "app/core/CalendarLists.h"
#include "app/core/ConfigRecord.h"
#include "app/core/Exchange.h"
#include "app/core/SecretStore.h"
#include "app/core/Settings.h"
#include "app/core/Texts.h"
#include "data/core/Database.h"

#include <QChar>
#include <array>

namespace avola {

// One logical printer as the settings store keeps it.
struct PrinterSetting {
    QString DeviceName;  // exactly as the printer list reports it, or "(No Printer)"
    int Copies = 1;
    int Resolution = 0;  // index into the print-quality list
    bool Colour = false;
};

enum class LogicalPrinter { Foto = 0, Lijst = 1, Document = 2 };

class Session {
public:
    Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    SettingsRecord& settings() { return m_settings; }
    ConfigRecord& config() { return m_config; }
    CalendarLists& calendar() { return m_calendar; }
    Database& db() { return m_db; }
    Database& internetDb() { return m_internetDb; }
    Exchange& exchange() { return m_exchange; }
    qint16& dialogResult() { return m_dialogResult; }
    FilterState& filters() { return m_filters; }
    // Passwords: the desktop keyring, or this session's memory where there is none.
    SecretStore& secrets() { return m_secrets; }
    RaceContext& race() { return m_race; }
    int& clientDatabase() { return m_clientDatabase; }
    PrinterSetting& printer(LogicalPrinter p) { return m_printers[size_t(p)]; }
    // The physical printer the last SelectPrinter chose (its device name); empty before.
    QString& printTarget() { return m_printTarget; }

    QChar decimalSeparator() const { return m_decimalSeparator; }
    void setDecimalSeparator(QChar c) { m_decimalSeparator = c; }
    int languageBase() const { return LanguageBase(m_settings.Taal); }
    // Sets Taal for this run: the text lookup follows at once.
    void setLanguage(int taal);

    // The machine's decimal separator as the regional settings give it.
    static QChar localeDecimalSeparator();

private:
    SettingsRecord m_settings;
    ConfigRecord m_config;
    CalendarLists m_calendar;
    Database m_db{QStringLiteral("avola")};
    Database m_internetDb{QStringLiteral("avola-internet")};
    Exchange m_exchange;
    qint16 m_dialogResult = DialogCancelled;
    FilterState m_filters;
    SecretStore m_secrets;
    RaceContext m_race;
    int m_clientDatabase = 0;
    std::array<PrinterSetting, 3> m_printers;
    QString m_printTarget;
    QChar m_decimalSeparator = QLatin1Char(',');
};

}  // namespace avola
