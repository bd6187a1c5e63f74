/*
 * Turns a stale row into one of two choices by showing a message box. A removed record only gets
 * an OK notice and always yields KeepEditing. A changed record, or a race's changed entries, gets
 * a Yes/No question whose answer decides between reloading and going back to editing.
 */
#include "app/screens/StaleRecordMessage.h"

#include "app/core/Texts.h"
#include "app/screens/MessageBox.h"

namespace avola {

StaleChoice AskAboutStaleRecord(StaleRow stale, bool entries)
{
    // Deleted is tested first because nothing is left to reload. Any other StaleRow value falls
    // through to the Yes/No question.
    if (stale == StaleRow::Deleted) {
        ShowMessage(TwoPartMessage(Text(5952,
                                        "This record was removed on another workstation since you opened it. "
                                        "Your changes have not been saved."),
                                   Text(5953,
                                        "What you typed stays on the screen, so you can copy it; then "
                                        "cancel the edit.")),
                    MsgOk | MsgExclamation, ManagementTitle());
        return StaleChoice::KeepEditing;
    }
    const QString what = entries ? Text(5951,
                                        "The entries of this race were changed on another workstation since "
                                        "you opened them. Your changes have not been saved.")
                                 : Text(5950,
                                        "This record was changed on another workstation since you opened it. "
                                        "Your changes have not been saved.");
    const int answer =
        ShowMessage(TwoPartMessage(what, Text(5954,
                                              "Reload it as it is stored now? Yes: reload; what you typed is "
                                              "lost. No: go back to editing and keep what you typed, so you "
                                              "can copy it.")),
                    MsgYesNo | MsgExclamation, ManagementTitle());
    // Any answer other than AnswerYes maps to KeepEditing, so what was typed is dropped only on an
    // explicit Yes.
    return answer == AnswerYes ? StaleChoice::Reload : StaleChoice::KeepEditing;
}

}  // namespace avola
