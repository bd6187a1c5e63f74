// How a pedigree of four generations is kept: thirty ancestor positions (slots 0-29), grouped
// into fifteen ancestor pairs, each pair pointed at by one of the pigeon's fifteen pedigree
// pointers (IDOuders, IDGraad21 ... IDGraad48). The editor, the printed sheet, the parents
// search and the breeding screens all number positions the same way, so the numbering lives
// here once, without a database.
#pragma once

#include "pigeons/core/PigeonRules.h"

#include <QString>
#include <QVector>
#include <array>

namespace avola {

inline constexpr int kSlotCount = 30;  // ancestors of four generations
inline constexpr int kPairCount = 15;  // pairs of ancestors, one pointer each

// The fifteen pointers of a pigeon in pair order (IDOuders first); 0 = not recorded.
using PedigreePointers = std::array<qint32, kPairCount>;
// The thirty ancestors in slot order.
using PedigreeSlotBadges = std::array<Badge, kSlotCount>;

// Where one slot stands in the pedigree.
struct SlotPosition {
    int slot = 0;
    int generation = 0;        // 1 parents ... 4 great-great-grandparents
    int pairIndex = 0;         // 0-14: the pointer that holds this slot's pair
    int pairCode = 0;          // 11, 21, 22, 31 ... 48
    int member = 0;            // 1 male, 2 female
    QString positionCode;      // "11_1" ... "48_2"
    QString pointerColumn;     // "IDOuders", "IDGraad21" ... "IDGraad48"
    int parentPairIndex = -1;  // the pair holding this slot's parents; -1 in generation 4
    int childSlot = -1;        // the slot this one is a parent of; -1 for the pigeon's parents
    bool isMale() const { return member == 1; }
};

// The position of a slot (0-29). Slot 2i is the male and 2i+1 the female of pair index i;
// the parents of slot s are slots 2s+2 and 2s+3 (pair index s+1).
SlotPosition SlotInfo(int slot);

// Pair index (0-14) -> its code (11, 21, 22, 31-34, 41-48) and its pointer column.
int PairCode(int pairIndex);
QString PointerColumn(int pairIndex);
// The slot of the first (male) parent of slot, or -1 when the model keeps no parents for it.
inline int FatherSlot(int slot)
{
    return slot >= 0 && slot < 14 ? 2 * slot + 2 : -1;
}
inline int MotherSlot(int slot)
{
    return slot >= 0 && slot < 14 ? 2 * slot + 3 : -1;
}

// The slots a build run searches the parents of, in its order: each slot with its own
// ancestors before the next slot of its generation, the father's side first.
const QVector<int>& BuildOrder();

// One ancestor pair: a male and a female ancestor, either side possibly blank.
struct AncestorPair {
    qint32 id = 0;
    Badge male;
    Badge female;
};

// A slot is blank when its badge number holds nothing but spaces; country and year then count
// for nothing.
bool IsBlank(const Badge& badge);
// The badge as it is stored: each part trimmed; a blank badge stores three empty texts.
Badge Stored(const Badge& badge);
// Whether two badges name the same ancestor: the three parts, trimmed, equal (another year or
// country is another ancestor). Blank badges name no ancestor.
bool SameAncestor(const Badge& a, const Badge& b);

// A badge as the pedigree sheet prints it: country and year together, a space, the number
// (BE, 05, 1234567 -> "BE05 1234567"); a blank badge prints as a single space.
QString SheetBadgeText(const Badge& badge);

}  // namespace avola
