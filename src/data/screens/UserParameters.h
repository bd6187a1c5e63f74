// The user parameters: the five reference lists the centre maintains itself (colours,
// statuses, regions, distance codes and categories), one at a time, each a grid of its names in
// the four languages. New, Edit and Delete work on the list shown; F5-F9 choose the list.
// Closing copies the system language into the display columns the rest of the program reads,
// so edited names show in pigeon lists and reports from then on.
#pragma once

#include "app/screens/Screen.h"
#include "data/core/ReferenceLists.h"

#include <QVector>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace avola {

class ReferenceListModel;

class UserParametersScreen : public Screen {
    Q_OBJECT
public:
    UserParametersScreen(Session& session, MainFrame& frame);

    QString headerTitle() const override;
    void activated() override;

    ReferenceList shownList() const { return m_shown; }
    void showList(ReferenceList list);
    QTableView* grid(ReferenceList list) const;
    ReferenceListModel* model(ReferenceList list) const;
    // The key of the current row of the list shown; -1 when the list is empty.
    int currentKey() const;

    void newRow();
    void editRow();
    void deleteRow();
    // "Close [F12]": the language copy, then back to the screen beneath.
    void closeParameters();

private:
    struct Panel {
        ReferenceList list;
        ReferenceListModel* model = nullptr;
        QTableView* grid = nullptr;
    };
    const Panel& panel(ReferenceList list) const;
    const Panel& shown() const { return panel(m_shown); }
    // Re-reads a list from the database and puts the cursor on the row of the key (or on
    // the given grid row when the key is gone).
    void reload(ReferenceList list, int key, int fallbackRow = 0);
    void openEditor(int key);
    void refreshButtons();
    void backToList();

    QVector<Panel> m_panels;
    ReferenceList m_shown = ReferenceList::Colour;
    QLabel* m_title = nullptr;
    QStackedWidget* m_stack = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
};

// Opens the user parameters over the current screen (from the system configuration).
void ShowUserParameters(Session& session, MainFrame& frame);

}  // namespace avola
