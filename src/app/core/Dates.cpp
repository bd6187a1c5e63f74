/*
 * Converts between dates typed day first, the ISO texts the database keeps, and the day-first
 * display form.
 */
#include "app/core/Dates.h"

#include <QRegularExpression>

namespace avola {

std::optional<QDate> ParseDisplayDate(const QString& text, bool* ok)
{
    const QString t = text.trimmed();
    if (ok) *ok = true;
    if (t.isEmpty()) return std::nullopt;
    static const QRegularExpression re(QStringLiteral(R"(^(\d{1,2})[/-](\d{1,2})[/-](\d{4})$)"));
    const auto m = re.match(t);
    // Captures are day, month and year. QDate rejects impossible days such as a 31st of February,
    // so those give ok false.
    const QDate d = m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()) : QDate();
    if (!d.isValid()) {
        if (ok) *ok = false;
        return std::nullopt;
    }
    return d;
}

QString DisplayDate(const QVariant& stored)
{
    if (stored.isNull()) return QString();
    QDate d = stored.toDate();
    // A stored text holding an ISO date with a time after it is cut to its first ten characters.
    if (!d.isValid()) d = QDate::fromString(stored.toString().left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QVariant StoredDate(const std::optional<QDate>& date)
{
    // No date is stored as a null of string type rather than as an invalid QVariant.
    return date && date->isValid() ? QVariant(date->toString(Qt::ISODate)) : QVariant(QMetaType(QMetaType::QString));
}

}  // namespace avola
