// What Database's two engines share beneath its interface: how long a writer waits for
// another, and how a statement is spelt and treated on a server. For Database's own sources.
#pragma once

#include <QString>

namespace avola {

// How long a writer waits for another one to finish before it gives up.
inline constexpr int kBusyTimeoutMs = 10000;

// PostgreSQL's LIKE heeds letter case where SQLite's ignores it for plain letters; the
// register's searches were written for the latter. Outside quoted texts, LIKE becomes ILIKE,
// except a LIKE written `LIKE /*case-exact*/`: its pattern holds no letters (the quick find's
// digits), and the server matches LIKE twice as fast as ILIKE.
QString CaseBlindLike(const QString& sql);

// CREATE, ALTER or DROP: a statement that changes the layout the kept statements were planned on.
bool ChangesLayout(const QString& sql);

}  // namespace avola
