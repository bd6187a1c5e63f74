/*
 * Holds the translated texts. The single instance reads every *.txt file of the three language
 * folders when it is first used and merges their parsed numbers into one table per language. Text
 * and TranslateGridColumns ask it for number n in the language chosen by setLanguage. When there
 * is no language or no entry, they fall back to the English the caller gives.
 */
#include "app/core/Texts.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>

namespace avola {

namespace {
const char* const kFolders[4] = {"", "nl", "fr", "de"};
}

// Example: Taal 3 gives 3 * 10000 - 9000 = 21000.
int LanguageBase(int taal) { return taal * 10000 - 9000; }

TextCatalog::TextCatalog() { load(); }

TextCatalog& TextCatalog::instance()
{
    // Built on the first call, and that is when the catalogue files are read.
    static TextCatalog catalog;
    return catalog;
}

QHash<int, QString> TextCatalog::parse(const QString& content)
{
    QHash<int, QString> out;
    const QStringList lines = content.split(QLatin1Char('\n'));
    for (QString line : lines) {
        // Files with CR LF line ends read the same as files with LF.
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const int tab = line.indexOf(QLatin1Char('\t'));
        // A line with no tab is skipped, and so is one whose tab comes first and leaves no number.
        // A number that does not parse is skipped too: "12x<TAB>text" is ignored.
        if (tab <= 0) continue;
        bool ok = false;
        const int n = line.left(tab).trimmed().toInt(&ok);
        if (!ok) continue;
        QString t = line.mid(tab + 1);
        // A backslash and an n, two characters in the file, become a real line break.
        t.replace(QLatin1String("\\n"), QLatin1String("\n"));
        // A number given twice in one file keeps the later text.
        out.insert(n, t);
    }
    return out;
}

void TextCatalog::load()
{
    for (int taal = 1; taal <= 3; ++taal) {
        m_texts[taal].clear();
        QDir dir(QStringLiteral(":/texts/") + QLatin1String(kFolders[taal]));
        // Files are read in name order, so a number in a later file replaces the same number from
        // an earlier one.
        const QStringList files = dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
        for (const QString& name : files) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly)) continue;
            const auto parsed = parse(QString::fromUtf8(f.readAll()));
            for (auto it = parsed.begin(); it != parsed.end(); ++it) m_texts[taal].insert(it.key(), it.value());
        }
    }
}

// Any value outside 0-3 becomes 0, which means English.
void TextCatalog::setLanguage(int taal) { m_taal = (taal >= 0 && taal <= 3) ? taal : 0; }

QString TextCatalog::lookup(int taal, int n) const
{
    if (taal < 1 || taal > 3) return QString();
    return m_texts[taal].value(n);
}

QList<int> TextCatalog::numbers(int taal) const
{
    if (taal < 1 || taal > 3) return {};
    return m_texts[taal].keys();
}

QString TextCatalog::text(int n, const QString& english) const
{
    if (m_taal == 0) return english;
    const QString t = lookup(m_taal, n);
    // A null string from lookup means the number is missing, and the caller's English stands in.
    return t.isNull() ? english : t;
}

QString Text(int n, const QString& english) { return TextCatalog::instance().text(n, english); }

void TranslateGridColumns(QAbstractItemModel* model, const QList<int>& captions)
{
    // With Taal 0, or with no model, the headers are left untouched.
    if (!model || TextCatalog::instance().language() == 0) return;
    // The loop stops at whichever runs out first, the captions or the columns.
    for (int i = 0; i < captions.size() && i < model->columnCount(); ++i) {
        if (captions[i] <= 0) continue;
        // The model's current caption is the English fallback, so a column whose number the
        // catalogue lacks keeps its caption.
        const QString english = model->headerData(i, Qt::Horizontal).toString();
        model->setHeaderData(i, Qt::Horizontal, Text(captions[i], english));
    }
}

}  // namespace avola
