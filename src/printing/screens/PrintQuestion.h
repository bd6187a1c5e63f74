// The question every print run from a screen starts with: what will be printed, and on which
// printer. The pedigree has its own wording (message 1244); every other document asks the
// neutral question here, naming itself ("Print the housing list on [PDF] ?").
#pragma once

#include <QString>

namespace avola {

// The user's answer. No: nothing is printed; Preview: the pages are shown first.
enum class PrintAnswer { No, Print, Preview };

// "Print <document> on [<device>] ?" in the interface language; document is the document's
// name as the user knows it, already translated ("the housing list").
QString PrintQuestion(const QString& document, const QString& deviceName);

// Asks the question (Yes/No/Preview, question icon) and returns the answer.
PrintAnswer AskPrint(const QString& question);
inline PrintAnswer AskPrint(const QString& document, const QString& deviceName)
{
    return AskPrint(PrintQuestion(document, deviceName));
}

}  // namespace avola
