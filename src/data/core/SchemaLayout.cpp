// Schema version 1: the centre's tables as the register has always named them. Keys are
// integers numbered by the program; yes/no columns hold -1/0 (checked, so a stray 1 that
// "Actief = -1" would never find is refused); dates are ISO texts, NULL when there is no
// date; other texts default to ''. This layout is frozen: a change of layout is a new
// numbered step in Schema.cpp, never an edit here.
#include "data/core/SchemaLayout.h"

#include "data/core/Database.h"

#include <QStringList>

namespace avola {

namespace {

// Lays out version 1 of the centre's database on SQLite or PostgreSQL, and supplies the trigger
// builders that later numbered steps call. Small helpers each render one column declaration as
// text. table() passes every declaration through ColumnForEngine, so one list of columns serves
// both engines. CreateLayoutVersion1 creates the table groups, then the indexes, then four refusal
// triggers for each 0-means-none pointer. CreateRefusalTrigger and CreateVersionTrigger hide the
// engine difference: SQLite gets a WHEN clause, and the server gets a plpgsql function that its
// trigger calls.
QString L(const char* s)
{
    return QLatin1String(s);
}

// Column declarations, written so that PostgreSQL reads them as well.
QString key(const char* n)
{
    // SQLite makes this column the rowid. On a server it is a plain integer key with no default,
    // so every insert must supply the number itself.
    return L(n) + L(" INTEGER PRIMARY KEY");
}
QString text(const char* n)
{
    // The '' default means a column left out of an INSERT reads as an empty text, not NULL.
    // Callers can then compare it without IS NULL.
    return L(n) + L(" TEXT DEFAULT ''");
}
QString date(const char* n)
{
    // There is no default here, unlike text(): a date that was never set stays NULL. On a server,
    // ColumnForEngine still adds the "C" collation, because the declaration ends in the word TEXT.
    return L(n) + L(" TEXT");
}  // ISO date (or time of day); NULL = none
QString integer(const char* n, int byDefault = 0)
{
    // byDefault is written as is. AvolaPlaats uses 999999, AvolaPunten 2500 and Ronde 1; every
    // other integer column starts at 0.
    return L(n) + L(" INTEGER DEFAULT ") + QString::number(byDefault);
}
QString single(const char* n)
{
    // This is 8 bytes in SQLite. ColumnForEngine turns it into DOUBLE PRECISION on a server, so
    // both engines hold the same precision.
    return L(n) + L(" REAL DEFAULT 0");
}
QString money(const char* n)
{
    // This is already DOUBLE PRECISION on both engines, so ColumnForEngine leaves it alone: its
    // rest starts with neither REAL nor TEXT.
    return L(n) + L(" DOUBLE PRECISION DEFAULT 0");
}
QString yesNo(const char* n)
{
    // The NOT NULL and the CHECK together allow exactly -1 or 0. An insert of 1 or NULL is refused
    // by the engine, and the statement fails.
    return L(n) + L(" SMALLINT NOT NULL DEFAULT 0 CHECK (") + L(n) + L(" IN (-1, 0))");
}
// A relation SQLite keeps: the row pointed at must exist, and cannot go while it is named.
QString ref(const char* n, const char* parent, const char* parentKey)
{
    // NOT NULL means the row must name a real parent. Unlike pointer(), 0 is no way out here: a 0
    // with no parent row 0 is refused.
    return L(n) + L(" INTEGER NOT NULL REFERENCES ") + L(parent) + L(" (") + L(parentKey) + L(")");
}
// A 0-means-none pointer: kept by the triggers of its SoftRelation.
QString pointer(const char* n)
{
    // No engine relation is declared, so 0 can stand for "none". Only the triggers built by
    // CreateSoftRelation check that a nonzero value names an existing row.
    return L(n) + L(" INTEGER DEFAULT 0");
}

bool table(Database& db, const char* name, const QStringList& columns)
{
    QStringList rendered;
    // Every declaration goes through ColumnForEngine, including hand-written ones such as Login's.
    // So a TEXT column gets the server collation wherever it comes from.
    for (const QString& c : columns) rendered << ColumnForEngine(db, c);
    return db.exec(L("CREATE TABLE ") + L(name) + L(" (") + rendered.join(L(", ")) + L(")"));
}

bool index(Database& db, const char* name, const char* on, const char* columns)
{
    // columns is pasted in verbatim, so a caller can pass several columns, like "LandCode, Jaar,
    // RingCode", or a DESC order.
    return db.exec(L("CREATE INDEX ") + L(name) + L(" ON ") + L(on) + L(" (") + L(columns) + L(")"));
}

SoftRelation soft(const char* t, const char* c, const char* p, const char* pk, const char* ck)
{
    // The arguments fill the SoftRelation in order: pointing table, pointing column, parent table,
    // parent key, and the pointing table's own key.
    return {L(t), L(c), L(p), L(pk), L(ck)};
}

const QVector<SoftRelation>& version1Relations()
{
    // The lambda builds the list once, on the first call; every later call returns the same
    // vector. That makes 19 relations: one owner, fifteen pedigree pointers and three others.
    static const QVector<SoftRelation> relations = [] {
        QVector<SoftRelation> r;
        r << soft("Duiven", "IDEigenaar", "Klanten", "IDklant", "IDDuif");
        // IDOuders and the fourteen IDGraad columns all point at Afstamming. Each one gets its own
        // four triggers, named after the column.
        for (const char* c :
             {"IDOuders", "IDGraad21", "IDGraad22", "IDGraad31", "IDGraad32", "IDGraad33", "IDGraad34", "IDGraad41",
              "IDGraad42", "IDGraad43", "IDGraad44", "IDGraad45", "IDGraad46", "IDGraad47", "IDGraad48"})
            r << soft("Duiven", c, "Afstamming", "IDAfstamming", "IDDuif");
        r << soft("Medicatie", "IDDuif", "Duiven", "IDDuif", "IDMedicatie");
        r << soft("Medicatie", "IDhok", "Hok", "IDHok", "IDMedicatie");
        r << soft("Losplaats", "Codering", "LosplaatsCodering", "IDCode", "IDLosplaats");
        return r;
    }();
    return relations;
}

bool referenceTables(Database& db)
{
    // These tables come first because Duiven, Kweek, Wedstrijd and Product reference them. On a
    // server, a REFERENCES clause needs its parent table to exist already.
    return table(db, "Kleur",
                 {key("IDkleur"), text("Kleur"), text("KleurEN"), text("KleurNL"), text("KleurFR"), text("KleurD")}) &&
           table(db, "Geslacht",
                 {key("IDGeslacht"), text("Geslacht"), text("GeslachtKort"), text("GeslachtEN"), text("geslachtNL"),
                  text("GeslachtFr"), text("GeslachtD"), text("GeslachtKortEN"), text("GeslachtKortNL"),
                  text("GeslachtKortFr"), text("GeslachtKortD")}) &&
           table(db, "Status",
                 {key("IDStatus"), text("Status"), text("StatusKort"), text("StatusEN"), text("StatusNL"),
                  text("StatusFR"), text("StatusD"), text("StatusKortEn"), text("StatusKortNL"), text("StatusKortFR"),
                  text("StatusKortD"), yesNo("Actief"), yesNo("Vast")}) &&
           table(db, "Regio",
                 {key("IDRegio"), text("Regio"), text("RegioKort"), text("RegioEN"), text("RegioNL"), text("RegioFR"),
                  text("RegioD"), text("RegioKortEN"), text("RegioKortNL"), text("RegioKortFR"), text("RegioKortD"),
                  yesNo("Vast")}) &&
           table(db, "Kategorie",
                 {key("IDKategorie"), text("Kategorie"), text("Lettercode"), text("KategorieEN"), text("KategorieNL"),
                  text("KategorieFR"), text("KategorieD"), text("LettercodeEN"), text("LettercodeNL"),
                  text("LettercodeFR"), text("LettercodeD"), yesNo("Vast")}) &&
           table(db, "LosplaatsCodering",
                 {key("IDCode"), text("Coding"), text("CodingEN"), text("CodingNL"), text("CodingFr"), text("CodingD"),
                  yesNo("Vast")}) &&
           table(db, "Formule",
                 {key("IDFormule"), text("Formule"), text("FormuleEN"), text("FormuleNL"), text("FormuleFr"),
                  text("FormuleD")}) &&
           table(db, "VaccinatieType", {key("IDVaccin"), text("VaccinatieType")});
}

bool clientTables(Database& db)
{
    // Klanten is created here, before pigeonTables. Eigenaar's ref to Klanten needs it to exist on
    // a server.
    return table(db, "Vertegenwoordiger",
                 {key("IDVT"), text("Naam"), text("Adres"), text("Gemeente"), single("Commisie")}) &&
           table(db, "Klanten", {key("IDklant"),       integer("Kontakt"),
                                 text("KlantNummer"),  text("Naam"),
                                 text("Voornaam"),     text("Adres"),
                                 text("Postcode"),     text("Gemeente"),
                                 text("Provincie"),    text("Land"),
                                 text("Telefoon"),     text("Prive"),
                                 text("Fax"),          text("GSM"),
                                 text("Email"),        text("BankNaam"),
                                 text("BankAdres"),    text("Bankrekening"),
                                 text("KredietKaart"), text("BetaalKaart"),
                                 text("Taal"),         yesNo("ReclameBord"),
                                 yesNo("StuurKaart"),  date("GeboorteDatum"),
                                 date("Intekening"),   integer("TussenPersoon"),
                                 integer("Info"),      text("Opmerking"),
                                 yesNo("Vlag")}) &&
           // The internet database may be another file whose Klanten does not hold every client,
           // so the login names its client without a declared relation.
           table(db, "Login", {key("IDklant"), L("Login TEXT DEFAULT '' UNIQUE"), text("Password")}) &&
           table(db, "Betaalkaarten", {key("IDkaart"), text("KaartNummer")}) &&
           table(db, "Transactie", {key("IDTransactie")});
}

bool pigeonTables(Database& db)
{
    // The Geslacht, Kleur, Status and Hok references are hard relations. The owner, the parents
    // and the ancestors are pointers, because a pigeon may have none of them.
    QStringList duiven = {key("IDDuif"),
                          text("LandCode"),
                          text("Jaar"),
                          text("RingCode"),
                          text("Ringcompleet"),
                          text("Naam"),
                          date("Geboortedatum"),
                          ref("IDGeslacht", "Geslacht", "IDGeslacht"),
                          ref("IDKleur", "Kleur", "IDkleur"),
                          ref("IDStatus", "Status", "IDStatus"),
                          ref("IDHok", "Hok", "IDHok"),
                          pointer("IDEigenaar"),
                          date("Sinds"),
                          text("ELCode"),
                          yesNo("EnkelSpeler"),
                          yesNo("ReserveDuif"),
                          integer("InzetWedstrijd"),
                          money("Prijs"),
                          text("Opmerking"),
                          text("StamboomTekst"),
                          date("LaatsteWijziging"),
                          yesNo("Geopend"),
                          pointer("IDOuders")};
    // These fourteen ancestor pointers follow IDOuders. Their indexes are added by a later step,
    // so the delete triggers on Afstamming can seek them.
    for (const char* c : {"IDGraad21", "IDGraad22", "IDGraad31", "IDGraad32", "IDGraad33", "IDGraad34", "IDGraad41",
                          "IDGraad42", "IDGraad43", "IDGraad44", "IDGraad45", "IDGraad46", "IDGraad47", "IDGraad48"})
        duiven << pointer(c);
    // Hok and Afstamming are created before Duiven, which references Hok. Duiven in turn comes
    // before Eigenaar, Toestand, Verkoop and ForSale, which reference it.
    return table(db, "Hok", {key("IDHok"), text("HokNummer"), text("Afdeling"), text("Verdieping")}) &&
           table(db, "Afstamming",
                 {key("IDAfstamming"), text("Duiver"), text("LandDuiver"), text("JaarDuiver"), text("Duivin"),
                  text("LandDuivin"), text("JaarDuivin")}) &&
           table(db, "Duiven", duiven) &&
           table(db, "Eigenaar",
                 {key("IDEigenaar"), ref("IDDuif", "Duiven", "IDDuif"), ref("IDKlant", "Klanten", "IDklant"),
                  date("Datum"), date("Verkoop")}) &&
           table(db, "Toestand",
                 {key("IDToestand"), ref("IDDuif", "Duiven", "IDDuif"), date("Datum"), single("Keel"), single("Mest"),
                  single("Neus"), single("Ogen"), single("Pluimage"), single("Totaal")}) &&
           // One offer per pigeon: the activation finds it by IDDuif and overwrites it.
           table(db, "Verkoop",
                 {L("IDDuif INTEGER PRIMARY KEY REFERENCES Duiven (IDDuif)"), money("Price"), date("Date"),
                  yesNo("Actived")}) &&
           table(db, "ForSale", {L("IDDuif INTEGER PRIMARY KEY REFERENCES Duiven (IDDuif)"), yesNo("actived")}) &&
           table(db, "Foto", {key("IDFoto"), text("Landcode"), text("Jaar"), text("RingCode"), text("FotoFile")}) &&
           table(db, "Stamtekst",
                 {key("IDTekst"), text("Landcode"), text("Jaar"), text("RingCode"), text("Lijn1"), text("Lijn2"),
                  text("Lijn3"), text("Lijn4"), text("Lijn5"), text("Lijn6"), text("Lijn7"), text("Lijn8")});
}

bool raceTables(Database& db)
{
    // Losplaats comes before Wedstrijd, whose IDLocation references it. Its Codering is only a
    // pointer, kept by the triggers of its soft relation.
    return table(db, "Losplaats",
                 {key("IDLosplaats"), text("Losplaats"), text("Omschrijving"), text("Land"), single("X"), single("Y"),
                  pointer("Codering")}) &&
           table(db, "Wedstrijd",
                 {key("IDWedstrijd"), date("Datum"), ref("IDLocation", "Losplaats", "IDLosplaats"),
                  ref("IDRegio", "Regio", "IDRegio"), ref("IDKategorie", "Kategorie", "IDKategorie"),
                  ref("IDFormule", "Formule", "IDFormule"), date("LosTijd"), integer("Deelnemers"), integer("Inzet"),
                  single("Snelheid1"), yesNo("Training"), yesNo("OpenWedstrijd"), yesNo("Geopend")}) &&
           // A race removed from the register takes its entries with it in the same statement,
           // rather than leaving results that belong to no race.
           table(db, "WedstrijdDetail",
                 {key("IDWedstrijdDetail"), ref("IDWedstrijd", "Wedstrijd", "IDWedstrijd") + L(" ON DELETE CASCADE"),
                  ref("IDDuif", "Duiven", "IDDuif"), integer("Getekend"), text("Aankomst"), integer("Honderdsten"),
                  single("Snelheid"), integer("Plaats"), single("Coefficient"), integer("Opbrengst"),
                  integer("AvolaPlaats", 999999), integer("AvolaPunten", 2500), yesNo("OPstamboom")});
}

bool breedingAndHealthTables(Database& db)
{
    // Bakken comes before Kweek. The already created VaccinatieType comes before Product, and
    // Product before Vaccinatie, so every hard reference finds its parent table.
    return table(db, "Bakken",
                 {key("IDBak"),      text("Omschrijving"), date("KweekBegin"), date("KWeekEinde"), text("LandCodeM"),
                  text("JaarM"),     text("RingcodeM"),    text("LandcodeV"),  text("JaarV"),      text("RingCodeV"),
                  yesNo("BakOpen"),  text("Opmerking"),    date("EersteEi1"),  date("EersteEi2"),  date("EersteEi3"),
                  date("TWeedeEi1"), date("TweedeEi2"),    date("TweedeEi3"),  date("Uit1"),       date("Uit2"),
                  date("Uit3")}) &&
           table(db, "Kweek",
                 {key("IDKweek"), ref("IDBak", "Bakken", "IDBak"), text("Landcode"), text("Jaar"), text("Ringcode"),
                  ref("IDGeslacht", "Geslacht", "IDGeslacht"), ref("IDKleur", "Kleur", "IDkleur"),
                  date("GeboorteDatum"), integer("Ronde", 1)}) &&
           table(db, "Medicatie",
                 {key("IDMedicatie"), date("Datum"), text("Medicatie"), text("Aard"), integer("Hoeveelheid"),
                  single("TempInt"), single("TempExt"), single("Luchtvochtigheid"), yesNo("EnkelDuif"),
                  pointer("IDDuif"), pointer("IDhok")}) &&
           table(db, "Product", {key("IDProduct"), text("Naam"), ref("IDtype", "VaccinatieType", "IDVaccin")}) &&
           table(db, "Vaccinatie",
                 {key("IDVaccinatie"), ref("IDDuif", "Duiven", "IDDuif"), date("Datum"),
                  ref("IDProduct", "Product", "IDProduct"), ref("IDType", "VaccinatieType", "IDVaccin")});
}

// Indexes on the pointing columns (a refused delete looks there) and on the orders the
// registers are read in.
bool indexes(Database& db)
{
    // Indexes go on the pointer columns IDEigenaar, IDOuders, Codering, IDDuif and IDhok. That
    // lets a soft relation's delete trigger find a naming row by seeking, not by scanning.
    // ixAfstammingPair covers only the male side; the female side with all six texts comes in a
    // later step.
    return index(db, "ixDuivenBadge", "Duiven", "LandCode, Jaar, RingCode") &&
           index(db, "ixDuivenRingcompleet", "Duiven", "Ringcompleet") &&
           index(db, "ixDuivenELCode", "Duiven", "ELCode") && index(db, "ixDuivenHok", "Duiven", "IDHok") &&
           index(db, "ixDuivenEigenaar", "Duiven", "IDEigenaar") && index(db, "ixDuivenOuders", "Duiven", "IDOuders") &&
           index(db, "ixEigenaarDuif", "Eigenaar", "IDDuif") && index(db, "ixEigenaarKlant", "Eigenaar", "IDKlant") &&
           index(db, "ixToestandDuif", "Toestand", "IDDuif") &&
           index(db, "ixKlantenNaam", "Klanten", "Naam, Voornaam") &&
           index(db, "ixKlantenNummer", "Klanten", "KlantNummer") &&
           index(db, "ixLosplaatsCodering", "Losplaats", "Codering") &&
           index(db, "ixWedstrijdLocation", "Wedstrijd", "IDLocation") &&
           index(db, "ixWedstrijdDetailRace", "WedstrijdDetail", "IDWedstrijd") &&
           index(db, "ixWedstrijdDetailDuif", "WedstrijdDetail", "IDDuif") &&
           index(db, "ixAfstammingPair", "Afstamming", "LandDuiver, JaarDuiver, Duiver") &&
           index(db, "ixKweekBak", "Kweek", "IDBak") && index(db, "ixMedicatieDuif", "Medicatie", "IDDuif") &&
           index(db, "ixMedicatieHok", "Medicatie", "IDhok") && index(db, "ixVaccinatieDuif", "Vaccinatie", "IDDuif") &&
           index(db, "ixVaccinatieProduct", "Vaccinatie", "IDProduct");
}

}  // namespace

QString RelationRefusalText()
{
    // This matches the text SQLite reports when its own foreign key is refused.
    // CreateRefusalTrigger compares against it to give the server's refusal the foreign-key error
    // code.
    return QStringLiteral("FOREIGN KEY constraint failed");
}

const QVector<SoftRelation>& SoftRelations()
{
    // Later steps that add a 0-means-none pointer append it here as well.
    static const QVector<SoftRelation> all = [] {
        // The list starts with the version 1 relations, then adds those of later steps. A caller
        // walking SoftRelations() therefore sees every 0-means-none pointer, not only the version
        // 1 ones.
        QVector<SoftRelation> r = version1Relations();
        // Step 2: the client's representative (0 = none).
        r << soft("Klanten", "TussenPersoon", "Vertegenwoordiger", "IDVT", "IDklant");
        return r;
    }();
    return all;
}

QString ColumnForEngine(const Database& db, const QString& declaration)
{
    if (!db.isPostgres()) return declaration;
    // SQLite's REAL is 8 bytes, PostgreSQL's 4: coordinates would lose their sixth decimal. Texts
    // compare and sort byte by byte in SQLite; the "C" collation does the same on the server, so
    // both engines list the register in one order.
    const qsizetype space = declaration.indexOf(QLatin1Char(' '));
    // A declaration without a space carries no type, so there is nothing to rewrite.
    if (space < 0) return declaration;
    const QString name = declaration.left(space), rest = declaration.mid(space + 1);
    const auto startsWithWord = [&](const char* word) {
        const QLatin1String w(word);
        // The type must be a whole word, either followed by a space or at the end. So "TEXT"
        // alone, as date() writes it, matches too.
        return rest.startsWith(w) && (rest.size() == w.size() || rest[w.size()] == QLatin1Char(' '));
    };
    // For example, "X REAL DEFAULT 0" becomes "X DOUBLE PRECISION DEFAULT 0". rest.mid(4) keeps
    // everything after the four letters.
    if (startsWithWord("REAL")) return name + L(" DOUBLE PRECISION") + rest.mid(4);
    // For example, "Naam TEXT DEFAULT ''" becomes "Naam TEXT COLLATE "C" DEFAULT ''", and "Datum
    // TEXT" becomes "Datum TEXT COLLATE "C"". INTEGER, SMALLINT and DOUBLE PRECISION are returned
    // unchanged.
    if (startsWithWord("TEXT")) return name + L(" TEXT COLLATE \"C\"") + rest.mid(4);
    return declaration;
}

bool CreateRefusalTrigger(Database& db, const QString& name, const QString& table, const QString& event,
                          const QString& condition, const QString& message)
{
    // The SQLite form runs the condition in the WHEN clause. RAISE(ABORT) undoes the statement's
    // changes, and the message becomes the error text.
    if (!db.isPostgres())
        return db.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW WHEN %4 BEGIN SELECT "
                                      "RAISE(ABORT, '%5'); END")
                           .arg(name, event, table, condition, message));
    // A server trigger cannot hold a query in its WHEN, so the condition moves into the function;
    // the relation refusal keeps the foreign-key code, so the database layer reads both alike.
    const QString code = message == RelationRefusalText() ? L("foreign_key_violation") : L("check_violation");
    // The function is named after the trigger plus _check, so DropRefusalTrigger can find it. A
    // BEFORE row trigger returning NULL would silently skip the row, which is why DELETE returns
    // OLD and the others NEW.
    return db.exec(QStringLiteral("CREATE FUNCTION %1_check() RETURNS trigger LANGUAGE plpgsql AS $body$ BEGIN "
                                  "IF %2 THEN RAISE EXCEPTION USING ERRCODE = '%3', MESSAGE = '%4'; END IF; "
                                  "IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $body$")
                       .arg(name, condition, code, message)) &&
           db.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1_check()")
                       .arg(name, event, table));
}

bool DropRefusalTrigger(Database& db, const QString& name, const QString& table)
{
    // SQLite trigger names are unique across the database. The server's are per table, so it needs
    // the ON clause, and the function made alongside must be dropped too.
    if (!db.isPostgres()) return db.exec(QStringLiteral("DROP TRIGGER %1").arg(name));
    return db.exec(QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, table)) &&
           db.exec(QStringLiteral("DROP FUNCTION %1_check()").arg(name));
}

bool CreateVersionTrigger(Database& db, const QString& table, const QString& key)
{
    // SQLite cannot change NEW before the row is written, so it raises the version right after;
    // the WHEN keeps that second update from raising it again.
    if (!db.isPostgres())
        return db.exec(QStringLiteral("CREATE TRIGGER ver_%1 AFTER UPDATE ON %1 FOR EACH ROW WHEN NEW.Versie = "
                                      "OLD.Versie BEGIN UPDATE %1 SET Versie = OLD.Versie + 1 WHERE %2 = NEW.%2; END")
                           .arg(table, key));
    // This covers the same cases as the SQLite trigger. For example, an update of a row with
    // Versie 3 that leaves Versie untouched stores 4. An update that sets Versie itself keeps the
    // value it wrote, on both engines.
    return db.exec(QStringLiteral("CREATE FUNCTION ver_%1_raise() RETURNS trigger LANGUAGE plpgsql AS $body$ BEGIN "
                                  "IF NEW.Versie = OLD.Versie THEN NEW.Versie := OLD.Versie + 1; END IF; "
                                  "RETURN NEW; END $body$")
                       .arg(table)) &&
           db.exec(
               QStringLiteral("CREATE TRIGGER ver_%1 BEFORE UPDATE ON %1 FOR EACH ROW EXECUTE FUNCTION ver_%1_raise()")
                   .arg(table));
}

bool CreateSoftRelation(Database& db, const SoftRelation& r)
{
    // For example, Duiven.IDEigenaar gives the triggers rel_Duiven_IDEigenaar_insert, _update,
    // _delete and _renumber.
    const QString name = QStringLiteral("rel_%1_%2_").arg(r.table, r.column);
    // A child row may hold 0 freely. A nonzero value is refused if no parent row has that key, so
    // with no client 7, setting IDEigenaar to 7 fails.
    const QString missing = QStringLiteral("NEW.%1 <> 0 AND NOT EXISTS (SELECT 1 FROM %2 WHERE %3 = NEW.%1)")
                                .arg(r.column, r.parent, r.parentKey);
    // A parent row cannot go while any child row still holds its key. Parent key 0 is exempt,
    // matching the 0-means-none rule.
    const QString named = QStringLiteral("OLD.%1 <> 0 AND EXISTS (SELECT 1 FROM %2 WHERE %3 = OLD.%1)")
                              .arg(r.parentKey, r.table, r.column);
    const QString refusal = RelationRefusalText();
    // The child-side triggers fire only on inserts and on updates of the pointer column itself, so
    // editing other columns skips the lookup. The renumber trigger fires only when the parent key
    // really changes.
    return CreateRefusalTrigger(db, name + L("insert"), r.table, L("INSERT"), missing, refusal) &&
           CreateRefusalTrigger(db, name + L("update"), r.table, L("UPDATE OF ") + r.column, missing, refusal) &&
           CreateRefusalTrigger(db, name + L("delete"), r.parent, L("DELETE"), named, refusal) &&
           CreateRefusalTrigger(db, name + L("renumber"), r.parent, L("UPDATE OF ") + r.parentKey,
                                QStringLiteral("NEW.%1 <> OLD.%1 AND ").arg(r.parentKey) + named, refusal);
}

bool CreateLayoutVersion1(Database& db)
{
    // The && chain stops at the first failure and leaves the remaining tables uncreated. The order
    // of the groups lets each hard reference find its parent table on a server.
    if (!(referenceTables(db) && clientTables(db) && pigeonTables(db) && raceTables(db) &&
          breedingAndHealthTables(db) && indexes(db)))
        return false;
    // The triggers come last, once every table they name exists. Only the version 1 relations are
    // built here; SoftRelations() also holds pointers added by later steps.
    for (const SoftRelation& r : version1Relations())
        if (!CreateSoftRelation(db, r)) return false;
    return true;
}

bool CreateSettingsTable(Database& db)
{
    // The VARCHAR declarations do not go through table() and ColumnForEngine, so no collation is
    // added. The Naam primary key allows one value per setting name.
    return db.exec(
        QStringLiteral("CREATE TABLE Instellingen (Naam VARCHAR(50) NOT NULL PRIMARY KEY, "
                       "Waarde VARCHAR(255) NOT NULL DEFAULT '')"));
}

}  // namespace avola
