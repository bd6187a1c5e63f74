/*
 * Builds the box panel as a four-column grid: a description field, two labels for the couple, the
 * coupled and end dates, a table of round dates, and a remark. showBox fills the fields from a
 * box, and input reads them back as typed text. setEditing switches every field between read-only
 * and editable together. The Enter/Tab order is fixed once, in the constructor. The panel filters
 * application-wide key presses so the remark can take Shift+Enter or Ctrl+Enter as a new line.
 */
#include "breeding/screens/BoxPanel.h"

#include "app/core/Dates.h"
#include "app/core/Texts.h"
#include "app/screens/MaskedEdit.h"
#include "pigeons/screens/FormParts.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>

namespace avola {

namespace {

// Every date field, of all kBoxDateCount indices, is built with this one mask.
const QString kDateMask = QStringLiteral("/D  /FT ");

// Put in the couple labels when no box is shown, so the two rows still say which side is which.
QString maleCaption()
{
    return Text(5401, "Male");
}
QString femaleCaption()
{
    return Text(5402, "Female");
}

}  // namespace

BoxPanel::BoxPanel(Session& session, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fraBak"));
    m_description = MakeField(session, QStringLiteral("/>  /FT "), 50, "txtOmschrijving", this);
    m_male = MakeValue("lblMan", this);
    m_female = MakeValue("lblVrouw", this);
    // names[i] becomes the object name of m_dates[i], so this order must follow the date indices
    // that Coupled, BreedingEnd and RoundDate hand out.
    static const std::array<const char*, kBoxDateCount> names = {
        "txtKweekBegin", "txtKweekEinde", "txtEersteEi1", "txtEersteEi2", "txtEersteEi3", "txtTweedeEi1",
        "txtTweedeEi2",  "txtTweedeEi3",  "txtUit1",      "txtUit2",      "txtUit3"};
    for (int i = 0; i < kBoxDateCount; ++i) {
        m_dates[size_t(i)] = MakeField(session, kDateMask, 10, names[size_t(i)], this);
        m_dates[size_t(i)]->setAlignment(Qt::AlignCenter);
        // Sized from the field's own font so a full date fits without being clipped when the
        // layout shrinks.
        m_dates[size_t(i)]->setMinimumWidth(m_dates[size_t(i)]->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")));
    }
    m_remark = new QPlainTextEdit(this);
    m_remark->setObjectName(QStringLiteral("txtOpmerking"));
    m_remark->setTabChangesFocus(true);
    m_remark->setPlaceholderText(Text(5444, "Shift+Enter starts a new line"));
    m_remark->setMinimumHeight(60);
    // Enter moves on as in every field; Shift+Enter (or Ctrl+Enter) starts a new line of the
    // remark. Installed after the screen's key rules, so it sees the key first.
    qApp->installEventFilter(this);

    // Column 0 holds the captions and columns 1 to 3 the fields; the couple labels have no caption
    // and span the three field columns.
    auto* grid = new QGridLayout(this);
    int row = 0;
    grid->addWidget(MakeLabel(Text(5400, "Description "), "lblOmschrijving", this), row, 0);
    grid->addWidget(m_description, row++, 1, 1, 3);
    grid->addWidget(m_male, row, 1, 1, 3);
    ++row;
    grid->addWidget(m_female, row, 1, 1, 3);
    ++row;
    grid->addWidget(MakeLabel(Text(5403, "Coupled "), "lblKweekBegin", this), row, 0);
    grid->addWidget(m_dates[Coupled], row, 1);
    grid->addWidget(MakeLabel(Text(5404, "End "), "lblKweekEinde", this), row, 2, Qt::AlignRight);
    grid->addWidget(m_dates[BreedingEnd], row++, 3);

    // The rounds: one row each, first egg, second egg and hatching side by side.
    auto* rounds = new QGridLayout;
    rounds->addWidget(MakeLabel(Text(5405, " R "), "lblRonde", this), 0, 0, Qt::AlignCenter);
    rounds->addWidget(MakeLabel(Text(5406, "First Egg"), "lblEersteEi", this), 0, 1, Qt::AlignCenter);
    rounds->addWidget(MakeLabel(Text(5407, "Second Egg "), "lblTweedeEi", this), 0, 2, Qt::AlignCenter);
    rounds->addWidget(MakeLabel(Text(5408, "First Birth"), "lblUit", this), 0, 3, Qt::AlignCenter);
    // Row r of this grid is round r. RoundDate(r, kind) picks the date index for kind 0 (first
    // egg), 1 (second egg) or 2 (hatching), which lands in column kind + 1.
    for (int r = 1; r <= kRoundCount; ++r) {
        rounds->addWidget(MakeLabel(QString::number(r) + QLatin1Char(' '), "lblRondeNummer", this), r, 0,
                          Qt::AlignCenter);
        for (int kind = 0; kind < 3; ++kind) rounds->addWidget(m_dates[size_t(RoundDate(r, kind))], r, kind + 1);
    }
    // The three date columns share the width equally, while the round-number column keeps only
    // what its label needs.
    for (int c = 1; c < 4; ++c) rounds->setColumnStretch(c, 1);
    grid->addLayout(rounds, row++, 0, 1, 4);

    grid->addWidget(MakeLabel(Text(5409, "Remark "), "lblOpmerking", this), row, 0, Qt::AlignTop);
    grid->addWidget(m_remark, row++, 1, 1, 3);
    // row was already moved past the remark, so row - 1 is the remark's row; it takes any spare
    // height.
    grid->setRowStretch(row - 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // Enter and Tab go through the panel in reading order: the rounds row by row.
    QWidget* previous = m_description;
    // Each call links the previous widget to w and moves on, chaining description, coupled, end,
    // each round's three dates and the remark.
    const auto next = [&previous](QWidget* w) {
        QWidget::setTabOrder(previous, w);
        previous = w;
    };
    next(m_dates[Coupled]);
    next(m_dates[BreedingEnd]);
    for (int r = 1; r <= kRoundCount; ++r)
        for (int kind = 0; kind < 3; ++kind) next(m_dates[size_t(RoundDate(r, kind))]);
    next(m_remark);

    // Starts empty and read-only until the screen shows a box or starts an edit.
    showBox(nullptr);
    setEditing(false);
}

void BoxPanel::showBox(const BreedingBox* box)
{
    // clear() leaves the couple labels as they were, so the no-box case sets the captions itself.
    if (!box) {
        clear();
        m_male->setText(maleCaption());
        m_female->setText(femaleCaption());
        return;
    }
    m_description->setText(box->Omschrijving);
    showCouple(box->male, box->female);
    // Date index i of the box goes to field i, formatted by DisplayDate.
    for (int i = 0; i < kBoxDateCount; ++i) m_dates[size_t(i)]->setText(DisplayDate(box->dates[size_t(i)]));
    m_remark->setPlainText(box->Opmerking);
}

void BoxPanel::clear()
{
    m_description->clear();
    // The couple labels are not touched here; frmKweek::editWith sets them with showCouple right
    // after clearing for a new box.
    for (MaskedEdit* f : m_dates) f->clear();
    m_remark->clear();
}

void BoxPanel::showCouple(const Badge& male, const Badge& female)
{
    m_male->setText(CoupleBadgeText(male));
    m_female->setText(CoupleBadgeText(female));
}

void BoxPanel::setEditing(bool editing)
{
    SetEditable(m_description, editing);
    for (MaskedEdit* f : m_dates) SetEditable(f, editing);
    // The remark is not a MaskedEdit, so it is switched by hand: read-only, out of the Tab chain
    // (NoFocus) and window-coloured while browsing, white while editing.
    m_remark->setReadOnly(!editing);
    m_remark->setFocusPolicy(editing ? Qt::StrongFocus : Qt::NoFocus);
    QPalette p = m_remark->palette();
    p.setColor(QPalette::Base, editing ? QColor(Qt::white) : palette().color(QPalette::Window));
    m_remark->setPalette(p);
}

BoxInput BoxPanel::input() const
{
    BoxInput in;
    in.description = m_description->text();
    // The texts are returned unchecked; frmKweek::update hands them to SaveBox, whose check points
    // back at a field with dateField.
    for (int i = 0; i < kBoxDateCount; ++i) in.dates[size_t(i)] = m_dates[size_t(i)]->text();
    in.remark = m_remark->toPlainText();
    return in;
}

QString BoxPanel::maleText() const
{
    return m_male->text();
}

QString BoxPanel::femaleText() const
{
    return m_female->text();
}

bool BoxPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the remark while it is editable are considered. Returning true consumes
    // the key after inserting the line break; any other key, including a plain Enter, goes on to
    // the normal handling.
    if (watched == m_remark && event->type() == QEvent::KeyPress && !m_remark->isReadOnly()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
            m_remark->insertPlainText(QStringLiteral("\n"));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace avola
