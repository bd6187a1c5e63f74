// The rules of a race as the register keeps it: the release time as typed and as stored, the
// checks a race passes before it is stored, the register's filter, and what an entry of a
// copied race starts with.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

namespace avola {

// The release time as typed, after the four-digit rule: exactly four digits ("0930") become
// "09:30"; anything else is left as typed ("9:30", "930").
QString ApplyFourDigitRule(const QString& typed);

// A release time read from its text: empty (no release time), or a valid time of day "H:MM",
// "HH:MM", "H:MM:SS" or "HH:MM:SS". ok is false for anything else ("930", "24:00", "9:60").
struct ReleaseTime {
    bool ok = false;
    std::optional<QString> stored;  // "HH:MM" or "HH:MM:SS", nothing when left blank
};
ReleaseTime ReadReleaseTime(const QString& text);

// The race editor's fields as typed.
struct RaceInput {
    QString date;          // "DD/MM/YYYY"
    QString releaseTime;   // after ApplyFourDigitRule
    QString participants;  // a whole number
    QString speed;         // the winner's speed, a decimal number
    QString bet;           // a whole number
    qint32 location = 0;   // the chosen release location, 0 when the list is empty
};

enum class RaceField { None, Date, Location, Participants, ReleaseTime, Speed, Bet };

struct RaceCheck {
    int message = 0;  // 0: passed
    RaceField field = RaceField::None;
    bool passed() const { return message == 0; }
    QString text() const;
};

// The values a race is stored with, read from checked input.
struct RaceValues {
    QDate date;
    std::optional<QString> releaseTime;
    qint32 participants = 0;
    double speed = 0;
    qint32 bet = 0;
};

// The checks in their order: the date (2031), the release time (2030), that a location is
// chosen, then that the numbers are numbers (a pasted text never reaches the database).
// On success values holds what is to be stored.
RaceCheck CheckRaceInput(const RaceInput& input, RaceValues* values = nullptr);

// The register's filter: a location, category and region (-1 any) and the race type.
enum RaceType { AllRaces = 0, OnlyCompetition = 1, OnlyTraining = 2 };
struct RaceFilter {
    qint32 location = -1;
    qint32 category = -1;
    qint32 region = -1;
    int raceType = AllRaces;
};
// The two values of Training a race type lets through (-1 training, 0 competition).
std::pair<int, int> TrainingValues(int raceType);
// The key range an ID of the filter stands for: any key for -1, else the key itself.
std::pair<qint32, qint32> FilterRange(qint32 id);

// The centre's place an entry of a copied race starts with: the ranking it had in the source
// race, or 999999 (no place) when it had none, so that unranked pigeons never print first.
constexpr qint32 NoAvolaPlace = 999999;
constexpr qint32 NoAvolaPoints = 2500;
qint32 CopiedAvolaPlace(qint32 sourcePlaats);

}  // namespace avola
