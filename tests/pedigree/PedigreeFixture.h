// Pedigrees written row by row: ancestor pairs and the pointers of a pigeon, so that each test
// knows exactly which pair stands where.
#pragma once

#include "../pigeons/PigeonFixture.h"
#include "pedigree/core/AncestryModel.h"

#include <initializer_list>

namespace avola::test {

inline Badge B(const QString& land, const QString& jaar, const QString& ring)
{
    return {land, jaar, ring};
}

// A new pair row, even when the same couple has one (as an old file may hold).
inline int AddPair(Database& db, const Badge& male, const Badge& female)
{
    const int id = NextKey(db, "Afstamming", "IDAfstamming");
    if (!db.exec("INSERT INTO Afstamming (IDAfstamming, LandDuiver, JaarDuiver, Duiver, LandDuivin, JaarDuivin, "
                 "Duivin) VALUES (:id, :ml, :mj, :mr, :fl, :fj, :fr)",
                 {{":id", id},
                  {":ml", male.land},
                  {":mj", male.jaar},
                  {":mr", male.ring},
                  {":fl", female.land},
                  {":fj", female.jaar},
                  {":fr", female.ring}}))
        return 0;
    return id;
}

// Sets pointers of a pigeon by pair code: {{11, pair}, {21, pair}, ...}.
inline bool SetPointers(Database& db, int idDuif, std::initializer_list<std::pair<int, int>> pointers)
{
    for (const auto& [code, pair] : pointers) {
        const QString column = code == 11 ? QString("IDOuders") : QString("IDGraad%1").arg(code);
        if (db.execute(QString("UPDATE Duiven SET %1 = :p WHERE IDDuif = :id").arg(column),
                       {{":p", pair}, {":id", idDuif}}) != 1)
            return false;
    }
    return true;
}

inline int Pointer(Database& db, int idDuif, int code)
{
    const QString column = code == 11 ? QString("IDOuders") : QString("IDGraad%1").arg(code);
    return db.scalar(QString("SELECT %1 FROM Duiven WHERE IDDuif = :id").arg(column), {{":id", idDuif}}).toInt();
}

inline int Count(Database& db, const QString& table)
{
    return db.scalar(QString("SELECT count(*) FROM %1").arg(table)).toInt();
}

}  // namespace avola::test
