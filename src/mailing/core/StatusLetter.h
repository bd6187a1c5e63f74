// The letter the centre sends every owner before the racing season: the pigeons the owner still
// holds, grouped by status, with the request to mark those to be activated and to name a base
// price for the others. It is written in the owner's language (Klanten.Taal), whatever language
// the program itself speaks, so its words are looked up per letter, not through Text().
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace avola {

struct ConfigRecord;

// The languages a letter can be written in; the numbers are those of the text catalogues.
enum class LetterLanguage { English = 0, Dutch = 1, French = 2, German = 3 };

// "D" German, "F" French, "N" Dutch; anything else (empty, "E", "GB") English.
LetterLanguage LetterLanguageOf(const QString& taal);
// The column of Status that names a status in the language: StatusEN, StatusNL, StatusFR, StatusD.
QString StatusColumn(LetterLanguage language);

// One pigeon on a letter.
struct LetterPigeon {
    qint32 IDStatus = 0;
    QString Ringcompleet;
    QString StatusText;  // in the letter's language
};

// One owner's letter: the address fields (null read as empty) and the pigeons still held, in
// status and badge order.
struct OwnerLetter {
    qint32 IDklant = 0;
    QString NameLine;  // Naam + " " + Voornaam, trimmed
    QString Street;
    QString TownLine;  // Postcode + " " + Gemeente, trimmed
    QString Province;
    QString Country;
    QString Telephone;
    QString Fax;
    QString Email;
    QString Taal;  // "E" when none was given
    LetterLanguage language = LetterLanguage::English;
    QVector<LetterPigeon> pigeons;

    // An owner has e-mail when the address is neither null nor blank.
    bool hasEmail() const { return !Email.trimmed().isEmpty(); }
};

// The fixed words of a letter in one language.
struct LetterWords {
    QString subject;
    QString salutation;
    QStringList paragraph;  // six lines
    QStringList surcharge;  // two lines: activating reserve pigeons for a fee
    QString closing;
    QString continued;  // "page" on the following sheets of a printed letter
};
LetterWords WordsOf(LetterLanguage language);

// The date line's date, "DD mmm yyyy" with the month in the letter's language.
QString LetterDate(const QDate& date, LetterLanguage language);

// What the centre signs its letters with: the town in the date line and two signatories.
// Kept per machine in the settings section "Letters"; until they are set, the signatories
// are the configuration record's contact and company names.
struct LetterSettings {
    QString Town;
    QString Signatory1;
    QString Signatory2;
    bool operator==(const LetterSettings&) const = default;
};
LetterSettings ReadLetterSettings(const ConfigRecord& config);
void WriteLetterSettings(const LetterSettings& settings);
// Whether the settings were ever saved (the first run asks for them).
bool LetterSettingsSaved();

// Line breaks of a letter are carriage return + line feed.
inline constexpr char kLetterBreak[] = "\r\n";

// text padded with spaces, or cut, to exactly width characters.
QString PadOrCut(const QString& text, int width);
// One pigeon line: tab, "O" for an active pigeon, tab, badge (25), tab, status (20), and the
// dotted price blank for an active pigeon.
QString PigeonLine(const LetterPigeon& pigeon);
// The whole letter: date line, salutation, the paragraphs, closing, signatories, and the
// pigeons under a heading per status.
QString StatusLetterText(const OwnerLetter& owner, const LetterSettings& settings, const QDate& today);
// The address block put in front of a mailed letter (six tabs before each line).
QString MailAddressBlock(const OwnerLetter& owner);
// A line with its tabs turned into spaces up to the next multiple of tabWidth.
QString ExpandTabs(const QString& line, int tabWidth = 8);

}  // namespace avola
