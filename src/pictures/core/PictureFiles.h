// What happens to the picture files when a picture is attached, cleared, removed or imported.
// A file is copied beside its target first and put in place only once it is whole, so a
// failed copy never leaves half a picture and is reported, not counted.
#pragma once

#include "pictures/core/PictureStore.h"

#include <QStringList>
#include <functional>

namespace avola {

// Copies source into the picture folder as the row's picture (replacing the file of that
// name) and records its name. A source that is the row's own file is only recorded. A file
// of the row under another extension is removed once the new one is in place.
bool AttachPicture(PictureStore& store, const PictureRow& row, const QString& source, const QString& pictureFolder,
                   QString* error = nullptr);

// Deletes the row, then its file. A file that is already gone is no failure.
bool RemovePicture(PictureStore& store, const PictureRow& row, const QString& pictureFolder, QString* error = nullptr);

struct ImportSummary {
    int added = 0;     // badges that got their first picture
    int replaced = 0;  // pictures that replaced an earlier one
    int skipped = 0;   // files that are no badge, or already the register's own file
    int failed = 0;    // files that could not be copied
    bool cancelled = false;
    bool pictureFolderItself = false;  // the folder chosen was the picture folder
    QStringList skippedFiles;
    QStringList failures;  // "file: reason"
    int imported() const { return added + replaced; }
};

// Progress of a long import: files done and files in all; false cancels.
using ImportProgress = std::function<bool(int done, int total)>;

// Imports every picture file of folder named after a badge: a row is added for a badge
// without one, and the file is copied in as that row's picture. The rows are written in one
// transaction; cancelling writes none and leaves the picture folder as it was. Importing the
// picture folder itself imports nothing.
ImportSummary ImportPictureFolder(PictureStore& store, const QString& folder, const QString& pictureFolder,
                                  const ImportProgress& progress = {});

}  // namespace avola
