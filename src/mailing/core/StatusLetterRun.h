// The status-letter run: who gets a letter and how (by mail, on paper, or not at all), then the
// letters handled one owner at a time so that the screen can show progress and stop between
// two owners, and in the end an account of what went out and what did not, with the reason.
#pragma once

#include "mailing/core/SmtpSender.h"
#include "mailing/core/StatusLetter.h"

#include <functional>
#include <optional>

namespace avola {

class Database;

// How the run was started: the print menu's Mail Status, Document Status and Selective Status.
struct StatusLetterJob {
    bool noPrint = false;  // owners without e-mail get nothing
    bool noMail = false;   // owners with e-mail get nothing
    qint32 client = 0;     // IDklant of the one owner, 0 = every owner

    static StatusLetterJob mailAll() { return {true, false, 0}; }
    static StatusLetterJob paperAll() { return {false, true, 0}; }
    static StatusLetterJob one(qint32 idKlant) { return {false, true, idKlant}; }
};

enum class LetterChannel { None, Mail, Paper };
enum class LetterOutcome { Pending, Sent, Printed, Failed, Skipped, Cancelled };

struct LetterDelivery {
    OwnerLetter owner;
    LetterChannel channel = LetterChannel::None;
    LetterOutcome outcome = LetterOutcome::Pending;
    QString reason;  // why it failed, was skipped or not sent
    QString file;    // the PDF or message file a letter went into, when it went into one
};

struct LetterRunSummary {
    int sent = 0;
    int printed = 0;
    int failed = 0;
    int skipped = 0;
    int cancelled = 0;
};

// A printed letter: the file it went into (the PDF printer, a trial run), or why it failed.
struct PaperResult {
    bool ok = false;
    QString file;
    QString error;
};
using PaperPrinter = std::function<PaperResult(const OwnerLetter& owner, const QString& letterText)>;
// Asks for the mail password: again is true after the server refused the one given. No value:
// the user declined.
using PasswordPrompt = std::function<std::optional<QString>(bool again)>;

// Where the mail comes from.
struct MailIdentity {
    QString address;
    QString name;
};

class StatusLetterRun {
public:
    StatusLetterRun(Database& db, const StatusLetterJob& job, LetterSettings settings,
                    QDate today = QDate::currentDate());

    // Mail goes through the transport (not owned); without one every mailed letter fails as
    // "not set up".
    void setMailTransport(MailTransport* transport, MailIdentity from);
    void setPaperPrinter(PaperPrinter printer) { m_printer = std::move(printer); }
    void setPasswordPrompt(PasswordPrompt prompt) { m_prompt = std::move(prompt); }
    // Called once a password typed during the run was accepted by the server.
    void setPasswordAccepted(std::function<void(const QString&)> accepted) { m_accepted = std::move(accepted); }

    // A single owner was asked for who is not in the register.
    bool clientMissing() const { return m_clientMissing; }
    const QVector<LetterDelivery>& deliveries() const { return m_deliveries; }
    // The letters to send or print, and how many of them are handled so far.
    int letters() const { return m_letters; }
    int handled() const { return m_handled; }
    // The next letter to be handled (an index into deliveries()), or -1.
    int next() const;
    bool finished() const { return next() < 0; }

    // Handles the next letter; false when none was left.
    bool step();
    // Runs every letter that is left.
    void runAll();
    // Stops the run: every letter not yet handled is marked as not sent.
    void cancel();
    LetterRunSummary summary() const;

    QString letterText(const OwnerLetter& owner) const;
    // The whole mail for an owner: the address block and the letter, with its headers.
    QByteArray mailFor(const OwnerLetter& owner) const;

private:
    void mail(LetterDelivery& d);
    void print(LetterDelivery& d);
    // After a failure no later mail can overcome: the rest of the mail letters fail alike.
    void failRemainingMail(const MailSendResult& result);

    QVector<LetterDelivery> m_deliveries;
    LetterSettings m_settings;
    QDate m_today;
    bool m_clientMissing = false;
    int m_letters = 0;
    int m_handled = 0;
    MailTransport* m_transport = nullptr;
    MailIdentity m_from;
    PaperPrinter m_printer;
    PasswordPrompt m_prompt;
    std::function<void(const QString&)> m_accepted;
    bool m_askedPassword = false;  // asked before the first mail
    bool m_askedAgain = false;     // asked again after a refusal
    std::optional<QString> m_typedPassword;
};

// The mail transport of a trial run: each message is written as a file into a folder.
class MailFolderTransport : public MailTransport {
public:
    explicit MailFolderTransport(QString folder) : m_folder(std::move(folder)) {}
    MailSendResult send(const QString& recipient, const QByteArray& message) override;
    QString description() const override { return m_folder; }
    QString lastFile() const { return m_lastFile; }

private:
    QString m_folder;
    QString m_lastFile;
    int m_count = 0;
};

// The texts the summary shows for an outcome ("Sent", "Printed" ...) and a channel.
QString LetterOutcomeText(LetterOutcome outcome);
QString LetterChannelText(LetterChannel channel);

}  // namespace avola
