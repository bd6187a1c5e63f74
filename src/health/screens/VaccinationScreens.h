// The vaccination register (main menu F9): the list of every vaccination, a new vaccination for
// a housing facility or for every pigeon present, new vaccine products, the list's date filter,
// and the declaration of vaccination printed for a batch chosen from the batch picker.
#pragma once

#include "app/screens/ModalDialog.h"
#include "app/screens/Screen.h"
#include "health/core/VaccinationStore.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace avola {

class MaskedEdit;
class PagedGridModel;

// Opens the vaccination register on the frame.
void ShowVaccinations(Session& session, MainFrame& frame);

// The dialogs, each following the dialog convention (true when confirmed):
// a new vaccination for a housing facility or for all of them;
bool AddVaccination(Session& session, QWidget* parent);
// a new product -> Exchange.Value = its IDProduct;
bool AddProductDialog(Session& session, QWidget* parent);
// the date filter -> Exchange.Value = the date typed ("DD/MM/YYYY"), or the empty text for none;
bool FilterVaccinations(Session& session, QWidget* parent);
// the batch picker -> Exchange.Value = the batch's date (ISO), Exchange.SecondValue = its
// IDProduct, Exchange.Key = its IDType.
bool ChooseVaccinationBatch(Session& session, QWidget* parent);

// Prints the declaration of the batch on the document printer. When that printer is not
// installed nothing is printed and the user is told.
void PrintCertificateOnDocumentPrinter(Session& session, const QString& isoDate, qint32 idProduct, qint32 idType);

class frmVaccinatie : public Screen {
    Q_OBJECT
public:
    frmVaccinatie(Session& session, MainFrame& frame);

    QString headerTitle() const override;
    void activated() override;

    // The date the list is filtered on (ISO), or the empty text.
    QString filterDate() const { return m_filterDate; }
    PagedGridModel* model() const { return m_model; }
    QTableView* grid() const { return m_grid; }

    QPushButton* cmdNew = nullptr;
    QPushButton* cmdProduct = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdFilter = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* lblFilter = nullptr;

private:
    void reread();
    void newVaccination();
    void newProduct();
    void print();
    void filter();

    QString m_filterDate;
    PagedGridModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
};

// A dialog whose first field takes the focus each time it shows.
class HealthDialog : public ModalDialog {
    Q_OBJECT
public:
    using ModalDialog::ModalDialog;

protected:
    void showEvent(QShowEvent* event) override;
    QWidget* m_firstField = nullptr;
};

class frmAddVaccinatie : public HealthDialog {
    Q_OBJECT
public:
    explicit frmAddVaccinatie(Session& session, QWidget* parent = nullptr);

    MaskedEdit* txtDatum = nullptr;
    QComboBox* lstType = nullptr;
    QComboBox* lstProduct = nullptr;
    QComboBox* lstHok = nullptr;

private:
    void newProduct();
    void update();
};

class frmAddProduct : public HealthDialog {
    Q_OBJECT
public:
    explicit frmAddProduct(Session& session, QWidget* parent = nullptr);

    MaskedEdit* txtNaam = nullptr;
    QComboBox* lstType = nullptr;

private:
    void update();
};

class frmFilterVaccinatie : public HealthDialog {
    Q_OBJECT
public:
    explicit frmFilterVaccinatie(Session& session, QWidget* parent = nullptr);

    MaskedEdit* txtDatum = nullptr;

protected:
    void enterPressed(QWidget* field) override;

private:
    void confirm();
};

class frmKiesVaccinatie : public HealthDialog {
    Q_OBJECT
public:
    explicit frmKiesVaccinatie(Session& session, QWidget* parent = nullptr);

    const QVector<VaccinationBatch>& batches() const { return m_batches; }
    QTableView* grid() const { return m_grid; }
    QPushButton* cmdSelect = nullptr;

protected:
    void enterPressed(QWidget* field) override;

private:
    void select();

    QVector<VaccinationBatch> m_batches;
    QTableView* m_grid = nullptr;
};

}  // namespace avola
