// The end of every print run started from a screen: the document is sent, and the user hears
// where a PDF went or why nothing was printed.
#pragma once

namespace avola {

class PrintSurface;

// Ends the document. A file written by the PDF printer is named in an information message; a
// document that could not be sent or written is reported with the exclamation icon.
// True when the document went out (or nothing was drawn).
bool FinishPrint(PrintSurface& surface);

}  // namespace avola
