/*
 * Keeps the rules of a pigeon's badge and the field checks a pigeon must pass before it is stored,
 * each check reporting its message number and the field to fix.
 */
#include "pigeons/core/PigeonRules.h"

#include "app/core/Dates.h"
#include "app/core/Texts.h"
#include "data/core/Values.h"

namespace avola {

QString ComposeRingcompleet(const QString& land, const QString& jaar, const QString& ring)
{
    // No separator goes between country and year, so B, 02, 1234567 give B02-1234567.
    return land + jaar + QLatin1Char('-') + ring;
}

Badge StoredBadge(const Badge& typed)
{
    return {KeyText(typed.land), KeyText(typed.jaar), KeyText(typed.ring)};
}

bool SameBadge(const Badge& a, const Badge& b)
{
    return SameKey(a.land, b.land) && SameKey(a.jaar, b.jaar) && SameKey(a.ring, b.ring);
}

QString PigeonCheck::text() const
{
    // Message 0 (passed) and any number not listed give an empty text.
    switch (message) {
        case 2008:
            return Text(2008, "U need to fill in the badge number !");
        case 2183:
            return Text(2183, "U need to fill in the year of the badge with two digits !");
        case 2009:
            return Text(2009, "U need to fill in a valid date of birth or leave blanc !");
        case 2158:
            return Text(2158, "There is already a pigeon with this badge in the database !");
        default:
            return QString();
    }
}

PigeonCheck CheckPigeonFields(const Badge& badge, const QString& birthText)
{
    // The checks run in a fixed order and only the first failure is returned. The year is counted
    // after trimming, so " 2 " fails as too short.
    if (badge.ring.trimmed().isEmpty()) return {2008, PigeonField::BadgeNumber};
    if (badge.jaar.trimmed().size() != 2) return {2183, PigeonField::Year};
    bool dateOk = true;
    ParseDisplayDate(birthText, &dateOk);
    if (!dateOk) return {2009, PigeonField::DateOfBirth};
    return {};
}

// Kept apart from CheckPigeonFields because it depends on the database; SavePigeon returns it when
// the badge is already taken.
PigeonCheck BadgeInUse()
{
    return {2158, PigeonField::BadgeNumber};
}

}  // namespace avola
