// The thirty ancestor slots of the pedigree editor laid out as a tree read from left to
// right: the parents in the first column, the great-great-grandparents in the fourth, the
// father's side in the upper half. Each slot shows country, year and badge number side by side
// with its sex symbol and a text button. The tree only shows and collects; the editor decides.
#pragma once

#include "pedigree/core/AncestryModel.h"

#include <QWidget>
#include <array>

class QLabel;
class QPushButton;

namespace avola {

class MaskedEdit;
class Session;

struct SlotFields {
    QWidget* box = nullptr;
    QLabel* symbol = nullptr;
    MaskedEdit* land = nullptr;    // txtLand
    MaskedEdit* jaar = nullptr;    // txtJaar
    MaskedEdit* stam = nullptr;    // txtStam: Enter here searches the parents
    QPushButton* tekst = nullptr;  // cmdTekst: the ancestor's text
};

class PedigreeTree : public QWidget {
    Q_OBJECT
public:
    PedigreeTree(Session& session, QWidget* parent = nullptr);

    const SlotFields& slot(int s) const { return m_slots[size_t(s)]; }
    // The slot a field (or text button) belongs to, or -1.
    int slotOf(const QObject* widget) const;

    // The texts the fields hold now.
    Badge typed(int s) const;
    // Shows a slot: its texts (a field is rewritten only when its text differs, so a field being
    // typed in keeps its selection), whether it may be typed in, whether its text button shows.
    void show(int s, const Badge& badge, bool enabled, bool hasBadge, const QString& hoverText);

signals:
    // A field of the slot lost the focus (the texts may have changed).
    void slotLeft(int slot);
    void textClicked(int slot);
    void textHovered(int slot);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<SlotFields, kSlotCount> m_slots;
};

}  // namespace avola
