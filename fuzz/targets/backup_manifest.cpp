// A backup's manifest and the names inside an archive come from a file anyone may hand to a
// restore: any bytes are read without harm, a manifest that is accepted writes back to one
// that reads the same, and no accepted name is restored outside the new folder.
#include "FuzzInput.h"
#include "backup/core/ArchiveFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    avola::fuzz::Input in(data, size);
    const QString name = in.text();
    if (avola::IsArchiveName(name) && name != QLatin1String(avola::kManifestName)) {
        const QString target = avola::RestoredRelativePath(name);
        avola::fuzz::require(
            !target.startsWith(QLatin1Char('/')) && !target.split(QLatin1Char('/')).contains(QStringLiteral("..")),
            "an accepted name stays inside the restored folder");
    }
    const auto manifest = avola::ManifestFromJson(in.bytes());
    if (manifest) {
        const auto again = avola::ManifestFromJson(avola::ManifestToJson(*manifest));
        avola::fuzz::require(again && again->files.size() == manifest->files.size() &&
                                 again->schemaVersion == manifest->schemaVersion &&
                                 again->database == manifest->database,
                             "an accepted manifest reads back the same");
    }
    return 0;
}
