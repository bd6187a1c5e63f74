// A small centre for the health tests: the register's fixture (housings, clients, pigeons) and
// the vaccine products and vaccinations written row by row.
#pragma once

#include "../pigeons/PigeonFixture.h"

namespace avola::test {

inline int AddProduct(Database& db, const QString& naam, int type)
{
    const int id = NextKey(db, "Product", "IDProduct");
    if (!db.exec("INSERT INTO Product (IDProduct, Naam, IDtype) VALUES (:id, :n, :t)",
                 {{":id", id}, {":n", naam}, {":t", type}}))
        return 0;
    return id;
}

inline bool AddVaccination(Database& db, int duif, const QString& isoDate, int product, int type)
{
    return db.exec(
        "INSERT INTO Vaccinatie (IDVaccinatie, IDDuif, Datum, IDProduct, IDType) VALUES (:id, :d, :dt, "
        ":p, :t)",
        {{":id", NextKey(db, "Vaccinatie", "IDVaccinatie")},
         {":d", duif},
         {":dt", isoDate},
         {":p", product},
         {":t", type}});
}

inline int Count(Database& db, const QString& sql, const Params& params = {})
{
    return db.scalar(sql, params).toInt();
}

}  // namespace avola::test
