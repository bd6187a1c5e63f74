/*
 * Fixed catalogues of the columns the pigeon and race listings can show, their default layouts and
 * the choice lists used to filter them. Each catalogue is built once as a function-local static
 * and returned by reference. CatalogueOf picks one by kind, and any kind other than Pigeons gets
 * the race catalogue. The choice functions share one list index: ListingChoiceEntries runs the
 * statement for it, ListingChoiceLabel gives its caption, and ListingChoiceText finds one
 * identifier in it.
 */
#include "app/core/Texts.h"
#include "data/core/Database.h"
#include "data/core/Values.h"
#include "races/core/Listings.h"

#include <QSqlQuery>

namespace avola {

const ListingCatalogue& PigeonListingCatalogue()
{
    // The country code's caption has a number of its own: the centre's older number for it
    // names the race register.
    static const ListingCatalogue catalogue{{
                                                {5012, "Country Code", 100008, 1354, "CTRY", "LandCode"},
                                                {1259, "Badge", 1025, 1355, "BADGE", "RingCode"},
                                                {1260, "Sex (Short)", 202008, 1356, "SEX", "GeslachtKort"},
                                                {1261, "Sex (Long)", 3020, 1356, "SEX", "Geslacht"},
                                                {1262, "Color", 4025, 1357, "COLOR", "Kleur"},
                                                {1263, "Status (Short)", 205010, 1358, "STATUS", "StatusKort"},
                                                {1264, "Status (Long)", 6025, 1358, "STATUS", "Status"},
                                                {1265, "Housing", 7015, 1359, "HOUSING", "HokNummer"},
                                                {1266, "Department", 8025, 1360, "DEPARTMENT", "Afdeling"},
                                                {1267, "Race Entries", 109020, 1361, "#RE", "RE"},
                                                {1268, "Total Prizes", 110020, 1278, "#TP", "TP"},
                                                {1269, "Prizes by 2", 111020, 1279, "#P2", "P2"},
                                                {1270, "Prizes by 3", 112020, 1280, "#P3", "P3"},
                                                {1271, "Prizes by 4", 113020, 1281, "#P4", "P4"},
                                                {1272, "Prizes by 5", 114020, 1282, "#P5", "P5"},
                                                {1273, "Prizes by 10", 115020, 1283, "#P10", "P10"},
                                                {1274, "Best Result", 116020, 1284, "BR", "BR"},
                                                {1275, "Best Coefficient", 117025, 1285, "BC", "BC"},
                                                {1276, "Total Prize Money", 118020, 1286, "TPM", "TPM"},
                                                {1277, "Name", 19025, 1287, "NAME", "Naam"},
                                            },
                                            QStringLiteral("WBP")};
    return catalogue;
}

const ListingCatalogue& RaceListingCatalogue()
{
    // Built once like the pigeon catalogue. The five points entries stop at their heading and give
    // no field name.
    static const ListingCatalogue catalogue{{
                                                {1288, "Arrival Time", 100010, 1322, "ARRIVAL", "Aankomst"},
                                                {1289, "Distance Code", 1030, 1323, "DISTANCE", "Coding"},
                                                {1290, "Ranking", 102015, 1324, "RANKING", "Plaats"},
                                                {1291, "Coefficient", 103020, 1325, "COEFFICIENT", "Coefficient"},
                                                {1292, "Date", 4018, 1326, "DATE", "Datum"},
                                                {1293, "Participants", 105015, 1327, "PARTICIPANTS", "Deelnemers"},
                                                {1294, "Formula", 6030, 1328, "FORMULA", "Formule"},
                                                {1295, "Marked", 107010, 1329, "MARKED", "Getekend"},
                                                {1296, "Bet", 108020, 1330, "BET", "Inzet"},
                                                {1297, "Category (Short)", 209010, 1331, "CATEGORY", "Lettercode"},
                                                {1298, "Race Location", 10040, 1332, "RACE LOCATION", "Losplaats"},
                                                {1299, "Release Time", 111015, 1333, "RELEASE", "Lostijd"},
                                                {1300, "Gain", 112020, 1334, "GAIN", "Opbrengst"},
                                                {1301, "Region (Short)", 213010, 1335, "REGION", "RegioKort"},
                                                {1302, "Badge Number", 14025, 1336, "BADGE NUMBER", "Ringcode"},
                                                {1303, "Speed", 115020, 1337, "SPEED", "Snelheid"},
                                                {1304, "Speed 1st", 116020, 1338, "SPEED 1ST", "Snelheid1"},
                                                {1305, "Points 'Belgische Duivensport'", 117020, 1339, "'BD'"},
                                                {1306, "Points 'De Gouden Duif'", 118020, 1340, "'GD'"},
                                                {1307, "Points 'De ReisDuif'", 119020, 1341, "'RD'"},
                                                {1308, "Points 'La Vie Colombophile'", 120020, 1342, "'VC'"},
                                                {1309, "Points 'Avola'", 121020, 1343, "'Avola'"},
                                                {1310, "Sex (Short)", 222008, 1344, "SEX", "GeslachtKort"},
                                            },
                                            QStringLiteral("WBR")};
    return catalogue;
}

const ListingCatalogue& CatalogueOf(ListingKind kind)
{
    // Anything other than Pigeons, including an unexpected kind, falls to the race catalogue.
    return kind == ListingKind::Pigeons ? PigeonListingCatalogue() : RaceListingCatalogue();
}

ListingLayout DefaultListingLayout(ListingKind kind)
{
    ListingLayout l;
    if (kind == ListingKind::Pigeons) {
        // Eleven filter texts each, kept by position, so an entry's place must match the order the
        // filters are read in; unused positions are null strings.
        l.filters = {QString(),
                     QString(),
                     QStringLiteral("0"),
                     QStringLiteral("9999"),
                     QStringLiteral("0"),
                     QStringLiteral("9999999"),
                     QStringLiteral("1"),
                     QStringLiteral("PIGEON LST"),
                     QStringLiteral("0"),
                     QStringLiteral("9999"),
                     QString()};
    } else {
        l.filters = {QString(),
                     QString(),
                     QStringLiteral("1"),
                     QStringLiteral("999999"),
                     QStringLiteral("1"),
                     QStringLiteral("99"),
                     QStringLiteral("1"),
                     QStringLiteral("RACE RESULTS"),
                     QString(),
                     QString(),
                     QString()};
    }
    return l;
}

namespace {

// The statements behind the choice lists, in the order templates keep their identifiers.
const char* const kPigeonChoices[] = {
    "SELECT IDGeslacht, Geslacht FROM Geslacht ORDER BY Geslacht",
    "SELECT IDkleur, Kleur FROM Kleur ORDER BY Kleur",
    "SELECT IDStatus, Status FROM Status ORDER BY Status",
    "SELECT IDHok, HokNummer FROM Hok ORDER BY HokNummer",
};
// Both arrays must hold at least kChoiceLists statements, because list is checked only against
// that count. The race distance codes are ordered by key and the other lists by name.
const char* const kRaceChoices[] = {
    "SELECT IDCode, Coding FROM LosplaatsCodering ORDER BY IDCode",
    "SELECT IDKategorie, Kategorie FROM Kategorie ORDER BY Kategorie",
    "SELECT IDLosplaats, Losplaats FROM Losplaats ORDER BY Losplaats",
    "SELECT IDRegio, Regio FROM Regio ORDER BY Regio",
};

}  // namespace

QVector<ListingChoice> ListingChoiceEntries(Database& db, ListingKind kind, int list)
{
    QVector<ListingChoice> entries;
    // An index outside the lists, or a failed select, gives an empty list instead of an error.
    if (list < 0 || list >= kChoiceLists) return entries;
    const char* sql = kind == ListingKind::Pigeons ? kPigeonChoices[list] : kRaceChoices[list];
    auto q = db.select(QString::fromLatin1(sql));
    if (!q) return entries;
    while (q->next()) entries.push_back({q->value(0).toInt(), NullToText(q->value(1))});
    return entries;
}

QString ListingChoiceLabel(ListingKind kind, int list)
{
    if (kind == ListingKind::Pigeons) {
        // Any index other than 0 to 2, negatives included, gets the last caption of the kind.
        switch (list) {
            case 0:
                return Text(5023, "Sex");
            case 1:
                return Text(5024, "Color");
            case 2:
                return Text(5025, "Status");
            default:
                return Text(5026, "Housing");
        }
    }
    switch (list) {
        case 0:
            return Text(5027, "Distance");
        case 1:
            return Text(5028, "Category");
        case 2:
            return Text(5029, "Race Location");
        default:
            return Text(5030, "Region");
    }
}

QString ListingChoiceText(Database& db, ListingKind kind, int list, int id)
{
    // A negative identifier gives empty text without querying. Otherwise the whole list is read on
    // each call and the first row with the identifier wins; an unknown identifier also gives empty
    // text.
    if (id < 0) return QString();
    for (const ListingChoice& c : ListingChoiceEntries(db, kind, list))
        if (c.id == id) return c.text;
    return QString();
}

}  // namespace avola
