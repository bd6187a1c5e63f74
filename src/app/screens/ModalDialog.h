// The base of every modal dialog (pickers, editors, menus of buttons): it opens centred over
// the window beneath, follows the key rules of ScreenKeys.h, and leaves the session's
// DialogResult behind when it closes: 0 when confirmed, -1 when left by Escape, Cancel or
// the window's close button. The caller fills Exchange, calls exec(), and reads
// session().dialogResult() and the Exchange fields the dialog returns:
//
//     session.exchange().Key = idHok;
//     frmKiesHok dialog(session, this);
//     dialog.exec();
//     if (session.dialogResult() == DialogConfirmed) useHousing(session.exchange().Value.toInt());
//
// Inside the dialog, accept() confirms and reject() cancels; a dialog whose key table has no
// Escape row cancels on Escape. A dialog opens within the screen's work area, never larger than
// it; a dialog whose content may be tall lays it out with LayOutScreen (ScreenLayout.h) so that
// it scrolls above the buttons.
#pragma once

#include "app/screens/ScreenKeys.h"

#include <QDialog>

namespace avola {

class Session;

class ModalDialog : public QDialog {
    Q_OBJECT
public:
    explicit ModalDialog(Session& session, QWidget* parent = nullptr);

    Session& session() const { return m_session; }
    const KeyTable& keyTable() const { return m_keys->table(); }

    // Every way of closing passes here: Accepted leaves DialogResult 0, anything else -1.
    void done(int result) override;

protected:
    void setKeyTable(KeyTable table) { m_keys->setTable(std::move(table)); }
    // Enter: moves on to the next field. A dialog that confirms on Enter overrides this.
    virtual void enterPressed(QWidget* field) { SendTab(field); }
    void showEvent(QShowEvent* event) override;

private:
    Session& m_session;
    KeyDispatcher* m_keys;
};

}  // namespace avola
