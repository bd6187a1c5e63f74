// A small centre written row by row, so that each test knows exactly which pigeons, owners,
// housings and condition checks there are.
#pragma once

#include "ServerCentre.h"
#include "TestMain.h"
#include "data/core/Database.h"
#include "data/core/Schema.h"

namespace avola::test {

// The next key of a table (largest + 1), as the program numbers its rows.
inline int NextKey(Database& db, const QString& table, const QString& key)
{
    // An empty table gives 1, and keys 1 and 2 give 3. The table and key names are put into the
    // SQL text, not bound, so callers pass only fixed names.
    return db.scalar(QString("SELECT coalesce(max(%1), 0) + 1 FROM %2").arg(key, table)).toInt();
}

// The defaults describe a BE 23 pigeon in housing 1 with no owner, so a test sets only the fields
// that matter to it.
struct PigeonSpec {
    QString land = "BE";
    QString jaar = "23";
    QString ring = {};
    int hok = 1;
    int owner = 0;  // 0: no owner
    int status = 1;
    bool raceOnly = false;
    QString naam = {};
    int sex = 1;
    int colour = 1;
    int inzet = 0;
    // For example, BE, 23 and 1234567 give "BE23-1234567".
    QString ringcompleet = {};  // composed from the badge when empty
};

// A new centre with the schema, on the given connection: a file, or a database of the test
// server when the tests run there.
inline bool OpenNewCentre(Database& db, const QString& name)
{
    // On the server, the database comes from NewServerCentre and must already exist. For a file,
    // it is created if missing and then gets the schema.
    if (OnServer()) {
        const QString address = NewServerCentre(name);
        return !address.isEmpty() && db.open(address, OpenMode::MustExist);
    }
    const QString location = NewCentreLocation(name);
    return db.open(location, OpenMode::CreateIfMissing) && CreateSchema(db, 0);
}

inline int AddClient(Database& db, const QString& naam, const QString& voornaam = QString())
{
    // Returns 0 when the insert fails. The address and phone number are built from the key, so
    // each client differs.
    const int id = NextKey(db, "Klanten", "IDklant");
    if (!db.exec("INSERT INTO Klanten (IDklant, Naam, Voornaam, Adres, Gemeente, Telefoon) VALUES (:id, :n, :v, :a, "
                 ":g, :t)",
                 {{":id", id},
                  {":n", naam},
                  {":v", voornaam.isNull() ? QString("") : voornaam},
                  {":a", "Kerkstraat " + QString::number(id)},
                  {":g", "Halle"},
                  {":t", "02/356 00 0" + QString::number(id)}}))
        return 0;
    return id;
}

inline int AddHousing(Database& db, const QString& nummer, const QString& afdeling = "", const QString& verdieping = "")
{
    // Returns 0 when the insert fails; department and floor default to empty strings.
    const int id = NextKey(db, "Hok", "IDHok");
    if (!db.exec("INSERT INTO Hok (IDHok, HokNummer, Afdeling, Verdieping) VALUES (:id, :n, :a, :v)",
                 {{":id", id}, {":n", nummer}, {":a", afdeling}, {":v", verdieping}}))
        return 0;
    return id;
}

inline int AddPigeon(Database& db, const PigeonSpec& p)
{
    const int id = NextKey(db, "Duiven", "IDDuif");
    const QString compleet = p.ringcompleet.isEmpty() ? p.land + p.jaar + "-" + p.ring : p.ringcompleet;
    // Transponder codes are unique: a second pigeon with the same number gets its key added.
    QString code = "EL" + p.ring;
    // For example, a second pigeon with ring 111 and key 4 gets the code "EL111-4".
    if (db.scalar("SELECT count(*) FROM Duiven WHERE ELCode = :c", {{":c", code}}).toInt() > 0)
        code += "-" + QString::number(id);
    // For raceOnly, the fixed values 3, 0 and -1 replace the sex, the colour and the EnkelSpeler
    // value; the remark is built from the ring. Returns 0 when the insert fails.
    if (!db.exec("INSERT INTO Duiven (IDDuif, LandCode, Jaar, RingCode, Ringcompleet, Naam, IDGeslacht, IDKleur, "
                 "IDStatus, IDHok, IDEigenaar, EnkelSpeler, InzetWedstrijd, Opmerking, ELCode) VALUES (:id, :l, :j, "
                 ":r, :c, :n, :s, :k, :st, :h, :o, :e, :i, :op, :el)",
                 {{":id", id},
                  {":l", p.land},
                  {":j", p.jaar},
                  {":r", p.ring},
                  {":c", compleet},
                  {":n", p.naam.isNull() ? QString("") : p.naam},
                  {":s", p.raceOnly ? 3 : p.sex},
                  {":k", p.raceOnly ? 0 : p.colour},
                  {":st", p.status},
                  {":h", p.hok},
                  {":o", p.owner},
                  {":e", p.raceOnly ? -1 : 0},
                  {":i", p.inzet},
                  {":op", "Remark of " + p.ring},
                  {":el", code}}))
        return 0;
    return id;
}

inline bool AddOwner(Database& db, int duif, int klant, const QString& datum, const QVariant& verkoop = QVariant())
{
    // A sale that is not given is stored as a typed null string.
    return db.exec("INSERT INTO Eigenaar (IDEigenaar, IDDuif, IDKlant, Datum, Verkoop) VALUES (:id, :d, :k, :dt, :v)",
                   {{":id", NextKey(db, "Eigenaar", "IDEigenaar")},
                    {":d", duif},
                    {":k", klant},
                    {":dt", datum},
                    {":v", verkoop.isNull() ? QVariant(QMetaType(QMetaType::QString)) : verkoop}});
}

inline bool AddCondition(Database& db, int duif, const QString& datum, double score)
{
    // One score is written to all five checks and Totaal is five times that score, so 3.5 gives
    // 17.5.
    return db.exec(
        "INSERT INTO Toestand (IDToestand, IDDuif, Datum, Keel, Mest, Neus, Ogen, Pluimage, Totaal) VALUES "
        "(:id, :d, :dt, :s, :s, :s, :s, :s, :t)",
        {{":id", NextKey(db, "Toestand", "IDToestand")},
         {":d", duif},
         {":dt", datum},
         {":s", score},
         {":t", score * 5}});
}

}  // namespace avola::test
