// The race-only pigeons (races menu F4): the list by badge with the keys to add a series,
// remove one pigeon and clear a housing, and the series dialog. Both are modal.
#pragma once

#include "app/screens/ModalDialog.h"
#include "races/core/RacePigeonStore.h"

class QPushButton;
class QTableView;

namespace avola {

class GridModel;
class MaskedEdit;

// The list, modal over the parent.
void ShowRacePigeons(Session& session, QWidget* parent);
// The series dialog: true (DialogResult 0) when a series was added, false when cancelled.
bool AddSeries(Session& session, QWidget* parent);

class RacePigeonsDialog : public ModalDialog {
    Q_OBJECT
public:
    RacePigeonsDialog(Session& session, QWidget* parent = nullptr);

    const QVector<RacePigeon>& pigeons() const { return m_rows; }
    QTableView* grid() const { return m_grid; }
    // The key of the current pigeon, or 0.
    qint32 currentKey() const;

    // Re-reads the list and makes the pigeon with this key current; when it is gone, the last
    // row (the first when key is 0).
    void reload(qint32 key);

    void addSeries();
    void removePigeon();
    void clearHousing();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QVector<RacePigeon> m_rows;
    GridModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QPushButton* m_remove = nullptr;
};

class AddSeriesDialog : public ModalDialog {
    Q_OBJECT
public:
    AddSeriesDialog(Session& session, QWidget* parent = nullptr);

    // What the last series did.
    const SeriesOutcome& outcome() const { return m_outcome; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void update();

    MaskedEdit* m_land = nullptr;
    MaskedEdit* m_start = nullptr;
    MaskedEdit* m_stop = nullptr;
    MaskedEdit* m_jaar = nullptr;
    SeriesOutcome m_outcome;
};

}  // namespace avola
