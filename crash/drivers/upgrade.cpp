// The upgrade of an older centre: the copy taken before it, and the steps, in one go. After a
// kill the file is the old layout or the new one, never between, and a copy under the name one
// would restore from is always a whole database.
#include "CrashHarness.h"

#include "data/core/Database.h"
#include "data/core/DemoCentre.h"
#include "data/core/Schema.h"

#include <QDir>

using namespace avola;
using namespace avola::crash;

AVOLA_CRASH_DRIVER(
    QStringLiteral("upgrade"), QStringLiteral("an older centre brought up to date"),
    [](CrashContext& c) {
        Database db(QStringLiteral("crash-old"));
        return db.open(c.centre(), OpenMode::CreateIfMissing) &&
               db.transaction([&] { return CreateSchema(db, 1, {SchemaSteps().first()}) && FillDemoCentre(db, 3, 1); });
    },
    [](CrashContext& c) { OpenCentre(c); },
    [](CrashContext& c, QStringList& problems) {
        if (c.db->userVersion() != CurrentSchemaVersion())
            problems << QStringLiteral("the centre was not brought up to date");
        for (const QString& name : QDir(c.folder).entryList({QStringLiteral("*.bak")})) {
            Database copy(QStringLiteral("crash-backup"));
            if (!copy.open(c.file(name), OpenMode::MustExist) ||
                copy.scalar(QStringLiteral("PRAGMA integrity_check")).toString() != QLatin1String("ok") ||
                copy.userVersion() != 1)
                problems << QStringLiteral("the copy %1 is not a whole database").arg(name);
        }
    },
    /*freshEachKill=*/true, /*opensItself=*/true)
