/*
 * Finds the per-user data folder, falling back to a hidden folder under home when Qt gives none,
 * creates it, and joins names onto it.
 */
#include "app/core/AppPaths.h"

#include <QDir>
#include <QStandardPaths>

namespace avola {

QString dataFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty()) folder = QDir::home().filePath(QStringLiteral(".local/share/Avola"));
    QDir().mkpath(folder);
    return QDir::cleanPath(folder);
}

QString dataPath(const QString& name) { return QDir(dataFolder()).filePath(name); }

}  // namespace avola
