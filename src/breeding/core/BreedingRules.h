// The rules of the breeding loft that need no database: which dates a box keeps and in which
// order they are checked, the checks a box and a youngster pass before they are stored, which
// keys of the breeding screen are open for a box, how a couple's badge is shown, and the badge
// checks a youngster passes before it becomes a pigeon of the register.
#pragma once

#include "pigeons/core/PigeonRules.h"

#include <QString>
#include <array>

namespace avola {

// The eleven dates of a box, in the order the screen checks them: coupled, end, the first eggs
// of rounds 1-3, the second eggs of rounds 1-3, the hatchings of rounds 1-3.
enum BoxDate {
    Coupled = 0,
    BreedingEnd,
    FirstEgg1,
    FirstEgg2,
    FirstEgg3,
    SecondEgg1,
    SecondEgg2,
    SecondEgg3,
    Hatched1,
    Hatched2,
    Hatched3,
};
inline constexpr int kBoxDateCount = 11;
inline constexpr int kRoundCount = 3;
using BoxDateTexts = std::array<QString, kBoxDateCount>;

// The column of Bakken that keeps each date.
QString BoxDateColumn(int date);
// The date of a round (1-3): kind 0 first egg, 1 second egg, 2 hatching.
inline int RoundDate(int round, int kind)
{
    return FirstEgg1 + kind * kRoundCount + (round - 1);
}

// The first failed check of the box panel: the message and where the focus goes back to.
struct BoxCheck {
    int message = 0;     // 0: passed; 2088 description, 2089 a date
    int dateField = -1;  // for 2089: the BoxDate that is not a date
    bool passed() const { return message == 0; }
    QString text() const;
};
// A description is required (blanks count as none); each date is blank or a real date.
BoxCheck CheckBox(const QString& description, const BoxDateTexts& dates);

// Which buttons of the breeding screen are open. A closed box keeps only its removal and making
// its youngsters into pigeons.
struct BoxButtons {
    bool addPigeon = false, editPigeon = false, removePigeon = false;
    bool newBox = true, modifyBox = false, removeBox = false, closeBox = false;
    bool makePedigree = false;
    bool operator==(const BoxButtons&) const = default;
};
BoxButtons ButtonsFor(bool hasBox, bool open, bool hasYoungsters);

// A couple's member as the screen and the couple lists show it: country, a space, year, "-",
// number (BE, 23, 1234567 -> "BE 23-1234567").
QString CoupleBadgeText(const Badge& badge);

// The field a failed youngster check puts the focus back on.
enum class YoungsterField { None, BadgeNumber, Year, DateOfBirth, Round };

struct YoungsterCheck {
    int message = 0;  // 0: passed; 2091 number, 2183 year, 2092 date, 2093 round, 2094 badge in use
    YoungsterField field = YoungsterField::None;
    bool passed() const { return message == 0; }
    QString text() const;
};
// The checks of the youngster dialog that need no database, in their order: the badge number is
// required, the year is two digits (a youngster that cannot be registered later is refused at
// once), the date of birth is blank or a real date, the round is not 0. The uniqueness among
// the youngsters (2094) is the store's.
YoungsterCheck CheckYoungster(const Badge& badge, const QString& birthText, const QString& roundText);
// The round as typed: a whole number, 0 when blank or unreadable.
int RoundNumber(const QString& roundText);

// The badge as the breeding loft stores and compares it: each part trimmed and upper-cased.
Badge YoungsterBadge(const Badge& typed);

// The register's checks on a youngster's badge before it becomes a pigeon: the pigeon register's
// own field checks (number 2008, two-character year 2183), the year in digits (2183), and the
// country code as the register's field admits it: at most two characters (5436).
// The uniqueness in the register (2158) is checked by the pigeon store when the pigeon is saved.
struct RegisterBadgeCheck {
    int message = 0;
    bool passed() const { return message == 0; }
    QString text() const;
};
RegisterBadgeCheck CheckRegisterBadge(const Badge& badge);

}  // namespace avola
