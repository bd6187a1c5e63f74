/*
 * Collects the free text for the bottom of a pedigree sheet and writes nothing itself. The
 * constructor fills the editor from Exchange.Key through EditableBottomText. Update passes the
 * typed text through BottomTextResult into Exchange.Value and accepts, and the caller stores it.
 * Enter inside the editor inserts a line break instead of running the dialog's usual Enter
 * handling.
 */
#include "pedigree/screens/frmtekst.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "pedigree/core/AncestorTexts.h"
#include "pigeons/screens/FormParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace avola {

frmtekst::frmtekst(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmtekst"));
    setWindowTitle(Text(5215, "Pedigree text"));
    auto* layout = new QVBoxLayout(this);
    QLabel* prompt =
        MakeLabel(Text(5216, "Enter the text you want to print at the bottom of the pedigree ..."), "lblPrompt", this);
    prompt->setWordWrap(true);
    layout->addWidget(prompt);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("txtTekst"));
    // Tab moves the focus to the buttons instead of inserting a tab character, so the keyboard can
    // leave the text.
    m_text->setTabChangesFocus(true);
    m_text->setPlainText(EditableBottomText(session.exchange().Key.toString()));
    m_text->setMinimumSize(480, 160);
    layout->addWidget(m_text, 1);
    auto* update = MakeButton(Text(5213, "Update [F10]"), "cmdUpdate", this);
    auto* cancel = MakeButton(Text(5211, "Cancel [ESC]"), "cmdCancel", this);
    connect(update, &QPushButton::clicked, this, &frmtekst::update);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(update);
    layout->addLayout(buttons);
    setKeyTable({{Qt::Key_F10, update}, {Qt::Key_Escape, cancel}});
    m_text->setFocus();
    // The cursor starts after the existing text, so typing continues it rather than starting at
    // the top.
    m_text->moveCursor(QTextCursor::End);
}

void frmtekst::update()
{
    session().exchange().Value = BottomTextResult(m_text->toPlainText());
    accept();
}

void frmtekst::enterPressed(QWidget* field)
{
    // The isAncestorOf test also catches the editor's child widgets, such as its viewport, which
    // may be the widget reporting the key.
    if (field == m_text || m_text->isAncestorOf(field)) {
        m_text->insertPlainText(QStringLiteral("\n"));
        return;
    }
    // Every other field keeps the dialog's default Enter behaviour.
    ModalDialog::enterPressed(field);
}

}  // namespace avola
