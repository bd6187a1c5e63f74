// A page that shows a printer is set up right: the centre's address block, texts placed left,
// right and centred at known millimetres, each report font with the Symbol tick, a framed
// paragraph, a box, a circle and the page number.
#pragma once

namespace avola {

class PrintSurface;
struct ConfigRecord;

// Fixed places on the test page (millimetres), so a printed page can be measured.
namespace testpage {
inline constexpr double TitleY = 60;
inline constexpr double RuleY = 68;
inline constexpr double AlignY = 75;
inline constexpr double LeftX = 15;
inline constexpr double RightMargin = 10;  // right-aligned at page width - 10
inline constexpr double CentredY = 82;
inline constexpr double FontsY = 95;  // one line per report font, 7 mm apart
inline constexpr double FontStep = 7;
inline constexpr double FrameTop = 140;
inline constexpr double FrameBottom = 172;
}  // namespace testpage

// Draws the page; the address block goes on the left side, or on the right.
void PrintTestPage(PrintSurface& s, const ConfigRecord& config, bool addressLeft = true);

}  // namespace avola
