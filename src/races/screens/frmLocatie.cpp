/*
 * Shows the race-location register as a four-column list beside scrolling panels for the current
 * row. The panels show the distance from the loft in metres and miles, the flight time at ten
 * speeds, the country and the description. reload reads the locations into m_rows and refills the
 * model from a copy. A change of current row redraws the panels through showCurrent, except while
 * reload is making its own selection, when m_reading suppresses it. New, Edit and Race Coding pass
 * their key through the session's exchange to the dialogs and then reload, keeping a location
 * selected. The list is read in activated and not in the constructor.
 */
#include "races/screens/frmLocatie.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MessageBox.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/GridModel.h"
#include "races/core/Coordinates.h"
#include "races/core/LocationDistance.h"
#include "races/screens/LocationDialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

namespace avola {

namespace {

// Shown in the distance, miles and flight-time panels when there is no current row.
const QString kUnknown = QStringLiteral(" ? ");

QGroupBox* panel(const QString& title, const char* objectName, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(objectName));
    return box;
}

}  // namespace

frmLocatie::frmLocatie(Session& session, MainFrame& frame) : Screen(session, frame)
{
    setObjectName(QStringLiteral("frmLocatie"));

    m_model = new GridModel({QStringLiteral(" Race Location"), QStringLiteral("X-Coordinate "),
                             QStringLiteral("Y-Coordinate "), QStringLiteral(" Distance")},
                            this);
    // The English headings above are replaced by texts 1060 to 1063, in column order.
    TranslateGridColumns(m_model, {1060, 1061, 1062, 1063});
    m_model->setRightAligned({1, 2});
    m_grid = MakeGrid(m_model, "grdLocatie", this);
    // The name column takes the spare width, and the other three fit their contents.
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    for (int c = 1; c < 4; ++c) m_grid->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        // Skipped while reload selects a row, because reload calls showCurrent itself afterwards.
        if (!m_reading) showCurrent();
    });
    // The list has the focus whenever the screen comes on top.
    setFocusProxy(m_grid);

    // DISTANCE
    m_distance = MakeValue("lblDistance", this);
    m_miles = MakeValue("lblMiles", this);
    m_country = MakeValue("lblLand", this);
    m_loftHint = MakeLabel(Text(4221,
                                "The loft's position is not set: distances count from it once it is entered in "
                                "the system configuration."),
                           "lblLoftHint", this);
    m_loftHint->setWordWrap(true);
    auto* distanceBox = panel(Text(4216, "DISTANCE"), "fraDistance", this);
    auto* distance = new QGridLayout(distanceBox);
    distance->addWidget(MakeLabel(Text(4219, "Distance :"), "lblDistanceCaption", this), 0, 0);
    distance->addWidget(m_distance, 0, 1);
    distance->addWidget(m_miles, 1, 1);
    distance->addWidget(MakeLabel(Text(4220, "Country :"), "lblLandCaption", this), 2, 0);
    distance->addWidget(m_country, 2, 1);
    distance->addWidget(m_loftHint, 3, 0, 1, 2);
    distance->setColumnStretch(1, 1);

    // FLIGHT TIME: 800-1600 m/min on the left, 900-1700 on the right.
    auto* flightBox = panel(Text(4217, "FLIGHT TIME"), "fraFlightTime", this);
    auto* flight = new QGridLayout(flightBox);
    // The first five speeds go in the left pair of columns and the next five in the right pair,
    // one speed per row i % 5. For example, i = 7 goes to column 2, row 2. Each value label is
    // named after its speed.
    for (int i = 0; i < 10; ++i) {
        const int column = i < 5 ? 0 : 2, row = i % 5;
        const QByteArray name = "lblFlightTime" + QByteArray::number(kSpeeds[size_t(i)]);
        m_flightTimes[size_t(i)] = MakeValue(name.constData(), this);
        flight->addWidget(MakeLabel(Text(4222, "%1 m/min").arg(kSpeeds[size_t(i)]), "lblSpeed", this), row, column);
        flight->addWidget(m_flightTimes[size_t(i)], row, column + 1);
    }
    flight->setColumnStretch(1, 1);
    flight->setColumnStretch(3, 1);

    // SITE DESCRIPTION
    auto* descriptionBox = panel(Text(4218, "SITE DESCRIPTION"), "fraDescription", this);
    m_description = MakeLabel(QString(), "lblOmschrijving", this);
    m_description->setWordWrap(true);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* description = new QVBoxLayout(descriptionBox);
    description->addWidget(m_description, 1);

    // The panels scroll rather than being cut off on a small screen.
    auto* panels = new QWidget(this);
    auto* panelLayout = new QVBoxLayout(panels);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(distanceBox);
    panelLayout->addWidget(flightBox);
    panelLayout->addWidget(descriptionBox, 1);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(panels);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    // Keeps the panels readable when the grid takes most of the width.
    scroll->setMinimumWidth(340);

    m_new = MakeButton(Text(4211, "New [F2]"), "cmdNew", this);
    m_edit = MakeButton(Text(4212, "Edit [F3]"), "cmdEdit", this);
    m_delete = MakeButton(Text(4213, "Delete [F4]"), "cmdDelete", this);
    m_coding = MakeButton(Text(4214, "Race Coding [F8]"), "cmdCoding", this);
    m_close = MakeButton(Text(4215, "Close [F12]"), "cmdClose", this);
    connect(m_new, &QPushButton::clicked, this, &frmLocatie::newLocation);
    connect(m_edit, &QPushButton::clicked, this, &frmLocatie::editLocation);
    connect(m_delete, &QPushButton::clicked, this, &frmLocatie::deleteLocation);
    connect(m_coding, &QPushButton::clicked, this, &frmLocatie::codeLocations);
    connect(m_close, &QPushButton::clicked, this, &Screen::closeScreen);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_new, m_edit, m_delete, m_coding}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    auto* body = new QHBoxLayout;
    // The list and the panels share the width 3:2.
    body->addWidget(m_grid, 3);
    body->addWidget(scroll, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    setKeyTable({{Qt::Key_F2, m_new},
                 {Qt::Key_F3, m_edit},
                 {Qt::Key_F4, m_delete},
                 {Qt::Key_F8, m_coding},
                 {Qt::Key_F12, m_close}});
    // The list is read when the screen comes on top (activated).
}

QString frmLocatie::headerTitle() const
{
    return Text(4210, "RACE LOCATIONS");
}

void frmLocatie::activated()
{
    // Reselects the location that was current before the list is reread. With no current row the
    // key is 0, which selects the first row.
    const auto c = current();
    reload(c ? c->IDLosplaats : 0);
    m_grid->setFocus();
}

// Returns a copy of the row. A grid row outside m_rows, including -1 for no selection, gives
// nullopt.
std::optional<Location> frmLocatie::current() const
{
    const int row = CurrentRow(m_grid);
    if (row < 0 || row >= m_rows.size()) return std::nullopt;
    return m_rows[row];
}

QString frmLocatie::distanceText() const
{
    return m_distance->text();
}
QString frmLocatie::milesText() const
{
    return m_miles->text();
}
QString frmLocatie::countryText() const
{
    return m_country->text();
}
QString frmLocatie::descriptionText() const
{
    return m_description->text();
}
// speedIndex indexes m_flightTimes, which follow the order of kSpeeds.
QString frmLocatie::flightTimeText(int speedIndex) const
{
    return m_flightTimes[size_t(speedIndex)]->text();
}

void frmLocatie::reload(qint32 key)
{
    m_rows = RegisterLocations(session().db());
    // The lambda captures its own copy of the rows, so the model's cells do not depend on m_rows.
    const QVector<Location> rows = m_rows;
    const QChar separator = session().decimalSeparator();
    m_model->reset(int(rows.size()), [rows, separator](int r, int c) {
        const Location& l = rows[r];
        switch (c) {
            case 0:
                return l.Losplaats;
            case 1:
                // A missing coordinate shows as an empty cell. Column 3 shows the location's
                // Coding.
                return l.X ? CoordinateText(*l.X, separator) : QString();
            case 2:
                return l.Y ? CoordinateText(*l.Y, separator) : QString();
            default:
                return l.Coding;
        }
    });
    // A key of 0, or a key that is not in the list, selects the first row.
    int row = 0;
    if (key > 0)
        for (int i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].IDLosplaats == key) row = i;
    // The row is shown once, after it is chosen, not again for the selection's signal.
    m_reading = true;
    SelectRow(m_grid, row);
    m_reading = false;
    showCurrent();
    updateButtons();
}

void frmLocatie::showCurrent()
{
    const ConfigRecord& config = session().config();
    // The loft hint depends only on the configuration, so it is updated even when there is no
    // current row.
    m_loftHint->setVisible(!LoftIsPlaced(config));
    const auto l = current();
    if (!l) {
        m_distance->setText(kUnknown);
        m_miles->setText(kUnknown);
        for (QLabel* cell : m_flightTimes) cell->setText(kUnknown);
        m_country->clear();
        m_description->clear();
        return;
    }
    // A location without coordinates leaves the panels as they were.
    if (!l->hasPosition()) return;
    // The distance is computed once and then used for the metres, the miles and all the flight
    // times.
    const qint32 metres = DistanceFromLoft(config, *l->X, *l->Y);
    m_distance->setText(MetresText(metres) + QLatin1Char(' ') + Text(1149, "meters"));
    m_miles->setText(MilesText(metres, MetresPerMile(config), session().decimalSeparator()) + QLatin1Char(' ') +
                     Text(1150, "miles"));
    for (size_t i = 0; i < kSpeeds.size(); ++i) m_flightTimes[i]->setText(FlightTimeText(metres, kSpeeds[i]));
    m_country->setText(l->Land);
    m_description->setText(l->Omschrijving);
}

void frmLocatie::updateButtons()
{
    // New stays enabled with an empty list; Edit, Delete and Race Coding need at least one row.
    const bool rows = !m_rows.isEmpty();
    m_edit->setEnabled(rows);
    m_delete->setEnabled(rows);
    m_coding->setEnabled(rows);
}

void frmLocatie::newLocation()
{
    session().exchange().IsNew = true;
    // On success the new location's key comes back in the exchange Value, so reload selects it.
    if (EditLocation(session(), this)) reload(session().exchange().Value.toInt());
    updateButtons();
    m_grid->setFocus();
}

void frmLocatie::editLocation()
{
    const auto l = current();
    if (!l) return;
    session().exchange().IsNew = false;
    session().exchange().Key = l->IDLosplaats;
    // The list is read again whatever the dialog returns, and the edited location stays selected.
    EditLocation(session(), this);
    reload(l->IDLosplaats);
    m_grid->setFocus();
}

void frmLocatie::deleteLocation()
{
    const auto l = current();
    if (!l) return;
    if (ShowMessage(Text(1142, "Remove selected location from the list ?"), MsgYesNo | MsgQuestion,
                    ManagementTitle()) != AnswerYes) {
        m_grid->setFocus();
        return;
    }
    // 0 means the location is still in use and a negative value means a database error; each gets
    // its own message. A positive result shows no message.
    const int removed = RemoveLocation(session().db(), l->IDLosplaats);
    if (removed == 0)
        ShowMessage(TwoPartMessage(Text(2019, "Unable to remove the selected location !"),
                                   Text(2020, "The location is still in use ...")),
                    MsgExclamation, ManagementTitle());
    else if (removed < 0)
        ShowMessage(TwoPartMessage(Text(2019, "Unable to remove the selected location !"), session().db().lastError()),
                    MsgExclamation, ManagementTitle());
    // Whether the removal failed or not, the list is reread with the first row selected.
    reload(0);
    m_grid->setFocus();
}

void frmLocatie::codeLocations()
{
    // The current location is taken before the coding dialog so it can be reselected afterwards.
    const auto l = current();
    if (CodeLocationsByDistance(session(), this)) reload(l ? l->IDLosplaats : 0);
    m_grid->setFocus();
}

void ShowRaceLocations(Session& session, MainFrame& frame)
{
    frame.pushScreen(new frmLocatie(session, frame));
}

}  // namespace avola
