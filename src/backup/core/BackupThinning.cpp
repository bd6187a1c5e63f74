/*
 * Decides which dated archives a backup folder keeps and removes the rest. ArchivesInFolder finds
 * the files whose name parses back into a time; ArchivesToThin sorts them newest first and keeps
 * the newest one overall plus the newest of each day, ISO week and month, up to the rule's counts.
 * ThinBackupFolder deletes the others and reports only the names it actually removed. The time is
 * taken from the file name alone, never from the file's dates.
 */
#include "backup/core/BackupThinning.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace avola {

namespace {

// Keeps the newest archive of each of the first `count` periods (newest first) that have one.
void keepPerPeriod(const QVector<DatedArchive>& newestFirst, int count,
                   const std::function<qint64(const QDate&)>& period, QSet<QString>& keep)
{
    // count limits distinct periods, not calendar span. Example: with count 7 and backups only on
    // Mondays and Thursdays, seven backup days are kept, spanning about three and a half weeks.
    QSet<qint64> periods;
    for (const DatedArchive& a : newestFirst) {
        // A count of zero or less keeps nothing for that period kind.
        if (periods.size() >= count) break;
        const qint64 p = period(a.made.date());
        if (periods.contains(p)) continue;
        periods.insert(p);
        keep.insert(a.name);
    }
}

}  // namespace

QStringList ArchivesToThin(const QVector<DatedArchive>& archives, const ThinningRule& rule)
{
    // A stable sort means that, between equal times, the one earlier in the input counts as newer.
    QVector<DatedArchive> sorted = archives;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const DatedArchive& a, const DatedArchive& b) { return a.made > b.made; });
    QSet<QString> keep;
    // The newest archive is kept even when every count is zero.
    if (!sorted.isEmpty()) keep.insert(sorted.first().name);
    keepPerPeriod(
        sorted, rule.daily, [](const QDate& d) { return d.toJulianDay(); }, keep);
    keepPerPeriod(
        sorted, rule.weekly,
        [](const QDate& d) {
            int year = 0;
            const int week = d.weekNumber(&year);
            // The key is the ISO week-year times 100 plus the week, e.g. 202601; using the
            // week-year keeps late-December days that fall in week 1 with the following year.
            return qint64(year) * 100 + week;
        },
        keep);
    keepPerPeriod(
        sorted, rule.monthly, [](const QDate& d) { return qint64(d.year()) * 100 + d.month(); }, keep);
    QStringList remove;
    // Names are returned in the input's order.
    for (const DatedArchive& a : archives)
        if (!keep.contains(a.name)) remove << a.name;
    return remove;
}

QString BackupArchiveName(const QDateTime& made)
{
    return QStringLiteral("Avola-") + made.toString(QStringLiteral("yyyy-MM-dd-HHmmss")) + QStringLiteral(".tar.gz");
}

std::optional<QDateTime> BackupArchiveTime(const QString& fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^Avola-(\\d{4}-\\d{2}-\\d{2}-\\d{6})\\.tar\\.gz$"));
    const QRegularExpressionMatch m = pattern.match(fileName);
    if (!m.hasMatch()) return std::nullopt;
    // The time is read as local time; a well-formed but impossible time, such as month 13, is
    // rejected.
    const QDateTime t = QDateTime::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd-HHmmss"));
    if (!t.isValid()) return std::nullopt;
    return t;
}

QVector<DatedArchive> ArchivesInFolder(const QString& folder)
{
    QVector<DatedArchive> found;
    // The glob is only a coarse filter; BackupArchiveTime decides.
    const QStringList names = QDir(folder).entryList({QStringLiteral("Avola-*.tar.gz")}, QDir::Files);
    for (const QString& n : names)
        if (const auto t = BackupArchiveTime(n)) found.append({n, *t});
    std::sort(found.begin(), found.end(), [](const DatedArchive& a, const DatedArchive& b) { return a.made < b.made; });
    return found;
}

QStringList ThinBackupFolder(const QString& folder, const ThinningRule& rule)
{
    QStringList removed;
    for (const QString& n : ArchivesToThin(ArchivesInFolder(folder), rule))
        if (QFile::remove(QDir(folder).filePath(n))) removed << n;
    return removed;
}

}  // namespace avola
