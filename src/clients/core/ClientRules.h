// The rules of the address book that need no database: client-number prefixes, the
// credit-card layout, and the information channels in the staff's language.
#pragma once

#include <QString>
#include <QStringList>

namespace avola {

// The characters of a name that can stand in a client number: accents removed and upper-cased
// to A-Z, digits 0-9; anything else (punctuation, an emoji, a byte-order mark, an invisible or
// control character, half of a surrogate pair) is skipped. "Émile-Ünal" -> "EMILEUNAL".
QString ClientNumberCharacters(const QString& name);
// The two characters a client number starts with: the first two of the last name when the
// first name has none to give, otherwise the first of each; counted among the characters that
// are stored (ClientNumberCharacters). "X" when the names give none.
QString ClientNumberPrefix(const QString& naam, const QString& voornaam);
// A client number: the prefix and a six-digit counter ("DA000001").
QString ClientNumber(const QString& prefix, int counter);

// Lays the digits of text into a pattern of '&' placeholders, filled from the right; digits
// left over stay in front ("123456789012345" with "&&&-&&&&&-&&&&&&" -> "1234-56789-012345").
QString FillPattern(const QString& digits, const QString& pattern);
// A credit card as it is stored: 15 digits "&&&-&&&&&-&&&&&&", 16 digits in four groups of
// four; any other number of digits leaves the text as typed.
QString FormatCreditCard(const QString& typed);

// The channel list (e-mail, fax, letter, phone) in the interface language Taal.
QStringList ChannelList(int taal);

}  // namespace avola
