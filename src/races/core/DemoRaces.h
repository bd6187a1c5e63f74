// The demo centre's racing: training sites close to the loft beside the classic release
// sites, every site given its distance class from the loft, and two seasons of races
// (competition and training, old birds, yearlings and young birds, regional to international)
// with the centre's pigeons basketed for every race already flown. The configuration record
// of the demo holds the loft the distances are measured from.
#pragma once

namespace avola {

class Database;
struct ConfigRecord;

struct DemoRacesSummary {
    int locations = 0;  // training sites added
    int races = 0;
    int entries = 0;
    int ranked = 0;  // entries with a ranking
};

// Fills the races of a demo centre that FillDemoCentre has just written (its release sites
// are needed), inside the caller's transaction when there is one. Size N baskets 20 x N
// pigeons per race (10 x N for training), with their results computed as the entries screen
// computes them. Races to come (after today) have no entries yet.
// False with the reason in db.lastError().
bool FillDemoRaces(Database& db, int size, int taal, DemoRacesSummary* summary = nullptr);

// The demo centre's configuration record: its letterhead, the loft's position, kilometres,
// a mile of 1609 m and automatic speeds.
ConfigRecord DemoConfigRecord();

}  // namespace avola
