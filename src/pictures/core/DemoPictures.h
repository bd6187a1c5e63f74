// Pictures for the demo centre: a drawn pigeon with its badge, for a share of the pigeons,
// so that the picture register, the pigeon screen's picture panel and the pedigree sheet show
// real files. The files go into a folder of their own (never the user's picture folder).
#pragma once

#include <QImage>
#include <QString>

namespace avola {

class Database;
struct Badge;

// At most this many pictures, whatever the size: enough to browse, quick to draw.
inline constexpr int MaxDemoPictures = 300;

// The folder the demo's pictures go to: beside the database, named after it
// ("centre.db" -> "centre-FOTO").
QString DemoPictureFolder(const QString& databasePath);

// A picture of a pigeon: a silhouette in a shade of its colour, the badge written under it.
QImage DrawDemoPigeon(const Badge& badge, int colour, int size = 400);

// Draws the pictures of every twentieth registered pigeon (at most MaxDemoPictures) into
// folder and adds their Foto rows, inside the caller's transaction. False with the reason in
// db.lastError(); written receives the number of pictures.
bool FillDemoPictures(Database& db, const QString& folder, int* written = nullptr);

}  // namespace avola
