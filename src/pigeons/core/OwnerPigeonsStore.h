// What the owner's pigeon list reads: the client as owner, every pigeon the client owns (race-only
// pigeons and every status included) and, in one query for the whole owner, each pigeon's
// results per distance class.
#pragma once

#include "data/core/Database.h"

#include <QHash>
#include <QVector>
#include <array>
#include <optional>

namespace avola {

// The owner block of the list and of the receipt.
struct OwnerBlock {
    qint32 IDklant = 0;
    QString Naam, Voornaam, Adres, Postcode, Gemeente, Provincie, Land;
    // "Naam Voornaam" and "Postcode Gemeente", as the list and the receipt show them.
    QString name() const;
    QString town() const;
};

struct OwnerPigeon {
    qint32 IDDuif = 0;
    QString LandCode, Jaar, RingCode, ELCode;
    QVariant Geboortedatum;  // ISO date text, or null
    QString Geslacht, GeslachtKort, Kleur, Status, StatusKort;
    QString HokNummer, Afdeling, Verdieping;
    qint32 IDStatus = 0;
    int InzetWedstrijd = 0;
    bool ReserveDuif = false;
    double Prijs = 0;
    // The badge as the receipt prints it: country + year + "-" + number.
    QString badge() const;
};

std::optional<OwnerBlock> LoadOwner(Database& db, qint32 idKlant);
// The client's pigeons by country and badge number (then year and key, so the order is fixed).
QVector<OwnerPigeon> OwnerPigeons(Database& db, qint32 idKlant);

// The distance classes the list shows results for: LosplaatsCodering 1-4 (speed, light fond,
// fond, large fond).
inline constexpr int kDistanceClasses = 4;

// A pigeon's results at one distance class.
struct DistanceResult {
    qint64 points = 0;  // the sum of the centre's points of its entries
    int bestAvola = 0;  // best place in the centre's own classification; 0: none
    int bestPlace = 0;  // best ranking; 0: never ranked
    int entries = 0;    // races entered at the distance
};
// Index 0 is distance class 1; empty where the pigeon never raced at the distance.
using DistanceResults = std::array<std::optional<DistanceResult>, kDistanceClasses>;

// The results of every pigeon of the owner, by IDDuif. Pigeons that never raced are absent.
// Unranked entries (place 0) and entries without a centre place (999999) count as entries and
// points but never as a best result.
QHash<qint32, DistanceResults> OwnerResults(Database& db, qint32 idKlant);

// How the frames show the results: points "# ##0" (12 500), places as numbers, "-" for none.
QString FormatPoints(qint64 points);
QString FormatPlace(int place);

}  // namespace avola
