/*
 * Computes race results from plain values. Time texts become seconds after midnight. Typed
 * arrivals become "H:MM:SS" texts. Speeds come from release and arrival over the distance, with
 * day wrap. Coefficients follow one of four formulas, and the centre's places and points are
 * computed. RecomputeEntries runs these over every entry with the race's RaceFigures.
 * ValidateEntries and NormaliseArrivals prepare entries for storing.
 */
#include "races/core/RaceResults.h"

#include "app/core/Texts.h"
#include "data/core/Values.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace avola {

namespace {

constexpr int kDay = 86400;
// Faster than this (metres a minute) no pigeon flies: such an arrival is on the next day.
constexpr double kFastestFlight = 3000;

}  // namespace

std::optional<int> TimeOfDaySeconds(const QString& text)
{
    static const QRegularExpression time(QStringLiteral(R"(^(\d{1,2}):(\d{2})(?::(\d{2}))?$)"));
    const auto m = time.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const int h = m.captured(1).toInt(), min = m.captured(2).toInt();
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    // The pattern accepts any one or two hour digits, so the ranges are checked here: "24:00" and
    // "7:60" are refused.
    if (h > 23 || min > 59 || s > 59) return std::nullopt;
    return h * 3600 + min * 60 + s;
}

ArrivalTime ParseArrival(const QString& typed)
{
    const QString digits = DigitsOnly(typed);
    if (digits.isEmpty()) return {true, QString()};
    QString text;
    // "074512" becomes "07:45:12" and "74512" becomes "7:45:12". Any other length, such as "0745",
    // leaves text empty and is refused with its digits.
    if (digits.size() == 6)
        text = digits.left(2) + QLatin1Char(':') + digits.mid(2, 2) + QLatin1Char(':') + digits.mid(4);
    else if (digits.size() == 5)
        text = digits.left(1) + QLatin1Char(':') + digits.mid(1, 2) + QLatin1Char(':') + digits.mid(3);
    if (text.isEmpty() || !TimeOfDaySeconds(text)) return {false, digits};
    return {true, text};
}

std::optional<double> RaceSpeed(const QString& release, const QString& arrival, qint32 metres, bool miles,
                                double metresPerMile)
{
    const auto from = TimeOfDaySeconds(release);
    const auto to = TimeOfDaySeconds(arrival);
    if (!from || !to) return std::nullopt;
    // A distance of 0 or less returns 0 before any division.
    if (metres <= 0) return 0.0;
    qint64 seconds = *to - *from;
    // A release at 22:00:00 (79200) and an arrival at 06:00:00 (21600) give -57600 seconds, then
    // 28800 after adding a day.
    if (seconds <= 0) seconds += kDay;
    // A release at 07:00:00 and an arrival at 07:30:00 over 200000 m would be 6666.7 m/min. That
    // is above 3000, so 88200 seconds are used, giving about 136.05.
    if (double(metres) / double(seconds) * 60.0 > kFastestFlight) seconds += kDay;
    double speed = double(metres) / double(seconds) * 60.0;
    // A mile length of 0 or less falls back to 1609. For example, 1200 m/min divided by 1.609
    // gives about 745.80.
    if (miles) speed /= (metresPerMile > 0 ? metresPerMile : 1609.0) / 1000.0;
    return speed;
}

double RoundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

std::optional<double> Coefficient(int formula, qint32 ranking, qint32 participants, qint32 metres)
{
    if (formula < 0 || formula > 3) return std::nullopt;
    if (ranking == 0 || participants == 0) return 0.0;
    const double factor = formula == 0 || formula == 2 ? 100.0 : 1000.0;
    // Formula 0 with ranking 5 of 200 gives 2.5. Formula 3 gives 25, divided by 250 km gives 0.1.
    double value = double(ranking) * factor / double(participants);
    if (formula >= 2) {
        // The distance in kilometres: in metres every coefficient would round to 0.0000.
        if (metres <= 0) return 0.0;
        value /= double(metres) / 1000.0;
    }
    return RoundTo(value, 4);
}

qint32 AvolaPoints(qint32 avolaPlace)
{
    // Place 7 earns 49 points. Places above 50, and NoAvolaPlace, get NoAvolaPoints.
    return avolaPlace >= 1 && avolaPlace <= 50 ? avolaPlace * avolaPlace : NoAvolaPoints;
}

QVector<qint32> AvolaPlaces(const QVector<qint32>& rankings)
{
    QVector<int> ranked;
    for (int i = 0; i < rankings.size(); ++i)
        if (rankings[i] > 0) ranked.push_back(i);
    // The sort is stable, so equal rankings keep their input order. Rankings {12, 0, 3, 12} give
    // places {2, NoAvolaPlace, 1, 3}.
    std::stable_sort(ranked.begin(), ranked.end(), [&](int a, int b) { return rankings[a] < rankings[b]; });
    QVector<qint32> places(rankings.size(), NoAvolaPlace);
    for (int p = 0; p < ranked.size(); ++p) places[ranked[p]] = p + 1;
    return places;
}

void RecomputeEntries(QVector<RaceEntry>& entries, const RaceFigures& f)
{
    QVector<qint32> rankings(entries.size());
    for (int i = 0; i < entries.size(); ++i) rankings[i] = entries[i].Plaats;
    const QVector<qint32> places = AvolaPlaces(rankings);
    // The release is checked once; without a valid release, no entry gets a speed.
    const bool released = TimeOfDaySeconds(f.release).has_value();
    for (int i = 0; i < entries.size(); ++i) {
        RaceEntry& e = entries[i];
        e.AvolaPlaats = places[i];
        e.AvolaPunten = AvolaPoints(e.AvolaPlaats);
        if (e.Plaats != 0) {
            // For an unknown formula, Coefficient returns nothing and the stored coefficient is
            // left unchanged.
            if (const auto c = Coefficient(f.formula, e.Plaats, f.participants, f.metres)) e.Coefficient = *c;
        } else {
            e.Coefficient = 0;
            e.OPstamboom = false;
        }
        // Without automatic speeds, Snelheid keeps whatever it held.
        if (f.autoSpeed) {
            const auto speed =
                released ? RaceSpeed(f.release, e.Aankomst, f.metres, f.miles, f.metresPerMile) : std::nullopt;
            e.Snelheid = speed ? std::optional<double>(RoundTo(*speed, 2)) : std::nullopt;
        }
    }
}

QString EntryProblem::text() const
{
    switch (message) {
        case 2032:
            return Text(2032, "There is already a pigeon with this ranking in the list !");
        case 2033:
            return Text(2033, "The ranking cannot be greater than the number of participants of the race !");
        case 2034:
            return Text(2034, "The pigeon is no longer available in the database !");
        case 2037:
            return Text(2037, "Not a valid time stamp !");
        default:
            return QString();
    }
}

QVector<EntryProblem> ValidateEntries(const QVector<RaceEntry>& entries, qint32 participants)
{
    QVector<EntryProblem> problems;
    // Each positive ranking is recorded before the participants check. A ranking above the
    // participants therefore still marks later copies of it as duplicates.
    QHash<qint32, int> holders;  // ranking -> the first entry holding it
    for (int i = 0; i < entries.size(); ++i) {
        const RaceEntry& e = entries[i];
        if (e.Plaats > 0) {
            if (holders.contains(e.Plaats)) {
                problems.push_back({i, 2032, EntryField::Ranking});
                // The continue keeps at most one problem per entry, so a duplicate's arrival is
                // not checked.
                continue;
            }
            holders.insert(e.Plaats, i);
            if (e.Plaats > participants) {
                problems.push_back({i, 2033, EntryField::Ranking});
                continue;
            }
        } else if (e.Plaats < 0) {
            // Never typed (the field takes digits only); a number from elsewhere that cannot be a place.
            problems.push_back({i, 2033, EntryField::Ranking});
            continue;
        }
        // Rankings of 0 skip the ranking checks and reach only the arrival check.
        if (!ParseArrival(e.Aankomst).ok) problems.push_back({i, 2037, EntryField::Arrival});
    }
    return problems;
}

void NormaliseArrivals(QVector<RaceEntry>& entries)
{
    for (RaceEntry& e : entries) {
        const ArrivalTime a = ParseArrival(e.Aankomst);
        // Refused arrivals keep their typed text. An empty arrival stays empty.
        if (a.ok) e.Aankomst = a.text;
    }
}

}  // namespace avola
