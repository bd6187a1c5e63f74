// The breeding screen (main menu F6): the centre's breeding boxes, each with its couple, the
// dates of its rounds and its remark, the youngsters bred in it, and the keys to keep them, to
// close a box at the end of its season and to make its youngsters into pigeons of the register
// with their pedigree.
#pragma once

#include "app/core/Exchange.h"
#include "app/screens/Screen.h"
#include "breeding/core/BreedingStore.h"

#include <optional>

class QPushButton;
class QTableView;
class QWidget;

namespace avola {

class BoxPanel;
class GridModel;

class frmKweek : public Screen {
    Q_OBJECT
public:
    frmKweek(Session& session, MainFrame& frame);

    QString headerTitle() const override;
    void activated() override;

    bool isEditing() const { return m_editing; }
    // The box shown, or nothing.
    const std::optional<BreedingBox>& box() const { return m_box; }
    const QVector<BoxEntry>& boxes() const { return m_boxes; }
    const QVector<YoungsterLine>& youngsters() const { return m_young; }
    BoxPanel* panel() const { return m_panel; }
    QTableView* boxGrid() const { return m_boxGrid; }
    QTableView* youngsterGrid() const { return m_youngGrid; }

    // Re-reads the boxes and shows the one with this key (the first when it is not listed).
    void reload(qint32 idBak);

    // The buttons' actions.
    void addYoungster();
    void editYoungster();
    void removeYoungster();
    void newBox();
    void modifyBox();
    void removeBox();
    void closeBox();
    void makePedigree();
    void update();
    void cancel();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void showCurrentBox();
    void reloadYoungsters(qint32 idKweek);
    void updateButtons();
    void setEditing(bool editing);
    std::optional<YoungsterLine> currentYoungster() const;
    void editWith(const BadgeTexts& sire, const BadgeTexts& dam, qint32 key, bool isNew);

    BoxPanel* m_panel = nullptr;
    GridModel* m_boxModel = nullptr;
    GridModel* m_youngModel = nullptr;
    QTableView* m_boxGrid = nullptr;
    QTableView* m_youngGrid = nullptr;
    QWidget* m_menuPanel = nullptr;
    QWidget* m_updatePanel = nullptr;
    QPushButton *cmdNieuw, *cmdWijzig, *cmdVerwijder, *cmdNieuweBak, *cmdWijzigBak, *cmdVerwijderbak, *cmdAfsluiten,
        *cmdstamboom, *cmdClose, *cmdUpdate, *cmdcancelUpdate;

    QVector<BoxEntry> m_boxes;
    QVector<YoungsterLine> m_young;
    std::optional<BreedingBox> m_box;
    bool m_reading = false;
    bool m_editing = false;
    // The box being edited: its key (0 for none), whether it is new, and its couple.
    qint32 m_editKey = 0;
    bool m_editIsNew = false;
    Badge m_editMale, m_editFemale;
};

// Opens the breeding screen on the frame.
void ShowBreeding(Session& session, MainFrame& frame);

}  // namespace avola
