#include "data/core/Numbering.h"

#include "data/core/Database.h"

#include <QList>

namespace avola {

namespace {
struct Numbered {
    KeyTable table;
    const char* name;
    const char* key;
};

// Table and key names as the statements of the register have always spelled them.
constexpr Numbered kNumbered[] = {
    {KeyTable::Duiven, "Duiven", "IDDuif"},
    {KeyTable::Eigenaar, "Eigenaar", "IDEigenaar"},
    {KeyTable::Hok, "Hok", "IDHok"},
    {KeyTable::Toestand, "Toestand", "IDToestand"},
    {KeyTable::Klanten, "Klanten", "IDKlant"},
    {KeyTable::Kleur, "Kleur", "IDKleur"},
    {KeyTable::Status, "Status", "IDStatus"},
    {KeyTable::Regio, "Regio", "IDRegio"},
    {KeyTable::Kategorie, "Kategorie", "IDKategorie"},
    {KeyTable::LosplaatsCodering, "LosplaatsCodering", "IDCode"},
    {KeyTable::Losplaats, "Losplaats", "IDLosplaats"},
    {KeyTable::Wedstrijd, "Wedstrijd", "IDWedstrijd"},
    {KeyTable::WedstrijdDetail, "WedstrijdDetail", "IDWedstrijdDetail"},
    {KeyTable::Afstamming, "Afstamming", "IDAfstamming"},
    {KeyTable::Stamtekst, "Stamtekst", "IDTekst"},
    {KeyTable::Bakken, "Bakken", "IDBak"},
    {KeyTable::Kweek, "Kweek", "IDKweek"},
    {KeyTable::Medicatie, "Medicatie", "IDMedicatie"},
    {KeyTable::Vaccinatie, "Vaccinatie", "IDVaccinatie"},
    {KeyTable::Product, "Product", "IDProduct"},
    {KeyTable::Foto, "Foto", "IDFoto"},
    {KeyTable::Transactie, "Transactie", "IDTransactie"},
};

const Numbered& entry(KeyTable table)
{
    for (const Numbered& n : kNumbered)
        if (n.table == table) return n;
    return kNumbered[0];  // unreachable: every enumerator has its row
}
}  // namespace

const QList<KeyTable>& NumberedTables()
{
    static const QList<KeyTable> all = [] {
        QList<KeyTable> l;
        for (const Numbered& n : kNumbered) l.push_back(n.table);
        return l;
    }();
    return all;
}

QString KeyTableName(KeyTable table)
{
    return QLatin1String(entry(table).name);
}

QString KeyColumnName(KeyTable table)
{
    return QLatin1String(entry(table).key);
}

qint32 NextID(Database& db, KeyTable table)
{
    // Names come from the fixed list above, never from input.
    const QString sql =
        QStringLiteral("SELECT max(%1) AS Laatste FROM %2").arg(KeyColumnName(table), KeyTableName(table));
    auto q = db.select(sql);
    if (!q) return 0;
    if (!q->next()) return 1;
    const QVariant last = q->value(0);
    // An empty table gives one row holding null.
    return last.isNull() ? 1 : qint32(last.toLongLong() + 1);
}

}  // namespace avola
