/*
 * Shows the housing facilities in a list and, for the current one, its department, floor and a
 * grid of the pigeons housed there, with their count and a print button. The list's current-row
 * signal drives showFacility, which fetches the pigeons and rebuilds the grid. activated re-reads
 * the facilities each time the screen becomes active and keeps the same facility selected by key.
 * Printing sends the current facility and the pigeon rows already shown to the listing printer,
 * through a PrintRun whose write function draws the list.
 */
#include "pigeons/screens/HousingListScreen.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/Captions.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MessageBox.h"
#include "app/screens/ScreenLayout.h"
#include "pigeons/core/HousingListReport.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/GridModel.h"
#include "printing/core/PrinterSettings.h"
#include "printing/core/Printers.h"
#include "printing/screens/PrintOutcome.h"
#include "printing/screens/PrintRun.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTableView>
#include <QVBoxLayout>

namespace avola {

HousingListScreen::HousingListScreen(Session& session, MainFrame& frame) : Screen(session, frame)
{
    setObjectName(QStringLiteral("frmHokLijst"));

    m_facilityModel = new QStringListModel(this);
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("lstHok"));
    m_list->setModel(m_facilityModel);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setUniformItemSizes(true);
    m_list->setMinimumWidth(260);
    // Every change of the current facility reloads the details and the pigeon grid.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { showFacility(); });
    m_afdeling = MakeValue("lblAfdeling", this);
    m_verdieping = MakeValue("lblVerdieping", this);

    m_model = new GridModel({QStringLiteral("Badge"), QStringLiteral("Sex"), QStringLiteral("Status"),
                             QStringLiteral("Color"), QStringLiteral("Owner")},
                            this);
    // The English captions are replaced with the texts for these ids.
    TranslateGridColumns(m_model, {1032, 1033, 1034, 1035, 1036});
    m_grid = MakeGrid(m_model, "grdDuiven", this);
    m_count = MakeValue("lblAantal", this);

    m_print = MakeButton(Text(3406, "Print [F5]"), "cmdPrint", this);
    auto* menu = MakeButton(CaptionMenu(), "cmdMenu", this);
    connect(m_print, &QPushButton::clicked, this, &HousingListScreen::print);
    connect(menu, &QPushButton::clicked, this, &Screen::closeScreen);

    auto* details = new QGridLayout;
    details->addWidget(MakeLabel(Text(3378, "Department"), "lblAfdelingCaption", this), 0, 0);
    details->addWidget(m_afdeling, 0, 1);
    details->addWidget(MakeLabel(Text(3379, "Floor"), "lblVerdiepingCaption", this), 1, 0);
    details->addWidget(m_verdieping, 1, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(m_list, 1);
    left->addLayout(details);

    auto* count = new QHBoxLayout;
    count->addWidget(MakeLabel(Text(3405, "# Pigeons"), "lblAantalCaption", this));
    count->addWidget(m_count);
    count->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(m_grid, 1);
    right->addLayout(count);

    auto* buttons = new ButtonRow(this, Qt::AlignRight);
    buttons->addWidget(m_print);
    buttons->addWidget(menu);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->addLayout(left, 1);
    body->addLayout(right, 3);
    LayOutScreen(this, body, buttons);

    setKeyTable({{Qt::Key_F5, m_print}, {Qt::Key_F12, menu}});
}

QString HousingListScreen::headerTitle() const
{
    return Text(1247, "PIGEONS BY HOUSING");
}

void HousingListScreen::activated()
{
    // The current facility has to be read before m_facilities is replaced, because currentFacility
    // indexes that vector.
    const auto current = currentFacility();
    m_facilities = HousingFacilities(session().db());
    QStringList shown;
    shown.reserve(m_facilities.size());
    for (const Housing& h : m_facilities) shown << h.shown();
    // Setting the string list resets the model, so the current row is lost and selectFacility sets
    // it again.
    m_facilityModel->setStringList(shown);
    // Without a previous facility, key 0 selects the first row, unless a facility carries key 0.
    selectFacility(current ? current->IDHok : 0);
    m_list->setFocus();
}

std::optional<Housing> HousingListScreen::currentFacility() const
{
    const QModelIndex i = m_list->currentIndex();
    // The row is checked against m_facilities so a list out of step with the vector yields no
    // facility.
    if (!i.isValid() || i.row() >= m_facilities.size()) return std::nullopt;
    return m_facilities[i.row()];
}

void HousingListScreen::selectFacility(qint32 idHok)
{
    int row = 0;
    for (int i = 0; i < m_facilities.size(); ++i)
        if (m_facilities[i].IDHok == idHok) row = i;
    if (m_facilities.isEmpty())
        m_list->setCurrentIndex(QModelIndex());
    else
        m_list->setCurrentIndex(m_facilityModel->index(row));
    // The current-changed signal fires only when the index actually changes, so this direct call
    // makes sure the details and grid are refreshed in every case.
    showFacility();
}

void HousingListScreen::showFacility()
{
    const auto facility = currentFacility();
    m_afdeling->setText(facility ? facility->Afdeling : QString());
    m_verdieping->setText(facility ? facility->Verdieping : QString());
    // With no current facility the grid is emptied and the count shows 0.
    m_pigeons = facility ? HousedPigeons(session().db(), facility->IDHok) : QVector<HousedPigeon>();
    // The cell function keeps its own copy of the rows, so it does not depend on m_pigeons.
    const QVector<HousedPigeon> rows = m_pigeons;
    m_model->reset(int(rows.size()), [rows](int r, int c) {
        const HousedPigeon& p = rows[r];
        switch (c) {
            case 0:
                return p.Ringcompleet;
            case 1:
                return p.GeslachtKort;
            case 2:
                return p.StatusKort;
            case 3:
                return p.Kleur;
            // Column 4, and any higher column, shows the owner.
            default:
                return p.owner;
        }
    });
    // Colour names are long in some languages; the owner column takes what is left.
    m_grid->resizeColumnToContents(3);
    SelectRow(m_grid, 0);
    m_count->setText(QString::number(m_pigeons.size()));
    // Print is enabled only when pigeons are shown, matching the guard in print.
    m_print->setEnabled(!m_pigeons.isEmpty());
}

void HousingListScreen::print()
{
    const auto facility = currentFacility();
    if (!facility || m_pigeons.isEmpty()) return;
    // Prints exactly the rows shown, without querying the database again.
    PrintHousingListOnListingPrinter(session(), *facility, m_pigeons);
}

void ShowHousingList(Session& session, MainFrame& frame)
{
    frame.pushScreen(new HousingListScreen(session, frame));
}

void PrintHousingListOnListingPrinter(Session& session, const Housing& facility, const QVector<HousedPigeon>& pigeons)
{
    PrintRun run;
    run.printer = LogicalPrinter::Lijst;
    run.document = Text(3407, "the housing list");
    run.documentName = QStringLiteral("Housing list");
    run.missingPrinter = Text(2015, "The listing printer is not available on the system !");
    // The facility and pigeons are captured by value, so the write function keeps its own copies.
    // It passes the quality on and always reports success.
    run.write = [facility, pigeons](PrintSurface& s, int quality, QString&) {
        PrintHousingList(s, facility, pigeons, quality);
        return true;
    };
    RunPrint(session, run, nullptr);
}

}  // namespace avola
