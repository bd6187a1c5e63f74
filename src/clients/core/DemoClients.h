// What the demo centre's address book gets on top of its clients: representatives the
// clients are linked to, and internet accounts for a few clients.
#pragma once

namespace avola {

class Database;

// Adds four representatives, links every client to one of them and gives the first five
// clients (by key) an internet account, login = client number in lower case, password
// "DEMO" + the client's key. One transaction.
bool FillDemoClientExtras(Database& db);

}  // namespace avola
