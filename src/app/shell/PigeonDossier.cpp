/*
 * Builds the dossier print from three loaders and three writers. The first overload loads the card
 * and the pedigree sheet, stops when either is missing, and then draws the card, the pedigree and,
 * when there are ranked results, the results sheet, each after a page break. The second overload
 * wraps that writer in a PrintRun taken from the pedigree's run. The header choice made in the
 * run's prepare step reaches its write step through a shared bool.
 */
#include "app/shell/PigeonDossier.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "pedigree/core/PedigreeColours.h"
#include "pedigree/core/PedigreeSheet.h"
#include "pedigree/screens/PedigreePrint.h"
#include "pigeons/core/PigeonCard.h"
#include "printing/core/PrintSurface.h"
#include "printing/screens/PrintRun.h"
#include "races/core/IndividualResults.h"

#include <memory>

namespace avola {

bool PrintPigeonDossier(PrintSurface& s, Database& db, qint32 idDuif, const ConfigRecord& config,
                        const QString& pictureFolder, bool withHeader, int printQuality, QChar decimalSeparator,
                        QString& error)
{
    const std::optional<PigeonCard> card = LoadPigeonCard(db, idDuif, pictureFolder);
    const std::optional<PedigreeSheet> sheet = LoadPedigreeSheet(db, idDuif, pictureFolder);
    // Both loads finish before anything is drawn, so a missing card or pedigree returns false and
    // leaves the surface untouched.
    if (!card || !sheet) {
        error = Text(4716, "There is no pigeon with the key %1.").arg(idDuif);
        return false;
    }
    PrintPigeonCard(s, *card, printQuality);
    s.newPage();
    PrintPedigreeSheet(s, *sheet, EffectivePedigreeColours(config), config, true, withHeader, printQuality);
    // A pigeon that never ranked has no results sheet; its dossier is the card and the pedigree.
    const std::optional<ResultsPigeon> pigeon = LoadResultsPigeon(db, idDuif);
    const QVector<PigeonResult> results = LoadPigeonResults(db, idDuif, false);
    if (pigeon && !results.isEmpty()) {
        s.newPage();
        PrintIndividualResults(s, *pigeon, results, config, printQuality, decimalSeparator);
    }
    return true;
}

bool PrintPigeonDossier(Session& session, qint32 idDuif, QWidget* parent)
{
    // The pedigree's run gives the printer, its messages and the header choice.
    PrintRun run = PedigreeRun(session, idDuif, parent);
    run.question.clear();
    run.document = Text(4756, "the pigeon's complete dossier");
    run.documentName = Text(4757, "Dossier");
    // Shared between the two lambdas because prepare sets it and write reads it later. It starts
    // true, so the header prints unless a choice says otherwise.
    auto withHeader = std::make_shared<bool>(true);
    run.prepare = [&session, parent, withHeader] {
        const std::optional<bool> chosen = ChooseSheetHeader(session, parent);
        if (chosen) *withHeader = *chosen;
        // When the choice yields no value, withHeader keeps its value and prepare returns false.
        return chosen.has_value();
    };
    run.write = [&session, idDuif, withHeader](PrintSurface& s, int quality, QString& error) {
        return PrintPigeonDossier(s, session.db(), idDuif, session.config(), session.settings().PicturePath,
                                  *withHeader, quality, session.decimalSeparator(), error);
    };
    return RunPrint(session, run, parent);
}

}  // namespace avola
