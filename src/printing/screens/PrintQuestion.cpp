#include "printing/screens/PrintQuestion.h"

#include "app/core/Texts.h"
#include "app/screens/MessageBox.h"

namespace avola {

QString PrintQuestion(const QString& document, const QString& deviceName)
{
    // One text with places for both names, so each language orders the sentence its own way.
    return Text(3206, "Print %1 on [%2] ?").arg(document, deviceName);
}

PrintAnswer AskPrint(const QString& question)
{
    switch (ShowMessage(question, MsgYesNo | MsgQuestion | MsgPreview, ManagementTitle())) {
        case AnswerYes:
            return PrintAnswer::Print;
        case AnswerPreview:
            return PrintAnswer::Preview;
        default:
            return PrintAnswer::No;
    }
}

}  // namespace avola
