/*
 * Rule checks and small helpers behind the breeding screens. Each Check function tests its rules
 * in a fixed order and returns the first that fails, as a text number plus the field or date to
 * focus. It returns a default-built result when every rule holds, and the matching text() turns
 * the number into a message. ButtonsFor derives which box buttons are enabled from three flags.
 * BoxDateColumn maps a date index to its column name, and the badge helpers trim, uppercase and
 * format badges.
 */
#include "breeding/core/BreedingRules.h"

#include "app/core/Dates.h"
#include "app/core/Texts.h"

namespace avola {

namespace {

bool twoDigits(const QString& year)
{
    const QString y = year.trimmed();
    // The year must be exactly two digit characters after trimming: " 07 " passes, while "7" and
    // "2007" do not.
    return y.size() == 2 && y.at(0).isDigit() && y.at(1).isDigit();
}

}  // namespace

QString BoxDateColumn(int date)
{
    static const std::array<const char*, kBoxDateCount> columns = {
        "KweekBegin", "KWeekEinde", "EersteEi1", "EersteEi2", "EersteEi3", "TweedeEi1",
        "TweedeEi2",  "TweedeEi3",  "Uit1",      "Uit2",      "Uit3"};
    // Index 0 gives KweekBegin and 8 gives Uit1. An index outside 0 to kBoxDateCount-1 gives an
    // empty string.
    return date >= 0 && date < kBoxDateCount ? QLatin1String(columns[size_t(date)]) : QString();
}

QString BoxCheck::text() const
{
    switch (message) {
        case 2088:
            return Text(2088, "You need to supply a description for the breeding box !");
        case 2089:
            return Text(2089, "Supply a valid date or leave blank !");
        default:
            return QString();
    }
}

BoxCheck CheckBox(const QString& description, const BoxDateTexts& dates)
{
    // The description is checked before any date; the -1 means no date field is involved.
    if (description.trimmed().isEmpty()) return {2088, -1};
    for (int i = 0; i < kBoxDateCount; ++i) {
        bool ok = true;
        ParseDisplayDate(dates[size_t(i)], &ok);
        // The index of the first bad date is returned so the screen can focus it: a bad third date
        // gives {2089, 2}.
        if (!ok) return {2089, i};
    }
    return {};
}

BoxButtons ButtonsFor(bool hasBox, bool open, bool hasYoungsters)
{
    BoxButtons b;
    // For example, a box that exists but is closed enables newBox and removeBox, plus makePedigree
    // when it has youngsters. Every button that changes the box's contents stays off.
    const bool shownOpen = hasBox && open;
    b.addPigeon = shownOpen;
    b.editPigeon = shownOpen && hasYoungsters;
    b.removePigeon = shownOpen && hasYoungsters;
    b.newBox = true;
    b.modifyBox = shownOpen;
    b.removeBox = hasBox;
    b.closeBox = shownOpen;
    b.makePedigree = hasBox && hasYoungsters;
    return b;
}

QString CoupleBadgeText(const Badge& badge)
{
    return badge.land + QLatin1Char(' ') + badge.jaar + QLatin1Char('-') + badge.ring;
}

QString YoungsterCheck::text() const
{
    switch (message) {
        case 2091:
            return Text(2091, "The badge number is mandatory !");
        case 2183:
            return Text(2183, "U need to fill in the year of the badge with two digits !");
        case 2092:
            return Text(2092, "Enter a valid date of birth or leave blank !");
        case 2093:
            return Text(2093, "The round cannot be 0 !");
        case 2094:
            return Text(2094, "There is already breeding data for the pigeon with the selected badge !");
        default:
            return QString();
    }
}

int RoundNumber(const QString& roundText)
{
    bool ok = false;
    const int n = roundText.trimmed().toInt(&ok);
    return ok ? n : 0;
}

YoungsterCheck CheckYoungster(const Badge& badge, const QString& birthText, const QString& roundText)
{
    if (badge.ring.trimmed().isEmpty()) return {2091, YoungsterField::BadgeNumber};
    if (!twoDigits(badge.jaar)) return {2183, YoungsterField::Year};
    bool ok = true;
    ParseDisplayDate(birthText, &ok);
    if (!ok) return {2092, YoungsterField::DateOfBirth};
    // RoundNumber returns 0 for text that is not a number, so "", "abc" and "0" all fail this rule
    // alike.
    if (RoundNumber(roundText) == 0) return {2093, YoungsterField::Round};
    return {};
}

Badge YoungsterBadge(const Badge& typed)
{
    // For example, " be ", "07", "123a " become "BE", "07", "123A".
    return {typed.land.trimmed().toUpper(), typed.jaar.trimmed().toUpper(), typed.ring.trimmed().toUpper()};
}

QString RegisterBadgeCheck::text() const
{
    if (message == 5436)
        return Text(5436, "The country code of the badge can have at most two characters !");
    // Any other number is handed to PigeonCheck's text, so a failure of the register's field rules
    // reads the same as in the register.
    PigeonCheck check;
    check.message = message;
    return check.text();
}

RegisterBadgeCheck CheckRegisterBadge(const Badge& badge)
{
    // The register's own rules first, so the register and the breeding loft answer alike.
    const PigeonCheck fields = CheckPigeonFields(badge, QString());
    if (!fields.passed()) return {fields.message};
    if (!twoDigits(badge.jaar)) return {2183};
    // Trimmed, a code of two characters at most has no room for a space inside.
    if (badge.land.trimmed().size() > 2) return {5436};
    return {};
}

}  // namespace avola
