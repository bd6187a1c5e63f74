/*
 * Runs pdftotext -bbox on a file and walks its output with a stream reader. Each page and word
 * element becomes a size or a box in millimetres. find and texts then filter the collected words
 * by page number.
 */
#include "PdfText.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace avola::test {

namespace {
double mm(const QStringView points)
{
    // PDF points are 1/72 inch, so 72 points give 72 × 25.4 / 72 = 25.4 mm.
    return points.toDouble() * 25.4 / 72.0;
}
}  // namespace

const PdfWord* PdfText::find(const QString& text, int page) const
{
    for (const PdfWord& w : words)
        if (w.text == text && (page == 0 || w.page == page)) return &w;
    return nullptr;
}

QStringList PdfText::texts(int page) const
{
    QStringList out;
    for (const PdfWord& w : words)
        if (page == 0 || w.page == page) out << w.text;
    return out;
}

PdfText ReadPdfText(const QString& path)
{
    PdfText result;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // A run that cannot start, outlasts 60 s or exits non-zero leaves words empty and sets error,
    // including pdftotext's stderr.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        result.error =
            QStringLiteral("pdftotext failed on %1: %2").arg(path, QString::fromLocal8Bit(p.readAllStandardError()));
        return result;
    }
    QXmlStreamReader xml(p.readAllStandardOutput());
    int page = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("page")) {
            // Pages count from 1 in document order, and each word takes the number of the last
            // page element seen before it.
            ++page;
            result.pageWidths << mm(a.value(QLatin1String("width")));
            result.pageHeights << mm(a.value(QLatin1String("height")));
        } else if (xml.name() == QLatin1String("word")) {
            PdfWord w;
            w.page = page;
            w.xMin = mm(a.value(QLatin1String("xMin")));
            w.yMin = mm(a.value(QLatin1String("yMin")));
            w.xMax = mm(a.value(QLatin1String("xMax")));
            w.yMax = mm(a.value(QLatin1String("yMax")));
            // readElementText consumes up to the word's end element, so the loop carries on after
            // it.
            w.text = xml.readElementText();
            result.words << w;
        }
    }
    if (xml.hasError()) result.error = xml.errorString();
    return result;
}

}  // namespace avola::test
