// Which old archives a backup folder keeps: the newest archive of each of the last 7 days that
// have one, of each of the last 4 weeks and of each of the last 12 months. Everything else the
// program wrote there is removed after each backup; files of other names are never touched.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace avola {

struct ThinningRule {
    int daily = 7;
    int weekly = 4;
    int monthly = 12;
};

struct DatedArchive {
    QString name;
    QDateTime made;
};

// The names of the archives to remove; the newest archive is always kept.
QStringList ArchivesToThin(const QVector<DatedArchive>& archives, const ThinningRule& rule = {});

// The file name of an archive made at the given moment (local time), e.g.
// "Avola-2026-12-13-150400.tar.gz", and the moment read back from such a name.
QString BackupArchiveName(const QDateTime& made);
std::optional<QDateTime> BackupArchiveTime(const QString& fileName);

// The program's archives in a folder, oldest first.
QVector<DatedArchive> ArchivesInFolder(const QString& folder);

// Removes from the folder what the rule does not keep; the names removed.
QStringList ThinBackupFolder(const QString& folder, const ThinningRule& rule = {});

}  // namespace avola
