// The status letter on paper: the owner's address where a window envelope shows it, then the
// letter in a fixed-pitch font so that its columns of badges and statuses line up. A long
// list of pigeons goes on over further sheets, each headed with the owner's name and the page.
#pragma once

#include "mailing/core/StatusLetter.h"

namespace avola {

class PrintSurface;

namespace letterprint {
inline constexpr double AddressX = 100;   // the address lines start here
inline constexpr double AddressTop = 30;  // name line; street, town, province, country, fax follow
inline constexpr double AddressStep = 5;
inline constexpr double TextTop = 80;       // the letter starts one line below
inline constexpr double ContinuedTop = 15;  // the heading of a following sheet
inline constexpr double BottomMargin = 12;  // kept free at the foot of every sheet
inline constexpr double FontSize = 10;
inline constexpr char FontName[] = "Courier New";
}  // namespace letterprint

// Prints one owner's letter (its text as StatusLetterText wrote it) as one document's pages,
// in the print quality given (0 leaves the printer's own).
void PrintStatusLetter(PrintSurface& s, const OwnerLetter& owner, const QString& letterText, int printQuality = 0);

}  // namespace avola
