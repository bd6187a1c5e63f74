#include "clients/core/ClientRules.h"

#include "data/core/Values.h"

namespace avola {

QString ClientNumberPrefix(const QString& naam, const QString& voornaam)
{
    const QString last = naam.trimmed();
    const QString first = voornaam.trimmed();
    if (first.isEmpty()) return last.left(2);
    return last.left(1) + first.left(1);
}

QString ClientNumber(const QString& prefix, int counter)
{
    return prefix + QStringLiteral("%1").arg(counter, 6, 10, QLatin1Char('0'));
}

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
    if (digits.size() == 16) return FillPattern(digits, QStringLiteral("&&&&-&&&&-&&&&-&&&&"));
    return typed;
}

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
