/*
 * Builds and runs the read-only queries behind the season documents. YearRaces lists one year's
 * races that have entries, with entry counts, stake totals and prize counters. DistanceClassList
 * gives the distance classes, and SpeedTableLocations gives release locations filtered by a typed
 * name prefix. Every value is bound as a parameter, and each row is mapped into a plain struct.
 */
#include "races/core/SeasonStore.h"

#include "races/core/PrizeRule.h"

#include <QDate>

namespace avola {

namespace {

QString S(const char* s)
{
    return QString::fromLatin1(s);
}

// A NULL coordinate becomes nothing rather than 0, so a missing coordinate stays distinct from a
// real 0.
std::optional<double> optionalNumber(const Row& r, const QString& column)
{
    if (r.isNull(column)) return std::nullopt;
    return r.number(column);
}

QString prizeCounter(int d, const char* name)
{
    // The column sums WinsPrizeSql for divisor d over each detail's Plaats and the race's
    // Deelnemers. YearRaces uses divisors 3, 4, 5, 10 and 100.
    return S("SUM(") + WinsPrizeSql(d, S("WedstrijdDetail.Plaats"), S("Wedstrijd.Deelnemers")) + S(") AS ") + S(name);
}

// A LIKE pattern that matches names starting with the typed text, the typed text literally.
QString startsWith(const QString& typed)
{
    QString p;
    for (const QChar c : typed.toUpper()) {
        // '!' is the escape character named by ESCAPE '!' in SpeedTableLocations, so "a_b" becomes
        // "A!_B%" and the underscore matches only itself. The text is uppercased to match
        // upper(Losplaats).
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_')) p += QLatin1Char('!');
        p += c;
    }
    return p + QLatin1Char('%');
}

}  // namespace

QVector<YearRace> YearRaces(Database& db, int year)
{
    // The year is a range of days, so the date column's index serves it.
    const QString sql =
        S("SELECT Wedstrijd.IDWedstrijd, Wedstrijd.Datum, Wedstrijd.Deelnemers, Wedstrijd.Inzet, "
          "Wedstrijd.IDKategorie, Wedstrijd.IDRegio, Losplaats.Codering, "
          "Losplaats.Losplaats, Losplaats.X, Losplaats.Y, Regio.Regio, Regio.RegioKort, Kategorie.Kategorie, "
          "Kategorie.Lettercode, COUNT(WedstrijdDetail.IDDuif) AS Ingekorfd, "
          "SUM(COALESCE(WedstrijdDetail.Opbrengst, 0)) AS TotaalIn, ") +
        QStringList{prizeCounter(3, "P3"), prizeCounter(4, "P4"), prizeCounter(5, "P5"), prizeCounter(10, "P10"),
                    prizeCounter(100, "P100")}
            .join(S(", ")) +
        S(" FROM (((Wedstrijd INNER JOIN WedstrijdDetail ON WedstrijdDetail.IDWedstrijd = Wedstrijd.IDWedstrijd) "
          "LEFT JOIN Losplaats ON Wedstrijd.IDLocation = Losplaats.IDLosplaats) "
          "LEFT JOIN Regio ON Wedstrijd.IDRegio = Regio.IDRegio) "
          "LEFT JOIN Kategorie ON Wedstrijd.IDKategorie = Kategorie.IDKategorie "
          "WHERE Wedstrijd.Datum >= :first AND Wedstrijd.Datum < :next "
          "GROUP BY Wedstrijd.IDWedstrijd, Wedstrijd.Datum, Wedstrijd.Deelnemers, Wedstrijd.Inzet, "
          "Wedstrijd.IDKategorie, Wedstrijd.IDRegio, Losplaats.Codering, "
          "Losplaats.Losplaats, Losplaats.X, Losplaats.Y, Regio.Regio, Regio.RegioKort, Kategorie.Kategorie, "
          "Kategorie.Lettercode ORDER BY Wedstrijd.Datum DESC, Wedstrijd.IDWedstrijd DESC");
    QVector<YearRace> list;
    // The bound keeps QDate(year + 1, 1, 1) valid; a year outside it gives an empty list.
    if (year < 1 || year > 9998) return list;
    // The range is half-open, first day included and next year's first day excluded, so it works
    // whether Datum holds dates only or dates with times.
    const Params params{{S(":first"), QDate(year, 1, 1).toString(Qt::ISODate)},
                        {S(":next"), QDate(year + 1, 1, 1).toString(Qt::ISODate)}};
    for (const Row& r : db.rows(sql, params)) {
        YearRace y;
        RaceSummary& s = y.summary;
        s.IDWedstrijd = qint32(r.integer(S("IDWedstrijd")));
        // left(10) keeps only the date part when the column text also carries a time.
        s.Datum = QDate::fromString(r.text(S("Datum")).left(10), Qt::ISODate);
        s.Losplaats = r.text(S("Losplaats"));
        s.X = optionalNumber(r, S("X"));
        s.Y = optionalNumber(r, S("Y"));
        s.Regio = r.text(S("Regio"));
        s.RegioKort = r.text(S("RegioKort"));
        s.Kategorie = r.text(S("Kategorie"));
        s.Lettercode = r.text(S("Lettercode"));
        s.Deelnemers = qint32(r.integer(S("Deelnemers")));
        s.Inzet = qint32(r.integer(S("Inzet")));
        s.Ingekorfd = qint32(r.integer(S("Ingekorfd")));
        s.TotaalIn = qint32(r.integer(S("TotaalIn")));
        s.P3 = qint32(r.integer(S("P3")));
        s.P4 = qint32(r.integer(S("P4")));
        s.P5 = qint32(r.integer(S("P5")));
        s.P10 = qint32(r.integer(S("P10")));
        s.P100 = qint32(r.integer(S("P100")));
        y.IDKategorie = qint32(r.integer(S("IDKategorie")));
        y.IDRegio = qint32(r.integer(S("IDRegio")));
        // IDCode is read from the location's Codering, the same key DistanceClassList lists.
        y.IDCode = qint32(r.integer(S("Codering")));
        list.push_back(y);
    }
    return list;
}

QVector<ListEntry> DistanceClassList(Database& db)
{
    QVector<ListEntry> list;
    for (const Row& r : db.rows(S("SELECT IDCode, Coding FROM LosplaatsCodering ORDER BY IDCode")))
        list.push_back({qint32(r.integer(S("IDCode"))), r.text(S("Coding"))});
    return list;
}

QVector<SpeedTableLocation> SpeedTableLocations(Database& db, const QString& prefix)
{
    QVector<SpeedTableLocation> list;
    const QString typed = prefix.trimmed();
    const QString sql = S("SELECT IDLosplaats, Losplaats, X, Y FROM Losplaats") +
                        (typed.isEmpty() ? QString() : S(" WHERE upper(Losplaats) LIKE :prefix ESCAPE '!'")) +
                        S(" ORDER BY Losplaats, IDLosplaats");
    Params params;
    // Without a typed prefix the WHERE clause and its parameter are both left out, so every
    // location is listed.
    if (!typed.isEmpty()) params.push_back({S(":prefix"), startsWith(typed)});
    for (const Row& r : db.rows(sql, params)) {
        SpeedTableLocation l;
        l.IDLosplaats = qint32(r.integer(S("IDLosplaats")));
        l.Losplaats = r.text(S("Losplaats"));
        l.X = optionalNumber(r, S("X"));
        l.Y = optionalNumber(r, S("Y"));
        list.push_back(l);
    }
    return list;
}

}  // namespace avola
