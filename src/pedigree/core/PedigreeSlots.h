// The thirty slots of the pedigree editor and the rules that hold between them, without a
// window: which slots may be typed in, what a blank or a changed ancestor does to the ancestors
// above it, the parents search on Enter and the build run over the whole pedigree. The screen
// shows these slots; the store reads and writes them.
#pragma once

#include "pedigree/core/AncestryModel.h"

#include <functional>
#include <optional>

namespace avola {

class PedigreeSlots {
public:
    PedigreeSlots();

    // The pedigree as read: every changed flag cleared.
    void load(const PedigreeSlotBadges& badges);

    const Badge& badge(int slot) const { return m_badges[size_t(slot)]; }
    const PedigreeSlotBadges& badges() const { return m_badges; }
    bool isBlank(int slot) const { return IsBlank(badge(slot)); }
    // Changed since the pedigree was read: a change of badge number, country or year.
    bool changed(int slot) const { return m_changed[size_t(slot)]; }
    const std::array<bool, kSlotCount>& changedFlags() const { return m_changed; }
    bool anyChanged() const;

    // Takes a slot's texts as typed or found. When the badge number changes, the ancestors
    // above the slot belonged to the bird that stood there before: they are emptied, so that
    // the parents search can fill them again. True when anything changed.
    bool set(int slot, const Badge& badge);
    // Empties a slot's three texts.
    void clear(int slot);
    // Empties every ancestor above a slot: its parents, their parents, up to generation 4.
    void clearAncestorsOf(int slot);
    void clearAll();

    // Whether a slot's fields may be typed in: the parents (slots 0, 1) always, any other slot
    // only while the ancestor it is a parent of has a badge.
    bool enabled(int slot) const;
    // After a badge field is left, and after opening or building: the parents of a blank slot
    // are emptied, and so on up through the later generations.
    void cascade();

    // The slot holding this badge, or -1 (a pigeon may not stand in its own pedigree).
    int slotOf(const Badge& badge) const;

private:
    PedigreeSlotBadges m_badges;
    std::array<bool, kSlotCount> m_changed{};
};

// The parents search of one slot as the editor runs it: nothing when nothing is known (the
// parent slots stay as they are), otherwise the pair found; a pair number without a row gives
// a pair with two blank sides.
using ParentsSearch = std::function<std::optional<AncestorPair>(const Badge& ancestor, bool isMale)>;

// Puts the pair found for a slot into its two parent slots (male, female).
void FillParents(PedigreeSlots& ancestors, int slot, const AncestorPair& parents);

// Enter on a slot's badge number: searches only for slots 0-13 with a badge, and only while one
// of the two parent slots is blank. True when a search ran.
bool SearchParentsOnEnter(PedigreeSlots& ancestors, int slot, const ParentsSearch& search);

// The build run over generations 1 to 3 in BuildOrder(): a slot with a badge at its turn is
// searched, and a pair found overwrites both parent slots; a blank slot's own ancestors are
// skipped. Ends with the cascade. Returns the slots searched, in order.
QVector<int> BuildRun(PedigreeSlots& ancestors, const ParentsSearch& search);

}  // namespace avola
