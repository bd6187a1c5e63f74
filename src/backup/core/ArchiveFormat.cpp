/*
 * Defines the backup archive's layout: which entry names it may hold, where each one is restored,
 * and how the manifest listing every file with its size and SHA-256 is written and read as JSON.
 * IsArchiveName is the single name check, used by ManifestFromJson for each listed file.
 * RestoredRelativePath expects a name that has passed it. Any manifest entry that fails a check
 * rejects the whole manifest.
 */
#include "backup/core/ArchiveFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace avola {

namespace {

const QString kDatabase = QStringLiteral("database");
const QString kConfig = QStringLiteral("config");
const QString kSettings = QStringLiteral("settings");
const QString kTemplates = QStringLiteral("templates");
const QString kPictures = QStringLiteral("pictures");

}  // namespace

qint64 BackupManifest::totalSize() const
{
    qint64 n = 0;
    for (const ArchivedFile& f : files) n += f.size;
    return n;
}

// The manifest name itself is allowed first. Otherwise "database/centre.db" passes,
// "database/a/b.db" fails (those folders are one level deep), "pictures/loft/a.jpg" passes at any
// depth, and "../x" or "a//b" fail on the empty, "." or ".." parts.
bool IsArchiveName(const QString& name)
{
    if (name == QLatin1String(kManifestName)) return true;
    if (name.isEmpty() || name.size() > 1024 || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return false;
    const QStringList parts = name.split(QLatin1Char('/'));
    for (const QString& p : parts)
        if (p.isEmpty() || p == QLatin1String(".") || p == QLatin1String("..")) return false;
    // A lone name without a top folder is never an archive entry.
    if (parts.size() < 2) return false;
    const QString& top = parts.first();
    if (top == kPictures) return true;
    return parts.size() == 2 && (top == kDatabase || top == kConfig || top == kSettings || top == kTemplates);
}

// Pictures and settings go into their restore folders, keeping everything below the top folder.
// Any other top folder is dropped, so "database/centre.db" restores as "centre.db".
QString RestoredRelativePath(const QString& archiveName)
{
    const qsizetype slash = archiveName.indexOf(QLatin1Char('/'));
    const QString top = archiveName.left(slash);
    const QString rest = archiveName.mid(slash + 1);
    if (top == kPictures) return QLatin1String(kRestoredPictureFolder) + QLatin1Char('/') + rest;
    if (top == kSettings) return QLatin1String(kRestoredSettingsFolder) + QLatin1Char('/') + rest;
    return rest;
}

QByteArray ManifestToJson(const BackupManifest& m)
{
    QJsonArray files;
    for (const ArchivedFile& f : m.files)
        files.append(QJsonObject{{QStringLiteral("path"), f.path},
                                 {QStringLiteral("size"), QString::number(f.size)},
                                 {QStringLiteral("sha256"), f.sha256}});
    const QJsonObject root{{QStringLiteral("format"), QLatin1String(kArchiveFormat)},
                           {QStringLiteral("formatVersion"), kArchiveFormatVersion},
                           {QStringLiteral("program"), m.program},
                           {QStringLiteral("schemaVersion"), m.schemaVersion},
                           {QStringLiteral("created"), m.created.toUTC().toString(Qt::ISODate)},
                           {QStringLiteral("database"), m.database},
                           {QStringLiteral("files"), files}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<BackupManifest> ManifestFromJson(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("format")).toString() != QLatin1String(kArchiveFormat) ||
        root.value(QStringLiteral("formatVersion")).toInt(-1) != kArchiveFormatVersion)
        return std::nullopt;
    BackupManifest m;
    m.program = root.value(QStringLiteral("program")).toString();
    m.schemaVersion = root.value(QStringLiteral("schemaVersion")).toInt(-1);
    m.created = QDateTime::fromString(root.value(QStringLiteral("created")).toString(), Qt::ISODate);
    m.database = root.value(QStringLiteral("database")).toString();
    const QJsonValue files = root.value(QStringLiteral("files"));
    // A missing schemaVersion reads as -1 and rejects the manifest, as does a missing files array.
    // An unreadable creation time only leaves created invalid.
    if (!files.isArray() || m.schemaVersion < 0) return std::nullopt;
    for (const QJsonValue& v : files.toArray()) {
        const QJsonObject o = v.toObject();
        ArchivedFile f;
        f.path = o.value(QStringLiteral("path")).toString();
        bool ok = false;
        f.size = o.value(QStringLiteral("size")).toString().toLongLong(&ok);
        f.sha256 = o.value(QStringLiteral("sha256")).toString();
        // A non-object entry reads as empty and fails on its path. 64 characters is the hex length
        // of a SHA-256 digest. The manifest may not list itself.
        if (!ok || f.size < 0 || f.sha256.size() != 64 || !IsArchiveName(f.path) ||
            f.path == QLatin1String(kManifestName))
            return std::nullopt;
        m.files.append(f);
    }
    return m;
}

}  // namespace avola
