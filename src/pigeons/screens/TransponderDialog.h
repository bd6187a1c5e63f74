// The two transponder dialogs: assign a code to the current pigeon, and reuse a transponder
// (free its code from the pigeon that carries it, with a new status for that pigeon if wanted).
// Both read the code from the registration antenna as soon as they open, and accept a code
// typed by hand as well; the antenna is read through its events, so the dialog never hangs on
// it and Escape always closes it.
#pragma once

#include "app/screens/ModalDialog.h"
#include "pigeons/core/AntennaReader.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace avola {

class MaskedEdit;

// Input Exchange.Key = the pigeon's current code (empty for none) -> Exchange.Value = the code
// (empty when the user removed it). True when a code was given.
bool AssignTransponder(Session& session, QWidget* parent);
// -> Exchange.Value = the code, Exchange.SecondValue = the status chosen for the pigeon that
// carries it (-1: no change), Exchange.Text = that status's name. True when a code was given.
bool ReuseTransponder(Session& session, QWidget* parent);

class TransponderDialog : public ModalDialog {
    Q_OBJECT
public:
    enum class Mode { Assign, Reuse };

    TransponderDialog(Session& session, Mode mode, QWidget* parent = nullptr);
    ~TransponderDialog() override;

    // Opens the antenna's port from the settings ("Bricon": "Poort", "Settings"). False when
    // that failed; configurationMessage() then says so.
    bool openAntenna();
    QString configurationMessage() const;

    // Sends the request to the antenna again and waits for its reply.
    void readAgain();

    AntennaReader& reader() { return m_reader; }
    MaskedEdit* codeField() const { return m_code; }
    QLabel* statusLine() const { return m_status; }
    QComboBox* statusList() const { return m_newStatus; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void codeChanged(const QString& text);
    void complete(const QString& code);
    void antennaAnswered(const QString& code);
    void antennaFailed(AntennaReader::Failure failure, const QString& detail);
    void showWaiting(bool waiting);

    Mode m_mode;
    QString m_current;  // the pigeon's code when assigning
    AntennaReader m_reader;
    bool m_started = false;
    MaskedEdit* m_code = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_hint = nullptr;
    QComboBox* m_newStatus = nullptr;
    QPushButton* m_readAgain = nullptr;
    QPushButton* m_clear = nullptr;
};

}  // namespace avola
