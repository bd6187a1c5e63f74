// New rows get their keys from the program: the largest key of the table + 1, or 1 for an
// empty table. Take the key inside the transaction that inserts the row, so that the insert
// and the key it was computed from are one change. Nothing reserves a key: the rule relies
// on one user per database file.
#pragma once

#include <QString>
#include <QtGlobal>

namespace avola {

class Database;

// The tables whose keys the program numbers.
enum class KeyTable {
    Duiven,
    Eigenaar,
    Hok,
    Toestand,
    Klanten,
    Kleur,
    Status,
    Regio,
    Kategorie,
    LosplaatsCodering,
    Losplaats,
    Wedstrijd,
    WedstrijdDetail,
    Afstamming,
    Stamtekst,
    Bakken,
    Kweek,
    Medicatie,
    Vaccinatie,
    Product,
    Foto,
    Transactie,
};

// Every numbered table, in the order above.
const QList<KeyTable>& NumberedTables();
// The table's name and its key column, as the statements name them.
QString KeyTableName(KeyTable table);
QString KeyColumnName(KeyTable table);

// The next key of the table; 0 when the table cannot be read (db.lastError() says why).
qint32 NextID(Database& db, KeyTable table);

inline qint32 NextIDDuif(Database& db)
{
    return NextID(db, KeyTable::Duiven);
}
inline qint32 NextIDEigenaar(Database& db)
{
    return NextID(db, KeyTable::Eigenaar);
}
inline qint32 NextIDHok(Database& db)
{
    return NextID(db, KeyTable::Hok);
}
inline qint32 NextIDToestand(Database& db)
{
    return NextID(db, KeyTable::Toestand);
}
inline qint32 NextIDKlant(Database& db)
{
    return NextID(db, KeyTable::Klanten);
}
inline qint32 NextIDKleur(Database& db)
{
    return NextID(db, KeyTable::Kleur);
}
inline qint32 NextIDStatus(Database& db)
{
    return NextID(db, KeyTable::Status);
}
inline qint32 NextIDRegio(Database& db)
{
    return NextID(db, KeyTable::Regio);
}
inline qint32 NextIDKategorie(Database& db)
{
    return NextID(db, KeyTable::Kategorie);
}
inline qint32 NextIDCode(Database& db)
{
    return NextID(db, KeyTable::LosplaatsCodering);
}
inline qint32 NextIDLosplaats(Database& db)
{
    return NextID(db, KeyTable::Losplaats);
}
inline qint32 NextIDWedstrijd(Database& db)
{
    return NextID(db, KeyTable::Wedstrijd);
}
inline qint32 NextIDWedstrijdDetail(Database& db)
{
    return NextID(db, KeyTable::WedstrijdDetail);
}
inline qint32 NextIDAfstamming(Database& db)
{
    return NextID(db, KeyTable::Afstamming);
}
inline qint32 NextIDTekst(Database& db)
{
    return NextID(db, KeyTable::Stamtekst);
}
inline qint32 NextIDBak(Database& db)
{
    return NextID(db, KeyTable::Bakken);
}
inline qint32 NextIDKweek(Database& db)
{
    return NextID(db, KeyTable::Kweek);
}
inline qint32 NextIDMedicatie(Database& db)
{
    return NextID(db, KeyTable::Medicatie);
}
inline qint32 NextIDVaccinatie(Database& db)
{
    return NextID(db, KeyTable::Vaccinatie);
}
inline qint32 NextIDProduct(Database& db)
{
    return NextID(db, KeyTable::Product);
}
inline qint32 NextIDFoto(Database& db)
{
    return NextID(db, KeyTable::Foto);
}
inline qint32 NextIDTransactie(Database& db)
{
    return NextID(db, KeyTable::Transactie);
}

}  // namespace avola
