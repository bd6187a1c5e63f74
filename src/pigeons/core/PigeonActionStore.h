// What the pigeon actions write: housing, owner (with the owner history), condition checks,
// remarks, race bets, racing status and sale offers, and transponder codes. Every action that
// writes more than one row does so in one transaction, so a failure never leaves half a change.
#pragma once

#include "data/core/Database.h"
#include "pigeons/core/ConditionRules.h"

#include <QDate>
#include <QDateTime>
#include <QVector>

namespace avola {

// Status keys the racing status relies on.
inline constexpr qint32 kStatusActive = 1;
inline constexpr qint32 kStatusReserve = 6;

bool SetPigeonHousing(Database& db, qint32 idDuif, qint32 idHok);
// The remark as typed, trimmed ('' when none).
bool SetPigeonRemark(Database& db, qint32 idDuif, const QString& remark);
// The race bets (InzetWedstrijd) as a whole.
bool SetRaceBets(Database& db, qint32 idDuif, int inzetWedstrijd);

// A change of owner on the given day: the pigeon's owner and Sinds, the open owner row (the one
// without a Verkoop date) closed on that day, and a new owner row from that day. A pigeon
// without history only gets its new row. SameOwner (nothing written) when the client already
// owns the pigeon.
enum class OwnerChange { Changed, SameOwner, Failed };
OwnerChange ChangeOwner(Database& db, qint32 idDuif, qint32 idKlant, const QDate& day);

// A condition check as entered, with the colour, sex and status written with it.
struct ConditionEntry {
    QDate date;
    ConditionScores scores;
    qint32 IDKleur = 0, IDGeslacht = 0, IDStatus = 0;
};
// Writes the pigeon's colour, sex and status and adds the Toestand row with its total.
bool StoreCondition(Database& db, qint32 idDuif, const ConditionEntry& entry);

// Racing status from the owner's pigeon list.
// Active: status 1, no reserve, no price, and every for-sale mark cleared (ForSale and Verkoop).
bool MakeActive(Database& db, qint32 idDuif);
// Reserve: status 6 and the reserve flag; price and offer stay.
bool MakeReserve(Database& db, qint32 idDuif);
// Whether the pigeon already has a sale offer (a Verkoop row).
bool HasSaleOffer(Database& db, qint32 idDuif);
// Reserve and for sale: status 6 and the reserve flag; with writeOffer and a price above 0 also
// the pigeon's Prijs and its offer (added, or overwritten and made active again) at that time.
bool OfferForSale(Database& db, qint32 idDuif, double price, bool writeOffer, const QDateTime& at);

// A pigeon that carries a transponder code, with its badge and owner.
struct TransponderCarrier {
    qint32 IDDuif = 0;
    QString LandCode, Jaar, RingCode;
    QString owner;  // "Naam Voornaam", empty without an owner
};
// Every pigeon carrying the code (compared trimmed and upper-cased), in key order. An empty code
// is carried by nobody.
QVector<TransponderCarrier> TransponderCarriers(Database& db, const QString& code);
// Whether a pigeon other than exceptIDDuif carries the code. An empty code is never in use.
bool TransponderInUse(Database& db, const QString& code, qint32 exceptIDDuif = 0);

// Gives the pigeon the code (upper-cased; empty removes it). InUse when another pigeon carries
// it (checked in the same transaction as the write), Invalid when it is not eight characters
// 0-9/A-F.
enum class TransponderStore { Stored, InUse, Invalid, Failed };
TransponderStore AssignTransponderCode(Database& db, qint32 idDuif, const QString& code);
// Frees the code from every pigeon carrying it and, for a status key of 0 or more, gives those
// pigeons that status, in one transaction. The number of pigeons freed, or -1 on failure.
int ReuseTransponderCode(Database& db, const QString& code, qint32 statusKey);

}  // namespace avola
