// A small racing centre written row by row: release locations at known places, races and the
// centre's entries, so that each test knows exactly what the register holds.
#pragma once

#include "../pigeons/PigeonFixture.h"

namespace avola::test {

// The loft every test measures from (Halle).
constexpr double LoftX = 4.24;
constexpr double LoftY = 50.73;

// Returns the new key, or 0 when the insert fails, so callers check the result with `> 0`. X is
// the longitude and Y the latitude in degrees, the order LocationDistance takes them in. The
// description is always "Site of " followed by the name.
inline int AddLocation(Database& db, const QString& naam, double x, double y, int codering = 1,
                       const QString& land = "FRANCE")
{
    const int id = NextKey(db, "Losplaats", "IDLosplaats");
    if (!db.exec("INSERT INTO Losplaats (IDLosplaats, Losplaats, Land, Omschrijving, X, Y, Codering) VALUES (:id, :n, "
                 ":l, :o, :x, :y, :c)",
                 {{":id", id},
                  {":n", naam},
                  {":l", land},
                  {":o", "Site of " + naam},
                  {":x", x},
                  {":y", y},
                  {":c", codering}}))
        return 0;
    return id;
}

// Defaults for one race: a closed race that is not a training, with 1000 participants and a
// release time of 07:30. Tests override only the fields they need through designated initialisers.
struct RaceSpec {
    QString datum = "2026-05-02";
    int location = 1;
    int category = 1;
    int region = 2;
    int formula = 0;
    bool training = false;
    int deelnemers = 1000;
    // A QVariant, so a caller can pass a value of another type or a null instead of the time text.
    QVariant lostijd = QString("07:30");
    bool open = false;
};

// Stake 10 and Snelheid1 1234.5 are fixed for every race. Training and open are stored as -1 for
// true and 0 for false. Returns 0 when the insert fails.
inline int AddRace(Database& db, const RaceSpec& r)
{
    const int id = NextKey(db, "Wedstrijd", "IDWedstrijd");
    if (!db.exec("INSERT INTO Wedstrijd (IDWedstrijd, Datum, IDLocation, IDKategorie, IDRegio, IDFormule, Training, "
                 "Deelnemers, LosTijd, Inzet, Snelheid1, OpenWedstrijd) VALUES (:id, :d, :l, :k, :r, :f, :t, :n, "
                 ":lt, 10, 1234.5, :o)",
                 {{":id", id},
                  {":d", r.datum},
                  {":l", r.location},
                  {":k", r.category},
                  {":r", r.region},
                  {":f", r.formula},
                  {":t", r.training ? -1 : 0},
                  {":n", r.deelnemers},
                  {":lt", r.lostijd},
                  {":o", r.open ? -1 : 0}}))
        return 0;
    return id;
}

// Defaults for an entry: unranked (ranking 0), with 2500 points and centre's place 999999. The
// entry screen shows 999999 in the number column for such an entry.
struct EntrySpec {
    int plaats = 0;
    QString aankomst = {};  // null: no arrival (NULL)
    int getekend = 0;
    int avolaPunten = 2500;
    int avolaPlaats = 999999;
    int opbrengst = 0;
    double coefficient = 0;
};

// Speed is always stored as 1500, which the entry screen formats as "1.500,00" with a comma
// separator. Returns 0 when the insert fails.
inline int AddEntry(Database& db, int race, int duif, const EntrySpec& e = {})
{
    const int id = NextKey(db, "WedstrijdDetail", "IDWedstrijdDetail");
    // A null `aankomst` is bound as a typed null QVariant, so the column becomes NULL. An empty
    // string such as `""` is stored as empty text instead.
    if (!db.exec("INSERT INTO WedstrijdDetail (IDWedstrijdDetail, IDWedstrijd, IDDuif, Plaats, Aankomst, Getekend, "
                 "AvolaPunten, AvolaPlaats, Opbrengst, Coefficient, Snelheid) VALUES (:id, :w, :d, :p, :a, :g, :ap, "
                 ":apl, :o, :c, 1500)",
                 {{":id", id},
                  {":w", race},
                  {":d", duif},
                  {":p", e.plaats},
                  {":a", e.aankomst.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(e.aankomst)},
                  {":g", e.getekend},
                  {":ap", e.avolaPunten},
                  {":apl", e.avolaPlaats},
                  {":o", e.opbrengst},
                  {":c", e.coefficient}}))
        return 0;
    return id;
}

}  // namespace avola::test
