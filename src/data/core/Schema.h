// The centre's database: creating a new one and bringing an older file up to date.
//
// The layout is a list of numbered steps. A new database runs them all; an older file runs
// those it has not had yet. Either way the steps run in one transaction, so a failing step
// leaves the file as it was, and an existing file is copied before it is changed. The file
// carries Avola's application id and its step number (PRAGMA user_version); a file of
// another program, or one made by a newer Avola, is refused without being touched.
//
// To change the layout, append a step to SchemaSteps() in Schema.cpp with the next number;
// never edit a step that has been released.
#pragma once

#include <QString>
#include <QVector>
#include <functional>

namespace avola {

class Database;

struct SchemaStep {
    int version;   // the file's user_version once this step has run
    QString what;  // told in the error when the step fails
    // The step's work; taal is the language of the display columns of any reference rows it adds.
    std::function<bool(Database& db, int taal)> apply;
};

// The steps of this program, numbered 1, 2, ... without gaps.
const QVector<SchemaStep>& SchemaSteps();
// The version a file has after all steps: the last step's number.
int CurrentSchemaVersion();
// The application id that marks a file as an Avola database.
constexpr int AvolaApplicationId = 0x41766F6C;  // "Avol"

// Lays out the tables of a new, empty database with the fixed reference rows; display
// columns in the language taal. One transaction: all or nothing. Refused when the database
// already holds tables.
bool CreateSchema(Database& db, int taal);

// Why an opened file cannot be taken as a centre's database, found without changing it: it
// holds no tables (an empty file is no centre: a new centre is made only in a file the program
// has just created), it belongs to another program, it was made by a newer Avola or carries no
// layout version. Empty when the file may be opened and upgraded. Pass it to Database::open
// so that a refused file is never switched to the write-ahead log.
QString CentreFileRefusal(Database& db);
QString CentreFileRefusal(Database& db, const QVector<SchemaStep>& steps);

// Runs the numbered upgrade steps that an older file has not had yet, in one transaction,
// after a copy of the file has been taken (removed again when a step fails, since the file is
// then unchanged). Refused, with the reason in db.lastError(), for every file that
// CentreFileRefusal refuses. taal is the language of reference rows a step adds.
bool UpgradeSchema(Database& db, int taal = 0);

// The same with a list of steps of one's own; backupPath receives the copy taken, if any.
bool CreateSchema(Database& db, int taal, const QVector<SchemaStep>& steps);
bool UpgradeSchema(Database& db, int taal, const QVector<SchemaStep>& steps, QString* backupPath = nullptr);

}  // namespace avola
