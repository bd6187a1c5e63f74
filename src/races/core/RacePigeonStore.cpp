/*
 * Manages the race-only pigeons, the Duiven rows with EnkelSpeler = -1: listing them with their
 * housing number, removing one, clearing a whole housing in one transaction, and inserting a
 * series of badges in one transaction. The two bulk operations count per pigeon inside the
 * transaction and copy the counts into their outcome only when the transaction succeeds, so a
 * rolled-back run reports zero.
 */
#include "races/core/RacePigeonStore.h"

#include "data/core/Numbering.h"
#include "pigeons/core/PigeonStore.h"
#include "races/core/BadgeSeries.h"

#include <QDate>

namespace avola {

QVector<RacePigeon> RacePigeons(Database& db)
{
    QVector<RacePigeon> list;
    // The inner join with Hok leaves out a race-only pigeon whose housing row is missing; the list
    // runs by the complete badge text, then by id.
    auto q = db.select(QStringLiteral(
        "SELECT Duiven.IDDuif, Duiven.RingCode, Duiven.Jaar, Duiven.LandCode, Duiven.IDHok, Hok.HokNummer FROM Duiven "
        "INNER JOIN Hok ON Duiven.IDHok = Hok.IDHok WHERE Duiven.EnkelSpeler = -1 "
        "ORDER BY Duiven.Ringcompleet, Duiven.IDDuif"));
    if (!q) return list;
    while (q->next())
        list.push_back({q->value(0).toInt(), q->value(3).toString(), q->value(2).toString(), q->value(1).toString(),
                        q->value(4).toInt(), q->value(5).toString()});
    return list;
}

int RemoveRacePigeon(Database& db, qint32 idDuif)
{
    // The EnkelSpeler condition keeps this from removing an ordinary pigeon: such an id matches no
    // row and gives 0.
    return db.execute(QStringLiteral("DELETE FROM Duiven WHERE IDDuif = :id AND EnkelSpeler = -1"),
                      {{QStringLiteral(":id"), idDuif}});
}

ClearOutcome ClearRaceHousing(Database& db, qint32 idHok)
{
    ClearOutcome outcome;
    int removed = 0, kept = 0;
    outcome.ok = db.transaction([&] {
        const QVector<Row> pigeons =
            db.rows(QStringLiteral("SELECT IDDuif FROM Duiven WHERE EnkelSpeler = -1 AND IDHok = :hok ORDER BY IDDuif"),
                    {{QStringLiteral(":hok"), idHok}});
        for (const Row& r : pigeons) {
            // One by one: a pigeon with results is refused alone and the others still go.
            const int n = RemoveRacePigeon(db, qint32(r.integer(QStringLiteral("IDDuif"))));
            // A negative result aborts the whole transaction, so pigeons already removed in this
            // run come back.
            if (n < 0) return false;
            (n == 1 ? removed : kept) += 1;
        }
        return true;
    });
    if (outcome.ok) {
        outcome.removed = removed;
        outcome.kept = kept;
    }
    return outcome;
}

SeriesOutcome AddRaceSeries(Database& db, const QString& country, const QString& year, const QStringList& numbers,
                            qint32 idHok)
{
    SeriesOutcome outcome;
    const QString land = StoredBadgePart(country);
    const QString jaar = StoredBadgePart(year);
    int added = 0, present = 0;
    outcome.ok = db.transaction([&] {
        // The new ids run on from NextIDDuif, one per inserted pigeon; a value of 0 or less aborts
        // before anything is written.
        qint32 next = NextIDDuif(db);
        if (next <= 0) return false;
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        for (const QString& typed : numbers) {
            const QString ring = StoredBadgePart(typed);
            // A badge some pigeon already carries is counted as present and gets no new row.
            if (BadgeTaken(db, {land, jaar, ring})) {
                ++present;
                continue;
            }
            // A failed insert returns false, rolling back every pigeon added earlier in the same
            // series.
            if (!db.exec(
                    QStringLiteral("INSERT INTO Duiven (IDDuif, LandCode, Jaar, RingCode, Ringcompleet, EnkelSpeler, "
                                   "IDKleur, IDStatus, IDGeslacht, IDHok, LaatsteWijziging) VALUES (:id, :land, :jaar, "
                                   ":ring, :compleet, -1, 0, 1, 3, :hok, :today)"),
                    {{QStringLiteral(":id"), next++},
                     {QStringLiteral(":land"), land},
                     {QStringLiteral(":jaar"), jaar},
                     {QStringLiteral(":ring"), ring},
                     {QStringLiteral(":compleet"), ComposeRingcompleet(land, jaar, ring)},
                     {QStringLiteral(":hok"), idHok},
                     {QStringLiteral(":today"), today}}))
                return false;
            ++added;
        }
        return true;
    });
    if (outcome.ok) {
        outcome.added = added;
        outcome.present = present;
    }
    return outcome;
}

}  // namespace avola
