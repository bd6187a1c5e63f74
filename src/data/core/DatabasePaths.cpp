// Where a centre's database is: a file whose folder and permissions must let the program work,
// or a PostgreSQL server named by its address.
#include "data/core/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace avola {

bool IsServerAddress(const QString& location)
{
    const QString t = location.trimmed();
    return t.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           t.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

QString ShownServerAddress(const QString& location)
{
    if (!IsServerAddress(location)) return location;
    return QUrl(location.trimmed()).toString(QUrl::RemovePassword);
}

// Permission as the running user has it (the effective user, as the file system checks it).
static bool permitted(const char* path, int mode)
{
    // AT_EACCESS makes the check use the effective user and group IDs rather than the real ones.
    return ::faccessat(AT_FDCWD, path, mode, AT_EACCESS) == 0;
}

PathProblem CheckDatabasePath(const QString& path, bool mustExist)
{
    // Blank or all-space text counts as no path.
    if (path.trimmed().isEmpty()) return PathProblem::NotConfigured;
    // A server is no path: the connection tells what is wrong with it.
    if (IsServerAddress(path)) return PathProblem::None;
    const QByteArray native = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    struct stat st {};
    if (::stat(native.constData(), &st) != 0) {
        // EACCES from stat means some folder on the way cannot be searched, so the folder is
        // blamed, not the file.
        if (errno == EACCES) return PathProblem::FolderUnreadable;
        if (errno != ENOENT && errno != ENOTDIR) return PathProblem::Unreachable;
        struct stat fs {};
        // A missing folder, or a folder part that is really a file (ENOTDIR), is reported as
        // FolderMissing before mustExist is looked at.
        if (::stat(folder.constData(), &fs) != 0 || !S_ISDIR(fs.st_mode)) return PathProblem::FolderMissing;
        if (mustExist) return PathProblem::Missing;
        // Making a new file needs both write and search permission on its folder.
        if (!permitted(folder.constData(), W_OK | X_OK)) return PathProblem::FolderReadOnly;
        return PathProblem::None;
    }
    // The path exists; the checks go from its kind, to reading and writing the file, to writing
    // the folder, and the first one that fails is returned.
    if (S_ISDIR(st.st_mode)) return PathProblem::IsFolder;
    if (!S_ISREG(st.st_mode)) return PathProblem::IsDevice;
    if (!permitted(native.constData(), R_OK)) return PathProblem::FileUnreadable;
    if (!permitted(native.constData(), W_OK)) return PathProblem::FileReadOnly;
    // The journal and the copy taken before an upgrade are written beside the file.
    if (!permitted(folder.constData(), W_OK | X_OK)) return PathProblem::FolderReadOnly;
    return PathProblem::None;
}

QString DatabasePathProblem(const QString& path, bool mustExist)
{
    // The folder is made absolute, so a relative path still names a full folder in the message.
    const QString folder = QFileInfo(path).absolutePath();
    switch (CheckDatabasePath(path, mustExist)) {
        case PathProblem::None:
            return QString();
        case PathProblem::NotConfigured:
            return QStringLiteral("No database file is configured.");
        case PathProblem::FolderMissing:
            return QStringLiteral("The folder %1 does not exist.").arg(folder);
        case PathProblem::FolderUnreadable:
            return QStringLiteral("The folder %1 cannot be read (no permission).").arg(folder);
        case PathProblem::FolderReadOnly:
            return QStringLiteral("The folder %1 is read-only: the database cannot write its journal there.")
                .arg(folder);
        case PathProblem::IsFolder:
            return QStringLiteral("%1 is a folder, not a database file.").arg(path);
        case PathProblem::IsDevice:
            return QStringLiteral("%1 is a device, not a database file.").arg(path);
        case PathProblem::Missing:
            return QStringLiteral("The database file does not exist.");
        case PathProblem::FileUnreadable:
            return QStringLiteral("The database file cannot be read (no permission).");
        case PathProblem::FileReadOnly:
            return QStringLiteral("The database file is read-only.");
        // Unreachable falls through to the general message after the switch.
        case PathProblem::Unreachable:
            break;
    }
    return QStringLiteral("The database file cannot be reached.");
}

}  // namespace avola
