#include "data/core/Schema.h"

#include "data/core/Database.h"

namespace avola {

bool CreateSchema(Database& db, int /*taal*/) { return db.isOpen(); }

bool UpgradeSchema(Database& db) { return db.isOpen(); }

}  // namespace avola
