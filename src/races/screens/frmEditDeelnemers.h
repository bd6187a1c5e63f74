// The entries of one race (race register, "Participants [F5]", and after a new race): the
// centre's pigeons basketed for it, by housing or one by one, their rankings, arrival times,
// marks and gains typed from the keyboard or read from the organiser's result file, and what
// the centre computes from them. "Update" stores the race's entries all at once or not at all;
// "Cancel" leaves them as they were.
#pragma once

#include "app/screens/Screen.h"
#include "races/core/EntryStore.h"

class QLabel;
class QPushButton;

namespace avola {

class EntryGrid;
class EntryGridModel;

class frmEditDeelnemers : public Screen {
    Q_OBJECT
public:
    // The race RaceContext.RaceID names.
    frmEditDeelnemers(Session& session, MainFrame& frame);

    QString headerTitle() const override;
    void activated() override;

    EntryGrid* grid() const { return m_grid; }
    EntryGridModel* model() const { return m_model; }
    qint32 raceId() const { return m_race.IDWedstrijd; }
    bool raceFound() const { return m_found; }
    // The hint line and a header value as shown ("lblLosplaats", "lblDatum" ...).
    QString hint() const;
    QString header(const char* field) const;
    // Whether anything was changed since the entries were read.
    bool changed() const { return m_changed; }

    // The buttons' actions.
    void addHousing();
    void addPigeon();
    void removePigeon();
    void chooseImport();
    void update();
    void cancel();

    // Basketing one pigeon (what "Pigeon" does once it is found); true when a row was added.
    bool addPigeonByKey(qint32 idDuif);
    // Reads the organiser's result file into the race and stores it; false when it was refused
    // (the entries on the screen are then as they were).
    bool importFile(const QString& path);

private:
    QWidget* buildHeader();
    void load();
    void recompute();
    void updateButtons();
    void showHint(int column);
    void markChanged();
    void finish(qint16 result);

    ResultRace m_race;
    bool m_found = false;
    bool m_changed = false;
    EntriesVersion m_seen;  // the entries' keys and row versions as they were read
    EntryGridModel* m_model = nullptr;
    EntryGrid* m_grid = nullptr;
    QWidget* m_header = nullptr;
    QLabel* m_hint = nullptr;
    QPushButton *m_housing = nullptr, *m_pigeon = nullptr, *m_remove = nullptr, *m_import = nullptr;
    QPushButton *m_update = nullptr, *m_cancel = nullptr;
};

// Opens the entries screen of the race RaceContext.RaceID on the frame.
void ShowRaceParticipants(Session& session, MainFrame& frame);

}  // namespace avola
