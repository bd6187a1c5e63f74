/*
 * Reads and writes the breeding boxes (Bakken) and their youngsters (Kweek), lists the register's
 * couple candidates, and turns a youngster into a register pigeon. Each save first runs the
 * database-free checks of BreedingRules and returns at once when one fails. Only then does it do
 * its lookups and writes inside one db.transaction, so a failed step leaves nothing written. The
 * outcome structs carry the check, the stored flag and the key, and the key is reset to 0 whenever
 * the transaction did not commit. MakePedigree runs CheckMakePedigree again inside its own
 * transaction before it hands the pigeon to SavePigeon and the ancestry store.
 */
#include "breeding/core/BreedingStore.h"

#include "app/core/Dates.h"
#include "data/core/Numbering.h"
#include "pedigree/core/AncestryStore.h"
#include "pigeons/core/PigeonStore.h"

namespace avola {

namespace {

// An empty text stays '' in the row, never NULL.
QString stored(const QString& text)
{
    // Only a null QString is replaced, so a null text and an empty one both reach the row as the
    // same non-null empty text.
    return text.isNull() ? QString(QLatin1String("")) : text;
}

// The column names differ per table and side (Landcode/Jaar/Ringcode in Kweek, the M- and
// V-suffixed ones in Bakken), so the caller passes them.
Badge badgeOf(const Row& r, const char* land, const char* jaar, const char* ring)
{
    return {r.text(QLatin1String(land)), r.text(QLatin1String(jaar)), r.text(QLatin1String(ring))};
}

// Shared by Youngsters, which selects Kweek.* plus joined name columns, and LoadYoungster; only
// Kweek's own columns are read here.
Youngster youngsterOf(const Row& r)
{
    Youngster y;
    y.IDKweek = qint32(r.integer(QStringLiteral("IDKweek")));
    y.IDBak = qint32(r.integer(QStringLiteral("IDBak")));
    y.badge = badgeOf(r, "Landcode", "Jaar", "Ringcode");
    y.IDKleur = qint32(r.integer(QStringLiteral("IDKleur")));
    y.IDGeslacht = qint32(r.integer(QStringLiteral("IDGeslacht")));
    y.GeboorteDatum = r.value(QStringLiteral("GeboorteDatum"));
    y.Ronde = int(r.integer(QStringLiteral("Ronde")));
    return y;
}

// SaveBox uses this to choose between UPDATE and INSERT, so a box removed while it was being
// edited is inserted again.
bool boxExists(Database& db, qint32 idBak)
{
    return db.first(QStringLiteral("SELECT IDBak FROM Bakken WHERE IDBak = :id"), {{QStringLiteral(":id"), idBak}})
        .has_value();
}

}  // namespace

QVector<BoxEntry> BreedingBoxes(Database& db)
{
    QVector<BoxEntry> boxes;
    for (const Row& r :
         db.rows(QStringLiteral("SELECT IDBak, Omschrijving FROM Bakken ORDER BY Omschrijving DESC, IDBak DESC")))
        boxes.push_back({qint32(r.integer(QStringLiteral("IDBak"))), r.text(QStringLiteral("Omschrijving"))});
    return boxes;
}

std::optional<BreedingBox> LoadBox(Database& db, qint32 idBak)
{
    const auto r =
        db.first(QStringLiteral("SELECT * FROM Bakken WHERE IDBak = :id"), {{QStringLiteral(":id"), idBak}});
    if (!r) return std::nullopt;
    BreedingBox box;
    box.IDBak = idBak;
    box.Omschrijving = r->text(QStringLiteral("Omschrijving"));
    box.male = badgeOf(*r, "LandcodeM", "JaarM", "RingcodeM");
    box.female = badgeOf(*r, "LandcodeV", "JaarV", "RingcodeV");
    // A date column holding only blanks is treated like NULL, so the screen gets an invalid
    // QVariant in both cases: "  " -> QVariant().
    for (int i = 0; i < kBoxDateCount; ++i) {
        const QVariant v = r->value(BoxDateColumn(i));
        box.dates[size_t(i)] = v.isNull() || v.toString().trimmed().isEmpty() ? QVariant() : v;
    }
    box.Opmerking = r->text(QStringLiteral("Opmerking"));
    box.BakOpen = r->yes(QStringLiteral("BakOpen"));
    return box;
}

BoxSaveOutcome SaveBox(Database& db, qint32 key, bool isNew, const BoxInput& input)
{
    BoxSaveOutcome outcome;
    // On a failed check stored stays false and IDBak stays 0, and nothing touches the database.
    outcome.check = CheckBox(input.description, input.dates);
    if (!outcome.check.passed()) return outcome;

    Params values = {
        {QStringLiteral(":omschrijving"), stored(input.description)},
        {QStringLiteral(":lm"), stored(input.male.land)},
        {QStringLiteral(":jm"), stored(input.male.jaar)},
        {QStringLiteral(":rm"), stored(input.male.ring)},
        {QStringLiteral(":lv"), stored(input.female.land)},
        {QStringLiteral(":jv"), stored(input.female.jaar)},
        {QStringLiteral(":rv"), stored(input.female.ring)},
        {QStringLiteral(":opmerking"), stored(input.remark)},
    };
    // The eleven date columns are built in BoxDate order and bound as :d0..:d10. The same lists
    // feed the UPDATE's SET clause and the INSERT's column and value lists, so both statements
    // stay aligned with BoxDateColumn.
    QStringList columns, placeholders, sets;
    for (int i = 0; i < kBoxDateCount; ++i) {
        const QString column = BoxDateColumn(i);
        const QString placeholder = QStringLiteral(":d%1").arg(i);
        // CheckBox has already accepted each text as blank or a real date, so ParseDisplayDate
        // only ever sees those two kinds of text here.
        values.push_back({placeholder, StoredDate(ParseDisplayDate(input.dates[size_t(i)]))});
        columns << column;
        placeholders << placeholder;
        sets << column + QStringLiteral(" = ") + placeholder;
    }
    outcome.stored = db.transaction([&] {
        // A box that disappeared while it was edited is stored as a new one.
        if (!isNew && boxExists(db, key)) {
            // :id is appended inside each branch because the UPDATE binds the caller's key and the
            // INSERT binds a new one.
            values.push_back({QStringLiteral(":id"), key});
            outcome.IDBak = key;
            // Exactly one changed row counts as success; any other count makes the lambda return
            // false and the transaction store nothing.
            return db.execute(QStringLiteral("UPDATE Bakken SET Omschrijving = :omschrijving, LandcodeM = :lm, "
                                             "JaarM = :jm, RingcodeM = :rm, LandcodeV = :lv, JaarV = :jv, "
                                             "RingcodeV = :rv, Opmerking = :opmerking, ") +
                                  sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE IDBak = :id"),
                              values) == 1;
        }
        // A key of 0 or below from NextIDBak is taken as failure before any row is written.
        outcome.IDBak = NextIDBak(db);
        if (outcome.IDBak <= 0) return false;
        values.push_back({QStringLiteral(":id"), outcome.IDBak});
        // BakOpen is written as -1, a nonzero value, so each new box starts open; CloseBox treats
        // any nonzero value as open.
        return db.exec(QStringLiteral("INSERT INTO Bakken (IDBak, Omschrijving, LandcodeM, JaarM, RingcodeM, "
                                      "LandcodeV, JaarV, RingcodeV, Opmerking, BakOpen, ") +
                           columns.join(QStringLiteral(", ")) +
                           QStringLiteral(") VALUES (:id, :omschrijving, :lm, :jm, :rm, :lv, :jv, :rv, :opmerking, "
                                          "-1, ") +
                           placeholders.join(QStringLiteral(", ")) + QStringLiteral(")"),
                       values);
    });
    // A caller never sees a key for a box that was not stored: an INSERT the database refuses
    // leaves stored false and IDBak 0.
    if (!outcome.stored) outcome.IDBak = 0;
    return outcome;
}

bool CloseBox(Database& db, qint32 idBak)
{
    // The BakOpen <> 0 condition makes a second close match no row and return false, just as a
    // missing key does.
    return db.execute(QStringLiteral("UPDATE Bakken SET BakOpen = 0 WHERE IDBak = :id AND BakOpen <> 0"),
                      {{QStringLiteral(":id"), idBak}}) == 1;
}

bool RemoveBox(Database& db, qint32 idBak)
{
    const Params id = {{QStringLiteral(":id"), idBak}};
    // The youngsters and the box go together or not at all.
    return db.transaction([&] {
        // The youngster delete may remove no rows (a box without youngsters), so only a negative
        // count stops it. The box delete must hit exactly one row, or the youngsters' deletion is
        // rolled back too.
        return db.execute(QStringLiteral("DELETE FROM Kweek WHERE IDBak = :id"), id) >= 0 &&
               db.execute(QStringLiteral("DELETE FROM Bakken WHERE IDBak = :id"), id) == 1;
    });
}

QVector<YoungsterLine> Youngsters(Database& db, qint32 idBak)
{
    QVector<YoungsterLine> lines;
    // The LEFT JOINs keep youngsters whose colour or sex has no matching row. IDKweek ends the
    // sort, so youngsters with equal round and badge parts keep a fixed order.
    for (const Row& r : db.rows(
             QStringLiteral("SELECT Kweek.*, Kleur.Kleur AS KleurNaam, Geslacht.GeslachtKort AS GeslachtKort FROM "
                            "(Kweek LEFT JOIN Kleur ON Kweek.IDKleur = Kleur.IDkleur) LEFT JOIN Geslacht ON "
                            "Kweek.IDGeslacht = Geslacht.IDGeslacht WHERE Kweek.IDBak = :id ORDER BY Kweek.Ronde, "
                            "Kweek.Landcode, Kweek.Ringcode, Kweek.IDKweek"),
             {{QStringLiteral(":id"), idBak}}))
        lines.push_back({youngsterOf(r), r.text(QStringLiteral("KleurNaam")), r.text(QStringLiteral("GeslachtKort"))});
    return lines;
}

std::optional<Youngster> LoadYoungster(Database& db, qint32 idKweek)
{
    const auto r =
        db.first(QStringLiteral("SELECT * FROM Kweek WHERE IDKweek = :id"), {{QStringLiteral(":id"), idKweek}});
    if (!r) return std::nullopt;
    return youngsterOf(*r);
}

// The typed badge is normalised with YoungsterBadge and the stored parts with UPPER(TRIM()), so "
// be " typed and "BE" stored match. The default exceptIDKweek of 0 excludes no row, since
// SaveYoungster only stores keys above 0.
bool YoungsterBadgeTaken(Database& db, const Badge& typed, qint32 exceptIDKweek)
{
    const Badge badge = YoungsterBadge(typed);
    return db
        .first(QStringLiteral("SELECT IDKweek FROM Kweek WHERE UPPER(TRIM(Landcode)) = :land AND "
                              "UPPER(TRIM(Jaar)) = :jaar AND UPPER(TRIM(Ringcode)) = :ring AND IDKweek <> :id"),
               {{QStringLiteral(":land"), badge.land},
                {QStringLiteral(":jaar"), badge.jaar},
                {QStringLiteral(":ring"), badge.ring},
                {QStringLiteral(":id"), exceptIDKweek}})
        .has_value();
}

YoungsterSaveOutcome SaveYoungster(Database& db, qint32 idBak, qint32 key, bool isNew, const YoungsterInput& input)
{
    YoungsterSaveOutcome outcome;
    outcome.check = CheckYoungster(input.badge, input.birthText, input.roundText);
    if (!outcome.check.passed()) return outcome;

    const Badge badge = YoungsterBadge(input.badge);
    outcome.stored = db.transaction([&] {
        // The box is loaded again inside the transaction, so a box closed or removed since the
        // dialog opened refuses the youngster and sets boxClosed.
        const auto box = LoadBox(db, idBak);
        if (!box || !box->BakOpen) {
            outcome.boxClosed = true;
            return false;
        }
        // A youngster removed while it was being edited is inserted again as a new row, as SaveBox
        // does for boxes.
        const bool update = !isNew && LoadYoungster(db, key).has_value();
        // The uniqueness check runs in the same transaction as the write. An update excludes its
        // own row; an insert passes 0 and compares against all rows.
        if (YoungsterBadgeTaken(db, badge, update ? key : 0)) {
            // The 2094 failure is set here, after CheckYoungster has passed, and it points the
            // focus at the badge number.
            outcome.check = {2094, YoungsterField::BadgeNumber};
            return false;
        }
        outcome.IDKweek = update ? key : NextIDKweek(db);
        if (outcome.IDKweek <= 0) return false;
        const Params values = {
            {QStringLiteral(":id"), outcome.IDKweek},
            {QStringLiteral(":bak"), idBak},
            {QStringLiteral(":land"), stored(badge.land)},
            {QStringLiteral(":jaar"), stored(badge.jaar)},
            {QStringLiteral(":ring"), stored(badge.ring)},
            {QStringLiteral(":kleur"), input.IDKleur},
            {QStringLiteral(":geslacht"), input.IDGeslacht},
            {QStringLiteral(":geboren"), StoredDate(ParseDisplayDate(input.birthText))},
            {QStringLiteral(":ronde"), RoundNumber(input.roundText)},
        };
        if (update)
            return db.execute(QStringLiteral("UPDATE Kweek SET IDBak = :bak, Landcode = :land, Jaar = :jaar, "
                                             "Ringcode = :ring, IDKleur = :kleur, IDGeslacht = :geslacht, "
                                             "GeboorteDatum = :geboren, Ronde = :ronde WHERE IDKweek = :id"),
                              values) == 1;
        return db.exec(QStringLiteral("INSERT INTO Kweek (IDKweek, IDBak, Landcode, Jaar, Ringcode, IDKleur, "
                                      "IDGeslacht, GeboorteDatum, Ronde) VALUES (:id, :bak, :land, :jaar, :ring, "
                                      ":kleur, :geslacht, :geboren, :ronde)"),
                       values);
    });
    // As in SaveBox, a failed save never reports a key.
    if (!outcome.stored) outcome.IDKweek = 0;
    return outcome;
}

bool RemoveYoungster(Database& db, qint32 idKweek)
{
    // Exactly one deleted row counts as success, so a key that no longer exists gives false.
    return db.execute(QStringLiteral("DELETE FROM Kweek WHERE IDKweek = :id"), {{QStringLiteral(":id"), idKweek}}) ==
           1;
}

QVector<CoupleCandidate> CoupleCandidates(Database& db, int idGeslacht)
{
    QVector<CoupleCandidate> list;
    auto q = db.select(QStringLiteral("SELECT Duiven.IDDuif, Duiven.LandCode, Duiven.Jaar, Duiven.RingCode, "
                                      "Duiven.Naam FROM Duiven INNER JOIN Status ON Duiven.IDStatus = Status.IDStatus "
                                      "WHERE Status.Actief <> 0 AND Duiven.EnkelSpeler = 0 AND Duiven.IDGeslacht = "
                                      ":sex ORDER BY Duiven.LandCode, Duiven.Jaar, Duiven.RingCode, Duiven.IDDuif"),
                        {{QStringLiteral(":sex"), idGeslacht}});
    // A query the database refused gives an empty list, the same as having no candidates.
    if (!q) return list;
    // The values are read by position, in the order of the SELECT list: key, the three badge
    // parts, then the name.
    while (q->next())
        list.push_back({q->value(0).toInt(),
                        {q->value(1).toString(), q->value(2).toString(), q->value(3).toString()},
                        q->value(4).toString()});
    return list;
}

int FindCandidate(const QVector<CoupleCandidate>& list, const Badge& badge)
{
    // A linear search in which the first match wins; -1 when no candidate carries the badge.
    for (int i = 0; i < list.size(); ++i)
        if (SameBadge(list[i].badge, badge)) return i;
    return -1;
}

MakePedigreeOutcome CheckMakePedigree(Database& db, qint32 idKweek)
{
    MakePedigreeOutcome outcome;
    const auto y = LoadYoungster(db, idKweek);
    if (!y) {
        outcome.result = MakePedigreeResult::NoYoungster;
        return outcome;
    }
    outcome.badge = y->badge;
    // The checks run in order: the register's field checks first, then the register lookup only
    // when those pass, so the message reported is always the first failure.
    outcome.check = CheckRegisterBadge(y->badge);
    if (outcome.check.passed() && BadgeTaken(db, y->badge)) outcome.check = {BadgeInUse().message};
    if (!outcome.check.passed()) {
        outcome.result = MakePedigreeResult::BadgeRefused;
        return outcome;
    }
    // A box that is gone does not stop the check: the own-badge test runs only when the box still
    // exists, and MakePedigree then fails without it.
    const auto box = LoadBox(db, y->IDBak);
    if (box && (SameAncestor(box->male, y->badge) || SameAncestor(box->female, y->badge))) {
        outcome.result = MakePedigreeResult::OwnBadge;
        return outcome;
    }
    outcome.result = MakePedigreeResult::Made;
    return outcome;
}

MakePedigreeOutcome MakePedigree(Database& db, qint32 idKweek, qint32 idHok, const QDate& today)
{
    MakePedigreeOutcome outcome;
    const bool committed = db.transaction([&] {
        // The checks are repeated inside the transaction, so any change since the caller's
        // CheckMakePedigree is caught before writing.
        outcome = CheckMakePedigree(db, idKweek);
        if (outcome.result != MakePedigreeResult::Made) return false;
        // From here on, any early return reports Failed unless a later step names a more specific
        // result.
        outcome.result = MakePedigreeResult::Failed;
        // CheckMakePedigree has just found this youngster within the same transaction, so the
        // optional holds a value.
        const Youngster y = *LoadYoungster(db, idKweek);
        const auto box = LoadBox(db, y.IDBak);
        if (!box) return false;

        // The pigeon is stored by the register's own rules: its checks, its badge spelling,
        // its key and its composed badge text.
        Pigeon p;
        p.LandCode = y.badge.land;
        p.Jaar = y.badge.jaar;
        p.RingCode = y.badge.ring;
        p.IDKleur = y.IDKleur;
        p.IDGeslacht = y.IDGeslacht;
        p.IDStatus = 1;
        p.IDHok = idHok;
        p.IDEigenaar = 0;
        p.EnkelSpeler = false;
        p.LaatsteWijziging = today.toString(Qt::ISODate);
        const SaveOutcome saved = SavePigeon(db, p, DisplayDate(y.GeboorteDatum), std::nullopt);
        if (!saved.stored) {
            // Only a refused register check becomes BadgeRefused with its message; a database
            // refusal keeps Failed.
            if (!saved.check.passed()) {
                outcome.result = MakePedigreeResult::BadgeRefused;
                outcome.check = {saved.check.message};
            }
            return false;
        }
        // p.IDDuif and p.badge() are read after SavePigeon has stored p, and the couple's badges
        // give the new pigeon its pedigree.
        const auto pointers = DerivePedigree(db, box->male, box->female, {p.IDDuif, p.badge()});
        if (!pointers || !WritePedigreePointers(db, p.IDDuif, *pointers)) return false;
        outcome.IDDuif = p.IDDuif;
        outcome.result = MakePedigreeResult::Made;
        return true;
    });
    // A Made result whose transaction did not commit becomes Failed with no key. Other results are
    // kept, since they already say why nothing was written.
    if (outcome.result == MakePedigreeResult::Made && !committed) {
        outcome.result = MakePedigreeResult::Failed;
        outcome.IDDuif = 0;
    }
    return outcome;
}

}  // namespace avola
