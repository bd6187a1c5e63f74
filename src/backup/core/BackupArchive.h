// The centre's backup archive: the database (a consistent snapshot), the configuration record
// with the letterhead, the machine's settings, the listing templates and the pictures, in one
// gzip-compressed tar file with a manifest that names every file with its size and SHA-256
// sum. The archive is written under a passing name and only takes its own name once it has
// been read back and every sum found right, so a run stopped half-way never leaves a file
// that looks like a backup. A restore reads the whole archive and checks every sum before it
// writes anything, and writes only into a new folder, never over the running centre.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace avola {

// What a centre consists of on disk. Empty or missing parts are left out of the archive,
// except the database, which every archive holds.
struct CentreSources {
    QString databasePath;
    QString configRecordPath;  // Avola.CNF: letterhead, loft position, units
    QString settingsPath;      // the machine's settings file
    QString templateFolder;    // the folder holding the listing templates (*.WBP, *.WBR)
    QString pictureFolder;     // every file below it
};

// Told now and then during long work, in bytes; returning false cancels the work.
using BackupProgress = std::function<bool(qint64 done, qint64 total)>;

struct ArchivedFile {
    QString path;  // inside the archive, e.g. "pictures/12.jpg"
    qint64 size = 0;
    QString sha256;  // lower-case hex
};

struct BackupManifest {
    QString program;        // the version of the program that wrote it, e.g. "4.0"
    int schemaVersion = 0;  // the database's layout version
    QDateTime created;      // UTC
    QString database;       // the database's path inside the archive
    QVector<ArchivedFile> files;
    qint64 totalSize() const;
};

struct ArchiveResult {
    bool ok = false;
    bool cancelled = false;
    QString error;  // in the user's language; empty when ok
    BackupManifest manifest;
};

// The name of the manifest inside the archive and the mark of the format.
inline constexpr char kManifestName[] = "manifest.json";
inline constexpr char kArchiveFormat[] = "avola-centre-backup";
inline constexpr int kArchiveFormatVersion = 1;

// Writes the archive of sources to archivePath (through archivePath + ".part"), reads it back
// and checks it, then gives it its name. On failure or cancel no file is left at either name.
ArchiveResult WriteCentreArchive(const CentreSources& sources, const QString& archivePath,
                                 const QString& programVersion, const BackupProgress& progress = {});

// Reads the whole archive and checks it against its manifest; writes nothing.
ArchiveResult VerifyCentreArchive(const QString& archivePath, const BackupProgress& progress = {});

struct RestoreResult {
    bool ok = false;
    bool cancelled = false;
    QString error;             // in the user's language; empty when ok
    QString folder;            // the new folder holding the restored centre
    QString databasePath;      // the restored database, upgraded to this program's layout
    QString configRecordPath;  // empty when the archive held no record
    QString pictureFolder;     // ends with a separator
    QString settingsPath;      // the archived settings, kept for reference; empty when none
    int versionInArchive = 0;  // the database's layout version in the archive
    int versionNow = 0;        // its layout version after the restore
    QStringList problems;      // what the relation check found in the restored data
    BackupManifest manifest;
};

// Restores the archive into targetFolder, which must not exist yet or be empty: every sum is
// checked first, a damaged or foreign archive is refused before anything is written, the files
// are written into a passing folder that takes the target's name only when the restored
// database has been opened, upgraded and checked. taal is the language of reference rows an
// upgrade adds.
RestoreResult RestoreCentreArchive(const QString& archivePath, const QString& targetFolder, int taal,
                                   const BackupProgress& progress = {});

// Inside the restored folder: the pictures' subfolder and the archived settings' file.
inline constexpr char kRestoredPictureFolder[] = "FOTO";
inline constexpr char kRestoredSettingsFolder[] = "settings";

}  // namespace avola
