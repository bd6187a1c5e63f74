// Reading a centre archive from start to end: every entry's size and SHA-256 sum, the
// manifest's bytes, and (when a sink is given) each file's data as it is read. Verifying and
// restoring both read the archive this way, so a restore writes exactly what was checked.
#pragma once

#include "backup/core/BackupArchive.h"

#include <QByteArray>

namespace avola {

struct ArchiveSink {
    std::function<bool(const QString& name)> begin;  // a file of the archive starts
    std::function<bool(const char* data, qint64 n)> data;
    std::function<bool()> end;
};

struct ArchiveScan {
    QVector<ArchivedFile> entries;  // the files, without the manifest
    QByteArray manifest;
    bool hasManifest = false;
    QStringList badNames;  // names this format never writes, or entries that are no plain file
};

// Reads the whole archive. Returns the reason in the user's language when it cannot be read to
// its end (damaged, truncated, not an archive of this kind, cancelled, or the sink failed);
// empty when every entry was read. done is advanced by the bytes read, against total.
QString ScanCentreArchive(const QString& path, ArchiveScan& out, const ArchiveSink* sink,
                          const BackupProgress& progress, qint64& done, qint64 total, bool* cancelled);

// Checks what a scan found against its manifest: the manifest itself, the names, and every
// file's size and sum. Empty when all agree, else the reason in the user's language.
QString CheckAgainstManifest(const ArchiveScan& scan, BackupManifest* manifest);

}  // namespace avola
