// What a screen tells the user when the record they edited was changed or removed on another
// workstation since they opened it: nothing of theirs was stored, and they choose between the
// record as it is stored now and going on with what they typed.
#pragma once

#include "data/core/RowVersions.h"

namespace avola {

enum class StaleChoice {
    Reload,      // show the record as stored now; what was typed is dropped
    KeepEditing  // stay in the edit with what was typed, to copy from or cancel
};

// Shows the message for stale (Changed or Deleted) with the keys of the message box: Yes reloads,
// No (and Escape) goes back to editing. A removed record cannot be reloaded: the message only
// says so, and the answer is KeepEditing. entries: the message speaks of a race's entries
// rather than of one record.
StaleChoice AskAboutStaleRecord(StaleRow stale, bool entries = false);

}  // namespace avola
