/*
 * Supplies the output ends of a letter run. ReadSmtpAccount turns the "Mail" settings into an
 * SmtpAccount, with a default port that depends on the security mode, and SenderOf takes the run's
 * sender from that account. The two PaperPrinter factories return closures that StatusLetterRun
 * calls once per paper letter. Each call opens a surface (the session's selected print target, or
 * a new PDF file in a folder), draws the letter with PrintStatusLetter and closes it through
 * finish().
 */
#include "mailing/core/StatusLetterOutput.h"

#include "app/core/Session.h"
#include "app/core/Settings.h"
#include "app/core/Texts.h"
#include "mailing/core/StatusLetterPrint.h"
#include "printing/core/Printers.h"
#include "printing/core/QtPrintSurface.h"

#include <QDir>
#include <QRegularExpression>

namespace avola {

namespace {

// Success depends only on endDocument; on failure, the surface's error text becomes the reason.
// The file name is filled in only when toFile is set.
PaperResult finish(PrintSurface& surface, bool toFile)
{
    PaperResult r;
    if (!surface.endDocument()) {
        r.error = surface.errorString();
        return r;
    }
    r.ok = true;
    if (toFile) r.file = PrintedFile(surface);
    return r;
}

}  // namespace

SmtpAccount ReadSmtpAccount(Session& session)
{
    const QString section = QStringLiteral("Mail");
    SmtpAccount a;
    a.Server = SettingsStore::text(section, QStringLiteral("Server")).trimmed();
    const QString security = SettingsStore::text(section, QStringLiteral("Security")).trimmed();
    // "None" and "TLS", in any case, pick plain and implicit TLS. Anything else, including empty
    // or "STARTTLS", means STARTTLS.
    if (security.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0)
        a.Security = SmtpSecurity::None;
    else if (security.compare(QLatin1String("TLS"), Qt::CaseInsensitive) == 0)
        a.Security = SmtpSecurity::ImplicitTls;
    else
        a.Security = SmtpSecurity::StartTls;
    bool ok = false;
    const int port = SettingsStore::text(section, QStringLiteral("Port")).trimmed().toInt(&ok);
    // A valid port in 1–65535 wins. Otherwise the default follows the security mode: 25 plain, 465
    // implicit TLS, 587 STARTTLS. For example, Port "abc" with Security "TLS" gives 465.
    a.Port = ok && port > 0 && port <= 65535           ? port
             : a.Security == SmtpSecurity::None        ? 25
             : a.Security == SmtpSecurity::ImplicitTls ? 465
                                                       : 587;
    a.User = SettingsStore::text(section, QStringLiteral("User")).trimmed();
    a.Sender = SettingsStore::text(section, QStringLiteral("Sender")).trimmed();
    a.SenderName = session.config().CompanyName.trimmed();
    // A centre whose server carries a certificate of its own authority names it here.
    a.CaFile = SettingsStore::text(section, QStringLiteral("CaFile")).trimmed();
    return a;
}

MailIdentity SenderOf(const SmtpAccount& account)
{
    return {account.Sender.trimmed(), account.SenderName.trimmed()};
}

QString LetterDocumentName(const OwnerLetter& owner)
{
    return Text(5760, "Status letter") + QLatin1Char(' ') + owner.NameLine;
}

PaperPrinter PrintOnSelectedPrinter(Session& session, int printQuality)
{
    // The session is captured by reference, so it must outlive the returned printer. A null
    // surface means no print target, which is a failure with no file.
    return [&session, printQuality](const OwnerLetter& owner, const QString& text) {
        auto surface = OpenPrintTarget(session, LetterDocumentName(owner));
        if (!surface) return PaperResult{false, QString(), Text(5743, "no printer was chosen for the letters")};
        PrintStatusLetter(*surface, owner, text, printQuality);
        return finish(*surface, true);
    };
}

PaperPrinter PrintIntoFolder(const QString& folder)
{
    // The counter lives behind a shared_ptr, so every copy of the std::function keeps one running
    // numbering.
    auto count = std::make_shared<int>(0);
    return [folder, count](const OwnerLetter& owner, const QString& text) {
        QDir().mkpath(folder);
        QString stem = owner.NameLine;
        // Every character other than a word character, space, dot or hyphen becomes "_", so the
        // owner's name always forms a single file name inside the folder.
        stem.replace(QRegularExpression(QStringLiteral("[^\\w .-]"), QRegularExpression::UseUnicodePropertiesOption),
                     QStringLiteral("_"));
        const QString path =
            QDir(folder).filePath(QStringLiteral("%1 %2.pdf").arg(++*count, 4, 10, QLatin1Char('0')).arg(stem));
        auto surface = QtPrintSurface::toPdfFile(path, LetterDocumentName(owner));
        // No print quality is passed, so the default 0 leaves the printer's own.
        PrintStatusLetter(*surface, owner, text);
        return finish(*surface, true);
    };
}

}  // namespace avola
