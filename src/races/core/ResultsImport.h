// The result list a race organiser sends after a big race, read from a CSV file: one line a
// pigeon with its badge, ranking and arrival (and, when given, its marks and gain). The file
// is taken whole or not at all: with any bad line nothing is written and every bad line is
// named with its number and why.
//
//     badge;ranking;arrival;marks;gain
//     BE20-1234567;12;07:45:12;1;25
//
// Comma or semicolon separated (the header line tells which), UTF-8 with or without a byte
// order mark, fields may be quoted. Badges are written as the pigeon screen writes them
// (country, year, "-", number) and matched without regard to letter case or spaces.
#pragma once

#include "data/core/Database.h"
#include "pigeons/core/PigeonRules.h"
#include "races/core/EntryStore.h"

#include <QByteArray>
#include <QVector>
#include <functional>
#include <optional>

namespace avola {

// One pigeon's line of the file, as written.
struct ResultLine {
    int line = 0;  // 1 is the header
    QString badge, ranking, arrival, marks, gain;
};

// A line that cannot be taken, and why (in the interface language).
struct LineProblem {
    int line = 0;  // 0: not a line of the file (an entry of the race that is not in it)
    QString reason;
    QString text() const;  // "Line 12: ..."
};

struct ResultsFile {
    QVector<ResultLine> lines;
    bool hasMarks = false, hasGain = false;
    QVector<LineProblem> problems;  // the file cannot be read at all, or a line is malformed
};
// Reads the file's text; blank lines are skipped.
ResultsFile ReadResultsFile(const QByteArray& content);

// A badge written as the pigeon screen writes it, in any letter case and with any spaces
// ("be 20-1234567 "), in its stored spelling: country BE, year 20, number 1234567. Nothing when
// it is not written that way (no "-", no two-character year before it, no number after it).
std::optional<Badge> ReadBadge(const QString& written);

// Reads the file into the entries of the race: pigeons of the register not yet entered are
// basketed, each listed pigeon takes the file's ranking and arrival (and marks and gain when
// the file has those columns), then the entries are stored as StoreRaceEntries stores them.
// progress(done, total) is told how far the work is and may return false to stop (nothing
// written then). entries: the race's entries to start from (stored or being edited).
struct ImportOutcome {
    bool stored = false;
    bool cancelled = false;
    int written = 0;   // entries of the race after the import
    int listed = 0;    // pigeons in the file
    int basketed = 0;  // of them, entered by the import
    QVector<LineProblem> problems;
    QString error;
};
ImportOutcome ImportRaceResults(Database& db, qint32 idWedstrijd, const QByteArray& content, QVector<RaceEntry> entries,
                                const ResultSettings& settings,
                                const std::function<bool(int done, int total)>& progress = {});

}  // namespace avola
