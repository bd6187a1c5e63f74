/*
 * Provides two widgets for the pigeon screen. PigeonResults lists one pigeon's race results and
 * shows the details of the selected race. PigeonPanels stacks four detail pages: general data, the
 * owner history, the picture and the condition history. A cover stack swaps all of them for a
 * notice while the pigeon is being edited. Each showPigeon reads everything from the database at
 * once, and selection signals refresh the detail labels. The picture is loaded only while its page
 * is open, and it is rescaled whenever the widget is resized.
 */
#include "pigeons/screens/PigeonDetails.h"

#include "app/core/Dates.h"
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "pigeons/core/HousingStore.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/GridModel.h"

#include <QDir>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace avola {

namespace {

// Caption and value side by side in a grid layout.
QLabel* addValue(QGridLayout* grid, int row, int column, const QString& caption, const char* name, QWidget* parent)
{
    grid->addWidget(MakeLabel(caption, "", parent), row, column);
    QLabel* value = MakeValue(name, parent);
    grid->addWidget(value, row, column + 1);
    return value;
}

}  // namespace

QString FormatScore(double value, QChar decimalSeparator)
{
    // One decimal is always kept and the point is replaced by the session's separator, so 8 with
    // ',' gives "8,0".
    return QString::number(value, 'f', 1).replace(QLatin1Char('.'), decimalSeparator);
}

PigeonResults::PigeonResults(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    // The captions given here are followed by TranslateGridColumns with one text number per
    // column, in the same order.
    m_model = new GridModel({QStringLiteral(" Date "), QStringLiteral("Race"), QStringLiteral("Ranking ")}, this);
    m_model->setRightAligned({2});
    TranslateGridColumns(m_model, {1006, 1007, 1008});
    m_grid = MakeGrid(m_model, "grdUitslagen", this);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { showSelected(); });
    auto* details = new QGridLayout;
    m_participants = addValue(details, 0, 0, Text(3372, "Participants :"), "lblDeelnemers", this);
    m_marked = addValue(details, 0, 2, Text(3373, "Marked :"), "lblGetekend", this);
    m_coefficient = addValue(details, 1, 0, Text(3374, "Coefficient :"), "lblCoefficient", this);
    m_speed = addValue(details, 1, 2, Text(3375, "Speed :"), "lblSnelheid", this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid, 1);
    layout->addLayout(details);
}

void PigeonResults::showPigeon(qint32 idDuif)
{
    // A key of 0 or less, as for a pigeon that is not yet saved, clears the list without querying.
    // m_rows is kept for showSelected, and the cell function gets its own copy.
    m_rows = idDuif > 0 ? RaceResults(m_session.db(), idDuif) : QVector<Row>();
    const QVector<Row> rows = m_rows;
    m_model->reset(int(rows.size()), [rows](int r, int c) {
        const Row& row = rows[r];
        if (c == 0) return DisplayDate(row.value(QStringLiteral("Datum")));
        if (c == 1) return row.text(QStringLiteral("Losplaats"));
        return row.text(QStringLiteral("Plaats"));
    });
    SelectRow(m_grid, 0);
    // showSelected is called directly so the labels are also cleared when the list is empty and no
    // selection signal fires.
    showSelected();
}

void PigeonResults::showSelected()
{
    const int r = CurrentRow(m_grid);
    const bool any = r >= 0 && r < m_rows.size();
    const QChar sep = m_session.decimalSeparator();
    // The lambda gives an empty string when no row is selected. Otherwise it uses fixed decimals
    // with the session separator, so a coefficient of 0.5 with ',' shows "0,5000".
    const auto number = [&](const char* column, int decimals) {
        return any ? QString::number(m_rows[r].number(QLatin1String(column)), 'f', decimals)
                         .replace(QLatin1Char('.'), sep)
                   : QString();
    };
    m_participants->setText(any ? m_rows[r].text(QStringLiteral("Deelnemers")) : QString());
    m_marked->setText(any ? m_rows[r].text(QStringLiteral("Getekend")) : QString());
    m_coefficient->setText(number("Coefficient", 4));
    m_speed->setText(number("Snelheid", 3));
}

PigeonPanels::PigeonPanels(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_panels = new QStackedWidget(this);
    m_panels->setObjectName(QStringLiteral("pnlDetails"));
    // The page order (general 0, owners 1, picture 2, condition grid 3) must match the Panel
    // values, because openPanel and currentPanel use them directly as stack indices.
    m_panels->addWidget(generalPanel());
    m_panels->addWidget(ownersPanel());
    m_panels->addWidget(picturePanel());
    m_conditionModel = new GridModel(
        {QStringLiteral("Date "), QStringLiteral("Throat "), QStringLiteral("Droppings "), QStringLiteral("Nose "),
         QStringLiteral("Eyes "), QStringLiteral("Feathers "), QStringLiteral("Total ")},
        this);
    m_conditionModel->setRightAligned({1, 2, 3, 4, 5, 6});
    TranslateGridColumns(m_conditionModel, {1012, 1013, 1014, 1015, 1016, 1017, 1018});
    m_conditionGrid = MakeGrid(m_conditionModel, "grdToestand", this);
    m_panels->addWidget(m_conditionGrid);

    auto* notice = MakeLabel(Text(3392, "This information will be available as soon as the pigeon's data is saved ..."),
                             "lblNotice", this);
    notice->setAlignment(Qt::AlignCenter);
    notice->setWordWrap(true);
    notice->setStyleSheet(QStringLiteral("font-size: 12pt; font-weight: bold; background: #fff8d0;"));
    // Index 0 of the cover holds the pages and index 1 the notice; setEditing and editing both
    // depend on this order.
    m_cover = new QStackedWidget(this);
    m_cover->addWidget(m_panels);
    m_cover->addWidget(notice);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_cover);
}

QWidget* PigeonPanels::generalPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlGeneral"));
    auto* grid = new QGridLayout(panel);
    grid->addWidget(MakeLabel(Text(3376, "Remarks"), "", panel), 0, 0);
    m_remark = MakeValue("lblOpmerking", panel);
    m_remark->setWordWrap(true);
    m_remark->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_remark->setMinimumHeight(60);
    // The remark spans value columns 1 to 5, under all three caption and value pairs of the rows
    // below.
    grid->addWidget(m_remark, 0, 1, 1, 5);
    // Each row holds up to three caption and value pairs at columns 0, 2 and 4, and the value
    // columns 1, 3 and 5 take the spare width.
    m_hok[0] = addValue(grid, 1, 0, Text(3377, "Housing"), "lblHokNummer", panel);
    m_hok[1] = addValue(grid, 1, 2, Text(3378, "Department"), "lblAfdeling", panel);
    m_hok[2] = addValue(grid, 1, 4, Text(3379, "Floor"), "lblVerdieping", panel);
    m_condition[0] = addValue(grid, 2, 0, Text(3380, "Date"), "lblLaatsteDatum", panel);
    m_condition[1] = addValue(grid, 2, 2, Text(3381, "Throat"), "lblKeel", panel);
    m_condition[2] = addValue(grid, 2, 4, Text(3382, "Eyes"), "lblOgen", panel);
    m_condition[3] = addValue(grid, 3, 0, Text(3383, "Nose"), "lblNeus", panel);
    m_condition[4] = addValue(grid, 3, 2, Text(3384, "Feathers"), "lblPluimage", panel);
    m_condition[5] = addValue(grid, 3, 4, Text(3385, "Droppings"), "lblMest", panel);
    m_condition[6] = addValue(grid, 4, 0, Text(3386, "Overall Rating :"), "lblTotaal", panel);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    grid->setRowStretch(5, 1);
    return panel;
}

QWidget* PigeonPanels::ownersPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlOwners"));
    m_ownersModel = new GridModel({QStringLiteral(" Owner"), QStringLiteral(" From "), QStringLiteral(" Till ")}, this);
    TranslateGridColumns(m_ownersModel, {1009, 1010, 1011});
    m_ownersGrid = MakeGrid(m_ownersModel, "grdEigenaars", panel);
    m_ownersGrid->setColumnWidth(0, 260);
    connect(m_ownersGrid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { showOwner(); });
    auto* details = new QGridLayout;
    m_owner[0] = addValue(details, 0, 0, Text(3387, "Address :"), "lblAdres", panel);
    m_owner[1] = addValue(details, 1, 0, Text(3388, "Location :"), "lblGemeente", panel);
    m_owner[2] = addValue(details, 2, 0, Text(3389, "Phone Number :"), "lblTelefoon", panel);
    m_owner[3] = addValue(details, 3, 0, Text(3390, "Fax Number :"), "lblFax", panel);
    m_owner[4] = addValue(details, 4, 0, Text(3391, "Private :"), "lblPrive", panel);
    details->setRowStretch(5, 1);
    auto* layout = new QHBoxLayout(panel);
    layout->addWidget(m_ownersGrid, 3);
    layout->addLayout(details, 2);
    return panel;
}

QWidget* PigeonPanels::picturePanel()
{
    m_picture = MakeLabel(QString(), "imgFoto", this);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setMinimumSize(200, 150);
    // With the Ignored policy the pixmap cannot force the label to grow; resizeEvent scales the
    // image to whatever size the label has.
    m_picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return m_picture;
}

void PigeonPanels::showPigeon(const std::optional<Pigeon>& pigeon)
{
    m_pigeon = pigeon;
    Database& db = m_session.db();
    const qint32 key = pigeon ? pigeon->IDDuif : -1;

    m_remark->setText(pigeon ? pigeon->Opmerking : QString());
    // A pigeon without a housing record, or no pigeon at all, leaves the three housing labels
    // blank.
    const auto hok = pigeon ? LoadHousing(db, pigeon->IDHok) : std::nullopt;
    m_hok[0]->setText(hok ? hok->HokNummer : QString());
    m_hok[1]->setText(hok ? hok->Afdeling : QString());
    m_hok[2]->setText(hok ? hok->Verdieping : QString());

    // The latest condition is the check stored last, whatever its date.
    const auto last = pigeon ? LatestCondition(db, key) : std::nullopt;
    m_condition[0]->setText(last ? DisplayDate(last->value(QStringLiteral("Datum"))) : QString());
    const char* scores[] = {"Keel", "Ogen", "Neus", "Pluimage", "Mest", "Totaal"};
    // m_condition[1..6] follow the order of scores: throat, eyes, nose, feathers, droppings,
    // total.
    for (int i = 0; i < 6; ++i) m_condition[i + 1]->setText(last ? score(*last, scores[i]) : QString());

    m_owners = pigeon ? OwnerHistory(db, key) : QVector<Row>();
    const QVector<Row> owners = m_owners;
    // Column 0 is the owner's name, column 1 the Datum date (from) and column 2 the Verkoop date
    // (till).
    m_ownersModel->reset(int(owners.size()), [owners](int r, int c) {
        const Row& row = owners[r];
        if (c == 0) return row.text(QStringLiteral("Naam"));
        return DisplayDate(row.value(c == 1 ? QStringLiteral("Datum") : QStringLiteral("Verkoop")));
    });
    SelectRow(m_ownersGrid, 0);
    showOwner();

    const QVector<Row> checks = pigeon ? ConditionHistory(db, key) : QVector<Row>();
    const QChar sep = m_session.decimalSeparator();
    m_conditionModel->reset(int(checks.size()), [checks, sep](int r, int c) {
        // This column order differs from the general page and follows the grid headers: throat,
        // droppings, nose, eyes, feathers.
        static const char* columns[] = {"Datum", "Keel", "Mest", "Neus", "Ogen", "Pluimage", "Totaal"};
        const Row& row = checks[r];
        if (c == 0) return DisplayDate(row.value(QStringLiteral("Datum")));
        return FormatScore(row.number(QLatin1String(columns[c])), sep);
    });
    SelectRow(m_conditionGrid, 0);

    // The picture is read again only when its page is open; otherwise openPanel reads it when the
    // page is shown.
    if (currentPanel() == Picture) showPicture();
}

QString PigeonPanels::score(const Row& row, const char* column) const
{
    return FormatScore(row.number(QLatin1String(column)), m_session.decimalSeparator());
}

void PigeonPanels::showOwner()
{
    const int r = CurrentRow(m_ownersGrid);
    const bool any = r >= 0 && r < m_owners.size();
    const char* columns[] = {"Adres", "Gemeente", "Telefoon", "Fax", "Prive"};
    for (int i = 0; i < 5; ++i) m_owner[i]->setText(any ? m_owners[r].text(QLatin1String(columns[i])) : QString());
}

void PigeonPanels::showPicture()
{
    // The old image is cleared first, so a pigeon without a picture file shows none.
    m_image = QImage();
    if (m_pigeon) {
        const QString file = PictureFileName(m_session.db(), m_pigeon->badge());
        if (!file.isEmpty()) {
            // A missing or unreadable file shows no picture; nothing is reported.
            QImageReader reader(QDir(m_session.settings().PicturePath).filePath(file));
            reader.setAutoTransform(true);
            m_image = reader.read();
        }
    }
    // Passing null reuses the scaling code in resizeEvent without calling the base resize
    // handling.
    resizeEvent(nullptr);
}

bool PigeonPanels::showsPicture() const
{
    // This reports what the label shows, not whether m_image holds an image.
    return !m_picture->pixmap().isNull();
}

void PigeonPanels::resizeEvent(QResizeEvent* event)
{
    if (event) QWidget::resizeEvent(event);
    if (m_image.isNull()) {
        m_picture->setPixmap(QPixmap());
        return;
    }
    // boundedTo never enlarges the picture: for a 400x300 label an 800x600 image is scaled to
    // 400x300, while a 200x100 image keeps its own size.
    const QSize box = m_picture->size().boundedTo(m_image.size());
    m_picture->setPixmap(QPixmap::fromImage(m_image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void PigeonPanels::openPanel(Panel panel)
{
    m_panels->setCurrentIndex(panel);
    if (panel == Picture) showPicture();
}

PigeonPanels::Panel PigeonPanels::currentPanel() const
{
    return Panel(m_panels->currentIndex());
}

void PigeonPanels::setEditing(bool editing)
{
    // Editing shows the notice page and hides every detail page until editing ends.
    m_cover->setCurrentIndex(editing ? 1 : 0);
}

bool PigeonPanels::editing() const
{
    return m_cover->currentIndex() == 1;
}

}  // namespace avola
