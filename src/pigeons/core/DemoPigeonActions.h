// What the demo centre gets for the pigeon actions and the owner's pigeon list to show: pigeons
// entered for the large fond as well, and the for-sale marks of the pigeons on offer.
#pragma once

namespace avola {

class Database;

// Runs inside the demo's one transaction (it opens none of its own that commits apart), after
// the centre's pigeons and offers exist. Deterministic for the same centre; size and taal are
// taken for symmetry with the other fillers. False with the reason in db.lastError().
bool FillDemoPigeonActions(Database& db, int size, int taal);

}  // namespace avola
