/*
 * Keeps the picture register's rows and the files in the picture folder in step. A new file is
 * first copied beside its target under a ".part" name (stage) and then renamed onto the target
 * (placeStaged). A row's previous file is deleted only after the new one is in place.
 * AttachPicture and RemovePicture handle one row each. ImportPictureFolder stages a whole folder
 * inside one transaction and places the files only once that transaction commits; if it does not
 * commit, the staged copies are deleted.
 */
#include "pictures/core/PictureFiles.h"

#include "data/core/Numbering.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace avola {

namespace {

QString canonical(const QString& path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so the absolute path serves as
    // the fallback. Two spellings of one existing file, such as one through ".." or a symlink,
    // compare equal.
    return c.isEmpty() ? QFileInfo(path).absoluteFilePath() : c;
}

bool sameFile(const QString& a, const QString& b)
{
    // Both files must exist, so a missing target never counts as the source itself.
    return QFileInfo::exists(a) && QFileInfo::exists(b) && canonical(a) == canonical(b);
}

QString stagingPath(const QString& target)
{
    return target + QStringLiteral(".part");
}

// Copies source next to target; the copy is put in place by placeStaged.
bool stage(const QString& source, const QString& target, QString* error)
{
    const QString part = stagingPath(target);
    // Any leftover ".part" file is removed first, because QFile::copy will not overwrite an
    // existing file.
    QFile::remove(part);
    QFile in(source);
    if (!in.copy(part)) {
        if (error) *error = in.errorString();
        QFile::remove(part);
        return false;
    }
    return true;
}

bool placeStaged(const QString& target, QString* error)
{
    const QString part = stagingPath(target);
    // The old target is removed first because QFile::rename fails when the destination exists.
    // Until the rename succeeds, no file sits under the target name.
    if (QFileInfo::exists(target) && !QFile::remove(target)) {
        if (error) *error = QStringLiteral("%1 cannot be replaced").arg(QDir::toNativeSeparators(target));
        QFile::remove(part);
        return false;
    }
    QFile staged(part);
    if (!staged.rename(target)) {
        if (error) *error = staged.errorString();
        // On any failure the staged copy is deleted, so no ".part" file is left behind.
        QFile::remove(part);
        return false;
    }
    return true;
}

// The row's earlier file under another name (another extension) goes once the new one is in.
void dropEarlierFile(const QString& pictureFolder, const QString& earlier, const QString& now)
{
    // There is nothing to drop when the row had no file, or when the new name equals the old one,
    // since the rename has already replaced that file.
    if (earlier.isEmpty() || earlier == now) return;
    const QString path = PictureFilePath(pictureFolder, earlier);
    if (!path.isEmpty()) QFile::remove(path);
}

}  // namespace

bool AttachPicture(PictureStore& store, const PictureRow& row, const QString& source, const QString& pictureFolder,
                   QString* error)
{
    // If the folder cannot be made, the copy below fails and reports the reason.
    QDir().mkpath(pictureFolder);
    const QString name = PictureTargetName(row.IDFoto, source);
    const QString target = QDir(pictureFolder).filePath(name);
    // When the source already is the target file there is nothing to copy, and only the row is
    // updated.
    if (!sameFile(source, target)) {
        if (!stage(source, target, error) || !placeStaged(target, error)) return false;
    }
    if (!store.setFile(row.IDFoto, name)) {
        if (error) *error = store.lastError();
        return false;
    }
    // The earlier file is deleted only after the row names the new one.
    dropEarlierFile(pictureFolder, row.FotoFile, name);
    return true;
}

bool RemovePicture(PictureStore& store, const PictureRow& row, const QString& pictureFolder, QString* error)
{
    // The row is removed first; if that fails, the file is left untouched.
    if (!store.remove(row.IDFoto)) {
        if (error) *error = store.lastError();
        return false;
    }
    const QString path = PictureFilePath(pictureFolder, row.FotoFile);
    // A row with no file, or whose file is already gone, still counts as removed.
    if (path.isEmpty() || !QFileInfo::exists(path)) return true;
    QFile file(path);
    if (!file.remove()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

ImportSummary ImportPictureFolder(PictureStore& store, const QString& folder, const QString& pictureFolder,
                                  const ImportProgress& progress)
{
    ImportSummary summary;
    QDir dir(folder);
    QStringList files;
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files, QDir::Name))
        if (IsPictureFile(f.fileName())) files << f.fileName();
    QDir().mkpath(pictureFolder);
    // An import from the picture folder itself is refused as a whole: every picture file there is
    // reported as skipped and nothing is written.
    if (canonical(folder) == canonical(pictureFolder)) {
        // Every file there is already the register's own: importing it would only rename them.
        summary.pictureFolderItself = true;
        summary.skipped = int(files.size());
        summary.skippedFiles = files;
        return summary;
    }

    struct Placed {
        QString target;
        QString earlier;  // the row's file before, removed when its name differs
    };
    QVector<Placed> placed;
    Database& db = store.db();
    // All rows are written in one transaction. Files are only staged inside it and placed after it
    // commits, so after a rollback deleting the ".part" files is enough to undo the file side.
    const bool written = db.transaction([&] {
        for (int i = 0; i < files.size(); ++i) {
            // The progress callback receives the index and the total. Returning false cancels the
            // import and rolls back every row.
            if (progress && !progress(i, int(files.size()))) {
                summary.cancelled = true;
                return false;
            }
            const QString file = files[i];
            const auto badge = BadgeFromPictureName(file);
            if (!badge) {
                ++summary.skipped;
                summary.skippedFiles << file;
                continue;
            }
            auto row = store.find(*badge);
            const bool isNew = !row;
            const qint32 id = row ? row->IDFoto : NextIDFoto(db);
            const QString name = PictureTargetName(id, file);
            const QString target = QDir(pictureFolder).filePath(name);
            const QString source = dir.filePath(file);
            if (sameFile(source, target)) {
                ++summary.skipped;
                summary.skippedFiles << file;
                continue;
            }
            QString why;
            // A failed copy skips only this file, and the transaction goes on.
            if (!stage(source, target, &why)) {
                ++summary.failed;
                summary.failures << file + QStringLiteral(": ") + why;
                continue;
            }
            bool stored = false;
            if (isNew) {
                stored = db.exec(QStringLiteral("INSERT INTO Foto (IDFoto, Landcode, Jaar, RingCode, FotoFile) VALUES "
                                                "(:id, :land, :jaar, :ring, :file)"),
                                 {{QStringLiteral(":id"), id},
                                  {QStringLiteral(":land"), badge->land},
                                  {QStringLiteral(":jaar"), badge->jaar},
                                  {QStringLiteral(":ring"), badge->ring},
                                  {QStringLiteral(":file"), name}});
            } else {
                stored = store.setFile(id, name);
            }
            // A database failure aborts the whole import. This file's staged copy is removed here,
            // and the others are removed after the rollback.
            if (!stored) {
                QFile::remove(stagingPath(target));
                return false;
            }
            // A second file of the same badge in the folder takes the place of the first one's
            // copy (staged under the same name), and inherits the file the row had before.
            QString earlier = row ? row->FotoFile : QString();
            // An earlier entry with the same target is cleared so it is not placed twice, and its
            // earlier file passes to the new entry so that file still gets dropped.
            for (Placed& p : placed)
                if (p.target == target) {
                    p.target.clear();
                    earlier = p.earlier;
                }
            placed.push_back({target, earlier});
            // A row that existed without a file counts as added, not as replaced.
            if (isNew || (row && row->FotoFile.isEmpty()))
                ++summary.added;
            else
                ++summary.replaced;
        }
        // A final call reports completion, with the index equal to the total.
        if (progress) progress(int(files.size()), int(files.size()));
        return true;
    });
    if (!written) {
        for (const Placed& p : placed)
            if (!p.target.isEmpty()) QFile::remove(stagingPath(p.target));
        if (!summary.cancelled) {
            summary.failures << db.lastError();
            // On a database error every file already counted becomes a failure, because none of
            // its rows were kept. For example, 3 added and 2 replaced add 5 to failed. A cancel
            // only zeroes the counts.
            summary.failed += summary.added + summary.replaced;
        }
        summary.added = summary.replaced = 0;
        return summary;
    }
    for (const Placed& p : placed) {
        if (p.target.isEmpty()) continue;
        QString why;
        // The rows are already committed at this point. A file that cannot be placed is reported,
        // and its row's earlier file is kept.
        if (placeStaged(p.target, &why))
            dropEarlierFile(pictureFolder, p.earlier, QFileInfo(p.target).fileName());
        else
            summary.failures << QFileInfo(p.target).fileName() + QStringLiteral(": ") + why;
    }
    return summary;
}

}  // namespace avola
