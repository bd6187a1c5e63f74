// The medical screen (main menu F4) and the medication entry: the log of medication given to
// housing facilities and to single pigeons, by housing or by badge, with the entry that
// records a new treatment for a facility, for every pigeon in it, or for one pigeon.
#pragma once

#include "app/screens/ModalDialog.h"
#include "app/screens/Screen.h"
#include "health/core/MedicationStore.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace avola {

class GridModel;
class MaskedEdit;

// Opens the medical screen on the frame.
void ShowMedication(Session& session, MainFrame& frame);

// The medication entry for a new treatment. -> Exchange.Value = the key of the (first) entry
// written. True when written.
bool EditMedication(Session& session, QWidget* parent);
// The same entry, with the single-pigeon option chosen on the pigeon (the pigeon screen's
// "Medical File Entry [4]"). True when written.
bool EditMedicationForPigeon(Session& session, QWidget* parent, int idDuif);

class frmEditMedicatie : public ModalDialog {
    Q_OBJECT
public:
    // idDuif: the pigeon the entry is for (the single-pigeon option chosen on it), or 0.
    explicit frmEditMedicatie(Session& session, QWidget* parent = nullptr, qint32 idDuif = 0);

    QRadioButton* optHok = nullptr;
    QRadioButton* optDuif = nullptr;
    QComboBox* lstHok = nullptr;
    QComboBox* lstDuif = nullptr;
    MaskedEdit* txtDatum = nullptr;
    MaskedEdit* txtAard = nullptr;
    MaskedEdit* txtHoeveelheid = nullptr;
    QPlainTextEdit* txtMedicatie = nullptr;
    MaskedEdit* txtTempInt = nullptr;
    MaskedEdit* txtTempExt = nullptr;
    MaskedEdit* txtVochtigheid = nullptr;
    QPushButton* cmdUpdate = nullptr;

    // Enter moves on from the medication as from any field; Shift+Enter or Ctrl+Enter starts a
    // new line of it (seen before the dialog's own keys are).
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void optionChanged();
    void update();

    QWidget* m_firstField = nullptr;
};

class frmMedicatie : public Screen {
    Q_OBJECT
public:
    frmMedicatie(Session& session, MainFrame& frame);

    QString headerTitle() const override;
    void activated() override;

    // The entries listed now, in the grid's order.
    const QVector<MedicationLine>& lines() const { return m_lines; }
    QTableView* grid() const { return m_grid; }
    GridModel* model() const { return m_model; }

    QRadioButton* optHok = nullptr;
    QRadioButton* optDuif = nullptr;
    QComboBox* lstHok = nullptr;
    QComboBox* lstDuif = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* lblHoeveelheid = nullptr;
    QPlainTextEdit* txtMedicatie = nullptr;
    QLabel* lblTempInt = nullptr;
    QLabel* lblTempExt = nullptr;
    QLabel* lblVochtigheid = nullptr;

private:
    void fillHousings();
    void fillPigeons();
    void optionChanged();
    // Reads the grid again for the option and list item chosen; selectKey becomes current
    // when listed, else the row at selectRow.
    void reread(qint32 selectKey = 0, int selectRow = 0);
    void showDetail();
    void newEntry();
    void deleteEntry();

    QVector<MedicationLine> m_lines;
    GridModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
};

}  // namespace avola
