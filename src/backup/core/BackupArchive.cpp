/*
 * Writes, scans and checks centre archives with libarchive. WriteCentreArchive snapshots the
 * database and plans the other files. Writer then streams them into a gzip tar under a ".part"
 * name, with the manifest last, and the file is flushed to disk, read back through
 * VerifyCentreArchive and only then renamed. Verifying runs ScanCentreArchive, which hashes every
 * entry and collects the manifest's bytes, and then CheckAgainstManifest, which compares those
 * sizes and sums with the parsed manifest. Each failure path while writing removes both the
 * ".part" file and the database snapshot.
 */
#include "backup/core/BackupArchive.h"

#include "app/core/Texts.h"
#include "backup/core/ArchiveFormat.h"
#include "backup/core/ArchiveScan.h"
#include "backup/core/DatabaseSnapshot.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <unistd.h>

namespace avola {

namespace {

// The size of each read and write piece, 256 KiB; it is also the block size given to libarchive
// when an archive is opened for reading.
constexpr qint64 kChunk = 256 * 1024;
// A manifest entry longer than 16 MiB is treated as damage, which bounds how much of one entry is
// held in memory.
constexpr qint64 kLargestManifest = 16 * 1024 * 1024;

QString withDetail(const QString& message, const QString& detail)
{
    return detail.isEmpty() ? message : message + QLatin1Char(' ') + detail;
}

QString archiveMessage(archive* a)
{
    // libarchive may have no message; the empty string then lets withDetail drop the detail.
    const char* m = archive_error_string(a);
    return m ? QString::fromUtf8(m) : QString();
}

// One file to put into the archive: its name there and where it is read from.
struct Planned {
    QString name;
    QString source;
};

// Canonical paths resolve links and ".." on both sides. Appending '/' keeps "/a/bc" from counting
// as below "/a/b". A folder that does not exist canonicalizes to empty and gives false.
bool isBelow(const QString& path, const QString& folder)
{
    if (folder.isEmpty()) return false;
    const QString f = QFileInfo(folder).canonicalFilePath();
    const QString p = QFileInfo(path).canonicalFilePath();
    return !f.isEmpty() && p.startsWith(f + QLatin1Char('/'));
}

// An archive (or one being written) in the backup folder: should that folder lie inside the
// pictures, the archives must not go into the next archive.
bool isOwnArchive(const QString& path, const QString& backupFolder)
{
    // The name test matches ".tar.gz" anywhere, so the archive being written ("….tar.gz.part") and
    // its snapshot ("….tar.gz.db.part") are caught as well as finished archives. The file must
    // then lie directly in the backup folder or anywhere below it.
    const QFileInfo file(path);
    if (!file.fileName().startsWith(QLatin1String("Avola-")) || !file.fileName().contains(QLatin1String(".tar.gz")))
        return false;
    const QString folder = QFileInfo(backupFolder).canonicalFilePath();
    return !folder.isEmpty() && (file.canonicalPath() == folder || isBelow(path, backupFolder));
}

// The files of a centre besides its database, in a fixed order; skipFolder is the folder the
// archive is written to.
QVector<Planned> planFiles(const CentreSources& s, const QString& skipFolder)
{
    // Order of the plan: config record, settings file, templates by name, then pictures sorted by
    // relative path. The caller adds the database ahead of all of them.
    QVector<Planned> plan;
    auto add = [&](const QString& top, const QString& relative, const QString& source) {
        plan.append({top + QLatin1Char('/') + relative, source});
    };
    // Only existing regular files are planned; a missing record or settings file is left out
    // without error.
    if (!s.configRecordPath.isEmpty() && QFileInfo(s.configRecordPath).isFile())
        add(QStringLiteral("config"), QFileInfo(s.configRecordPath).fileName(), s.configRecordPath);
    if (!s.settingsPath.isEmpty() && QFileInfo(s.settingsPath).isFile())
        add(QStringLiteral("settings"), QFileInfo(s.settingsPath).fileName(), s.settingsPath);
    if (!s.templateFolder.isEmpty()) {
        QDir dir(s.templateFolder);
        const QStringList names =
            dir.entryList({QStringLiteral("*.WBP"), QStringLiteral("*.WBR")}, QDir::Files, QDir::Name);
        for (const QString& n : names) add(QStringLiteral("templates"), n, dir.filePath(n));
    }
    if (!s.pictureFolder.isEmpty() && QFileInfo(s.pictureFolder).isDir()) {
        const QDir root(s.pictureFolder);
        QStringList found;
        // Without QDir::Hidden, hidden files are not listed.
        QDirIterator it(s.pictureFolder, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!isOwnArchive(path, skipFolder)) found << root.relativeFilePath(path);
        }
        // Sorting makes the order of entries independent of the order in which the file system
        // lists them.
        found.sort();
        // A picture whose relative path IsArchiveName refuses is dropped from the plan rather than
        // failing the backup.
        for (const QString& r : found)
            if (IsArchiveName(QStringLiteral("pictures/") + r)) add(QStringLiteral("pictures"), r, root.filePath(r));
    }
    return plan;
}

// Wraps one libarchive write handle, used as open, then addFile and addBytes, then close; the
// destructor frees the handle on every path. Progress counts file bytes across all addFile calls
// against the total fixed at construction.
class Writer {
public:
    Writer(const BackupProgress& progress, qint64 total) : m_progress(progress), m_total(total) {}
    ~Writer()
    {
        if (m_a) archive_write_free(m_a);
    }

    bool open(const QString& path)
    {
        m_a = archive_write_new();
        // archive_write_new returns null only when it cannot allocate.
        if (!m_a) return fail(QStringLiteral("out of memory"));
        if (archive_write_add_filter_gzip(m_a) != ARCHIVE_OK ||
            archive_write_set_format_pax_restricted(m_a) != ARCHIVE_OK ||
            archive_write_open_filename(m_a, QFile::encodeName(path).constData()) != ARCHIVE_OK)
            return fail(archiveMessage(m_a));
        return true;
    }

    // Adds one file, read in pieces; its sum goes into the manifest.
    bool addFile(const QString& name, const QString& source, BackupManifest& manifest)
    {
        QFile f(source);
        if (!f.open(QIODevice::ReadOnly))
            return fail(withDetail(Text(6002, "A file of the centre could not be read:"), source));
        // The size is taken once, before the header, and the header promises exactly that many
        // bytes to the tar stream.
        const qint64 size = f.size();
        if (!header(name, size, QFileInfo(source).lastModified().toSecsSinceEpoch())) return false;
        QCryptographicHash sum(QCryptographicHash::Sha256);
        QByteArray buffer(kChunk, Qt::Uninitialized);
        qint64 written = 0;
        while (written < size) {
            // It never asks for more than what remains of the promised size, so a file that grew
            // is caught by atEnd below instead of overrunning its entry.
            const qint64 n = f.read(buffer.data(), qMin(kChunk, size - written));
            // A file that shrank ends the loop early, and written != size then reports it.
            if (n <= 0) break;
            sum.addData(QByteArrayView(buffer.constData(), n));
            if (archive_write_data(m_a, buffer.constData(), size_t(n)) != n) return fail(archiveMessage(m_a));
            written += n;
            m_done += n;
            // A cancel sets m_cancelled rather than m_error, so the caller can tell it apart from
            // a failure.
            if (m_progress && !m_progress(m_done, m_total)) {
                m_cancelled = true;
                return false;
            }
        }
        // A file that shrank or grew while it was read would be stored cut off or padded.
        if (written != size || !f.atEnd())
            return fail(withDetail(Text(6003, "A file of the centre changed while it was being saved:"), source));
        manifest.files.append({name, size, QString::fromLatin1(sum.result().toHex())});
        return true;
    }

    // Used for the manifest: stamped with the current time, not hashed, and not counted in
    // progress.
    bool addBytes(const QString& name, const QByteArray& bytes)
    {
        if (!header(name, bytes.size(), QDateTime::currentSecsSinceEpoch())) return false;
        if (archive_write_data(m_a, bytes.constData(), size_t(bytes.size())) != bytes.size())
            return fail(archiveMessage(m_a));
        return true;
    }

    bool close()
    {
        // Closing writes the gzip trailer; if it fails, the end of the file may be missing.
        const int rc = archive_write_close(m_a);
        if (rc != ARCHIVE_OK) return fail(archiveMessage(m_a));
        return true;
    }

    QString error() const { return m_error; }
    bool cancelled() const { return m_cancelled; }

private:
    // Every entry is a regular file with mode 0644, its UTF-8 name and an mtime in whole seconds;
    // the entry object is freed right after the header is written.
    bool header(const QString& name, qint64 size, qint64 mtime)
    {
        archive_entry* e = archive_entry_new();
        archive_entry_update_pathname_utf8(e, name.toUtf8().constData());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_entry_set_size(e, size);
        archive_entry_set_mtime(e, time_t(mtime), 0);
        const int rc = archive_write_header(m_a, e);
        archive_entry_free(e);
        if (rc != ARCHIVE_OK) return fail(archiveMessage(m_a));
        return true;
    }
    bool fail(const QString& why)
    {
        // Only the first reason is kept, so a later failure cannot hide the one that came first.
        if (m_error.isEmpty()) m_error = why;
        return false;
    }

    archive* m_a = nullptr;
    BackupProgress m_progress;
    qint64 m_total = 0;
    qint64 m_done = 0;
    bool m_cancelled = false;
    QString m_error;
};

// The archive's bytes on the disk before it takes its name: a power cut after the rename must
// not leave a named archive whose end was still in memory.
bool flushToDisk(const QString& path)
{
    // fsync goes through a new read-only descriptor on the path, after the Writer has closed its
    // own.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

QString ScanCentreArchive(const QString& path, ArchiveScan& out, const ArchiveSink* sink,
                          const BackupProgress& progress, qint64& done, qint64 total, bool* cancelled)
{
    // Reset first, so the flag stays false on every return path other than the cancel below.
    if (cancelled) *cancelled = false;
    const QString damaged = Text(6005, "The archive is damaged or incomplete:");
    if (!QFileInfo(path).isFile()) return withDetail(Text(6004, "The archive cannot be found:"), path);
    archive* a = archive_read_new();
    // finish frees the read handle on every return path.
    const auto finish = [a](const QString& result) {
        archive_read_free(a);
        return result;
    };
    archive_read_support_filter_gzip(a);
    archive_read_support_format_tar(a);
    if (archive_read_open_filename(a, QFile::encodeName(path).constData(), size_t(kChunk)) != ARCHIVE_OK)
        return finish(withDetail(Text(6006, "This file is not an Avola backup archive."), archiveMessage(a)));
    QSet<QString> seen;
    QByteArray buffer(kChunk, Qt::Uninitialized);
    for (;;) {
        archive_entry* e = nullptr;
        const int rc = archive_read_next_header(a, &e);
        if (rc == ARCHIVE_EOF) break;
        // Codes below ARCHIVE_WARN are the failing ones; a warning is accepted and its entry is
        // read.
        if (rc < ARCHIVE_WARN) {
            // Garbage where the first header should be: not an archive of ours at all.
            if (seen.isEmpty() && !out.hasManifest)
                return finish(withDetail(Text(6006, "This file is not an Avola backup archive."), archiveMessage(a)));
            return finish(withDetail(damaged, archiveMessage(a)));
        }
        const char* utf8 = archive_entry_pathname_utf8(e);
        // Falls back to the raw name when libarchive cannot give it as UTF-8.
        const QString name = QString::fromUtf8(utf8 ? utf8 : archive_entry_pathname(e));
        // Links, folders and unknown names do not stop the scan; they are collected for
        // CheckAgainstManifest to refuse.
        if (archive_entry_filetype(e) != AE_IFREG || !IsArchiveName(name)) {
            out.badNames << name;
            continue;
        }
        // Two entries claiming one name count as damage.
        if (seen.contains(name)) return finish(withDetail(damaged, name));
        seen.insert(name);
        const bool isManifest = name == QLatin1String(kManifestName);
        const bool toSink = sink && !isManifest;
        // A sink callback that returns false ends the scan with an empty string.
        if (toSink && !sink->begin(name)) return finish(QString());
        QCryptographicHash sum(QCryptographicHash::Sha256);
        qint64 size = 0;
        for (;;) {
            const la_ssize_t n = archive_read_data(a, buffer.data(), size_t(buffer.size()));
            if (n == 0) break;
            if (n < 0) return finish(withDetail(damaged, archiveMessage(a)));
            size += n;
            if (isManifest) {
                // The check runs before the append, so out.manifest never grows past
                // kLargestManifest.
                if (out.manifest.size() + n > kLargestManifest) return finish(withDetail(damaged, name));
                out.manifest.append(buffer.constData(), n);
                continue;
            }
            sum.addData(QByteArrayView(buffer.constData(), n));
            if (toSink && !sink->data(buffer.constData(), n)) return finish(QString());
            // done counts only the unpacked bytes of files other than the manifest.
            done += n;
            if (progress && !progress(done, total)) {
                if (cancelled) *cancelled = true;
                return finish(Text(6007, "The work was cancelled."));
            }
        }
        if (toSink && !sink->end()) return finish(QString());
        if (isManifest)
            out.hasManifest = true;
        else
            out.entries.append({name, size, QString::fromLatin1(sum.result().toHex())});
    }
    return finish(QString());
}

// The checks run in a fixed order: manifest present, manifest parsed, no bad names, no duplicate
// listing, each entry listed and matching, each listed file present, and a database named.
QString CheckAgainstManifest(const ArchiveScan& scan, BackupManifest* manifest)
{
    const QString foreign = Text(6006, "This file is not an Avola backup archive.");
    // Without a manifest, entries that all have allowed names mean a backup cut short. No entries,
    // or any foreign name, means a foreign file.
    if (!scan.hasManifest) {
        // Our own names without the manifest that closes every archive: a backup cut short.
        if (scan.badNames.isEmpty() && !scan.entries.isEmpty())
            return withDetail(Text(6005, "The archive is damaged or incomplete:"),
                              Text(6008, "its list of contents is missing."));
        return foreign;
    }
    // An unreadable manifest, or one of a format version not known here, counts as foreign before
    // any name is looked at.
    const auto parsed = ManifestFromJson(scan.manifest);
    if (!parsed) return foreign;
    // A single bad name refuses the archive even when every listed file matches.
    if (!scan.badNames.isEmpty())
        return withDetail(Text(6009, "The archive holds a file that a backup never holds:"), scan.badNames.first());
    QHash<QString, ArchivedFile> listed;
    for (const ArchivedFile& f : parsed->files) {
        if (listed.contains(f.path)) return withDetail(Text(6005, "The archive is damaged or incomplete:"), f.path);
        listed.insert(f.path, f);
    }
    QSet<QString> present;
    // Example: if the manifest says 1200 bytes for "pictures/3.jpg" and the scan read 1199, the
    // check fails here and names that path. Sums are compared without regard to case.
    for (const ArchivedFile& e : scan.entries) {
        const auto it = listed.constFind(e.path);
        if (it == listed.constEnd())
            return withDetail(Text(6009, "The archive holds a file that a backup never holds:"), e.path);
        if (it->size != e.size || it->sha256.compare(e.sha256, Qt::CaseInsensitive) != 0)
            return withDetail(Text(6010, "A file in the archive differs from what was saved:"), e.path);
        present.insert(e.path);
    }
    // Catches listed files that the scan never met, e.g. a manifest with three files in an archive
    // holding two.
    for (const ArchivedFile& f : parsed->files)
        if (!present.contains(f.path))
            return withDetail(Text(6011, "A file of the backup is missing from the archive:"), f.path);
    // The database path must lie under "database/" and be among the files present.
    if (!parsed->database.startsWith(QLatin1String("database/")) || !present.contains(parsed->database))
        return Text(6012, "The archive holds no database.");
    // The caller's manifest is filled only when every check has passed.
    if (manifest) *manifest = *parsed;
    return QString();
}

ArchiveResult VerifyCentreArchive(const QString& archivePath, const BackupProgress& progress)
{
    ArchiveResult r;
    ArchiveScan scan;
    qint64 done = 0;
    const qint64 total = QFileInfo(archivePath).size();
    // The progress of a check counts the unpacked bytes; their total is known only from the
    // manifest at the end, so the file's size stands in for it.
    r.error = ScanCentreArchive(archivePath, scan, nullptr, progress, done, total, &r.cancelled);
    // The manifest is compared only when the scan read the archive to its end.
    if (r.error.isEmpty()) r.error = CheckAgainstManifest(scan, &r.manifest);
    r.ok = r.error.isEmpty();
    return r;
}

ArchiveResult WriteCentreArchive(const CentreSources& sources, const QString& archivePath,
                                 const QString& programVersion, const BackupProgress& progress)
{
    ArchiveResult r;
    // Both temporaries sit next to the final name, in the same folder.
    const QString part = archivePath + QStringLiteral(".part");
    const QString snapshot = archivePath + QStringLiteral(".db.part");
    // failed cleans up and returns a copy of r; the cancel path calls it only for the cleanup and
    // then fills r itself.
    const auto failed = [&](const QString& why) {
        QFile::remove(part);
        QFile::remove(snapshot);
        r.ok = false;
        r.error = why.isEmpty() ? Text(6013, "The backup could not be written.") : why;
        return r;
    };
    if (QFileInfo::exists(archivePath))
        return failed(withDetail(Text(6014, "An archive of that name already exists:"), archivePath));
    if (!QFileInfo(sources.databasePath).isFile())
        return failed(withDetail(Text(6015, "The database file is missing:"), sources.databasePath));
    QString why;
    if (!SnapshotDatabase(sources.databasePath, snapshot, &why))
        return failed(withDetail(Text(6016, "The database could not be copied:"), why));

    BackupManifest& m = r.manifest;
    m.program = programVersion;
    // A negative version from the snapshot is stored as 0.
    m.schemaVersion = qMax(0, DatabaseFileVersion(snapshot));
    m.created = QDateTime::currentDateTimeUtc();
    // The name inside the archive uses the live database's file name, not the snapshot's
    // ".db.part" name.
    m.database = QStringLiteral("database/") + QFileInfo(sources.databasePath).fileName();
    // Passing the archive's own folder keeps earlier and in-progress archives out of the pictures.
    const QVector<Planned> plan = planFiles(sources, QFileInfo(archivePath).absolutePath());
    // The total is the sum of the sizes before writing, matching the bytes addFile counts as long
    // as no file changes size.
    qint64 total = QFileInfo(snapshot).size();
    for (const Planned& p : plan) total += QFileInfo(p.source).size();

    {
        Writer w(progress, total);
        // The snapshot is the first entry, and the manifest records it under m.database.
        bool ok = w.open(part) && w.addFile(m.database, snapshot, m);
        for (int i = 0; ok && i < plan.size(); ++i) ok = w.addFile(plan[i].name, plan[i].source, m);
        // The manifest comes last: an archive cut short anywhere lacks it.
        ok = ok && w.addBytes(QLatin1String(kManifestName), ManifestToJson(m)) && w.close();
        // Tested before ok, because a cancel also leaves ok false.
        if (w.cancelled()) {
            failed(QString());
            r.cancelled = true;
            r.error = Text(6007, "The work was cancelled.");
            return r;
        }
        if (!ok) return failed(withDetail(Text(6013, "The backup could not be written."), w.error()));
    }
    QFile::remove(snapshot);
    // Flushed before the read-back, so what is verified is what sits on the disk.
    if (!flushToDisk(part)) return failed(withDetail(Text(6013, "The backup could not be written."), part));
    const ArchiveResult check = VerifyCentreArchive(part);
    if (!check.ok)
        return failed(withDetail(Text(6017, "The archive did not read back correctly after writing:"), check.error));
    // QFile::rename does not overwrite, so a file that appeared at archivePath in the meantime
    // makes this fail.
    if (!QFile::rename(part, archivePath))
        return failed(withDetail(Text(6014, "An archive of that name already exists:"), archivePath));
    r.ok = true;
    return r;
}

}  // namespace avola
