// The results browser (races menu F5): every result the centre's pigeons ever flew, narrowed by
// year, ranking, marks, distance class or release location and pigeon, in one of two orders,
// with the filter's summary under the list and the race-result listing printed from it.
#pragma once

#include "app/screens/Screen.h"
#include "races/core/ResultsBrowser.h"

#include <functional>

class QLabel;
class QPushButton;
class QTableView;

namespace avola {

class ResultsModel;

// What the browser opens elsewhere; "Print [F5]" stays disabled while it is empty.
struct ResultsBrowserHooks {
    // The race-result listing, preset from the browser's filter.
    std::function<void(Session&, MainFrame&, const BrowserListingPreset&)> printListing;
};

class frmWedstrijd : public Screen {
    Q_OBJECT
public:
    frmWedstrijd(Session& session, MainFrame& frame, ResultsBrowserHooks hooks = {});

    QString headerTitle() const override;
    void activated() override;

    const ResultsFilter& filter() const { return m_filter; }
    ResultsModel* model() const { return m_model; }
    QTableView* grid() const { return m_grid; }
    // The summary's value of a line ("lblYear", "lblRanking", "lblMarked", "lblLocation",
    // "lblDistance", "lblBadge", "lblCount"), as shown.
    QString summary(const char* field) const;

    // Re-reads the list as the filter says and keeps the result with this key current (the
    // first row when it is no longer listed).
    void reload(qint32 key);

    // The buttons' actions.
    void print();
    void filterResults();

private:
    void showSummary();

    ResultsBrowserHooks m_hooks;
    ResultsFilter m_filter;
    ResultsModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QWidget* m_summary = nullptr;
    QPushButton *m_print = nullptr, *m_filterButton = nullptr, *m_close = nullptr;
};

// Opens the results browser on the frame, with the default filter.
void ShowResultsBrowser(Session& session, MainFrame& frame, ResultsBrowserHooks hooks = {});

}  // namespace avola
