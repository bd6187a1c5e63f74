// The indexes the register is browsed and searched through, where a query must spell an
// expression exactly as the index holds it.
#pragma once

#include "data/core/Database.h"

#include <QString>

namespace avola {

// The last ten characters of a pigeon's badge number, read from the right (the quick find's
// index) as the engine's index holds them: a query must use this very text, or the index is
// not used.
QString RingCodeEndExpression(Engine engine);

}  // namespace avola
