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
enum class NumberedTable {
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
const QList<NumberedTable>& NumberedTables();
// The table's name and its key column, as the statements name them.
QString KeyTableName(NumberedTable table);
QString KeyColumnName(NumberedTable table);

// The next key of the table; 0 when the table cannot be read (db.lastError() says why).
qint32 NextID(Database& db, NumberedTable table);

inline qint32 NextIDDuif(Database& db)
{
    return NextID(db, NumberedTable::Duiven);
}
inline qint32 NextIDEigenaar(Database& db)
{
    return NextID(db, NumberedTable::Eigenaar);
}
inline qint32 NextIDHok(Database& db)
{
    return NextID(db, NumberedTable::Hok);
}
inline qint32 NextIDToestand(Database& db)
{
    return NextID(db, NumberedTable::Toestand);
}
inline qint32 NextIDKlant(Database& db)
{
    return NextID(db, NumberedTable::Klanten);
}
inline qint32 NextIDKleur(Database& db)
{
    return NextID(db, NumberedTable::Kleur);
}
inline qint32 NextIDStatus(Database& db)
{
    return NextID(db, NumberedTable::Status);
}
inline qint32 NextIDRegio(Database& db)
{
    return NextID(db, NumberedTable::Regio);
}
inline qint32 NextIDKategorie(Database& db)
{
    return NextID(db, NumberedTable::Kategorie);
}
inline qint32 NextIDCode(Database& db)
{
    return NextID(db, NumberedTable::LosplaatsCodering);
}
inline qint32 NextIDLosplaats(Database& db)
{
    return NextID(db, NumberedTable::Losplaats);
}
inline qint32 NextIDWedstrijd(Database& db)
{
    return NextID(db, NumberedTable::Wedstrijd);
}
inline qint32 NextIDWedstrijdDetail(Database& db)
{
    return NextID(db, NumberedTable::WedstrijdDetail);
}
inline qint32 NextIDAfstamming(Database& db)
{
    return NextID(db, NumberedTable::Afstamming);
}
inline qint32 NextIDTekst(Database& db)
{
    return NextID(db, NumberedTable::Stamtekst);
}
inline qint32 NextIDBak(Database& db)
{
    return NextID(db, NumberedTable::Bakken);
}
inline qint32 NextIDKweek(Database& db)
{
    return NextID(db, NumberedTable::Kweek);
}
inline qint32 NextIDMedicatie(Database& db)
{
    return NextID(db, NumberedTable::Medicatie);
}
inline qint32 NextIDVaccinatie(Database& db)
{
    return NextID(db, NumberedTable::Vaccinatie);
}
inline qint32 NextIDProduct(Database& db)
{
    return NextID(db, NumberedTable::Product);
}
inline qint32 NextIDFoto(Database& db)
{
    return NextID(db, NumberedTable::Foto);
}
inline qint32 NextIDTransactie(Database& db)
{
    return NextID(db, NumberedTable::Transactie);
}

}  // namespace avola
