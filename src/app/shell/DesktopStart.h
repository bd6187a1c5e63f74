// The desktop program's start sequence, from the decimal separator to the main menu.
#pragma once

#include <QString>

namespace avola {

// What start-up says, once, when the configuration record could not be read completely.
QString DamagedConfigRecordMessage();

// Runs the program with its window; returns the exit code.
int RunDesktop();

}  // namespace avola
