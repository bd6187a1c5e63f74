/*
 * Shows and saves one client's internet login. InternetConnection picks the database for each read
 * and each save: the open one, or the separate file that "DBInternet" names, opened only for that
 * step. The constructor loads the current login. save passes the fields to InternetAccounts::save
 * and turns each result into acceptance, a message or a focus change. The stored password is never
 * loaded, so the password field always starts empty.
 */
#include "clients/screens/frmInternet.h"

#include "app/core/Session.h"
#include "app/core/Settings.h"
#include "app/core/Texts.h"
#include "app/screens/Captions.h"
#include "app/screens/MaskedEdit.h"
#include "app/screens/MessageBox.h"
#include "clients/core/InternetAccounts.h"
#include "data/core/Database.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace avola {

namespace {
// The accounts live in the open database unless "DBInternet" names another file; that one is
// opened for each read and each save and closed again, so a file shared with the internet
// service is never held open.
struct InternetConnection {
    // own is declared before db, so it exists before db is pointed at it. It is destroyed with the
    // connection at the end of the caller's scope.
    Database own{QStringLiteral("avola-internet-account")};
    Database* db = nullptr;
    bool ok = false;
    explicit InternetConnection(Session& session)
    {
        const QString separate = SeparateInternetDatabase(session.db().path());
        if (separate.isEmpty()) {
            db = &session.db();
            ok = db->isOpen();
            // Giving the open database an error text here lets the Failed message show a reason
            // even though nothing was attempted.
            if (!ok) db->setLastError(QStringLiteral("The database is not open."));
        } else {
            db = &own;
            // MustExist keeps a missing file from being created. The account is then reported as
            // failed.
            ok = own.open(separate, OpenMode::MustExist);
        }
    }
};
}  // namespace

frmInternet::frmInternet(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmInternet"));
    setWindowTitle(Text(3310, "Internet Login"));
    // The client's key comes from the session exchange. A key that is not a number gives 0.
    m_idKlant = session.exchange().Key.toInt();
    m_login = new MaskedEdit(session, QString(), this);
    m_login->setObjectName(QStringLiteral("txtLogin"));
    m_login->setMaxLength(10);
    m_password = new MaskedEdit(session, QStringLiteral("/> /NS "), this);
    m_password->setObjectName(QStringLiteral("txtPassword"));
    m_password->setMaxLength(10);
    m_password->setEchoMode(QLineEdit::Password);
    m_update = new QPushButton(CaptionUpdate(), this);
    m_update->setObjectName(QStringLiteral("cmdUpdate"));
    auto* cmdCancel = new QPushButton(CaptionCancel(), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // With both buttons out of the tab chain, Tab moves only between login and password. F10 and
    // Escape reach the buttons through the key table.
    for (auto* b : {m_update, cmdCancel}) b->setFocusPolicy(Qt::NoFocus);
    connect(m_update, &QPushButton::clicked, this, &frmInternet::save);
    connect(cmdCancel, &QPushButton::clicked, this, &frmInternet::reject);

    auto* form = new QFormLayout(this);
    form->addRow(Text(3311, "Login"), m_login);
    form->addRow(Text(3312, "Password"), m_password);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_update);
    buttons->addWidget(cmdCancel);
    form->addRow(buttons);
    setKeyTable({{Qt::Key_F10, m_update}, {Qt::Key_Escape, cmdCancel}});

    // The login is still read and shown when updating is off, so the dialog can show the login
    // even where saving is not allowed.
    m_update->setEnabled(SettingsStore::boolean(QStringLiteral("Systeem"), QStringLiteral("InternetAccess")));
    InternetConnection internet(session);
    // A failed connection or a client without an account leaves the login field empty.
    if (internet.ok)
        if (const auto login = InternetAccounts(*internet.db).loginOf(m_idKlant)) m_login->setText(*login);
    m_login->setFocus();
}

void frmInternet::save()
{
    // A new connection for each save means a separate file is open only for as long as the save
    // takes.
    InternetConnection internet(session());
    InternetAccounts accounts(*internet.db);
    const AccountSave result =
        internet.ok ? accounts.save(m_idKlant, m_login->text(), m_password->text()) : AccountSave::Failed;
    switch (result) {
        case AccountSave::Saved:
            accept();
            return;
        case AccountSave::Blank:
            // Blank means either an empty login or an empty password for a new account, and the
            // focus goes to whichever of the two applies.
            ShowMessage(Text(2079, "The account cannot be a zero length string !"), MsgExclamation, ManagementTitle());
            (m_login->text().trimmed().isEmpty() ? m_login : m_password)->setFocus();
            return;
        case AccountSave::LoginTaken:
            ShowMessage(TwoPartMessage(Text(2080, "The selected login has already been used !"),
                                       Text(2081, "Please use another login ...")),
                        MsgExclamation, ManagementTitle());
            // The dialog stays open, so the user can change the login and save again.
            m_login->setFocus();
            return;
        case AccountSave::Failed:
            // When the connection failed, accounts never ran and its lastError holds nothing, so
            // the message takes the connection's own error.
            ShowMessage(TwoPartMessage(Text(2972, "The internet account could not be saved !"),
                                       (internet.ok ? accounts.lastError() : internet.db->lastError())),
                        MsgExclamation, ManagementTitle());
            return;
    }
}

}  // namespace avola
