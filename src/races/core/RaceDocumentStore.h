// What the race documents read: the summary of one race with its prize counts, its ranked
// entries, the centre's classification with the owners' names, one client's entries, and the
// ranked results of one pigeon. Every value is bound; a pigeon without an owner is still listed.
#pragma once

#include "data/core/Database.h"

#include <QDate>
#include <QVector>
#include <optional>

namespace avola {

// One race as the race report sums it up. Counts of prizes follow WinsPrize.
struct RaceSummary {
    qint32 IDWedstrijd = 0;
    QDate Datum;
    QString Losplaats, Regio, RegioKort, Kategorie, Lettercode;
    std::optional<double> X, Y;
    qint32 Deelnemers = 0, Inzet = 0;
    qint32 Ingekorfd = 0;  // the centre's entries
    qint32 TotaalIn = 0;   // the gains of all entries
    qint32 TP = 0, P2 = 0, P3 = 0, P4 = 0, P5 = 0, P10 = 0, P100 = 0;
};
// Null when the race does not exist or has no entries.
std::optional<RaceSummary> LoadRaceSummary(Database& db, qint32 idWedstrijd);

// A ranked entry (place above 0) as the race report lists it.
struct RankedEntry {
    qint32 Plaats = 0, Getekend = 0, Opbrengst = 0;
    double Snelheid = 0, Coefficient = 0;
    QString LandCode, RingCode;
};
// The ranked entries by place; "no place" (999999) is not a ranking and is left out.
QVector<RankedEntry> RankedEntries(Database& db, qint32 idWedstrijd);

// The race as the race result list heads it.
struct RaceResultHeading {
    QString Losplaats;
    QDate Datum;
    QString LosTijd;
    qint32 Deelnemers = 0;
};
std::optional<RaceResultHeading> LoadRaceResultHeading(Database& db, qint32 idWedstrijd);

// One line of the centre's classification.
struct ClassifiedEntry {
    qint32 AvolaPlaats = 0;
    bool ReserveDuif = false;
    QString Ringcompleet, Voornaam, Naam;
    double Coefficient = 0;
    QString Aankomst;
    QVariant Honderdsten;  // null when not timed to the hundredth
};
// The entries the centre classified up to lastPlace, in the centre's order.
QVector<ClassifiedEntry> RaceClassification(Database& db, qint32 idWedstrijd, int lastPlace);
// Every entry of the client's pigeons in the race, in the centre's order.
QVector<ClassifiedEntry> ClientRaceEntries(Database& db, qint32 idWedstrijd, qint32 idKlant);
// The client's name for messages; null when there is no such client.
std::optional<QString> LoadClientName(Database& db, qint32 idKlant);

// The pigeon the results sheet is about.
struct ResultsPigeon {
    QString LandCode, Jaar, RingCode, Naam;
};
std::optional<ResultsPigeon> LoadResultsPigeon(Database& db, qint32 idDuif);

// One ranked result of a pigeon.
struct PigeonResult {
    QDate Datum;
    QString Losplaats, RegioKort, Lettercode;
    qint32 Plaats = 0, Deelnemers = 0, Getekend = 0;
    double Snelheid = 0, Coefficient = 0;
};
// The pigeon's ranked results in date order; pedigreeOnly keeps those marked for the pedigree.
QVector<PigeonResult> LoadPigeonResults(Database& db, qint32 idDuif, bool pedigreeOnly);

}  // namespace avola
