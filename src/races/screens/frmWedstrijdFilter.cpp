/*
 * Builds the results browser's filter as a modal dialog over a ResultsFilter held by reference.
 * The constructor fills the year, badge, distance, location and sort lists from the calendar and
 * the database, lays them out, and only then calls load(), which selects each list's entry from
 * the filter's keys. apply() reads the controls back, refuses a range whose "from" is above its
 * "to", and writes the filter only once both range checks pass. chooseOption keeps one of the
 * distance and location lists enabled, following the radio buttons.
 */
#include "races/screens/frmWedstrijdFilter.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MaskedEdit.h"
#include "app/screens/MessageBox.h"
#include "app/screens/ScreenLayout.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/PigeonPickers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>

namespace avola {

// The filter is changed only by apply(); Cancel and Escape reject, so after a cancel it holds what
// it held before. The answer comes from the session's dialog result once exec() returns, not from
// exec()'s own return value.
bool FilterResults(Session& session, QWidget* parent, ResultsFilter& filter)
{
    frmWedstrijdFilter dialog(session, filter, parent);
    dialog.exec();
    return session.dialogResult() == DialogConfirmed;
}

frmWedstrijdFilter::frmWedstrijdFilter(Session& session, ResultsFilter& filter, QWidget* parent)
    : ModalDialog(session, parent), m_filter(filter), m_today(QDate::currentDate())
{
    setObjectName(QStringLiteral("frmWedstrijdFilter"));
    setWindowTitle(Text(5127, "Results Filter"));
    // Each list is parented to the dialog, so it is deleted with it, and carries an object name so
    // it can be found by that name.
    const auto list = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    m_year = list("cboYear");
    m_rankingFrom = MakeField(session, QStringLiteral("/N "), 5, "txtRankingFrom", this);
    m_rankingTo = MakeField(session, QStringLiteral("/N "), 5, "txtRankingTo", this);
    m_markedFrom = MakeField(session, QStringLiteral("/N "), 2, "txtMarkedFrom", this);
    m_markedTo = MakeField(session, QStringLiteral("/N "), 2, "txtMarkedTo", this);
    m_badge = list("cboBadge");
    m_byDistance = new QRadioButton(Text(5133, "Race Distance "), this);
    m_byDistance->setObjectName(QStringLiteral("optDistance"));
    m_byLocation = new QRadioButton(Text(5134, "Race Location"), this);
    m_byLocation->setObjectName(QStringLiteral("optLocation"));
    m_distance = list("cboDistance");
    m_location = list("cboLocation");
    m_sort = list("cboSort");

    // The years of the calendar lists: "All Years", then this year and the ten before it.
    QStringList years = session.calendar().Years;
    // With fewer than two calendar entries there is no year to pick, so the lists are built afresh
    // from today's date.
    if (years.size() < 2) years = BuildCalendarLists(m_today).Years;
    // The item data is the index minus one, and it becomes YearsBack in apply(): "All Years" at
    // index 0 stores -1, the current year 0, the year before 1. Picking index 3 stores 2. The loop
    // stops after index ResultsYearsBackMax + 1, however long the calendar list is.
    for (int i = 0; i < years.size() && i <= ResultsYearsBackMax + 1; ++i) m_year->addItem(years[i], i - 1);

    // Every pigeon that ever raced: one model filled at once, since a large centre has many.
    m_pigeons = PigeonsWithResults(session.db());
    QStringList badges{Text(1165, "All Badges")};
    badges.reserve(m_pigeons.size() + 1);
    for (const BrowserPigeon& p : m_pigeons) badges << p.Ringcompleet;
    // The model is parented to the combo box and is freed with it.
    m_badge->setModel(new QStringListModel(badges, m_badge));

    // Key 0 leads each list as "all", and it is what SelectListKey falls back to in load() when a
    // stored key is no longer listed.
    FillList(m_distance, QVector<ListEntry>{{0, Text(1163, "All Distances")}} + ResultsDistanceClasses(session.db()));
    FillList(m_location, QVector<ListEntry>{{0, Text(1164, "All Races")}} + ResultsLocations(session.db()));
    // The sort keys are the order values themselves, so SortOrder stores ByDateAndRace or
    // ByRankingAndCoeff directly.
    FillList(m_sort, {{ByDateAndRace, Text(1166, "Date, Race, Category, Region , Ranking")},
                      {ByRankingAndCoeff, Text(1167, "Ranking, Coefficient, Race, Badge")}});
    // One connection is enough: the two radio buttons share a parent and are mutually exclusive,
    // so checking either one toggles m_byDistance.
    connect(m_byDistance, &QRadioButton::toggled, this, &frmWedstrijdFilter::chooseOption);

    auto* apply = MakeButton(Text(5136, "Apply [F10]"), "cmdApply", this);
    auto* cancel = MakeButton(Text(4231, "Cancel [ESC]"), "cmdCancel", this);
    connect(apply, &QPushButton::clicked, this, &frmWedstrijdFilter::apply);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* fields = new QGridLayout;
    // Lays out one "from … to …" row in the grid's second column, each field capped at 90 pixels
    // wide.
    const auto range = [this, fields](int row, const QString& caption, const char* name, MaskedEdit* from,
                                      MaskedEdit* to) {
        fields->addWidget(MakeLabel(caption, name, this), row, 0);
        auto* line = new QHBoxLayout;
        line->addWidget(from);
        line->addWidget(MakeLabel(Text(5130, "to "), "lblTo", this));
        line->addWidget(to);
        line->addStretch(1);
        fields->addLayout(line, row, 1);
        for (MaskedEdit* f : {from, to}) f->setMaximumWidth(90);
    };
    fields->addWidget(MakeLabel(Text(5128, "Year "), "lblYear", this), 0, 0);
    fields->addWidget(m_year, 0, 1);
    range(1, Text(5129, " Ranking "), "lblRanking", m_rankingFrom, m_rankingTo);
    range(2, Text(5131, " Marked "), "lblMarked", m_markedFrom, m_markedTo);
    fields->addWidget(MakeLabel(Text(5132, " Badge "), "lblBadge", this), 3, 0);
    fields->addWidget(m_badge, 3, 1);
    fields->addWidget(m_byDistance, 4, 0);
    fields->addWidget(m_distance, 4, 1);
    fields->addWidget(m_byLocation, 5, 0);
    fields->addWidget(m_location, 5, 1);
    fields->addWidget(MakeLabel(Text(5135, "Sort "), "lblSort", this), 6, 0);
    fields->addWidget(m_sort, 6, 1);
    fields->setColumnStretch(1, 1);
    auto* buttons = new ButtonRow(this, Qt::AlignRight);
    buttons->addWidget(apply);
    buttons->addWidget(cancel);
    LayOutScreen(this, fields, buttons);
    setMinimumWidth(480);
    // F10 and Escape are tied to the Apply and Cancel buttons, as their captions say.
    setKeyTable({{Qt::Key_F10, apply}, {Qt::Key_Escape, cancel}});
    QWidget* const order[] = {m_year,       m_rankingFrom, m_rankingTo,  m_markedFrom, m_markedTo, m_badge,
                              m_byDistance, m_distance,    m_byLocation, m_location,   m_sort};
    // Chains the tab order pairwise through the array, top row to bottom.
    for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    // Runs last, since it selects entries in lists that must already be filled.
    load();
}

void frmWedstrijdFilter::load()
{
    // A YearsBack of -1 selects "All Years"; a value no longer listed leaves no selection, and the
    // next line falls back to the first entry.
    SelectListKey(m_year, m_filter.YearsBack);
    if (m_year->currentIndex() < 0) m_year->setCurrentIndex(0);
    m_rankingFrom->setText(QString::number(m_filter.RankingFrom));
    m_rankingTo->setText(QString::number(m_filter.RankingTo));
    m_markedFrom->setText(QString::number(m_filter.MarkedFrom));
    m_markedTo->setText(QString::number(m_filter.MarkedTo));
    // Stays on "All Badges" (index 0) when the filter names no pigeon or one no longer in the
    // list. A match at m_pigeons[4] selects index 5. The loop does not stop at a match, so with
    // repeated keys the last one wins.
    int badge = 0;
    for (int i = 0; i < m_pigeons.size(); ++i)
        if (m_pigeons[i].IDDuif == m_filter.Badge) badge = i + 1;
    m_badge->setCurrentIndex(badge);
    SelectListKey(m_distance, m_filter.DistanceClass);
    if (m_distance->currentIndex() < 0) m_distance->setCurrentIndex(0);
    SelectListKey(m_location, m_filter.RaceLocation);
    if (m_location->currentIndex() < 0) m_location->setCurrentIndex(0);
    SelectListKey(m_sort, m_filter.SortOrder);
    if (m_sort->currentIndex() < 0) m_sort->setCurrentIndex(0);
    (m_filter.ByLocation ? m_byLocation : m_byDistance)->setChecked(true);
    // Called by hand because the radio buttons may not toggle here: when ByLocation is false and
    // m_byDistance is already checked, setChecked emits no signal and the lists would keep their
    // old enabled state.
    chooseOption();
}

void frmWedstrijdFilter::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    // Each time the dialog is shown, typing starts in the year list.
    m_year->setFocus();
}

void frmWedstrijdFilter::chooseOption()
{
    // The chosen option's list is the one that applies; the other is greyed out.
    const bool byLocation = m_byLocation->isChecked();
    m_distance->setEnabled(!byLocation);
    m_location->setEnabled(byLocation);
}

// toInt gives 0 for an empty, blank or non-numeric text, so each of these reads as "0".
int frmWedstrijdFilter::number(const MaskedEdit* field)
{
    return field->text().trimmed().toInt();
}

void frmWedstrijdFilter::apply()
{
    for (MaskedEdit* f : {m_rankingFrom, m_rankingTo, m_markedFrom, m_markedTo}) f->normalise();
    const int rankingFrom = number(m_rankingFrom);
    // A "to" of 0 (or left empty) means no upper bound.
    const int rankingTo = number(m_rankingTo) == 0 ? ResultsRankingMax : number(m_rankingTo);
    const int markedFrom = number(m_markedFrom);
    const int markedTo = number(m_markedTo) == 0 ? ResultsMarkedMax : number(m_markedTo);
    // A range that can hold nothing is a slip of the keyboard, not a wish for an empty list.
    if (rankingFrom > rankingTo) {
        ShowMessage(Text(5137, "The ranking \"from\" is above \"to\": no result could be listed."), MsgExclamation,
                    ManagementTitle());
        m_rankingFrom->setFocus();
        return;
    }
    if (markedFrom > markedTo) {
        ShowMessage(Text(5138, "The marked \"from\" is above \"to\": no result could be listed."), MsgExclamation,
                    ManagementTitle());
        m_markedFrom->setFocus();
        return;
    }
    // Reached only when both ranges hold, so a refused Apply never leaves a half-written filter.
    ResultsFilter& f = m_filter;
    f.SortOrder = ListKey(m_sort);
    f.YearsBack = m_year->currentData().toInt();
    f.RankingFrom = rankingFrom;
    f.RankingTo = rankingTo;
    f.MarkedFrom = markedFrom;
    f.MarkedTo = markedTo;
    f.ByLocation = m_byLocation->isChecked();
    // The option not chosen is reset to key 0 with "-" as its text, so the filter holds only one
    // place criterion and the summary shows a dash for the other.
    const QString none = QStringLiteral("-");
    if (f.ByLocation) {
        f.RaceLocation = ListKey(m_location);
        f.LocationText = m_location->currentText();
        f.DistanceClass = 0;
        f.DistanceText = none;
    } else {
        f.DistanceClass = ListKey(m_distance);
        f.DistanceText = m_distance->currentText();
        f.RaceLocation = 0;
        f.LocationText = none;
    }
    // Index 0 ("All Badges") and -1 (nothing selected) both fall to the else branch and clear the
    // pigeon.
    const int badge = m_badge->currentIndex();
    if (badge >= 1 && badge <= m_pigeons.size()) {
        const BrowserPigeon& p = m_pigeons[badge - 1];
        f.Badge = p.IDDuif;
        f.BadgeText = p.Ringcompleet;
        f.BadgeCountry = p.LandCode;
        f.BadgeNumber = p.RingCode;
    } else {
        f.Badge = 0;
        // The badge text becomes the "All Badges" caption itself, for the summary to show.
        f.BadgeText = m_badge->itemText(0);
        f.BadgeCountry.clear();
        f.BadgeNumber.clear();
    }
    accept();
}

}  // namespace avola
