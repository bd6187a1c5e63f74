/*
 * Edits one housing facility and offers the choice between applying to a housing or to its
 * pigeons. EditHousingDialog takes the facility key from Exchange.Key, fills its three fields when
 * that key loads, and on Update stores the facility and returns the stored key in Exchange.Value.
 * ChooseApplyDialog only writes Exchange.Choice (0 or 1) and accepts. Both wrappers report success
 * through the session's dialog result once exec returns.
 */
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/Captions.h"
#include "app/screens/MaskedEdit.h"
#include "app/screens/MessageBox.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/HousingDialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace avola {

bool EditHousing(Session& session, QWidget* parent)
{
    EditHousingDialog dialog(session, parent);
    dialog.exec();
    return session.dialogResult() == DialogConfirmed;
}

bool ChooseApply(Session& session, QWidget* parent)
{
    ChooseApplyDialog dialog(session, parent);
    dialog.exec();
    return session.dialogResult() == DialogConfirmed;
}

EditHousingDialog::EditHousingDialog(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmEditHok"));
    setWindowTitle(Text(3399, "Housing Facility"));
    // The key is kept for the store, so it is passed back unchanged even when nothing could be
    // loaded for it.
    m_key = session.exchange().Key.toInt();

    // The maximum lengths are 20 for the number, 30 for the department and 5 for the floor.
    m_nummer = MakeField(session, QStringLiteral("/> "), 20, "txtHokNummer", this);
    m_afdeling = MakeField(session, QStringLiteral("/> "), 30, "txtAfdeling", this);
    m_verdieping = MakeField(session, QStringLiteral("/> /NS "), 5, "txtVerdieping", this);
    auto* update = MakeButton(CaptionUpdate(), "cmdUpdate", this);
    auto* cancel = MakeButton(CaptionCancel(), "cmdCancel", this);
    connect(update, &QPushButton::clicked, this, &EditHousingDialog::update);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* fields = new QGridLayout;
    fields->addWidget(MakeLabel(Text(3377, "Housing"), "lblHokNummer", this), 0, 0);
    fields->addWidget(m_nummer, 0, 1);
    fields->addWidget(MakeLabel(Text(3378, "Department"), "lblAfdeling", this), 1, 0);
    fields->addWidget(m_afdeling, 1, 1);
    fields->addWidget(MakeLabel(Text(3379, "Floor"), "lblVerdieping", this), 2, 0);
    fields->addWidget(m_verdieping, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(update);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeLabel(Text(3401, "Modify or enter the new housing details"), "lblCaption", this));
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    setKeyTable({{Qt::Key_F10, update}, {Qt::Key_Escape, cancel}});

    // Key 0 means a new facility and leaves the fields empty; an unknown non-zero key leaves them
    // empty too.
    if (m_key != 0) {
        if (const auto h = LoadHousing(session.db(), m_key)) {
            m_nummer->setText(h->HokNummer);
            m_afdeling->setText(h->Afdeling);
            m_verdieping->setText(h->Verdieping);
        }
    }
}

void EditHousingDialog::update()
{
    // Only the empty text is refused: a number of spaces passes, as it always has.
    if (m_nummer->text().isEmpty()) {
        ShowMessage(Text(2006, "U need to supply at least a name for the housing facility !"), MsgExclamation,
                    ManagementTitle());
        m_nummer->setFocus();
        return;
    }
    // The store returns the key it wrote, and 0 on failure.
    const qint32 key =
        StoreHousing(session().db(), {m_key, m_nummer->text(), m_afdeling->text(), m_verdieping->text()});
    if (key == 0) {
        // On failure the dialog stays open with the typed values.
        ShowMessage(session().db().lastError(), MsgExclamation, ManagementTitle());
        return;
    }
    // The caller, for example ChooseHousingDialog::editFacility, reselects the facility by this
    // key.
    session().exchange().Value = key;
    accept();
}

ChooseApplyDialog::ChooseApplyDialog(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmKiesToepassing"));
    setWindowTitle(Text(3402, "Apply"));
    auto* housing = MakeButton(Text(3403, "Apply Housing [1]"), "cmdHousing", this);
    auto* pigeons = MakeButton(Text(3404, "Apply Pigeons in Housing [2]"), "cmdPigeons", this);
    auto* cancel = MakeButton(CaptionCancel(), "cmdCancel", this);
    // Choice 0 is the housing itself and 1 is the pigeons in it; the keys 1 and 2 press the same
    // buttons.
    connect(housing, &QPushButton::clicked, this, [this] { choose(0); });
    connect(pigeons, &QPushButton::clicked, this, [this] { choose(1); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    for (QPushButton* b : {housing, pigeons, cancel}) {
        b->setMinimumSize(300, 40);
        layout->addWidget(b);
    }
    setKeyTable({{Qt::Key_1, housing}, {Qt::Key_2, pigeons}, {Qt::Key_Escape, cancel}});
}

void ChooseApplyDialog::choose(int choice)
{
    session().exchange().Choice = choice;
    accept();
}

}  // namespace avola
