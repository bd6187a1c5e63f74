#include "app/core/Startup.h"

#include "app/core/Session.h"
#include "data/core/Schema.h"

#include <QFileInfo>

namespace avola {

bool ScreenLargeEnough(int widthPixels, int heightPixels)
{
    constexpr int twipsPerPixel = 15;
    return heightPixels * twipsPerPixel > 9000 && widthPixels * twipsPerPixel > 12000;
}

namespace {
bool prepareSchema(Session& session, bool isNew, QString* reason)
{
    Database& db = session.db();
    const bool ok = isNew ? CreateSchema(db, session.settings().Taal) : UpgradeSchema(db, session.settings().Taal);
    if (!ok && reason) *reason = db.lastError();
    return ok;
}
}  // namespace

OpenOutcome OpenDatabase(Session& session, QString* reason)
{
    SettingsRecord& s = session.settings();
    Database& db = session.db();
    if (!s.DatabaseConfigured) {
        const bool isNew = !QFileInfo::exists(s.DatabasePath) || QFileInfo(s.DatabasePath).size() == 0;
        if (!db.open(s.DatabasePath, OpenMode::CreateIfMissing) || !prepareSchema(session, isNew, reason)) {
            if (reason && reason->isEmpty()) *reason = db.lastError();
            db.close();
            return OpenOutcome::Failed;
        }
        SettingsStore::setText(QStringLiteral("Database"), QStringLiteral("Database"), s.DatabasePath);
        s.DatabaseConfigured = true;
        return isNew ? OpenOutcome::CreatedNew : OpenOutcome::Opened;
    }
    if (!db.open(s.DatabasePath, OpenMode::MustExist) || !prepareSchema(session, false, reason)) {
        if (reason && reason->isEmpty()) *reason = db.lastError();
        db.close();
        return OpenOutcome::Failed;
    }
    return OpenOutcome::Opened;
}

bool OpenOtherDatabase(Session& session, const QString& path, QString* reason)
{
    Database& db = session.db();
    if (!db.open(path, OpenMode::MustExist) || !prepareSchema(session, false, reason)) {
        if (reason && reason->isEmpty()) *reason = db.lastError();
        db.close();
        return false;
    }
    session.settings().DatabasePath = path;
    session.settings().DatabaseConfigured = true;
    SettingsStore::setText(QStringLiteral("Database"), QStringLiteral("Database"), path);
    return true;
}

}  // namespace avola
