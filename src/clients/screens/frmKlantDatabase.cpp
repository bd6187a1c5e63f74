/*
 * Offers two buttons, each of which writes its number into the session's exchange Value and
 * accepts the dialog. The caller then reads the dialog result and that Value: 0 for clients, 1 for
 * contacts.
 */
#include "clients/screens/frmKlantDatabase.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace avola {

frmKlantDatabase::frmKlantDatabase(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmKlantDatabase"));
    setWindowTitle(Text(3307, "Database"));
    auto* layout = new QVBoxLayout(this);
    auto choice = [&](const QString& caption, const char* name, int value) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumSize(220, 40);
        layout->addWidget(b);
        // The lambda copies value because it runs long after the choice call has returned.
        connect(b, &QPushButton::clicked, this, [this, value] {
            this->session().exchange().Value = value;
            accept();
        });
        return b;
    };
    auto* cmdClients = choice(Text(3308, "Clients [F1]"), "cmdClients", 0);
    auto* cmdContacts = choice(Text(3309, "Contacts [F2]"), "cmdContacts", 1);
    setKeyTable({{Qt::Key_F1, cmdClients}, {Qt::Key_F2, cmdContacts}});
}

}  // namespace avola
