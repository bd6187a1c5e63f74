/*
 * Maps each NumberedTable to the table and key column named for it in kNumbered, and hands out the
 * next free key as one more than the largest key present. NumberedTables lists the tables in
 * kNumbered order. KeyTableName and KeyColumnName find their row by a linear search through entry.
 * NextID builds its query only from those fixed names.
 */
#include "data/core/Numbering.h"

#include "data/core/Database.h"

#include <QList>

namespace avola {

namespace {
struct Numbered {
    NumberedTable table;
    const char* name;
    const char* key;
};

// Table and key names as the statements of the register have always spelled them.
constexpr Numbered kNumbered[] = {
    {NumberedTable::Duiven, "Duiven", "IDDuif"},
    {NumberedTable::Eigenaar, "Eigenaar", "IDEigenaar"},
    {NumberedTable::Hok, "Hok", "IDHok"},
    {NumberedTable::Toestand, "Toestand", "IDToestand"},
    {NumberedTable::Klanten, "Klanten", "IDKlant"},
    {NumberedTable::Kleur, "Kleur", "IDKleur"},
    {NumberedTable::Status, "Status", "IDStatus"},
    {NumberedTable::Regio, "Regio", "IDRegio"},
    {NumberedTable::Kategorie, "Kategorie", "IDKategorie"},
    {NumberedTable::LosplaatsCodering, "LosplaatsCodering", "IDCode"},
    {NumberedTable::Losplaats, "Losplaats", "IDLosplaats"},
    {NumberedTable::Wedstrijd, "Wedstrijd", "IDWedstrijd"},
    {NumberedTable::WedstrijdDetail, "WedstrijdDetail", "IDWedstrijdDetail"},
    {NumberedTable::Afstamming, "Afstamming", "IDAfstamming"},
    {NumberedTable::Stamtekst, "Stamtekst", "IDTekst"},
    {NumberedTable::Bakken, "Bakken", "IDBak"},
    {NumberedTable::Kweek, "Kweek", "IDKweek"},
    {NumberedTable::Medicatie, "Medicatie", "IDMedicatie"},
    {NumberedTable::Vaccinatie, "Vaccinatie", "IDVaccinatie"},
    {NumberedTable::Product, "Product", "IDProduct"},
    {NumberedTable::Foto, "Foto", "IDFoto"},
    {NumberedTable::Transactie, "Transactie", "IDTransactie"},
};

const Numbered& entry(NumberedTable table)
{
    for (const Numbered& n : kNumbered)
        if (n.table == table) return n;
    return kNumbered[0];  // unreachable: every enumerator has its row
}
}  // namespace

const QList<NumberedTable>& NumberedTables()
{
    // Built once, on the first call, in the order of kNumbered.
    static const QList<NumberedTable> all = [] {
        QList<NumberedTable> l;
        for (const Numbered& n : kNumbered) l.push_back(n.table);
        return l;
    }();
    return all;
}

QString KeyTableName(NumberedTable table)
{
    return QLatin1String(entry(table).name);
}

QString KeyColumnName(NumberedTable table)
{
    return QLatin1String(entry(table).key);
}

// Keys 1, 2 and 7 give 8; an empty table gives 1; a select that fails gives 0.
qint32 NextID(Database& db, NumberedTable table)
{
    // Names come from the fixed list above, never from input.
    const QString sql =
        QStringLiteral("SELECT max(%1) AS Laatste FROM %2").arg(KeyColumnName(table), KeyTableName(table));
    auto q = db.select(sql);
    if (!q) return 0;
    // With max() the query returns a row even on an empty table, so this branch covers a result
    // with no row at all.
    if (!q->next()) return 1;
    const QVariant last = q->value(0);
    // An empty table gives one row holding null.
    return last.isNull() ? 1 : qint32(last.toLongLong() + 1);
}

}  // namespace avola
