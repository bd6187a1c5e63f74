/*
 * Runs the actions offered for one pigeon and the activation from the owner's pigeon list.
 * RunPigeonAction shows the menu with the entries that AvailableActions allows. RunChosenAction
 * checks the choice again, loads the pigeon and hands it to a helper that fills Exchange, opens
 * the matching dialog and writes the answer through a store function. stored turns each store
 * outcome into an ActionResult and reports a failure with the database error. RunActivation
 * handles the active, reserve and for-sale choices and the sale price, and returns a plain bool.
 */
#include "pigeons/screens/PigeonActions.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MessageBox.h"
#include "clients/core/ClientStore.h"
#include "clients/screens/frmKiesKlant.h"
#include "pigeons/core/PigeonActionStore.h"
#include "pigeons/core/PigeonStore.h"
#include "pigeons/screens/HousingDialogs.h"
#include "pigeons/screens/PigeonActionDialogs.h"
#include "pigeons/screens/TransponderDialog.h"

#include <QDate>
#include <QDateTime>

namespace avola {

namespace {

// Success means the shown pigeon changed. A failure shows the message together with the database's
// last error and returns Nothing, so the caller reads nothing again.
ActionResult stored(Session& session, bool ok)
{
    if (ok) return ActionResult::PigeonChanged;
    ShowMessage(TwoPartMessage(Text(4541, "The change could not be stored !"), session.db().lastError()),
                MsgExclamation, ManagementTitle());
    return ActionResult::Nothing;
}

ActionResult changeHousing(Session& session, QWidget* parent, qint32 idDuif)
{
    session.exchange().Options = 255;
    if (!ChooseHousing(session, parent)) return ActionResult::Nothing;
    // The chosen housing key comes back in Exchange.Value.
    return stored(session, SetPigeonHousing(session.db(), idDuif, session.exchange().Value.toInt()));
}

ActionResult changeOwner(Session& session, QWidget* parent, const Pigeon& pigeon)
{
    // Owners are clients: the picker lists them whichever register was browsed last.
    const int browsed = session.clientDatabase();
    session.clientDatabase() = ClientsDatabase;
    frmKiesKlant picker(session, parent);
    picker.exec();
    session.clientDatabase() = browsed;
    if (session.dialogResult() != DialogConfirmed) return ActionResult::Nothing;
    const qint32 chosen = session.exchange().Value.toInt();
    // Choosing the current owner is caught before the database is touched. ChangeOwner can also
    // report SameOwner, and both cases share the message below. Any outcome other than Changed is
    // reported as a failed store.
    const OwnerChange change = chosen == pigeon.IDEigenaar
                                   ? OwnerChange::SameOwner
                                   : ChangeOwner(session.db(), pigeon.IDDuif, chosen, QDate::currentDate());
    if (change == OwnerChange::SameOwner) {
        ShowMessage(TwoPartMessage(Text(2001, "The new owner is the same as the previous owner !"),
                                   Text(2070, "Choose a different owner ... ")),
                    MsgExclamation, ManagementTitle());
        return ActionResult::Nothing;
    }
    return stored(session, change == OwnerChange::Changed);
}

ActionResult editRemark(Session& session, QWidget* parent, const Pigeon& pigeon)
{
    // The dialog gets the current remark in Key and returns the new one in Value.
    session.exchange().Key = pigeon.Opmerking;
    if (!EditRemark(session, parent)) return ActionResult::Nothing;
    return stored(session, SetPigeonRemark(session.db(), pigeon.IDDuif, session.exchange().Value.toString()));
}

ActionResult raceParameters(Session& session, QWidget* parent, const Pigeon& pigeon)
{
    // The current bet bits go in through Key, and the edited bits come back in Value.
    session.exchange().Key = pigeon.InzetWedstrijd;
    if (!EditRaceParameters(session, parent)) return ActionResult::Nothing;
    return stored(session, SetRaceBets(session.db(), pigeon.IDDuif, session.exchange().Value.toInt()));
}

ActionResult assignTransponder(Session& session, QWidget* parent, const Pigeon& pigeon)
{
    session.exchange().Key = pigeon.ELCode;
    if (!AssignTransponder(session, parent)) return ActionResult::Nothing;
    // Stored, InUse and Invalid are handled by their own returns. Failed, or any other value,
    // falls through to the generic failure message with the database error.
    switch (AssignTransponderCode(session.db(), pigeon.IDDuif, session.exchange().Value.toString())) {
        case TransponderStore::Stored:
            return ActionResult::PigeonChanged;
        case TransponderStore::InUse:
            ShowMessage(TwoPartMessage(Text(2076,
                                            "There is already a pigeon with this transponder code in the "
                                            "database !"),
                                       Text(2077, "Use another transponder or clear the transponder first ...")),
                        MsgExclamation, ManagementTitle());
            return ActionResult::Nothing;
        case TransponderStore::Invalid:
            ShowMessage(Text(4552, "A transponder code has eight characters: the digits 0-9 and the letters A-F."),
                        MsgExclamation, ManagementTitle());
            return ActionResult::Nothing;
        case TransponderStore::Failed:
            break;
    }
    return stored(session, false);
}

ActionResult reuseTransponder(Session& session, QWidget* parent)
{
    if (!ReuseTransponder(session, parent)) return ActionResult::Nothing;
    const QString code = session.exchange().Value.toString();
    // The reuse dialog returns the code in Value, the new status key in SecondValue and its
    // display text in Text.
    const qint32 status = session.exchange().SecondValue.toInt();
    const QString statusText = session.exchange().Text;
    const QVector<TransponderCarrier> carriers = TransponderCarriers(session.db(), code);
    if (carriers.isEmpty()) {
        ShowMessage(Text(2002, "There is no longer a pigeon with this transponder in the database !"), MsgExclamation,
                    ManagementTitle());
        // RegisterChanged is returned even here, so the caller reads the register again.
        return ActionResult::RegisterChanged;
    }
    // The question lists each carrying pigeon on its own line as country and badge, followed by
    // the status and the question, for example "\nBE 1234567\nStatus : ...".
    QString question = QStringLiteral("\n");
    for (const TransponderCarrier& c : carriers)
        question += c.LandCode + QLatin1Char(' ') + c.RingCode + QLatin1Char('\n');
    question += Text(4556, "Status : ") + statusText + QStringLiteral("\n\n") + Text(2004, "Reuse the transponder ?");
    if (ShowMessage(question, MsgOkCancel | MsgExclamation, ManagementTitle()) != AnswerOk)
        return ActionResult::RegisterChanged;
    // A negative result shows the failure message, but RegisterChanged is still returned, as it is
    // after a cancel.
    if (ReuseTransponderCode(session.db(), code, status) < 0) stored(session, false);
    return ActionResult::RegisterChanged;
}

}  // namespace

QVector<bool> AvailableActions(Session& session, const PigeonActionLinks& links)
{
    // Bit 0 of Terminal marks the antenna: Terminal 3 enables both transponder entries, Terminal 2
    // disables them.
    const bool antenna = (session.settings().Terminal & 1) != 0;
    QVector<bool> enabled(PigeonActionCount, true);
    // An empty std::function converts to false, so the medical entry stays disabled until the
    // shell links an editor.
    enabled[ActionMedication] = bool(links.editMedication);
    enabled[ActionAssignTransponder] = antenna;
    enabled[ActionReuseTransponder] = antenna;
    return enabled;
}

ActionResult RunPigeonAction(Session& session, QWidget* parent, qint32 idDuif, const PigeonActionLinks& links)
{
    if (!ChooseAction(session, parent, AvailableActions(session, links))) return ActionResult::Nothing;
    return RunChosenAction(session, parent, idDuif, session.exchange().Choice, links);
}

ActionResult RunChosenAction(Session& session, QWidget* parent, qint32 idDuif, int choice,
                             const PigeonActionLinks& links)
{
    // The check is repeated because RunChosenAction can be called directly. value(choice, false)
    // also turns an out-of-range choice such as 8 or -1 into Nothing.
    if (!AvailableActions(session, links).value(choice, false)) return ActionResult::Nothing;
    const auto pigeon = LoadPigeon(session.db(), idDuif);
    // An unknown pigeon ends the action silently, before any dialog opens.
    if (!pigeon) return ActionResult::Nothing;
    switch (choice) {
        case ActionHousing:
            return changeHousing(session, parent, idDuif);
        case ActionOwner:
            return changeOwner(session, parent, *pigeon);
        case ActionCondition:
            session.exchange().Key = idDuif;
            // The condition dialog reads the key and stores the check itself, so stored is not
            // used here.
            return UpdateCondition(session, parent) ? ActionResult::PigeonChanged : ActionResult::Nothing;
        case ActionMedication:
            links.editMedication(parent, idDuif);
            // The medication editor reports no outcome, so the pigeon is always treated as
            // changed.
            return ActionResult::PigeonChanged;
        case ActionRemark:
            return editRemark(session, parent, *pigeon);
        case ActionAssignTransponder:
            return assignTransponder(session, parent, *pigeon);
        case ActionReuseTransponder:
            return reuseTransponder(session, parent);
        case ActionRaceParameters:
            return raceParameters(session, parent, *pigeon);
        default:
            return ActionResult::Nothing;
    }
}

bool RunActivation(Session& session, QWidget* parent, qint32 idDuif)
{
    if (!ChooseActivation(session, parent)) return false;
    Database& db = session.db();
    // Choice 0 makes the pigeon active and 1 makes it reserve. Choice 2 goes on to the sale price,
    // and any other value returns false.
    switch (session.exchange().Choice) {
        case 0:
            return stored(session, MakeActive(db, idDuif)) != ActionResult::Nothing;
        case 1:
            return stored(session, MakeReserve(db, idDuif)) != ActionResult::Nothing;
        case 2:
            break;
        default:
            return false;
    }
    // Cancelling the price dialog leaves the pigeon unchanged, even though "for sale" was chosen.
    if (!EnterSalePrice(session, parent)) return false;
    const double price = session.exchange().Value.toDouble();
    // The price and the offer are written together, and only once the user agreed to replace
    // an earlier offer, so the pigeon's price and its offer never disagree.
    bool writeOffer = price > 0;
    // Answering No to the overwrite question also sends writeOffer false, leaving the earlier
    // offer in place.
    if (writeOffer && HasSaleOffer(db, idDuif))
        writeOffer = ShowMessage(TwoPartMessage(Text(4539, "The pigeon is already for sale !"),
                                                Text(4540, "Do you want to overwrite the data ?")),
                                 MsgYesNo | MsgQuestion, ManagementTitle()) == AnswerYes;
    return stored(session, OfferForSale(db, idDuif, price, writeOffer, QDateTime::currentDateTime())) !=
           ActionResult::Nothing;
}

}  // namespace avola
