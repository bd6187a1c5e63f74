/*
 * Builds the screen that lists one client's pigeons: a grid of the pigeons, the owner's address,
 * read-only race-bet boxes, and a panel of results per distance class in four frames. reload reads
 * the owner, the pigeons and their results from the database, refills the grid, puts the selection
 * back on a kept key and enables the three action buttons only when there is at least one pigeon.
 * showCurrent then fills the side and result panels from the selected row, and runs again on every
 * row change. The activation, quick edit and print actions work through shared pigeon actions and
 * print routines, and reload or refocus the grid afterwards.
 */
#include "pigeons/screens/OwnerPigeonsScreen.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MessageBox.h"
#include "pigeons/core/OwnerReceiptReport.h"
#include "pigeons/core/PigeonRules.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/GridModel.h"
#include "pigeons/screens/PigeonActions.h"
#include "pigeons/screens/PigeonPickers.h"
#include "printing/core/Printers.h"
#include "printing/screens/PrintOutcome.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

namespace avola {

namespace {

// A zero price shows as a blank cell. A whole amount drops its decimals and any other amount gets
// two, so 150.0 shows "150" and 12.5 shows "12.50".
QString priceShown(double price)
{
    // The exact comparison with 0 means only a price of exactly zero is left blank.
    if (price == 0) return QString();
    return price == std::floor(price) ? QString::number(qint64(price)) : QString::number(price, 'f', 2);
}

}  // namespace

OwnerPigeonsScreen::OwnerPigeonsScreen(Session& session, MainFrame& frame, qint32 idKlant)
    : Screen(session, frame), m_idKlant(idKlant)
{
    setObjectName(QStringLiteral("frmEigenaarDuiven"));
    // The column order here must match the switch in reload's cell function: columns 0-5 are the
    // text fields and column 6 is the price, right-aligned below.
    m_model = new GridModel({Text(4562, "Ctry"), Text(4563, "Year"), Text(4564, " Badge"), Text(4565, "Sex"),
                             Text(4566, " Color"), Text(4567, "Status"), Text(4568, " Price")},
                            this);
    m_model->setRightAligned({6});
    m_grid = MakeGrid(m_model, "grdDuiven", this);
    m_grid->setMinimumWidth(420);
    // Every change of the current row, by mouse or keyboard, refreshes the bets and results shown
    // beside the grid.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showCurrent(); });

    m_activation = MakeButton(Text(4586, "Activation [F2]"), "cmdActivation", this);
    m_edit = MakeButton(Text(4587, "Edit Pigeon [F3]"), "cmdEdit", this);
    m_print = MakeButton(Text(4588, "Print [F5]"), "cmdPrint", this);
    auto* close = MakeButton(Text(4589, "Close [F12]"), "cmdClose", this);
    connect(m_activation, &QPushButton::clicked, this, &OwnerPigeonsScreen::activation);
    connect(m_edit, &QPushButton::clicked, this, &OwnerPigeonsScreen::editPigeon);
    connect(m_print, &QPushButton::clicked, this, &OwnerPigeonsScreen::print);
    connect(close, &QPushButton::clicked, this, &Screen::closeScreen);
    // Ctrl+E: the quick edit without reaching for F3.
    auto* quickEdit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this);
    // The shortcut only fires while the focus is somewhere inside this screen.
    quickEdit->setContext(Qt::WidgetWithChildrenShortcut);
    connect(quickEdit, &QShortcut::activated, this, [this] {
        // The shortcut bypasses the button, so it checks the button's enabled state, which reload
        // clears when the owner has no pigeons.
        if (m_edit->isEnabled()) editPigeon();
    });

    auto* side = new QVBoxLayout;
    side->addWidget(ownerPanel());
    side->addWidget(betPanel());
    side->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(m_grid, 3);
    top->addLayout(side, 2);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_activation, m_edit, m_print}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(resultPanel());
    layout->addLayout(buttons);

    setKeyTable({{Qt::Key_F2, m_activation}, {Qt::Key_F3, m_edit}, {Qt::Key_F5, m_print}, {Qt::Key_F12, close}});
}

QWidget* OwnerPigeonsScreen::ownerPanel()
{
    auto* box = new QGroupBox(Text(4592, " Owner "), this);
    auto* grid = new QGridLayout(box);
    const auto line = [&](int row, const QString& caption, const char* name) {
        grid->addWidget(MakeLabel(caption, "", box), row, 0);
        QLabel* value = MakeValue(name, box);
        grid->addWidget(value, row, 1);
        return value;
    };
    m_name = line(0, Text(4569, " Name :"), "lblNaam");
    m_address = line(1, Text(4570, " Address :"), "lblAdres");
    // The town line has no caption so that it reads as the second line of the address.
    m_town = line(2, QString(), "lblGemeente");
    m_province = line(3, Text(4571, " Province :"), "lblProvincie");
    m_country = line(4, Text(4572, " Country :"), "lblLand");
    grid->setColumnStretch(1, 1);
    return box;
}

QWidget* OwnerPigeonsScreen::betPanel()
{
    auto* box = new QGroupBox(Text(4591, " Race Bets "), this);
    auto* grid = new QGridLayout(box);
    const QString captions[] = {Text(4573, "Speed"), Text(4574, "Small Fond"), Text(4575, "Fond"),
                                Text(4576, "Large Fond"), Text(4577, "Avola Choice")};
    const char* names[] = {"chkSpeed", "chkSmallFond", "chkFond", "chkLargeFond", "chkAvola"};
    // The five boxes fill a three-column grid: entries 0-2 go on row 0 and entries 3-4 on row 1.
    // m_bets keeps this order, which must match the bits array in showCurrent.
    for (int i = 0; i < 5; ++i) {
        auto* check = new QCheckBox(captions[i], box);
        check->setObjectName(QLatin1String(names[i]));
        // Shown, never changed here: the bets are the pigeon's race parameters.
        check->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Without mouse input and focus the user cannot toggle a box; only showCurrent changes
        // their state.
        check->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(check, i / 3, i % 3);
        m_bets.push_back(check);
    }
    return box;
}

QWidget* OwnerPigeonsScreen::resultPanel()
{
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    const QString frames[] = {Text(4582, " Avola Points "), Text(4583, " Best Result Avola"),
                              Text(4584, " Best Result"), Text(4585, " Race Entries ")};
    const QString distances[] = {Text(4578, "Speed :"), Text(4579, "Light Fond :"), Text(4580, "Fond :"),
                                 Text(4581, "Large Fond :")};
    // m_result[d][f] holds distance class index d (0-based) and frame f. The object name counts
    // the class from 1, so speed points are lblResult1_0 and large fond entries are lblResult4_3.
    for (int f = 0; f < 4; ++f) {
        auto* box = new QGroupBox(frames[f], panel);
        auto* grid = new QGridLayout(box);
        for (int d = 0; d < kDistanceClasses; ++d) {
            grid->addWidget(MakeLabel(distances[d], "", box), d, 0);
            QLabel* value = MakeValue("", box);
            value->setObjectName(QStringLiteral("lblResult%1_%2").arg(d + 1).arg(f));
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(value, d, 1);
            m_result[d][f] = value;
        }
        grid->setColumnStretch(1, 1);
        row->addWidget(box);
    }
    return panel;
}

QString OwnerPigeonsScreen::headerTitle() const
{
    return Text(4561, "CURRENT PIGEONS");
}

void OwnerPigeonsScreen::activated()
{
    // The pigeons may have changed on a screen opened from here (or the client's address).
    reload(m_opened ? currentKey() : 0);
    m_opened = true;
    m_grid->setFocus();
}

qint32 OwnerPigeonsScreen::currentKey() const
{
    const int row = CurrentRow(m_grid);
    // CurrentRow can be negative when nothing is selected or the list is empty, and such a row
    // gives key 0.
    return row >= 0 && row < m_pigeons.size() ? m_pigeons[row].IDDuif : 0;
}

bool OwnerPigeonsScreen::moveTo(qint32 idDuif)
{
    for (int i = 0; i < m_pigeons.size(); ++i)
        if (m_pigeons[i].IDDuif == idDuif) {
            SelectRow(m_grid, i);
            // showCurrent is called directly so the panels are filled even when the row was
            // already current and no change signal arrives.
            showCurrent();
            return true;
        }
    return false;
}

QString OwnerPigeonsScreen::resultShown(int distanceClass, int frame) const
{
    // distanceClass counts from 1 and is not range-checked, so callers must pass 1 to
    // kDistanceClasses and a frame from 0 to 3.
    return m_result[distanceClass - 1][frame]->text();
}

void OwnerPigeonsScreen::reload(qint32 keepKey)
{
    Database& db = session().db();
    m_owner = LoadOwner(db, m_idKlant);
    m_pigeons = OwnerPigeons(db, m_idKlant);
    m_results = OwnerResults(db, m_idKlant);
    // The cell function captures its own copy of the rows, so the model does not depend on
    // m_pigeons after a later reload.
    const QVector<OwnerPigeon> rows = m_pigeons;
    m_model->reset(int(rows.size()), [rows](int r, int c) {
        const OwnerPigeon& p = rows[r];
        switch (c) {
            case 0:
                return p.LandCode;
            case 1:
                return p.Jaar;
            case 2:
                return p.RingCode;
            case 3:
                return p.GeslachtKort;
            case 4:
                return p.Kleur;
            case 5:
                return p.StatusKort;
            default:
                return priceShown(p.Prijs);
        }
    });
    m_grid->resizeColumnsToContents();
    // Row 0 is the fallback when keepKey is not found. If several pigeons carried the key, the
    // last match would win.
    int row = 0;
    for (int i = 0; i < m_pigeons.size(); ++i)
        if (m_pigeons[i].IDDuif == keepKey) row = i;
    SelectRow(m_grid, row);
    const bool any = !m_pigeons.isEmpty();
    for (QPushButton* b : {m_activation, m_edit, m_print}) b->setEnabled(any);
    // Called directly because the owner labels and results may have changed even when the selected
    // row index did not.
    showCurrent();
}

void OwnerPigeonsScreen::showCurrent()
{
    // The owner is shown even without pigeons, so the user sees whose empty list it is.
    m_name->setText(m_owner ? m_owner->name() : QString());
    m_address->setText(m_owner ? m_owner->Adres : QString());
    m_town->setText(m_owner ? m_owner->town() : QString());
    m_province->setText(m_owner ? m_owner->Provincie : QString());
    m_country->setText(m_owner ? m_owner->Land : QString());

    const int row = CurrentRow(m_grid);
    // With no valid row p is null, so every bet box is cleared and every result shows "-".
    const OwnerPigeon* p = row >= 0 && row < m_pigeons.size() ? &m_pigeons[row] : nullptr;
    const int bits[] = {BetSpeed, BetHalfFond, BetFond, BetLargeFond, BetAvola};
    for (int i = 0; i < 5; ++i) m_bets[i]->setChecked(p && HasBet(p->InzetWedstrijd, bits[i]));
    // QHash::value gives a default DistanceResults for a pigeon without stored results, so each
    // distance class then shows "-".
    const DistanceResults results = p ? m_results.value(p->IDDuif) : DistanceResults{};
    for (int d = 0; d < kDistanceClasses; ++d) {
        const std::optional<DistanceResult>& r = results[d];
        // The frames are filled in caption order: 0 points, 1 best centre place, 2 best place, 3
        // entries.
        m_result[d][0]->setText(r ? FormatPoints(r->points) : QStringLiteral("-"));
        m_result[d][1]->setText(r ? FormatPlace(r->bestAvola) : QStringLiteral("-"));
        m_result[d][2]->setText(r ? FormatPlace(r->bestPlace) : QStringLiteral("-"));
        m_result[d][3]->setText(r ? QString::number(r->entries) : QStringLiteral("-"));
    }
}

void OwnerPigeonsScreen::activation()
{
    const qint32 key = currentKey();
    if (key == 0) return;
    RunActivation(session(), this, key);
    // The list is reloaded whatever the activation dialog returned, keeping the same pigeon
    // selected.
    reload(key);
    m_grid->setFocus();
}

void OwnerPigeonsScreen::editPigeon()
{
    const qint32 key = currentKey();
    if (key == 0) return;
    // The quick edit takes the pigeon from Exchange.Key, so the key must be set before the call.
    session().exchange().Key = key;
    // A changed badge may move the pigeon in the list; the list follows it.
    if (QuickEditPigeon(session(), this)) reload(key);
    m_grid->setFocus();
}

void OwnerPigeonsScreen::print()
{
    // Without a loaded owner or without pigeons nothing happens, and no question is asked.
    if (m_pigeons.isEmpty() || !m_owner) return;
    PrintOwnerReceiptOnListingPrinter(session(), *m_owner, m_pigeons);
    m_grid->setFocus();
}

void ShowOwnerPigeons(Session& session, MainFrame& frame, qint32 idKlant)
{
    frame.pushScreen(new OwnerPigeonsScreen(session, frame, idKlant));
}

void PrintOwnerReceiptOnListingPrinter(Session& session, const OwnerBlock& owner, const QVector<OwnerPigeon>& pigeons)
{
    // The run stops at the first refusal or failure: the Yes/No question, then the listing printer
    // check, then opening the print target, which returns silently when it fails.
    if (ShowMessage(Text(4590, "Print current pigeons for the selected owner ?"), MsgYesNo | MsgQuestion,
                    ManagementTitle()) != AnswerYes)
        return;
    const PrinterSetting printer = session.printer(LogicalPrinter::Lijst);
    if (!SelectPrinter(session, printer.DeviceName)) {
        ShowMessage(Text(2015, "The listing printer is not available on the system !"), MsgExclamation,
                    ManagementTitle());
        return;
    }
    auto surface = OpenPrintTarget(session, Text(4608, "Current pigeons") + QLatin1Char(' ') + owner.name());
    if (!surface) return;
    // The wait cursor covers only the drawing of the receipt and is restored before FinishPrint.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PrintOwnerReceipt(*surface, owner, pigeons);
    QApplication::restoreOverrideCursor();
    FinishPrint(*surface);
}

}  // namespace avola
