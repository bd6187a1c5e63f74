// One e-mail as it travels: headers and a plain-text body in UTF-8, written the way mail
// programs expect (MIME 1.0, quoted-printable body, encoded words for names and subjects that
// are not plain ASCII), so that French and German letters arrive with every accent intact.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace avola {

struct MailMessage {
    QString fromAddress;
    QString fromName;  // may be empty
    QString toAddress;
    QString toName;  // may be empty
    QString subject;
    QString body;  // lines separated by CR LF (a bare LF is taken as one too)
    QDateTime date;
    QString messageId;  // without the angle brackets
};

// The whole message: headers, an empty line, the encoded body; lines end in CR LF.
QByteArray ComposeMail(const MailMessage& message);

// A new, unique message identifier in the sender's domain.
QString NewMessageId(const QString& senderAddress);
// The date as mail headers write it: "Sun, 13 Dec 2026 12:51:00 +0100".
QByteArray MailDate(const QDateTime& date);
// A header text: as it is when it is plain ASCII, otherwise as UTF-8 encoded words, folded
// so that no header line grows too long. Line breaks in the text are dropped.
QByteArray EncodeHeaderText(const QString& text);
// The body's bytes as quoted-printable, lines at most 76 characters.
QByteArray QuotedPrintable(const QByteArray& bytes);

// A plausible single address: one "@" with text on both sides, a dot in the domain, no
// spaces, no line breaks, no angle brackets or quotes. What a mail server would refuse
// anyway is refused before anything is sent, and nothing can be smuggled into a header.
bool PlausibleMailAddress(const QString& address);

}  // namespace avola
