// A breeding loft written row by row: boxes and youngsters with known keys, beside the pigeons
// and pedigrees of the pedigree fixture.
#pragma once

#include "../pedigree/PedigreeFixture.h"

namespace avola::test {

struct BoxSpec {
    QString omschrijving = "Box A-01";
    Badge male = {"BE", "21", "100"};
    Badge female = {"NL", "22", "200"};
    bool open = true;
    QVariant kweekBegin = QString("2025-03-01");
};

inline int AddBox(Database& db, const BoxSpec& b)
{
    const int id = NextKey(db, "Bakken", "IDBak");
    if (!db.exec("INSERT INTO Bakken (IDBak, Omschrijving, LandcodeM, JaarM, RingcodeM, LandcodeV, JaarV, RingcodeV, "
                 "BakOpen, KweekBegin) VALUES (:id, :o, :lm, :jm, :rm, :lv, :jv, :rv, :open, :begin)",
                 {{":id", id},
                  {":o", b.omschrijving},
                  {":lm", b.male.land},
                  {":jm", b.male.jaar},
                  {":rm", b.male.ring},
                  {":lv", b.female.land},
                  {":jv", b.female.jaar},
                  {":rv", b.female.ring},
                  {":open", b.open ? -1 : 0},
                  {":begin", b.kweekBegin}}))
        return 0;
    return id;
}

// A youngster row as an older file may hold it: nothing checked.
inline int AddYoungster(Database& db, int box, const Badge& badge, int ronde = 1, int sex = 1,
                        const QVariant& born = QString("2025-04-02"))
{
    const int id = NextKey(db, "Kweek", "IDKweek");
    if (!db.exec("INSERT INTO Kweek (IDKweek, IDBak, Landcode, Jaar, Ringcode, IDKleur, IDGeslacht, GeboorteDatum, "
                 "Ronde) VALUES (:id, :b, :l, :j, :r, 2, :s, :g, :ronde)",
                 {{":id", id},
                  {":b", box},
                  {":l", badge.land},
                  {":j", badge.jaar},
                  {":r", badge.ring},
                  {":s", sex},
                  {":g", born},
                  {":ronde", ronde}}))
        return 0;
    return id;
}

}  // namespace avola::test
