/*
 * Lists the system printers plus the built-in PDF printer and stores the exact name chosen as the
 * session's print target. It then opens a surface for that target: a PDF file with a unique
 * time-stamped name in the PDF folder, or the named printer. After a PDF job has ended without
 * error and its file exists, PrintedFile returns that file's path.
 */
#include "printing/core/Printers.h"

#include "app/core/AppPaths.h"
#include "app/core/Session.h"
#include "app/core/Settings.h"
#include "app/core/Texts.h"
#include "printing/core/PrinterSettings.h"
#include "printing/core/QtPrintSurface.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace avola {

QStringList InstalledPrinters()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    // The PDF printer always comes last, after every system printer.
    names << QLatin1String(kAvolaPdfPrinter);
    return names;
}

bool SelectPrinter(const QStringList& installed, const QString& deviceName, QString& target)
{
    // A "(No Printer)" name never matches and leaves target unchanged.
    if (IsNoPrinterName(deviceName)) return false;
    bool matched = false;
    for (const QString& name : installed) {
        // The match is case-sensitive and the loop does not stop, so the last equal name wins;
        // target is written only on a match.
        if (name.compare(deviceName, Qt::CaseSensitive) == 0) {
            target = name;
            matched = true;
        }
    }
    return matched;
}

bool SelectPrinter(Session& session, const QString& deviceName)
{
    return SelectPrinter(InstalledPrinters(), deviceName, session.printTarget());
}

QString PdfFolder()
{
    const QString folder = SettingsStore::text(QStringLiteral("Printers"), QStringLiteral("PdfFolder"));
    // A blank setting falls back to the "Documents" folder under the data path.
    return folder.trimmed().isEmpty() ? dataPath(QStringLiteral("Documents")) : QDir::cleanPath(folder);
}

namespace {

// A file name from a document name: what a file system refuses becomes "_".
QString fileStem(const QString& documentName)
{
    // Backslash, slash, colon, asterisk, question mark, double quote, angle brackets, pipe and
    // control characters are each replaced by "_".
    static const QRegularExpression refused(QStringLiteral(R"([\\/:*?"<>|\x00-\x1f])"));
    QString stem = documentName.trimmed();
    stem.replace(refused, QStringLiteral("_"));
    // A name that is empty after trimming gives the stem "Avola".
    return stem.isEmpty() ? QStringLiteral("Avola") : stem;
}

QString newPdfPath(const QString& folder, const QString& documentName)
{
    // The timestamp uses dots instead of colons, so it is valid in a file name and unique to the
    // second.
    const QString base = fileStem(documentName) + QLatin1Char(' ') +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    QDir dir(folder);
    QString path = dir.filePath(base + QStringLiteral(".pdf"));
    // When the name is taken, " (2)", " (3)" and so on are tried until a free path is found.
    for (int n = 2; QFileInfo::exists(path); ++n) path = dir.filePath(base + QStringLiteral(" (%1).pdf").arg(n));
    return path;
}

}  // namespace

std::unique_ptr<PrintSurface> OpenPrintTarget(Session& session, const QString& documentName)
{
    const QString target = session.printTarget();
    // With no target selected, no surface is opened and the caller gets nullptr.
    if (target.isEmpty()) return nullptr;
    if (target == QLatin1String(kAvolaPdfPrinter)) {
        const QString folder = PdfFolder();
        // The folder is created when missing; the result is not checked here.
        QDir().mkpath(folder);
        return QtPrintSurface::toPdfFile(newPdfPath(folder, documentName), documentName);
    }
    return QtPrintSurface::toPrinter(target, documentName);
}

QString PrintedFile(const PrintSurface& surface)
{
    const auto* qt = dynamic_cast<const QtPrintSurface*>(&surface);
    // Only a Qt surface that drew something, has ended and reports no error can yield a file;
    // otherwise an empty string is returned.
    if (!qt || !surface.hasOutput() || !surface.ended() || !surface.errorString().isEmpty()) return QString();
    return QFileInfo::exists(qt->outputFile()) ? qt->outputFile() : QString();
}

QString SavedDocumentMessage(const QString& path)
{
    return Text(2930, "The document was saved as a PDF file:") + QStringLiteral("\n\n") +
           QDir::toNativeSeparators(path);
}

}  // namespace avola
