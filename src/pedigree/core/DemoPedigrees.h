// The demo centre's pedigrees: families of ancestors behind the registered pigeons, so that the
// pedigree editor, the parents search and the pedigree sheet have something real to show.
#pragma once

namespace avola {

class Database;

struct DemoPedigreeSummary {
    int pairs = 0;        // ancestor pairs
    int pedigrees = 0;    // pigeons with a pedigree
    int texts = 0;        // ancestor texts
    int bottomTexts = 0;  // pigeons with a text at the bottom of their sheet
};

// Gives most young pigeons of a centre that FillDemoCentre has just filled a pedigree of three
// or four generations: siblings share their parents' pair, cousins their grandparents', a share
// of the parents are the centre's own older pigeons (which then carry their own pedigree), the
// others are known only by their badge; some ancestors and pigeons have texts, in the language
// taal. Every ancestor is born before its descendants. Deterministic for a given centre; joins
// the caller's transaction. False with the reason in db.lastError().
bool FillDemoPedigrees(Database& db, int taal, DemoPedigreeSummary* summary = nullptr);

}  // namespace avola
