// Every visible text of the program: English is written where the text is used; Dutch,
// French and German come from the catalogues in resources/texts, keyed by the established
// text numbers (number n of language k is resource k * 10000 - 9000 + n).
#pragma once

#include <QHash>
#include <QList>
#include <QString>

class QAbstractItemModel;

namespace avola {

// The language's resource base: Taal * 10000 - 9000 (1000 Dutch, 11000 French, 21000 German).
int LanguageBase(int taal);

class TextCatalog {
public:
    // The catalogue the running program uses. Its language is set by the session.
    static TextCatalog& instance();

    void setLanguage(int taal);
    int language() const { return m_taal; }
    // Number n in the current language; the English text when Taal is 0 or n is missing.
    QString text(int n, const QString& english) const;
    // Number n in language 1-3, or a null string when the catalogue lacks it.
    QString lookup(int taal, int n) const;
    // Every number a language's catalogue holds (for the completeness test).
    QList<int> numbers(int taal) const;

    // Loads the catalogue files of one language (":/texts/nl" ...): lines "number<TAB>text",
    // "#" comments; "\n" in a text is a line break.
    void load();
    static QHash<int, QString> parse(const QString& content);

private:
    TextCatalog();
    int m_taal = 0;
    QHash<int, QString> m_texts[4];
};

// The text lookup every screen, message and report uses.
QString Text(int n, const QString& english);
inline QString Text(int n, const char* english) { return Text(n, QString::fromUtf8(english)); }

// Gives the columns of a grid their captions in the current language; with Taal 0 the grid
// keeps its English captions. captions[i] is the caption number of column i (0 = none).
void TranslateGridColumns(QAbstractItemModel* model, const QList<int>& captions);

}  // namespace avola
