/*
 * Keeps the picture register's SQL and the rules for picture file names. PictureStore reads and
 * writes Foto rows through the Database it borrows, and joins Duiven with its colour, sex and
 * owner to find the pigeon that has a picture's badge. The free functions build the eight-digit
 * target name, filter picture extensions, keep stored names inside the picture folder, and read a
 * badge out of a file name. The shared SELECT strings are completed by each method with its own
 * WHERE and ORDER BY clauses.
 */
#include "pictures/core/PictureStore.h"

#include "data/core/Numbering.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace avola {

namespace {

// The named parameters :land, :jaar and :ring are shared by find, add and pigeon, so their SQL
// must use exactly these names.
Params badgeParams(const Badge& b)
{
    return {{QStringLiteral(":land"), b.land}, {QStringLiteral(":jaar"), b.jaar}, {QStringLiteral(":ring"), b.ring}};
}

// The column names match kSelectRows; a renamed column there must be renamed here as well.
PictureRow pictureRow(const Row& r)
{
    PictureRow p;
    p.IDFoto = qint32(r.integer(QStringLiteral("IDFoto")));
    p.badge = {r.text(QStringLiteral("Landcode")), r.text(QStringLiteral("Jaar")), r.text(QStringLiteral("RingCode"))};
    p.FotoFile = r.text(QStringLiteral("FotoFile"));
    return p;
}

// Has no WHERE or ORDER BY clause, so that each caller can append its own.
const QString kSelectRows = QStringLiteral("SELECT IDFoto, Landcode, Jaar, RingCode, FotoFile FROM Foto");

// The pigeon with its owner (when it has one), sex and colour.
const QString kSelectPigeon = QStringLiteral(
    "SELECT Duiven.IDDuif, Klanten.Naam, Klanten.Voornaam, Geslacht.Geslacht, Kleur.Kleur, Duiven.Geboortedatum, "
    "Duiven.Jaar, Duiven.RingCode, Duiven.LandCode FROM ((Duiven LEFT JOIN Kleur ON Duiven.IDKleur = Kleur.IDkleur) "
    "LEFT JOIN Geslacht ON Duiven.IDGeslacht = Geslacht.IDGeslacht) LEFT JOIN Klanten ON Duiven.IDEigenaar = "
    "Klanten.IDklant");

// The owner columns come from a LEFT JOIN and are empty for a pigeon without an owner; trimming
// then leaves an empty owner. Naam "X" and Voornaam "Y" give "X Y".
PicturePigeon picturePigeon(const Row& r)
{
    PicturePigeon p;
    p.IDDuif = qint32(r.integer(QStringLiteral("IDDuif")));
    p.owner = (r.text(QStringLiteral("Naam")) + QLatin1Char(' ') + r.text(QStringLiteral("Voornaam"))).trimmed();
    p.Geslacht = r.text(QStringLiteral("Geslacht"));
    p.Kleur = r.text(QStringLiteral("Kleur"));
    p.Geboortedatum = r.text(QStringLiteral("Geboortedatum"));
    p.badge = {r.text(QStringLiteral("LandCode")), r.text(QStringLiteral("Jaar")), r.text(QStringLiteral("RingCode"))};
    return p;
}

}  // namespace

QVector<PictureRow> PictureStore::rows()
{
    QVector<PictureRow> list;
    // IDFoto comes last so that rows with the same badge keep a fixed order.
    for (const Row& r : m_db.rows(kSelectRows + QStringLiteral(" ORDER BY Jaar, Landcode, RingCode, IDFoto")))
        list << pictureRow(r);
    return list;
}

std::optional<PictureRow> PictureStore::load(qint32 idFoto)
{
    const auto r = m_db.first(kSelectRows + QStringLiteral(" WHERE IDFoto = :id"), {{QStringLiteral(":id"), idFoto}});
    if (!r) return std::nullopt;
    return pictureRow(*r);
}

std::optional<PictureRow> PictureStore::find(const Badge& badge)
{
    // When several rows carry the same badge, ORDER BY IDFoto makes the one with the lowest key
    // the one found.
    const auto r = m_db.first(
        kSelectRows + QStringLiteral(" WHERE Landcode = :land AND Jaar = :jaar AND RingCode = :ring ORDER BY IDFoto"),
        badgeParams(badge));
    if (!r) return std::nullopt;
    return pictureRow(*r);
}

qint32 PictureStore::add(const Badge& badge)
{
    qint32 id = 0;
    // The key is taken and the row is inserted in one transaction; if either step fails, 0 is
    // returned even when id was already set.
    const bool ok = m_db.transaction([&] {
        id = NextIDFoto(m_db);
        Params p = badgeParams(badge);
        p << std::pair{QStringLiteral(":id"), QVariant(id)};
        // FotoFile starts as the empty string, which means no picture is attached.
        return m_db.exec(QStringLiteral("INSERT INTO Foto (IDFoto, Landcode, Jaar, RingCode, FotoFile) VALUES (:id, "
                                        ":land, :jaar, :ring, '')"),
                         p);
    });
    return ok ? id : 0;
}

bool PictureStore::setFile(qint32 idFoto, const QString& fotoFile)
{
    // True only when exactly one row is reported changed, so an unknown key gives false.
    return m_db.execute(QStringLiteral("UPDATE Foto SET FotoFile = :file WHERE IDFoto = :id"),
                        {{QStringLiteral(":file"), fotoFile}, {QStringLiteral(":id"), idFoto}}) == 1;
}

bool PictureStore::remove(qint32 idFoto)
{
    return m_db.execute(QStringLiteral("DELETE FROM Foto WHERE IDFoto = :id"), {{QStringLiteral(":id"), idFoto}}) == 1;
}

std::optional<PicturePigeon> PictureStore::pigeon(const Badge& badge)
{
    // When several pigeons share the badge, the one with the lowest IDDuif is used.
    const auto r = m_db.first(kSelectPigeon + QStringLiteral(" WHERE Duiven.Jaar = :jaar AND Duiven.RingCode = :ring "
                                                             "AND Duiven.LandCode = :land ORDER BY Duiven.IDDuif"),
                              badgeParams(badge));
    if (!r) return std::nullopt;
    return picturePigeon(*r);
}

std::optional<PictureRow> PictureStore::forPigeon(qint32 idDuif, std::optional<PicturePigeon>* pigeonOut)
{
    const auto r =
        m_db.first(kSelectPigeon + QStringLiteral(" WHERE Duiven.IDDuif = :id"), {{QStringLiteral(":id"), idDuif}});
    // When the key matches no pigeon, pigeonOut is left as it was.
    if (!r) return std::nullopt;
    const PicturePigeon p = picturePigeon(*r);
    if (pigeonOut) *pigeonOut = p;
    // pigeonOut is already set here even when find returns nothing, so callers can tell a missing
    // pigeon apart from a pigeon that has no picture.
    return find(p.badge);
}

QString PictureTargetName(qint32 idFoto, const QString& sourceFile)
{
    const QString suffix = QFileInfo(sourceFile).suffix().toLower();
    // Example: idFoto 42 and "Scan.JPG" give "00000042.jpg"; a source without an extension gives
    // "00000042".
    return QStringLiteral("%1").arg(idFoto, 8, 10, QLatin1Char('0')) +
           (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

bool IsPictureFile(const QString& fileName)
{
    static const QStringList kinds = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                      QStringLiteral("gif"), QStringLiteral("bmp")};
    return kinds.contains(QFileInfo(fileName).suffix().toLower());
}

bool IsPlainFileName(const QString& fotoFile)
{
    // Rejects names with either kind of folder separator, as well as "." and "..", so that a
    // joined path cannot leave the picture folder.
    return !fotoFile.isEmpty() && !fotoFile.contains(QLatin1Char('/')) && !fotoFile.contains(QLatin1Char('\\')) &&
           fotoFile != QLatin1String(".") && fotoFile != QLatin1String("..");
}

QString PictureFilePath(const QString& pictureFolder, const QString& fotoFile)
{
    return IsPlainFileName(fotoFile) ? QDir(pictureFolder).filePath(fotoFile) : QString();
}

std::optional<Badge> BadgeFromPictureName(const QString& fileName)
{
    static const QRegularExpression badge(QStringLiteral(R"(^([A-Z]{2})(\d{2})(.{1,20})$)"));
    const QString base = QFileInfo(fileName).fileName();
    // The name is cut at the first dot, not the last: "be21123.jpg" becomes "BE21123", and
    // "be21.123.jpg" becomes "BE21".
    const QString name =
        base.left(base.indexOf(QLatin1Char('.')) < 0 ? base.size() : base.indexOf(QLatin1Char('.'))).toUpper();
    // "BE21" and shorter names have no badge number, so they are refused before the pattern is
    // tried.
    if (name.size() <= 4) return std::nullopt;
    const QRegularExpressionMatch m = badge.match(name);
    // A number of spaces only is refused, but an accepted number is returned untrimmed. Example:
    // "BE21123" gives BE, 21, 123.
    if (!m.hasMatch() || m.captured(3).trimmed().isEmpty()) return std::nullopt;
    return Badge{m.captured(1), m.captured(2), m.captured(3)};
}

}  // namespace avola
