/*
 * Produces the demo centre's picture files and their Foto rows. DemoPictureFolder derives the
 * target folder from the database path. DrawDemoPigeon paints a pigeon in a shade picked by its
 * colour id, with the badge written underneath. FillDemoPictures selects the pigeons, draws each
 * one, saves it as a JPEG and inserts its Foto row, all inside db.transaction, using consecutive
 * ids that start at NextIDFoto. A failed save or insert stops the loop, and the callback returns
 * false.
 */
#include "pictures/core/DemoPictures.h"

#include "data/core/Database.h"
#include "data/core/Numbering.h"
#include "pictures/core/PictureStore.h"

#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QUrl>
#include <QUrlQuery>
#include <QPainter>
#include <QPainterPath>

namespace avola {

QString DemoPictureFolder(const QString& databasePath)
{
    // A server address is parsed as a URL. The database name comes from its dbname query item when
    // present, otherwise from the URL path without its leading slash.
    if (IsServerAddress(databasePath)) {
        // A centre on a server: the pictures go beside the place the demo is made from, named
        // after the server's database (only its plain characters).
        const QUrl url(databasePath.trimmed());
        const QUrlQuery query(url);
        const QString name = query.hasQueryItem(QStringLiteral("dbname"))
                                 ? query.queryItemValue(QStringLiteral("dbname"), QUrl::FullyDecoded)
                                 : url.path().mid(1);
        QString plain;
        for (const QChar c : name)
            if (c.isLetterOrNumber() && c.unicode() < 128) plain += c;
        return QDir::current().absoluteFilePath((plain.isEmpty() ? QStringLiteral("centre") : plain) +
                                                QStringLiteral("-FOTO"));
    }
    const QFileInfo db(databasePath);
    // For a file database, "data/centre.db" gives "data/centre-FOTO" beside it. completeBaseName
    // keeps everything before the last dot, so "a.b.db" gives "a.b-FOTO".
    return db.absoluteDir().filePath(db.completeBaseName() + QStringLiteral("-FOTO"));
}

QImage DrawDemoPigeon(const Badge& badge, int colour, int size)
{
    // Shades of the usual colours: blue, blue bar, chequer, red, mealy, black, white ...
    static const QColor shades[] = {QColor(110, 120, 140), QColor(96, 110, 135),  QColor(80, 88, 104),
                                    QColor(150, 70, 55),   QColor(190, 160, 140), QColor(45, 45, 50),
                                    QColor(235, 235, 230), QColor(120, 100, 90),  QColor(140, 140, 150),
                                    QColor(100, 105, 120), QColor(170, 120, 90),  QColor(130, 130, 135)};
    // qAbs and the modulo keep any colour id inside the twelve shades. For example, colour 15 uses
    // shades[3] and colour -2 uses shades[2].
    const QColor body = shades[qAbs(colour) % 12];
    QImage image(size, size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size);
    sky.setColorAt(0, QColor(222, 234, 246));
    sky.setColorAt(1, QColor(246, 240, 226));
    // The gradient covers every pixel, which matters because a new QImage's contents are
    // undefined.
    p.fillRect(image.rect(), sky);
    const double u = size / 100.0;
    // Everything below is drawn in a 100-by-100 space scaled to the requested size, so the drawing
    // fills any image. At the default size of 400, one unit is 4 pixels.
    p.scale(u, u);

    // The perch, the tail, the body, the wing, the neck and head, the eye, the beak.
    p.fillRect(QRectF(8, 78, 84, 3), QColor(120, 90, 60));
    // With no pen, shapes are filled without outlines until the legs set their own pen.
    p.setPen(Qt::NoPen);
    p.setBrush(body.darker(130));
    p.drawPolygon(QPolygonF({QPointF(22, 58), QPointF(4, 70), QPointF(8, 74), QPointF(30, 64)}));
    p.setBrush(body);
    p.drawEllipse(QRectF(20, 42, 50, 30));
    p.setBrush(body.darker(115));
    QPainterPath wing;
    wing.moveTo(30, 50);
    wing.cubicTo(42, 44, 58, 46, 64, 56);
    wing.cubicTo(52, 64, 36, 66, 24, 62);
    wing.closeSubpath();
    p.drawPath(wing);
    p.setBrush(body);
    p.drawEllipse(QRectF(56, 32, 18, 24));
    p.setBrush(QColor(88, 140, 110));  // the green sheen of the neck
    p.drawEllipse(QRectF(60, 42, 12, 8));
    p.setBrush(body);
    p.drawEllipse(QRectF(62, 22, 16, 15));
    p.setBrush(QColor(230, 140, 40));
    p.drawEllipse(QRectF(70, 26, 4, 4));
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(71.2, 27.2, 1.6, 1.6));
    p.setBrush(QColor(70, 60, 60));
    p.drawPolygon(QPolygonF({QPointF(77, 29), QPointF(84, 31), QPointF(77, 32)}));
    p.setPen(QPen(QColor(200, 90, 90), 1.2));
    p.drawLine(QPointF(40, 71), QPointF(38, 78));
    p.drawLine(QPointF(50, 71), QPointF(52, 78));

    QFont font(QStringLiteral("Liberation Sans"));
    // The pixel size is given in the scaled space, so the badge text grows with the image.
    font.setPixelSize(8);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(40, 40, 40));
    // The badge is written as land, year, a dash and the ring. For example, land "BE", year "21"
    // and ring "1234567" give "BE21-1234567".
    p.drawText(QRectF(0, 84, 100, 12), Qt::AlignCenter, badge.land + badge.jaar + QLatin1Char('-') + badge.ring);
    return image;
}

bool FillDemoPictures(Database& db, const QString& folder, int* written)
{
    // The count is zeroed before anything can fail, so it is valid on every return.
    if (written) *written = 0;
    if (!QDir().mkpath(folder)) {
        db.setLastError(QStringLiteral("The folder %1 cannot be made").arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    // Only pigeons with EnkelSpeler = 0 and an IDDuif that leaves remainder 1 when divided by 20
    // (1, 21, 41, ...) are chosen, and only the lowest MaxDemoPictures of them by IDDuif.
    const QVector<Row> pigeons =
        db.rows(QStringLiteral("SELECT IDDuif, LandCode, Jaar, RingCode, IDKleur FROM Duiven WHERE EnkelSpeler = 0 AND "
                               "IDDuif % 20 = 1 ORDER BY IDDuif LIMIT :most"),
                {{QStringLiteral(":most"), MaxDemoPictures}});
    return db.transaction([&] {
        // Ids are handed out one after another from NextIDFoto, which is read inside the
        // transaction. Each picture takes the next id only after both its file and its row
        // succeed.
        qint32 id = NextIDFoto(db);
        for (const Row& r : pigeons) {
            const Badge badge{r.text(QStringLiteral("LandCode")), r.text(QStringLiteral("Jaar")),
                              r.text(QStringLiteral("RingCode"))};
            const QString name = PictureTargetName(id, QStringLiteral("x.jpg"));
            const QImage image = DrawDemoPigeon(badge, int(r.integer(QStringLiteral("IDKleur"))));
            // The picture is saved as a JPEG at quality 85. A failed save records the file's name
            // as the error and ends the transaction with false.
            if (!image.save(QDir(folder).filePath(name), "JPG", 85)) {
                db.setLastError(QStringLiteral("The picture %1 cannot be written").arg(name));
                return false;
            }
            // A failed insert returns false without setting a message of its own here.
            if (!db.exec(QStringLiteral("INSERT INTO Foto (IDFoto, Landcode, Jaar, RingCode, FotoFile) VALUES (:id, "
                                        ":land, :jaar, :ring, :file)"),
                         {{QStringLiteral(":id"), id},
                          {QStringLiteral(":land"), badge.land},
                          {QStringLiteral(":jaar"), badge.jaar},
                          {QStringLiteral(":ring"), badge.ring},
                          {QStringLiteral(":file"), name}}))
                return false;
            ++id;
            // A picture is counted only once both its file and its row exist.
            if (written) ++*written;
        }
        return true;
    });
}

}  // namespace avola
