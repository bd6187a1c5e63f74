// The demo centre's health records: the vaccine products, a paramyxo vaccination round per
// housing (up to three housings done together on one day, so a declaration may run to two
// forms), a pox round in some housings, medication courses for housings, for all pigeons of a housing
// and for single pigeons, and the follow-up condition check of each treated pigeon.
#pragma once

namespace avola {

class Database;

struct DemoHealthSummary {
    int products = 0;
    int vaccinations = 0;  // rows, one per pigeon
    int batches = 0;       // vaccination days with one product and type
    int medications = 0;   // rows
    int conditions = 0;    // follow-up condition checks
};

// Fills the health records of a demo centre whose pigeons and housings are written (joins
// the transaction the demo is written in). The same centre always gives the same records,
// apart from dates, which are taken relative to today; no record falls before a pigeon's
// birth or after today. Texts in the language taal. False with the reason in db.lastError().
bool FillDemoHealth(Database& db, int taal, DemoHealthSummary* summary = nullptr);

}  // namespace avola
