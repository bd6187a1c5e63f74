/*
 * Shows a screen that lists medical entries either by housing facility or by pigeon badge, with
 * the details of the current entry beside the list. The grid draws from m_lines, which reread
 * fills from MedicationList for the checked option and the key chosen in that option's list. A
 * change of the current row refreshes the read-only detail pane through showDetail. New opens the
 * entry dialog and reselects the stored entry by the key the dialog leaves in exchange().Value.
 * Delete removes the current entry and keeps the cursor at the same row position. The constructor
 * fills the lists and sets the option before it connects the list signals, so building the screen
 * rereads only through optionChanged.
 */
#include "app/core/Dates.h"
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MessageBox.h"
#include "health/screens/HealthParts.h"
#include "health/screens/MedicationScreens.h"
#include "pigeons/core/HousingStore.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/GridModel.h"
#include "pigeons/screens/PigeonPickers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace avola {

void ShowMedication(Session& session, MainFrame& frame)
{
    frame.pushScreen(new frmMedicatie(session, frame));
}

frmMedicatie::frmMedicatie(Session& session, MainFrame& frame) : Screen(session, frame)
{
    setObjectName(QStringLiteral("frmMedicatie"));

    // These header texts are replaced by translated ones in optionChanged.
    m_model = new GridModel({QStringLiteral("Date "), QStringLiteral(" Diagnosis"), QStringLiteral(" Housing")}, this);
    m_grid = MakeGrid(m_model, "grdMedicatie", this);
    // The frame gives the screen the focus when it comes on top: the list takes it.
    setFocusProxy(m_grid);
    m_grid->horizontalHeader()->resizeSection(0, 110);
    m_grid->horizontalHeader()->resizeSection(1, 260);
    // Every move of the grid's current row refreshes the detail pane.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { showDetail(); });

    // The listing: by housing (the facilities' own entries) or by badge (the pigeons' entries).
    optHok = new QRadioButton(Text(5531, "By Housing"), this);
    optHok->setObjectName(QStringLiteral("optHok"));
    optDuif = new QRadioButton(Text(5532, "By Badge"), this);
    optDuif->setObjectName(QStringLiteral("optDuif"));
    lstHok = new QComboBox(this);
    lstHok->setObjectName(QStringLiteral("lstHok"));
    lstDuif = new QComboBox(this);
    lstDuif->setObjectName(QStringLiteral("lstDuif"));
    auto* filter = new QGroupBox(Text(5537, "List"), this);
    auto* filterLayout = new QGridLayout(filter);
    filterLayout->addWidget(optHok, 0, 0);
    filterLayout->addWidget(lstHok, 0, 1);
    filterLayout->addWidget(optDuif, 1, 0);
    filterLayout->addWidget(lstDuif, 1, 1);
    filterLayout->setColumnStretch(1, 1);

    // The detail of the current entry, read-only.
    const auto value = [this](const char* name) {
        QLabel* l = MakeValue(name, this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    lblHoeveelheid = value("lblHoeveelheid");
    lblTempInt = value("lblTempInt");
    lblTempExt = value("lblTempExt");
    lblVochtigheid = value("lblVochtigheid");
    txtMedicatie = new QPlainTextEdit(this);
    txtMedicatie->setObjectName(QStringLiteral("txtMedicatie"));
    txtMedicatie->setReadOnly(true);
    // The detail text cannot take the focus, so the keyboard stays on the list.
    txtMedicatie->setFocusPolicy(Qt::NoFocus);
    QPalette grey = txtMedicatie->palette();
    // Painting the text area's base in the window colour marks it as read-only.
    grey.setColor(QPalette::Base, grey.color(QPalette::Window));
    txtMedicatie->setPalette(grey);
    auto* detail = new QGroupBox(Text(5538, "Details"), this);
    auto* detailLayout = new QGridLayout(detail);
    int row = 0;
    const auto add = [&](const QString& caption, const char* name, QWidget* field) {
        const bool tall = field == txtMedicatie;
        detailLayout->addWidget(MakeLabel(caption, name, this), row, 0, tall ? Qt::AlignTop : Qt::AlignVCenter);
        detailLayout->addWidget(field, row++, 1);
    };
    add(Text(5515, "Quantity "), "lblHoeveelheidCaption", lblHoeveelheid);
    add(Text(5516, "Medication "), "lblMedicatieCaption", txtMedicatie);
    add(Text(5517, "Temp Int. "), "lblTempIntCaption", lblTempInt);
    add(Text(5518, "Temp Ext. "), "lblTempExtCaption", lblTempExt);
    add(Text(5519, "Humidity "), "lblVochtigheidCaption", lblVochtigheid);
    // Row 1 holds the medication text, so that row takes the extra height of the pane.
    detailLayout->setRowStretch(1, 1);
    detailLayout->setColumnStretch(1, 1);

    cmdNew = MakeButton(Text(5533, "New  [F2]"), "cmdNew", this);
    cmdDelete = MakeButton(Text(5534, "Delete [F4]"), "cmdDelete", this);
    cmdClose = MakeButton(Text(5535, "Close [F12]"), "cmdClose", this);
    // The buttons never take the focus. They are reached by mouse or through the F2, F4 and F12
    // key table, so the grid keeps the keyboard.
    for (QPushButton* b : {cmdNew, cmdDelete, cmdClose}) b->setFocusPolicy(Qt::NoFocus);
    connect(cmdNew, &QPushButton::clicked, this, &frmMedicatie::newEntry);
    connect(cmdDelete, &QPushButton::clicked, this, &frmMedicatie::deleteEntry);
    connect(cmdClose, &QPushButton::clicked, this, &Screen::closeScreen);

    auto* left = new QVBoxLayout;
    left->addWidget(filter);
    left->addWidget(m_grid, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 3);
    body->addWidget(detail, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdNew);
    buttons->addWidget(cmdDelete);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    setKeyTable({{Qt::Key_F2, cmdNew}, {Qt::Key_F4, cmdDelete}, {Qt::Key_F12, cmdClose}});

    fillHousings();
    fillPigeons();
    // The option is checked before its toggled signal is connected, so the explicit optionChanged
    // call below does the first and only initial reread.
    optHok->setChecked(true);
    optionChanged();
    connect(optHok, &QRadioButton::toggled, this, &frmMedicatie::optionChanged);
    // The list signals are connected last, so filling and presetting the lists above triggers no
    // reread.
    connect(lstHok, &QComboBox::currentIndexChanged, this, [this] { reread(); });
    connect(lstDuif, &QComboBox::currentIndexChanged, this, [this] { reread(); });
}

QString frmMedicatie::headerTitle() const
{
    return Text(5530, "MEDICAL INFORMATION");
}

void frmMedicatie::activated()
{
    // On coming back on top, Delete is offered only while there are entries listed.
    cmdDelete->setEnabled(!m_lines.isEmpty());
    m_grid->setFocus();
}

void frmMedicatie::fillHousings()
{
    // Key 0 heads the list as the choice for all facilities and is passed to MedicationList like
    // any other key.
    QVector<ListEntry> entries = {{0, Text(1153, "All Housing")}};
    for (const Housing& h : HousingFacilities(session().db())) entries.push_back({h.IDHok, h.shown()});
    const QSignalBlocker block(lstHok);
    // Signals are blocked so a refill triggers no reread. The key chosen before the refill is read
    // first and selected again.
    SetListEntries(lstHok, entries, ListKey(lstHok));
}

void frmMedicatie::fillPigeons()
{
    QVector<ListEntry> entries = {{0, Text(1154, "All Pigeons")}};
    // The pigeon list offers only the pigeons that TreatedPigeons returns, after the key-0 entry
    // for all.
    entries += TreatedPigeons(session().db());
    const QSignalBlocker block(lstDuif);
    SetListEntries(lstDuif, entries, ListKey(lstDuif));
}

void frmMedicatie::optionChanged()
{
    const bool byHousing = optHok->isChecked();
    lstHok->setEnabled(byHousing);
    lstDuif->setEnabled(!byHousing);
    // The third column names what the entries are listed by, in every language.
    m_model->setHeaderData(2, Qt::Horizontal, byHousing ? QStringLiteral(" Housing") : QStringLiteral(" Badge"));
    // The two options translate the same first two columns and differ only in the text id for the
    // third.
    if (byHousing)
        TranslateGridColumns(m_model, {1067, 1068, 1102});
    else
        TranslateGridColumns(m_model, {1067, 1068, 1103});
    reread();
}

// newEntry passes the new entry's key, deleteEntry passes 0 with the deleted row, and the list
// signals call it with the defaults. The lines are read for whichever list belongs to the checked
// option.
void frmMedicatie::reread(qint32 selectKey, int selectRow)
{
    const bool byHousing = optHok->isChecked();
    m_lines = MedicationList(session().db(), byHousing ? MedicationListing::ByHousing : MedicationListing::ByBadge,
                             ListKey(byHousing ? lstHok : lstDuif));
    // The cell function keeps its own copy of the lines, so what the grid shows does not depend on
    // later changes to m_lines.
    const QVector<MedicationLine> lines = m_lines;
    m_model->reset(int(lines.size()), [lines](int r, int c) {
        const MedicationLine& l = lines[r];
        switch (c) {
            case 0:
                return DisplayDate(l.entry.Datum);
            case 1:
                return l.entry.Aard;
            default:
                // Column 2 shows each line's shown text, which names the facility or the badge
                // depending on the listing.
                return l.shown;
        }
    });
    // The requested row is clamped to the last line. Deleting row 4 of five lines leaves four, so
    // qMin(4, 3) selects row 3. With no lines the result is -1.
    int rowToSelect = qMin(selectRow, int(m_lines.size()) - 1);
    for (int i = 0; selectKey != 0 && i < m_lines.size(); ++i)
        if (m_lines[i].entry.IDMedicatie == selectKey) rowToSelect = i;
    SelectRow(m_grid, rowToSelect);
    cmdDelete->setEnabled(!m_lines.isEmpty());
    showDetail();
}

void frmMedicatie::showDetail()
{
    const int r = CurrentRow(m_grid);
    const bool any = r >= 0 && r < m_lines.size();
    // Without a valid current row a default Medication is shown, and the numeric labels are
    // blanked.
    const Medication m = any ? m_lines[r].entry : Medication{};
    const QChar separator = session().decimalSeparator();
    const auto number = [&](double v) {
        // Two decimals with the session separator, so 21.5 with a comma separator shows as 21,50.
        return any ? QString::number(v, 'f', 2).replace(QLatin1Char('.'), separator) : QString();
    };
    lblHoeveelheid->setText(any ? QString::number(m.Hoeveelheid) : QString());
    txtMedicatie->setPlainText(m.Medicatie);
    lblTempInt->setText(number(m.TempInt));
    lblTempExt->setText(number(m.TempExt));
    lblVochtigheid->setText(number(m.Luchtvochtigheid));
}

void frmMedicatie::newEntry()
{
    // The entry dialog opens with no pigeon preset.
    if (EditMedication(session(), this)) {
        // A pigeon treated for the first time joins the pigeon list; the chosen one stays.
        fillPigeons();
        // Selects the stored entry by the key frmEditMedicatie put in exchange().Value.
        reread(session().exchange().Value.toInt());
    }
    m_grid->setFocus();
}

void frmMedicatie::deleteEntry()
{
    const int r = CurrentRow(m_grid);
    if (r < 0 || r >= m_lines.size()) return;
    if (ShowMessage(Text(1152, "Delete the selected medical entry from the database ?"), MsgYesNo | MsgQuestion,
                    ManagementTitle()) == AnswerYes) {
        // Even after a failed delete the list is reread, so it shows what the database still
        // holds.
        if (DeleteMedication(session().db(), m_lines[r].entry.IDMedicatie) < 0)
            ShowMessage(
                TwoPartMessage(Text(5539, "The medical entry could not be deleted !"), session().db().lastError()),
                MsgExclamation, ManagementTitle());
        // Keeps the cursor at the deleted row's position, or at the new last row when the last one
        // went.
        reread(0, r);
    }
    m_grid->setFocus();
}

}  // namespace avola
