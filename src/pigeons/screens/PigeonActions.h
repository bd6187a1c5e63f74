// The pigeon screen's "Action [A]": the action menu for the current pigeon and what each choice
// does (housing, owner, condition, medication, remark, transponder assign and reuse, race
// bets); and the activation of the owner's pigeon list (active, reserve, for sale).
#pragma once

#include <QVector>
#include <functional>

class QWidget;

namespace avola {

class Session;

// Screens of areas above the register that an action opens; the shell fills them in.
struct PigeonActionLinks {
    // "Medical File Entry [4]": the medication editor for one pigeon. The entry stays disabled
    // while this is empty.
    std::function<void(QWidget* parent, qint32 idDuif)> editMedication;
};

// What an action changed, so the screen knows what to read again.
enum class ActionResult {
    Nothing,          // cancelled, refused or failed (a message said why)
    PigeonChanged,    // the pigeon shown
    RegisterChanged,  // other pigeons as well (a transponder freed elsewhere)
};

// Which entries of the action menu can be chosen: the transponder entries only with the antenna
// attached (bit 0 of Terminal), the medical file only when the medication editor is linked.
QVector<bool> AvailableActions(Session& session, const PigeonActionLinks& links);

// The action menu for the pigeon, then the chosen action.
ActionResult RunPigeonAction(Session& session, QWidget* parent, qint32 idDuif, const PigeonActionLinks& links);
// One action of the menu (its Exchange.Choice) for the pigeon.
ActionResult RunChosenAction(Session& session, QWidget* parent, qint32 idDuif, int choice,
                             const PigeonActionLinks& links);

// The activation dialog for the pigeon and its sale price; true when the pigeon changed.
bool RunActivation(Session& session, QWidget* parent, qint32 idDuif);

}  // namespace avola
