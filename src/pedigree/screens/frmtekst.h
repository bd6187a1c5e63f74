// The bottom text dialog: the free text printed at the bottom of a pigeon's pedigree sheet.
#pragma once

#include "app/screens/ModalDialog.h"

class QPlainTextEdit;

namespace avola {

// Exchange.Key = the pigeon's current text. Confirmed -> Exchange.Value = the text as typed (a
// text of spaces only is the empty text). The dialog writes nothing; the editor stores it.
class frmtekst : public ModalDialog {
    Q_OBJECT
public:
    explicit frmtekst(Session& session, QWidget* parent = nullptr);

    QPlainTextEdit* editor() const { return m_text; }
    // Update [F10].
    void update();

protected:
    // Enter starts a new line in the text, as in any text editor.
    void enterPressed(QWidget* field) override;

private:
    QPlainTextEdit* m_text = nullptr;
};

}  // namespace avola
