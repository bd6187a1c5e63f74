/*
 * Shows the races menu as a column of four choice buttons and a Cancel button. A choice stores its
 * index, 0 to 3, in the session's exchange value and then accepts. Cancel rejects and leaves that
 * value as it was. ShowRacesMenu only runs the dialog, and the caller reads the choice from the
 * session afterwards.
 */
#include "races/screens/frmWedstrijdMenu.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "pigeons/screens/FormParts.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace avola {

frmWedstrijdMenu::frmWedstrijdMenu(Session& session, const std::array<bool, 4>& available, QWidget* parent)
    : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmWedstrijdMenu"));
    setWindowTitle(Text(4243, "Races"));
    const QString captions[] = {Text(4244, "Race Entry [F2]"), Text(4245, "Race Location [F3]"),
                                Text(4246, "Race Pigeons [F4]"), Text(4247, "Race Results [F5]")};
    const char* names[] = {"cmdRaceEntry", "cmdRaceLocation", "cmdRacePigeons", "cmdRaceResults"};
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = MakeButton(captions[i], names[i], this);
        b->setMinimumSize(320, 40);
        // A choice that is not available is still shown, but greyed out, and its F-key leads
        // nowhere either.
        b->setEnabled(available[size_t(i)]);
        // i is captured by value, so each button reports its own index.
        connect(b, &QPushButton::clicked, this, [this, i] { choose(i); });
        layout->addWidget(b);
        m_choices[size_t(i)] = b;
    }
    QPushButton* cancel = MakeButton(Text(4231, "Cancel [ESC]"), "cmdCancel", this);
    cancel->setMinimumSize(320, 40);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(cancel);
    setKeyTable({{Qt::Key_F2, m_choices[0]},
                 {Qt::Key_F3, m_choices[1]},
                 {Qt::Key_F4, m_choices[2]},
                 {Qt::Key_F5, m_choices[3]},
                 {Qt::Key_Escape, cancel}});
}

void frmWedstrijdMenu::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    // Focus goes to the first enabled choice; when none is enabled, it stays where Qt puts it.
    for (QPushButton* b : m_choices)
        if (b->isEnabled()) {
            b->setFocus();
            break;
        }
}

void frmWedstrijdMenu::choose(int index)
{
    // Stored before accept(), so the value is in place when exec() returns to ShowRacesMenu's
    // caller.
    session().exchange().Value = index;
    accept();
}

void ShowRacesMenu(Session& session, QWidget* parent, const std::array<bool, 4>& available)
{
    frmWedstrijdMenu menu(session, available, parent);
    menu.exec();
}

}  // namespace avola
