/*
 * Hosts the system configuration as a screen: a stacked widget switches between the
 * ConfigurationPanel, inside a scroll area, and the MailPanel, under a bar of buttons tied to
 * function keys. m_base holds the config record the values are saved onto, and m_shown the
 * configuration first shown, which the panels read their values against. While the record could
 * not be read completely, its fields are locked and the user is offered a fresh start from
 * defaults. Saving and changing the language both check the fields, save, and store a typed mail
 * password; a language change then reopens the screen.
 */
#include "config/screens/SystemConfigurationScreen.h"

#include "app/core/ConfigRecord.h"
#include "app/core/Texts.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MessageBox.h"
#include "config/screens/ConfigurationPanel.h"
#include "config/screens/MailPanel.h"
#include "config/screens/TerminalSettingsDialog.h"
#include "data/screens/UserParameters.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace avola {

// m_base starts as a copy of the session's config record; save and the language switch write onto
// it, and its ReadComplete flag decides whether the record's fields are editable and written.
SystemConfigurationScreen::SystemConfigurationScreen(Session& session, MainFrame& frame,
                                                     PedigreeColoursOpener pedigreeOpener)
    : Screen(session, frame), m_pedigreeColours(std::move(pedigreeOpener)), m_base(session.config())
{
    setObjectName(QStringLiteral("frmConfiguratie"));
    // The language option calls back into the screen, which asks to save before switching.
    m_configuration = new ConfigurationPanel(session, this);
    m_configuration->onLanguageChosen = [this](int taal) { chooseLanguage(taal); };
    m_mail = new MailPanel(session, this);
    // The panels scroll rather than being cut off on a small screen.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_configuration);
    // Index 0 is the scroll area around the configuration panel and the mail panel comes next;
    // showConfiguration relies on index 0.
    m_panels = new QStackedWidget(this);
    m_panels->addWidget(scroll);
    m_panels->addWidget(m_mail);

    m_damagedNote = new QLabel(this);
    m_damagedNote->setObjectName(QStringLiteral("lblDamaged"));
    m_damagedNote->setWordWrap(true);
    m_damagedNote->setStyleSheet(QStringLiteral("color: #a00000"));

    auto* bar = new QHBoxLayout;
    const auto button = [&](const QString& caption, const char* name, std::function<void()> action) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // Buttons take no focus, so clicking one leaves the focus in the field being edited.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, std::move(action));
        bar->addWidget(b);
        return b;
    };
    m_cmdConfiguration = button(Text(4000, "Configuration [F2]"), "cmdConfiguration", [this] { showConfiguration(); });
    m_cmdUserSettings = button(Text(4001, "User Settings [F3]"), "cmdUserSettings", [this] { userSettings(); });
    m_cmdPedigree = button(Text(4002, "Pedigree [F4]"), "cmdPedigree", [this] { pedigreeColours(); });
    m_cmdTerminal = button(Text(4003, "Terminal Settings [F5]"), "cmdTerminal", [this] { terminalSettings(); });
    m_cmdMail = button(Text(4004, "Mail [F6]"), "cmdMail", [this] { showMail(); });
    m_cmdDefaults = button(Text(4007, "Start from Defaults [F7]"), "cmdDefaults", [this] { startFromDefaults(); });
    bar->addStretch(1);
    m_cmdSave = button(Text(4005, "Save  [F10]"), "cmdSave", [this] { save(); });
    m_cmdCancel = button(Text(4006, "Cancel [ESC]"), "cmdCancel", [this] { cancel(); });
    // Without an opener the pedigree button is disabled, and pedigreeColours checks the opener
    // again.
    m_cmdPedigree->setEnabled(bool(m_pedigreeColours));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panels, 1);
    layout->addWidget(m_damagedNote);
    layout->addLayout(bar);

    setKeyTable({
        {Qt::Key_F2, m_cmdConfiguration},
        {Qt::Key_F3, m_cmdUserSettings},
        {Qt::Key_F4, m_cmdPedigree},
        {Qt::Key_F5, m_cmdTerminal},
        {Qt::Key_F6, m_cmdMail},
        {Qt::Key_F7, m_cmdDefaults},
        {Qt::Key_F10, m_cmdSave},
        {Qt::Key_Escape, m_cmdCancel},
    });

    // The focus goes where the user types first: the first printer list, or the mail server.
    setFocusProxy(m_configuration->firstField());
    // m_shown is kept as the base for reading the fields back and for startFromDefaults, which
    // keeps its non-record parts.
    m_shown = CurrentConfiguration(session);
    m_configuration->show(m_shown);
    m_mail->show(m_shown.Mail);
    // refreshRecordState runs after the fields are filled, so a damaged record's fields are shown
    // but locked.
    refreshRecordState();
}

QString SystemConfigurationScreen::headerTitle() const
{
    return Text(1138, "SYSTEM CONFIGURATION");
}

void SystemConfigurationScreen::activated()
{
    // m_askedDamaged limits the question to once per screen, however often activated runs.
    if (!m_base.ReadComplete && !m_askedDamaged) {
        m_askedDamaged = true;
        // Asked once the screen is up, so the user sees what the question is about.
        QTimer::singleShot(0, this, [this] { startFromDefaults(); });
    }
}

bool SystemConfigurationScreen::showsMail() const
{
    return m_panels->currentWidget() == m_mail;
}

void SystemConfigurationScreen::showConfiguration()
{
    m_panels->setCurrentIndex(0);
    setFocusProxy(m_configuration->firstField());
    // The focus proxy follows the visible panel, so focusing the screen lands in that panel's
    // first field.
    m_configuration->firstField()->setFocus();
}

void SystemConfigurationScreen::showMail()
{
    m_panels->setCurrentWidget(m_mail);
    // The keyring is asked on the first showing of the mail panel, not when the screen is built.
    m_mail->refreshKeyringNote();
    setFocusProxy(m_mail->firstField());
    m_mail->firstField()->setFocus();
}

void SystemConfigurationScreen::userSettings()
{
    ShowUserParameters(session(), frame());
}

void SystemConfigurationScreen::pedigreeColours()
{
    if (!m_pedigreeColours) return;
    m_pedigreeColours(session(), this);
    // The dialog writes its colours into the record itself: a later save here keeps them.
    if (m_base.ReadComplete) m_base.PedigreeColours = session().config().PedigreeColours;
}

void SystemConfigurationScreen::terminalSettings()
{
    EditTerminalSettings(session(), this);
}

void SystemConfigurationScreen::refreshRecordState()
{
    const bool writable = m_base.ReadComplete;
    m_configuration->setRecordEditable(writable);
    // The defaults button and the red note appear only while the record is not writable.
    m_cmdDefaults->setVisible(!writable);
    m_damagedNote->setVisible(!writable);
    m_damagedNote->setText(
        Text(4061,
             "The configuration record %1 could not be read completely. Its fields are shown as far as they "
             "could be read and are not saved, so that nothing it still holds is lost. Start from Defaults "
             "[F7] replaces it (the damaged file is kept as %2).")
            .arg(QDir::toNativeSeparators(configRecordPath()), QDir::toNativeSeparators(damagedConfigRecordPath())));
}

void SystemConfigurationScreen::startFromDefaults()
{
    // Once the record is writable, whether read completely or started anew, there is nothing to
    // replace and no question is asked.
    if (m_base.ReadComplete) return;
    const QString question = Text(4058, "The configuration record could not be read completely:") +
                             QStringLiteral("\n") + QDir::toNativeSeparators(configRecordPath()) +
                             QStringLiteral("\n\n") +
                             Text(4059, "Saving it would lose what could not be read, so it is not saved.") +
                             QStringLiteral("\n\n") + Text(4060, "Start from defaults ?");
    if (ShowMessage(question, MsgYesNo | MsgQuestion, ManagementTitle()) != AnswerYes) return;
    // The base becomes a fresh record, so the next save writes a new record in place of the
    // damaged one.
    m_base = ConfigRecord{};
    // The defaults start from what is shown, so printers, language and mail stay as they are. Only
    // the record's fields are reset: letterhead from a fresh ConfigRecord, loft position 0,0,
    // first badge filter and format, automatic speed off, first speed unit and 1609 metres per
    // mile.
    SystemConfiguration defaults = m_shown;
    const ConfigRecord fresh;
    defaults.CompanyName = fresh.CompanyName;
    defaults.ContactName = fresh.ContactName;
    defaults.AddressLine = fresh.AddressLine;
    defaults.LoftX = 0;
    defaults.LoftY = 0;
    defaults.BadgeFilter = 0;
    defaults.BadgeFormat = 0;
    defaults.AutoSpeed = false;
    defaults.SpeedUnit = 0;
    defaults.MetresPerMile = 1609;
    refreshRecordState();
    // showRecordFields fills only these fields; the rest of the panel keeps what the user sees.
    m_configuration->showRecordFields(defaults);
    showConfiguration();
}

bool SystemConfigurationScreen::checkFields()
{
    QString message;
    // The configuration panel is checked before the mail panel, and the panel holding the wrong
    // field is shown first so the focus lands on a visible widget.
    if (QWidget* wrong = m_configuration->invalidField(&message)) {
        showConfiguration();
        ShowMessage(message, MsgExclamation, ManagementTitle());
        wrong->setFocus();
        return false;
    }
    if (QWidget* wrong = m_mail->invalidField(&message)) {
        showMail();
        ShowMessage(message, MsgExclamation, ManagementTitle());
        wrong->setFocus();
        return false;
    }
    return true;
}

bool SystemConfigurationScreen::save()
{
    if (!checkFields()) return false;
    // values takes m_shown as the base for any field that fails its check; checkFields has already
    // stopped on those.
    SystemConfiguration values = m_configuration->values(m_shown);
    values.Mail = m_mail->values();
    QString error;
    const ConfigSaveOutcome outcome = SaveSystemConfiguration(session(), values, &error, &m_base);
    // The password is stored for values.Mail right after the save attempt; on Failed its message
    // is not shown.
    const QString passwordNote = m_mail->storePassword(values.Mail);
    if (outcome == ConfigSaveOutcome::Failed) {
        ShowMessage(TwoPartMessage(Text(4066, "The configuration record could not be saved:"), error), MsgExclamation,
                    ManagementTitle());
        return false;
    }
    // RecordNotWritten means the rest was saved but the damaged record was left alone; the screen
    // still closes afterwards.
    if (outcome == ConfigSaveOutcome::RecordNotWritten)
        ShowMessage(Text(4067,
                         "The printers, the language and the mail account were saved; the configuration "
                         "record was not, because it could not be read completely."),
                    MsgExclamation, ManagementTitle());
    if (!passwordNote.isEmpty()) ShowMessage(passwordNote, MsgExclamation, ManagementTitle());
    closeScreen();
    return true;
}

void SystemConfigurationScreen::cancel()
{
    closeScreen();
}

void SystemConfigurationScreen::chooseLanguage(int taal)
{
    // The option shown before the click is remembered, so a No, a wrong field or a failed switch
    // puts it back.
    const int current = m_configuration->shownLanguage();
    const QString question =
        TwoPartMessage(Text(1140, "Changing the language will save the changes made !"), Text(1141, "Save changes ?"));
    if (ShowMessage(question, MsgYesNo | MsgQuestion, ManagementTitle()) != AnswerYes || !checkFields()) {
        m_configuration->setShownLanguage(current);
        return;
    }
    SystemConfiguration values = m_configuration->values(m_shown);
    values.Mail = m_mail->values();
    QString error;
    ConfigSaveOutcome outcome = ConfigSaveOutcome::Saved;
    // A false return means the language was not changed; outcome separately reports the record
    // save, so a Failed save with a successful switch still reopens the screen.
    if (!SwitchLanguage(session(), values, taal, &outcome, &error, &m_base)) {
        ShowMessage(TwoPartMessage(Text(4070, "The language could not be changed:"), error), MsgExclamation,
                    ManagementTitle());
        m_configuration->setShownLanguage(current);
        return;
    }
    // The password message is dropped because the screen is about to be reopened.
    m_mail->storePassword(values.Mail);
    if (outcome == ConfigSaveOutcome::Failed)
        ShowMessage(TwoPartMessage(Text(4066, "The configuration record could not be saved:"), error), MsgExclamation,
                    ManagementTitle());
    // Opened anew, so that every text on it comes in the new language.
    Session& s = session();
    // Session, frame and opener are taken out before the timer because this screen is closed
    // inside it; the lambda captures session and frame by reference, copies the opener, and runs
    // with the frame as context.
    MainFrame& f = frame();
    PedigreeColoursOpener opener = m_pedigreeColours;
    QTimer::singleShot(0, &f, [&s, &f, opener] {
        // Only a SystemConfigurationScreen on top is closed; if another screen is on top by then,
        // the new one is pushed over it.
        if (auto* top = qobject_cast<SystemConfigurationScreen*>(f.currentScreen())) f.closeScreen(top);
        ShowSystemConfiguration(s, f, opener);
    });
}

void ShowSystemConfiguration(Session& session, MainFrame& frame, PedigreeColoursOpener pedigreeOpener)
{
    frame.pushScreen(new SystemConfigurationScreen(session, frame, std::move(pedigreeOpener)));
}

}  // namespace avola
