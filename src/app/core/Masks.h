// The mask language of the edit fields. A field's tag text holds codes such as "/N ",
// "/> /NS " or "/S /DP2 " (a slash, letters and one trailing space, found by plain substring
// search, so "/N " never matches "/NS " or "/N- "); each code narrows what may be typed.
// The rules are plain functions so that every screen's fields behave alike and can be tested
// without a window.
#pragma once

#include <QChar>
#include <QString>

namespace avola {

// The acute accent every typed apostrophe becomes: no text typed by a user ever carries a
// quote.
inline constexpr char16_t kAcuteAccent = u'\u00B4';

// True when the tag holds the code (e.g. HasMaskCode("/> /NS ", "/NS ")).
bool HasMaskCode(const QString& mask, const char* code);

// Decides on one typed, printable character for a field holding text, of which
// selectionLength characters are selected. key may be changed (an apostrophe becomes "´",
// "/> " upper-cases it); false means the character is refused. The decimal-place rules and
// the second-separator rule do not apply while the selection covers the whole text, since
// the typed key then replaces it.
bool FilterKey(const QString& text, const QString& mask, QChar& key, int selectionLength, QChar decimalSeparator);

// What a masked field's key handler does with a typed character: control characters
// (below 32) pass untouched; otherwise FilterKey decides, and under "/S " a typed "." or ","
// becomes the machine's decimal separator. A null QChar means the key is dropped.
QChar TypedKey(const QString& text, const QString& mask, QChar key, int selectionLength, QChar decimalSeparator);

// What is left of a whole text entering a field at once (pasted, dropped, set by the program):
// its characters pass the mask one by one as if typed at the end of the field, so the
// apostrophe, upper-case and decimal-separator rules apply to them exactly as to typed keys.
// Control characters (tabs, line breaks) never stay in a field. When cursor is given it is a
// position in text and is moved to the same place in the result.
QString FilterText(const QString& text, const QString& mask, QChar decimalSeparator, int* cursor = nullptr);

// The text a field gets back when it loses the focus: under "/N " an empty (or blank) text
// becomes "0"; otherwise under "/S " an empty text or a lone decimal separator becomes "0".
QString LeaveField(const QString& text, const QString& mask, QChar decimalSeparator);

}  // namespace avola
