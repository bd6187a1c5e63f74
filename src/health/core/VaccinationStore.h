// The vaccination register (Vaccinatie): one row per pigeon, date, vaccine type and product.
// The rows given on one day with one product against one vaccine type form a batch, and a
// batch is what the declaration for the authorities lists. Products (Product) are the
// vaccines the centre uses, each for a vaccine type (VaccinatieType).
#pragma once

#include "data/core/Database.h"
#include "pigeons/core/PigeonStore.h"

#include <QStringList>
#include <QVector>
#include <optional>

namespace avola {

struct VaccinationBatch {
    QString Datum;  // ISO date text
    qint32 IDProduct = 0;
    qint32 IDType = 0;
    QString Naam;            // the product
    QString VaccinatieType;  // the vaccine type's name
    int pigeons = 0;         // rows of the batch
    bool operator==(const VaccinationBatch&) const = default;
};

// The keys of the vaccination list, by date, vaccine type and badge; isoDate (a date as the
// database keeps it) lists that day only, an empty text every day.
QVector<qint32> VaccinationKeys(Database& db, const QString& isoDate = QString());
// The list's rows for these keys (in any order; a few hundred at once): IDVaccinatie, Datum,
// Ringcompleet, VaccinatieType, Naam.
QVector<Row> VaccinationRows(Database& db, const QVector<qint32>& keys);

// The vaccine types and the products, by name.
QVector<ListEntry> VaccineTypes(Database& db);
QVector<ListEntry> VaccineProducts(Database& db);

// Adds a product for the vaccine type with the next key; the name is kept trimmed. Returns
// the key, 0 when the database refused it (lastError).
qint32 AddProduct(Database& db, const QString& naam, qint32 idType);

// The pigeons a vaccination reaches. A facility (idHok): its active pigeons that are not
// race-only. Every facility (idHok 0): every active pigeon, race-only pigeons included, since
// they fly from the centre's lofts as well.
QVector<qint32> PigeonsToVaccinate(Database& db, qint32 idHok);

// Records the vaccination of the pigeons PigeonsToVaccinate gives, one row each with the next
// key, all in one transaction. Returns the rows written: 0 when there was no pigeon (nothing is
// written), -1 when the database refused (lastError).
int RecordVaccination(Database& db, const QString& isoDate, qint32 idProduct, qint32 idType, qint32 idHok);

// Every batch, newest first.
QVector<VaccinationBatch> VaccinationBatches(Database& db);
// The batch of that day, product and type; nothing when it has no rows.
std::optional<VaccinationBatch> FindVaccinationBatch(Database& db, const QString& isoDate, qint32 idProduct,
                                                     qint32 idType);
// The batches of that day given with a product of that name (letter case and outer blanks
// do not count), optionally of one vaccine type (idType 0: any).
QVector<VaccinationBatch> VaccinationBatchesByProductName(Database& db, const QString& isoDate, const QString& naam,
                                                          qint32 idType = 0);
// The badges of the batch's pigeons, each pigeon once, in badge order.
QStringList BatchBadges(Database& db, const VaccinationBatch& batch);

}  // namespace avola
