// The demo centre's breeding season: boxes with couples from the register, their egg and hatching
// dates, the youngsters ringed in them, and some youngsters already made into pigeons of the
// register with the pedigree of their couple, so that every breeding screen has something real
// to show.
#pragma once

namespace avola {

class Database;

struct DemoBreedingSummary {
    int boxes = 0;
    int openBoxes = 0;
    int youngsters = 0;
    int registered = 0;  // youngsters made into pigeons of the register
};

// Fills the breeding season of a centre that FillDemoCentre (and FillDemoPedigrees) have just
// filled: 6 + 2 x size boxes of active cocks and hens at least a year old, coupled between
// twenty-five days and half a year ago; the older ones closed after their rounds, the newer
// ones open with the dates up to today. Youngsters are ringed a week after hatching; some of the
// weaned ones are registered, their pedigree derived from their couple. Texts in the language
// taal. Deterministic for a given centre; joins the caller's transaction. False with the reason
// in db.lastError().
bool FillDemoBreeding(Database& db, int size, int taal, DemoBreedingSummary* summary = nullptr);

}  // namespace avola
