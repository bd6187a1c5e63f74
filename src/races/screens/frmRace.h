// The race register (races menu F2): every race the centre's pigeons fly in, newest first and
// as the filter lets through, with the current race's information and the centre's entries,
// and the keys to add or copy, change, remove and filter races and to open a race's entries.
#pragma once

#include "app/screens/Screen.h"
#include "races/core/RaceStore.h"

#include <functional>

class QLabel;
class QPushButton;
class QTableView;

namespace avola {

class GridModel;

// What the register opens in other parts of the program; each stays disabled while empty.
struct RaceRegisterHooks {
    // The entries screen of the race RaceContext.RaceID names (frmEditDeelnemers).
    std::function<void(Session&, MainFrame&)> openParticipants;
    // The race result list of a race for one client (IDklant), on the document printer.
    std::function<void(Session&, qint32 idWedstrijd, qint32 idKlant)> printResultList;
};

class frmRace : public Screen {
    Q_OBJECT
public:
    frmRace(Session& session, MainFrame& frame, RaceRegisterHooks hooks = {});

    QString headerTitle() const override;
    void activated() override;

    const QVector<RaceListRow>& races() const { return m_rows; }
    const QVector<RaceEntryRow>& entries() const { return m_entries; }
    std::optional<RaceListRow> current() const;
    QTableView* grid() const { return m_grid; }
    QTableView* entriesGrid() const { return m_entryGrid; }
    const RaceFilter& filter() const { return m_filter; }
    // Whether the list shows every race regardless of the filter (after a new or copied race).
    bool showsAll() const { return m_showAll; }
    // The information panel's value of a field, as shown ("lblDeelnemers", "lblDistance" ...).
    QString information(const char* field) const;

    // Re-reads the register (the filter applies unless showsAll) and makes the race with this
    // key current: when it is not listed the last row, when the key is 0 the first.
    void reload(qint32 key);

    // The buttons' actions.
    void newOrCopy();
    void editRace();
    void removeRace();
    void participants();
    void filterRaces();
    void printResultList();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildInformation();
    void showCurrent();
    void showEntries(qint32 idWedstrijd);
    void updateButtons();
    void showFilter();

    RaceRegisterHooks m_hooks;
    RaceFilter m_filter;
    bool m_showAll = false;
    bool m_refresh = false;  // the entries screen was opened: re-read with its race on return
    bool m_reading = false;  // a re-read is choosing the current row
    QVector<RaceListRow> m_rows;
    QVector<RaceEntryRow> m_entries;
    GridModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    GridModel* m_entryModel = nullptr;
    QTableView* m_entryGrid = nullptr;
    QLabel* m_filterText = nullptr;
    QWidget* m_information = nullptr;
    QPushButton *m_new = nullptr, *m_edit = nullptr, *m_remove = nullptr, *m_participants = nullptr;
    QPushButton *m_filterButton = nullptr, *m_close = nullptr, *m_print = nullptr;
};

// Opens the race register on the frame.
void ShowRaceRegister(Session& session, MainFrame& frame, RaceRegisterHooks hooks = {});

}  // namespace avola
