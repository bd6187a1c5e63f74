// The release locations (races menu F3): the register of the sites races start from, with the
// current site's distance from the loft, its flight times at ten speeds and its description,
// and the keys to add, change, remove and code the sites by distance.
#pragma once

#include "app/screens/Screen.h"
#include "races/core/LocationStore.h"

#include <array>

class QLabel;
class QPushButton;
class QTableView;

namespace avola {

class GridModel;

class frmLocatie : public Screen {
    Q_OBJECT
public:
    // The speeds of the flight-time table in metres per minute: left column, then right.
    static constexpr std::array<int, 10> kSpeeds = {800, 1000, 1200, 1400, 1600, 900, 1100, 1300, 1500, 1700};

    frmLocatie(Session& session, MainFrame& frame);

    QString headerTitle() const override;
    void activated() override;

    const QVector<Location>& locations() const { return m_rows; }
    // The location of the current row, or nothing.
    std::optional<Location> current() const;
    QTableView* grid() const { return m_grid; }
    // The panels' texts, as shown.
    QString distanceText() const;
    QString milesText() const;
    QString countryText() const;
    QString descriptionText() const;
    QString flightTimeText(int speedIndex) const;

    // Re-reads the list and makes the location with this key current (the first when it is
    // 0 or not listed).
    void reload(qint32 key);

    // The buttons' actions.
    void newLocation();
    void editLocation();
    void deleteLocation();
    void codeLocations();

private:
    void showCurrent();
    void updateButtons();

    bool m_reading = false;  // a re-read is choosing the current row
    QVector<Location> m_rows;
    GridModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_distance = nullptr;
    QLabel* m_miles = nullptr;
    QLabel* m_country = nullptr;
    QLabel* m_loftHint = nullptr;
    QLabel* m_description = nullptr;
    std::array<QLabel*, 10> m_flightTimes{};
    QPushButton *m_new = nullptr, *m_edit = nullptr, *m_delete = nullptr, *m_coding = nullptr, *m_close = nullptr;
};

// Opens the release locations on the frame.
void ShowRaceLocations(Session& session, MainFrame& frame);

}  // namespace avola
