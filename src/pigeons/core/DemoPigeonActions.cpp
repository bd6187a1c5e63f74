#include "pigeons/core/DemoPigeonActions.h"

#include "data/core/Database.h"

namespace avola {

bool FillDemoPigeonActions(Database& db, int size, int taal)
{
    Q_UNUSED(size);
    Q_UNUSED(taal);
    return db.transaction([&] {
        // One in three pigeons entered for the fond goes on to the large fond (bit 8), so the
        // fifth bet box and the receipt's "LF" column have something to show.
        return db.exec(QStringLiteral("UPDATE Duiven SET InzetWedstrijd = InzetWedstrijd + 8 WHERE EnkelSpeler = 0 "
                                      "AND (InzetWedstrijd / 4) % 2 = 1 AND (InzetWedstrijd / 8) % 2 = 0 "
                                      "AND IDDuif % 3 = 0")) &&
               // Every pigeon on offer carries the for-sale mark that making it active clears.
               db.exec(QStringLiteral("INSERT INTO ForSale (IDDuif, actived) SELECT Verkoop.IDDuif, -1 FROM Verkoop "
                                      "WHERE Verkoop.Actived <> 0 AND Verkoop.IDDuif NOT IN "
                                      "(SELECT ForSale.IDDuif FROM ForSale)"));
    });
}

}  // namespace avola
