#include "data/core/Values.h"

namespace avola {

namespace {
// An empty text that is not null: bound as a value it stores '' rather than NULL.
QString emptyText()
{
    return QString(QLatin1String(""));
}

QString orEmpty(const QString& s)
{
    return s.isNull() ? emptyText() : s;
}
}  // namespace

QString NullToText(const QVariant& value, const QString& fallback)
{
    if (value.isNull()) return orEmpty(fallback);
    const QString s = value.toString();
    if (s.trimmed().isEmpty()) return orEmpty(fallback);
    return s;
}

QString DigitsOnly(const QString& text)
{
    QString out = emptyText();
    out.reserve(text.size());
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out.append(c);
    return out;
}

QString KeyText(const QString& typed)
{
    return orEmpty(typed.trimmed().toUpper());
}

bool SameKey(const QString& a, const QString& b)
{
    return KeyText(a) == KeyText(b);
}

}  // namespace avola
