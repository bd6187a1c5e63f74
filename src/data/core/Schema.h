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

// Runs the numbered upgrade steps that an older file has not had yet, in one transaction,
// after a copy of the file has been taken. A database without any table is laid out as a new
// one (in the language taal). Refused, with the reason in db.lastError(), for a file of
// another program and for a file made by a newer version.
bool UpgradeSchema(Database& db, int taal = 0);

// The same with a list of steps of one's own; backupPath receives the copy taken, if any.
bool CreateSchema(Database& db, int taal, const QVector<SchemaStep>& steps);
bool UpgradeSchema(Database& db, int taal, const QVector<SchemaStep>& steps, QString* backupPath = nullptr);

}  // namespace avola
