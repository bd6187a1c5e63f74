/*
 * The address book's rules that need no database. Names are reduced to plain A-Z and 0-9
 * characters, from which a client-number prefix is taken and joined to a zero-padded counter.
 * Typed card digits are laid into a dash pattern. The channel list is given in the staff language.
 */
#include "clients/core/ClientRules.h"

#include "data/core/Values.h"

namespace avola {

// The compatibility decomposition (KD) also turns forms like fullwidth letters or the "ﬁ" ligature
// into plain letters, which the A-Z filter then keeps.
QString ClientNumberCharacters(const QString& name)
{
    QString out;
    // Whole characters (code points), so half of a surrogate pair is never taken for one.
    for (const char32_t c : name.toUcs4()) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) continue;
        // The decomposed form puts the base letter first: É -> E + accent.
        const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD).toUpper();
        for (const QChar d : decomposed) {
            if ((d >= QLatin1Char('A') && d <= QLatin1Char('Z')) || (d >= QLatin1Char('0') && d <= QLatin1Char('9')))
                out += d;
        }
    }
    return out;
}

QString ClientNumberPrefix(const QString& naam, const QString& voornaam)
{
    const QString last = ClientNumberCharacters(naam);
    const QString first = ClientNumberCharacters(voornaam);
    // "Dupont", "Anna" gives "DA"; "Dupont" with no first name gives "DU". An empty last name with
    // a first name "Anna" gives just "A".
    const QString prefix = first.isEmpty() ? last.left(2) : last.left(1) + first.left(1);
    return prefix.isEmpty() ? QStringLiteral("X") : prefix;
}

QString ClientNumber(const QString& prefix, int counter)
{
    // The counter is padded to at least six digits: 1 gives "000001", while 1234567 keeps all
    // seven.
    return prefix + QStringLiteral("%1").arg(counter, 6, 10, QLatin1Char('0'));
}

// Walks the pattern from its right end. Each '&' takes the next digit from the right, and a
// separator is kept only while digits remain. "1234567" in "&&&-&&&&&-&&&&&&" gives "1-234567":
// the leading separators and unused placeholders are dropped.
QString FillPattern(const QString& digits, const QString& pattern)
{
    QString out;
    qsizetype d = digits.size() - 1;
    for (qsizetype p = pattern.size() - 1; p >= 0; --p) {
        if (pattern[p] == QLatin1Char('&')) {
            if (d >= 0) out.prepend(digits[d--]);
        } else if (d >= 0) {
            out.prepend(pattern[p]);  // a separator only where digits stand before it
        }
    }
    return digits.left(d + 1) + out;
}

QString FormatCreditCard(const QString& typed)
{
    const QString digits = DigitsOnly(typed);
    if (digits.size() == 15) return FillPattern(digits, QStringLiteral("&&&-&&&&&-&&&&&&"));
    // Sixteen digits fill the pattern exactly: "1234567890123456" gives "1234-5678-9012-3456".
    if (digits.size() == 16) return FillPattern(digits, QStringLiteral("&&&&-&&&&-&&&&-&&&&"));
    return typed;
}

// The four channels come in the same order in every language, so a stored index such as
// Client::Info picks the same channel whichever list is shown.
QStringList ChannelList(int taal)
{
    switch (taal) {
        case 1:
        case 3:
            return {QStringLiteral("per E-Mail"), QStringLiteral("per Fax"), QStringLiteral("per Post"),
                    QStringLiteral("per Telefoon")};
        case 2:
            return {QStringLiteral("par E-Mail"), QStringLiteral("par Fax"), QStringLiteral("par Poste"),
                    QStringLiteral("par T\u00e9l\u00e9phone")};
        default:
            return {QStringLiteral("By E-Mail"), QStringLiteral("By Fax"), QStringLiteral("By Letter"),
                    QStringLiteral("By Phone")};
    }
}

}  // namespace avola
