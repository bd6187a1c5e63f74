/*
 * Shows a screen that lists vaccinations, optionally only those of one date, and prints
 * vaccination certificates. The grid model holds only the vaccination keys; its row function
 * fetches the cells for the keys it asks for through VaccinationRows. reread replaces the keys
 * from VaccinationKeys for m_filterDate and then reselects the entry that was current. Print asks
 * for a batch and sends the date, product and type it gets back through the session exchange to
 * PrintCertificateOnDocumentPrinter. That function selects the document printer, prints, and
 * either aborts the document or finishes it.
 */
#include "app/core/Dates.h"
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MessageBox.h"
#include "health/core/VaccinationCertificate.h"
#include "health/screens/HealthParts.h"
#include "health/screens/VaccinationScreens.h"
#include "pigeons/screens/FormParts.h"
#include "printing/core/PrinterSettings.h"
#include "printing/core/Printers.h"
#include "printing/screens/PrintOutcome.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace avola {

void ShowVaccinations(Session& session, MainFrame& frame)
{
    frame.pushScreen(new frmVaccinatie(session, frame));
}

void PrintCertificateOnDocumentPrinter(Session& session, const QString& isoDate, qint32 idProduct, qint32 idType)
{
    const PrinterSetting printer = session.printer(LogicalPrinter::Document);
    if (!SelectPrinter(session, printer.DeviceName)) {
        ShowMessage(Text(5568, "The document printer is not available on the system !"), MsgExclamation,
                    ManagementTitle());
        return;
    }
    auto surface = OpenPrintTarget(session, Text(5569, "Vaccination certificate"));
    // When no print target opens, nothing is printed and no message is shown here.
    if (!surface) return;
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool printed = PrintVaccinationCertificate(*surface, session.db(), session.config(), isoDate, idProduct,
                                                     idType, PrintQuality(printer), error);
    QApplication::restoreOverrideCursor();
    if (!printed) {
        // A failed certificate aborts the started document before the error text is shown.
        surface->abortDocument();
        ShowMessage(error, MsgExclamation, ManagementTitle());
        return;
    }
    FinishPrint(*surface);
}

frmVaccinatie::frmVaccinatie(Session& session, MainFrame& frame) : Screen(session, frame)
{
    setObjectName(QStringLiteral("frmVaccinatie"));
    Database& db = session.db();
    m_model = new PagedGridModel(
        {QStringLiteral("Date"), QStringLiteral("Badge Number"), QStringLiteral("Vaccination"),
         QStringLiteral("Product")},
        [&db](const QVector<qint32>& keys) {
            QHash<qint32, QStringList> rows;
            for (const Row& r : VaccinationRows(db, keys))
                rows.insert(qint32(r.integer(QStringLiteral("IDVaccinatie"))),
                            {DisplayDate(r.value(QStringLiteral("Datum"))), r.text(QStringLiteral("Ringcompleet")),
                             r.text(QStringLiteral("VaccinatieType")), r.text(QStringLiteral("Naam"))});
            return rows;
        },
        this);
    TranslateGridColumns(m_model, {1088, 1089, 1090, 1091});
    m_grid = MakeGrid(m_model, "grdVaccinatie", this);
    // The frame gives the screen the focus when it comes on top: the list takes it.
    setFocusProxy(m_grid);
    m_grid->horizontalHeader()->resizeSection(0, 110);
    m_grid->horizontalHeader()->resizeSection(1, 180);
    m_grid->horizontalHeader()->resizeSection(2, 300);
    lblFilter = MakeLabel(QString(), "lblFilter", this);

    cmdNew = MakeButton(Text(5541, "New Vaccination [F2]"), "cmdNew", this);
    cmdProduct = MakeButton(Text(5542, "New Product [F3]"), "cmdProduct", this);
    cmdPrint = MakeButton(Text(5543, "Print [F5]"), "cmdPrint", this);
    cmdFilter = MakeButton(Text(5544, "Filter [F7]"), "cmdFilter", this);
    cmdClose = MakeButton(Text(5535, "Close [F12]"), "cmdClose", this);
    for (QPushButton* b : {cmdNew, cmdProduct, cmdPrint, cmdFilter, cmdClose}) b->setFocusPolicy(Qt::NoFocus);
    connect(cmdNew, &QPushButton::clicked, this, &frmVaccinatie::newVaccination);
    connect(cmdProduct, &QPushButton::clicked, this, &frmVaccinatie::newProduct);
    connect(cmdPrint, &QPushButton::clicked, this, &frmVaccinatie::print);
    connect(cmdFilter, &QPushButton::clicked, this, &frmVaccinatie::filter);
    connect(cmdClose, &QPushButton::clicked, this, &Screen::closeScreen);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdNew, cmdProduct, cmdPrint, cmdFilter}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblFilter);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    setKeyTable({{Qt::Key_F2, cmdNew},
                 {Qt::Key_F3, cmdProduct},
                 {Qt::Key_F5, cmdPrint},
                 {Qt::Key_F7, cmdFilter},
                 {Qt::Key_F12, cmdClose}});
    reread();
}

QString frmVaccinatie::headerTitle() const
{
    return Text(5540, "VACCINATIONS");
}

void frmVaccinatie::activated()
{
    cmdPrint->setEnabled(m_model->rowCount() > 0);
    m_grid->setFocus();
}

void frmVaccinatie::reread()
{
    // The key of the current row is read before the keys are replaced, so the same vaccination can
    // be found again afterwards.
    const qint32 current = m_model->keyAt(CurrentRow(m_grid));
    // An empty m_filterDate asks for all vaccinations.
    m_model->setKeys(VaccinationKeys(session().db(), m_filterDate));
    const int rows = m_model->rowCount();
    lblFilter->setText(m_filterDate.isEmpty()
                           ? Text(5545, "All vaccinations: %1").arg(rows)
                           : Text(5546, "Vaccinations of %1: %2").arg(DisplayDate(m_filterDate)).arg(rows));
    SelectRow(m_grid, m_model->rowOf(current));
    // Print is offered only while the list has rows.
    cmdPrint->setEnabled(rows > 0);
}

void frmVaccinatie::newVaccination()
{
    if (AddVaccination(session(), this)) reread();
    m_grid->setFocus();
}

void frmVaccinatie::newProduct()
{
    // The list is not reread after the product dialog.
    AddProductDialog(session(), this);
    m_grid->setFocus();
}

void frmVaccinatie::print()
{
    // With no rows listed, the batch question is never asked.
    if (m_model->rowCount() == 0) return;
    if (ChooseVaccinationBatch(session(), this)) {
        const Exchange& x = session().exchange();
        // The batch dialog leaves the date in Value, the product in SecondValue and the type in
        // Key.
        PrintCertificateOnDocumentPrinter(session(), x.Value.toString(), x.SecondValue.toInt(), x.Key.toInt());
    }
    m_grid->setFocus();
}

void frmVaccinatie::filter()
{
    if (FilterVaccinations(session(), this)) {
        // The chosen display date is converted to the stored date form, the same form
        // VaccinationKeys gets and DisplayDate shows.
        m_filterDate = StoredDate(ParseDisplayDate(session().exchange().Value.toString())).toString();
        reread();
    }
    m_grid->setFocus();
}

}  // namespace avola
