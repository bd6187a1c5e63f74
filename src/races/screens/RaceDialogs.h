// The dialogs of the race register: the race editor (new, edit, copy), the choice between a
// new race and a copy of the current one, the register's filter, and the race picker the
// race report is printed from. Each follows the dialog convention: the caller fills Exchange
// (or RaceContext), and reads DialogResult and the fields the dialog returns.
#pragma once

#include "app/screens/ModalDialog.h"
#include "races/core/RaceStore.h"

class QCheckBox;
class QComboBox;
class QTableView;

namespace avola {

class GridModel;
class MaskedEdit;

// RaceContext: IsNew off edits RaceID; IsNew and IsCopy on copies RaceID (with its entries);
// IsNew alone adds a race. -> RaceContext.RaceID = the race stored. True when stored.
bool EditRace(Session& session, QWidget* parent);
// copyCaption: the caption of the copy button, empty when no race is current (only "New").
// -> 0 new, 1 copy, -1 cancelled (also left in Exchange.Value and DialogResult).
int ChooseNewOrCopy(Session& session, QWidget* parent, const QString& copyCaption);
// FilterState's race register fields in and out. True when confirmed.
bool FilterRaces(Session& session, QWidget* parent);
// -> Exchange.Value = the IDWedstrijd of a race with entries. True when chosen.
bool ChooseRace(Session& session, QWidget* parent);

class frmEditRace : public ModalDialog {
    Q_OBJECT
public:
    frmEditRace(Session& session, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load(const Race& race);
    void update();

    bool m_isNew = false;
    bool m_isCopy = false;
    qint32 m_raceId = 0;
    qint32 m_version = 0;  // the race's row version when it was read
    MaskedEdit* m_datum = nullptr;
    QCheckBox* m_training = nullptr;
    QComboBox* m_location = nullptr;
    QComboBox* m_category = nullptr;
    QComboBox* m_region = nullptr;
    QComboBox* m_formula = nullptr;
    MaskedEdit* m_deelnemers = nullptr;
    MaskedEdit* m_lostijd = nullptr;
    MaskedEdit* m_snelheid = nullptr;
    MaskedEdit* m_inzet = nullptr;
};

class frmKopieWedstrijd : public ModalDialog {
    Q_OBJECT
public:
    frmKopieWedstrijd(Session& session, const QString& copyCaption, QWidget* parent = nullptr);
};

class frmFilterWedstrijd : public ModalDialog {
    Q_OBJECT
public:
    frmFilterWedstrijd(Session& session, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void update();

    QComboBox* m_location = nullptr;
    QComboBox* m_category = nullptr;
    QComboBox* m_region = nullptr;
    QComboBox* m_type = nullptr;
};

class frmKiesWedstrijd : public ModalDialog {
    Q_OBJECT
public:
    frmKiesWedstrijd(Session& session, QWidget* parent = nullptr);

    QTableView* grid() const { return m_grid; }
    const QVector<PickableRace>& races() const { return m_races; }

protected:
    void enterPressed(QWidget* field) override;
    void showEvent(QShowEvent* event) override;

private:
    void select();

    QVector<PickableRace> m_races;
    GridModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
};

}  // namespace avola
