// The pieces the numbered schema steps are made of: the first layout of the centre's tables,
// the relations where 0 means "none", and the fixed reference rows. Only the schema steps and
// the integrity check use this header.
#pragma once

#include <QString>
#include <QVector>

namespace avola {

class Database;

// A pointer column that holds 0 (or nothing) for "none" and otherwise the key of a parent row.
// A foreign key cannot say that, so triggers keep it: a pointer to a missing row is refused,
// and so is deleting (or renumbering) a parent that a pointer still names.
struct SoftRelation {
    QString table;      // the table holding the pointer
    QString column;     // the pointer column
    QString parent;     // the table pointed at
    QString parentKey;  // its key column
    QString childKey;   // the key of the pointing table, to name rows in reports
};

// Every 0-means-none pointer of the current layout.
const QVector<SoftRelation>& SoftRelations();

// The refusal text of the triggers: the same words SQLite uses for a foreign key, so the
// database layer reports both kinds of refusal alike ("0 rows deleted").
QString RelationRefusalText();

// A column declaration of the layout ("Naam TEXT DEFAULT ''") in the engine's own types.
QString ColumnForEngine(const Database& db, const QString& declaration);

// A trigger that refuses a change (event: INSERT, UPDATE OF columns, DELETE) with message when
// condition holds (a program text on NEW/OLD); SQLite and PostgreSQL spell it differently.
// A message equal to RelationRefusalText() is reported as a relation refusal on both.
bool CreateRefusalTrigger(Database& db, const QString& name, const QString& table, const QString& event,
                          const QString& condition, const QString& message);
// Removes a trigger made by CreateRefusalTrigger (on the server, with its function).
bool DropRefusalTrigger(Database& db, const QString& name, const QString& table);

// A trigger that raises the row version column Versie of table by one on every update of a row
// that does not set it itself, so a change from any screen or workstation counts. key is the
// table's key column.
bool CreateVersionTrigger(Database& db, const QString& table, const QString& key);

// Lays out the triggers of one 0-means-none pointer. Later steps that add such a pointer
// call this for it (and add it to SoftRelations()).
bool CreateSoftRelation(Database& db, const SoftRelation& relation);

// Schema version 1: every table, relation and index of the first layout.
bool CreateLayoutVersion1(Database& db);

// Schema version 2: Instellingen, the settings that belong to the centre's database rather than
// to one machine (Naam, Waarde as text).
bool CreateSettingsTable(Database& db);

// The fixed rows of the reference tables in four languages, with the display columns in the
// language taal (1 Dutch, 2 French, anything else English).
bool InsertReferenceRows(Database& db, int taal);

}  // namespace avola
