#include "clients/screens/frmKlantDatabase.h"

#include "app/core/Session.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace avola {

frmKlantDatabase::frmKlantDatabase(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmKlantDatabase"));
    setWindowTitle(QStringLiteral("Database"));
    auto* layout = new QVBoxLayout(this);
    auto choice = [&](const char* caption, const char* name, int value) {
        auto* b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumSize(220, 40);
        layout->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, value] {
            this->session().exchange().Value = value;
            accept();
        });
        return b;
    };
    auto* cmdClients = choice("Clients  [F1]", "cmdClients", 0);
    auto* cmdContacts = choice("Contacts  [F2]", "cmdContacts", 1);
    setKeyTable({{Qt::Key_F1, cmdClients}, {Qt::Key_F2, cmdContacts}});
}

}  // namespace avola
