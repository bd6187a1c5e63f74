// The designer's panels: the three field lists with their buttons, the filters of each
// listing, and the page (margins, font, size, orientation, the width summary).
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MaskedEdit.h"
#include "pigeons/screens/FormParts.h"
#include "printing/core/PrintSurface.h"
#include "printing/core/ReportFonts.h"
#include "races/screens/ListingDesigner.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace avola {

namespace {

// Gives the list its object name and a minimum size of 180 by 120.
QListWidget* makeList(const char* name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setMinimumSize(180, 120);
    return list;
}

// autoDefault is switched off so the button does not become the default button while it has focus.
QPushButton* fieldButton(const QString& caption, const char* name, QWidget* parent)
{
    QPushButton* b = MakeButton(caption, name, parent);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Builds the three lists side by side, with the add and remove buttons between available and
// listed and the sort buttons between listed and sort order. A bottom row spanning all five
// columns shows the current field's width and alignment with their two buttons. Only the list
// columns 0, 2 and 4 stretch.
QWidget* ListingDesigner::buildFields()
{
    auto* box = new QGroupBox(Text(5085, "Fields"), this);
    m_availableList = makeList("lstAvailable", box);
    m_listedList = makeList("lstListed", box);
    m_sortList = makeList("lstSort", box);
    m_add = fieldButton(Text(5062, "Add Field"), "cmdAddField", box);
    m_remove = fieldButton(Text(5063, "Remove Field"), "cmdRemoveField", box);
    m_sortUp = fieldButton(Text(5064, "Sort A->Z"), "cmdSortAscending", box);
    m_sortDown = fieldButton(Text(5065, "Sort Z->A"), "cmdSortDescending", box);
    m_removeSort = fieldButton(Text(5066, "Remove Sorting"), "cmdRemoveSort", box);
    m_width = fieldButton(Text(5067, "Change Width"), "cmdChangeWidth", box);
    m_align = fieldButton(Text(5068, "Change Alignment"), "cmdChangeAlignment", box);
    m_fieldWidth = MakeValue("lblFieldWidth", box);
    m_fieldAlign = MakeValue("lblFieldAlignment", box);
    connect(m_add, &QPushButton::clicked, this, &ListingDesigner::addField);
    connect(m_remove, &QPushButton::clicked, this, &ListingDesigner::removeField);
    // The ascending button passes descending = false and the descending one passes true.
    connect(m_sortUp, &QPushButton::clicked, this, [this] { addSort(false); });
    connect(m_sortDown, &QPushButton::clicked, this, [this] { addSort(true); });
    connect(m_removeSort, &QPushButton::clicked, this, &ListingDesigner::removeSort);
    connect(m_width, &QPushButton::clicked, this, &ListingDesigner::changeWidth);
    connect(m_align, &QPushButton::clicked, this, &ListingDesigner::changeAlignment);
    // currentRowChanged also fires while fillList clears and refills the lists, which is why
    // showCurrentField checks the row range.
    connect(m_availableList, &QListWidget::currentRowChanged, this, [this] { showCurrentField(m_availableList); });
    connect(m_listedList, &QListWidget::currentRowChanged, this, [this] { showCurrentField(m_listedList); });
    // A double-click adds an available field or removes a listed one, just like the buttons.
    connect(m_availableList, &QListWidget::itemDoubleClicked, this, &ListingDesigner::addField);
    connect(m_listedList, &QListWidget::itemDoubleClicked, this, &ListingDesigner::removeField);

    auto* grid = new QGridLayout(box);
    grid->addWidget(MakeLabel(Text(5059, "Available fields"), "lblAvailable", box), 0, 0);
    grid->addWidget(MakeLabel(Text(5060, "Listed fields"), "lblListed", box), 0, 2);
    grid->addWidget(MakeLabel(Text(5061, "Sort order"), "lblSort", box), 0, 4);
    grid->addWidget(m_availableList, 1, 0);
    auto* middle = new QVBoxLayout;
    middle->addWidget(m_add);
    middle->addWidget(m_remove);
    middle->addStretch(1);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(m_listedList, 1, 2);
    auto* sortButtons = new QVBoxLayout;
    sortButtons->addWidget(m_sortUp);
    sortButtons->addWidget(m_sortDown);
    sortButtons->addWidget(m_removeSort);
    sortButtons->addStretch(1);
    grid->addLayout(sortButtons, 1, 3);
    grid->addWidget(m_sortList, 1, 4);
    auto* fieldRow = new QHBoxLayout;
    fieldRow->addWidget(MakeLabel(Text(5069, "Width :"), "lblWidthCaption", box));
    fieldRow->addWidget(m_fieldWidth);
    fieldRow->addWidget(MakeLabel(Text(5070, "Alignment :"), "lblAlignCaption", box));
    fieldRow->addWidget(m_fieldAlign);
    fieldRow->addWidget(m_width);
    fieldRow->addWidget(m_align);
    fieldRow->addStretch(1);
    grid->addLayout(fieldRow, 2, 0, 1, 5);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(4, 1);
    return box;
}

QWidget* ListingDesigner::buildFilters()
{
    auto* box = new QGroupBox(Text(5086, "Filters"), this);
    auto* grid = new QGridLayout(box);
    // The object names are indexed by filter slot: slot 6 is the copies field, 7 the title and 10
    // the subtitle.
    const char* names[kFilterTexts] = {"txtFilter0", "txtFilter1", "txtFilter2", "txtFilter3",
                                       "txtFilter4", "txtFilter5", "txtCopies",  "txtTitle",
                                       "txtFilter8", "txtFilter9", "txtSubtitle"};
    const bool pigeons = m_kind == ListingKind::Pigeons;
    // Stores the new field in its slot of m_filters and returns it, so the layout code can place
    // it.
    auto field = [&](int i, const QString& mask, int length) {
        m_filters[size_t(i)] = MakeField(session(), mask, length, names[i], box);
        return m_filters[size_t(i)];
    };
    const QString to = Text(5040, "to");
    // Lays out one range over columns 0 to 3: label, from field, "to", until field.
    auto rangeRow = [&](int row, const QString& label, int from, int until, const QString& mask, int length) {
        grid->addWidget(MakeLabel(label, "lblRange", box), row, 0);
        grid->addWidget(field(from, mask, length), row, 1);
        grid->addWidget(MakeLabel(to, "lblTo", box), row, 2);
        grid->addWidget(field(until, mask, length), row, 3);
    };
    const QString upper = QStringLiteral("/> "), digits = QStringLiteral("/N "), date = QStringLiteral("/D ");
    const QString badge = Text(5038, "Badge Number");
    int row = 0;
    // Both kinds use slots 0/1, 2/3, 4/5 and 8/9 for their ranges, but the meanings differ. For
    // pigeons they hold badge, prizes, prize money and race entries. For race results they hold
    // period, ranking, marked and badge. layout() and the race preset read the slots by number.
    if (pigeons) {
        rangeRow(row++, badge, 0, 1, upper, 20);
        rangeRow(row++, Text(5039, "Prizes"), 2, 3, digits, 4);
        rangeRow(row++, Text(5041, "Total Prize Money"), 4, 5, digits, 7);
        rangeRow(row++, Text(5042, "Race Entries"), 8, 9, digits, 4);
    } else {
        rangeRow(row++, Text(5046, "Period from"), 0, 1, date, 10);
        rangeRow(row++, Text(5047, "Ranking"), 2, 3, digits, 6);
        rangeRow(row++, Text(5048, "Marked"), 4, 5, digits, 2);
        rangeRow(row++, badge, 8, 9, upper, 20);
    }
    // The choice lists are created empty here and filled by the constructor afterwards. Each spans
    // columns 1 to 3.
    for (int i = 0; i < kChoiceLists; ++i) {
        m_choices[size_t(i)] = new QComboBox(box);
        m_choices[size_t(i)]->setObjectName(QStringLiteral("cboChoice%1").arg(i));
        grid->addWidget(MakeLabel(ListingChoiceLabel(m_kind, i), "lblChoice", box), row, 0);
        grid->addWidget(m_choices[size_t(i)], row++, 1, 1, 3);
    }
    grid->addWidget(MakeLabel(Text(5043, "Title"), "lblTitle", box), row, 0);
    // Title, subtitle and copies follow the choice lists, each on its own row.
    grid->addWidget(field(kTitleFilter, upper, 40), row++, 1, 1, 3);
    grid->addWidget(MakeLabel(Text(5044, "Subtitle"), "lblSubtitle", box), row, 0);
    grid->addWidget(field(kSubtitleFilter, upper, 40), row++, 1, 1, 3);
    grid->addWidget(MakeLabel(Text(5045, "Copies"), "lblCopies", box), row, 0);
    grid->addWidget(field(kCopiesFilter, digits, 2), row++, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return box;
}

QWidget* ListingDesigner::buildPage()
{
    auto* box = new QGroupBox(Text(5087, "Page"), this);
    auto* grid = new QGridLayout(box);
    m_leftMargin = MakeField(session(), QStringLiteral("/N "), 3, "txtLeftMargin", box);
    m_rightMargin = MakeField(session(), QStringLiteral("/N "), 3, "txtRightMargin", box);
    m_font = new QComboBox(box);
    m_font->setObjectName(QStringLiteral("cboFont"));
    m_font->addItems(ReportFontNames());
    m_size = new QComboBox(box);
    m_size->setObjectName(QStringLiteral("cboSize"));
    m_size->addItems(ListingFontSizes());
    m_portrait = new QRadioButton(Text(5053, "Portrait"), box);
    m_portrait->setObjectName(QStringLiteral("optPortrait"));
    m_landscape = new QRadioButton(Text(5054, "Landscape"), box);
    m_landscape->setObjectName(QStringLiteral("optLandscape"));
    auto* group = new QButtonGroup(box);
    group->addButton(m_portrait);
    group->addButton(m_landscape);
    // Portrait is checked before the toggled connection is made, so building the page does not
    // recompute the widths.
    m_portrait->setChecked(true);
    // The sample shows the chosen font and size on letters, digits and signs alike.
    m_sample = new QLabel(Text(5096, "1234567890ABCEF!-"), box);
    m_sample->setObjectName(QStringLiteral("lblSample"));
    m_count = MakeValue("lblFieldCount", box);
    m_total = MakeValue("lblTotalWidth", box);
    m_used = MakeValue("lblUsedWidth", box);
    m_availableLabel = MakeValue("lblAvailableWidth", box);

    int row = 0;
    grid->addWidget(MakeLabel(Text(5049, "Left margin"), "lblLeftMargin", box), row, 0);
    grid->addWidget(m_leftMargin, row, 1);
    grid->addWidget(MakeLabel(Text(5050, "Right margin"), "lblRightMargin", box), row, 2);
    grid->addWidget(m_rightMargin, row++, 3);
    grid->addWidget(MakeLabel(Text(5051, "Font"), "lblFont", box), row, 0);
    grid->addWidget(m_font, row, 1);
    grid->addWidget(MakeLabel(Text(5052, "Size"), "lblSize", box), row, 2);
    grid->addWidget(m_size, row++, 3);
    grid->addWidget(m_portrait, row, 0, 1, 2);
    grid->addWidget(m_landscape, row++, 2, 1, 2);
    grid->addWidget(m_sample, row++, 0, 1, 4);
    grid->addWidget(MakeLabel(Text(5055, "Fields :"), "lblCountCaption", box), row, 0);
    grid->addWidget(m_count, row, 1);
    grid->addWidget(MakeLabel(Text(5056, "Total Width :"), "lblTotalCaption", box), row, 2);
    grid->addWidget(m_total, row++, 3);
    grid->addWidget(MakeLabel(Text(5057, "Used Width :"), "lblUsedCaption", box), row, 0);
    grid->addWidget(m_used, row, 1);
    grid->addWidget(MakeLabel(Text(5058, "Available :"), "lblAvailableCaption", box), row, 2);
    grid->addWidget(m_availableLabel, row++, 3);
    grid->setRowStretch(row, 1);

    // Any change to a margin or the orientation refreshes the width summary. toggled fires on
    // portrait both when it is checked and when landscape takes over.
    connect(m_leftMargin, &QLineEdit::textChanged, this, &ListingDesigner::updateWidths);
    connect(m_rightMargin, &QLineEdit::textChanged, this, &ListingDesigner::updateWidths);
    connect(m_portrait, &QRadioButton::toggled, this, &ListingDesigner::updateWidths);
    // Shows the sample in the chosen font and size. A size text that is not a number gives 0.
    auto sample = [this] {
        QFont f = ReportQFont({m_font->currentText(), m_size->currentText().toDouble(), false, false, false});
        m_sample->setFont(f);
    };
    connect(m_font, &QComboBox::currentTextChanged, this, sample);
    connect(m_size, &QComboBox::currentTextChanged, this, sample);
    return box;
}

}  // namespace avola
