/*
 * Shows one client or contact record at a time from the database the session currently selects, by
 * keeping an ordered key list and an index into it. reload fetches the keys and positions the
 * index, showCurrent loads that row into the form, and refreshButtons enables the actions that
 * fit. Editing swaps the menu button row for the Update/Cancel row: update validates and saves
 * through the store, and cancel re-reads the remembered row. The find, database-choice and
 * internet dialogs hand back their answers through the session's dialog result and exchange
 * values.
 */
#include "clients/screens/frmKlanten.h"

#include "app/core/Dates.h"
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/Captions.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MaskedEdit.h"
#include "app/screens/MessageBox.h"
#include "app/screens/ScreenLayout.h"
#include "app/screens/StaleRecordMessage.h"
#include "clients/core/ClientRules.h"
#include "clients/screens/ClientForm.h"
#include "clients/screens/frmInternet.h"
#include "clients/screens/frmKiesKlant.h"
#include "clients/screens/frmKlantDatabase.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace avola {

frmKlanten::frmKlanten(Session& session, MainFrame& frame, OwnersPigeonsOpener openOwnersPigeons)
    : Screen(session, frame), m_store(session.db()), m_openOwnersPigeons(std::move(openOwnersPigeons))
{
    setObjectName(QStringLiteral("frmKlanten"));
    m_form = new ClientForm(session, this);
    m_form->setRepresentatives(m_store.representatives());
    m_form->setChannels(ChannelList(session.settings().Taal));

    // Buttons take no focus, so clicking one leaves the caret in the form field. The key table
    // below presses these same buttons.
    auto button = [this](const QString& caption, const char* name, ButtonRow* panel, void (frmKlanten::*slot)()) {
        auto* b = new QPushButton(caption, panel);
        b->setObjectName(QLatin1String(name));
        b->setFocusPolicy(Qt::NoFocus);
        panel->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    auto* buttons = new QWidget(this);
    auto* rows = new QVBoxLayout(buttons);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* menuPanel = new ButtonRow(buttons);
    m_menuPanel = menuPanel;
    cmdNew = button(CaptionNew(), "cmdNew", menuPanel, &frmKlanten::newRow);
    cmdEdit = button(CaptionEdit(), "cmdEdit", menuPanel, &frmKlanten::editRow);
    cmdDelete = button(CaptionDelete(), "cmdDelete", menuPanel, &frmKlanten::deleteRow);
    cmdInternet = button(Text(3270, "Internet Login [F6]"), "cmdInternet", menuPanel, &frmKlanten::internetLogin);
    cmdFind = button(Text(3271, "Find [F7]"), "cmdFind", menuPanel, &frmKlanten::find);
    cmdPigeons = button(Text(3272, "Current Pigeons [F8]"), "cmdPigeons", menuPanel, &frmKlanten::currentPigeons);
    cmdTransfer = button(Text(3273, "Transfer Client [F9]"), "cmdTransfer", menuPanel, &frmKlanten::transfer);
    cmdDatabase = button(Text(3274, "Database [F11]"), "cmdDatabase", menuPanel, &frmKlanten::chooseDatabase);
    cmdMenu = button(CaptionMenu(), "cmdMenu", menuPanel, &frmKlanten::closeScreen);
    auto* updatePanel = new ButtonRow(buttons, Qt::AlignRight);
    m_updatePanel = updatePanel;
    cmdUpdate = button(CaptionUpdate(), "cmdUpdate", updatePanel, &frmKlanten::update);
    cmdCancel = button(CaptionCancel(), "cmdCancel", updatePanel, &frmKlanten::cancel);
    rows->addWidget(menuPanel);
    rows->addWidget(updatePanel);
    LayOutScreen(this, m_form, buttons);

    // The menu keys act only while browsing and F10/Escape only while editing: the panel
    // that is hidden takes its buttons, and so their keys, with it.
    setKeyTable({
        {Qt::Key_F2, cmdNew},
        {Qt::Key_F3, cmdEdit},
        {Qt::Key_F4, cmdDelete},
        {Qt::Key_F6, cmdInternet},
        {Qt::Key_F7, cmdFind},
        {Qt::Key_F8, cmdPigeons},
        {Qt::Key_F9, cmdTransfer},
        {Qt::Key_F10, cmdUpdate},
        {Qt::Key_F11, cmdDatabase},
        {Qt::Key_F12, cmdMenu},
        {Qt::Key_Escape, cmdCancel},
        {Qt::Key_PageUp, nullptr, [this] { move(-1); }},
        {Qt::Key_PageDown, nullptr, [this] { move(+1); }},
    });

    // Every opening starts with the clients, on the first by name.
    session.clientDatabase() = ClientsDatabase;
    // Starts in browse mode, which hides the update row, and reload(0) then places the list on its
    // first key.
    setEditing(false);
    reload(0);
}

QString frmKlanten::headerTitle() const
{
    // Depends on the session's database choice, so chooseDatabase pushes the title to the frame
    // again after a switch.
    return session().clientDatabase() == ContactsDatabase ? Text(1132, "CONTACT INFORMATION")
                                                          : Text(1133, "CLIENT INFORMATION");
}

void frmKlanten::activated()
{
    refreshButtons();
}

int frmKlanten::currentId() const
{
    // QVector::value gives 0 for an index outside the list, and -1 marks an empty list, so both
    // cases yield 0.
    return m_index >= 0 ? m_keys.value(m_index) : 0;
}

void frmKlanten::reload(int positionOn)
{
    // Positions on positionOn while it is still in the key list, otherwise on the first key. For
    // keys [12, 7, 30], a positionOn of 7 gives index 1, while 0 or a removed 99 gives index 0; an
    // empty list gives -1.
    m_keys = m_store.keys(session().clientDatabase());
    m_index = m_keys.isEmpty() ? -1 : 0;
    if (positionOn > 0 && m_keys.contains(positionOn)) m_index = int(m_keys.indexOf(positionOn));
    showCurrent();
    refreshButtons();
}

void frmKlanten::showCurrent()
{
    // A key whose row no longer loads leaves an empty form and a blank m_current rather than the
    // previous client.
    const auto c = m_index >= 0 ? m_store.load(m_keys[m_index]) : std::nullopt;
    m_current = c.value_or(Client{});
    m_form->show(c ? &m_current : nullptr);
}

void frmKlanten::refreshButtons()
{
    // Only Edit, Delete, Internet, Transfer and Pigeons are touched here. Internet Login applies
    // only to clients, Transfer only to contacts, and Current Pigeons also needs the opener the
    // shell passed in.
    const bool rows = !m_keys.isEmpty();
    cmdEdit->setEnabled(rows);
    cmdDelete->setEnabled(rows);
    cmdInternet->setEnabled(rows && session().clientDatabase() == ClientsDatabase);
    cmdTransfer->setEnabled(rows && session().clientDatabase() == ContactsDatabase);
    cmdPigeons->setEnabled(rows && bool(m_openOwnersPigeons));
}

void frmKlanten::setEditing(bool editing)
{
    m_editing = editing;
    m_form->setEditing(editing);
    m_menuPanel->setVisible(!editing);
    m_updatePanel->setVisible(editing);
}

void frmKlanten::move(int step)
{
    if (m_editing || m_keys.isEmpty()) return;
    // Clamps at both ends without wrapping: with three keys and index 2, Page Down gives qBound(0,
    // 3, 2) = 2, so nothing reloads.
    const int to = qBound(0, m_index + step, int(m_keys.size()) - 1);
    if (to == m_index) return;
    m_index = to;
    showCurrent();
}

void frmKlanten::newRow()
{
    // The key shown before editing, so cancel can return to it. It is 0 on an empty list, which
    // sends cancel to the first row.
    m_remembered = currentId();
    m_isNew = true;
    m_current = Client{};
    m_current.Kontakt = session().clientDatabase();
    setEditing(true);
    m_form->clearForNew();
    m_form->txtVoornaam()->setFocus();
}

void frmKlanten::editRow()
{
    if (m_index < 0) return;
    m_remembered = currentId();
    m_isNew = false;
    setEditing(true);
    m_form->txtVoornaam()->setFocus();
}

void frmKlanten::update()
{
    // Checks run in this order: name, date of birth, subscription date. The first failure shows
    // its message, focuses its field and returns with the screen still in edit mode.
    Client c = m_form->edited(m_current);
    if (c.Naam.trimmed().isEmpty()) {
        ShowMessage(Text(2013, "The name of the client is mandatory !"), MsgExclamation, QStringLiteral("Manager"));
        m_form->txtNaam()->setFocus();
        return;
    }
    bool ok = true;
    // Only the ok flag is used; the parsed value is discarded.
    ParseDisplayDate(m_form->txtGeboorteDatum()->text(), &ok);
    if (!ok) {
        ShowMessage(Text(2014, "Invalid date of birth entered !"), MsgExclamation, ManagementTitle());
        m_form->txtGeboorteDatum()->setFocus();
        return;
    }
    ParseDisplayDate(m_form->txtIntekening()->text(), &ok);
    if (!ok) {
        ShowMessage(Text(2970, "Invalid subscription date entered !"), MsgExclamation, ManagementTitle());
        m_form->txtIntekening()->setFocus();
        return;
    }
    c.KredietKaart = FormatCreditCard(c.KredietKaart);
    c.Kontakt = session().clientDatabase();
    // A failed save leaves the screen editing, so the user can retry or cancel. Only the Reload
    // answer to a stale record leaves edit mode, repositioning on this key or, if it is gone, on
    // the first row.
    if (!m_store.save(c, m_isNew)) {
        if (m_store.stale() != StaleRow::No) {
            // Changed or removed on another workstation: nothing was stored.
            if (AskAboutStaleRecord(m_store.stale()) == StaleChoice::Reload) {
                setEditing(false);
                reload(c.IDklant);
            }
            return;
        }
        ShowMessage(TwoPartMessage(Text(2971, "The client could not be saved !"), m_store.lastError()), MsgExclamation,
                    ManagementTitle());
        return;
    }
    setEditing(false);
    // A new row takes its place in the list by name; it stays the current one.
    if (m_isNew) m_keys = m_store.keys(session().clientDatabase());
    // For an edited row the key list is not re-read, so the saved key is looked up in the existing
    // order.
    m_index = int(m_keys.indexOf(c.IDklant));
    showCurrent();
    refreshButtons();
}

void frmKlanten::cancel()
{
    setEditing(false);
    // Re-reading the remembered key discards the form's changes. After a cancelled new row, it
    // returns to the row shown before.
    reload(m_remembered);
}

void frmKlanten::deleteRow()
{
    if (m_index < 0) return;
    if (ShowMessage(Text(1134, "Delete currently selected client from the database ?"), MsgYesNo | MsgQuestion,
                    ManagementTitle()) != AnswerYes)
        return;
    // A count below 1 means nothing was removed, which the message puts down to data still linked
    // to the client. The list then stays where it was.
    if (m_store.remove(currentId()) < 1) {
        ShowMessage(TwoPartMessage(Text(2011, "The selected client cannot be removed from the database !"),
                                   Text(2012, "There is still data connected to the client ...")),
                    MsgExclamation, ManagementTitle());
        return;
    }
    reload(0);
}

void frmKlanten::transfer()
{
    if (ShowMessage(Text(1135, "Transfer contact to client database ?"), MsgYesNo | MsgQuestion, ManagementTitle()) !=
            AnswerYes ||
        m_index < 0)
        return;
    if (!m_store.transferToClients(currentId()))
        ShowMessage(TwoPartMessage(Text(2971, "The client could not be saved !"), m_store.lastError()), MsgExclamation,
                    ManagementTitle());
    // The list reloads whether or not the transfer succeeded, and lands on the first key.
    reload(0);
}

void frmKlanten::find()
{
    frmKiesKlant picker(session(), this);
    picker.exec();
    // An id that is not among the keys of the database shown falls back to the first row.
    if (session().dialogResult() != DialogConfirmed || m_keys.isEmpty()) return;
    const int id = session().exchange().Value.toInt();
    m_index = m_keys.contains(id) ? int(m_keys.indexOf(id)) : 0;
    showCurrent();
}

void frmKlanten::chooseDatabase()
{
    frmKlantDatabase choice(session(), this);
    choice.exec();
    if (session().dialogResult() != DialogConfirmed) return;
    // Any Value other than ContactsDatabase selects the clients.
    session().clientDatabase() =
        session().exchange().Value.toInt() == ContactsDatabase ? ContactsDatabase : ClientsDatabase;
    frame().setHeaderTitle(headerTitle());
    reload(0);
}

void frmKlanten::internetLogin()
{
    if (m_index < 0) return;
    const int id = currentId();
    // The internet dialog takes the client's key from the exchange Key. A confirmed result reloads
    // the list and stays on that client.
    session().exchange().Key = id;
    frmInternet account(session(), this);
    account.exec();
    if (session().dialogResult() == DialogConfirmed) reload(id);
}

void frmKlanten::currentPigeons()
{
    if (m_index >= 0 && m_openOwnersPigeons) m_openOwnersPigeons(currentId());
}

}  // namespace avola
