/*
 * The dialogs of the vaccination register: a new vaccination, a new product, the list's date
 * filter and the batch picker. Each is run modally through run(), which reports confirmation from
 * the session's dialog result, and each hands its answer back in the session's Exchange: the new
 * product's key, the typed filter date, or the chosen batch's date, product and type. The
 * new-vaccination dialog can open the new-product dialog and then select the product it added by
 * the key left in Exchange.Value. HealthDialog gives the focus to the field a subclass stores in
 * m_firstField each time the dialog shows.
 */
#include "app/core/Dates.h"
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MaskedEdit.h"
#include "app/screens/MessageBox.h"
#include "health/core/HealthRules.h"
#include "health/screens/HealthParts.h"
#include "health/screens/VaccinationScreens.h"
#include "pigeons/core/HousingStore.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/GridModel.h"
#include "pigeons/screens/PigeonPickers.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace avola {

namespace {

// The dialog lives on the stack and is gone on return; confirmation is read from the session's
// dialog result, not from the value exec() returns.
template <class Dialog>
bool run(Session& session, QWidget* parent)
{
    Dialog dialog(session, parent);
    dialog.exec();
    return session.dialogResult() == DialogConfirmed;
}

QString today()
{
    // Today's date in the display form the date fields use, with the day and month always two
    // digits.
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons)
{
    // The stretch comes first so the buttons sit at the right edge, in the order given.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* b : buttons) row->addWidget(b);
    return row;
}

}  // namespace

void HealthDialog::showEvent(QShowEvent* event)
{
    // The base class handles the event first; the focus is set on every show, not only the first.
    ModalDialog::showEvent(event);
    if (m_firstField) m_firstField->setFocus();
}

bool AddVaccination(Session& session, QWidget* parent)
{
    return run<frmAddVaccinatie>(session, parent);
}

bool AddProductDialog(Session& session, QWidget* parent)
{
    return run<frmAddProduct>(session, parent);
}

bool FilterVaccinations(Session& session, QWidget* parent)
{
    return run<frmFilterVaccinatie>(session, parent);
}

bool ChooseVaccinationBatch(Session& session, QWidget* parent)
{
    return run<frmKiesVaccinatie>(session, parent);
}

// --- New vaccination

frmAddVaccinatie::frmAddVaccinatie(Session& session, QWidget* parent) : HealthDialog(session, parent)
{
    setObjectName(QStringLiteral("frmAddVaccinatie"));
    setWindowTitle(Text(5550, "New Vaccination"));
    Database& db = session.db();

    txtDatum = MakeField(session, QStringLiteral("/D "), 10, "txtDatum", this);
    txtDatum->setText(today());
    lstType = new QComboBox(this);
    lstType->setObjectName(QStringLiteral("lstType"));
    SetListEntries(lstType, VaccineTypes(db));
    lstProduct = new QComboBox(this);
    lstProduct->setObjectName(QStringLiteral("lstProduct"));
    SetListEntries(lstProduct, VaccineProducts(db));
    lstHok = new QComboBox(this);
    lstHok->setObjectName(QStringLiteral("lstHok"));
    // Key 0 stands for every facility; RecordVaccination passes it on to PigeonsToVaccinate, where
    // 0 takes every active pigeon, race-only pigeons included.
    QVector<ListEntry> housings = {{0, Text(1153, "All Housing")}};
    for (const Housing& h : HousingFacilities(db)) housings.push_back({h.IDHok, h.shown()});
    SetListEntries(lstHok, housings);

    auto* update = MakeButton(Text(5520, "Update [F10]"), "cmdUpdate", this);
    auto* product = MakeButton(Text(5542, "New Product [F3]"), "cmdProduct", this);
    auto* cancel = MakeButton(Text(5521, "Cancel [ESC]"), "cmdCancel", this);
    connect(update, &QPushButton::clicked, this, &frmAddVaccinatie::update);
    connect(product, &QPushButton::clicked, this, &frmAddVaccinatie::newProduct);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* fields = new QGridLayout;
    fields->addWidget(MakeLabel(Text(5513, "Date "), "lblDatum", this), 0, 0);
    fields->addWidget(txtDatum, 0, 1);
    fields->addWidget(MakeLabel(Text(5551, "Vaccination "), "lblType", this), 1, 0);
    fields->addWidget(lstType, 1, 1);
    fields->addWidget(MakeLabel(Text(5552, "Product Used "), "lblProduct", this), 2, 0);
    fields->addWidget(lstProduct, 2, 1);
    fields->addWidget(MakeLabel(Text(5553, "Housing "), "lblHok", this), 3, 0);
    fields->addWidget(lstHok, 3, 1);
    fields->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addLayout(buttonRow({product, update, cancel}));
    setMinimumWidth(480);

    setKeyTable({{Qt::Key_F3, product}, {Qt::Key_F10, update}, {Qt::Key_Escape, cancel}});
    m_firstField = txtDatum;
}

void frmAddVaccinatie::newProduct()
{
    // Only a confirmed product reloads the list, making the new product current by the key the
    // product dialog left in Exchange.Value; after a cancel the list is left as it was, and either
    // way the focus returns to it.
    if (AddProductDialog(session(), this))
        SetListEntries(lstProduct, VaccineProducts(session().db()), session().exchange().Value.toInt());
    lstProduct->setFocus();
}

void frmAddVaccinatie::update()
{
    // The date is normalised before the check so that CheckVaccinationDate and the conversion
    // below read the same text.
    txtDatum->normalise();
    const HealthCheck check = CheckVaccinationDate(txtDatum->text());
    if (!check.passed()) {
        ShowMessage(check.text(), MsgExclamation, ManagementTitle());
        txtDatum->setFocus();
        return;
    }
    // Both lists must give a key; 0 means no type or product is chosen, as when none exist yet.
    const qint32 type = ListKey(lstType), product = ListKey(lstProduct);
    if (product == 0 || type == 0) {
        ShowMessage(Text(5554, "Add the vaccine product first (New Product [F3]) !"), MsgExclamation,
                    ManagementTitle());
        (type == 0 ? lstType : lstProduct)->setFocus();
        return;
    }
    // The displayed date is turned into the stored form, since RecordVaccination takes the date as
    // the database keeps it.
    const QString date = StoredDate(ParseDisplayDate(txtDatum->text())).toString();
    // The wait cursor covers a write that can add one row per pigeon of the centre; it is restored
    // before any message box appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int written = RecordVaccination(session().db(), date, product, type, ListKey(lstHok));
    QApplication::restoreOverrideCursor();
    // 0 means no pigeon was found and nothing was written; a negative count means the database
    // refused the whole transaction.
    if (written == 0) {
        ShowMessage(Text(5504, "There is no active pigeon in the chosen housing facility: nothing was written !"),
                    MsgExclamation, ManagementTitle());
        lstHok->setFocus();
        return;
    }
    if (written < 0) {
        ShowMessage(TwoPartMessage(Text(5555, "The vaccination could not be saved !"), session().db().lastError()),
                    MsgExclamation, ManagementTitle());
        return;
    }
    // The dialog closes as confirmed only once the rows are written.
    accept();
}

// --- New product

frmAddProduct::frmAddProduct(Session& session, QWidget* parent) : HealthDialog(session, parent)
{
    setObjectName(QStringLiteral("frmAddProduct"));
    setWindowTitle(Text(5556, "New Product"));
    txtNaam = MakeField(session, QStringLiteral("/> "), 50, "txtNaam", this);
    lstType = new QComboBox(this);
    lstType->setObjectName(QStringLiteral("lstType"));
    SetListEntries(lstType, VaccineTypes(session.db()));
    auto* update = MakeButton(Text(5520, "Update [F10]"), "cmdUpdate", this);
    auto* cancel = MakeButton(Text(5521, "Cancel [ESC]"), "cmdCancel", this);
    connect(update, &QPushButton::clicked, this, &frmAddProduct::update);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* fields = new QGridLayout;
    fields->addWidget(MakeLabel(Text(5557, "Name "), "lblNaam", this), 0, 0);
    fields->addWidget(txtNaam, 0, 1);
    fields->addWidget(MakeLabel(Text(5558, "Use For "), "lblType", this), 1, 0);
    fields->addWidget(lstType, 1, 1);
    fields->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addLayout(buttonRow({update, cancel}));
    setMinimumWidth(440);

    setKeyTable({{Qt::Key_F10, update}, {Qt::Key_Escape, cancel}});
    m_firstField = txtNaam;
}

void frmAddProduct::update()
{
    // The name is checked as typed; AddProduct itself stores it trimmed.
    const HealthCheck check = CheckProductName(txtNaam->text());
    if (!check.passed()) {
        ShowMessage(check.text(), MsgExclamation, ManagementTitle());
        txtNaam->setFocus();
        return;
    }
    const qint32 key = AddProduct(session().db(), txtNaam->text(), ListKey(lstType));
    // Key 0 means the database refused the product; the dialog stays open so the name can be
    // changed.
    if (key == 0) {
        ShowMessage(TwoPartMessage(Text(5559, "The product could not be saved !"), session().db().lastError()),
                    MsgExclamation, ManagementTitle());
        return;
    }
    // The key is handed back in Exchange.Value so the caller can make the new product current.
    session().exchange().Value = key;
    accept();
}

// --- Date filter

frmFilterVaccinatie::frmFilterVaccinatie(Session& session, QWidget* parent) : HealthDialog(session, parent)
{
    setObjectName(QStringLiteral("frmFilterVaccinatie"));
    setWindowTitle(Text(5560, "Filter"));
    txtDatum = MakeField(session, QStringLiteral("/D "), 10, "txtDatum", this);
    // Prefilled with today; clearing the field asks for every vaccination.
    txtDatum->setText(today());
    auto* apply = MakeButton(Text(5563, "Filter [F10]"), "cmdFilter", this);
    auto* cancel = MakeButton(Text(5521, "Cancel [ESC]"), "cmdCancel", this);
    connect(apply, &QPushButton::clicked, this, &frmFilterVaccinatie::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* field = new QHBoxLayout;
    field->addWidget(MakeLabel(Text(5562, "Date"), "lblDatum", this));
    field->addWidget(txtDatum, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeLabel(Text(5561, "Enter the date of the vaccination ..."), "lblCaption", this));
    layout->addLayout(field);
    layout->addWidget(MakeLabel(Text(5564, "An empty date lists every vaccination."), "lblHint", this));
    layout->addLayout(buttonRow({apply, cancel}));
    setMinimumWidth(380);

    setKeyTable({{Qt::Key_F10, apply}, {Qt::Key_Escape, cancel}});
    m_firstField = txtDatum;
}

// Enter in the field confirms, as F10 does.
void frmFilterVaccinatie::enterPressed(QWidget* /*field*/)
{
    confirm();
}

void frmFilterVaccinatie::confirm()
{
    const HealthCheck check = CheckFilterDate(txtDatum->text());
    if (!check.passed()) {
        ShowMessage(check.text(), MsgExclamation, ManagementTitle());
        txtDatum->setFocus();
        return;
    }
    // The text is passed on trimmed and still in display form; an empty text means no filter.
    session().exchange().Value = txtDatum->text().trimmed();
    accept();
}

// --- Batch picker

frmKiesVaccinatie::frmKiesVaccinatie(Session& session, QWidget* parent) : HealthDialog(session, parent)
{
    setObjectName(QStringLiteral("frmKiesVaccinatie"));
    setWindowTitle(Text(5565, "Vaccination Certificate"));
    // The batches are read once when the dialog opens; the grid and select() both work on this
    // snapshot.
    m_batches = VaccinationBatches(session.db());
    auto* model = new GridModel(
        {QStringLiteral("Date"), QStringLiteral("Product"), QStringLiteral("Vaccination"), QStringLiteral("Pigeons")},
        this);
    TranslateGridColumns(model, {1043, 1044, 1090, 5566});
    // The cell function gets its own copy of the batches rather than reaching back into the
    // dialog.
    const QVector<VaccinationBatch> batches = m_batches;
    model->reset(int(batches.size()), [batches](int r, int c) {
        const VaccinationBatch& b = batches[r];
        switch (c) {
            case 0:
                return DisplayDate(b.Datum);
            case 1:
                return b.Naam;
            case 2:
                return b.VaccinatieType;
            default:
                // Column 3 is the batch's number of rows, right-aligned below.
                return QString::number(b.pigeons);
        }
    });
    model->setRightAligned({3});
    m_grid = MakeGrid(model, "grdBatches", this);
    m_grid->horizontalHeader()->resizeSection(0, 100);
    m_grid->horizontalHeader()->resizeSection(1, 200);
    m_grid->horizontalHeader()->resizeSection(2, 260);
    // The first batch is selected so F10 or Enter works at once; with no batches, Select is
    // disabled instead.
    SelectRow(m_grid, 0);

    cmdSelect = MakeButton(Text(5567, "Select [F10]"), "cmdSelect", this);
    cmdSelect->setEnabled(!m_batches.isEmpty());
    auto* cancel = MakeButton(Text(5521, "Cancel [ESC]"), "cmdCancel", this);
    connect(cmdSelect, &QPushButton::clicked, this, &frmKiesVaccinatie::select);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click goes through the same enabled check as F10 and Enter, so an empty list
    // selects nothing.
    connect(m_grid, &QTableView::doubleClicked, this, [this] {
        if (cmdSelect->isEnabled()) select();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttonRow({cmdSelect, cancel}));
    resize(780, 440);

    setKeyTable({{Qt::Key_F10, cmdSelect}, {Qt::Key_Escape, cancel}});
    m_firstField = m_grid;
}

void frmKiesVaccinatie::enterPressed(QWidget* /*field*/)
{
    if (cmdSelect->isEnabled()) select();
}

void frmKiesVaccinatie::select()
{
    // The row is checked against the snapshot because the grid may have no current row, giving -1.
    const int r = CurrentRow(m_grid);
    if (r < 0 || r >= m_batches.size()) return;
    Exchange& x = session().exchange();
    // The date, product and type together name one batch, the same three values
    // FindVaccinationBatch takes.
    x.Value = m_batches[r].Datum;
    x.SecondValue = m_batches[r].IDProduct;
    x.Key = m_batches[r].IDType;
    accept();
}

}  // namespace avola
