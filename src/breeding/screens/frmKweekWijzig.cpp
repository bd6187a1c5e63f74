/*
 * A three-way modal dialog asking how much of a breeding box to modify. Each choice button writes
 * its number into the exchange's Value and accepts the dialog. Cancel or Esc rejects it and leaves
 * Value as it was.
 */
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "breeding/screens/BreedingDialogs.h"
#include "pigeons/screens/FormParts.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace avola {

// Value is only meaningful when this returns true: 0 for the box's data alone, 1 for the box and
// its couple.
bool ChooseBoxChange(Session& session, QWidget* parent)
{
    frmKweekWijzig dialog(session, parent);
    dialog.exec();
    return session.dialogResult() == DialogConfirmed;
}

frmKweekWijzig::frmKweekWijzig(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmKweekWijzig"));
    setWindowTitle(Text(5435, "Modify Box"));
    auto* boxOnly = MakeButton(Text(5433, "Only Breeding Box Data [F1]"), "cmdBak", this);
    // In a Qt button text "&&" shows as a single "&", since a lone "&" marks a shortcut letter.
    auto* withCouple = MakeButton(Text(5434, "Breeding Box && Couple Data [F2]"), "cmdKoppel", this);
    auto* cancel = MakeButton(Text(5420, "Cancel [ESC]"), "cmdCancel", this);
    connect(boxOnly, &QPushButton::clicked, this, [this] { choose(0); });
    connect(withCouple, &QPushButton::clicked, this, [this] { choose(1); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    for (QPushButton* b : {boxOnly, withCouple, cancel}) {
        b->setMinimumWidth(320);
        layout->addWidget(b);
    }
    setKeyTable({{Qt::Key_F1, boxOnly}, {Qt::Key_F2, withCouple}, {Qt::Key_Escape, cancel}});
}

// Value is written before accept() so the caller reads it after exec() returns.
void frmKweekWijzig::choose(int choice)
{
    session().exchange().Value = choice;
    accept();
}

}  // namespace avola
