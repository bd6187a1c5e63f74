// The system configuration (main menu F11): one screen where the centre sets up this machine
// and its letterhead. Its panels: the configuration (printers, loft position, badge options,
// language, speed, letterhead) and the mail account. From it the user reaches the user
// parameters, the pedigree colours and the terminal settings. F10 saves everything and
// returns to the main menu; Escape returns without saving.
#pragma once

#include "app/screens/Screen.h"
#include "config/core/SystemConfiguration.h"

#include <functional>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace avola {

class ConfigurationPanel;
class MailPanel;

// Opens the pedigree colours dialog over a window; empty until the pedigree sheet exists.
using PedigreeColoursOpener = std::function<void(Session&, QWidget*)>;

class SystemConfigurationScreen : public Screen {
    Q_OBJECT
public:
    SystemConfigurationScreen(Session& session, MainFrame& frame, PedigreeColoursOpener pedigreeColours = {});

    QString headerTitle() const override;
    void activated() override;

    ConfigurationPanel* configurationPanel() const { return m_configuration; }
    MailPanel* mailPanel() const { return m_mail; }
    bool showsMail() const;
    // Whether the record's fields are written on save (read completely, or started anew).
    bool recordWritable() const { return m_base.ReadComplete; }

    void showConfiguration();
    void showMail();
    void userSettings();
    void pedigreeColours();
    void terminalSettings();
    // Asks whether to start the record from defaults; on Yes its fields show the defaults.
    void startFromDefaults();
    // Checks, saves and returns to the main menu; false (the screen stays) when a field is wrong.
    bool save();
    void cancel();

private:
    void chooseLanguage(int taal);
    // Checks every field; the first wrong one gets the message and the focus.
    bool checkFields();
    void refreshRecordState();

    PedigreeColoursOpener m_pedigreeColours;
    ConfigRecord m_base;  // the record the values are saved onto
    bool m_askedDamaged = false;
    SystemConfiguration m_shown;
    ConfigurationPanel* m_configuration = nullptr;
    MailPanel* m_mail = nullptr;
    QStackedWidget* m_panels = nullptr;
    QLabel* m_damagedNote = nullptr;
    QPushButton* m_cmdConfiguration = nullptr;
    QPushButton* m_cmdUserSettings = nullptr;
    QPushButton* m_cmdPedigree = nullptr;
    QPushButton* m_cmdTerminal = nullptr;
    QPushButton* m_cmdMail = nullptr;
    QPushButton* m_cmdDefaults = nullptr;
    QPushButton* m_cmdSave = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};

// ShowSystemConfiguration: the screen on the frame (over the main menu, which it returns to).
void ShowSystemConfiguration(Session& session, MainFrame& frame, PedigreeColoursOpener pedigreeColours = {});

}  // namespace avola
