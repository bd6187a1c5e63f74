// What the demo centre gets for its letters and labels: every client on the address-label list,
// and a few English-speaking owners beside the Dutch, French and German ones, so that the
// status letters come out in all four languages, by e-mail and on paper.
#pragma once

namespace avola {

class Database;

struct DemoMailingSummary {
    int onLabelList = 0;  // clients flagged for the address labels
    int byMail = 0;       // owners whose status letter goes by e-mail
    int onPaper = 0;      // owners whose status letter is printed
};

// Runs inside the demo's own transaction (it opens none that commits apart). False with the
// reason in db.lastError().
bool FillDemoMailing(Database& db, DemoMailingSummary* summary = nullptr);

}  // namespace avola
