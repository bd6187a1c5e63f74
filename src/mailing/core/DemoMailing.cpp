#include "mailing/core/DemoMailing.h"

#include "data/core/Database.h"

namespace avola {

bool FillDemoMailing(Database& db, DemoMailingSummary* summary)
{
    const bool ok = db.transaction([&] {
        // One client in twelve writes in English: expatriates and British members.
        return db.execute(QStringLiteral("UPDATE Klanten SET Taal = 'E' WHERE Kontakt = 0 AND IDklant % 12 = 5")) >=
                   0 &&
               db.execute(QStringLiteral("UPDATE Klanten SET Vlag = -1 WHERE Kontakt = 0")) >= 0;
    });
    if (!ok) return false;
    if (summary) {
        DemoMailingSummary s;
        s.onLabelList =
            db.scalar(QStringLiteral("SELECT count(*) FROM Klanten WHERE Kontakt = 0 AND Vlag <> 0")).toInt();
        // Counted, not read: the letters themselves are the run's business, and a large centre's
        // demo should not wait for them.
        const auto counts = db.first(QStringLiteral(
            "SELECT coalesce(sum(CASE WHEN coalesce(trim(Email), '') <> '' THEN 1 ELSE 0 END), 0) AS byMail, "
            "coalesce(sum(CASE WHEN coalesce(trim(Email), '') = '' THEN 1 ELSE 0 END), 0) AS onPaper "
            "FROM Klanten WHERE EXISTS (SELECT 1 FROM Duiven INNER JOIN Status ON Duiven.IDStatus = Status.IDStatus "
            "WHERE Duiven.IDEigenaar = Klanten.IDklant AND Status.Actief <> 0 AND Duiven.EnkelSpeler = 0)"));
        if (counts) {
            s.byMail = int(counts->integer(QStringLiteral("byMail")));
            s.onPaper = int(counts->integer(QStringLiteral("onPaper")));
        }
        *summary = s;
    }
    return true;
}

}  // namespace avola
