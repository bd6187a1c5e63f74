// The housing list (main menu F8): the facilities on the left, the active pigeons of the
// selected one on the right with their count, and the printed list of that facility.
#pragma once

#include "app/screens/Screen.h"
#include "pigeons/core/HousingStore.h"

class QLabel;
class QListView;
class QPushButton;
class QStringListModel;
class QTableView;

namespace avola {

class GridModel;

class HousingListScreen : public Screen {
    Q_OBJECT
public:
    HousingListScreen(Session& session, MainFrame& frame);

    QString headerTitle() const override;
    void activated() override;

    // The facility selected, or nothing when there is none.
    std::optional<Housing> currentFacility() const;
    const QVector<HousedPigeon>& pigeons() const { return m_pigeons; }
    // Makes the facility with this key the selected one.
    void selectFacility(qint32 idHok);

    // Asks whether to print and prints the list of the selected facility on the listing printer.
    void print();

private:
    void showFacility();

    QVector<Housing> m_facilities;
    QVector<HousedPigeon> m_pigeons;
    QStringListModel* m_facilityModel = nullptr;
    QListView* m_list = nullptr;
    QLabel* m_afdeling = nullptr;
    QLabel* m_verdieping = nullptr;
    GridModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_print = nullptr;
};

// Opens the housing list on the frame.
void ShowHousingList(Session& session, MainFrame& frame);

// The print run of the housing list from a screen: the question naming the document and the
// listing printer, then the list on that printer. Nothing is printed when the answer is No or
// the printer is not installed (message 2015 says so).
void PrintHousingListOnListingPrinter(Session& session, const Housing& facility, const QVector<HousedPigeon>& pigeons);

}  // namespace avola
