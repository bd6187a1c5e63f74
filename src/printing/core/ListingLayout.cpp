/*
 * Works out page geometry from a layout's margins and column codes, and reads and writes the
 * template file. WriteTemplate emits one value per line in a fixed order. ReadTemplate walks those
 * lines with LineReader in the same order, filling a scratch layout that replaces the caller's
 * only once every value has passed its checks. SaveTemplate and LoadTemplate wrap this in file
 * access. The name and folder helpers find the files and keep titles usable as file names.
 */
#include "printing/core/ListingLayout.h"

#include "app/core/AppPaths.h"
#include "app/core/Cp1252.h"
#include "app/core/Texts.h"
#include "printing/core/PrintText.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace avola {

QString ListingField::shownCaption() const
{
    return Text(captionNumber, QString::fromUtf8(caption));
}

QString ListingField::shownColumn() const
{
    return Text(columnNumber, QString::fromUtf8(column));
}

int ListingLayout::copies() const
{
    bool ok = false;
    // The text is trimmed first, so " 2 " gives 2. "0", "-3", "abc" and an empty text all give 1.
    const int n = filters[kCopiesFilter].trimmed().toInt(&ok);
    return ok && n > 0 ? n : 1;
}

QStringList ListingFontSizes()
{
    return {QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("11"),
            QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18")};
}

double UsedWidth(const ListingLayout& layout, QChar decimalSeparator)
{
    // Margins are texts parsed with the given decimal separator, and widths come from each code's
    // last three digits. For example, margins "10" and "10" with columns of 40 and 25 give 85.
    double used =
        TextToNumber(layout.leftMargin, decimalSeparator) + TextToNumber(layout.rightMargin, decimalSeparator);
    for (int code : layout.fieldCodes) used += FieldWidth(code);
    return used;
}

double AvailableWidth(const ListingLayout& layout, double pageWidth, QChar decimalSeparator)
{
    return pageWidth - UsedWidth(layout, decimalSeparator);
}

QVector<double> ColumnStarts(const ListingLayout& layout, QChar decimalSeparator)
{
    QVector<double> starts;
    // The first column starts at the left margin and each later one at the previous start plus its
    // width. For example, a margin of 10 with widths 40 and 25 gives starts of 10 and 50.
    double x = TextToNumber(layout.leftMargin, decimalSeparator);
    for (int code : layout.fieldCodes) {
        starts << x;
        x += FieldWidth(code);
    }
    return starts;
}

// --- Template files ------------------------------------------------------------------------

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

void writeText(QByteArray& out, const QString& text)
{
    // The text is quoted without escaping, so a double quote inside would end it early.
    // SaveTemplate refuses such texts through TemplateTextProblem before writing.
    out += '"' + toCp1252(text) + '"' + kLineEnd;
}

void writeNumber(QByteArray& out, int n)
{
    out += QByteArray::number(n) + kLineEnd;
}

// The stored filter texts: all but the copies.
constexpr std::array<int, 10> kStoredFilters = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10};

// Hands out the template's lines in order. Each reader method moves past a line only when it
// accepts it, so after a failure lineNumber still points at the offending line for the message.
class LineReader {
public:
    explicit LineReader(const QByteArray& bytes)
    {
        QByteArray text = bytes;
        // Turning CR LF into LF means a file with bare LF line ends splits the same way.
        text.replace("\r\n", "\n");
        m_lines = text.split('\n');
        // The last line ends with CR LF too, leaving one empty piece behind it.
        if (!m_lines.isEmpty() && m_lines.last().isEmpty()) m_lines.removeLast();
    }
    bool atEnd() const { return m_next >= m_lines.size(); }
    int lineNumber() const { return int(m_next); }

    bool number(int& n, int low, int high)
    {
        if (atEnd()) return false;
        const QByteArray line = m_lines[m_next].trimmed();
        bool ok = false;
        const int value = line.toInt(&ok);
        // The line must be a whole integer within low..high after trimming. Otherwise nothing is
        // consumed.
        if (!ok || value < low || value > high) return false;
        ++m_next;
        n = value;
        return true;
    }
    bool text(QString& t)
    {
        if (atEnd()) return false;
        const QByteArray line = m_lines[m_next];
        // A text line must be quotes around its content, with no inner quote and no control
        // character except tab. The content is decoded as Windows-1252.
        if (line.size() < 2 || !line.startsWith('"') || !line.endsWith('"')) return false;
        const QByteArray inner = line.mid(1, line.size() - 2);
        if (inner.contains('"')) return false;
        for (char c : inner)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return false;
        ++m_next;
        t = fromCp1252(inner);
        return true;
    }
    bool boolean(bool& b)
    {
        if (atEnd()) return false;
        const QByteArray line = m_lines[m_next].trimmed();
        // Only the exact markers are accepted, after trimming.
        if (line == "#TRUE#")
            b = true;
        else if (line == "#FALSE#")
            b = false;
        else
            return false;
        ++m_next;
        return true;
    }

private:
    QList<QByteArray> m_lines;
    qsizetype m_next = 0;
};

QString damaged(int line)
{
    return Text(5001, "The template is damaged or is not a listing template (line %1).").arg(line + 1);
}

// A field code read from a template: its field within the catalogue, alignment 0-2.
bool validFieldCode(int code, const ListingCatalogue& catalogue, bool sort)
{
    if (code < 0) return false;
    // The top digit is the direction for a sort key (0-1) and the alignment for a column (0-2).
    // The width needs no check because the last three digits always lie in 0-999.
    const int top = code / 100000;
    if (sort ? top > 1 : top > 2) return false;
    return FieldNumber(code) < catalogue.fields.size();
}

}  // namespace

QByteArray WriteTemplate(const ListingLayout& layout)
{
    QByteArray out;
    // The order is sort count, sort codes, column count, column codes, font name, size, margins,
    // ten filters, four choices and orientation. ReadTemplate expects exactly this sequence.
    writeNumber(out, int(layout.sortCodes.size()));
    for (int code : layout.sortCodes) writeNumber(out, code);
    writeNumber(out, int(layout.fieldCodes.size()));
    for (int code : layout.fieldCodes) writeNumber(out, code);
    writeText(out, layout.fontName);
    writeText(out, layout.fontSize);
    writeText(out, layout.leftMargin);
    writeText(out, layout.rightMargin);
    for (int i : kStoredFilters) writeText(out, layout.filters[size_t(i)]);
    for (int id : layout.choices) writeNumber(out, id);
    out += (layout.portrait ? QByteArrayLiteral("#TRUE#") : QByteArrayLiteral("#FALSE#")) + kLineEnd;
    return out;
}

bool ReadTemplate(const QByteArray& bytes, const ListingCatalogue& catalogue, const QStringList& fonts,
                  ListingLayout& layout, QString& error)
{
    LineReader in(bytes);
    ListingLayout read;
    // The copies text is never in the file, so it is carried over from the caller's layout.
    read.filters[kCopiesFilter] = layout.filters[kCopiesFilter];
    const int fieldCount = int(catalogue.fields.size());
    int count = 0;
    // Duplicate fields are refused below, so neither count can exceed the catalogue size.
    if (!in.number(count, 0, fieldCount)) return error = damaged(in.lineNumber()), false;
    QVector<int> sortFields;
    for (int i = 0; i < count; ++i) {
        int code = 0;
        if (!in.number(code, 0, 199999) || !validFieldCode(code, catalogue, true) ||
            sortFields.contains(FieldNumber(code)))
            return error = damaged(in.lineNumber()), false;
        sortFields << FieldNumber(code);
        read.sortCodes << code;
    }
    if (!in.number(count, 0, fieldCount)) return error = damaged(in.lineNumber()), false;
    QVector<int> listed;
    for (int i = 0; i < count; ++i) {
        int code = 0;
        if (!in.number(code, 0, 299999) || !validFieldCode(code, catalogue, false) ||
            listed.contains(FieldNumber(code)))
            return error = damaged(in.lineNumber()), false;
        listed << FieldNumber(code);
        read.fieldCodes << code;
    }
    // The size is the text after the font name. Its line is reported through fontLine + 1 when the
    // size is not one of the offered ones.
    const int fontLine = in.lineNumber();
    if (!in.text(read.fontName) || !in.text(read.fontSize) || !in.text(read.leftMargin) || !in.text(read.rightMargin))
        return error = damaged(in.lineNumber()), false;
    for (int i : kStoredFilters)
        if (!in.text(read.filters[size_t(i)])) return error = damaged(in.lineNumber()), false;
    for (int& id : read.choices)
        if (!in.number(id, -1, 2147483647)) return error = damaged(in.lineNumber()), false;
    if (!in.boolean(read.portrait)) return error = damaged(in.lineNumber()), false;
    // Lines after the orientation mean this is not a template of this format.
    if (!in.atEnd()) return error = damaged(in.lineNumber()), false;
    // An empty fonts list accepts any font name.
    if (!fonts.isEmpty() && !fonts.contains(read.fontName)) {
        error =
            Text(5002, "The template asks for the font \"%1\", which this computer does not have.").arg(read.fontName);
        return false;
    }
    // The size must match an offered text exactly, so "9" passes and "9.0" does not.
    if (!ListingFontSizes().contains(read.fontSize)) return error = damaged(fontLine + 1), false;
    // Assigning only here leaves layout unchanged on every failure above.
    layout = read;
    return true;
}

QString TemplateTextProblem(const ListingLayout& layout)
{
    // These are the texts written quoted; the copies filter is not among them.
    QStringList texts = {layout.fontName, layout.fontSize, layout.leftMargin, layout.rightMargin};
    for (int i : kStoredFilters) texts << layout.filters[size_t(i)];
    for (const QString& t : texts)
        if (t.contains(QLatin1Char('"')))
            return Text(5003, "A text of the listing holds a double quote (\"), which a template cannot keep: %1")
                .arg(t);
    return QString();
}

QString TemplateFolder()
{
    const QString folder = dataPath(QStringLiteral("Templates"));
    QDir().mkpath(folder);
    return folder;
}

QString TemplateNameProblem(const QString& name)
{
    const QString n = name.trimmed();
    // The message quotes the name as given, while the checks below use the trimmed text.
    const QString refused = Text(5004, "\"%1\" cannot be the name of a template:").arg(name) + QLatin1Char(' ');
    if (n.isEmpty()) return refused + Text(5005, "the title is empty.");
    if (n.size() > 100) return refused + Text(5006, "it is longer than 100 characters.");
    static const QString forbidden = QStringLiteral("/\\<>:\"|?*");
    for (QChar c : n)
        if (forbidden.contains(c) || c.unicode() < 0x20)
            return refused + Text(5007, "it may not hold / \\ < > : \" | ? * or control characters.");
    if (n.contains(QLatin1String("..")) || n.endsWith(QLatin1Char('.')))
        return refused + Text(5008, "it may not hold \"..\" or end with a point.");
    // Device names match in any case, with or without an extension. "con", "Com3.txt" and
    // "LPT1.WBP" are refused, while "COM0" and "CONSOLE" pass.
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (device.match(n).hasMatch()) return refused + Text(5009, "it is the name of a device.");
    return QString();
}

QStringList TemplateFiles(const QString& folder, const QString& extension)
{
    QStringList files;
    const QString suffix = QLatin1Char('.') + extension;
    for (const QString& f : QDir(folder).entryList(QDir::Files))
        if (f.endsWith(suffix, Qt::CaseInsensitive) && f.size() > suffix.size()) files << f;
    std::sort(files.begin(), files.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return files;
}

QString FindTemplate(const QString& folder, const QString& name, const QString& extension)
{
    QString wanted = name.trimmed();
    const QString suffix = QLatin1Char('.') + extension;
    // For example, " Club " with extension "WBP" looks for "Club.WBP". It matches "club.wbp" on
    // disk and returns the path as the file is spelled there.
    if (!wanted.endsWith(suffix, Qt::CaseInsensitive)) wanted += suffix;
    for (const QString& f : TemplateFiles(folder, extension))
        if (f.compare(wanted, Qt::CaseInsensitive) == 0) return QDir(folder).filePath(f);
    return QString();
}

bool SaveTemplate(const QString& path, const ListingLayout& layout, QString& error)
{
    // The quote check runs before anything is opened, so a refused layout writes nothing.
    error = TemplateTextProblem(layout);
    if (!error.isEmpty()) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(WriteTemplate(layout)) < 0 || !file.commit()) {
        error = Text(5010, "The template cannot be written:") + QLatin1Char(' ') + path + QStringLiteral(" (") +
                file.errorString() + QLatin1Char(')');
        return false;
    }
    return true;
}

bool LoadTemplate(const QString& path, const ListingCatalogue& catalogue, const QStringList& fonts,
                  ListingLayout& layout, QString& error)
{
    QFile file(path);
    // A template is a few hundred bytes; anything far larger is not one.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024) {
        error = Text(5011, "The template cannot be read:") + QLatin1Char(' ') + path;
        return false;
    }
    return ReadTemplate(file.readAll(), catalogue, fonts, layout, error);
}

}  // namespace avola
