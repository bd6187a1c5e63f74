#include "app/core/Masks.h"

namespace avola {

namespace {

const QChar kRefused;  // a null character: nothing is left to type

bool inSet(QChar c, QLatin1String set)
{
    return !c.isNull() && c.unicode() < 128 && set.contains(c);
}

bool isAsciiLetter(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool onlySpaces(const QString& text)
{
    for (QChar c : text)
        if (c != QLatin1Char(' ')) return false;
    return true;
}

// The character-set codes, in the order the filter applies them. The letter codes compare
// the upper-cased character; the field keeps what was typed.
struct CharacterSet {
    const char* code;
    bool (*accepts)(QChar c);
};

const CharacterSet kSets[] = {
    {"/TEL ", [](QChar c) { return inSet(c, QLatin1String("0123456789/.+ ")); }},
    {"/TIME ", [](QChar c) { return inSet(c, QLatin1String("0123456789:/-")); }},
    {"/BTW ", [](QChar c) { return inSet(c, QLatin1String("0123456789.-ABCDEFGHIJKLMNOPQRSTUVWXYZ")); }},
    {"/EMAIL ",
     [](QChar c) {
         const QChar u = c.toUpper();
         return isDigit(u) || isAsciiLetter(u) || inSet(u, QLatin1String("._@-"));
     }},
    {"/K ", [](QChar c) { return isAsciiLetter(c.toUpper()); }},
    {"/KK ", [](QChar c) { return inSet(c, QLatin1String("0123456789-")); }},
    {"/NP ",
     [](QChar c) {
         const QChar u = c.toUpper();
         return isDigit(u) || isAsciiLetter(u) || u == QLatin1Char(' ');
     }},
    {"/N ", [](QChar c) { return inSet(c, QLatin1String("0123456789")); }},
    {"/D ", [](QChar c) { return inSet(c, QLatin1String("0123456789/-")); }},
    {"/NC ", [](QChar c) { return inSet(c, QLatin1String("0123456789()-/.")); }},
    {"/NS ", [](QChar c) { return c != QLatin1Char(' '); }},
    {"/C ", [](QChar c) { return c != QLatin1Char(' '); }},
    {"/Q ", [](QChar c) { return inSet(c, QLatin1String("0123456789-?")); }},
    {"/S ", [](QChar c) { return inSet(c, QLatin1String("0123456789.,")); }},
};

bool decimalNumberCharacter(QChar c)
{
    return inSet(c, QLatin1String("0123456789.,"));
}
bool isPoint(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char(',');
}

}  // namespace

bool HasMaskCode(const QString& mask, const char* code)
{
    return mask.contains(QLatin1String(code));
}

bool FilterKey(const QString& text, const QString& mask, QChar& key, int selectionLength, QChar decimalSeparator)
{
    // 1. In every field: no quote ever reaches a text.
    if (key == QLatin1Char('\'')) key = QChar(kAcuteAccent);
    // 2. Upper case first, so that every later test sees the letter as it will be shown.
    if (HasMaskCode(mask, "/> ")) key = key.toUpper();
    // 3. Each character set narrows further.
    for (const CharacterSet& set : kSets)
        if (HasMaskCode(mask, set.code) && !set.accepts(key)) key = kRefused;
    const bool decimal = HasMaskCode(mask, "/S ");
    // 4. While only part of the text (or nothing) is selected, the typed key is added to the
    //    number rather than replacing it: the decimals must not overflow, one separator only.
    if (selectionLength != text.size()) {
        const int separatorAt = text.indexOf(decimalSeparator);
        for (int n = 1; n <= 9; ++n) {
            const QString code = QStringLiteral("/DP%1 ").arg(n);
            if (mask.contains(code) && separatorAt >= 0 && text.size() - separatorAt - 1 == n) key = kRefused;
        }
        if (decimal && !decimalNumberCharacter(key)) key = kRefused;
        if (decimal && separatorAt >= 0 && isPoint(key)) key = kRefused;
    }
    // 5. Whole numbers that may be negative.
    if (HasMaskCode(mask, "/N- ") && !inSet(key, QLatin1String("0123456789-"))) key = kRefused;
    // 6. A minus sign only at the start of an empty field.
    if (HasMaskCode(mask, "/NEG ") && key == QLatin1Char('-') && !onlySpaces(text)) key = kRefused;
    return !key.isNull();
}

QChar TypedKey(const QString& text, const QString& mask, QChar key, int selectionLength, QChar decimalSeparator)
{
    if (key.unicode() < 32) return key;
    if (!FilterKey(text, mask, key, selectionLength, decimalSeparator)) return kRefused;
    if (HasMaskCode(mask, "/S ") && isPoint(key)) key = decimalSeparator;
    return key;
}

QString FilterText(const QString& text, const QString& mask, QChar decimalSeparator, int* cursor)
{
    QString out;
    out.reserve(text.size());
    int movedCursor = cursor ? int(out.size()) : 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (cursor && i == *cursor) movedCursor = int(out.size());
        const QChar c = text.at(i);
        if (c.unicode() < 32 || c.unicode() == 127) continue;
        const QChar k = TypedKey(out, mask, c, 0, decimalSeparator);
        if (!k.isNull()) out += k;
    }
    if (cursor) *cursor = *cursor >= text.size() ? int(out.size()) : movedCursor;
    return out;
}

QString LeaveField(const QString& text, const QString& mask, QChar decimalSeparator)
{
    if (HasMaskCode(mask, "/N ")) return text.trimmed().isEmpty() ? QStringLiteral("0") : text;
    if (HasMaskCode(mask, "/S ") && (text.isEmpty() || text == QString(decimalSeparator))) return QStringLiteral("0");
    return text;
}

}  // namespace avola
