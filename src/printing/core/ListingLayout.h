// What the listing designer keeps of a listing: which columns, how wide and how aligned, the
// sort keys, the filters, the margins and the font. A layout is saved as a template file that
// the centre's earlier program reads and writes too, so its line format never changes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

namespace avola {

// A column's code packs alignment x 100000 + field number x 1000 + width in mm; a sort key's
// code packs direction (0 ascending, 1 descending) the same way, its width carried along.
inline int FieldWidth(int code)
{
    return code % 1000;
}
inline int FieldNumber(int code)
{
    return (code / 1000) % 100;
}
inline int FieldAlignment(int code)
{
    return code / 100000;
}  // 0 left, 1 right, 2 centred
inline int FieldCode(int alignment, int number, int width)
{
    return alignment * 100000 + number * 1000 + width;
}
inline int WithWidth(int code, int width)
{
    return (code / 1000) * 1000 + width;
}
inline int WithAlignment(int code, int alignment)
{
    return alignment * 100000 + code % 100000;
}
inline int SortCode(int fieldCode, bool descending)
{
    return fieldCode % 100000 + (descending ? 100000 : 0);
}
inline bool SortDescending(int sortCode)
{
    return sortCode / 100000 == 1;
}

// One field of a listing's catalogue.
struct ListingField {
    int captionNumber = 0;  // the text shown in the designer's lists
    const char* caption = "";
    int defaultCode = 0;
    int columnNumber = 0;  // the column heading printed on the page
    const char* column = "";
    const char* sortColumn = nullptr;  // none: a sort key on the field orders nothing

    QString shownCaption() const;
    QString shownColumn() const;
};

// The catalogue of one listing; a field's number is its index.
struct ListingCatalogue {
    QVector<ListingField> fields;
    QString extension;  // "WBP" for pigeon listings, "WBR" for race-result listings
};

// The number of filter texts a designer has; index 6 is the number of copies (never saved),
// 7 the title and 10 the subtitle.
inline constexpr int kFilterTexts = 11;
inline constexpr int kCopiesFilter = 6;
inline constexpr int kTitleFilter = 7;
inline constexpr int kSubtitleFilter = 10;
inline constexpr int kChoiceLists = 4;

struct ListingLayout {
    QVector<int> sortCodes;   // in priority order
    QVector<int> fieldCodes;  // left to right
    QString fontName = QStringLiteral("Tahoma");
    QString fontSize = QStringLiteral("9");
    QString leftMargin = QStringLiteral("10");
    QString rightMargin = QStringLiteral("10");
    std::array<QString, kFilterTexts> filters;
    std::array<int, kChoiceLists> choices{-1, -1, -1, -1};  // -1: no choice
    bool portrait = true;

    bool operator==(const ListingLayout&) const = default;
    QString title() const { return filters[kTitleFilter]; }
    // The number of copies: the copies text as a whole number, at least 1.
    int copies() const;
};

// The sizes the designer offers.
QStringList ListingFontSizes();

// Millimetres the listed columns and the margins take; the room left on a page of the given
// printable width (negative: the columns do not fit and the listing cannot be printed).
double UsedWidth(const ListingLayout& layout, QChar decimalSeparator);
double AvailableWidth(const ListingLayout& layout, double pageWidth, QChar decimalSeparator);
// Where each listed column starts, in mm from the left edge of the printable area.
QVector<double> ColumnStarts(const ListingLayout& layout, QChar decimalSeparator);

// --- Template files ------------------------------------------------------------------------

// The template's bytes: one value a line, CR LF, texts quoted in Windows-1252, numbers in
// digits, the orientation as #TRUE# (portrait) or #FALSE#. Filter index 6 is not written.
QByteArray WriteTemplate(const ListingLayout& layout);
// Reads a whole template and checks every value before anything is used: the counts, the
// field numbers against the catalogue, alignments 0-2, directions 0-1, widths 0-999, the
// font against fonts (none given: any name). False with a message naming the fault; layout
// is then untouched. The copies text of layout stays as it was.
bool ReadTemplate(const QByteArray& bytes, const ListingCatalogue& catalogue, const QStringList& fonts,
                  ListingLayout& layout, QString& error);
// A text that cannot go into a template (a double quote would end it early); empty when all can.
QString TemplateTextProblem(const ListingLayout& layout);

// The folder the templates live in: "Templates" in the data folder (created when missing).
QString TemplateFolder();
// Empty when name may become a template's file name; otherwise what is wrong with it. A name
// is the listing's trimmed title: no folder separators, no "..", none of < > : " | ? * and no
// control characters, not a device name of the old system (CON, PRN, AUX, NUL, COM1, LPT1 ...).
QString TemplateNameProblem(const QString& name);
// The template files of one kind in the folder, file names sorted without regard to case.
QStringList TemplateFiles(const QString& folder, const QString& extension);
// The path of the template called name (with or without its extension) in the folder, matched
// without regard to letter case; empty when there is none.
QString FindTemplate(const QString& folder, const QString& name, const QString& extension);
// Writes the template through a temporary file that replaces the old one only when complete.
bool SaveTemplate(const QString& path, const ListingLayout& layout, QString& error);
// Reads and checks a template file (ReadTemplate).
bool LoadTemplate(const QString& path, const ListingCatalogue& catalogue, const QStringList& fonts,
                  ListingLayout& layout, QString& error);

}  // namespace avola
