// Reads a PDF back the way a person would measure it: every word with its page and its box in
// millimetres from the top-left corner of the sheet (pdftotext -bbox of poppler-utils).
#pragma once

#include <QList>
#include <QString>

namespace avola::test {

struct PdfWord {
    int page = 0;  // from 1
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // mm
};

struct PdfText {
    QList<PdfWord> words;
    QList<double> pageWidths, pageHeights;  // mm
    QString error;                          // set when the file could not be read

    // The first word equal to text (on a page, or on any page when page is 0); null if none.
    const PdfWord* find(const QString& text, int page = 0) const;
    QStringList texts(int page = 0) const;
};

PdfText ReadPdfText(const QString& path);

}  // namespace avola::test
