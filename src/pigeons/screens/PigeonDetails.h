// What the pigeon screen shows beside the pigeon's identity: its race results with the details
// of the selected one, and the four panels of the lower half ("General [1]", "Owners [3]",
// "Picture [4]", "Condition [5]"), one visible at a time, covered by a notice while the
// pigeon is being edited.
#pragma once

#include "pigeons/core/PigeonStore.h"

#include <QImage>
#include <QWidget>

class QLabel;
class QStackedWidget;
class QTableView;

namespace avola {

class GridModel;
class Session;

// The race results: date, race and ranking, with participants, marked, coefficient and speed of
// the selected result below.
class PigeonResults : public QWidget {
    Q_OBJECT
public:
    PigeonResults(Session& session, QWidget* parent = nullptr);
    // The pigeon's results; an empty list for no pigeon (key -1).
    void showPigeon(qint32 idDuif);
    QTableView* grid() const { return m_grid; }

private:
    void showSelected();

    Session& m_session;
    QVector<Row> m_rows;
    GridModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_participants = nullptr;
    QLabel* m_marked = nullptr;
    QLabel* m_coefficient = nullptr;
    QLabel* m_speed = nullptr;
};

class PigeonPanels : public QWidget {
    Q_OBJECT
public:
    enum Panel { General = 0, Owners = 1, Picture = 2, Condition = 3 };

    PigeonPanels(Session& session, QWidget* parent = nullptr);

    // Fills every panel for the pigeon; nothing empties them.
    void showPigeon(const std::optional<Pigeon>& pigeon);
    // Shows one panel and hides the others; the picture is looked up when its panel opens.
    void openPanel(Panel panel);
    Panel currentPanel() const;
    // While a pigeon is edited, a notice covers the panels.
    void setEditing(bool editing);
    bool editing() const;

    QTableView* ownersGrid() const { return m_ownersGrid; }
    QTableView* conditionGrid() const { return m_conditionGrid; }
    // Whether a picture is shown now.
    bool showsPicture() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* generalPanel();
    QWidget* ownersPanel();
    QWidget* picturePanel();
    void showOwner();
    void showPicture();
    QString score(const Row& row, const char* column) const;

    Session& m_session;
    std::optional<Pigeon> m_pigeon;
    QStackedWidget* m_cover = nullptr;   // the panels, or the notice
    QStackedWidget* m_panels = nullptr;  // the four panels
    QLabel* m_remark = nullptr;
    QLabel* m_hok[3] = {};        // number, department, floor
    QLabel* m_condition[7] = {};  // date, throat, eyes, nose, feathers, droppings, overall
    QVector<Row> m_owners;
    GridModel* m_ownersModel = nullptr;
    QTableView* m_ownersGrid = nullptr;
    QLabel* m_owner[5] = {};  // address, location, phone, fax, private
    QLabel* m_picture = nullptr;
    QImage m_image;  // the picture as read, scaled to the panel when shown
    GridModel* m_conditionModel = nullptr;
    QTableView* m_conditionGrid = nullptr;
};

// A score as the register shows it: one decimal, with the machine's decimal separator.
QString FormatScore(double value, QChar decimalSeparator);

}  // namespace avola
