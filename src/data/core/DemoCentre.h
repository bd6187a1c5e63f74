// A believable centre to show and to measure with: clients and contacts with Belgian and
// Dutch addresses, housings, pigeons with their owners and owner history, condition checks,
// pigeons offered for sale, a series of race-only pigeons and the classic release sites with
// their coordinates and distance classes. Size N multiplies everything the centre keeps by N
// (the release sites are real places and stay one set). The same size always gives the same
// centre, apart from dates, which are taken relative to today.
#pragma once

#include <functional>

#include <QString>

namespace avola {

class Database;

struct DemoSummary {
    int clients = 0;
    int contacts = 0;
    int housings = 0;
    int pigeons = 0;     // registered pigeons with an owner
    int raceOnly = 0;    // race-only pigeons (series)
    int owners = 0;      // owner history rows
    int conditions = 0;  // condition checks
    int forSale = 0;
    int locations = 0;
};

// The centre the demo holds per unit of size.
struct DemoUnit {
    static constexpr int Clients = 60;
    static constexpr int Contacts = 20;
    static constexpr int Housings = 20;  // the last one of each unit is the race loft
    static constexpr int Pigeons = 950;
    static constexpr int RaceOnly = 50;
};

// The loft the distance classes of the demo's release sites are measured from (Halle, in
// decimal degrees like the sites).
constexpr double DemoLoftLongitude = 4.24;
constexpr double DemoLoftLatitude = 50.73;

// Fills a database that CreateSchema has just laid out, in one transaction; texts of the
// housings, remarks and sites in the language taal. False with the reason in db.lastError().
bool FillDemoCentre(Database& db, int size, int taal, DemoSummary* summary = nullptr);
// The same, telling after each unit of size how many units are written (for a progress line).
bool FillDemoCentre(Database& db, int size, int taal, DemoSummary* summary,
                    const std::function<void(int unitsDone)>& progress);

// The last step of the demo, after every filler: a pigeon's last change is never before the
// latest thing that happened to it (a condition check, a vaccination, a treatment of its own,
// a race it was entered in), so the register reads as if the staff had kept it up to date.
bool SettleDemoLastChanges(Database& db);

}  // namespace avola
