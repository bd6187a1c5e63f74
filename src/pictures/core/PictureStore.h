// The picture register: one row of `Foto` per badge, naming the file of its picture in the
// picture folder (the row's key as eight digits and the picture's extension, "00000042.jpg").
// The pigeon a picture belongs to is the pigeon with the same badge, when the register has
// one. All SQL of the pictures lives here; file names and badges are always bound values.
#pragma once

#include "data/core/Database.h"
#include "pigeons/core/PigeonRules.h"

#include <QString>
#include <QVector>
#include <optional>

namespace avola {

struct PictureRow {
    qint32 IDFoto = 0;
    Badge badge;       // landcode, Jaar, RingCode
    QString FotoFile;  // empty: no picture attached
};

// The pigeon panel beside a picture: the pigeon with the picture's badge.
struct PicturePigeon {
    qint32 IDDuif = 0;
    QString owner;  // "Naam Voornaam", empty when the pigeon has no owner
    QString Geslacht;
    QString Kleur;
    QString Geboortedatum;  // ISO date, empty when unknown
    Badge badge;
};

class PictureStore {
public:
    explicit PictureStore(Database& db) : m_db(db) {}

    // Every row in the register's order: year, country, badge number.
    QVector<PictureRow> rows();
    std::optional<PictureRow> load(qint32 idFoto);
    // The row with exactly this badge (the three parts as stored).
    std::optional<PictureRow> find(const Badge& badge);
    // A new row without a picture; its key, or 0 (lastError()) when it could not be stored.
    qint32 add(const Badge& badge);
    bool setFile(qint32 idFoto, const QString& fotoFile);
    // Deletes the row; false when it was not there or could not be deleted.
    bool remove(qint32 idFoto);

    std::optional<PicturePigeon> pigeon(const Badge& badge);
    // The picture row of a registered pigeon, by the pigeon's key.
    std::optional<PictureRow> forPigeon(qint32 idDuif, std::optional<PicturePigeon>* pigeon = nullptr);

    QString lastError() const { return m_db.lastError(); }
    Database& db() { return m_db; }

private:
    Database& m_db;
};

// The file name a picture is kept under: the key as eight digits, then the extension of the
// picture it came from, in lower case ("00000042.jpg").
QString PictureTargetName(qint32 idFoto, const QString& sourceFile);
// Whether a file is a picture the register takes: .jpg, .jpeg, .png, .gif or .bmp, in any case.
bool IsPictureFile(const QString& fileName);
// A stored file name that stays inside the picture folder (no folder part, not "..").
bool IsPlainFileName(const QString& fotoFile);
// The full path of a stored picture, or empty when the name would lead outside the folder.
QString PictureFilePath(const QString& pictureFolder, const QString& fotoFile);

// The badge a picture file is named after: the name up to its first dot, upper-cased, is
// country (2 letters), year (2 digits) and badge number (the rest, at most 20 characters).
// Nothing for names of four characters or fewer and names that are not a badge.
std::optional<Badge> BadgeFromPictureName(const QString& fileName);

}  // namespace avola
