/*
 * Shows the clients on the label list, a preview of the current client's label, the choice of
 * label sheet format, the start position on the sheet and the sheet's geometry, and prints the
 * labels. m_clients holds the listed addresses and feeds the grid, the preview and both kinds of
 * printing; reload reads it again under m_filter. m_sheet and m_start describe the sheet, and each
 * change to either ends in showSheet, which keeps the position map and the value labels in step.
 * m_start falls back to 0 whenever the sheet no longer has that position. Print and Print Page
 * both read the sheet again, check the document printer and ask for the sheets to be loaded before
 * they open the print target.
 */
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MessageBox.h"
#include "mailing/core/LabelPrint.h"
#include "mailing/screens/LabelScreens.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/GridModel.h"
#include "printing/core/PrinterSettings.h"
#include "printing/core/Printers.h"
#include "printing/screens/PrintOutcome.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

namespace avola {

void ShowMailingLabels(Session& session, MainFrame& frame)
{
    frame.pushScreen(new frmMailing(session, frame));
}

frmMailing::frmMailing(Session& session, MainFrame& frame) : Screen(session, frame)
{
    setObjectName(QStringLiteral("frmMailing"));

    m_model = new GridModel({QStringLiteral("Name"), QStringLiteral("First Name"), QStringLiteral("Country")}, this);
    TranslateGridColumns(m_model, {1064, 1065, 1066});
    m_grid = MakeGrid(m_model, "grdMailing", this);
    m_grid->horizontalHeader()->resizeSection(0, 200);
    m_grid->horizontalHeader()->resizeSection(1, 150);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    setFocusProxy(m_grid);
    // The preview follows the grid's current row.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showPreview(); });
    lblFilter = MakeLabel(QString(), "lblFilter", this);

    // The label as it will be printed.
    auto* address = new QGroupBox(Text(5823, "Address"), this);
    lblPreview = MakeLabel(QString(), "lblPreview", address);
    lblPreview->setMinimumHeight(90);
    lblPreview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    (new QVBoxLayout(address))->addWidget(lblPreview);

    auto* formats = new QGroupBox(Text(5824, "Label Sheet"), this);
    auto* formatLayout = new QVBoxLayout(formats);
    auto* group = new QButtonGroup(this);
    // Each button's id is its format index, so idClicked passes the format straight to
    // selectFormat.
    for (int f = 0; f < kLabelFormats; ++f) {
        optFormat[size_t(f)] = new QRadioButton(formats);
        optFormat[size_t(f)]->setObjectName(QStringLiteral("optFormat%1").arg(f));
        group->addButton(optFormat[size_t(f)], f);
        formatLayout->addWidget(optFormat[size_t(f)]);
    }
    connect(group, &QButtonGroup::idClicked, this, &frmMailing::selectFormat);

    auto* positions = new QGroupBox(Text(5825, "Start Position"), this);
    m_map = new LabelPositionMap(positions);
    m_map->setObjectName(QStringLiteral("mapPositions"));
    // A position picked on the map goes through setStart, which rejects positions the sheet does
    // not have.
    connect(m_map, &LabelPositionMap::startChosen, this, &frmMailing::setStart);
    lblStart = MakeLabel(QString(), "lblStart", positions);
    auto* positionLayout = new QVBoxLayout(positions);
    positionLayout->addWidget(m_map, 1);
    positionLayout->addWidget(lblStart);

    // The geometry of the chosen sheet, shown only; the label data dialog changes it.
    auto* values = new QGridLayout;
    lblTop = MakeValue("lblTop", this);
    lblLeft = MakeValue("lblLeft", this);
    lblVertical = MakeValue("lblVertical", this);
    lblHorizontal = MakeValue("lblHorizontal", this);
    values->addWidget(MakeLabel(Text(5818, " Space Top "), "lblTopCaption", this), 0, 0);
    values->addWidget(lblTop, 0, 1);
    values->addWidget(MakeLabel(Text(5819, "Left "), "lblLeftCaption", this), 0, 2);
    values->addWidget(lblLeft, 0, 3);
    values->addWidget(MakeLabel(Text(5820, "Vertical "), "lblVerticalCaption", this), 1, 0);
    values->addWidget(lblVertical, 1, 1);
    values->addWidget(MakeLabel(Text(5821, "Horizontal "), "lblHorizontalCaption", this), 1, 2);
    values->addWidget(lblHorizontal, 1, 3);

    auto* side = new QWidget;
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(address);
    sideLayout->addWidget(formats);
    sideLayout->addWidget(positions, 1);
    sideLayout->addLayout(values);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollSide"));
    scroll->setWidget(side);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumWidth(360);

    cmdStartLabel = MakeButton(Text(5811, "Start Label [F2]"), "cmdStartLabel", this);
    cmdLabelData = MakeButton(Text(5812, "Label Data [F3]"), "cmdLabelData", this);
    cmdUnselect = MakeButton(Text(5813, "Unselect [F4]"), "cmdUnselect", this);
    cmdPrint = MakeButton(Text(5814, "Print [F5]"), "cmdPrint", this);
    cmdPrintPage = MakeButton(Text(5815, "Print Page [F6]"), "cmdPrintPage", this);
    cmdFilter = MakeButton(Text(5816, "Filter [F7]"), "cmdFilter", this);
    cmdClose = MakeButton(Text(5817, "Close [F12]"), "cmdClose", this);
    // With NoFocus the buttons never take the keyboard focus, so it stays on the grid.
    for (QPushButton* b : {cmdStartLabel, cmdLabelData, cmdUnselect, cmdPrint, cmdPrintPage, cmdFilter, cmdClose})
        b->setFocusPolicy(Qt::NoFocus);
    connect(cmdStartLabel, &QPushButton::clicked, this, &frmMailing::startLabel);
    connect(cmdLabelData, &QPushButton::clicked, this, &frmMailing::labelData);
    connect(cmdUnselect, &QPushButton::clicked, this, &frmMailing::unselect);
    connect(cmdPrint, &QPushButton::clicked, this, &frmMailing::print);
    connect(cmdPrintPage, &QPushButton::clicked, this, &frmMailing::printPage);
    connect(cmdFilter, &QPushButton::clicked, this, &frmMailing::filterList);
    connect(cmdClose, &QPushButton::clicked, this, &Screen::closeScreen);

    auto* left = new QVBoxLayout;
    left->addWidget(lblFilter);
    left->addWidget(m_grid, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 3);
    body->addWidget(scroll, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdStartLabel, cmdLabelData, cmdUnselect, cmdPrint, cmdPrintPage, cmdFilter})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    // Each function key stands for the button named on it.
    setKeyTable({{Qt::Key_F2, cmdStartLabel},
                 {Qt::Key_F3, cmdLabelData},
                 {Qt::Key_F4, cmdUnselect},
                 {Qt::Key_F5, cmdPrint},
                 {Qt::Key_F6, cmdPrintPage},
                 {Qt::Key_F7, cmdFilter},
                 {Qt::Key_F12, cmdClose}});

    // Opening the screen puts everyone back on the list, without a filter, format 0 from 0.
    if (!SelectAllForLabels(session.db()))
        ShowMessage(
            Text(5853, "The label list could not be brought up to date:") + QLatin1Char(' ') + session.db().lastError(),
            MsgExclamation, ManagementTitle());
    // The captions are filled first, then format 0 sets m_sheet and its radio button, and
    // reload(0) fills the list.
    refreshCaptions();
    selectFormat(0);
    reload(0);
}

QString frmMailing::headerTitle() const
{
    return Text(5810, "MAILING LABELS");
}

void frmMailing::activated()
{
    refreshEnabled();
    m_grid->setFocus();
}

const LabelAddress* frmMailing::current() const
{
    const int row = CurrentRow(m_grid);
    // Null when the grid has no current row or the row lies outside m_clients.
    return row >= 0 && row < m_clients.size() ? &m_clients[row] : nullptr;
}

QString frmMailing::preview() const
{
    const LabelAddress* c = current();
    // The preview is empty when there is no current client.
    return c ? LabelLines(*c).join(QLatin1Char('\n')) : QString();
}

void frmMailing::reload(qint32 positionOn)
{
    m_clients = LabelClients(session().db(), m_filter);
    // The model captures its own copy of the addresses just read.
    const QVector<LabelAddress> rows = m_clients;
    m_model->reset(int(rows.size()), [rows](int row, int column) {
        const LabelAddress& a = rows[row];
        return column == 0 ? a.Naam : column == 1 ? a.Voornaam : a.Land;
    });
    int row = 0;
    // The row starts at 0 and moves only on a matching reference, with the last match winning; a
    // reference that is not found leaves the first row current.
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].IDklant == positionOn) row = i;
    // An empty list passes -1 so that no row is selected.
    SelectRow(m_grid, rows.isEmpty() ? -1 : row);
    const QString country =
        m_filter.country.isEmpty() ? Text(5828, "All countries") : Text(5827, "Country: %1").arg(m_filter.country);
    lblFilter->setText(country + QStringLiteral(" - ") + Text(5829, "%1 clients").arg(rows.size()));
    showPreview();
    refreshEnabled();
}

void frmMailing::refreshEnabled()
{
    // Only Unselect and the two print buttons depend on the list having rows.
    const bool rows = !m_clients.isEmpty();
    cmdUnselect->setEnabled(rows);
    cmdPrint->setEnabled(rows);
    cmdPrintPage->setEnabled(rows);
}

void frmMailing::refreshCaptions()
{
    for (int f = 0; f < kLabelFormats; ++f)
        optFormat[size_t(f)]->setText(LabelFormatCaption(ReadLabelSheet(f), session().decimalSeparator()));
}

void frmMailing::selectFormat(int format)
{
    m_sheet = ReadLabelSheet(format);
    // The radio button checked is the one for the format the sheet that was read reports, not the
    // argument itself.
    optFormat[size_t(m_sheet.Format)]->setChecked(true);
    // For example, a start of 20 on a sheet whose last position is 13 goes back to 0.
    if (m_start > m_sheet.lastPosition()) m_start = 0;
    showSheet();
}

bool frmMailing::setStart(int position)
{
    // Valid positions run from 0 to lastPosition; any other position is refused and leaves m_start
    // as it was.
    if (position < 0 || position > m_sheet.lastPosition()) return false;
    m_start = position;
    showSheet();
    return true;
}

void frmMailing::showSheet()
{
    const QChar separator = session().decimalSeparator();
    const QString mm = Text(5822, " mm");
    // The lengths use the session's decimal separator, as the format captions do.
    lblTop->setText(LabelLength(m_sheet.Top, separator) + mm);
    lblLeft->setText(LabelLength(m_sheet.Left, separator) + mm);
    lblVertical->setText(LabelLength(m_sheet.Vertical, separator) + mm);
    lblHorizontal->setText(LabelLength(m_sheet.Horizontal, separator) + mm);
    m_map->setSheet(m_sheet);
    m_map->setStart(m_start);
    lblStart->setText(Text(5826, "Start label: %1").arg(m_start));
}

void frmMailing::showPreview()
{
    lblPreview->setText(preview());
}

void frmMailing::startLabel()
{
    frmStartLabel dialog(session(), m_sheet, m_start, this);
    // The start changes only when the dialog is accepted, and still through setStart's range
    // check.
    if (dialog.exec() == QDialog::Accepted) setStart(dialog.position());
    m_grid->setFocus();
}

void frmMailing::labelData()
{
    frmLabeldata dialog(session(), m_sheet, this);
    if (dialog.exec() == QDialog::Accepted) {
        m_sheet = dialog.sheet();
        // A sheet made smaller may no longer have the start position.
        if (m_start > m_sheet.lastPosition()) m_start = 0;
        // All captions are read again through ReadLabelSheet, not taken from the dialog's sheet.
        refreshCaptions();
        showSheet();
    }
    m_grid->setFocus();
}

void frmMailing::unselect()
{
    const int row = CurrentRow(m_grid);
    if (row < 0 || row >= m_clients.size()) return;
    // The client before becomes current; after the first, the one that follows it.
    const qint32 next = row > 0 ? m_clients[row - 1].IDklant : m_clients.size() > 1 ? m_clients[1].IDklant : 0;
    if (!UnselectForLabels(session().db(), m_clients[row].IDklant)) {
        ShowMessage(Text(5853, "The label list could not be brought up to date:") + QLatin1Char(' ') +
                        session().db().lastError(),
                    MsgExclamation, ManagementTitle());
        // When the database refuses the change, the list and the current row stay as they were.
        return;
    }
    reload(next);
    m_grid->setFocus();
}

bool frmMailing::selectDocumentPrinter(const QString& before, const QString& after)
{
    const QString name = session().printer(LogicalPrinter::Document).DeviceName;
    if (SelectPrinter(session(), name)) return true;
    // The printer's name is shown between the caller's two texts.
    ShowMessage(before + name + after, MsgExclamation, ManagementTitle());
    return false;
}

bool frmMailing::askToLoadSheets(int sheets, const QString& middle, const QString& last)
{
    const QString name = session().printer(LogicalPrinter::Document).DeviceName;
    // The message reads "Load N", the caller's middle text, the printer name and the last text;
    // only OK goes ahead.
    return ShowMessage(Text(2044, "Load ") + QString::number(sheets) + middle + name + last,
                       MsgOkCancel | MsgExclamation, ManagementTitle()) == AnswerOk;
}

void frmMailing::print()
{
    if (m_clients.isEmpty()) return;
    // Focus goes back to the grid before a cancelled question returns.
    const std::optional<int> copies = AskLabelCopies(session(), this);
    m_grid->setFocus();
    if (!copies) return;
    // The sheet is read again for its format, so the print uses what ReadLabelSheet returns now
    // rather than the copy the screen held.
    m_sheet = ReadLabelSheet(m_sheet.Format);
    if (!selectDocumentPrinter(Text(2052, "The document printer ["), Text(2053, "] is not available on the system !")))
        return;
    // Every listed client is printed copies times from m_start; for example, 10 clients with 2
    // copies need sheets for 20 labels.
    const int sheets = LabelSheetsNeeded(m_sheet, m_start, int(m_clients.size()) * *copies);
    if (!askToLoadSheets(sheets, Text(2050, " label sheets on the document printer ["),
                         Text(2051, "] and press [OK] to start printing ...")))
        return;
    auto surface = OpenPrintTarget(session(), Text(5852, "Address labels"));
    // Without a print target nothing is printed.
    if (!surface) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PrintLabels(*surface, m_sheet, m_clients, m_start, *copies);
    QApplication::restoreOverrideCursor();
    FinishPrint(*surface);
}

void frmMailing::printPage()
{
    const LabelAddress* client = current();
    if (!client) return;
    // The address is copied so that the label printed belongs to the client that was current when
    // Print Page was chosen.
    const LabelAddress chosen = *client;
    // Here the number asked for is the number of sheets of this one client's label, used both in
    // the load question and for printing.
    const std::optional<int> sheets = AskLabelCopies(session(), this);
    m_grid->setFocus();
    if (!sheets) return;
    m_sheet = ReadLabelSheet(m_sheet.Format);
    if (!selectDocumentPrinter(Text(2047, "The document printer ["), Text(2048, "] is not available on the system !")))
        return;
    if (!askToLoadSheets(*sheets, Text(2045, " label sheets on the document printer ["),
                         Text(2046, "] and press [OK] to start printing ...")))
        return;
    auto surface = OpenPrintTarget(session(), Text(5852, "Address labels"));
    if (!surface) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PrintLabelPage(*surface, m_sheet, chosen, m_start, *sheets);
    QApplication::restoreOverrideCursor();
    FinishPrint(*surface);
}

void frmMailing::filterList()
{
    frmFilterMailing dialog(session(), m_filter, this);
    if (dialog.exec() == QDialog::Accepted) {
        m_filter = dialog.filter();
        // After a new filter, every client is put back on the list before the reload, so earlier
        // unselects no longer apply.
        if (!SelectAllForLabels(session().db()))
            ShowMessage(Text(5853, "The label list could not be brought up to date:") + QLatin1Char(' ') +
                            session().db().lastError(),
                        MsgExclamation, ManagementTitle());
        reload(0);
    }
    m_grid->setFocus();
}

}  // namespace avola
