// A small centre for the owners' web page: two owners with an account each (one reads Dutch),
// their pigeons (one with a script tag for a name), a race they both flew and a condition check.
#pragma once

#include "../pigeons/PigeonFixture.h"
#include "clients/core/InternetAccounts.h"

namespace avola::test {

// Row ids filled in by FillWebCentre; a zero means that row was never made.
struct WebCentre {
    int jan = 0, marie = 0;                  // the owners
    int snelle = 0, script = 0, blauwe = 0;  // Jan's two pigeons and Marie's
    int race = 0;
};

// Inline, so every translation unit shares one definition; the browser test expects this name back
// as plain text.
inline const char* kScriptName = "<script>alert(1)</script>";

// Fills an open, empty centre. It returns false at the first step that fails, which can leave the
// centre partly filled, so callers must stop on false.
inline bool FillWebCentre(Database& db, WebCentre* c)
{
    c->jan = AddClient(db, "Peeters", "Jan");
    c->marie = AddClient(db, "Dumon", "Marie");
    const int hok = AddHousing(db, "H12", "Noord", "1");
    if (!c->jan || !c->marie || !hok) return false;
    if (!db.exec("UPDATE Klanten SET Taal = '1' WHERE IDklant = :id", {{":id", c->marie}})) return false;
    c->snelle = AddPigeon(db, {.ring = "1001", .hok = hok, .owner = c->jan, .naam = "Snelle"});
    c->script = AddPigeon(db, {.ring = "1002", .hok = hok, .owner = c->jan, .naam = kScriptName, .sex = 2});
    // Only Blauwe sets land and year, which lets the browser test check that Marie's ring
    // NL24-2001 stays off Jan's list.
    c->blauwe =
        AddPigeon(db, {.land = "NL", .jaar = "24", .ring = "2001", .hok = hok, .owner = c->marie, .naam = "Blauwe"});
    if (!c->snelle || !c->script || !c->blauwe) return false;
    if (!AddCondition(db, c->snelle, "2026-04-02", 4)) return false;
    if (!db.exec("INSERT INTO Losplaats (IDLosplaats, Losplaats, X, Y, Codering) VALUES (1, 'Orleans', 1.9, 47.9, 2)"))
        return false;
    c->race = 1;
    if (!db.exec("INSERT INTO Wedstrijd (IDWedstrijd, Datum, IDLocation, IDRegio, IDKategorie, IDFormule, Deelnemers) "
                 "VALUES (1, '2026-05-10', 1, 1, 1, 0, 812)"))
        return false;
    // Race 1 results: Snelle is placed 3rd and Blauwe 1st. The browser test looks for Snelle's
    // speed 1234.567 and points 2480 on its page.
    const struct {
        int pigeon, place, centre, points;
        double speed;
    } entries[] = {{c->snelle, 3, 2, 2480, 1234.567}, {c->blauwe, 1, 1, 2500, 1301.5}};
    // Incremented per row, so the two details get the keys 1 and 2.
    int key = 1;
    for (const auto& e : entries)
        if (!db.exec("INSERT INTO WedstrijdDetail (IDWedstrijdDetail, IDWedstrijd, IDDuif, Plaats, AvolaPlaats, "
                     "AvolaPunten, Snelheid) VALUES (:id, 1, :d, :p, :c, :pt, :s)",
                     {{":id", key++},
                      {":d", e.pigeon},
                      {":p", e.place},
                      {":c", e.centre},
                      {":pt", e.points},
                      {":s", e.speed}}))
            return false;
    // Both accounts are saved with upper-case logins and passwords. The browser test signs in with
    // "da000001"/"demo1" and expects to get in, and the rate-limit test counts failures against
    // DA000001.
    InternetAccounts accounts(db);
    return accounts.save(c->jan, "DA000001", "DEMO1") == AccountSave::Saved &&
           accounts.save(c->marie, "DA000002", "GEHEIM") == AccountSave::Saved;
}

}  // namespace avola::test
