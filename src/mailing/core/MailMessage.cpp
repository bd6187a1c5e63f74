/*
 * Turns a MailMessage into the bytes handed to the transport. ComposeMail writes the date,
 * mailbox, subject and identifier headers through the helpers here, then the UTF-8 body as
 * quoted-printable. Every header value passes through oneLine first, and text that is not plain
 * ASCII travels as Base64 encoded words. PlausibleMailAddress is the check the sender applies to a
 * recipient before connecting.
 */
#include "mailing/core/MailMessage.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUuid>

namespace avola {

namespace {

constexpr int kMaxLine = 76;

// Applied to every header value, so a CR or LF in a name, subject or identifier cannot end the
// header line and start another.
QString oneLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.trimmed();
}

// Only printable ASCII counts here; a tab, a control character or any letter beyond ASCII sends
// the text to the encoded form.
bool isPlainAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 32 || c.unicode() > 126) return false;
    return true;
}

// "Name" <address>, or the address alone.
QByteArray mailbox(const QString& name, const QString& address)
{
    const QString n = oneLine(name);
    const QByteArray a = QByteArray("<") + oneLine(address).toUtf8() + ">";
    if (n.isEmpty()) return a;
    if (isPlainAscii(n)) {
        QString quoted = n;
        // Backslashes are doubled before quotes are escaped, so the backslashes added in front of
        // quotes are not doubled again.
        quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        return "\"" + quoted.toUtf8() + "\" " + a;
    }
    return EncodeHeaderText(n) + " " + a;
}

}  // namespace

QString NewMessageId(const QString& senderAddress)
{
    QString domain = senderAddress.section(QLatin1Char('@'), 1).trimmed();
    static const QRegularExpression safe(QStringLiteral(R"(^[A-Za-z0-9.-]+$)"));
    if (!safe.match(domain).hasMatch()) domain = QStringLiteral("avola.invalid");
    return QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('@') + domain;
}

QByteArray MailDate(const QDateTime& date)
{
    const QDateTime local = date.isValid() ? date : QDateTime::currentDateTime();
    // The offset in minutes: 3600 s gives 60, written "+0100"; -330 minutes gives "-0530".
    const int offset = local.offsetFromUtc() / 60;
    const int magnitude = offset < 0 ? -offset : offset;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(magnitude / 60, 2, 10, QLatin1Char('0'))
                             .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
    // The C locale keeps day and month names in English whatever the machine's language is.
    return (QLocale::c().toString(local, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss")) + QLatin1Char(' ') + zone)
        .toLatin1();
}

QByteArray EncodeHeaderText(const QString& text)
{
    const QString t = oneLine(text);
    if (isPlainAscii(t)) return t.toLatin1();
    // Encoded words of at most 45 bytes of UTF-8 each (60 characters of Base64), never
    // splitting a character, one per folded line.
    QList<QByteArray> words;
    QByteArray chunk;
    for (qsizetype i = 0; i < t.size();) {
        // A surrogate pair is taken as a whole, so a character is never cut in half; a lone high
        // surrogate at the end is taken alone.
        const qsizetype n = t.at(i).isHighSurrogate() && i + 1 < t.size() ? 2 : 1;
        const QByteArray c = t.mid(i, n).toUtf8();
        // 45 bytes become 60 Base64 characters, so each word with "=?UTF-8?B?" and "?=" is 72
        // characters long.
        if (chunk.size() + c.size() > 45) {
            words << chunk;
            chunk.clear();
        }
        chunk += c;
        i += n;
    }
    if (!chunk.isEmpty()) words << chunk;
    QByteArray out;
    for (const QByteArray& w : words) {
        if (!out.isEmpty()) out += "\r\n ";
        out += "=?UTF-8?B?" + w.toBase64() + "?=";
    }
    return out;
}

QByteArray QuotedPrintable(const QByteArray& bytes)
{
    QByteArray text = bytes;
    text.replace("\r\n", "\n");
    const QList<QByteArray> lines = text.split('\n');
    QByteArray out;
    for (int li = 0; li < lines.size(); ++li) {
        const QByteArray& line = lines[li];
        QByteArray encoded;
        int width = 0;
        for (int i = 0; i < line.size(); ++i) {
            const uchar c = uchar(line[i]);
            const bool last = i == line.size() - 1;
            QByteArray piece;
            // Printable characters other than "=" stay as they are, except a "." at the start of a
            // line. A space or tab stays unless it ends the line. Everything else, a bare CR
            // included, becomes "=XX"; for example, byte 0xC3 becomes "=C3".
            const bool literal =
                (c >= 33 && c <= 126 && c != '=' && !(c == '.' && width == 0)) || ((c == ' ' || c == '\t') && !last);
            if (literal)
                piece = QByteArray(1, char(c));
            else
                piece = "=" + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
            // Soft line break: the line may hold 75 characters and the "=".
            if (width + piece.size() > kMaxLine - 1) {
                encoded += "=\r\n";
                width = 0;
            }
            encoded += piece;
            width += int(piece.size());
        }
        out += encoded;
        if (li < lines.size() - 1) out += "\r\n";
    }
    return out;
}

QByteArray ComposeMail(const MailMessage& m)
{
    QByteArray h;
    h += "Date: " + MailDate(m.date) + "\r\n";
    h += "From: " + mailbox(m.fromName, m.fromAddress) + "\r\n";
    h += "To: " + mailbox(m.toName, m.toAddress) + "\r\n";
    h += "Subject: " + EncodeHeaderText(m.subject) + "\r\n";
    h += "Message-ID: <" + oneLine(m.messageId).toUtf8() + ">\r\n";
    h += "MIME-Version: 1.0\r\n";
    h += "Content-Type: text/plain; charset=UTF-8\r\n";
    h += "Content-Transfer-Encoding: quoted-printable\r\n";
    h += "\r\n";
    QByteArray body = QuotedPrintable(m.body.toUtf8());
    // The encoded body ends in CR LF only when the text ended with a line break, so one is added
    // otherwise.
    if (!body.endsWith("\r\n")) body += "\r\n";
    return h + body;
}

bool PlausibleMailAddress(const QString& address)
{
    static const QRegularExpression plausible(
        QStringLiteral(R"(^[^@\s<>"(),;:\\]+@[^@\s<>"(),;:\\]+\.[^@\s<>"(),;:\\.]+$)"));
    return plausible.match(address).hasMatch();
}

}  // namespace avola
