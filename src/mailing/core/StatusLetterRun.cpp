/*
 * Drives a status-letter run one owner at a time. The constructor reads the owners, picks each
 * owner's channel from whether they have e-mail and from the job's flags, and marks the skipped
 * ones. The caller then sets the transport, the paper printer and the password callbacks before
 * calling step() or runAll(). Each step takes the first Pending delivery and mails or prints it,
 * filling in its outcome, reason and file. A failure that stops the run fails all remaining mail
 * at once, while paper letters go on. cancel() marks what is left as Cancelled, and summary()
 * counts outcomes. MailFolderTransport writes each message to a numbered .eml file for trial runs.
 */
#include "mailing/core/StatusLetterRun.h"

#include "app/core/Texts.h"
#include "mailing/core/MailMessage.h"
#include "mailing/core/StatusLetterStore.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

namespace avola {

StatusLetterRun::StatusLetterRun(Database& db, const StatusLetterJob& job, LetterSettings settings, QDate today)
    : m_settings(std::move(settings)), m_today(today)
{
    // A job.client of 0 selects every owner; any other value selects only that owner.
    const QVector<OwnerLetter> owners = StatusLetterOwners(db, job.client);
    for (const OwnerLetter& owner : owners) {
        LetterDelivery d;
        d.owner = owner;
        // The channel follows from the e-mail address alone. An owner with e-mail is never printed
        // for, even when noMail is set; they get None and a reason.
        if (owner.hasEmail()) {
            d.channel = job.noMail ? LetterChannel::None : LetterChannel::Mail;
            if (job.noMail) d.reason = Text(5742, "has an e-mail address: the letter is mailed, not printed");
        } else {
            d.channel = job.noPrint ? LetterChannel::None : LetterChannel::Paper;
            if (job.noPrint) d.reason = Text(5741, "no e-mail address: the letter is printed, not mailed");
        }
        // m_letters counts only Mail and Paper deliveries; handled() is measured against it to
        // show progress.
        if (d.channel == LetterChannel::None)
            d.outcome = LetterOutcome::Skipped;
        else
            ++m_letters;
        m_deliveries.push_back(d);
    }
    // Applies only when one owner was requested and no letter resulted. An owner missing from the
    // register sets m_clientMissing and adds no delivery; an existing owner adds a Skipped
    // delivery with a reason.
    if (job.client != 0 && owners.isEmpty()) {
        // The one owner asked for: say why there is no letter.
        const auto client = LetterClient(db, job.client);
        if (!client) {
            m_clientMissing = true;
        } else {
            LetterDelivery d;
            d.owner = *client;
            d.outcome = LetterOutcome::Skipped;
            d.reason = Text(5740, "holds no pigeons: no letter");
            m_deliveries.push_back(d);
        }
    }
}

void StatusLetterRun::setMailTransport(MailTransport* transport, MailIdentity from)
{
    m_transport = transport;
    m_from = std::move(from);
}

int StatusLetterRun::next() const
{
    // Outcomes only ever move away from Pending, so this scan hands out each delivery once, in
    // list order.
    for (int i = 0; i < m_deliveries.size(); ++i)
        if (m_deliveries[i].outcome == LetterOutcome::Pending) return i;
    return -1;
}

bool StatusLetterRun::step()
{
    const int i = next();
    if (i < 0) return false;
    LetterDelivery& d = m_deliveries[i];
    if (d.channel == LetterChannel::Mail)
        mail(d);
    else
        print(d);
    // failRemainingMail also counts the deliveries it closes, so after a full run without
    // cancel(), handled() equals letters().
    ++m_handled;
    return true;
}

void StatusLetterRun::runAll()
{
    // Terminates, because each step moves one Pending delivery to another outcome.
    while (step()) {
    }
}

void StatusLetterRun::cancel()
{
    // Cancelled deliveries do not raise handled().
    for (LetterDelivery& d : m_deliveries)
        if (d.outcome == LetterOutcome::Pending) {
            d.outcome = LetterOutcome::Cancelled;
            d.reason = Text(5730, "not sent: the run was stopped");
        }
}

LetterRunSummary StatusLetterRun::summary() const
{
    LetterRunSummary s;
    for (const LetterDelivery& d : m_deliveries) switch (d.outcome) {
            case LetterOutcome::Sent:
                ++s.sent;
                break;
            case LetterOutcome::Printed:
                ++s.printed;
                break;
            case LetterOutcome::Failed:
                ++s.failed;
                break;
            case LetterOutcome::Skipped:
                ++s.skipped;
                break;
            case LetterOutcome::Cancelled:
            // In a summary taken mid-run, deliveries still pending count as cancelled.
            case LetterOutcome::Pending:
                ++s.cancelled;
                break;
        }
    return s;
}

QString StatusLetterRun::letterText(const OwnerLetter& owner) const
{
    return StatusLetterText(owner, m_settings, m_today);
}

QByteArray StatusLetterRun::mailFor(const OwnerLetter& owner) const
{
    MailMessage m;
    m.fromAddress = m_from.address;
    m.fromName = m_from.name;
    m.toAddress = owner.Email.trimmed();
    m.toName = owner.NameLine;
    m.subject = WordsOf(owner.language).subject;
    m.body = MailAddressBlock(owner) + letterText(owner);
    m.date = QDateTime::currentDateTime();
    // The date and Message-ID are taken when the message is composed. mail() composes once and
    // resends the same bytes after a refused password.
    m.messageId = NewMessageId(m_from.address);
    return ComposeMail(m);
}

void StatusLetterRun::mail(LetterDelivery& d)
{
    // Records the failure text. When the result stops the run, it also fails every mail delivery
    // still pending.
    const auto fail = [&](const MailSendResult& r) {
        d.outcome = LetterOutcome::Failed;
        d.reason = MailFailureText(r);
        if (r.stopsTheRun()) failRemainingMail(r);
    };
    // Without a transport, each mail delivery fails as NotConfigured; whether the rest fail with
    // it depends on stopsTheRun().
    if (!m_transport) {
        MailSendResult r;
        r.failure = MailFailure::NotConfigured;
        fail(r);
        return;
    }
    if (m_transport->needsPassword()) {
        std::optional<QString> typed;
        // The prompt is shown at most once in the run. If needsPassword() is true again on a later
        // mail, that mail fails with NoPassword without asking.
        if (!m_askedPassword && m_prompt) typed = m_prompt(false);
        m_askedPassword = true;
        if (!typed || typed->isEmpty()) {
            MailSendResult r;
            r.failure = MailFailure::NoPassword;
            fail(r);
            return;
        }
        m_transport->setPassword(*typed);
        m_typedPassword = typed;
    }
    const QByteArray message = mailFor(d.owner);
    MailSendResult r = m_transport->send(d.owner.Email.trimmed(), message);
    // A refused logon asks once more with again = true, at most once per run, and resends the same
    // message only when a non-empty password was typed.
    if (r.failure == MailFailure::AuthenticationRefused && !m_askedAgain && m_prompt) {
        // As the old logon dialog did: the password is asked for once more.
        m_askedAgain = true;
        const std::optional<QString> typed = m_prompt(true);
        if (typed && !typed->isEmpty()) {
            m_transport->setPassword(*typed);
            m_typedPassword = typed;
            r = m_transport->send(d.owner.Email.trimmed(), message);
        }
    }
    if (!r.ok()) {
        fail(r);
        return;
    }
    d.outcome = LetterOutcome::Sent;
    // Only the folder transport reports a file; for any other transport the cast gives null and
    // the file stays empty.
    if (const auto* folder = dynamic_cast<const MailFolderTransport*>(m_transport)) d.file = folder->lastFile();
    // A typed password is reported as accepted only after a successful send. Resetting it stops
    // the same password being reported again.
    if (m_typedPassword) {
        if (m_accepted) m_accepted(*m_typedPassword);
        m_typedPassword.reset();
    }
}

void StatusLetterRun::print(LetterDelivery& d)
{
    // A missing printer fails this letter only; other deliveries still run.
    if (!m_printer) {
        d.outcome = LetterOutcome::Failed;
        d.reason = Text(5743, "no printer was chosen for the letters");
        return;
    }
    const PaperResult r = m_printer(d.owner, letterText(d.owner));
    d.outcome = r.ok ? LetterOutcome::Printed : LetterOutcome::Failed;
    // A successful print clears the reason; a failed one carries the printer's error.
    d.file = r.file;
    d.reason = r.ok ? QString() : r.error;
}

void StatusLetterRun::failRemainingMail(const MailSendResult& result)
{
    // Only pending mail deliveries are touched; pending paper letters stay pending and are still
    // printed.
    for (LetterDelivery& d : m_deliveries)
        if (d.outcome == LetterOutcome::Pending && d.channel == LetterChannel::Mail) {
            d.outcome = LetterOutcome::Failed;
            d.reason = Text(5744, "not tried:") + QLatin1Char(' ') + MailFailureText(result);
            ++m_handled;
        }
}

MailSendResult MailFolderTransport::send(const QString& recipient, const QByteArray& message)
{
    MailSendResult r;
    // An implausible address fails this message only, and no file is written.
    if (!PlausibleMailAddress(recipient)) {
        r.failure = MailFailure::AddressInvalid;
        return r;
    }
    QString name = recipient;
    // Every character other than ASCII letters, digits, "@", ".", "_" and "-" becomes "_", so the
    // address forms a single file name.
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9@._-]")), QStringLiteral("_"));
    QDir().mkpath(m_folder);
    const QString path =
        QDir(m_folder).filePath(QStringLiteral("%1 %2.eml").arg(++m_count, 4, 10, QLatin1Char('0')).arg(name));
    QSaveFile file(path);
    // QSaveFile writes to a temporary file that only commit() moves into place, so a failed or
    // short write leaves no partial .eml behind.
    if (!file.open(QIODevice::WriteOnly) || file.write(message) != message.size() || !file.commit()) {
        r.failure = MailFailure::Other;
        r.detail = file.errorString();
        return r;
    }
    // Updated only on success; mail() reads it right after a successful send.
    m_lastFile = path;
    return r;
}

QString LetterOutcomeText(LetterOutcome outcome)
{
    switch (outcome) {
        case LetterOutcome::Sent:
            return Text(5750, "Sent");
        case LetterOutcome::Printed:
            return Text(5751, "Printed");
        case LetterOutcome::Failed:
            return Text(5752, "Failed");
        case LetterOutcome::Skipped:
            return Text(5753, "No letter");
        case LetterOutcome::Cancelled:
            return Text(5754, "Not sent");
        case LetterOutcome::Pending:
            break;
    }
    // Pending, and any value the switch does not name, reads as waiting.
    return Text(5755, "Waiting");
}

QString LetterChannelText(LetterChannel channel)
{
    switch (channel) {
        case LetterChannel::Mail:
            return Text(5756, "E-mail");
        case LetterChannel::Paper:
            return Text(5757, "Paper");
        case LetterChannel::None:
            break;
    }
    // None has no text, so an empty string is returned.
    return QString();
}

}  // namespace avola
