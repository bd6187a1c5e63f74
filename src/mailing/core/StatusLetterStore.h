// Reads what the status letters need: every owner (or one) with the pigeons he still holds.
#pragma once

#include "mailing/core/StatusLetter.h"

#include <optional>

namespace avola {

class Database;

// The owners holding pigeons, each with his pigeons in status order and, within a status, in
// badge order; owners by name, then key. A pigeon still held is one of the owner's register
// pigeons (not a race-only pigeon) whose status counts as active (Status.Actief): sold, lost
// and deceased birds are not listed. idKlant 0: every owner; otherwise that owner only.
QVector<OwnerLetter> StatusLetterOwners(Database& db, qint32 idKlant = 0);

// The letter fields of one client (without pigeons), or nothing when there is no such client.
std::optional<OwnerLetter> LetterClient(Database& db, qint32 idKlant);

}  // namespace avola
