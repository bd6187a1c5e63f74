// The fixed rows a new centre's database starts with: the reference lists in English, Dutch,
// French and German, with the keys the program relies on (status 1 active and 6 reserve,
// sexes 1-3, colour 0 for race-only pigeons, distance classes 1-4, formulas 0-3, the
// Newcastle-disease vaccine types 1 and 4). Rows with key 0 stand for "not given" and are fixed.
#include "data/core/Database.h"
#include "data/core/SchemaLayout.h"

#include <iterator>

namespace avola {

namespace {

// One text per language, in the order of the language columns (English, Dutch, French, German),
// each a UTF-8 literal.
struct Names {
    const char* en;
    const char* nl;
    const char* fr;
    const char* d;
};

// The literals are UTF-8 and several carry accented letters (Bleu écaillé, Weiß), so they are
// decoded as such.
QString U(const char* s)
{
    return QString::fromUtf8(s);
}

// The display column follows the language: 1 Dutch, 2 French, anything else English.
QString shown(const Names& n, int taal)
{
    // With taal 3 (German), the display column therefore shows the English text, while the four
    // language columns still receive all four texts.
    return U(taal == 1 ? n.nl : taal == 2 ? n.fr : n.en);
}

int yes(bool b)
{
    // Yes/no columns hold -1 for yes and 0 for no.
    return b ? -1 : 0;
}

// The vaccine types have one name column only: it is written in the centre's language.
QString inLanguage(const Names& n, int taal)
{
    // Unlike shown, this gives German its own name when taal is 3.
    return U(taal == 1 ? n.nl : taal == 2 ? n.fr : taal == 3 ? n.d : n.en);
}

void add(Params& p, const char* name, const QVariant& value)
{
    // Appends one named binding; name is a placeholder such as ":id".
    p.push_back({QLatin1String(name), value});
}

struct Colour {
    int id;
    Names name;
};
// Colours have no abbreviation and no Vast column.
const Colour kColours[] = {
    {0, {"Unknown", "Onbekend", "Inconnu", "Unbekannt"}},
    {1, {"Blue", "Blauw", "Bleu", "Blau"}},
    {2, {"Blue chequer", "Blauw gekrast", "Bleu écaillé", "Blaugehämmert"}},
    {3, {"Dark chequer", "Donker gekrast", "Écaillé foncé", "Dunkelgehämmert"}},
    {4, {"Dark", "Donker", "Foncé", "Dunkel"}},
    {5, {"Black", "Zwart", "Noir", "Schwarz"}},
    {6, {"Red", "Rood", "Rouge", "Rot"}},
    {7, {"Red chequer", "Rood gekrast", "Rouge écaillé", "Rotgehämmert"}},
    {8, {"Mealy", "Vaal", "Cendré", "Fahl"}},
    {9, {"Grizzle", "Schimmel", "Grizzle", "Schimmel"}},
    {10, {"Pied", "Gescheld", "Panaché", "Gescheckt"}},
    {11, {"White", "Wit", "Blanc", "Weiß"}},
};

struct Sex {
    int id;
    Names name;
    Names brief;
};
// The sexes start at 1 and have no key-0 row. Abbreviations differ per language: the female is F
// in English and French, V in Dutch and W in German.
const Sex kSexes[] = {
    {1, {"Male", "Doffer", "Mâle", "Täuber"}, {"M", "M", "M", "M"}},
    {2, {"Female", "Duivin", "Femelle", "Täubin"}, {"F", "V", "F", "W"}},
    {3, {"Race pigeon", "Wedstrijdduif", "Pigeon de concours", "Reisetaube"}, {"R", "W", "C", "R"}},
};

struct StatusRow {
    int id;
    Names name;
    Names brief;
    bool actief;
    bool vast;
};
// Rows 0, 1 and 6 are fixed. Statuses 1 (Active), 5 (Breeding) and 6 (Reserve) have Actief set.
const StatusRow kStatuses[] = {
    {0, {"Unknown", "Onbekend", "Inconnu", "Unbekannt"}, {"-", "-", "-", "-"}, false, true},
    {1, {"Active", "Actief", "Actif", "Aktiv"}, {"A", "A", "A", "A"}, true, true},
    {2, {"Sold", "Verkocht", "Vendu", "Verkauft"}, {"S", "V", "V", "V"}, false, false},
    {3, {"Lost", "Vermist", "Perdu", "Verloren"}, {"L", "M", "P", "L"}, false, false},
    {4, {"Deceased", "Overleden", "Décédé", "Verstorben"}, {"D", "O", "D", "T"}, false, false},
    {5, {"Breeding", "Kweek", "Élevage", "Zucht"}, {"B", "K", "E", "Z"}, true, false},
    {6, {"Reserve", "Reserve", "Réserve", "Reserve"}, {"R", "R", "R", "R"}, true, true},
};

// Rows with a name, an abbreviation and a Vast flag but no Actief; regions and categories share
// one INSERT below.
struct Coded {
    int id;
    Names name;
    Names brief;
    bool vast;
};
// Only the key-0 row is marked fixed.
const Coded kRegions[] = {
    {0, {"Unknown", "Onbekend", "Inconnu", "Unbekannt"}, {"-", "-", "-", "-"}, true},
    {1, {"International", "Internationaal", "International", "International"}, {"IN", "IN", "IN", "IN"}, false},
    {2, {"National", "Nationaal", "National", "National"}, {"NA", "NA", "NA", "NA"}, false},
    {3, {"Zonal", "Zonaal", "Zonal", "Zonal"}, {"ZO", "ZO", "ZO", "ZO"}, false},
    {4, {"Interprovincial", "Interprovinciaal", "Interprovincial", "Interprovinzial"}, {"IP", "IP", "IP", "IP"}, false},
    {5, {"Provincial", "Provinciaal", "Provincial", "Provinzial"}, {"PR", "PR", "PR", "PR"}, false},
    {6, {"Regional", "Gewestelijk", "Régional", "Regional"}, {"RE", "GE", "RE", "RE"}, false},
    {7, {"Local", "Lokaal", "Local", "Lokal"}, {"LO", "LO", "LO", "LO"}, false},
};
const Coded kCategories[] = {
    {0, {"Unknown", "Onbekend", "Inconnu", "Unbekannt"}, {"-", "-", "-", "-"}, true},
    {1, {"Old birds", "Oude duiven", "Vieux", "Alttiere"}, {"OB", "OU", "VX", "AT"}, false},
    {2, {"Yearlings", "Jaarlingen", "Yearlings", "Jährige"}, {"YL", "JA", "YE", "JR"}, false},
    {3, {"Young birds", "Jonge duiven", "Jeunes", "Jungtiere"}, {"YB", "JO", "JE", "JT"}, false},
    {4,
     {"Old birds and yearlings", "Oude en jaarlingen", "Vieux et yearlings", "Alttiere und Jährige"},
     {"OY", "OJ", "VY", "AJ"},
     false},
};

// Rows with only a name in four languages.
struct Named {
    int id;
    Names name;
};
// The distance classes the owner's list groups best results by; all four are fixed.
const Named kDistanceCodes[] = {
    {0, {"Not coded", "Niet ingedeeld", "Non classé", "Nicht eingeteilt"}},
    {1, {"Speed", "Snelheid", "Vitesse", "Kurzstrecke"}},
    {2, {"Middle distance", "Halve fond", "Demi-fond", "Mittelstrecke"}},
    {3, {"Long distance", "Fond", "Fond", "Weitstrecke"}},
    {4, {"Marathon", "Grote fond", "Grand fond", "Marathon"}},
};
// The coefficient formulas of the entries screen: the ranking r against the n participants,
// per hundred or per thousand, and for 2 and 3 also against the distance d.
const Named kFormulas[] = {
    {0,
     {"Place × 100 / participants", "Plaats × 100 / deelnemers", "Place × 100 / participants",
      "Platz × 100 / Teilnehmer"}},
    {1,
     {"Place × 1000 / participants", "Plaats × 1000 / deelnemers", "Place × 1000 / participants",
      "Platz × 1000 / Teilnehmer"}},
    {2,
     {"Place × 100 / (participants × distance)", "Plaats × 100 / (deelnemers × afstand)",
      "Place × 100 / (participants × distance)", "Platz × 100 / (Teilnehmer × Entfernung)"}},
    {3,
     {"Place × 1000 / (participants × distance)", "Plaats × 1000 / (deelnemers × afstand)",
      "Place × 1000 / (participants × distance)", "Platz × 1000 / (Teilnehmer × Entfernung)"}},
};
// Types 1 and 4 protect against Newcastle disease and print that declaration.
const Named kVaccineTypes[] = {
    {1,
     {"Paramyxovirus (Newcastle disease)", "Paramyxo (pseudovogelpest)", "Paramyxovirose (maladie de Newcastle)",
      "Paramyxovirose (Newcastle-Krankheit)"}},
    {2, {"Pigeon pox", "Pokken", "Variole du pigeon", "Taubenpocken"}},
    {3, {"Paratyphoid (salmonella)", "Paratyfus (salmonella)", "Paratyphose (salmonelle)", "Paratyphus (Salmonellen)"}},
    {4,
     {"Paramyxovirus and pox (Newcastle disease)", "Paramyxo en pokken (pseudovogelpest)",
      "Paramyxovirose et variole (maladie de Newcastle)", "Paramyxovirose und Pocken (Newcastle-Krankheit)"}},
};

// Builds the four language bindings by suffixing the prefix: languageParams(":k", ...) yields
// :kEN, :kNL, :kFR and :kD, matching each INSERT's placeholders.
Params languageParams(const char* prefix, const Names& n)
{
    const QString p = QLatin1String(prefix);
    return {{p + QStringLiteral("EN"), U(n.en)},
            {p + QStringLiteral("NL"), U(n.nl)},
            {p + QStringLiteral("FR"), U(n.fr)},
            {p + QStringLiteral("D"), U(n.d)}};
}

}  // namespace

// Fills each table in full before the next and stops at the first statement that fails, returning
// false. It returns true only when all 48 rows were written. taal chooses the text of the display
// columns and of the vaccine names.
bool InsertReferenceRows(Database& db, int taal)
{
    for (const Colour& c : kColours) {
        // For colour 0 with taal 1, the display column Kleur gets Onbekend; with taal 3 it gets
        // Unknown.
        Params p = languageParams(":k", c.name);
        add(p, ":id", c.id);
        add(p, ":shown", shown(c.name, taal));
        if (!db.exec(QStringLiteral("INSERT INTO Kleur (IDkleur, Kleur, KleurEN, KleurNL, KleurFR, KleurD) "
                                    "VALUES (:id, :shown, :kEN, :kNL, :kFR, :kD)"),
                     p))
            return false;
    }
    for (const Sex& s : kSexes) {
        // Two sets of four bindings: :gEN..:gD hold the names and :sEN..:sD the abbreviations.
        Params p = languageParams(":g", s.name) + languageParams(":s", s.brief);
        add(p, ":id", s.id);
        add(p, ":shown", shown(s.name, taal));
        // The display abbreviation follows taal too: with taal 1 the female row shows Duivin and
        // V.
        add(p, ":brief", shown(s.brief, taal));
        if (!db.exec(
                QStringLiteral("INSERT INTO Geslacht (IDGeslacht, Geslacht, GeslachtKort, GeslachtEN, geslachtNL, "
                               "GeslachtFr, GeslachtD, GeslachtKortEN, GeslachtKortNL, GeslachtKortFr, GeslachtKortD) "
                               "VALUES (:id, :shown, :brief, :gEN, :gNL, :gFR, :gD, :sEN, :sNL, :sFR, :sD)"),
                p))
            return false;
    }
    for (const StatusRow& s : kStatuses) {
        Params p = languageParams(":n", s.name) + languageParams(":s", s.brief);
        add(p, ":id", s.id);
        add(p, ":shown", shown(s.name, taal));
        add(p, ":brief", shown(s.brief, taal));
        // Actief and Vast are taken from kStatuses as -1/0.
        add(p, ":actief", yes(s.actief));
        add(p, ":vast", yes(s.vast));
        if (!db.exec(QStringLiteral("INSERT INTO Status (IDStatus, Status, StatusKort, StatusEN, StatusNL, StatusFR, "
                                    "StatusD, StatusKortEn, StatusKortNL, StatusKortFR, StatusKortD, Actief, Vast) "
                                    "VALUES (:id, :shown, :brief, :nEN, :nNL, :nFR, :nD, :sEN, :sNL, :sFR, :sD, "
                                    ":actief, :vast)"),
                     p))
            return false;
    }
    // Regions and categories differ only in table and column names, so one statement template
    // serves both; std::size supplies each row count.
    const struct {
        const char* table;
        const char* keyColumn;
        const char* nameColumn;
        const char* briefColumn;
        const Coded* rows;
        size_t count;
    } coded[] = {{"Regio", "IDRegio", "Regio", "RegioKort", kRegions, std::size(kRegions)},
                 {"Kategorie", "IDKategorie", "Kategorie", "Lettercode", kCategories, std::size(kCategories)}};
    // %3 and %4 recur: %3EN expands to RegioEN or KategorieEN, so the language columns follow from
    // the name column's stem.
    for (const auto& t : coded) {
        // Table and column names from the fixed list above.
        const QString sql = QStringLiteral(
                                "INSERT INTO %1 (%2, %3, %4, %3EN, %3NL, %3FR, %3D, %4EN, %4NL, %4FR, %4D, Vast) "
                                "VALUES (:id, :shown, :brief, :nEN, :nNL, :nFR, :nD, :sEN, :sNL, :sFR, :sD, :vast)")
                                .arg(QLatin1String(t.table), QLatin1String(t.keyColumn), QLatin1String(t.nameColumn),
                                     QLatin1String(t.briefColumn));
        // The statement text is built once per table and reused for each of its rows.
        for (size_t i = 0; i < t.count; ++i) {
            const Coded& r = t.rows[i];
            Params p = languageParams(":n", r.name) + languageParams(":s", r.brief);
            add(p, ":id", r.id);
            add(p, ":shown", shown(r.name, taal));
            add(p, ":brief", shown(r.brief, taal));
            add(p, ":vast", yes(r.vast));
            if (!db.exec(sql, p)) return false;
        }
    }
    // Every distance code is written as fixed: the statement sets Vast to -1 directly instead of
    // binding it.
    for (const Named& c : kDistanceCodes) {
        Params p = languageParams(":c", c.name);
        add(p, ":id", c.id);
        add(p, ":shown", shown(c.name, taal));
        if (!db.exec(
                QStringLiteral("INSERT INTO LosplaatsCodering (IDCode, Coding, CodingEN, CodingNL, CodingFr, CodingD, "
                               "Vast) VALUES (:id, :shown, :cEN, :cNL, :cFR, :cD, -1)"),
                p))
            return false;
    }
    // Formulas get their display text and four language names only, with no abbreviation or Vast.
    for (const Named& f : kFormulas) {
        Params p = languageParams(":f", f.name);
        add(p, ":id", f.id);
        add(p, ":shown", shown(f.name, taal));
        if (!db.exec(
                QStringLiteral("INSERT INTO Formule (IDFormule, Formule, FormuleEN, FormuleNL, FormuleFr, FormuleD) "
                               "VALUES (:id, :shown, :fEN, :fNL, :fFR, :fD)"),
                p))
            return false;
    }
    // Each vaccine type stores only its key and one name, the one inLanguage picks for taal.
    for (const Named& v : kVaccineTypes) {
        if (!db.exec(QStringLiteral("INSERT INTO VaccinatieType (IDVaccin, VaccinatieType) VALUES (:id, :name)"),
                     {{QStringLiteral(":id"), v.id}, {QStringLiteral(":name"), inLanguage(v.name, taal)}}))
            return false;
    }
    return true;
}

}  // namespace avola
