/*
 * Keeps the demo's fixed tables in static arrays and hands each one out as a List built from the
 * array and its length. Name and street lists come per region, and each switch reaches the Dutch
 * table by falling out of the switch. Towns carry their region, postcode, province and phone zone.
 * Release sites carry coordinates, while the Words tables hold the same text in four languages for
 * sites, departments and remarks. InLanguage picks one text by language number; CountryName and
 * LanguageLetter give each region's country text and language letter.
 */
#include "data/core/DemoNames.h"

#include <iterator>

namespace avola::demo {

namespace {

// N is deduced from the array, so each List's size follows its table as entries are added or
// removed.
template <typename T, size_t N>
List<T> list(const T (&a)[N])
{
    return {a, N};
}

// Surnames stay upper case in the register. Compound surnames keep their space, which asciiLower
// removes when building e-mail addresses.
const char* kFlemishSurnames[] = {
    "PEETERS",        "JANSSENS",  "MAES",      "JACOBS",    "MERTENS",   "WILLEMS",      "CLAES",    "GOOSSENS",
    "WOUTERS",        "DE SMET",   "VERMEULEN", "HERMANS",   "DE CLERCQ", "VAN DAMME",    "MICHIELS", "AERTS",
    "VERSTRAETE",     "DE BACKER", "CLAEYS",    "VAN HOVE",  "DE VOS",    "STEVENS",      "DE WILDE", "LAMBRECHTS",
    "VAN DEN BROECK", "SMETS",     "BAERT",     "VERHAEGEN", "DE COCK",   "VANDENBERGHE", "DECLERCK", "DEBRUYNE",
};
const char* kWalloonSurnames[] = {
    "DUBOIS",  "LAMBERT",   "DUPONT",   "MARTIN", "SIMON",   "LAURENT", "LECLERCQ", "DENIS",
    "LEMAIRE", "COLLIGNON", "FRANCOIS", "GILLET", "HENRARD", "RENARD",  "BODART",   "MASSON",
};
const char* kEastSurnames[] = {"SCHMITZ", "KRINGS", "HEINEN", "MEYER", "LENTZ", "THELEN", "CREMER", "WEBER"};
const char* kDutchSurnames[] = {
    "DE JONG", "JANSEN",  "DE VRIES", "VAN DIJK", "BAKKER", "VISSER",       "SMIT",     "MEIJER",
    "DE BOER", "MULDER",  "DE GROOT", "BOS",      "VOS",    "PETERS",       "HENDRIKS", "VAN LEEUWEN",
    "DEKKER",  "BROUWER", "DE WIT",   "DIJKSTRA", "SMITS",  "VAN DEN BERG", "KOOPMAN",  "VERHOEVEN",
};

// Every name list must stay non-empty, as pick() draws an index below its size.
const char* kFlemishFirstNames[] = {"Jan",   "Marc",  "Luc",   "Dirk",   "Patrick", "Geert", "Wim",   "Koen",
                                    "Peter", "Johan", "Bart",  "Tom",    "Erik",    "Filip", "Gert",  "Rudy",
                                    "Els",   "An",    "Sofie", "Ingrid", "Hilde",   "Karin", "Nancy", "Rita"};
const char* kWalloonFirstNames[] = {"Jean",   "Pierre",  "Michel", "Philippe", "Alain",    "Daniel",
                                    "Didier", "Thierry", "Marie",  "Nathalie", "Isabelle", "Martine"};
// The ü is stored as UTF-8 and read back through U() in the generator.
const char* kEastFirstNames[] = {"Hans", "Jürgen", "Klaus", "Norbert", "Gerda", "Monika"};
const char* kDutchFirstNames[] = {"Kees", "Henk", "Piet", "Joost",  "Willem",  "Gerrit", "Jeroen", "Sander",
                                  "Bram", "Ruud", "Anke", "Ingrid", "Marieke", "Petra",  "Wilma",  "Esther"};

// The generator appends a house number from 1 to 180 to each street.
const char* kFlemishStreets[] = {"Kerkstraat",   "Stationsstraat",     "Molenstraat", "Dorpstraat",
                                 "Nieuwstraat",  "Schoolstraat",       "Kapelstraat", "Beekstraat",
                                 "Duivenstraat", "Steenweg op Brussel"};
const char* kWalloonStreets[] = {"Rue de la Station",     "Rue du Moulin", "Grand-Rue",      "Rue des Écoles",
                                 "Chaussée de Bruxelles", "Rue du Centre", "Place communale"};
const char* kEastStreets[] = {"Hauptstraße", "Kirchstraße", "Bahnhofstraße", "Aachener Straße"};
const char* kDutchStreets[] = {"Hoofdstraat", "Kerkstraat",  "Julianastraat", "Beatrixlaan",
                               "Molenweg",    "Dorpsstraat", "Schoolstraat",  "Wilhelminastraat"};

// Each region needs at least one town, because person() draws from the towns of the drawn region.
// The length of the phone zone sets how many digits follow: Belgian zones leave nine minus their
// length, so 016 leaves six, and Dutch zones leave ten minus theirs.
const Town kTowns[] = {
    {"9000", "Gent", "Oost-Vlaanderen", "09", Country::Flanders},
    {"2000", "Antwerpen", "Antwerpen", "03", Country::Flanders},
    {"3000", "Leuven", "Vlaams-Brabant", "016", Country::Flanders},
    {"8000", "Brugge", "West-Vlaanderen", "050", Country::Flanders},
    {"3500", "Hasselt", "Limburg", "011", Country::Flanders},
    {"1500", "Halle", "Vlaams-Brabant", "02", Country::Flanders},
    {"9300", "Aalst", "Oost-Vlaanderen", "053", Country::Flanders},
    {"2800", "Mechelen", "Antwerpen", "015", Country::Flanders},
    {"8500", "Kortrijk", "West-Vlaanderen", "056", Country::Flanders},
    {"9100", "Sint-Niklaas", "Oost-Vlaanderen", "03", Country::Flanders},
    {"2300", "Turnhout", "Antwerpen", "014", Country::Flanders},
    {"3800", "Sint-Truiden", "Limburg", "011", Country::Flanders},
    {"8800", "Roeselare", "West-Vlaanderen", "051", Country::Flanders},
    {"7000", "Mons", "Hainaut", "065", Country::Wallonia},
    {"5000", "Namur", "Namur", "081", Country::Wallonia},
    {"4000", "Liège", "Liège", "04", Country::Wallonia},
    {"6000", "Charleroi", "Hainaut", "071", Country::Wallonia},
    {"7500", "Tournai", "Hainaut", "069", Country::Wallonia},
    {"1300", "Wavre", "Brabant wallon", "010", Country::Wallonia},
    {"4700", "Eupen", "Liège", "087", Country::EastBelgium},
    {"4780", "Sankt Vith", "Liège", "080", Country::EastBelgium},
    {"5611", "Eindhoven", "Noord-Brabant", "040", Country::Netherlands},
    {"4811", "Breda", "Noord-Brabant", "076", Country::Netherlands},
    {"6211", "Maastricht", "Limburg", "043", Country::Netherlands},
    {"3511", "Utrecht", "Utrecht", "030", Country::Netherlands},
    {"9711", "Groningen", "Groningen", "050", Country::Netherlands},
    {"6511", "Nijmegen", "Gelderland", "024", Country::Netherlands},
    {"7511", "Enschede", "Overijssel", "053", Country::Netherlands},
    {"4331", "Middelburg", "Zeeland", "0118", Country::Netherlands},
    {"8911", "Leeuwarden", "Friesland", "058", Country::Netherlands},
    {"2011", "Haarlem", "Noord-Holland", "023", Country::Netherlands},
};

// Flanders, Wallonia and East Belgium all draw from this list; the bank index is drawn within the
// list for the person's own region.
const char* kBelgianBanks[] = {"KBC", "BNP Paribas Fortis", "Belfius", "ING België", "Argenta", "Crelan"};
// The four entries line up by index with the four bank codes that account() writes into Dutch
// account numbers.
const char* kDutchBanks[] = {"Rabobank", "ING", "ABN AMRO", "SNS Bank"};

// About 25 in 100 owned pigeons get a name from this list, so names repeat across pigeons.
const char* kPigeonNames[] = {"KLEINE DIRK",    "BLAUWE BARON",    "GOUDEN PRINS", "DE KRACK",        "WITPEN",
                              "ROSKEN",         "DIKKEN",          "BARCELONA",    "ASDUIF",          "NEW LAURA",
                              "SUPER TITAN",    "BLAUWE JOKER",    "DE MAGISCHE",  "BLIKSEM",         "FONDKONING",
                              "JULIETTE",       "KLEINE BLAUWE",   "LIMOGES BOY",  "DONKERE PRINSES", "SNELLE JELLE",
                              "OLYMPIC JOLIEN", "DE GEBROKEN PEN", "RODE BARON",   "STERRE",          "PAU BOY"};

// Coordinates in decimal degrees (X east, Y north), WGS84, as the federations list the sites.
const ReleaseSite kSites[] = {
    {"QUIEVRAIN", 3.68, 50.40, 2, 0},      {"NOYON", 3.00, 49.58, 0, 0},
    {"CLERMONT", 2.41, 49.38, 0, 2},       {"PONT-SAINTE-MAXENCE", 2.60, 49.30, 0, 0},
    {"SOISSONS", 3.32, 49.38, 0, 2},       {"CHANTILLY", 2.47, 49.19, 0, 2},
    {"MELUN", 2.66, 48.54, 0, 1},          {"SENS", 3.28, 48.20, 0, 0},
    {"ORLEANS", 1.91, 47.90, 0, 2},        {"BLOIS", 1.33, 47.59, 0, 0},
    {"VIERZON", 2.07, 47.22, 0, 0},        {"BOURGES", 2.40, 47.08, 0, 1},
    {"CHATEAUROUX", 1.69, 46.81, 0, 1},    {"ARGENTON", 1.52, 46.59, 0, 0},
    {"LA SOUTERRAINE", 1.49, 46.24, 0, 0}, {"GUERET", 1.87, 46.17, 0, 2},
    {"LIMOGES", 1.26, 45.83, 0, 1},        {"BRIVE", 1.53, 45.16, 0, 2},
    {"TULLE", 1.77, 45.27, 0, 0},          {"VALENCE", 4.89, 44.93, 0, 2},
    {"MONTELIMAR", 4.75, 44.56, 0, 0},     {"CAHORS", 1.44, 44.45, 0, 2},
    {"AGEN", 0.62, 44.20, 0, 1},           {"MARSEILLE", 5.37, 43.30, 0, 2},
    {"NARBONNE", 3.00, 43.18, 0, 0},       {"PAU", -0.37, 43.30, 0, 1},
    {"DAX", -1.05, 43.71, 0, 2},           {"SAINT-VINCENT", -1.30, 43.66, 0, 0},
    {"PERPIGNAN", 2.90, 42.69, 0, 1},      {"BARCELONA", 2.17, 41.39, 1, 1},
};

// The release sites index this table with their country number. Each site's last two numbers must
// stay below three, because they index this table and kSiteDescriptions.
const Words kCountries[] = {
    {"FRANCE", "FRANKRIJK", "FRANCE", "FRANKREICH"},
    {"SPAIN", "SPANJE", "ESPAGNE", "SPANIEN"},
    {"BELGIUM", "BELGIË", "BELGIQUE", "BELGIEN"},
};

// A text may hold a line break, which goes into the site's description as it is.
const Words kSiteDescriptions[] = {
    {"Release on the station square.\nTransport arrives the evening before.",
     "Lossing op het stationsplein.\nTransport komt de avond voordien aan.",
     "Lâcher sur la place de la gare.\nLe transport arrive la veille au soir.",
     "Auflass auf dem Bahnhofsplatz.\nDer Transport kommt am Vorabend an."},
    {"Release at the airfield, away from power lines.", "Lossing op het vliegveld, weg van hoogspanningslijnen.",
     "Lâcher à l´aérodrome, loin des lignes à haute tension.",
     "Auflass am Flugplatz, fern von Hochspannungsleitungen."},
    {"Release on the fairground car park.", "Lossing op de parking van de kermisweide.",
     "Lâcher sur le parking du champ de foire.", "Auflass auf dem Parkplatz des Festplatzes."},
};

// The last entry must stay the race loft: unit() gives it to the last housing of each unit and
// cycles the other housings through the remaining entries.
const Words kDepartments[] = {
    {"OLD BIRDS", "OUDE DUIVEN", "VIEUX", "ALTTIERE"},
    {"YEARLINGS", "JAARLINGEN", "YEARLINGS", "JÄHRIGE"},
    {"YOUNG BIRDS", "JONGE DUIVEN", "JEUNES", "JUNGTIERE"},
    {"BREEDING", "KWEEK", "ÉLEVAGE", "ZUCHT"},
    {"RESERVE", "RESERVE", "RÉSERVE", "RESERVE"},
    {"QUARANTINE", "QUARANTAINE", "QUARANTAINE", "QUARANTÄNE"},
    {"RACE LOFT", "WEDSTRIJDHOK", "COLOMBIER DE CONCOURS", "REISESCHLAG"},
};

// About 10 in 100 owned pigeons get one of these remarks, in the language of the whole demo.
const Words kPigeonRemarks[] = {
    {"Very good orientation, always early.", "Zeer goede oriëntatie, steeds vroeg.",
     "Très bonne orientation, toujours tôt.", "Sehr gute Orientierung, immer früh."},
    {"Slight feather damage after the last race.", "Lichte veerschade na de laatste vlucht.",
     "Légers dégâts au plumage après le dernier concours.", "Leichte Gefiederschäden nach dem letzten Flug."},
    {"Owner wants a call before any sale.", "Eigenaar wil gebeld worden voor elke verkoop.",
     "Le propriétaire veut être appelé avant toute vente.", "Besitzer möchte vor jedem Verkauf angerufen werden."},
    {"Son of a national ace pigeon.", "Zoon van een nationale asduif.", "Fils d´un as-pigeon national.",
     "Sohn einer nationalen Asstaube."},
};

// About 15 in 100 persons get one of these remarks, in the demo's language rather than the
// client's own.
const Words kClientRemarks[] = {
    {"Pays by bank transfer at the end of the season.", "Betaalt per overschrijving op het einde van het seizoen.",
     "Paie par virement en fin de saison.", "Zahlt per Überweisung am Saisonende."},
    {"Prefers to be called in the evening.", "Wordt liefst ´s avonds gebeld.", "Préfère être appelé le soir.",
     "Möchte am liebsten abends angerufen werden."},
    {"Long-standing client, also breeds himself.", "Klant van het eerste uur, kweekt ook zelf.",
     "Client de longue date, élève lui-même.", "Langjähriger Kunde, züchtet auch selbst."},
};

}  // namespace

const char* InLanguage(const Words& w, int taal)
{
    // taal 1 gives w.nl, 2 gives w.fr and 3 gives w.d; any other value, 0 included, gives w.en.
    return taal == 1 ? w.nl : taal == 2 ? w.fr : taal == 3 ? w.d : w.en;
}

List<const char*> Surnames(Country c)
{
    // After the switch the Dutch table is returned, which is also what any Country value outside
    // the listed cases gets.
    switch (c) {
        case Country::Flanders:
            return list(kFlemishSurnames);
        case Country::Wallonia:
            return list(kWalloonSurnames);
        case Country::EastBelgium:
            return list(kEastSurnames);
        case Country::Netherlands:
            break;
    }
    return list(kDutchSurnames);
}

List<const char*> FirstNames(Country c)
{
    switch (c) {
        case Country::Flanders:
            return list(kFlemishFirstNames);
        case Country::Wallonia:
            return list(kWalloonFirstNames);
        case Country::EastBelgium:
            return list(kEastFirstNames);
        case Country::Netherlands:
            break;
    }
    return list(kDutchFirstNames);
}

List<const char*> Streets(Country c)
{
    switch (c) {
        case Country::Flanders:
            return list(kFlemishStreets);
        case Country::Wallonia:
            return list(kWalloonStreets);
        case Country::EastBelgium:
            return list(kEastStreets);
        case Country::Netherlands:
            break;
    }
    return list(kDutchStreets);
}

List<Town> Towns()
{
    return list(kTowns);
}
List<const char*> Banks(Country c)
{
    // All three Belgian regions share one bank list; only the Netherlands has its own.
    return c == Country::Netherlands ? list(kDutchBanks) : list(kBelgianBanks);
}
List<const char*> PigeonNames()
{
    return list(kPigeonNames);
}
List<ReleaseSite> ReleaseSites()
{
    // The sites are written in this order, taking rising Losplaats keys.
    return list(kSites);
}
List<Words> Countries()
{
    return list(kCountries);
}
List<Words> SiteDescriptions()
{
    return list(kSiteDescriptions);
}
List<Words> Departments()
{
    return list(kDepartments);
}
List<Words> PigeonRemarks()
{
    return list(kPigeonRemarks);
}
List<Words> ClientRemarks()
{
    return list(kClientRemarks);
}

// The country is written in the region's own language, so Belgian clients from different regions
// are stored under different country texts.
const char* CountryName(Country c)
{
    switch (c) {
        case Country::Flanders:
            return "België";
        case Country::Wallonia:
            return "Belgique";
        case Country::EastBelgium:
            return "Belgien";
        case Country::Netherlands:
            break;
    }
    return "Nederland";
}

const char* LanguageLetter(Country c)
{
    // Flanders and the Netherlands share N. This letter goes to the client's Taal column and is
    // separate from the demo's taal number.
    switch (c) {
        case Country::Flanders:
            return "N";
        case Country::Wallonia:
            return "F";
        case Country::EastBelgium:
            return "D";
        case Country::Netherlands:
            break;
    }
    return "N";
}

}  // namespace avola::demo
