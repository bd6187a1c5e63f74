/*
 * Holds the thirty ancestor badges being edited, with a changed flag per slot, and fills parents
 * from a search callback. set trims and stores a badge, marks the slot changed, and empties the
 * ancestors above it when the ring changes. clear, clearAll and cascade empty slots; enabled opens
 * a slot only once its child is filled. FillParents, SearchParentsOnEnter and BuildRun pass a
 * slot's badge and sex to a ParentsSearch and write any pair found into the father and mother
 * slots. BuildRun walks depth-first from both parents and ends with cascade.
 */
#include "pedigree/core/PedigreeSlots.h"

namespace avola {

namespace {

bool sameTexts(const Badge& a, const Badge& b)
{
    // The comparison is exact text; set trims before comparing.
    return a.land == b.land && a.jaar == b.jaar && a.ring == b.ring;
}

}  // namespace

PedigreeSlots::PedigreeSlots()
{
    m_badges.fill({QLatin1String(""), QLatin1String(""), QLatin1String("")});
}

void PedigreeSlots::load(const PedigreeSlotBadges& badges)
{
    for (int s = 0; s < kSlotCount; ++s) m_badges[size_t(s)] = Stored(badges[size_t(s)]);
    // Resetting the flags keeps the loaded badges from counting as edits.
    m_changed.fill(false);
}

bool PedigreeSlots::anyChanged() const
{
    for (bool c : m_changed)
        if (c) return true;
    return false;
}

bool PedigreeSlots::set(int slot, const Badge& badge)
{
    if (slot < 0 || slot >= kSlotCount) return false;
    const Badge before = m_badges[size_t(slot)];
    const Badge after = {badge.land.trimmed(), badge.jaar.trimmed(), badge.ring.trimmed()};
    // Example: " NL " trims to "NL", so retyping a stored "NL" with spaces changes nothing and
    // returns false.
    if (sameTexts(before, after)) return false;
    m_badges[size_t(slot)] = after;
    m_changed[size_t(slot)] = true;
    // Only a new ring empties the generations above; a new land or year alone keeps them.
    if (before.ring != after.ring) clearAncestorsOf(slot);
    return true;
}

void PedigreeSlots::clear(int slot)
{
    const Badge empty = {QLatin1String(""), QLatin1String(""), QLatin1String("")};
    // Clearing an already empty slot leaves its changed flag as it was.
    if (sameTexts(m_badges[size_t(slot)], empty)) return;
    m_badges[size_t(slot)] = empty;
    m_changed[size_t(slot)] = true;
}

void PedigreeSlots::clearAncestorsOf(int slot)
{
    const int father = FatherSlot(slot);
    // A negative father slot means no parent slots, which ends the recursion. The mother is taken
    // as the next slot after the father.
    if (father < 0) return;
    for (int parent : {father, father + 1}) {
        clear(parent);
        clearAncestorsOf(parent);
    }
}

void PedigreeSlots::clearAll()
{
    for (int s = 0; s < kSlotCount; ++s) clear(s);
}

bool PedigreeSlots::enabled(int slot) const
{
    // The two parents are always editable, a negative slot never is, and any other slot needs a
    // filled child.
    if (slot < 2) return slot >= 0;
    if (slot >= kSlotCount) return false;
    return !isBlank(SlotInfo(slot).childSlot);
}

void PedigreeSlots::cascade()
{
    // Parents have higher numbers than their child, so one ascending pass empties every
    // generation above a blank slot.
    for (int s = 0; s < 14; ++s)
        if (isBlank(s)) {
            clear(FatherSlot(s));
            clear(MotherSlot(s));
        }
}

int PedigreeSlots::slotOf(const Badge& badge) const
{
    for (int s = 0; s < kSlotCount; ++s)
        if (SameAncestor(m_badges[size_t(s)], badge)) return s;
    return -1;
}

void FillParents(PedigreeSlots& ancestors, int slot, const AncestorPair& parents)
{
    if (FatherSlot(slot) < 0) return;
    ancestors.set(FatherSlot(slot), Stored(parents.male));
    ancestors.set(MotherSlot(slot), Stored(parents.female));
}

bool SearchParentsOnEnter(PedigreeSlots& ancestors, int slot, const ParentsSearch& search)
{
    // False when the slot has no parent slots, is blank, or already has both parents. True means
    // the search ran, whether or not it found a pair.
    if (FatherSlot(slot) < 0 || ancestors.isBlank(slot)) return false;
    if (!ancestors.isBlank(FatherSlot(slot)) && !ancestors.isBlank(MotherSlot(slot))) return false;
    if (const auto found = search(ancestors.badge(slot), SlotInfo(slot).isMale())) FillParents(ancestors, slot, *found);
    return true;
}

QVector<int> BuildRun(PedigreeSlots& ancestors, const ParentsSearch& search)
{
    QVector<int> searched;
    // A slot's own ancestors are searched only within its turn, so a blank slot skips them.
    const auto visit = [&](const auto& self, int slot) -> void {
        if (ancestors.isBlank(slot)) return;
        searched << slot;
        if (const auto found = search(ancestors.badge(slot), SlotInfo(slot).isMale()))
            FillParents(ancestors, slot, *found);
        // Parents in slots 14 and up have no parent slots of their own, so they are not visited.
        if (MotherSlot(slot) < 14) {
            self(self, FatherSlot(slot));
            self(self, MotherSlot(slot));
        }
    };
    visit(visit, 0);
    visit(visit, 1);
    // This empties anything still filled above a slot left blank.
    ancestors.cascade();
    return searched;
}

}  // namespace avola
