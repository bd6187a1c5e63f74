// The owner's pigeon list ("CURRENT PIGEONS"), opened from the client register: every pigeon
// the client owns, the owner's address, the races the selected pigeon is entered for and its
// results per distance class; the racing status (active, reserve, for sale), the quick edit,
// and the receipt printed for the owner.
#pragma once

#include "app/screens/Screen.h"
#include "pigeons/core/OwnerPigeonsStore.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;

namespace avola {

class GridModel;

class OwnerPigeonsScreen : public Screen {
    Q_OBJECT
public:
    OwnerPigeonsScreen(Session& session, MainFrame& frame, qint32 idKlant);

    QString headerTitle() const override;
    void activated() override;

    int count() const { return int(m_pigeons.size()); }
    // The pigeon selected, or 0 when the list is empty.
    qint32 currentKey() const;
    // Selects the pigeon; false (and no move) when the owner does not have it.
    bool moveTo(qint32 idDuif);
    QTableView* grid() const { return m_grid; }
    // The result shown for distance class 1-4 in frame 0-3 (points, best centre place, best
    // ranking, entries).
    QString resultShown(int distanceClass, int frame) const;

    // The buttons' actions.
    void activation();
    void editPigeon();
    void print();

private:
    // Reads the owner, the pigeons and their results again, and selects the pigeon with the key
    // (the first when the owner no longer has it).
    void reload(qint32 keepKey);
    void showCurrent();
    QWidget* ownerPanel();
    QWidget* betPanel();
    QWidget* resultPanel();

    qint32 m_idKlant;
    bool m_opened = false;
    std::optional<OwnerBlock> m_owner;
    QVector<OwnerPigeon> m_pigeons;
    QHash<qint32, DistanceResults> m_results;
    GridModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_address = nullptr;
    QLabel* m_province = nullptr;
    QLabel* m_country = nullptr;
    QLabel* m_town = nullptr;
    QVector<QCheckBox*> m_bets;
    QLabel* m_result[kDistanceClasses][4] = {};
    QPushButton* m_activation = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_print = nullptr;
};

// Opens the list of the client's pigeons on the frame, on the first pigeon.
void ShowOwnerPigeons(Session& session, MainFrame& frame, qint32 idKlant);

// The print run of the receipt from a screen: the question (Yes/No), then the receipt on the
// listing printer; message 2015 when that printer is not installed.
void PrintOwnerReceiptOnListingPrinter(Session& session, const OwnerBlock& owner, const QVector<OwnerPigeon>& pigeons);

}  // namespace avola
