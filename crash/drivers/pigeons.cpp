// Saving pigeons: new pigeons and re-badged ones, with badges typed in every spelling (lower
// case, trailing blanks) and often one that is already carried.
#include "CrashHarness.h"

#include "data/core/Database.h"
#include "pigeons/core/PigeonStore.h"

using namespace avola;
using namespace avola::crash;

namespace {
// Picks one of three spellings with the next draw: "K1234" comes back as "k1234", "K1234  " or
// unchanged.
QString typed(std::mt19937& r, const QString& s)
{
    switch (r() % 3) {
        case 0:
            return s.toLower();
        case 1:
            return s + QStringLiteral("  ");
        default:
            return s;
    }
}
}  // namespace

AVOLA_CRASH_DRIVER(
    QStringLiteral("pigeon-save"), QStringLiteral("new and re-badged pigeons, badges in any spelling"),
    [](CrashContext& c) { return MakeCentre(c, 1); },
    [](CrashContext& c) {
        Database& db = *c.db;
        for (;;) {
            // Rings run from 1000 to 1399, so within a few hundred saves a badge that is already
            // carried turns up often.
            const QString ring = QString::number(1000 + c.random() % 400);
            Pigeon p;
            if (c.random() % 2 == 0) {
                // Half the time an existing pigeon is re-badged; with no pigeons yet, or when
                // LoadPigeon gives nothing, the code falls through to a new pigeon.
                const auto keys = PigeonBrowseKeys(db);
                if (const auto old = keys.isEmpty() ? std::nullopt : LoadPigeon(db, keys[c.random() % keys.size()])) {
                    p = *old;
                    p.RingCode = typed(c.random, QStringLiteral("K") + ring);
                    p.Naam = QStringLiteral("Edited ") + ring;
                    // old->badge() comes from the loaded copy, so it is the badge from before
                    // RingCode was changed on p.
                    SavePigeon(db, p, QString(), old->badge());
                    continue;
                }
            }
            p.LandCode = typed(c.random, QStringLiteral("be"));
            p.Jaar = QStringLiteral("24");
            p.RingCode = typed(c.random, QStringLiteral("K") + ring);
            p.Naam = QStringLiteral("Crash ") + ring;
            p.IDKleur = 1;
            p.IDGeslacht = 1;
            p.IDStatus = 1;
            p.IDHok = 1;
            // A new pigeon gets a fixed date and no old badge.
            SavePigeon(db, p, QStringLiteral("01/05/2024"), std::nullopt);
        }
    },
    nullptr)
