/*
 * Builds the year report and speed table dialogs and their print runs on the listing printer. Each
 * print function fills a PrintRun with the document texts and a write callback, which RunPrint
 * calls with the print surface and quality. frmKiesJaar steps a year between 1900 and the current
 * year, restores its three filter lists from session().filters() and writes them back on each
 * print. It stays open after printing so that another year can follow. frmSnelheid collects speed
 * range, no-flight window, release time, location prefix and loft coordinates, checks them and
 * focuses the first faulty field. It closes only when the print went out.
 */
#include "races/screens/SeasonDialogs.h"

#include "app/core/ConfigRecord.h"
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MaskedEdit.h"
#include "app/screens/MessageBox.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/PigeonPickers.h"
#include "races/core/Coordinates.h"
#include "races/core/RaceStore.h"
#include "races/screens/CoordinateEdit.h"
#include "races/screens/RaceDocumentPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

namespace avola {

namespace {

// The lowest year stepYear accepts.
constexpr int kFirstYear = 1900;

void fillFilterList(QComboBox* list, const QVector<ListEntry>& entries, qint32 current)
{
    // A blank entry with key -1 heads each filter list, ahead of the real entries.
    QVector<ListEntry> all{{-1, QString()}};
    all += entries;
    FillList(list, all);
    SelectListKey(list, current);
    // When the stored key is not in the list, the leading blank entry becomes current.
    if (list->currentIndex() < 0 && list->count() > 0) list->setCurrentIndex(0);
}

QComboBox* filterList(const char* name, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setMinimumWidth(260);
    return c;
}

int fieldNumber(const MaskedEdit* field)
{
    // Text that is no number reads as 0, and CheckSpeedTable then judges it.
    return field->text().trimmed().toInt();
}

}  // namespace

// --- Printing --------------------------------------------------------------------------

bool PrintYearReportOnListingPrinter(Session& session, const YearReportOptions& options, QWidget* parent)
{
    PrintRun run;
    run.printer = LogicalPrinter::Lijst;
    run.document = Text(4758, "the year report");
    run.documentName = QStringLiteral("Year report");
    run.missingPrinter = Text(2084, "The listing printer is not available on the system !");
    // The options are captured by value and the session by reference; the callback runs later,
    // inside RunPrint.
    run.write = [&session, options](PrintSurface& s, int quality, QString& error) {
        return PrintYearReport(s, session.db(), options, session.config(), quality, error);
    };
    // Returns RunPrint's answer: true when the report went out.
    return RunPrint(session, run, parent);
}

bool PrintSpeedTableOnListingPrinter(Session& session, const SpeedTableRequest& request, QWidget* parent)
{
    PrintRun run;
    run.printer = LogicalPrinter::Lijst;
    run.document = Text(4759, "the speed table");
    run.documentName = QStringLiteral("Speed table");
    run.missingPrinter = Text(2247, "The listing printer is not available on the system !");
    run.write = [&session, request](PrintSurface& s, int quality, QString& error) {
        return PrintSpeedTable(s, session.db(), request, quality, session.decimalSeparator(), error);
    };
    return RunPrint(session, run, parent);
}

void ShowYearReportDialog(Session& session, QWidget* parent)
{
    frmKiesJaar dialog(session, parent);
    dialog.exec();
}

void ShowSpeedTableDialog(Session& session, QWidget* parent)
{
    frmSnelheid dialog(session, parent);
    dialog.exec();
}

// --- frmKiesJaar -----------------------------------------------------------------------

frmKiesJaar::frmKiesJaar(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmKiesJaar"));
    setWindowTitle(Text(4901, "Year Report"));
    // The dialog always opens on the current year; the stored year filter is not read back.
    m_year = QDate::currentDate().year();

    m_yearLabel = MakeLabel(QString(), "lblYear", this);
    QFont big = m_yearLabel->font();
    big.setPointSize(28);
    big.setBold(true);
    m_yearLabel->setFont(big);
    m_yearLabel->setAlignment(Qt::AlignCenter);

    const FilterState& f = session.filters();
    m_category = filterList("cboCategory", this);
    m_region = filterList("cboRegion", this);
    m_distance = filterList("cboDistance", this);
    fillFilterList(m_category, CategoryList(session.db()), f.YearReportCategory.ID);
    fillFilterList(m_region, RegionList(session.db()), f.YearReportRegion.ID);
    fillFilterList(m_distance, DistanceClassList(session.db()), f.YearReportDistance.ID);
    m_prizes = new QCheckBox(Text(4911, "Print Prizes"), this);
    m_prizes->setObjectName(QStringLiteral("chkPrizes"));
    m_financial = new QCheckBox(Text(4912, "Print Financial Info"), this);
    m_financial->setObjectName(QStringLiteral("chkFinancial"));

    auto* up = MakeButton(Text(4903, " Year +  [1]"), "cmdYearUp", this);
    auto* down = MakeButton(Text(4904, "Year -  [2]"), "cmdYearDown", this);
    auto* print = MakeButton(Text(4905, "Print  [5]"), "cmdPrint", this);
    auto* cancel = MakeButton(Text(4906, "Cancel  [ESC]"), "cmdCancel", this);
    connect(up, &QPushButton::clicked, this, [this] { stepYear(1); });
    connect(down, &QPushButton::clicked, this, [this] { stepYear(-1); });
    connect(print, &QPushButton::clicked, this, &frmKiesJaar::print);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(MakeLabel(Text(4902, "Year :"), "lblYearCaption", this));
    yearRow->addWidget(m_yearLabel, 1);
    yearRow->addWidget(up);
    yearRow->addWidget(down);

    auto* filters = new QGroupBox(Text(4907, "Filters"), this);
    filters->setObjectName(QStringLiteral("fraFilters"));
    auto* grid = new QGridLayout(filters);
    grid->addWidget(MakeLabel(Text(4908, "Category"), "lblCategory", filters), 0, 0);
    grid->addWidget(m_category, 0, 1);
    grid->addWidget(MakeLabel(Text(4909, "Region"), "lblRegion", filters), 1, 0);
    grid->addWidget(m_region, 1, 1);
    grid->addWidget(MakeLabel(Text(4910, "Race Distance"), "lblDistance", filters), 2, 0);
    grid->addWidget(m_distance, 2, 1);
    grid->addWidget(m_prizes, 3, 1);
    grid->addWidget(m_financial, 4, 1);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(print);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(yearRow);
    layout->addWidget(filters);
    layout->addStretch(1);
    layout->addLayout(buttons);
    setKeyTable({{Qt::Key_1, up}, {Qt::Key_2, down}, {Qt::Key_5, print}, {Qt::Key_Escape, cancel}});
    // A step of 0 keeps the year and only writes it into the label.
    stepYear(0);
}

void frmKiesJaar::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    m_category->setFocus();
}

void frmKiesJaar::stepYear(int by)
{
    const int next = m_year + by;
    // A step outside 1900 to the current year is ignored; for example, pressing 2 at 1900 leaves
    // 1900 shown.
    if (next >= kFirstYear && next <= QDate::currentDate().year()) m_year = next;
    // Shown as four digits, zero-padded.
    m_yearLabel->setText(QStringLiteral("%1").arg(m_year, 4, 10, QLatin1Char('0')));
}

void frmKiesJaar::print()
{
    FilterState& f = session().filters();
    // Written back before printing, so the next opening of the dialog restores the same category,
    // region and distance.
    f.YearReportYear = {m_year, QString::number(m_year)};
    f.YearReportCategory = {ListKey(m_category), m_category->currentText()};
    f.YearReportRegion = {ListKey(m_region), m_region->currentText()};
    f.YearReportDistance = {ListKey(m_distance), m_distance->currentText()};
    YearReportOptions o;
    o.year = m_year;
    o.prizes = m_prizes->isChecked();
    o.financial = m_financial->isChecked();
    // Ids first, then the texts shown in the lists, in category, region, distance order.
    o.filter = {f.YearReportCategory.ID,   f.YearReportRegion.ID,   f.YearReportDistance.ID,
                f.YearReportCategory.Text, f.YearReportRegion.Text, f.YearReportDistance.Text};
    // The dialog stays open: the next year can follow.
    PrintYearReportOnListingPrinter(session(), o, this);
}

// --- frmSnelheid -----------------------------------------------------------------------

frmSnelheid::frmSnelheid(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmSnelheid"));
    setWindowTitle(Text(4913, "SPEED TABLE PARAMETERS"));
    const QString number = QStringLiteral("/N ");
    m_from = MakeField(session, number, 4, "txtFrom", this);
    m_to = MakeField(session, number, 4, "txtTo", this);
    m_interval = MakeField(session, number, 3, "txtInterval", this);
    m_hours = MakeField(session, number, 2, "txtHours", this);
    m_minutes = MakeField(session, number, 2, "txtMinutes", this);
    m_release = MakeField(session, QStringLiteral("/TIME "), 8, "txtReleaseTime", this);
    m_location = MakeField(session, QStringLiteral("/> /CH "), 30, "txtLocation", this);
    m_x = new CoordinateEdit(session, "txtX", this);
    m_y = new CoordinateEdit(session, "txtY", this);
    // Starting values: 800 to 2000 mpm in steps of 50, an empty no-flight window, and the loft's
    // coordinates from the configuration.
    m_from->setText(QStringLiteral("800"));
    m_to->setText(QStringLiteral("2000"));
    m_interval->setText(QStringLiteral("50"));
    m_hours->setText(QStringLiteral("0"));
    m_minutes->setText(QStringLiteral("0"));
    m_x->setText(CoordinateText(session.config().LoftX, session.decimalSeparator()));
    m_y->setText(CoordinateText(session.config().LoftY, session.decimalSeparator()));

    auto* print = MakeButton(Text(4914, "Print [F5]"), "cmdPrint", this);
    auto* cancel = MakeButton(Text(4915, "Cancel [ESC]"), "cmdCancel", this);
    connect(print, &QPushButton::clicked, this, &frmSnelheid::print);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    const QString mpm = Text(4916, "mpm");
    auto* speeds = new QGridLayout;
    speeds->addWidget(MakeLabel(Text(4917, "From ").trimmed(), "lblFrom", this), 0, 0);
    speeds->addWidget(m_from, 0, 1);
    speeds->addWidget(MakeLabel(mpm, "lblFromUnit", this), 0, 2);
    speeds->addWidget(MakeLabel(Text(4918, "To"), "lblTo", this), 1, 0);
    speeds->addWidget(m_to, 1, 1);
    speeds->addWidget(MakeLabel(mpm, "lblToUnit", this), 1, 2);
    speeds->addWidget(MakeLabel(Text(4919, "Interval ").trimmed(), "lblInterval", this), 2, 0);
    speeds->addWidget(m_interval, 2, 1);
    speeds->addWidget(MakeLabel(mpm, "lblIntervalUnit", this), 2, 2);

    auto* window = new QGroupBox(Text(4920, "No-Flight Window"), this);
    window->setObjectName(QStringLiteral("fraNoFlight"));
    auto* windowGrid = new QGridLayout(window);
    windowGrid->addWidget(MakeLabel(Text(4921, "Hours"), "lblHours", window), 0, 0);
    windowGrid->addWidget(m_hours, 0, 1);
    windowGrid->addWidget(MakeLabel(Text(4922, "Minutes"), "lblMinutes", window), 1, 0);
    windowGrid->addWidget(m_minutes, 1, 1);
    // The no-flight group spans the three speed rows in column 3.
    speeds->addWidget(window, 0, 3, 3, 1);

    auto* place = new QGridLayout;
    place->addWidget(MakeLabel(Text(4923, "Release Time"), "lblReleaseTime", this), 0, 0);
    place->addWidget(m_release, 0, 1);
    place->addWidget(MakeLabel(Text(4924, "Release Location"), "lblLocation", this), 1, 0);
    place->addWidget(m_location, 1, 1, 1, 3);
    place->addWidget(MakeLabel(Text(4925, "X ").trimmed(), "lblX", this), 2, 0);
    place->addWidget(m_x, 2, 1);
    place->addWidget(MakeLabel(Text(4926, "Y ").trimmed(), "lblY", this), 2, 2);
    place->addWidget(m_y, 2, 3);
    place->setColumnStretch(1, 1);
    place->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(print);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(speeds);
    layout->addLayout(place);
    layout->addStretch(1);
    layout->addLayout(buttons);
    setMinimumWidth(480);
    // The tab order runs through the no-flight fields before the release time, not in grid order.
    setTabOrder(m_from, m_to);
    setTabOrder(m_to, m_interval);
    setTabOrder(m_interval, m_hours);
    setTabOrder(m_hours, m_minutes);
    setTabOrder(m_minutes, m_release);
    setTabOrder(m_release, m_location);
    setTabOrder(m_location, m_x);
    setTabOrder(m_x, m_y);
    setTabOrder(m_y, print);
    setKeyTable({{Qt::Key_F5, print}, {Qt::Key_Escape, cancel}});
}

void frmSnelheid::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    m_from->setFocus();
}

// Maps a failing field to its widget; None yields nullptr, so check() shows the message without
// moving the focus. The location prefix has no entry here.
QWidget* frmSnelheid::field(SpeedTableField which) const
{
    switch (which) {
        case SpeedTableField::From:
            return m_from;
        case SpeedTableField::To:
            return m_to;
        case SpeedTableField::Interval:
            return m_interval;
        case SpeedTableField::ReleaseTime:
            return m_release;
        case SpeedTableField::Hours:
            return m_hours;
        case SpeedTableField::Minutes:
            return m_minutes;
        case SpeedTableField::X:
            return m_x;
        case SpeedTableField::Y:
            return m_y;
        case SpeedTableField::None:
            break;
    }
    return nullptr;
}

SpeedTableRequest frmSnelheid::request()
{
    for (MaskedEdit* f : {m_from, m_to, m_interval, m_hours, m_minutes, m_release, m_location, m_x, m_y})
        f->normalise();
    // The release time gets its own normalising after the mask's own.
    m_release->setText(NormaliseReleaseTime(m_release->text()));
    SpeedTableRequest r;
    r.from = fieldNumber(m_from);
    r.to = fieldNumber(m_to);
    r.interval = fieldNumber(m_interval);
    r.hours = fieldNumber(m_hours);
    r.minutes = fieldNumber(m_minutes);
    r.release = m_release->text();
    r.prefix = m_location->text();
    // Only the value is taken here; a coordinate that is no number is caught in check().
    r.x = ReadCoordinate(m_x->text(), CoordinateAxis::X).value;
    r.y = ReadCoordinate(m_y->text(), CoordinateAxis::Y).value;
    return r;
}

bool frmSnelheid::check()
{
    const SpeedTableRequest r = request();
    SpeedTableCheck c = CheckSpeedTable(r);
    // A coordinate that is no number at all gets its own message before the range checks.
    for (auto [edit, axis, which] : {std::tuple{m_x, CoordinateAxis::X, SpeedTableField::X},
                                     std::tuple{m_y, CoordinateAxis::Y, SpeedTableField::Y}}) {
        const CoordinateReading reading = ReadCoordinate(edit->text(), axis);
        if ((c.ok() || c.field == which) && reading.problem == CoordinateProblem::NotANumber) {
            c = {which, CoordinateProblemText(reading.problem, axis)};
            break;
        }
    }
    if (c.ok()) return true;
    ShowMessage(c.message, MsgExclamation, ManagementTitle());
    // The focus moves only when the failing field maps to a widget.
    if (QWidget* w = field(c.field)) w->setFocus();
    return false;
}

void frmSnelheid::print()
{
    if (!check()) return;
    // request() runs again and normalises the same texts; the dialog closes only when the table
    // was printed, and stays open otherwise.
    if (PrintSpeedTableOnListingPrinter(session(), request(), this)) accept();
}

}  // namespace avola
