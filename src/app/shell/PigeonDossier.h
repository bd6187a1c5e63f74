// The pigeon's complete dossier: its card, its pedigree sheet and its individual results sheet
// in one document on the picture printer. The three come from three areas, so the dossier is
// put together here.
#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

namespace avola {

class Database;
class PrintSurface;
class Session;
struct ConfigRecord;

// Draws the card, then the pedigree sheet (with the centre's header when withHeader) and, when
// the pigeon has ranked results, the results sheet, each from a new page. False with a message,
// nothing drawn, when there is no such pigeon.
bool PrintPigeonDossier(PrintSurface& s, Database& db, qint32 idDuif, const ConfigRecord& config,
                        const QString& pictureFolder, bool withHeader, int printQuality, QChar decimalSeparator,
                        QString& error);

// The print question (with the preview), the header choice, then the dossier on the picture
// printer. True when it went out.
bool PrintPigeonDossier(Session& session, qint32 idDuif, QWidget* parent);

}  // namespace avola
