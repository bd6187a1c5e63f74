// The reference lists: the language copy rewrites every display column of seven tables in one
// go, and the editors add, edit and remove rows.
#include "CrashHarness.h"

#include "data/core/Database.h"
#include "data/core/LanguageCopy.h"
#include "data/core/ReferenceLists.h"
#include "data/core/Values.h"

using namespace avola;
using namespace avola::crash;

namespace {
// One display column to check: its table, the column itself, and the stem that names each
// language's column once a suffix is added.
struct Shown {
    const char* table;
    const char* display;
    const char* stem;
};
// There are eight entries over seven tables, because Status has two display columns, Status and
// StatusKort.
const Shown kShown[] = {{"Geslacht", "Geslacht", "Geslacht"},
                        {"Kleur", "Kleur", "Kleur"},
                        {"Status", "Status", "Status"},
                        {"Status", "StatusKort", "StatusKort"},
                        {"Regio", "Regio", "Regio"},
                        {"LosplaatsCodering", "Coding", "Coding"},
                        {"Kategorie", "Kategorie", "Kategorie"},
                        {"Formule", "Formule", "Formule"}};
}  // namespace

AVOLA_CRASH_DRIVER(
    QStringLiteral("language-copy"), QStringLiteral("the display columns rewritten in a language"),
    [](CrashContext& c) { return MakeCentre(c, 1); },
    [](CrashContext& c) {
        // The language index cycles 0, 1, 2, 3 with no end, so a kill can land in the middle of
        // any copy.
        for (int taal = 0;; taal = (taal + 1) % 4) CopyLanguageColumns(*c.db, taal);
    },
    [](CrashContext& c, QStringList& problems) {
        // The copy is all or nothing: every display column holds one language.
        QString language;
        // For each column, the check counts the rows where it differs from each language's column.
        // A zero count means the column holds that language on every row: if Kleur equals KleurFR
        // on all rows, found is set.
        for (const Shown& s : kShown) {
            bool found = false;
            for (const char* l : {"NL", "FR", "D", "EN"}) {
                const QString sql =
                    QStringLiteral("SELECT count(*) FROM %1 WHERE %2 <> %3%4")
                        .arg(QLatin1String(s.table), QLatin1String(s.display), QLatin1String(s.stem), QLatin1String(l));
                // When the language columns hold the same text, more than one language can give
                // zero; one match is enough.
                if (c.db->scalar(sql).toInt() != 0) continue;
                found = true;
                if (language.isEmpty()) language = QLatin1String(l);
            }
            // A column that matches no single language is reported, so a copy that stopped partway
            // through the rows shows up here.
            if (!found)
                problems
                    << QStringLiteral("%1.%2 mixes languages").arg(QLatin1String(s.table), QLatin1String(s.display));
        }
    })

AVOLA_CRASH_DRIVER(
    QStringLiteral("reference-save"), QStringLiteral("reference rows added, edited and removed"),
    [](CrashContext& c) { return MakeCentre(c, 1); },
    [](CrashContext& c) {
        for (;;) {
            // Only the first five lists that ReferenceListsShown gives are used.
            const ReferenceList list = ReferenceListsShown()[c.random() % 5];
            ReferenceStore store(*c.db, list);
            const auto rows = store.rows();
            // When the list is empty, or on one draw in three, a default row is built; otherwise
            // the last row is taken to edit or remove.
            ReferenceRow row = rows.isEmpty() || c.random() % 3 == 0 ? ReferenceRow{} : rows.last();
            // Half of the rows with a key above zero are removed, except those that isFixed
            // reports; a fixed row picked here is left alone, and the loop starts again without a
            // save.
            if (row.key > 0 && c.random() % 2 == 0) {
                if (!store.isFixed(row.key)) store.remove(row.key);
                continue;
            }
            // Every language's name and brief are overwritten, with names from "Crash 0" to "Crash
            // 99".
            for (int l = 0; l < kReferenceLanguages; ++l) {
                row.names[l] = QStringLiteral("Crash %1").arg(c.random() % 100);
                row.briefs[l] = QStringLiteral("C");
            }
            // This flips actief on whatever row is saved, yet the check below requires statuses 1
            // and 6 to keep Actief = -1.
            row.actief = !row.actief;
            store.save(row);
        }
    },
    [](CrashContext& c, QStringList& problems) {
        // Status 1 (active) and 6 (reserve) keep meaning active.
        if (c.db->scalar(QStringLiteral("SELECT count(*) FROM Status WHERE IDStatus IN (1, 6) AND "
                                        "Actief = -1"))
                .toInt() != 2)
            problems << QStringLiteral("a fixed status lost its Actief flag");
    })
