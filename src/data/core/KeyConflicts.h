// The keys a centre's data must hold once only, and the rows of an older file that break that
// rule. The database backs the rule itself (unique indexes, declared relations); a file whose
// rows already break it is not changed behind the staff's back: the rows are listed so that
// they can be put right.
#pragma once

#include <QString>
#include <QVector>

namespace avola {

class Database;

struct KeyConflicts {
    // Pigeons that share a badge, in its stored spelling (trimmed, upper case).
    struct Badge {
        QString land, jaar, ring;
        QVector<qint32> pigeons;  // IDDuif, ascending
    };
    // Pigeons that share a transponder code.
    struct Transponder {
        QString code;
        QVector<qint32> pigeons;
    };
    // A client whose representative is not in the list of representatives.
    struct Representative {
        qint32 client = 0;   // IDklant
        qint32 missing = 0;  // the IDVT it names
    };
    QVector<Badge> badges;
    QVector<Transponder> transponders;
    QVector<Representative> representatives;

    bool empty() const { return badges.isEmpty() && transponders.isEmpty() && representatives.isEmpty(); }
    // A plain English account, one line per conflict (at most `lines` lines, then a count).
    QString describe(int lines = 12) const;
};

// Reads the pigeons and clients and lists every conflict; nothing is written.
KeyConflicts FindKeyConflicts(Database& db);

// Schema step 2: badge parts and transponder codes in their one stored spelling, unique indexes
// on the badge triple and on the transponder code where one is given, the client's
// representative as a relation (0 = none), and fixed reference rows that keep their key and
// their Actief flag. Refused, with the conflicts as its reason, when the file holds any.
bool ApplyUniqueKeysStep(Database& db);

}  // namespace avola
