// The two listings the designer prints: one row per pigeon with its identity, housing and race
// statistics, and one row per race entry with the race, its location and the result. Each has
// its catalogue of fields, its filters, its footer and its data query; the designer, the
// template files and the print run are the printing area's (ListingLayout.h, ListingPrint.h).
#pragma once

#include "printing/core/ListingPrint.h"

#include <QDate>
#include <QVariant>
#include <memory>
#include <optional>

namespace avola {

class Database;

enum class ListingKind { Pigeons, RaceResults };

const ListingCatalogue& PigeonListingCatalogue();
const ListingCatalogue& RaceListingCatalogue();
const ListingCatalogue& CatalogueOf(ListingKind kind);

// A new designer's layout: no columns, the filters at their defaults, one copy.
ListingLayout DefaultListingLayout(ListingKind kind);

// A choice list of the filters: its label and its entries (identifier, text), without the
// empty "no choice" entry the designer puts first.
struct ListingChoice {
    qint32 id = -1;
    QString text;
};
QVector<ListingChoice> ListingChoiceEntries(Database& db, ListingKind kind, int list);
QString ListingChoiceLabel(ListingKind kind, int list);
// The text of the chosen entry (empty for no choice or an identifier no longer listed).
QString ListingChoiceText(Database& db, ListingKind kind, int list, int id);

// --- The pigeon listing ---------------------------------------------------------------------

struct PigeonListingRow {
    qint32 IDDuif = 0;
    QString LandCode, RingCode, Naam, GeslachtKort, Geslacht, Kleur, StatusKort, Status, HokNummer, Afdeling;
    qint32 IDGeslacht = 0, IDKleur = 0, IDStatus = 0, IDHok = 0;
    int RE = 0;                                           // race entries
    int TP = 0, P2 = 0, P3 = 0, P4 = 0, P5 = 0, P10 = 0;  // prizes per 1, 2, 3, 4, 5 and 10
    int BR = 0;                                           // best place, 0 without a ranked result
    double BC = 0;                                        // best coefficient of a ranked result
    std::optional<qint64> TPM;                            // prize money; nothing without entries
};

// The pigeons the layout's filters let through, ordered by its sort keys; one query for all.
// queryHadRecords: whether there was any pigeon at all before the filters.
QVector<PigeonListingRow> PigeonListingRows(Database& db, const ListingLayout& layout, bool* queryHadRecords = nullptr);
// Whether the row passes the range filters (prizes, prize money, race entries).
bool PassesPigeonRanges(const PigeonListingRow& row, const ListingLayout& layout);
QString PigeonListingCell(const PigeonListingRow& row, int field, QChar decimalSeparator);

// --- The race-result listing ----------------------------------------------------------------

struct RaceListingRow {
    QString Aankomst, Coding, Formule, Lettercode, Losplaats, Lostijd, RegioKort, LandCode, RingCode, GeslachtKort;
    QDate Datum;
    int Plaats = 0, Deelnemers = 0, Getekend = 0, Inzet = 0, Opbrengst = 0;
    double Coefficient = 0, Snelheid = 0, Snelheid1 = 0;
    qint32 IDLosplaats = 0, IDCode = 0, IDKategorie = 0, IDRegio = 0, IDWedstrijd = 0;
};

// Empty when the period's dates are blank or valid; otherwise the message that refuses the print.
QString RaceListingPeriodProblem(const ListingLayout& layout);
QVector<RaceListingRow> RaceListingRows(Database& db, const ListingLayout& layout, bool* queryHadRecords = nullptr);
bool PassesRaceFilters(const RaceListingRow& row, const ListingLayout& layout);
QString RaceListingCell(const RaceListingRow& row, int field, QChar decimalSeparator);

// A number with so many decimals, written with the decimal separator.
QString ListingDecimals(double value, int digits, QChar separator);

// --- Printing ---------------------------------------------------------------------------------

// The print job of a layout: the catalogue, the page and date labels and the footer lines
// telling which filters were set.
ListingPrintJob ListingJob(Database& db, ListingKind kind, const ListingLayout& layout, QChar decimalSeparator,
                           int printQuality);

// A listing read from the database, ready to print or export.
struct ListingData {
    ListingPrintJob job;
    ListingRows rows;
    QVector<PigeonListingRow> pigeons;
    QVector<RaceListingRow> results;
};
// Reads the rows (the data must outlive the use of rows.cell, which points into it).
std::shared_ptr<ListingData> ReadListing(Database& db, ListingKind kind, const ListingLayout& layout,
                                         QChar decimalSeparator, int printQuality);

// The template folder; on its first use it is made and the shipped templates are put into it.
QString ListingTemplateFolder(int taal);

// The template files that come with the program (a pigeon list by housing, a season's results),
// written into the folder in the language given (0 English ... 3 German) when no file of that
// name is there yet. Returns the number written.
int InstallShippedTemplates(const QString& folder, int taal);

}  // namespace avola
