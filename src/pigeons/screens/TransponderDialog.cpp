/*
 * Reads one transponder code for a pigeon, from the antenna or typed, in one of two modes: Assign,
 * which refuses a code that another pigeon already carries and can take the code off, and Reuse,
 * which also picks a new status. AssignTransponder and ReuseTransponder build the dialog and pass
 * it to run, which opens the antenna first and shows a configuration message instead of the dialog
 * when that fails. Once the dialog is shown it asks the AntennaReader for a code, and a reply is
 * written into the field as if it had been typed. When the field is full, complete() checks the
 * code, writes the answer to the session's exchange and accepts. The reader is closed in done()
 * and in the destructor.
 */
#include "pigeons/screens/TransponderDialog.h"

#include "app/core/Session.h"
#include "app/core/Settings.h"
#include "app/core/Texts.h"
#include "app/screens/MaskedEdit.h"
#include "app/screens/MessageBox.h"
#include "pigeons/core/PigeonActionStore.h"
#include "pigeons/core/PigeonStore.h"
#include "pigeons/core/TransponderRules.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/PigeonPickers.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

namespace avola {

namespace {

// Lets only what can belong to a code into the field, upper-cased, whether typed or pasted,
// and says so when something was refused.
class TransponderValidator : public QValidator {
public:
    TransponderValidator(std::function<void()> refused, QObject* parent)
        : QValidator(parent), m_refused(std::move(refused))
    {
    }
    State validate(QString& input, int&) const override
    {
        // The input is upper-cased in place before the check, so a typed lower-case letter is kept
        // as upper case. Text that is a valid start of a code is Acceptable, so a partial code
        // stays in the field; anything else is refused and the callback runs.
        input = input.toUpper();
        if (IsTransponderPrefix(input)) return Acceptable;
        m_refused();
        return Invalid;
    }

private:
    std::function<void()> m_refused;
};

// The antenna is opened before the dialog is shown. If that fails, the configuration message takes
// the dialog's place and the session's result is set to cancelled.
bool run(Session& session, TransponderDialog& dialog)
{
    if (!dialog.openAntenna()) {
        ShowMessage(dialog.configurationMessage(), MsgExclamation, ManagementTitle());
        session.dialogResult() = DialogCancelled;
        return false;
    }
    dialog.exec();
    return session.dialogResult() == DialogConfirmed;
}

}  // namespace

bool AssignTransponder(Session& session, QWidget* parent)
{
    TransponderDialog dialog(session, TransponderDialog::Mode::Assign, parent);
    return run(session, dialog);
}

bool ReuseTransponder(Session& session, QWidget* parent)
{
    TransponderDialog dialog(session, TransponderDialog::Mode::Reuse, parent);
    return run(session, dialog);
}

TransponderDialog::TransponderDialog(Session& session, Mode mode, QWidget* parent)
    : ModalDialog(session, parent), m_mode(mode)
{
    const bool assign = mode == Mode::Assign;
    setObjectName(assign ? QStringLiteral("frmTransponder") : QStringLiteral("frmHergebruikTransponder"));
    setWindowTitle(assign ? Text(4542, "Assign Transponder") : Text(4543, "Reuse Transponder"));
    // In Assign mode the pigeon's present code, normalised, enables Clear and lets the pigeon keep
    // its own code without the in-use check.
    if (assign) m_current = NormalisedTransponderCode(session.exchange().Key.toString());

    m_code = MakeField(session, QStringLiteral("/> /HEX "), kTransponderLength, "txtTransponder", this);
    // The validator belongs to the field. Each refusal shows the hint and beeps.
    m_code->setValidator(new TransponderValidator(
        [this] {
            m_hint->setText(Text(4552, "A transponder code has eight characters: the digits 0-9 and the letters A-F."));
            QApplication::beep();
        },
        m_code));
    m_code->setFixedWidth(140);
    QFont mono = m_code->font();
    mono.setFamily(QStringLiteral("Liberation Mono"));
    mono.setPointSize(mono.pointSize() + 2);
    m_code->setFont(mono);
    connect(m_code, &QLineEdit::textChanged, this, &TransponderDialog::codeChanged);

    m_status = MakeLabel(QString(), "lblAntenne", this);
    m_hint = MakeLabel(QString(), "lblHint", this);
    m_hint->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_hint->setWordWrap(true);

    auto* form = new QGridLayout;
    form->addWidget(MakeLabel(Text(4545, " Transponder "), "lblTransponder", this), 0, 0);
    form->addWidget(m_code, 0, 1, Qt::AlignLeft);
    if (!assign) {
        m_newStatus = new QComboBox(this);
        m_newStatus->setObjectName(QStringLiteral("cboStatus"));
        m_newStatus->setMinimumWidth(220);
        // The first entry has key -1 and means "no change"; it is selected by default, and ListKey
        // returns -1 for it.
        QVector<ListEntry> statuses{{-1, Text(4547, "No change in status")}};
        statuses += StatusList(session.db());
        FillList(m_newStatus, statuses);
        m_newStatus->setCurrentIndex(0);
        form->addWidget(MakeLabel(Text(4546, " New Status "), "lblStatus", this), 1, 0);
        form->addWidget(m_newStatus, 1, 1, Qt::AlignLeft);
    }
    form->setColumnStretch(1, 1);

    m_readAgain = MakeButton(Text(4549, "Read Again [F5]"), "cmdReadAgain", this);
    connect(m_readAgain, &QPushButton::clicked, this, &TransponderDialog::readAgain);
    auto* cancel = MakeButton(Text(4550, "Press [ESC] to reset or cancel"), "cmdCancel", this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_readAgain);
    KeyTable keys{{Qt::Key_F5, m_readAgain}, {Qt::Key_Escape, cancel}};
    if (assign) {
        // Taking a code off a pigeon, so that another may carry it.
        m_clear = MakeButton(Text(4551, "Clear Code [F4]"), "cmdClear", this);
        m_clear->setEnabled(!m_current.isEmpty());
        // Clear drops any pending read, returns an empty string in Value and accepts. It is
        // enabled only when the pigeon already has a code.
        connect(m_clear, &QPushButton::clicked, this, [this] {
            m_reader.cancel();
            this->session().exchange().Value = QString(QLatin1String(""));
            accept();
        });
        buttons->addWidget(m_clear);
        keys.push_back({Qt::Key_F4, m_clear});
    }
    buttons->addStretch(1);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        MakeLabel(Text(4544, "Hold the transponder to the antenna or type its code"), "lblCaption", this));
    layout->addLayout(form);
    layout->addWidget(m_status);
    layout->addWidget(m_hint);
    layout->addLayout(buttons);
    setMinimumWidth(460);
    setKeyTable(keys);

    connect(&m_reader, &AntennaReader::codeRead, this, &TransponderDialog::antennaAnswered);
    connect(&m_reader, &AntennaReader::failed, this, &TransponderDialog::antennaFailed);
    // Starts with the idle text; F5 is enabled only when the reader is open.
    showWaiting(false);
    m_code->setFocus();
}

TransponderDialog::~TransponderDialog()
{
    m_reader.close();
}

bool TransponderDialog::openAntenna()
{
    // The port and its settings are read from the "Bricon" section of the settings.
    return m_reader.open(SettingsStore::text(QStringLiteral("Bricon"), QStringLiteral("Poort")),
                         SettingsStore::text(QStringLiteral("Bricon"), QStringLiteral("Settings")));
}

QString TransponderDialog::configurationMessage() const
{
    const QString message = m_mode == Mode::Assign
                                ? TwoPartMessage(Text(2074, "There is a problem with the Bricon Configuration !"),
                                                 Text(2075, "Please check the settings from the main menu ..."))
                                : TwoPartMessage(Text(2123, "There is a problem with the Bricon Configuration !"),
                                                 Text(2124, "Please check the settings from the main menu ..."));
    // The reader's own error, when there is one, is added after the message.
    return m_reader.errorString().isEmpty() ? message : TwoPartMessage(message, m_reader.errorString());
}

void TransponderDialog::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    // m_started lets the read start on the first show only.
    if (m_started) return;
    m_started = true;
    // Once the dialog is up, so its messages open over it.
    QTimer::singleShot(0, this, &TransponderDialog::readAgain);
}

void TransponderDialog::readAgain()
{
    // Does nothing while the reader is not open.
    if (!m_reader.isOpen()) return;
    m_hint->clear();
    // The kind of request depends on the mode, and the waiting text follows the reader's state.
    m_reader.request(m_mode == Mode::Assign ? AssignRequest() : ReuseRequest());
    showWaiting(m_reader.isWaiting());
    m_code->setFocus();
}

void TransponderDialog::showWaiting(bool waiting)
{
    m_status->setText(waiting ? Text(4548, "Waiting for the antenna — Esc cancels")
                              : Text(4554, "Read again [F5], or type the code."));
    // F5 is enabled only when no read is waiting and the reader is open.
    m_readAgain->setEnabled(!waiting && m_reader.isOpen());
}

void TransponderDialog::antennaAnswered(const QString& code)
{
    showWaiting(false);
    // As if typed: the field's rules decide what happens with it.
    m_code->setText(code);
}

void TransponderDialog::antennaFailed(AntennaReader::Failure failure, const QString& detail)
{
    showWaiting(false);
    // After an invalid reply or no answer the dialog stays open, so the user can read again or
    // type. A lost port closes the dialog.
    switch (failure) {
        case AntennaReader::Failure::InvalidReply:
            ShowMessage(m_mode == Mode::Assign ? Text(2073, "Invalid transponder or no transponder found !")
                                               : Text(2122, "Invalid transponder or no transponder found !"),
                        MsgExclamation, ManagementTitle());
            break;
        case AntennaReader::Failure::NoAnswer:
            ShowMessage(Text(4553, "The antenna did not answer in time !"), MsgExclamation, ManagementTitle());
            break;
        case AntennaReader::Failure::PortError:
            ShowMessage(TwoPartMessage(Text(4555, "The connection to the antenna was lost:"), detail), MsgExclamation,
                        ManagementTitle());
            reject();
            return;
    }
    m_code->setFocus();
}

void TransponderDialog::codeChanged(const QString& text)
{
    if (!text.isEmpty()) m_hint->clear();
    // No colour for an empty field, pink for fewer than kTransponderLength characters, green for a
    // full code.
    const char* colour = text.isEmpty() ? "" : text.size() < kTransponderLength ? "#ffc8c8" : "#c8ffc8";
    m_code->setStyleSheet(*colour ? QStringLiteral("background: %1;").arg(QLatin1String(colour)) : QString());
    // A full-length field finishes the entry at once; there is no separate confirm key.
    if (text.size() == kTransponderLength) complete(text);
}

void TransponderDialog::complete(const QString& typed)
{
    // The field's validator checks only prefixes, so the whole normalised code is checked again
    // here.
    const QString code = NormalisedTransponderCode(typed);
    if (!IsTransponderCode(code)) {
        // Set by the program without the field's check: a code is refused, never half taken.
        m_hint->setText(Text(4552, "A transponder code has eight characters: the digits 0-9 and the letters A-F."));
        ShowMessage(m_hint->text(), MsgExclamation, ManagementTitle());
        m_code->clear();
        return;
    }
    // A read that is still pending is cancelled once a valid code is in hand.
    m_reader.cancel();
    showWaiting(false);
    if (m_mode == Mode::Assign) {
        // The pigeon's own code passes without a lookup. Any other code already in use is refused,
        // and the field is cleared for another try.
        if (code != m_current && TransponderInUse(session().db(), code)) {
            ShowMessage(TwoPartMessage(Text(2076,
                                            "There is already a pigeon with this transponder code in the "
                                            "database !"),
                                       Text(2077, "Use another transponder or clear the transponder first ...")),
                        MsgExclamation, ManagementTitle());
            m_code->clear();
            m_code->setFocus();
            return;
        }
        session().exchange().Value = code;
    } else {
        // Reuse returns the code, the chosen status key (-1 for no change) and that status's text.
        session().exchange().Value = code;
        session().exchange().SecondValue = ListKey(m_newStatus);
        session().exchange().Text = m_newStatus->currentText();
    }
    QApplication::beep();
    accept();
}

void TransponderDialog::done(int result)
{
    // The reader is closed on every way out, accept and reject alike, before the dialog finishes.
    m_reader.close();
    ModalDialog::done(result);
}

}  // namespace avola
