// The messages and titles of each reference list, in the current language: the panel title of
// the user parameters screen, its refusals and question, and the editor's checks.
#pragma once

#include "data/core/ReferenceLists.h"

#include <QString>

namespace avola {

struct ReferenceTexts {
    QString panelTitle;    // " COLOR" ...
    QString protectedRow;  // Edit of the row with key 0
    QString fixedRow;      // Delete of a fixed row: two lines with an empty line between
    QString question;      // Delete: "Warning !", the in-use warning, an empty line, the question
    QString inUse;         // the database refused the delete: two lines
    QString briefMissing;  // the abbreviation of the system language is blank (empty without one)
    QString nameMissing;   // the name of the system language is blank
};

// Looked up anew on each call, so a language change shows at once.
ReferenceTexts ReferenceTextsOf(ReferenceList list);

// The database refused a change for another reason than a relation: the reason follows.
QString DatabaseRefusedMessage(const QString& reason);

}  // namespace avola
