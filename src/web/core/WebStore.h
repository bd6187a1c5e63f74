// What the owners' web page reads, and only reads: the account behind a login, and an owner's
// own pigeons, results and races. Every query that shows a pigeon or a race names the signed-in
// owner, so a key typed into an address never reaches another owner's data.
#pragma once

#include "data/core/Database.h"

#include <QDate>
#include <QVector>
#include <optional>

namespace avola {

// Opens an existing centre for the web page on a connection that can only read: the engine
// refuses every write on it, and the file is left exactly as it was.
bool OpenReadOnly(Database& db, const QString& path, QString* error);

struct WebAccount {
    qint32 IDklant = 0;
    QString login;  // as stored
    QString hash;   // the stored Argon2id hash
};
// The account of a typed login: the exact login when one is stored, else the only one that
// differs from it in letter case alone (logins are client numbers, typed on a phone).
std::optional<WebAccount> FindWebAccount(Database& accounts, const QString& typedLogin);

struct WebOwner {
    qint32 IDklant = 0;
    QString name;  // "Voornaam Naam"
    int taal = 0;  // 0 English, 1 Dutch, 2 French, 3 German
};
std::optional<WebOwner> LoadWebOwner(Database& db, qint32 idKlant);

struct WebPigeon {
    qint32 IDDuif = 0;
    QString badge, name, sex, colour, status, housing;
    QDate born;
    qint32 IDFoto = 0;  // 0: no picture row
    QString fotoFile;
};
// The owner's current pigeons (race-only series left out), by badge; names in language taal.
QVector<WebPigeon> OwnerWebPigeons(Database& db, qint32 idKlant, int taal);
// One pigeon, only when the owner owns it now.
std::optional<WebPigeon> OwnerWebPigeon(Database& db, qint32 idKlant, qint32 idDuif, int taal);

struct WebResult {
    qint32 IDWedstrijd = 0;
    QDate date;
    QString race;  // the release location
    QString badge, pigeonName;
    qint32 IDDuif = 0;
    int place = 0, centrePlace = 0;  // 0: not ranked
    double speed = 0;
    qint64 points = 0;
};
// The pigeon's race entries, newest first.
QVector<WebResult> PigeonWebResults(Database& db, qint32 idDuif);

struct WebCondition {
    QDate date;
    double throat = 0, droppings = 0, nose = 0, eyes = 0, plumage = 0, total = 0;
};
// The pigeon's condition checks, newest first.
QVector<WebCondition> PigeonWebConditions(Database& db, qint32 idDuif);

struct WebRace {
    qint32 IDWedstrijd = 0;
    QDate date;
    QString location;
    int participants = 0;
    QVector<WebResult> results;  // the owner's pigeons in it
};
// The centre's latest races (trainings left out), newest first, each with the entries of the
// owner's current pigeons.
QVector<WebRace> RecentWebRaces(Database& db, qint32 idKlant, int count);

}  // namespace avola
