/*
 * Shared pieces of the crash test: a registry of drivers filled by static Registrar objects before
 * main runs, helpers that make and open a centre file in a driver's folder, and the checks every
 * centre must pass after a kill. Drivers() keeps its list in a function-local static, so
 * registrations made from other files' static initialisers find it constructed whatever order
 * those files are initialised in. MakeCentre writes the layout and the demo data inside one
 * transaction on a connection of its own, while OpenCentre opens the file on the context's
 * connection through a refusal check and then upgrades it. CommonChecks appends every problem it
 * finds to the caller's list rather than stopping at the first.
 */
#include "CrashHarness.h"

#include "data/core/Database.h"
#include "data/core/DemoCentre.h"
#include "data/core/Integrity.h"
#include "data/core/Schema.h"
#include "data/core/Values.h"

#include <QDir>
#include <QHash>

namespace avola::crash {

// The centre is always centre.db in the driver's folder; check() looks for this path before
// opening it.
QString CrashContext::centre() const
{
    return file(QStringLiteral("centre.db"));
}
QString CrashContext::file(const QString& name) const
{
    return QDir(folder).filePath(name);
}

// Constructed on first use, so a Registrar in any file can append to it during static
// initialisation.
QVector<Driver>& Drivers()
{
    static QVector<Driver> all;
    return all;
}

// One Registrar per AVOLA_CRASH_DRIVER line; constructing it is what registers the driver.
Registrar::Registrar(Driver d)
{
    Drivers().push_back(std::move(d));
}

bool MakeCentre(CrashContext& c, int demoSize)
{
    // A connection of its own, since prepare runs with the context's db set to nullptr.
    Database db(QStringLiteral("crash-prepare"));
    return db.open(c.centre(), OpenMode::CreateIfMissing) &&
           db.transaction([&] { return CreateSchema(db, 1) && FillDemoCentre(db, demoSize, 1); });
}

bool OpenCentre(CrashContext& c)
{
    // The upgrade runs only when the open succeeded, because && stops at the first false.
    return c.db->open(c.centre(), OpenMode::MustExist, [](Database& d) { return CentreFileRefusal(d); }) &&
           UpgradeSchema(*c.db, 1);
}

void CommonChecks(Database& db, QStringList& problems)
{
    // Anything but the single text ok is reported together with what SQLite returned.
    const QString integrity = db.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
    if (integrity != QLatin1String("ok")) problems << QStringLiteral("integrity_check: ") + integrity;
    problems << CheckIntegrity(db);

    // One badge text per badge, and no badge or transponder code twice in its stored spelling.
    QHash<QString, qint64> badges, codes;
    auto q = db.select(QStringLiteral("SELECT IDDuif, LandCode, Jaar, RingCode, Ringcompleet, ELCode FROM Duiven"));
    while (q && q->next()) {
        const qint64 id = q->value(0).toLongLong();
        const QString land = q->value(1).toString(), jaar = q->value(2).toString(), ring = q->value(3).toString();
        // The stored badge text must be the parts joined as land, year, a dash, ring: parts AB, 21
        // and 1234 must read AB21-1234.
        if (q->value(4).toString() != land + jaar + QLatin1Char('-') + ring)
            problems << QStringLiteral("pigeon %1: badge text %2 does not match its parts")
                            .arg(id)
                            .arg(q->value(4).toString());
        // Each part goes through KeyText before the comparison, so two spellings that KeyText maps
        // to the same text count as one badge; the '|' keeps ("A", "B1") apart from ("AB", "1").
        const QString key = KeyText(land) + QLatin1Char('|') + KeyText(jaar) + QLatin1Char('|') + KeyText(ring);
        if (badges.contains(key))
            problems << QStringLiteral("pigeons %1 and %2 carry the same badge").arg(badges[key]).arg(id);
        // The insert overwrites, so a third pigeon with the same badge is reported against the
        // second.
        badges.insert(key, id);
        const QString code = KeyText(q->value(5).toString());
        // Pigeons without a transponder code are skipped, so many empty codes never count as
        // duplicates.
        if (!code.isEmpty() && codes.contains(code))
            problems << QStringLiteral("pigeons %1 and %2 carry the same transponder code").arg(codes[code]).arg(id);
        if (!code.isEmpty()) codes.insert(code, id);
    }
    QHash<QString, qint64> numbers;
    // Clients without a number are left out by the query; the numbers are compared through
    // KeyText, as the badges are.
    for (const Row& r : db.rows(QStringLiteral("SELECT IDklant, KlantNummer FROM Klanten WHERE KlantNummer <> ''"))) {
        const QString key = KeyText(r.text(QStringLiteral("KlantNummer")));
        const qint64 id = r.integer(QStringLiteral("IDklant"));
        if (numbers.contains(key))
            problems << QStringLiteral("clients %1 and %2 have the same number %3").arg(numbers[key]).arg(id).arg(key);
        numbers.insert(key, id);
    }
}

}  // namespace avola::crash
