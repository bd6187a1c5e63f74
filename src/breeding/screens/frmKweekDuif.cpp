/*
 * A modal dialog for adding or changing one youngster of a breeding box. The constructor takes its
 * case from the session's exchange (new or not, the youngster's key, the box), builds the badge,
 * colour, sex, birth and round fields and fills them from the stored youngster or with defaults.
 * store() collects the field texts into a YoungsterInput and leaves checking and writing to
 * SaveYoungster. Only when that stores the youngster does it put the returned IDKweek in the
 * exchange's Value and accept the dialog. Any failure keeps the dialog open with a message.
 */
#include "app/core/Dates.h"
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MaskedEdit.h"
#include "app/screens/MessageBox.h"
#include "breeding/screens/BreedingDialogs.h"
#include "pigeons/core/PigeonStore.h"
#include "pigeons/screens/FormParts.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace avola {

// The caller fills the exchange's IsNew, Key and Box before this; after a true result the
// exchange's Value holds the stored youngster's IDKweek.
bool EditYoungster(Session& session, QWidget* parent)
{
    frmKweekDuif dialog(session, parent);
    dialog.exec();
    return session.dialogResult() == DialogConfirmed;
}

namespace {

// Each entry's id is kept as the item's data, so currentData() in store() yields the key and not
// the shown text.
void fillList(QComboBox* box, const QVector<ListEntry>& entries)
{
    for (const ListEntry& e : entries) box->addItem(e.text, e.id);
}

// A key that is not in the list (findData gives -1) falls back to the first item rather than
// leaving the box without a choice.
void choose(QComboBox* box, qint32 id)
{
    const int i = box->findData(id);
    box->setCurrentIndex(i >= 0 ? i : 0);
}

}  // namespace

// The exchange is read before anything else because m_isNew and m_key decide below whether a
// stored youngster is loaded; a Key that is not a number reads as 0.
frmKweekDuif::frmKweekDuif(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmKweekDuif"));
    setWindowTitle(Text(5426, " NEW PIGEON").trimmed());
    const Exchange& ex = session.exchange();
    m_isNew = ex.IsNew;
    m_key = ex.Key.toInt();
    m_box = ex.Box;

    m_land = MakeField(session, QStringLiteral("/> /NS  /FT "), 2, "txtLand", this);
    m_jaar = MakeField(session, QStringLiteral("/> "), 2, "txtJaar", this);
    m_ring = MakeField(session, QStringLiteral("/>  /FT "), 20, "txtRing", this);
    m_born = MakeField(session, QStringLiteral("/D  /FT "), 10, "txtGeboorteDatum", this);
    m_round = MakeField(session, QStringLiteral("/N  /FT "), 1, "txtRonde", this);
    // The country, year and round fields are narrowed to about three wide characters plus a
    // 12-pixel margin.
    for (MaskedEdit* f : {m_land, m_jaar, m_round}) {
        f->setAlignment(Qt::AlignCenter);
        f->setMaximumWidth(f->fontMetrics().horizontalAdvance(QStringLiteral("WWW")) + 12);
    }
    m_ring->setMinimumWidth(m_ring->fontMetrics().horizontalAdvance(QStringLiteral("0000000000000")));
    m_born->setAlignment(Qt::AlignCenter);
    m_born->setMaximumWidth(m_born->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    m_colour = new QComboBox(this);
    m_colour->setObjectName(QStringLiteral("cboKleur"));
    m_sex = new QComboBox(this);
    m_sex->setObjectName(QStringLiteral("cboGeslacht"));
    fillList(m_colour, ColourList(session.db()));
    fillList(m_sex, SexList(session.db()));

    auto* select = MakeButton(Text(5432, "Select  [F10]"), "cmdSelect", this);
    auto* cancel = MakeButton(Text(5420, "Cancel [ESC]"), "cmdCancel", this);
    // Without focus the buttons are skipped by Tab, and a click on them does not take the focus
    // from the field being typed in.
    for (QPushButton* b : {select, cancel}) b->setFocusPolicy(Qt::NoFocus);
    connect(select, &QPushButton::clicked, this, &frmKweekDuif::store);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* badge = new QHBoxLayout;
    badge->addWidget(m_land);
    badge->addWidget(m_jaar);
    badge->addWidget(m_ring, 1);
    auto* form = new QGridLayout;
    form->addWidget(MakeLabel(Text(5427, "Badge "), "lblBadge", this), 0, 0);
    form->addLayout(badge, 0, 1);
    form->addWidget(MakeLabel(Text(5428, "Color "), "lblKleur", this), 1, 0);
    form->addWidget(m_colour, 1, 1);
    form->addWidget(MakeLabel(Text(5429, "Sex "), "lblGeslacht", this), 2, 0);
    form->addWidget(m_sex, 2, 1);
    form->addWidget(MakeLabel(Text(5430, "Date of Birth "), "lblGeboorteDatum", this), 3, 0);
    form->addWidget(m_born, 3, 1, Qt::AlignLeft);
    form->addWidget(MakeLabel(Text(5431, " Round "), "lblRonde", this), 4, 0);
    form->addWidget(m_round, 4, 1, Qt::AlignLeft);
    form->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(select);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // Tab moves down the form in the order the rows are laid out.
    setTabOrder(m_land, m_jaar);
    setTabOrder(m_jaar, m_ring);
    setTabOrder(m_ring, m_colour);
    setTabOrder(m_colour, m_sex);
    setTabOrder(m_sex, m_born);
    setTabOrder(m_born, m_round);

    // F10 and Esc press the same buttons as a click, matching the keys named in their captions.
    setKeyTable({{Qt::Key_F10, select}, {Qt::Key_Escape, cancel}});

    // Only an existing youngster is read. If its row is not found, the fields get the defaults of
    // a new one, though m_isNew stays false.
    const auto y = m_isNew ? std::nullopt : LoadYoungster(session.db(), m_key);
    if (y) {
        m_land->setText(y->badge.land);
        m_jaar->setText(y->badge.jaar);
        m_ring->setText(y->badge.ring);
        choose(m_colour, y->IDKleur);
        choose(m_sex, y->IDGeslacht);
        m_born->setText(DisplayDate(y->GeboorteDatum));
        m_round->setText(QString::number(y->Ronde));
    } else {
        // A new youngster: born today, in the first round, the first colour and sex of the lists.
        m_colour->setCurrentIndex(0);
        m_sex->setCurrentIndex(0);
        m_born->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        m_round->setText(QStringLiteral("1"));
    }
}

// The focus goes to the country field each time the dialog is shown, after the base class has done
// its part.
void frmKweekDuif::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    m_land->setFocus();
}

// Turns the field named by a failed check into the widget to focus. Any field without its own
// case, such as the country, lands on the ring field.
QWidget* frmKweekDuif::fieldOf(YoungsterField field) const
{
    switch (field) {
        case YoungsterField::Year:
            return m_jaar;
        case YoungsterField::DateOfBirth:
            return m_born;
        case YoungsterField::Round:
            return m_round;
        default:
            return m_ring;
    }
}

// Birth date and round are passed as text so that SaveYoungster both parses them and names the
// field that fails.
void frmKweekDuif::store()
{
    // The round is reformatted by its mask first: an empty round reads as 0.
    m_round->normalise();
    YoungsterInput input;
    input.badge = {m_land->text(), m_jaar->text(), m_ring->text()};
    input.IDKleur = m_colour->currentData().toInt();
    input.IDGeslacht = m_sex->currentData().toInt();
    input.birthText = m_born->text();
    input.roundText = m_round->text();
    const YoungsterSaveOutcome outcome = SaveYoungster(session().db(), m_box, m_key, m_isNew, input);
    // Validation is reported first and puts the cursor on the offending field. On every failure
    // the dialog stays open so the entry can be corrected and stored again.
    if (!outcome.check.passed()) {
        ShowMessage(outcome.check.text(), MsgExclamation, ManagementTitle());
        fieldOf(outcome.check.field)->setFocus();
        return;
    }
    if (outcome.boxClosed) {
        ShowMessage(Text(5442, "The breeding box is closed or was removed: its youngsters can no longer be changed !"),
                    MsgExclamation, ManagementTitle());
        return;
    }
    if (!outcome.stored) {
        ShowMessage(TwoPartMessage(Text(5439, "The youngster could not be stored !"), session().db().lastError()),
                    MsgExclamation, ManagementTitle());
        return;
    }
    // Value is set before accept() so the caller can read it once exec() returns.
    session().exchange().Value = outcome.IDKweek;
    accept();
}

}  // namespace avola
