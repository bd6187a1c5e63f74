// The rules of a pigeon's identity that hold wherever a pigeon is edited: the badge triple and
// the one text it is sorted and printed by, the checks a pigeon passes before it is stored, and
// the race bets kept as bits.
#pragma once

#include <QString>

namespace avola {

// A badge as typed: country code, year and number.
struct Badge {
    QString land;
    QString jaar;
    QString ring;
};

// The badge in its one stored spelling: each part trimmed and upper-cased (KeyText), as the
// register stores, compares and indexes it, whoever typed, pasted or imported it.
Badge StoredBadge(const Badge& typed);

// The badge as one text: country + year + "-" + number, each part as typed (B, 02, 1234567
// give B02-1234567).
QString ComposeRingcompleet(const QString& land, const QString& jaar, const QString& ring);
inline QString ComposeRingcompleet(const Badge& b)
{
    return ComposeRingcompleet(b.land, b.jaar, b.ring);
}

// Whether two badges name the same pigeon: the three parts compared one by one in their
// stored spelling ("be"/"21"/"123 " is BE/21/123).
// (Comparing the parts rather than their joined text keeps B/02/1234 apart from B0/21/234.)
bool SameBadge(const Badge& a, const Badge& b);

// The field a failed check puts the focus back on.
enum class PigeonField { None, BadgeNumber, Year, DateOfBirth };

// The first check a pigeon failed: its message number and text and the field to fix.
struct PigeonCheck {
    int message = 0;  // 0: passed
    PigeonField field = PigeonField::None;
    bool passed() const { return message == 0; }
    // The message in the current language.
    QString text() const;
};

// The checks on the typed fields, in their order: the badge number may not be empty (2008), the
// year must have exactly two characters (2183), the date of birth must be empty or a real date
// (2009). The uniqueness of the badge (2158) needs the register: see CheckPigeon in PigeonStore.h.
PigeonCheck CheckPigeonFields(const Badge& badge, const QString& birthText);
// The check that follows them when the badge is new or changed and already in the register.
PigeonCheck BadgeInUse();

// The race bets of InzetWedstrijd, as the pigeon screen marks them.
enum BetBit { BetSpeed = 1, BetHalfFond = 2, BetFond = 4, BetLargeFond = 8, BetAvola = 128 };
inline bool HasBet(int inzetWedstrijd, int bit)
{
    return (inzetWedstrijd & bit) != 0;
}

}  // namespace avola
