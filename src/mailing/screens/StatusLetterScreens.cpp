/*
 * Turns the print menu's three status-letter choices into a StatusLetterJob and runs it in
 * frmStatusLetters. The two broadcast choices first ask for confirmation, and the selective one
 * first asks for a client. RunStatusLetters builds the run first, because its deliveries decide
 * which channels are checked: the mail account only when some letter goes by mail, and the
 * document printer only when some goes on paper. The window starts the run when it is first shown
 * and handles one letter per zero-delay timer tick, so Stop, Escape and the close button are seen
 * between letters. A stop request is passed to the run at the next tick, and finish then shows the
 * totals and turns Stop into Close.
 */
#include "mailing/screens/StatusLetterScreens.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MessageBox.h"
#include "clients/screens/frmKiesKlant.h"
#include "mailing/core/StatusLetterOutput.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/GridModel.h"
#include "printing/core/PrinterSettings.h"
#include "printing/core/Printers.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace avola {

namespace {

// True when at least one delivery of the run uses the channel; a run without deliveries gives
// false.
bool hasChannel(const StatusLetterRun& run, LetterChannel channel)
{
    return std::any_of(run.deliveries().begin(), run.deliveries().end(),
                       [channel](const LetterDelivery& d) { return d.channel == channel; });
}

}  // namespace

void MailStatusLetters(Session& session, QWidget* parent)
{
    if (ShowMessage(Text(5763, "Do you want to mail the documents with the pigeons' status ?"), MsgYesNo | MsgQuestion,
                    ManagementTitle()) != AnswerYes)
        return;
    RunStatusLetters(session, parent, StatusLetterJob::mailAll());
}

void PrintStatusLetters(Session& session, QWidget* parent)
{
    if (ShowMessage(Text(5764, "Do you want to print the documents with the pigeons' status ?"), MsgYesNo | MsgQuestion,
                    ManagementTitle()) != AnswerYes)
        return;
    RunStatusLetters(session, parent, StatusLetterJob::paperAll());
}

void PrintSelectiveStatusLetter(Session& session, QWidget* parent)
{
    // The owner is chosen by name from the clients, whatever database the client screen shows.
    const int shown = session.clientDatabase();
    // Database 0 is set only while the picker is open and the shown value is put back before the
    // result is read.
    session.clientDatabase() = 0;
    frmKiesKlant picker(session, parent);
    picker.exec();
    session.clientDatabase() = shown;
    // The picker answers through the session: a confirmed dialog result, with the chosen client's
    // reference in the Exchange value.
    if (session.dialogResult() != DialogConfirmed) return;
    RunStatusLetters(session, parent, StatusLetterJob::one(session.exchange().Value.toInt()));
}

void RunStatusLetters(Session& session, QWidget* parent, const StatusLetterJob& job)
{
    auto run = std::make_unique<StatusLetterRun>(session.db(), job, ReadLetterSettings(session.config()));
    // Only a job for one client can name a reference that has no client; the message shows the
    // job's reference.
    if (run->clientMissing()) {
        ShowMessage(Text(5781, "There is no client with the reference %1.").arg(job.client), MsgExclamation,
                    ManagementTitle());
        return;
    }
    // With neither channel, every check and the settings dialog are skipped, and the window opens
    // only to report that there is no letter.
    const bool mails = hasChannel(*run, LetterChannel::Mail);
    const bool paper = hasChannel(*run, LetterChannel::Paper);
    QStringList route;

    const SmtpAccount account = ReadSmtpAccount(session);
    std::unique_ptr<MailTransport> transport;
    if (mails) {
        // Only these two account problems stop the run; any other value falls through to default
        // and the sender is built anyway.
        switch (SmtpSender::accountProblem(account)) {
            case MailFailure::NotConfigured:
                ShowMessage(Text(5765,
                                 "The mail server is not set up: enter the server and the sender's address "
                                 "in the system configuration (Mail)."),
                            MsgExclamation, ManagementTitle());
                return;
            case MailFailure::PasswordInClear:
                ShowMessage(Text(5766,
                                 "The connection to the mail server is set up without encryption, so the "
                                 "password would travel readable. Choose STARTTLS or TLS in the system "
                                 "configuration (Mail)."),
                            MsgExclamation, ManagementTitle());
                return;
            default:
                break;
        }
        // The transport stays owned here and is moved into the window; the run only receives a raw
        // pointer to it.
        transport = std::make_unique<SmtpSender>(account, StoredMailPassword(session, account));
        route << Text(5767, "By e-mail through %1").arg(transport->description());
    }
    const PrinterSetting printer = session.printer(LogicalPrinter::Document);
    if (paper) {
        // A missing document printer stops everything before a single letter, mail ones included,
        // is handled.
        if (!SelectPrinter(session, printer.DeviceName)) {
            ShowMessage(Text(2052, "The document printer [") + printer.DeviceName +
                            Text(2053, "] is not available on the system !"),
                        MsgExclamation, ManagementTitle());
            return;
        }
        route << Text(5768, "On the document printer [%1]").arg(printer.DeviceName);
    }
    // The settings dialog appears only when the settings were never saved; cancelling it abandons
    // the run.
    if ((mails || paper) && !LetterSettingsSaved()) {
        // The first run asks once how the letters are to be signed.
        if (!EditLetterSettings(session, parent)) return;
        // The run is rebuilt so that its letters use the town and signatories just saved rather
        // than the settings read before the dialog.
        run = std::make_unique<StatusLetterRun>(session.db(), job, ReadLetterSettings(session.config()));
    }
    // The channels are attached after a possible rebuild, so they land on the run the window
    // actually gets.
    if (mails) run->setMailTransport(transport.get(), SenderOf(account));
    if (paper) run->setPaperPrinter(PrintOnSelectedPrinter(session, PrintQuality(printer)));

    // With both channels the route reads, for example, "By e-mail through X; On the document
    // printer [Y]".
    frmStatusLetters window(session, std::move(run), std::move(transport), route.join(QStringLiteral("; ")), parent);
    window.exec();
}

frmStatusLetters::frmStatusLetters(Session& session, std::unique_ptr<StatusLetterRun> run,
                                   std::unique_ptr<MailTransport> transport, const QString& route, QWidget* parent)
    : ModalDialog(session, parent), m_transport(std::move(transport)), m_run(std::move(run))
{
    setObjectName(QStringLiteral("frmStatusLetters"));
    setWindowTitle(Text(5761, "Status Letters"));
    const SmtpAccount account = ReadSmtpAccount(session);
    // The account is read again from the session; the again flag passed to the prompt means that
    // the server refused the last password.
    m_run->setPasswordPrompt(
        [this, account](bool again) { return AskMailPassword(this->session(), this, account, again); });
    m_run->setPasswordAccepted(
        [this, account](const QString& password) { KeepMailPassword(this->session(), account, password); });

    auto* lblRoute = MakeLabel(route, "lblRoute", this);
    lblRoute->setWordWrap(true);
    m_progress = MakeLabel(QString(), "lblProgress", this);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("barProgress"));
    // The lower bound of 1 keeps the range non-empty for a run without letters; finish then fills
    // the bar to that maximum.
    m_bar->setRange(0, qMax(1, m_run->letters()));
    m_bar->setValue(0);
    m_summary = MakeLabel(QString(), "lblSummary", this);
    m_summary->setWordWrap(true);
    m_model = new GridModel(
        {QStringLiteral("Owner"), QStringLiteral("By"), QStringLiteral("Outcome"), QStringLiteral("Reason or file")},
        this);
    TranslateGridColumns(m_model, {5784, 5785, 5786, 5787});
    m_grid = MakeGrid(m_model, "grdLetters", this);
    m_grid->horizontalHeader()->resizeSection(0, 220);
    m_grid->horizontalHeader()->resizeSection(1, 70);
    m_grid->horizontalHeader()->resizeSection(2, 100);
    m_grid->horizontalHeader()->setStretchLastSection(true);

    cmdClose = MakeButton(Text(5769, "Stop [ESC]"), "cmdClose", this);
    cmdClose->setFocusPolicy(Qt::NoFocus);
    connect(cmdClose, &QPushButton::clicked, this, &frmStatusLetters::escape);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblRoute);
    layout->addWidget(m_progress);
    layout->addWidget(m_bar);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_summary);
    layout->addLayout(buttons);
    resize(820, 520);
    // Escape goes through escape() like the button, so it stops a run instead of closing the
    // window.
    setKeyTable({{Qt::Key_Escape, nullptr, [this] { escape(); }}});
    // The grid lists every delivery before the first letter is handled.
    showRows();
}

frmStatusLetters::~frmStatusLetters() = default;

QString frmStatusLetters::progressText() const
{
    // next() gives the index of the delivery about to be handled, or a negative value when none is
    // left; after 2 of 10 are handled, the text reads "Owner 3 of 10".
    const int i = m_run->next();
    if (i < 0) return QString();
    return Text(5762, "Owner %1 of %2: %3")
        .arg(m_run->handled() + 1)
        .arg(m_run->letters())
        .arg(m_run->deliveries()[i].owner.NameLine);
}

QString frmStatusLetters::summaryText() const
{
    const LetterRunSummary s = m_run->summary();
    QString t = Text(5782, "%1 sent, %2 printed, %3 failed, %4 without a letter")
                    .arg(s.sent)
                    .arg(s.printed)
                    .arg(s.failed)
                    .arg(s.skipped);
    // The stopped part appears only when a stop left letters unhandled.
    if (s.cancelled > 0) t += Text(5790, ", %1 not sent (stopped)").arg(s.cancelled);
    return t;
}

void frmStatusLetters::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    // showEvent can come more than once, for example when the window is shown again; m_started
    // makes the run start only on the first.
    if (m_started) return;
    m_started = true;
    m_running = true;
    setCursor(Qt::BusyCursor);
    // The zero delay lets the window paint before the first letter is handled.
    QTimer::singleShot(0, this, &frmStatusLetters::nextLetter);
}

void frmStatusLetters::reject()
{
    // The window's close button, as Escape: stops a run first.
    escape();
}

void frmStatusLetters::escape()
{
    // Before the start or after finish, Escape closes the window; while letters go out it only
    // asks for a stop, so the current letter is not cut off.
    if (!m_running) {
        ModalDialog::reject();
        return;
    }
    m_stopRequested = true;
    cmdClose->setEnabled(false);
    m_progress->setText(Text(5788, "Stopping after the current letter ..."));
}

void frmStatusLetters::nextLetter()
{
    // The stop request reaches the run at the start of the tick after the current letter, before
    // it is asked whether it has finished.
    if (m_stopRequested) m_run->cancel();
    if (m_run->finished()) {
        finish();
        return;
    }
    // While stopping, the "Stopping ..." text stays in place of the owner line.
    if (!m_stopRequested) m_progress->setText(progressText());
    // The label is repainted at once because step() holds up the event loop while a letter is sent
    // or printed.
    m_progress->repaint();
    m_run->step();
    m_bar->setValue(m_run->handled());
    showRows();
    // Each tick handles one letter and schedules the next one until the run reports that it has
    // finished.
    QTimer::singleShot(0, this, &frmStatusLetters::nextLetter);
}

void frmStatusLetters::finish()
{
    m_running = false;
    unsetCursor();
    m_bar->setValue(m_bar->maximum());
    // The progress line stays empty after a run unless there was no letter at all.
    m_progress->setText(m_run->letters() == 0 ? Text(5792, "There is no letter to send or print.") : QString());
    m_summary->setText(summaryText());
    showRows();
    cmdClose->setText(Text(5783, "Close [ESC]"));
    cmdClose->setEnabled(true);
    m_grid->setFocus();
}

void frmStatusLetters::showRows()
{
    const QVector<LetterDelivery>& rows = m_run->deliveries();
    // The lambda captures its own copy of the deliveries, so the grid shows the state of the run
    // at this call.
    m_model->reset(int(rows.size()), [rows](int row, int column) {
        const LetterDelivery& d = rows[row];
        switch (column) {
            case 0:
                return d.owner.NameLine;
            case 1:
                return LetterChannelText(d.channel);
            case 2:
                return LetterOutcomeText(d.outcome);
            default:
                // The last column shows the reason when there is one, otherwise the letter's file
                // path with the platform's separators.
                return d.reason.isEmpty() ? QDir::toNativeSeparators(d.file) : d.reason;
        }
    });
}

}  // namespace avola
