/*
 * Three register dialogs and the free functions that run them, each reading the outcome from the
 * session after exec. The new-or-copy chooser writes 0 or 1 to Exchange.Value. The filter dialog
 * preselects from the session's FilterState race fields and writes the choices back. The race
 * picker lists RacesWithEntries in a grid and writes the chosen IDWedstrijd to Exchange.Value. Two
 * helpers build filter lists with a leading "any" entry and select a stored key, falling back to
 * the first entry.
 */
#include "races/screens/RaceDialogs.h"

#include "app/core/Dates.h"
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/GridModel.h"
#include "pigeons/screens/PigeonPickers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace avola {

namespace {

// A filter list: an empty first entry for "any" (-1), then the names.
void fillFilterList(QComboBox* list, const QVector<ListEntry>& entries)
{
    // The "any" entry goes first, so the fallback in selectOrFirst lands on it when a stored key
    // is not in the list.
    QVector<ListEntry> all{{-1, QString()}};
    all += entries;
    FillList(list, all);
}

void selectOrFirst(QComboBox* list, qint32 key)
{
    SelectListKey(list, key);
    // If the key is not found, the index stays negative and the first entry is chosen. For filter
    // lists that is "any" (-1); for the race type list it is AllRaces. An empty list stays at -1.
    if (list->currentIndex() < 0 && list->count() > 0) list->setCurrentIndex(0);
}

}  // namespace

// --- frmKopieWedstrijd ------------------------------------------------------------------

int ChooseNewOrCopy(Session& session, QWidget* parent, const QString& copyCaption)
{
    frmKopieWedstrijd dialog(session, copyCaption, parent);
    dialog.exec();
    // A cancelled dialog returns -1 without reading Value, so a value left from an earlier dialog
    // is never returned.
    if (session.dialogResult() != DialogConfirmed) return -1;
    return session.exchange().Value.toInt();
}

frmKopieWedstrijd::frmKopieWedstrijd(Session& session, const QString& copyCaption, QWidget* parent)
    : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmKopieWedstrijd"));
    setWindowTitle(Text(4269, "New or Copy"));
    auto* newRace = MakeButton(Text(4268, "New Race [F1]"), "cmdNew", this);
    auto* copy = MakeButton(copyCaption.isEmpty() ? QStringLiteral("[F2]") : copyCaption, "cmdCopy", this);
    auto* cancel = MakeButton(Text(4231, "Cancel [ESC]"), "cmdCancel", this);
    // The lambda writes the choice before accepting, so Value is set by the time exec returns.
    // Both connections copy it and use the dialog as their context.
    const auto choose = [this](int choice) {
        this->session().exchange().Value = choice;
        accept();
    };
    connect(newRace, &QPushButton::clicked, this, [choose] { choose(0); });
    connect(copy, &QPushButton::clicked, this, [choose] { choose(1); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // With no race current there is nothing to copy.
    copy->setVisible(!copyCaption.isEmpty());
    auto* layout = new QVBoxLayout(this);
    // All three buttons get the same minimum size and are stacked vertically. The copy button
    // keeps its slot even when it is hidden.
    for (QPushButton* b : {newRace, copy, cancel}) {
        b->setMinimumSize(380, 40);
        layout->addWidget(b);
    }
    setKeyTable({{Qt::Key_F1, newRace}, {Qt::Key_F2, copy}, {Qt::Key_Escape, cancel}});
}

// --- frmFilterWedstrijd -----------------------------------------------------------------

bool FilterRaces(Session& session, QWidget* parent)
{
    frmFilterWedstrijd dialog(session, parent);
    dialog.exec();
    return session.dialogResult() == DialogConfirmed;
}

frmFilterWedstrijd::frmFilterWedstrijd(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmFilterWedstrijd"));
    setWindowTitle(Text(4282, "Race Filter"));
    const auto list = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    m_location = list("cboLocation");
    m_category = list("cboCategory");
    m_region = list("cboRegion");
    m_type = list("cboRaceType");
    fillFilterList(m_location, RaceLocationList(session.db()));
    fillFilterList(m_category, CategoryList(session.db()));
    fillFilterList(m_region, RegionList(session.db()));
    FillList(m_type, {{AllRaces, Text(1155, "All Races")},
                      {OnlyCompetition, Text(1156, "Only Competition")},
                      {OnlyTraining, Text(1157, "Only Training")}});
    // Each list preselects the current filter's ID, with the fallback for IDs no longer listed.
    const FilterState& f = session.filters();
    selectOrFirst(m_location, f.RaceLocation.ID);
    selectOrFirst(m_category, f.RaceCategory.ID);
    selectOrFirst(m_region, f.RaceRegion.ID);
    selectOrFirst(m_type, f.RaceType.ID);

    auto* update = MakeButton(Text(4230, "Update [F10]"), "cmdUpdate", this);
    auto* cancel = MakeButton(Text(4231, "Cancel [ESC]"), "cmdCancel", this);
    connect(update, &QPushButton::clicked, this, &frmFilterWedstrijd::update);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* fields = new QGridLayout;
    fields->addWidget(MakeLabel(Text(4273, "Location "), "lblLocation", this), 0, 0);
    fields->addWidget(m_location, 0, 1);
    fields->addWidget(MakeLabel(Text(4274, "Category "), "lblCategory", this), 1, 0);
    fields->addWidget(m_category, 1, 1);
    fields->addWidget(MakeLabel(Text(4275, "Region "), "lblRegion", this), 2, 0);
    fields->addWidget(m_region, 2, 1);
    fields->addWidget(MakeLabel(Text(4283, "Race Type "), "lblRaceType", this), 3, 0);
    fields->addWidget(m_type, 3, 1);
    fields->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(update);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setMinimumWidth(420);
    setKeyTable({{Qt::Key_F10, update}, {Qt::Key_Escape, cancel}});
}

void frmFilterWedstrijd::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    m_location->setFocus();
}

void frmFilterWedstrijd::update()
{
    FilterState& f = session().filters();
    // Each filter keeps both the key and the visible text. The "any" entry stores key -1 with
    // empty text.
    f.RaceLocation = {ListKey(m_location), m_location->currentText()};
    f.RaceCategory = {ListKey(m_category), m_category->currentText()};
    f.RaceRegion = {ListKey(m_region), m_region->currentText()};
    f.RaceType = {ListKey(m_type), m_type->currentText()};
    accept();
}

// --- frmKiesWedstrijd -------------------------------------------------------------------

bool ChooseRace(Session& session, QWidget* parent)
{
    frmKiesWedstrijd dialog(session, parent);
    dialog.exec();
    return session.dialogResult() == DialogConfirmed;
}

frmKiesWedstrijd::frmKiesWedstrijd(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmKiesWedstrijd"));
    setWindowTitle(Text(4284, "Choose a Race"));
    // The model starts with English column names, which are then replaced by the translated texts
    // with their padding spaces trimmed. Columns 2, 5 and 6 hold numbers and are right-aligned.
    m_model = new GridModel(
        {QStringLiteral("Date"), QStringLiteral("Race Location"), QStringLiteral("   #Part"), QStringLiteral("  CAT"),
         QStringLiteral(" Region"), QStringLiteral("   #Pig"), QStringLiteral(" #Prizes")},
        this);
    const QStringList headings{Text(1045, "Date"),    Text(1046, "Race Location"), Text(1047, "   #Part"),
                               Text(1048, "  CAT"),   Text(1049, " Region"),       Text(1050, "   #Pig"),
                               Text(1051, " #Prizes")};
    for (int c = 0; c < headings.size(); ++c) m_model->setHeaderData(c, Qt::Horizontal, headings[c].trimmed());
    m_model->setRightAligned({2, 5, 6});
    m_grid = MakeGrid(m_model, "grdWedstrijd", this);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->setMinimumSize(620, 360);

    m_races = RacesWithEntries(session.db());
    // The rows are copied into the cell lambda, so the model reads its own copy rather than
    // m_races. The default case serves column 6, the TP count.
    const QVector<PickableRace> rows = m_races;
    m_model->reset(int(rows.size()), [rows](int r, int c) {
        const PickableRace& p = rows[r];
        switch (c) {
            case 0:
                return DisplayDate(p.Datum);
            case 1:
                return p.Losplaats;
            case 2:
                return QString::number(p.Deelnemers);
            case 3:
                return p.Lettercode;
            case 4:
                return p.Regiokort;
            case 5:
                return QString::number(p.Ingekorfd);
            default:
                return QString::number(p.TP);
        }
    });
    // Row 0 is selected even when the grid is empty. In that case the Select button is disabled
    // and select() refuses the invalid row.
    SelectRow(m_grid, 0);

    auto* choose = MakeButton(Text(4285, "Select [F10]"), "cmdSelect", this);
    auto* cancel = MakeButton(Text(4231, "Cancel [ESC]"), "cmdCancel", this);
    choose->setEnabled(!m_races.isEmpty());
    connect(choose, &QPushButton::clicked, this, &frmKiesWedstrijd::select);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &QTableView::doubleClicked, this, &frmKiesWedstrijd::select);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(choose);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    setKeyTable({{Qt::Key_F10, choose}, {Qt::Key_Escape, cancel}});
}

void frmKiesWedstrijd::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    m_grid->setFocus();
}

void frmKiesWedstrijd::enterPressed(QWidget*)
{
    // Enter anywhere in the dialog selects the current row, whichever widget has focus.
    select();
}

void frmKiesWedstrijd::select()
{
    const int row = CurrentRow(m_grid);
    // With no current row (-1) or a row outside m_races, nothing is returned and the dialog stays
    // open.
    if (row < 0 || row >= m_races.size()) return;
    session().exchange().Value = m_races[row].IDWedstrijd;
    accept();
}

}  // namespace avola
