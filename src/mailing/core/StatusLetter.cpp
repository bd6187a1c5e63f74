/*
 * Builds the plain text of one owner's status letter, plus the pieces that come with it. The
 * owner's language code picks a LetterLanguage, and that choice sets the catalogue words, the date
 * locale and the status column name. The town and the two signatories come from the "Letters"
 * settings section; while a signatory was never saved, it defaults to the config record's contact
 * or company name. StatusLetterText joins the date line, the fixed paragraphs, the signatories and
 * the pigeon list, using tab indents and CRLF breaks. MailAddressBlock puts an address block in
 * front of that text for mail, and ExpandTabs turns its tabs into spaces for fixed-pitch printing.
 */
#include "mailing/core/StatusLetter.h"

#include "app/core/ConfigRecord.h"
#include "app/core/Settings.h"
#include "app/core/Texts.h"

#include <QLocale>

namespace avola {

namespace {

// ReadLetterSettings, WriteLetterSettings and LetterSettingsSaved share this section name. Values
// saved under any other section name would not be read back.
const QString kSection = QStringLiteral("Letters");

// A word of the letter in its own language: English as written here, the others from the
// catalogues (the same numbers every translator sees).
QString word(LetterLanguage language, int n, const char* english)
{
    // English is never looked up: the literal passed in already is the English text.
    if (language != LetterLanguage::English) {
        const QString t = TextCatalog::instance().lookup(int(language), n);
        // Only a null result falls back to the English literal. An empty but non-null string from
        // the catalogue is used as it stands.
        if (!t.isNull()) return t;
    }
    return QString::fromUtf8(english);
}

QString breaks(int count)
{
    // kLetterBreak is CR LF, so breaks(3) gives three CR LF pairs; a count of 0 gives an empty
    // string.
    return QString::fromLatin1(kLetterBreak).repeated(count);
}

const QChar kTab = QLatin1Char('\t');

}  // namespace

LetterLanguage LetterLanguageOf(const QString& taal)
{
    // Case and surrounding spaces are ignored, so " n " gives Dutch. Any other code, including an
    // empty one, falls through to English.
    const QString t = taal.trimmed().toUpper();
    if (t == QLatin1String("D")) return LetterLanguage::German;
    if (t == QLatin1String("F")) return LetterLanguage::French;
    if (t == QLatin1String("N")) return LetterLanguage::Dutch;
    return LetterLanguage::English;
}

QString StatusColumn(LetterLanguage language)
{
    switch (language) {
        case LetterLanguage::German:
            return QStringLiteral("StatusD");
        case LetterLanguage::French:
            return QStringLiteral("StatusFR");
        case LetterLanguage::Dutch:
            return QStringLiteral("StatusNL");
        case LetterLanguage::English:
            break;
    }
    // Reached by English and by any value the switch does not name.
    return QStringLiteral("StatusEN");
}

LetterWords WordsOf(LetterLanguage l)
{
    LetterWords w;
    // Each number is the catalogue key for the English literal beside it, and word() looks it up
    // for the other languages.
    w.subject = word(l, 5700, "Avola Racing Loft - Competition");
    w.salutation = word(l, 5701, "Dear customer");
    // Each entry becomes one tab-indented line in StatusLetterText, so the split into six entries
    // is the printed line layout in every language.
    w.paragraph = {
        word(l, 5702, "Enclosed you will find a list of your pigeons still present in Avola Racing"),
        word(l, 5703, "Loft. Our internal competition with ranking starts on 28 May.  Therefore,"),
        word(l, 5704, "we ask you to indicate on this list the pigeons which you like to activate for"),
        word(l, 5705, "the flight season, and to return the list before 27 May. The other pigeons will"),
        word(l, 5706, "be registered as replacement pigeons. Please let us know at what basic"),
        word(l, 5707, "price we can sell these pigeons."),
    };
    w.surcharge = {
        word(l, 5708, "It is also possible to activate your own replacement pigeons on payment"),
        word(l, 5709, "of 500 EUR per pigeon"),
    };
    w.closing = word(l, 5710, "Kind regards");
    w.continued = word(l, 5711, "page");
    return w;
}

QString LetterDate(const QDate& date, LetterLanguage language)
{
    // en_GB is the default; each `if` replaces it for one other language. The format gives a
    // two-digit day, the month name abbreviated in that locale, and a four-digit year.
    QLocale locale(QLocale::English, QLocale::UnitedKingdom);
    if (language == LetterLanguage::Dutch) locale = QLocale(QLocale::Dutch, QLocale::Belgium);
    if (language == LetterLanguage::French) locale = QLocale(QLocale::French, QLocale::Belgium);
    if (language == LetterLanguage::German) locale = QLocale(QLocale::German, QLocale::Germany);
    return locale.toString(date, QStringLiteral("dd MMM yyyy"));
}

LetterSettings ReadLetterSettings(const ConfigRecord& config)
{
    LetterSettings s;
    s.Town = SettingsStore::text(kSection, QStringLiteral("Town")).trimmed();
    // The config defaults apply only while a key is absent. Town has no default; an empty town
    // makes StatusLetterText print the date alone.
    s.Signatory1 = SettingsStore::text(kSection, QStringLiteral("Signatory1"), config.ContactName).trimmed();
    s.Signatory2 = SettingsStore::text(kSection, QStringLiteral("Signatory2"), config.CompanyName).trimmed();
    return s;
}

void WriteLetterSettings(const LetterSettings& settings)
{
    // Values are trimmed both here and in ReadLetterSettings, so what is stored and what is read
    // agree.
    SettingsStore::setText(kSection, QStringLiteral("Town"), settings.Town.trimmed());
    SettingsStore::setText(kSection, QStringLiteral("Signatory1"), settings.Signatory1.trimmed());
    SettingsStore::setText(kSection, QStringLiteral("Signatory2"), settings.Signatory2.trimmed());
    SettingsStore::sync();
}

bool LetterSettingsSaved()
{
    // Only Signatory1 is tested. WriteLetterSettings writes all three keys, so its presence shows
    // the settings were saved at least once.
    return SettingsStore::contains(kSection, QStringLiteral("Signatory1"));
}

QString PadOrCut(const QString& text, int width)
{
    // With truncate set to true, the result is exactly `width` characters. "AB" with width 4
    // becomes "AB  ", and a 30-character badge is cut to 25.
    return text.leftJustified(width, QLatin1Char(' '), true);
}

QString PigeonLine(const LetterPigeon& pigeon)
{
    // Only status 1 is active: it alone gets the "O" mark and the dotted price blank.
    const bool active = pigeon.IDStatus == 1;
    QString line = kTab;
    // The "O" does not shift the columns. After ExpandTabs(8), the first tab reaches column 8, and
    // "O" at column 8 is followed by a tab to column 16. Without the "O", the second tab also
    // reaches 16, so the badge starts at 16 either way.
    if (active) line += QLatin1Char('O');
    // The fixed widths keep the columns aligned. The badge fills columns 16–40, the next tab goes
    // from 41 to 48, and the status fills 48–67, so the price dots start at 68.
    line += kTab + PadOrCut(pigeon.Ringcompleet, 25) + kTab + PadOrCut(pigeon.StatusText, 20);
    if (active) line += QStringLiteral("............. EUR");
    return line + breaks(1);
}

QString StatusLetterText(const OwnerLetter& owner, const LetterSettings& settings, const QDate& today)
{
    const LetterWords w = WordsOf(owner.language);
    // Indents the text by one tab and ends it with a single break; most body lines go through
    // this.
    const auto line = [](const QString& text) { return kTab + text + breaks(1); };
    QString t;
    const QString town = settings.Town.trimmed();
    // With an empty town the date stands alone; otherwise "Town, " comes before it. Three breaks
    // separate the date line from the salutation.
    t += kTab + (town.isEmpty() ? QString() : town + QStringLiteral(", ")) + LetterDate(today, owner.language) +
         breaks(3);
    t += line(w.salutation);
    for (const QString& p : w.paragraph) t += line(p);
    t += breaks(1);
    for (const QString& s : w.surcharge) t += line(s);
    t += breaks(1) + kTab + w.closing + breaks(2);
    // The signatories stand on consecutive lines, followed by three breaks before the pigeon list.
    t += line(settings.Signatory1) + kTab + settings.Signatory2 + breaks(3);

    // A heading opens whenever IDStatus changes, so grouping depends on pigeons arriving sorted by
    // status; a status that came back later would get a second heading. `first` makes the first
    // pigeon open a heading even when its IDStatus equals the starting value 0.
    bool first = true;
    qint32 group = 0;
    for (const LetterPigeon& p : owner.pigeons) {
        if (first || p.IDStatus != group) {
            // The heading is the StatusText of the group's first pigeon, followed by a dashed
            // underline.
            t += breaks(2) + line(p.StatusText) + line(QStringLiteral("----------------"));
            group = p.IDStatus;
            first = false;
        }
        t += PigeonLine(p);
    }
    return t;
}

QString MailAddressBlock(const OwnerLetter& owner)
{
    // Six tab characters; ExpandTabs with width 8 would put each address line at column 48.
    const QString indent(6, kTab);
    return indent + owner.NameLine + breaks(3) + indent + owner.Street + breaks(1) + indent + owner.TownLine +
           breaks(1) + indent + owner.Province + breaks(1) + indent + owner.Country + breaks(3);
}

QString ExpandTabs(const QString& line, int tabWidth)
{
    QString out;
    for (const QChar c : line) {
        // Pads to the next multiple of tabWidth, counted from the start of this line. For example,
        // with 3 characters already out and tabWidth 8, 5 spaces are added, reaching column 8; at
        // column 8 a tab adds a full 8. The text must therefore be split at breaks first, and
        // tabWidth must be positive.
        if (c == kTab)
            out += QString(tabWidth - int(out.size()) % tabWidth, QLatin1Char(' '));
        else
            out += c;
    }
    return out;
}

}  // namespace avola
