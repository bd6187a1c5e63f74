// The dialogs of the season documents on the print menu: the year dialog (frmKiesJaar), which
// prints the year report for one year after another and stays open, and the speed table's
// parameters (frmSnelheid), which closes once the table has gone out.
#pragma once

#include "app/screens/ModalDialog.h"
#include "races/core/SpeedTable.h"
#include "races/core/YearReport.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace avola {

class MaskedEdit;

// Print menu "Year Report Races [5]" and "Speed Table Races [6]".
void ShowYearReportDialog(Session& session, QWidget* parent);
void ShowSpeedTableDialog(Session& session, QWidget* parent);

// The year report and the speed table on the listing printer; true when they went out.
bool PrintYearReportOnListingPrinter(Session& session, const YearReportOptions& options, QWidget* parent = nullptr);
bool PrintSpeedTableOnListingPrinter(Session& session, const SpeedTableRequest& request, QWidget* parent = nullptr);

class frmKiesJaar : public ModalDialog {
    Q_OBJECT
public:
    frmKiesJaar(Session& session, QWidget* parent = nullptr);

    int year() const { return m_year; }
    // The year shown moves within 1900 and the current year.
    void stepYear(int by);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void print();

    int m_year = 0;
    QLabel* m_yearLabel = nullptr;
    QComboBox* m_category = nullptr;
    QComboBox* m_region = nullptr;
    QComboBox* m_distance = nullptr;
    QCheckBox* m_prizes = nullptr;
    QCheckBox* m_financial = nullptr;
};

class frmSnelheid : public ModalDialog {
    Q_OBJECT
public:
    frmSnelheid(Session& session, QWidget* parent = nullptr);

    // What the fields ask for, the release time normalised in its field first.
    SpeedTableRequest request();
    // Normalises the release time and makes the checks in order; false (the message shown
    // and the focus on the field) when one fails.
    bool check();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void print();
    QWidget* field(SpeedTableField which) const;

    MaskedEdit* m_from = nullptr;
    MaskedEdit* m_to = nullptr;
    MaskedEdit* m_interval = nullptr;
    MaskedEdit* m_hours = nullptr;
    MaskedEdit* m_minutes = nullptr;
    MaskedEdit* m_release = nullptr;
    MaskedEdit* m_location = nullptr;
    MaskedEdit* m_x = nullptr;
    MaskedEdit* m_y = nullptr;
};

}  // namespace avola
