// The quick edit of one pigeon from the owner's pigeon list. It stores through the same checks
// as the pigeon screen, so a badge edited here is as unique and its Ringcompleet as current as
// one edited there.
#include "app/core/Dates.h"
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/Captions.h"
#include "app/screens/MaskedEdit.h"
#include "app/screens/MessageBox.h"
#include "app/screens/StaleRecordMessage.h"
#include "pigeons/core/HousingStore.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/PigeonPickers.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace avola {

// Edits the pigeon whose key is in the session exchange's Key and returns true only when the
// dialog was confirmed. When that pigeon cannot be loaded the dialog is never shown, and the
// session's result is set to cancelled here before false is returned.
bool QuickEditPigeon(Session& session, QWidget* parent)
{
    QuickEditPigeonDialog dialog(session, parent);
    if (!dialog.loaded()) {
        session.dialogResult() = DialogCancelled;
        return false;
    }
    // The outcome is read back from the session's dialogResult, not from the value exec returns.
    dialog.exec();
    return session.dialogResult() == DialogConfirmed;
}

QuickEditPigeonDialog::QuickEditPigeonDialog(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmQuickEditDuif"));
    setWindowTitle(Text(3398, "Pigeon"));
    // m_pigeon stays empty when no pigeon has this key; fill() and update() both test it, so the
    // fields then stay blank and Update does nothing.
    m_pigeon = LoadPigeon(session.db(), session.exchange().Key.toInt());

    m_land = MakeField(session, QStringLiteral("/> /NS "), 2, "txtLand", this);
    m_jaar = MakeField(session, QString(), 2, "txtJaar", this);
    m_ring = MakeField(session, QStringLiteral("/> "), 20, "txtRing", this);
    m_naam = MakeField(session, QStringLiteral("/> "), 50, "txtNaam", this);
    m_geboorte = MakeField(session, QStringLiteral("/D "), 10, "txtGeboortedatum", this);
    m_gewijzigd = MakeValue("lblLaatsteWijziging", this);
    m_land->setFixedWidth(44);
    m_jaar->setFixedWidth(36);
    const auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    m_kleur = combo("cboKleur");
    m_geslacht = combo("cboGeslacht");
    m_status = combo("cboStatus");
    m_hok = combo("cboHok");
    FillList(m_kleur, ColourList(session.db()));
    FillList(m_geslacht, SexList(session.db()));
    FillList(m_status, StatusList(session.db()));
    QVector<ListEntry> facilities;
    // Each housing is listed with IDHok as its item data, so SelectListKey and ListKey read and
    // write the pigeon's IDHok directly.
    for (const Housing& h : Housings(session.db())) facilities.push_back({h.IDHok, h.shown()});
    FillList(m_hok, facilities);

    auto* update = MakeButton(CaptionUpdate(), "cmdUpdate", this);
    auto* cancel = MakeButton(CaptionCancel(), "cmdCancel", this);
    connect(update, &QPushButton::clicked, this, &QuickEditPigeonDialog::update);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* badge = new QHBoxLayout;
    badge->addWidget(m_land);
    badge->addWidget(m_jaar);
    badge->addWidget(m_ring, 1);
    auto* form = new QGridLayout;
    int row = 0;
    // Puts the caption in column 0 and the widget in column 1 of the current row, then moves to
    // the next row. The badge row is placed by hand above because it is a layout, not a widget.
    const auto add = [&](const QString& caption, const char* name, QWidget* w) {
        form->addWidget(MakeLabel(caption, name, this), row, 0);
        form->addWidget(w, row++, 1);
    };
    form->addWidget(MakeLabel(Text(3360, "Badge"), "lblBadge", this), row, 0);
    form->addLayout(badge, row++, 1);
    add(Text(3361, "Name"), "lblNaam", m_naam);
    add(Text(3362, "Date of Birth"), "lblGeboortedatum", m_geboorte);
    add(Text(3366, "Last Change"), "lblLaatsteWijzigingCaption", m_gewijzigd);
    add(Text(3363, "Color"), "lblKleur", m_kleur);
    add(Text(3364, "Sex"), "lblGeslacht", m_geslacht);
    add(Text(3365, "Status"), "lblStatus", m_status);
    add(Text(3377, "Housing"), "lblHok", m_hok);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(update);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(460);
    // F10 runs Update and Escape runs Cancel.
    setKeyTable({{Qt::Key_F10, update}, {Qt::Key_Escape, cancel}});

    // The layout is built even without a pigeon, but fill() only runs when one was loaded.
    if (!m_pigeon) return;
    fill();
}

void QuickEditPigeonDialog::fill()
{
    m_land->setText(m_pigeon->LandCode);
    m_jaar->setText(m_pigeon->Jaar);
    m_ring->setText(m_pigeon->RingCode);
    m_naam->setText(m_pigeon->Naam);
    m_geboorte->setText(DisplayDate(m_pigeon->Geboortedatum));
    // Editing starts now: the change is dated today, as on the pigeon screen.
    m_gewijzigd->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // A key that is not in the list makes findData return -1, so the combo is left without a
    // choice; update() then keeps the pigeon's own value.
    SelectListKey(m_kleur, m_pigeon->IDKleur);
    SelectListKey(m_geslacht, m_pigeon->IDGeslacht);
    SelectListKey(m_status, m_pigeon->IDStatus);
    SelectListKey(m_hok, m_pigeon->IDHok);
    m_land->setFocus();
}

void QuickEditPigeonDialog::update()
{
    if (!m_pigeon) return;
    // Starts from a copy of the loaded pigeon, so any field this dialog does not show is stored as
    // it was.
    Pigeon edited = *m_pigeon;
    edited.LandCode = m_land->text();
    edited.Jaar = m_jaar->text();
    edited.RingCode = m_ring->text();
    edited.Naam = m_naam->text();
    // A list left without a choice keeps the pigeon's value.
    if (m_kleur->currentIndex() >= 0) edited.IDKleur = ListKey(m_kleur);
    if (m_geslacht->currentIndex() >= 0) edited.IDGeslacht = ListKey(m_geslacht);
    if (m_status->currentIndex() >= 0) edited.IDStatus = ListKey(m_status);
    if (m_hok->currentIndex() >= 0) edited.IDHok = ListKey(m_hok);
    // Stored as an ISO date, although fill() shows it as dd/MM/yyyy.
    edited.LaatsteWijziging = QDate::currentDate().toString(Qt::ISODate);
    // The birth date goes in as the raw text of the field, together with the badge as loaded;
    // m_pigeon has not been changed at this point.
    const SaveOutcome outcome = SavePigeon(session().db(), edited, m_geboorte->text(), m_pigeon->badge());
    if (!outcome.check.passed()) {
        ShowMessage(outcome.check.text(), MsgExclamation, ManagementTitle());
        // Focus goes to the field the failed check names: the year, the birth date, or the ring
        // number for any other field.
        MaskedEdit* field = outcome.check.field == PigeonField::Year          ? m_jaar
                            : outcome.check.field == PigeonField::DateOfBirth ? m_geboorte
                                                                              : m_ring;
        field->setFocus();
        return;
    }
    if (outcome.stale != StaleRow::No) {
        // Changed or removed on another workstation: nothing was stored.
        if (AskAboutStaleRecord(outcome.stale) == StaleChoice::Reload) {
            // After a reload the dialog closes when the pigeon has gone; otherwise the fields are
            // refilled from the stored row and the user can edit and save again.
            m_pigeon = LoadPigeon(session().db(), m_pigeon->IDDuif);
            if (!m_pigeon) return reject();
            fill();
        }
        // Whatever the choice, nothing was stored and the dialog stays open.
        return;
    }
    // The check passed and the row was not stale, but the write failed, so the database's own
    // error is shown.
    if (!outcome.stored) {
        ShowMessage(session().db().lastError(), MsgExclamation, ManagementTitle());
        return;
    }
    // The dialog is accepted only after the pigeon was stored.
    accept();
}

}  // namespace avola
