/*
 * Sends one composed message per call through a libcurl easy handle that SmtpSender keeps between
 * calls, so consecutive messages can share a connection. send checks the account, the address and
 * the password first. It then sets every option again, runs the transfer and reads the outcome.
 * The callback watch records the SMTP exchange, and classify combines that record with libcurl's
 * code into a MailFailure. MailFailureText and stopsTheRun tell the caller what to show and
 * whether to go on with the next recipient.
 */
#include "mailing/core/SmtpSender.h"

#include "app/core/Texts.h"
#include "mailing/core/MailMessage.h"

#include <curl/curl.h>

#include <cstring>
#include <mutex>

namespace avola {

namespace {

void globalInit()
{
    // curl_global_init has to run once before any easy handle is made; call_once keeps that true
    // even when senders are built on several threads.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What one transfer saw of the conversation: the last command's verb, and the first reply that
// refused something with the command it answered (a QUIT may follow it). Only verbs are kept of
// what was sent, so an AUTH line or a password never lands here.
struct Conversation {
    QByteArray lastCommand;
    QByteArray refusedCommand;
    QByteArray refusal;
};

int watch(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    auto* c = static_cast<Conversation*>(user);
    const QByteArray text = QByteArray(data, qsizetype(size)).trimmed();
    // SMTP replies arrive as incoming header data and commands as outgoing header data. Of a
    // multi-line reply only the last line is kept, the one with the final code. Only the first 4xx
    // or 5xx reply is recorded, so the reply to a later QUIT or RSET does not replace it.
    if (type == CURLINFO_HEADER_IN) {
        const qsizetype end = text.lastIndexOf('\n');
        const QByteArray reply = (end >= 0 ? text.mid(end + 1) : text).trimmed();
        if (c->refusal.isEmpty() && reply.size() >= 3 && (reply[0] == '4' || reply[0] == '5')) {
            c->refusal = reply;
            c->refusedCommand = c->lastCommand;
        }
    } else if (type == CURLINFO_HEADER_OUT) {
        // Only the verb is compared against the list, so "AUTH PLAIN ..." is kept as "AUTH" and
        // its credentials are stored nowhere; a line that is not a known command leaves
        // lastCommand as it was.
        const QByteArray verb = text.left(text.indexOf(' ') < 0 ? text.size() : text.indexOf(' ')).toUpper();
        static const char* const known[] = {"EHLO", "HELO", "STARTTLS", "AUTH", "MAIL", "RCPT", "DATA", "QUIT", "RSET"};
        for (const char* k : known)
            if (verb == k) c->lastCommand = verb;
    }
    return 0;
}

struct Upload {
    const QByteArray* data;
    qsizetype position = 0;
};

// Hands libcurl the next part of the message, at most size x count bytes. A 10000-byte message
// with 16384 bytes of room goes in one call, and the next call returns 0, which ends the upload.
size_t readBody(char* buffer, size_t size, size_t count, void* user)
{
    auto* u = static_cast<Upload*>(user);
    const qsizetype room = qsizetype(size * count);
    const qsizetype n = qMin(room, u->data->size() - u->position);
    if (n <= 0) return 0;
    std::memcpy(buffer, u->data->constData() + u->position, size_t(n));
    u->position += n;
    return size_t(n);
}

QByteArray url(const SmtpAccount& a)
{
    QString host = a.Server.trimmed();
    if (host.contains(QLatin1Char(':'))) host = QLatin1Char('[') + host + QLatin1Char(']');
    // smtps means TLS from the first byte; STARTTLS keeps the smtp scheme and is demanded through
    // CURLOPT_USE_SSL in send.
    const QString scheme = a.Security == SmtpSecurity::ImplicitTls ? QStringLiteral("smtps") : QStringLiteral("smtp");
    return (scheme + QStringLiteral("://") + host + QLatin1Char(':') + QString::number(a.Port)).toUtf8();
}

MailFailure classify(CURLcode rc, const Conversation& c)
{
    if (rc == CURLE_OK) return MailFailure::None;
    // libcurl's own codes are checked first, so a denied login is reported as such whatever reply
    // was recorded.
    switch (rc) {
        case CURLE_LOGIN_DENIED:
            return MailFailure::AuthenticationRefused;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_GOT_NOTHING:
        case CURLE_WEIRD_SERVER_REPLY:
            return MailFailure::ConnectionFailed;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_USE_SSL_FAILED:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
            return MailFailure::SecureConnectionFailed;
        default:
            break;
    }
    // A 530 reply means the server wants a sign-on before it takes mail, whichever command it
    // answered.
    if (c.refusal.startsWith("530")) return MailFailure::AuthenticationRequired;
    if (!c.refusal.isEmpty()) {
        if (c.refusedCommand == "RCPT") return MailFailure::RecipientRefused;
        if (c.refusedCommand == "MAIL") return MailFailure::SenderRefused;
        if (c.refusedCommand == "AUTH") return MailFailure::AuthenticationRefused;
    }
    // Checked after the recorded refusal, so a recipient the server refused is reported as refused
    // even when libcurl ends with a send or receive error.
    if (rc == CURLE_SEND_ERROR || rc == CURLE_RECV_ERROR) return MailFailure::ConnectionFailed;
    return MailFailure::Other;
}

}  // namespace

bool MailSendResult::stopsTheRun() const
{
    // Failures of the account, the server or the connection stop the run; AddressInvalid,
    // RecipientRefused and Other concern one recipient, so the run goes on.
    switch (failure) {
        case MailFailure::NotConfigured:
        case MailFailure::PasswordInClear:
        case MailFailure::NoPassword:
        case MailFailure::AuthenticationRequired:
        case MailFailure::AuthenticationRefused:
        case MailFailure::SenderRefused:
        case MailFailure::ConnectionFailed:
        case MailFailure::SecureConnectionFailed:
        case MailFailure::Cancelled:
            return true;
        default:
            return false;
    }
}

QString MailFailureText(const MailSendResult& r)
{
    QString reason;
    switch (r.failure) {
        case MailFailure::None:
            return QString();
        case MailFailure::NotConfigured:
            reason = Text(5720, "the mail server is not set up (server and sender address)");
            break;
        case MailFailure::PasswordInClear:
            reason = Text(5721, "the connection to the mail server is not encrypted: the password is not sent");
            break;
        case MailFailure::NoPassword:
            reason = Text(5722, "no password was given");
            break;
        case MailFailure::AddressInvalid:
            reason = Text(5723, "the e-mail address is not valid");
            break;
        case MailFailure::AuthenticationRequired:
            reason = Text(5724, "the mail server requires a user name and password");
            break;
        case MailFailure::AuthenticationRefused:
            reason = Text(5725, "authentication refused");
            break;
        case MailFailure::SenderRefused:
            reason = Text(5726, "sender address refused");
            break;
        case MailFailure::RecipientRefused:
            reason = Text(5727, "recipient refused");
            break;
        case MailFailure::ConnectionFailed:
            reason = Text(5728, "connection failed");
            break;
        case MailFailure::SecureConnectionFailed:
            reason = Text(5729, "secure connection failed");
            break;
        case MailFailure::Cancelled:
            return Text(5730, "not sent: the run was stopped");
        case MailFailure::Other:
            reason = Text(5731, "the mail could not be sent");
            break;
    }
    // The server's reply takes precedence over libcurl's description, e.g. "recipient refused (550
    // User unknown)".
    const QString more = !r.serverReply.isEmpty() ? r.serverReply : r.detail;
    return more.isEmpty() ? reason : reason + QStringLiteral(" (") + more + QLatin1Char(')');
}

SmtpSender::SmtpSender(SmtpAccount account, const QString& password) : m_account(std::move(account))
{
    globalInit();
    setPassword(password);
}

SmtpSender::~SmtpSender()
{
    if (m_curl) curl_easy_cleanup(static_cast<CURL*>(m_curl));
    // The password bytes are overwritten before the buffer is released.
    m_password.fill('\0');
}

MailFailure SmtpSender::accountProblem(const SmtpAccount& a)
{
    if (a.Server.trimmed().isEmpty() || a.Port <= 0 || a.Port > 65535 || a.Sender.trimmed().isEmpty())
        return MailFailure::NotConfigured;
    // A user name on an unencrypted connection is refused even before any password is given, since
    // signing on would send the password readable.
    if (!a.User.trimmed().isEmpty() && a.Security == SmtpSecurity::None) return MailFailure::PasswordInClear;
    return MailFailure::None;
}

bool SmtpSender::needsPassword() const
{
    return !m_account.User.trimmed().isEmpty() && m_password.isEmpty();
}

void SmtpSender::setPassword(const QString& password)
{
    m_password.fill('\0');
    m_password = password.toUtf8();
    // A new password signs on afresh.
    resetConnection();
}

QString SmtpSender::description() const
{
    return m_account.Server.trimmed() + QLatin1Char(':') + QString::number(m_account.Port);
}

void SmtpSender::resetConnection()
{
    if (m_curl) curl_easy_cleanup(static_cast<CURL*>(m_curl));
    m_curl = nullptr;
}

MailSendResult SmtpSender::send(const QString& recipient, const QByteArray& message)
{
    MailSendResult result;
    result.failure = accountProblem(m_account);
    // These checks need no connection, so a bad account, a bad address or a missing password never
    // reaches the server.
    if (!result.ok()) return result;
    if (!PlausibleMailAddress(recipient.trimmed())) {
        result.failure = MailFailure::AddressInvalid;
        return result;
    }
    if (needsPassword()) {
        result.failure = MailFailure::NoPassword;
        return result;
    }
    // The handle is made on first use and then kept, so its connection can serve the next message.
    if (!m_curl) m_curl = curl_easy_init();
    CURL* curl = static_cast<CURL*>(m_curl);
    if (!curl) {
        result.failure = MailFailure::Other;
        return result;
    }

    Conversation conversation;
    Upload upload{&message};
    char error[CURL_ERROR_SIZE] = {};
    const QByteArray address = url(m_account);
    const QByteArray from = "<" + m_account.Sender.trimmed().toUtf8() + ">";
    const QByteArray to = "<" + recipient.trimmed().toUtf8() + ">";
    const QByteArray user = m_account.User.trimmed().toUtf8();
    const QByteArray caFile = m_account.CaFile.toLocal8Bit();
    curl_slist* recipients = curl_slist_append(nullptr, to.constData());

    // Every option is set on each call because the kept handle still holds those of the previous
    // message; libcurl copies string options, so the local byte arrays only need to live through
    // this call.
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(m_account.ConnectTimeout));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(m_account.Timeout));
    // With STARTTLS the upgrade is required, not merely tried: a server that does not offer it
    // ends the transfer before any password would be sent.
    curl_easy_setopt(curl, CURLOPT_USE_SSL,
                     m_account.Security == SmtpSecurity::StartTls ? long(CURLUSESSL_ALL) : long(CURLUSESSL_NONE));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.isEmpty() ? nullptr : caFile.constData());
    if (!user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, m_password.constData());
    } else {
        // Cleared rather than left unset, since the handle would otherwise keep a user name set
        // earlier.
        curl_easy_setopt(curl, CURLOPT_USERNAME, nullptr);
        curl_easy_setopt(curl, CURLOPT_PASSWORD, nullptr);
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readBody);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    // libcurl calls the debug function only when verbose output is on.
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, watch);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &conversation);

    const CURLcode rc = curl_easy_perform(curl);
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    // The recipient list, the error buffer, the conversation and the upload live on this call's
    // stack. The kept handle must not point at them once send returns, and the list is unset
    // before it is freed.
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, nullptr);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, nullptr);
    curl_easy_setopt(curl, CURLOPT_READDATA, nullptr);
    curl_slist_free_all(recipients);

    result.curlCode = int(rc);
    result.smtpCode = code;
    result.failure = classify(rc, conversation);
    if (!result.ok()) {
        result.serverReply = QString::fromUtf8(conversation.refusal);
        // The error buffer starts zeroed, so an empty first byte means libcurl wrote nothing
        // there, and its general text for the code is used instead.
        result.detail = QString::fromUtf8(error[0] ? error : curl_easy_strerror(rc));
        // After a failure the next message starts on a new connection.
        resetConnection();
    }
    return result;
}

}  // namespace avola
