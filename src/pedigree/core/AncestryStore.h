// The ancestry model in the database: ancestor pairs (Afstamming) shared by any number of
// pigeons, the fifteen pedigree pointers of each pigeon, and the parents search that finds
// an ancestor's parents from what the register and the other pedigrees already know.
// Knowledge moves from one pigeon's pedigree to another only while a pedigree is being built;
// the pointers of other pigeons are never rewritten.
#pragma once

#include "data/core/Database.h"
#include "pedigree/core/AncestryModel.h"

#include <optional>

namespace avola {

// The first pair (by key) whose six texts equal the two badges as given; 0 when there is none.
qint32 FindPair(Database& db, const Badge& male, const Badge& female);
// FindPair, or a new pair with the next key when there is none; 0 only when the database
// refused the new row (db.lastError() says why). Blank sides are stored as empty texts.
qint32 FindOrAddPair(Database& db, const Badge& male, const Badge& female);
// The pair with this key; nothing for 0 or a key no pair has.
std::optional<AncestorPair> LoadPair(Database& db, qint32 idAfstamming);

// The pigeon whose pedigree is being built or derived: it never serves as its own source,
// and no pair that holds its own badge is offered as anyone's parents (no loops).
struct PedigreeOwner {
    qint32 IDDuif = 0;
    Badge badge;
};
// The owner as the register holds it (only the key when the pigeon is not stored yet).
PedigreeOwner OwnerOf(Database& db, qint32 idDuif);

// The parents of an ancestor: the pair number, or 0 when nothing is known.
// 1. A registered pigeon with the ancestor's badge and recorded parents: its own IDOuders.
// 2. Otherwise the pairs where the ancestor stands on its own side (by key), and for each the
//    pigeons pointing at that pair (by key), the owner skipped: where the pair stands in that
//    pigeon's pedigree decides which of its pointers holds the ancestor's parents. The first
//    candidate that is not 0 wins.
qint32 FindParentsPair(Database& db, const Badge& ancestor, bool isMale, const PedigreeOwner& owner);

// The pigeon's fifteen pointers (NULL reads as 0); nothing when the pigeon does not exist.
std::optional<PedigreePointers> ReadPedigreePointers(Database& db, qint32 idDuif);

// A pigeon's pedigree as the editor shows it: the pointers and the thirty ancestors (a pointer
// of 0 or to no pair gives two blank slots).
struct StoredPedigree {
    PedigreePointers pointers{};
    PedigreeSlotBadges ancestors;
};
std::optional<StoredPedigree> ReadPedigree(Database& db, qint32 idDuif);

// What the editor's header shows of the pigeon: its badge and the names of its sex, colour
// and status (empty when the pigeon lacks one of them).
struct PedigreeHeader {
    qint32 IDDuif = 0;
    Badge badge;
    QString sex, colour, status;
    QString StamboomTekst;
    bool Geopend = false;  // set (or unknown): ancestor texts are not edited from this pedigree
};
std::optional<PedigreeHeader> LoadPedigreeHeader(Database& db, qint32 idDuif);

enum class StoreResult {
    Stored,
    NoPigeon,     // the pigeon's row is gone: nothing stored
    OwnAncestor,  // a slot holds the pigeon's own badge: nothing stored (offendingSlot says which)
    Failed,       // the database refused: nothing stored (db.lastError() says why)
};

// Writes a pigeon's pointers from the editor's slots: only pairs of which a slot changed get a
// new pointer (0 when both slots are blank, else the found or added pair); the others keep
// theirs. One transaction, one update of the pigeon's row. Pairs no longer pointed at stay.
StoreResult StorePedigree(Database& db, qint32 idDuif, const PedigreeSlotBadges& ancestors,
                          const std::array<bool, kSlotCount>& changed, int* offendingSlot = nullptr);

// The fifteen pointers of a pigeon bred from a couple: the couple's pair, then the parents of
// each ancestor searched in turn, father's side first, male before female; a pair not found
// leaves everything above it at 0. newPigeon is the youngster (its key, and its badge when it
// has one): it is never its own source. Pairs are added inside the caller's transaction when
// there is one. Nothing when the couple holds the youngster's own badge or a pair could not be
// added (db.lastError() says why). The caller saves the row once, with the pointers.
std::optional<PedigreePointers> DerivePedigree(Database& db, const Badge& sire, const Badge& dam,
                                               const PedigreeOwner& newPigeon);

// Replaces a pigeon's fifteen pointers in one update; false when no row was changed.
bool WritePedigreePointers(Database& db, qint32 idDuif, const PedigreePointers& pointers);

// The pigeon's bottom text, written at once; false when the pigeon is gone or the write failed.
bool StoreBottomText(Database& db, qint32 idDuif, const QString& text);

}  // namespace avola
