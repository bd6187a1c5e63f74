// The dialogs the breeding screen opens around a box: the couple dialog (frmKoppel) that picks a
// cock and a hen of the register, the youngster dialog (frmKweekDuif) that records one youngster,
// and the choice of what to modify of a box (frmKweekWijzig). Each follows the dialog
// convention: the caller fills Exchange, and reads DialogResult and the Exchange fields back.
#pragma once

#include "app/core/Exchange.h"
#include "app/screens/ModalDialog.h"
#include "breeding/core/BreedingStore.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace avola {

class GridModel;
class MaskedEdit;

// Input Exchange.IsNew, and for an existing box Exchange.Sire and Exchange.Dam to preselect ->
// Exchange.Sire and Exchange.Dam = the chosen couple. True when confirmed.
bool ChooseCouple(Session& session, QWidget* parent);
// Input Exchange.IsNew, Exchange.Box, and for an existing youngster Exchange.Key ->
// Exchange.Value = the IDKweek stored. True when stored.
bool EditYoungster(Session& session, QWidget* parent);
// -> Exchange.Value = 0 "Only Breeding Box Data [F1]" or 1 "Breeding Box && Couple Data [F2]".
// True when chosen.
bool ChooseBoxChange(Session& session, QWidget* parent);

// The badge texts handed through Exchange, and back.
BadgeTexts ToBadgeTexts(const Badge& badge);
Badge FromBadgeTexts(const BadgeTexts& texts);

class frmKoppel : public ModalDialog {
    Q_OBJECT
public:
    frmKoppel(Session& session, QWidget* parent = nullptr);

    // Selects the couple to start from: the first cock and hen for a new box, else the couple of
    // Exchange (announcing a member no longer listed with 2086 or 2087).
    void preselect();

    QTableView* males() const { return m_males; }
    QTableView* females() const { return m_females; }
    QString maleName() const;
    QString femaleName() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void confirm();
    void showNames();

    QVector<CoupleCandidate> m_cocks, m_hens;
    GridModel *m_maleModel = nullptr, *m_femaleModel = nullptr;
    QTableView *m_males = nullptr, *m_females = nullptr;
    QLabel *m_maleName = nullptr, *m_femaleName = nullptr;
    QPushButton *m_update = nullptr, *m_cancel = nullptr;
};

class frmKweekDuif : public ModalDialog {
    Q_OBJECT
public:
    frmKweekDuif(Session& session, QWidget* parent = nullptr);

    MaskedEdit* txtLand() const { return m_land; }
    MaskedEdit* txtJaar() const { return m_jaar; }
    MaskedEdit* txtRing() const { return m_ring; }
    MaskedEdit* txtGeboorteDatum() const { return m_born; }
    MaskedEdit* txtRonde() const { return m_round; }
    QComboBox* cboKleur() const { return m_colour; }
    QComboBox* cboGeslacht() const { return m_sex; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void store();
    QWidget* fieldOf(YoungsterField field) const;

    bool m_isNew = true;
    qint32 m_key = 0;
    qint32 m_box = 0;
    MaskedEdit *m_land = nullptr, *m_jaar = nullptr, *m_ring = nullptr, *m_born = nullptr, *m_round = nullptr;
    QComboBox *m_colour = nullptr, *m_sex = nullptr;
};

class frmKweekWijzig : public ModalDialog {
    Q_OBJECT
public:
    frmKweekWijzig(Session& session, QWidget* parent = nullptr);

private:
    void choose(int choice);
};

}  // namespace avola
