#include "app/core/OutputFiles.h"

#include "app/core/ConfigRecord.h"
#include "app/core/Settings.h"
#include "app/core/Texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace avola {

namespace {

// One spelling per file: links and "..", followed as far as the path exists.
QString sameFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists()) return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

}  // namespace

QStringList ProtectedFiles(const QString& databasePath)
{
    QStringList files;
    if (!databasePath.trimmed().isEmpty())
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) files << databasePath + QLatin1String(suffix);
    files << SettingsStore::fileName() << configRecordPath();
    return files;
}

QString OutputFileProblem(const QString& path, const QStringList& protectedFiles, bool force, const QByteArray& magic)
{
    // The command line is read as UTF-8; bytes that are not come out as U+FFFD, and the file
    // would be made under a name nobody typed.
    if (path.contains(QChar(QChar::ReplacementCharacter)))
        return Text(3130, "The file name is not valid UTF-8; give the name in UTF-8:") + QLatin1Char(' ') + path;
    const QFileInfo info(path);
    if (info.isDir()) return Text(3131, "The file to write is a folder:") + QLatin1Char(' ') + path;
    const QString target = sameFile(path);
    for (const QString& p : protectedFiles)
        if (sameFile(p) == target)
            return Text(3132,
                        "The program will not write over one of its own files (database, settings or "
                        "configuration record):") +
                   QLatin1Char(' ') + path;
    if (info.exists() && !force) {
        QFile file(path);
        const bool ours = file.open(QIODevice::ReadOnly) && file.read(magic.size()) == magic;
        if (!ours)
            return Text(3133, "The file exists and is not a PDF; it is replaced only with --force:") +
                   QLatin1Char(' ') + path;
    }
    return QString();
}

}  // namespace avola
