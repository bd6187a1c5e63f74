// Sends mail through the centre's SMTP server with libcurl: plain, STARTTLS or TLS from the
// first byte, the server's certificate always checked, a password only ever sent over an
// encrypted connection. Every failure comes back with what went wrong in the staff's terms
// (the server refused the password, refused the recipient, could not be reached) and the
// server's own reply; a password is never part of a reply, a message or a log.
#pragma once

#include <QByteArray>
#include <QString>

namespace avola {

// How the connection to the server is protected; the numbers are those of the mail settings.
enum class SmtpSecurity { None = 0, StartTls = 1, ImplicitTls = 2 };

// The account the letters are sent through. The password is handed to the sender apart.
struct SmtpAccount {
    QString Server;
    int Port = 587;
    SmtpSecurity Security = SmtpSecurity::StartTls;
    QString User;             // empty: the server takes mail without signing on
    QString Sender;           // the address the mail comes from
    QString SenderName;       // shown beside it, may be empty
    QString CaFile;           // further certificates to trust (a centre's own authority); empty: the system's
    int ConnectTimeout = 20;  // seconds
    int Timeout = 120;        // seconds for one message
};

enum class MailFailure {
    None,
    NotConfigured,           // no server or no sender address
    PasswordInClear,         // a user name without encryption: the password would travel readable
    NoPassword,              // the server wants a password and none was given
    AddressInvalid,          // the recipient's address cannot be an address
    AuthenticationRequired,  // the server takes mail only after signing on
    AuthenticationRefused,   // user name or password refused
    SenderRefused,
    RecipientRefused,
    ConnectionFailed,        // nothing answered, or the connection broke
    SecureConnectionFailed,  // encryption could not be set up, or the certificate was not trusted
    Cancelled,               // not tried: the run was stopped
    Other
};

struct MailSendResult {
    MailFailure failure = MailFailure::None;
    int curlCode = 0;
    long smtpCode = 0;    // the server's last reply code, 0 when none came
    QString serverReply;  // the server's last reply line
    QString detail;       // libcurl's own description of the failure

    bool ok() const { return failure == MailFailure::None; }
    // Failures that will not go away for the next message of the same run.
    bool stopsTheRun() const;
};

// The reason in the user's language, with the server's reply where there was one.
QString MailFailureText(const MailSendResult& result);

// What carries a message to its recipient: the SMTP server, or (for a trial run) a folder.
class MailTransport {
public:
    virtual ~MailTransport() = default;
    virtual MailSendResult send(const QString& recipient, const QByteArray& message) = 0;
    // Whether a password must be given before the first message.
    virtual bool needsPassword() const { return false; }
    virtual void setPassword(const QString& password) { Q_UNUSED(password); }
    // Where the transport delivers, for the summary ("smtp.example.com:587").
    virtual QString description() const = 0;
};

class SmtpSender : public MailTransport {
public:
    explicit SmtpSender(SmtpAccount account, const QString& password = QString());
    ~SmtpSender() override;
    SmtpSender(const SmtpSender&) = delete;
    SmtpSender& operator=(const SmtpSender&) = delete;

    // One message to one recipient; the connection stays open for the next message.
    MailSendResult send(const QString& recipient, const QByteArray& message) override;
    bool needsPassword() const override;
    void setPassword(const QString& password) override;
    QString description() const override;

    // Why the account cannot send (NotConfigured, PasswordInClear), or None.
    static MailFailure accountProblem(const SmtpAccount& account);

private:
    void resetConnection();

    SmtpAccount m_account;
    QByteArray m_password;
    void* m_curl = nullptr;
};

}  // namespace avola
