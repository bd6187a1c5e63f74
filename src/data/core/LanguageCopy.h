// Every screen, list and report reads the plain display column of a reference table (`Kleur`,
// `Status`, ...); the four language columns beside it are only read here. Choosing a language,
// or closing the user parameters after editing the lists, copies the chosen language into the
// display columns of all seven tables. The database remembers the language of its last copy,
// so that a program started in another language (another machine's settings, a database
// brought from elsewhere) copies again before it shows a list.
#pragma once

#include <QString>

namespace avola {

class Database;

// The suffix of the language columns copied for a language: 1 "NL", 2 "FR", 3 "D", anything
// else "EN". A German centre sees its lists in German like every other language.
QString CopiedLanguageSuffix(int taal);

// Fills every display column of Geslacht, Kleur, Status, Regio, LosplaatsCodering, Kategorie
// and Formule (in that order) from its language column for taal; a null or blank language
// text gives the empty text, and remembers taal as the language of the copy. One transaction:
// false (db.lastError() says why) changes nothing.
bool CopyLanguageColumns(Database& db, int taal);

// The Taal of the last copy, or -1 when the database does not know it (never copied yet).
int CopiedLanguage(Database& db);

// At start-up: copies only when taal differs from the language of the last copy. copied (when
// given) says whether it did. False when a copy was needed and failed (nothing changed).
bool FollowLanguage(Database& db, int taal, bool* copied = nullptr);

}  // namespace avola
