// The inside of a centre archive: which names it may hold, where each lands when restored,
// and the manifest as JSON. Kept apart from the reading and writing so that the rules for
// names, which decide what a restore may write, can be tested on their own.
#pragma once

#include "backup/core/BackupArchive.h"

#include <QByteArray>
#include <optional>

namespace avola {

// Whether an archive may hold this name: "manifest.json", "database/F", "config/F",
// "settings/F", "templates/F" or "pictures/..." with plain parts (no "..", ".", empty part,
// backslash or leading "/").
bool IsArchiveName(const QString& name);

// Where a file of the archive is written below the restored folder root (relative, "/"-separated):
// the database, record and templates at the top, pictures in FOTO/, settings in settings/.
QString RestoredRelativePath(const QString& archiveName);

QByteArray ManifestToJson(const BackupManifest& manifest);
// Nothing when the bytes are not the manifest of this format (another program's file, or a
// format version this program does not know).
std::optional<BackupManifest> ManifestFromJson(const QByteArray& json);

}  // namespace avola
