// The housing dialogs: the chooser that lists the facilities (and, as its options allow, adds,
// changes and removes them), the small edit dialog of one facility, and the choice between
// applying to a housing or to the pigeons in it. Each follows the dialog convention: the
// caller fills Exchange, and reads DialogResult and the Exchange fields back.
#pragma once

#include "app/screens/ModalDialog.h"
#include "pigeons/core/HousingStore.h"

class QPushButton;
class QTableView;
class QLabel;

namespace avola {

class GridModel;
class MaskedEdit;

// Input Exchange.Options (1 shows New, 2 shows Remove) -> Exchange.Value = the IDHok chosen.
// True when a facility was chosen.
bool ChooseHousing(Session& session, QWidget* parent);
// Input Exchange.Key = the IDHok to change, or 0 for a new facility -> Exchange.Value = the
// IDHok stored. True when stored.
bool EditHousing(Session& session, QWidget* parent);
// -> Exchange.Choice = 0 "Apply Housing [1]" or 1 "Apply Pigeons in Housing [2]". True when chosen.
bool ChooseApply(Session& session, QWidget* parent);

class ChooseHousingDialog : public ModalDialog {
    Q_OBJECT
public:
    ChooseHousingDialog(Session& session, QWidget* parent = nullptr);

    QTableView* grid() const { return m_grid; }
    qint32 currentKey() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Re-reads the facilities and makes the one with the key current (the first when absent).
    void reload(qint32 key);
    void updateButtons();
    void editFacility(qint32 key);
    void removeFacility();
    void select();

    QVector<Housing> m_rows;
    GridModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_select = nullptr;
    QPushButton* m_cancel = nullptr;
};

class EditHousingDialog : public ModalDialog {
    Q_OBJECT
public:
    EditHousingDialog(Session& session, QWidget* parent = nullptr);

private:
    void update();

    qint32 m_key = 0;
    MaskedEdit* m_nummer = nullptr;
    MaskedEdit* m_afdeling = nullptr;
    MaskedEdit* m_verdieping = nullptr;
};

class ChooseApplyDialog : public ModalDialog {
    Q_OBJECT
public:
    ChooseApplyDialog(Session& session, QWidget* parent = nullptr);

private:
    void choose(int choice);
};

}  // namespace avola
