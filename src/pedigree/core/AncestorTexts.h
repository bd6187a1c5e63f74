// The free texts of a pedigree: the ancestor text, up to eight short lines about one ancestor
// (results, titles, breeder), kept once per badge and shown wherever that badge stands in any
// pedigree; and the bottom text of a pigeon's own sheet. The text belongs to the badge, not to
// a pigeon or a pair, so a badge has one row and every pedigree finds that row.
#pragma once

#include "data/core/Database.h"
#include "pigeons/core/PigeonRules.h"

#include <array>
#include <optional>

namespace avola {

inline constexpr int kAncestorTextLines = 8;
inline constexpr int kAncestorTextWidth = 28;  // characters per line

using AncestorTextLines = std::array<QString, kAncestorTextLines>;

struct AncestorText {
    qint32 IDTekst = 0;
    AncestorTextLines lines;  // Lijn1 ... Lijn8
};

// A line as it is stored: spaces trimmed from both ends, then at most 28 characters; a line
// of spaces is the empty text.
QString StoredLine(const QString& typed);

// The bottom text as its dialog returns it: a text of spaces only is the empty text, any
// other text stays exactly as typed (leading spaces included), its line breaks kept as
// carriage return + line feed, the break the sheet's text flow starts a new line at.
QString BottomTextResult(const QString& typed);
// The stored bottom text as its editing field shows it: each line break one "\n".
QString EditableBottomText(const QString& stored);

// What the editor's hover panel shows of a text: line 1, then each further line that holds
// something, each on a line of its own, and a final line break. No text gives the empty text.
QString HoverText(const std::optional<AncestorText>& text);
// Whether there is anything to show (a text of empty lines shows no panel).
bool HasVisibleText(const std::optional<AncestorText>& text);

// The text of a badge (its three parts compared trimmed), or nothing; a blank badge has none.
std::optional<AncestorText> LoadAncestorText(Database& db, const Badge& badge);

// Stores the eight lines (each through StoredLine) as the text of the badge: the badge's row is
// rewritten when it has one, otherwise one row is added with the next key. One transaction.
// Returns the row's key, or 0 when the badge is blank or the database refused (db.lastError()).
qint32 StoreAncestorText(Database& db, const Badge& badge, const AncestorTextLines& lines);

}  // namespace avola
