// The small dialogs of the pigeon actions: the action menu of the pigeon screen, the condition
// check, the remark, the race bets, and the racing status with its sale price (from the owner's
// pigeon list). Each follows the dialog convention: the caller fills Exchange, and reads
// DialogResult and the Exchange fields back.
#pragma once

#include "app/screens/ModalDialog.h"

#include <QVector>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace avola {

class MaskedEdit;

// The entries of the action menu, in its order (Exchange.Choice).
enum PigeonAction {
    ActionHousing = 0,
    ActionOwner = 1,
    ActionCondition = 2,
    ActionMedication = 3,
    ActionRemark = 4,
    ActionAssignTransponder = 5,
    ActionReuseTransponder = 6,
    ActionRaceParameters = 7,
    PigeonActionCount = 8
};

// The action menu: enabled[i] says whether entry i can be chosen (a disabled entry's digit does
// nothing). -> Exchange.Choice. True when an entry was chosen.
bool ChooseAction(Session& session, QWidget* parent, const QVector<bool>& enabled);
// Input Exchange.Key = the IDDuif. Stores the check with the colour, sex and status. True when stored.
bool UpdateCondition(Session& session, QWidget* parent);
// Input Exchange.Key = the current remark -> Exchange.Value = the new remark, trimmed.
bool EditRemark(Session& session, QWidget* parent);
// Input Exchange.Key = the pigeon's InzetWedstrijd -> Exchange.Value = the new one (bits other
// than the five bets are kept).
bool EditRaceParameters(Session& session, QWidget* parent);
// -> Exchange.Choice = 0 active, 1 reserve, 2 reserve and for sale.
bool ChooseActivation(Session& session, QWidget* parent);
// -> Exchange.Value = the price (whole euros).
bool EnterSalePrice(Session& session, QWidget* parent);

class ChooseActionDialog : public ModalDialog {
    Q_OBJECT
public:
    ChooseActionDialog(Session& session, const QVector<bool>& enabled, QWidget* parent = nullptr);
    QPushButton* entry(int choice) const { return m_entries.value(choice); }

private:
    void choose(int choice);
    QVector<QPushButton*> m_entries;
};

class UpdateConditionDialog : public ModalDialog {
    Q_OBJECT
public:
    UpdateConditionDialog(Session& session, QWidget* parent = nullptr);
    bool loaded() const { return m_idDuif > 0; }

private:
    void update();

    qint32 m_idDuif = 0;
    MaskedEdit* m_date = nullptr;
    MaskedEdit* m_scores[5] = {};  // throat, eyes, nose, feathers, droppings
    QComboBox* m_kleur = nullptr;
    QComboBox* m_geslacht = nullptr;
    QComboBox* m_status = nullptr;
};

class EditRemarkDialog : public ModalDialog {
    Q_OBJECT
public:
    EditRemarkDialog(Session& session, QWidget* parent = nullptr);

private:
    MaskedEdit* m_remark = nullptr;
};

class RaceParametersDialog : public ModalDialog {
    Q_OBJECT
public:
    RaceParametersDialog(Session& session, QWidget* parent = nullptr);

private:
    int m_inzet = 0;
    QVector<QCheckBox*> m_bets;
};

class ChooseActivationDialog : public ModalDialog {
    Q_OBJECT
public:
    ChooseActivationDialog(Session& session, QWidget* parent = nullptr);

private:
    void choose(int choice);
};

class EnterSalePriceDialog : public ModalDialog {
    Q_OBJECT
public:
    EnterSalePriceDialog(Session& session, QWidget* parent = nullptr);

protected:
    void enterPressed(QWidget* field) override;

private:
    void update();
    MaskedEdit* m_price = nullptr;
};

}  // namespace avola
