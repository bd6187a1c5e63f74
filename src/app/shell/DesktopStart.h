// The desktop program's start sequence, from the decimal separator to the main menu.
#pragma once

namespace avola {

// Runs the program with its window; returns the exit code.
int RunDesktop();

}  // namespace avola
