// Restoring an archive into a new folder: checked whole before anything is written, written
// into a passing folder, and named only once the database in it opens, upgrades and checks.
#include "backup/core/ArchiveFormat.h"
#include "backup/core/ArchiveScan.h"
#include "backup/core/BackupArchive.h"

#include "app/core/Texts.h"
#include "data/core/Database.h"
#include "data/core/Integrity.h"
#include "data/core/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <atomic>
#include <memory>

namespace avola {

namespace {

// The detail follows after one space; an empty detail leaves the message alone, so ("Cannot
// write:", "") gives "Cannot write:".
QString withDetail(const QString& message, const QString& detail)
{
    return detail.isEmpty() ? message : message + QLatin1Char(' ') + detail;
}

// Writes each file of the archive below root, refusing to write any path twice.
class FolderSink {
public:
    // root is the folder every restored path is joined below; RestoreCentreArchive passes the
    // staging folder.
    explicit FolderSink(const QString& root) : m_root(root) {}

    ArchiveSink sink()
    {
        // The three callbacks capture this, so the FolderSink must outlive every use of the
        // returned ArchiveSink; in RestoreCentreArchive both live in the same scope.
        return {[this](const QString& name) { return begin(name); },
                [this](const char* d, qint64 n) { return data(d, n); }, [this] { return end(); }};
    }
    QString error() const { return m_error; }

private:
    // Duplicates are looked for after the archive name is mapped to its restored path, so two
    // names that land on one path count as damage. NewOnly makes the open fail on an existing
    // file, so nothing already there is overwritten.
    bool begin(const QString& name)
    {
        const QString relative = RestoredRelativePath(name);
        if (m_written.contains(relative))
            return fail(withDetail(Text(6005, "The archive is damaged or incomplete:"), name));
        m_written.insert(relative);
        const QString path = QDir(m_root).filePath(relative);
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) return fail(path);
        m_file = std::make_unique<QFile>(path);
        if (!m_file->open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return fail(path + QStringLiteral(": ") + m_file->errorString());
        return true;
    }
    // Writes to the file that the last successful begin opened; a short write is a failure.
    bool data(const char* d, qint64 n)
    {
        if (m_file->write(d, n) != n) return fail(m_file->fileName() + QStringLiteral(": ") + m_file->errorString());
        return true;
    }
    bool end()
    {
        // The flush outcome is taken before close, which would otherwise hide a failed write of
        // the buffered tail.
        const bool ok = m_file->flush();
        m_file->close();
        if (!ok) return fail(m_file->fileName());
        return true;
    }
    // Only the first failure is kept, so later calls made after a refusal cannot replace the real
    // cause. It returns false so that callers can return fail(...) directly.
    bool fail(const QString& why)
    {
        if (m_error.isEmpty()) m_error = withDetail(Text(6018, "The restored files could not be written:"), why);
        return false;
    }

    QString m_root;
    // Restored relative paths written so far, used by begin to refuse a second write of one path.
    QSet<QString> m_written;
    std::unique_ptr<QFile> m_file;
    QString m_error;
};

bool isEmptyFolder(const QString& path)
{
    // Hidden and system entries count too, so a folder holding only hidden files is not empty.
    return QDir(path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// Opens the restored database, brings it to this program's layout and checks it.
QString openAndUpgrade(const QString& path, int taal, RestoreResult& r)
{
    // Each open gets its own connection name, such as "avola-restore-3", so successive restores
    // never reuse the name of a connection that is still registered.
    static std::atomic<int> counter{0};
    Database db(QStringLiteral("avola-restore-%1").arg(++counter));
    const Database::Acceptance accept = [](Database& d) { return CentreFileRefusal(d); };
    if (!db.open(path, OpenMode::MustExist, accept) || !UpgradeSchema(db, taal))
        return withDetail(Text(6019, "The restored database could not be opened or brought up to date:"),
                          db.lastError());
    // SQLite's integrity check answers the single text "ok" for a sound file; anything else is its
    // report, which becomes the detail of the refusal.
    const QString storage = db.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
    if (storage != QLatin1String("ok"))
        return withDetail(Text(6019, "The restored database could not be opened or brought up to date:"), storage);
    // Read after the upgrade, so it is the layout the restored file now has. Problems that
    // CheckIntegrity finds are returned with the result but do not refuse the restore.
    r.versionNow = db.userVersion();
    r.problems = CheckIntegrity(db);
    // Closed here so the file is not held open when the staging folder is renamed to the target.
    db.close();
    return QString();
}

}  // namespace

RestoreResult RestoreCentreArchive(const QString& archivePath, const QString& targetFolder, int taal,
                                   const BackupProgress& progress)
{
    RestoreResult r;
    // Captures r by reference, so what has been learnt so far (cancelled, manifest) goes back with
    // the error.
    const auto refused = [&](const QString& why) {
        r.ok = false;
        r.error = why;
        return r;
    };
    // First the whole archive is read and every sum checked; nothing is written yet.
    ArchiveScan scan;
    qint64 done = 0;
    // The archive is read twice, so the first pass reports against twice its size: a 100 MB
    // archive gives an estimate of 200 MB.
    const qint64 estimate = 2 * QFileInfo(archivePath).size();
    QString why = ScanCentreArchive(archivePath, scan, nullptr, progress, done, estimate, &r.cancelled);
    if (why.isEmpty()) why = CheckAgainstManifest(scan, &r.manifest);
    if (!why.isEmpty()) return refused(why);
    r.versionInArchive = r.manifest.schemaVersion;
    // Only newer layouts are refused; an older one is brought up to date after writing, in
    // openAndUpgrade.
    if (r.manifest.schemaVersion > CurrentSchemaVersion())
        return refused(Text(6020,
                            "The archive was made by a newer version of Avola (layout %1; this program knows "
                            "layouts up to %2). Restore it with that version.")
                           .arg(r.manifest.schemaVersion)
                           .arg(CurrentSchemaVersion()));

    const QFileInfo target(targetFolder);
    // An empty name, an existing file, or a folder with any entry is refused; a missing folder or
    // an empty one is accepted.
    if (targetFolder.trimmed().isEmpty() || (target.exists() && (!target.isDir() || !isEmptyFolder(targetFolder))))
        return refused(withDetail(Text(6021, "A backup is restored only into a new or empty folder:"), targetFolder));
    const QString parent = target.absolutePath();
    // The parent is made now so its free space can be measured and the staging folder placed in
    // it.
    if (!QDir().mkpath(parent))
        return refused(withDetail(Text(6018, "The restored files could not be written:"), parent));
    // A margin of 16 MiB over the manifest's total: 100 MiB of contents needs 116 MiB free. When
    // the storage cannot be queried, the check is skipped.
    const qint64 needed = r.manifest.totalSize() + 16 * 1024 * 1024;
    const QStorageInfo space(parent);
    if (space.isValid() && space.bytesAvailable() >= 0 && space.bytesAvailable() < needed)
        return refused(withDetail(Text(6022, "There is not enough free space to restore into:"), parent));

    // Written into a passing folder beside the target: a restore that stops leaves no folder
    // that looks like a restored centre.
    QTemporaryDir staging(
        QDir(parent).filePath(QLatin1Char('.') + target.fileName() + QStringLiteral("-restoring-XXXXXX")));
    // The staging folder sits in the target's parent under the name ".<target name>-restoring-"
    // plus six random characters, so the final rename stays on the same volume. If the restore
    // returns early, QTemporaryDir deletes the folder with everything in it.
    if (!staging.isValid())
        return refused(withDetail(Text(6018, "The restored files could not be written:"), staging.errorString()));
    FolderSink files(staging.path());
    const ArchiveSink sink = files.sink();
    ArchiveScan written;
    // The progress total is corrected now that the real size is known: 200 MB already counted plus
    // 80 MB of contents gives 280 MB.
    const qint64 total = done + r.manifest.totalSize();
    why = ScanCentreArchive(archivePath, written, &sink, progress, done, total, &r.cancelled);
    // An error from the scan itself is kept first; the sink's own error is used only when the scan
    // reported none.
    if (why.isEmpty() && !files.error().isEmpty()) why = files.error();
    // The archive is read twice; what was written must be what was checked.
    if (why.isEmpty()) why = CheckAgainstManifest(written, nullptr);
    if (!why.isEmpty()) return refused(why);

    const QDir root(staging.path());
    // The database's place in the restored folder comes from the manifest, mapped in the same way
    // as every written file.
    const QString dbName = RestoredRelativePath(r.manifest.database);
    why = openAndUpgrade(root.filePath(dbName), taal, r);
    if (!why.isEmpty()) return refused(why);

    // An empty target folder that already exists is removed first, because the rename will not
    // replace an existing folder; rmdir succeeds only on an empty folder.
    if (target.exists() && !QDir().rmdir(targetFolder))
        return refused(withDetail(Text(6021, "A backup is restored only into a new or empty folder:"), targetFolder));
    if (!QDir().rename(staging.path(), targetFolder))
        return refused(withDetail(Text(6018, "The restored files could not be written:"), targetFolder));
    // Without this, the QTemporaryDir destructor would try to delete its path once more, even
    // though the folder now has the target's name.
    staging.setAutoRemove(false);

    // Named done_ because done already holds the progress count.
    const QDir done_(targetFolder);
    r.folder = done_.absolutePath();
    r.databasePath = done_.filePath(dbName);
    r.pictureFolder = done_.filePath(QLatin1String(kRestoredPictureFolder)) + QLatin1Char('/');
    // Files under config/ and settings/ give the record and settings paths; when several match,
    // the last one in the manifest wins.
    for (const ArchivedFile& f : r.manifest.files) {
        if (f.path.startsWith(QLatin1String("config/")))
            r.configRecordPath = done_.filePath(RestoredRelativePath(f.path));
        if (f.path.startsWith(QLatin1String("settings/")))
            r.settingsPath = done_.filePath(RestoredRelativePath(f.path));
    }
    r.ok = true;
    return r;
}

}  // namespace avola
