#include "mailing/core/DemoMailing.h"

#include "data/core/Database.h"
#include "mailing/core/StatusLetterStore.h"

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
        s.onLabelList = db.scalar(QStringLiteral("SELECT count(*) FROM Klanten WHERE Kontakt = 0 AND Vlag <> 0")).toInt();
        for (const OwnerLetter& o : StatusLetterOwners(db)) ++(o.hasEmail() ? s.byMail : s.onPaper);
        *summary = s;
    }
    return true;
}

}  // namespace avola
