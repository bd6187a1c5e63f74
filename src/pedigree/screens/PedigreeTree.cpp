/*
 * Lays out the thirty slots in a grid. A slot's column is its generation minus one, and its row
 * span halves with each generation, so every slot sits centred beside its own two parents. Each
 * slot is a small row widget holding a sex symbol, country, year and badge number fields, and a
 * text button. The tree filters events on the fields and the button and turns a field losing the
 * focus, and the mouse entering a text button, into signals that carry the slot number. show()
 * writes a slot from outside and typed() reads it back.
 */
#include "pedigree/screens/PedigreeTree.h"

#include "app/core/Texts.h"
#include "app/screens/MaskedEdit.h"
#include "pigeons/screens/FormParts.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace avola {

namespace {

constexpr int kRows = 16;  // one row per great-great-grandparent

// The first slot of a generation: 0, 2, 6, 14.
int firstSlot(int generation)
{
    // Generation 1 gives (1<<1)-2 = 0, generation 3 gives (1<<3)-2 = 6, and generation 4 gives 14.
    return (1 << generation) - 2;
}

}  // namespace

PedigreeTree::PedigreeTree(Session& session, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pedigreeTree"));
    // The field being typed in stands out until it is left.
    setStyleSheet(QStringLiteral("QLineEdit:focus { background: #ffffb0; }"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(2);
    // Two-digit years only; an empty year stays empty rather than becoming "0".
    auto* years = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), this);
    for (int s = 0; s < kSlotCount; ++s) {
        const SlotPosition at = SlotInfo(s);
        SlotFields& f = m_slots[size_t(s)];
        f.box = new QWidget(this);
        f.box->setObjectName(QStringLiteral("slot%1").arg(s));
        auto* row = new QHBoxLayout(f.box);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        f.symbol = MakeLabel(at.isMale() ? QStringLiteral("\u2642") : QStringLiteral("\u2640"), "lblSymbol", f.box);
        f.symbol->setFixedWidth(14);
        f.land = MakeField(session, QStringLiteral("/> /NS "), 2, "txtLand", f.box);
        f.jaar = MakeField(session, QString(), 2, "txtJaar", f.box);
        f.jaar->setValidator(years);
        f.stam = MakeField(session, QStringLiteral("/> "), 18, "txtStam", f.box);
        for (MaskedEdit* e : {f.land, f.jaar}) {
            e->setAlignment(Qt::AlignCenter);
            e->setFixedWidth(30);
        }
        f.stam->setMinimumWidth(88);
        f.tekst = MakeButton(Text(5204, "T"), "cmdTekst", f.box);
        f.tekst->setToolTip(Text(5205, "The ancestor's text"));
        f.tekst->setMinimumHeight(0);
        f.tekst->setFixedWidth(24);
        // Enter runs from field to field; the text of the slot being typed in is one key away
        // (the editor's Ancestor Text key), so the button is for the mouse.
        f.tekst->setFocusPolicy(Qt::NoFocus);
        row->addWidget(f.symbol);
        row->addWidget(f.land);
        row->addWidget(f.jaar);
        row->addWidget(f.stam, 1);
        row->addWidget(f.tekst);
        // The filter on the fields reports focus leaving. The filter on the button reports the
        // mouse entering it.
        for (QWidget* w : {static_cast<QWidget*>(f.land), static_cast<QWidget*>(f.jaar), static_cast<QWidget*>(f.stam)})
            w->installEventFilter(this);
        f.tekst->installEventFilter(this);
        connect(f.tekst, &QPushButton::clicked, this, [this, s] { emit textClicked(s); });

        // The span is 16 rows for generation 1, then 8, 4 and 2. For example, slot 1 starts at row
        // (1-0)*16 = 16, and slot 29 in generation 4 starts at row (29-14)*2 = 30, so both
        // generations reach row 32.
        const int span = kRows >> (at.generation - 1);
        grid->addWidget(f.box, (s - firstSlot(at.generation)) * span, at.generation - 1, span, 1, Qt::AlignVCenter);
    }
    // The four generation columns share the width equally.
    for (int c = 0; c < 4; ++c) grid->setColumnStretch(c, 1);
}

// A linear scan over all slots. The box and the symbol label are not matched, so they give -1.
int PedigreeTree::slotOf(const QObject* widget) const
{
    for (int s = 0; s < kSlotCount; ++s) {
        const SlotFields& f = m_slots[size_t(s)];
        if (widget == f.land || widget == f.jaar || widget == f.stam || widget == f.tekst) return s;
    }
    return -1;
}

Badge PedigreeTree::typed(int s) const
{
    const SlotFields& f = m_slots[size_t(s)];
    return {f.land->text(), f.jaar->text(), f.stam->text()};
}

// The enabled state applies to all three fields at once. The text button is visible only when the
// slot has a badge.
void PedigreeTree::show(int s, const Badge& badge, bool enabled, bool hasBadge, const QString& hoverText)
{
    const SlotFields& f = m_slots[size_t(s)];
    const std::pair<MaskedEdit*, QString> texts[] = {{f.land, badge.land}, {f.jaar, badge.jaar}, {f.stam, badge.ring}};
    for (const auto& [field, text] : texts) {
        if (field->text() != text) field->setText(text);
        field->setEnabled(enabled);
    }
    f.tekst->setVisible(hasBadge);
    // A slot whose ancestor has a text shows it on its button.
    const bool hasText = !hoverText.trimmed().isEmpty();
    // The style sheet is reset only when the bold state flips. The state is kept in the button's
    // dynamic property hasText.
    if (f.tekst->property("hasText").toBool() != hasText) {
        f.tekst->setProperty("hasText", hasText);
        f.tekst->setStyleSheet(hasText ? QStringLiteral("font-weight: bold; color: #00008b;") : QString());
    }
    f.stam->setToolTip(hoverText.trimmed());
}

// The mouse entering a text button counts only while no mouse button is held, so a drag across the
// tree does not open the text panel. Every event is passed on unchanged.
bool PedigreeTree::eventFilter(QObject* watched, QEvent* event)
{
    const int s = slotOf(watched);
    if (s >= 0) {
        if (event->type() == QEvent::FocusOut) emit slotLeft(s);
        if (event->type() == QEvent::Enter && watched == m_slots[size_t(s)].tekst &&
            QApplication::mouseButtons() == Qt::NoButton)
            emit textHovered(s);
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace avola
