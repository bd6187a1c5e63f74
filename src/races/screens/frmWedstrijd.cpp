/*
 * Runs the race results screen. A ResultsModel fills the grid from the database under the filter
 * in m_filter, and a summary panel below shows that filter and the result count. Both activated
 * and filterResults go through reload, which applies the filter, restores a row by its key, then
 * refreshes the summary and the print button. Printing goes through the printListing hook with a
 * preset built from the filter.
 */
#include "races/screens/frmWedstrijd.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MainFrame.h"
#include "app/screens/ScreenLayout.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/GridModel.h"
#include "races/screens/ResultsModel.h"
#include "races/screens/frmWedstrijdFilter.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace avola {

namespace {

// The summary's lines, in the order ResultsFilterSummary gives them, then the count.
const char* const kSummaryFields[] = {"lblYear", "lblRanking", "lblMarked", "lblLocation", "lblDistance", "lblBadge"};

}  // namespace

frmWedstrijd::frmWedstrijd(Session& session, MainFrame& frame, ResultsBrowserHooks hooks)
    : Screen(session, frame), m_hooks(std::move(hooks)), m_filter(DefaultResultsFilter())
{
    setObjectName(QStringLiteral("frmWedstrijd"));
    m_model = new ResultsModel(session.db(), session.decimalSeparator(), this);
    m_grid = MakeGrid(m_model, "grdWedstrijd", this);
    auto* header = m_grid->horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Column widths from the rows in view, not from every result of a long list.
    header->setResizeContentsPrecision(0);
    // The race column takes the width that the content-sized columns leave.
    header->setSectionResizeMode(ResultsModel::Race, QHeaderView::Stretch);
    // The list has the focus whenever the screen comes on top.
    setFocusProxy(m_grid);

    m_summary = new QWidget(this);
    m_summary->setObjectName(QStringLiteral("fraFilter"));
    auto* summary = new QGridLayout(m_summary);
    summary->setContentsMargins(0, 0, 0, 0);
    // Captions are taken from the pairs only here; showSummary later refreshes just the values.
    // The pairs must hold at least six entries, one for each kSummaryFields entry.
    const auto pairs = ResultsFilterSummary(m_filter, QDate::currentDate());
    for (int i = 0; i < int(std::size(kSummaryFields)); ++i) {
        const QByteArray caption = QByteArray(kSummaryFields[i]) + "Caption";
        // Fields fill three rows before moving to the next pair of columns: i = 4, lblDistance,
        // lands in row 1, columns 2 and 3.
        summary->addWidget(MakeLabel(pairs[i].first, caption.constData(), m_summary), i % 3, (i / 3) * 2);
        summary->addWidget(MakeValue(kSummaryFields[i], m_summary), i % 3, (i / 3) * 2 + 1);
    }
    // The count takes the third pair of columns in row 0.
    summary->addWidget(MakeLabel(Text(5139, "Results :"), "lblCountCaption", m_summary), 0, 4);
    summary->addWidget(MakeValue("lblCount", m_summary), 0, 5);
    summary->setColumnStretch(1, 1);
    summary->setColumnStretch(3, 2);
    summary->setColumnStretch(5, 1);

    m_print = MakeButton(Text(5126, "Print [F5]"), "cmdPrint", this);
    m_filterButton = MakeButton(Text(4252, "Filter [F7]"), "cmdFilter", this);
    m_close = MakeButton(Text(4215, "Close [F12]"), "cmdClose", this);
    connect(m_print, &QPushButton::clicked, this, &frmWedstrijd::print);
    connect(m_filterButton, &QPushButton::clicked, this, &frmWedstrijd::filterResults);
    connect(m_close, &QPushButton::clicked, this, &Screen::closeScreen);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(m_grid, 1);
    body->addWidget(m_summary);
    auto* buttons = new ButtonRow(this, Qt::AlignRight);
    for (QPushButton* b : {m_print, m_filterButton, m_close}) buttons->addWidget(b);
    LayOutScreen(this, body, buttons);

    setKeyTable({{Qt::Key_F5, m_print}, {Qt::Key_F7, m_filterButton}, {Qt::Key_F12, m_close}});
    // The list is read when the screen comes on top (activated).
}

QString frmWedstrijd::headerTitle() const
{
    return Text(1159, "RACE RESULTS");
}

void frmWedstrijd::activated()
{
    // Keeps the current result by its key from one visit to the next.
    reload(m_model->keyAt(CurrentRow(m_grid)));
    m_grid->setFocus();
}

QString frmWedstrijd::summary(const char* field) const
{
    const auto* label = m_summary->findChild<QLabel*>(QLatin1String(field));
    return label ? label->text() : QString();
}

void frmWedstrijd::reload(qint32 key)
{
    // The wait cursor covers the query that setFilter runs.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_model->setFilter(m_filter);
    // The first row with the key wins; key 0, or a key not found, gives row 0.
    int row = 0;
    if (key > 0)
        for (int i = 0; i < m_model->rowCount(); ++i)
            if (m_model->keyAt(i) == key) {
                row = i;
                break;
            }
    SelectRow(m_grid, row);
    QApplication::restoreOverrideCursor();
    showSummary();
    // Printing needs results to print, and the listing to print them with.
    m_print->setEnabled(m_model->rowCount() > 0 && bool(m_hooks.printListing));
}

void frmWedstrijd::showSummary()
{
    const auto pairs = ResultsFilterSummary(m_filter, QDate::currentDate());
    for (int i = 0; i < int(std::size(kSummaryFields)); ++i)
        if (auto* label = m_summary->findChild<QLabel*>(QLatin1String(kSummaryFields[i])))
            label->setText(pairs[i].second);
    if (auto* count = m_summary->findChild<QLabel*>(QStringLiteral("lblCount")))
        count->setText(QString::number(m_model->rowCount()));
}

void frmWedstrijd::print()
{
    // Checked again here because the action can also be called directly, not only through its
    // button.
    if (m_model->rowCount() == 0 || !m_hooks.printListing) return;
    m_hooks.printListing(session(), frame(), ListingPresetOf(m_filter));
}

void frmWedstrijd::filterResults()
{
    // The list is re-read from the first row only when the dialog returns true.
    if (FilterResults(session(), this, m_filter)) reload(0);
    m_grid->setFocus();
}

void ShowResultsBrowser(Session& session, MainFrame& frame, ResultsBrowserHooks hooks)
{
    frame.pushScreen(new frmWedstrijd(session, frame, std::move(hooks)));
}

}  // namespace avola
