/*
 * Keeps the numbering of a four-generation pedigree as plain arithmetic, with no database: slots
 * map to pair indexes, pair indexes to codes and pointer column names, and each slot to its
 * parents' pair and its child. SlotInfo gathers every number for one slot from PairCode,
 * PointerColumn and generationOfPair. BuildOrder derives once the depth-first order that pedigree
 * builders walk, using FatherSlot and MotherSlot. The badge helpers trim texts so that blank
 * badges compare and store the same everywhere.
 */
#include "pedigree/core/AncestryModel.h"

namespace avola {

namespace {

// Pair index -> generation and place in that generation (from the father's side, from 1).
int generationOfPair(int pairIndex)
{
    // Pair 0 is generation 1, pairs 1-2 generation 2, 3-6 generation 3 and 7-14 generation 4.
    return pairIndex == 0 ? 1 : pairIndex <= 2 ? 2 : pairIndex <= 6 ? 3 : 4;
}
int firstPairOfGeneration(int generation)
{
    return (1 << (generation - 1)) - 1;  // 0, 1, 3, 7
}

}  // namespace

int PairCode(int pairIndex)
{
    if (pairIndex < 0 || pairIndex >= kPairCount) return 0;
    const int g = generationOfPair(pairIndex);
    // Place within the generation, counted from 1. Example: pair 5 is generation 3, whose first
    // pair is 3, so 30 + (5 - 3 + 1) = 33.
    return g * 10 + (pairIndex - firstPairOfGeneration(g) + 1);
}

QString PointerColumn(int pairIndex)
{
    if (pairIndex < 0 || pairIndex >= kPairCount) return QString();
    if (pairIndex == 0) return QStringLiteral("IDOuders");
    return QStringLiteral("IDGraad%1").arg(PairCode(pairIndex));
}

// An out-of-range slot returns the defaults: generation 0 and empty codes. Example: slot 11 gives
// pair 5, code 33, female, "33_2", IDGraad33, parent pair 12 and child slot 4.
SlotPosition SlotInfo(int slot)
{
    SlotPosition p;
    if (slot < 0 || slot >= kSlotCount) return p;
    p.slot = slot;
    p.pairIndex = slot / 2;
    p.generation = generationOfPair(p.pairIndex);
    p.pairCode = PairCode(p.pairIndex);
    p.member = slot % 2 == 0 ? 1 : 2;
    p.positionCode = QStringLiteral("%1_%2").arg(p.pairCode).arg(p.member);
    p.pointerColumn = PointerColumn(p.pairIndex);
    p.parentPairIndex = slot < 14 ? slot + 1 : -1;
    p.childSlot = slot >= 2 ? (slot - 2) / 2 : -1;
    return p;
}

const QVector<int>& BuildOrder()
{
    static const QVector<int> order = [] {
        QVector<int> o;
        // Depth first: a slot, then the ancestors above it that have parents in the model.
        const auto visit = [&o](const auto& self, int slot) -> void {
            o << slot;
            // Only slots 0-5 are followed, since their parents (slots 2-13) have a parent pair of
            // their own. Slots 6-13 are listed but not followed. The result is 0, 2, 6, 7, 3, 8,
            // 9, 1, 4, 10, 11, 5, 12, 13.
            if (MotherSlot(slot) < 14) {
                self(self, FatherSlot(slot));
                self(self, MotherSlot(slot));
            }
        };
        visit(visit, 0);
        visit(visit, 1);
        return o;
    }();
    return order;
}

bool IsBlank(const Badge& badge)
{
    return badge.ring.trimmed().isEmpty();
}

Badge Stored(const Badge& badge)
{
    if (IsBlank(badge)) return {QLatin1String(""), QLatin1String(""), QLatin1String("")};
    // Never a null text: a null would be stored as NULL, which no equality finds.
    const auto part = [](const QString& s) { return s.trimmed().isNull() ? QString(QLatin1String("")) : s.trimmed(); };
    return {part(badge.land), part(badge.jaar), part(badge.ring)};
}

bool SameAncestor(const Badge& a, const Badge& b)
{
    return !IsBlank(a) && !IsBlank(b) && SameBadge(a, b);
}

QString SheetBadgeText(const Badge& badge)
{
    if (IsBlank(badge)) return QStringLiteral(" ");
    const Badge b = Stored(badge);
    return b.land + b.jaar + QLatin1Char(' ') + b.ring;
}

}  // namespace avola
