// The results browser's filter: the year, the ranking and mark ranges, one pigeon, either a
// distance class or a release location, and the sort order. It edits the browser's filter in
// place and leaves DialogResult behind (0 applied, -1 cancelled and nothing changed).
#pragma once

#include "app/screens/ModalDialog.h"
#include "races/core/ResultsBrowser.h"

class QComboBox;
class QRadioButton;

namespace avola {

class MaskedEdit;

// Shows the filter over parent; true when applied (filter then holds the new choices).
bool FilterResults(Session& session, QWidget* parent, ResultsFilter& filter);

class frmWedstrijdFilter : public ModalDialog {
    Q_OBJECT
public:
    frmWedstrijdFilter(Session& session, ResultsFilter& filter, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void chooseOption();
    void apply();
    // A whole number typed in a range field ("" counts as 0).
    static int number(const MaskedEdit* field);

    ResultsFilter& m_filter;
    QDate m_today;
    QVector<BrowserPigeon> m_pigeons;  // the badge list's pigeons, after "All Badges"
    QComboBox* m_year = nullptr;
    MaskedEdit *m_rankingFrom = nullptr, *m_rankingTo = nullptr;
    MaskedEdit *m_markedFrom = nullptr, *m_markedTo = nullptr;
    QComboBox* m_badge = nullptr;
    QRadioButton *m_byDistance = nullptr, *m_byLocation = nullptr;
    QComboBox *m_distance = nullptr, *m_location = nullptr;
    QComboBox* m_sort = nullptr;
};

}  // namespace avola
