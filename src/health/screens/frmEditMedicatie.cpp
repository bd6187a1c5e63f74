/*
 * Provides the dialog that adds one medical entry for a housing facility, for every pigeon in a
 * facility, or for a single pigeon. EditMedicationForPigeon builds and runs the frmEditMedicatie
 * dialog, then reports whether it ended confirmed. In the dialog, the two options decide which of
 * the two lists is live. update checks the fields and asks how a facility entry applies. It then
 * stores the entry and leaves the first stored key in session().exchange().Value, where the
 * medication list screen picks it up to select the new row. An application-wide event filter lets
 * Shift or Control with Enter break lines in the medication text.
 */
#include "app/core/Dates.h"
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MaskedEdit.h"
#include "app/screens/MessageBox.h"
#include "health/core/HealthRules.h"
#include "health/screens/HealthParts.h"
#include "health/screens/MedicationScreens.h"
#include "pigeons/core/HousingStore.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/HousingDialogs.h"
#include "pigeons/screens/PigeonPickers.h"
#include "printing/core/PrintText.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace avola {

bool EditMedication(Session& session, QWidget* parent)
{
    // An id of 0 presets no pigeon, so the constructor's pigeon case never applies and the dialog
    // opens on the facility option.
    return EditMedicationForPigeon(session, parent, 0);
}

bool EditMedicationForPigeon(Session& session, QWidget* parent, int idDuif)
{
    frmEditMedicatie dialog(session, parent, idDuif);
    dialog.exec();
    // The outcome is read from the session's dialog result, not from what exec returns.
    return session.dialogResult() == DialogConfirmed;
}

frmEditMedicatie::frmEditMedicatie(Session& session, QWidget* parent, qint32 idDuif) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmEditMedicatie"));
    setWindowTitle(Text(5510, "Medical File Entry"));

    optHok = new QRadioButton(Text(5511, "Housing Facility"), this);
    optHok->setObjectName(QStringLiteral("optHok"));
    optDuif = new QRadioButton(Text(5512, "Single Pigeon"), this);
    optDuif->setObjectName(QStringLiteral("optDuif"));
    lstHok = new QComboBox(this);
    lstHok->setObjectName(QStringLiteral("lstHok"));
    lstDuif = new QComboBox(this);
    lstDuif->setObjectName(QStringLiteral("lstDuif"));

    QVector<ListEntry> housings;
    for (const Housing& h : Housings(session.db())) housings.push_back({h.IDHok, h.shown()});
    SetListEntries(lstHok, housings);
    // The pigeon list is given idDuif as its key to select, so a dialog opened for a pigeon starts
    // with that pigeon chosen.
    SetListEntries(lstDuif, PigeonsForMedication(session.db(), idDuif), idDuif);
    // With no facility to choose, the facility option cannot be picked.
    optHok->setEnabled(lstHok->count() > 0);
    // With no active pigeon in the register there is no pigeon to choose.
    optDuif->setEnabled(lstDuif->count() > 0);

    txtDatum = MakeField(session, QStringLiteral("/D "), 10, "txtDatum", this);
    // The date starts as today, written day first; update parses it back with ParseDisplayDate.
    txtDatum->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    txtAard = MakeField(session, QString(), 50, "txtAard", this);
    txtHoeveelheid = MakeField(session, QStringLiteral("/N "), 9, "txtHoeveelheid", this);
    txtHoeveelheid->setText(QStringLiteral("0"));
    txtMedicatie = new QPlainTextEdit(this);
    txtMedicatie->setObjectName(QStringLiteral("txtMedicatie"));
    // Tab moves to the next field instead of typing a tab character; line breaks come only through
    // eventFilter.
    txtMedicatie->setTabChangesFocus(true);
    txtMedicatie->setPlaceholderText(Text(5522, "Shift+Enter starts a new line"));
    txtMedicatie->setMinimumHeight(80);
    txtTempInt = MakeField(session, QStringLiteral("/S /DP2 "), 9, "txtTempInt", this);
    txtTempExt = MakeField(session, QStringLiteral("/S /DP2 "), 9, "txtTempExt", this);
    txtVochtigheid = MakeField(session, QStringLiteral("/S /DP2 "), 9, "txtVochtigheid", this);
    // The three measured values start at 0 so that each has a number to read even when left
    // untouched.
    for (MaskedEdit* f : {txtTempInt, txtTempExt, txtVochtigheid}) f->setText(QStringLiteral("0"));

    cmdUpdate = MakeButton(Text(5520, "Update [F10]"), "cmdUpdate", this);
    auto* cancel = MakeButton(Text(5521, "Cancel [ESC]"), "cmdCancel", this);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmEditMedicatie::update);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(optHok, &QRadioButton::toggled, this, &frmEditMedicatie::optionChanged);
    connect(optDuif, &QRadioButton::toggled, this, &frmEditMedicatie::optionChanged);

    auto* target = new QGridLayout;
    target->addWidget(optHok, 0, 0);
    target->addWidget(lstHok, 0, 1);
    target->addWidget(optDuif, 1, 0);
    target->addWidget(lstDuif, 1, 1);
    target->setColumnStretch(1, 1);

    auto* fields = new QGridLayout;
    int row = 0;
    // Each call puts one caption and its field on the next grid row, counting up from row 0
    // through the captured row.
    const auto add = [&](const QString& caption, const char* name, QWidget* field) {
        // A caption stands level with its field; beside the multi-line field, with its first line.
        const bool tall = field == txtMedicatie;
        fields->addWidget(MakeLabel(caption, name, this), row, 0, tall ? Qt::AlignTop : Qt::AlignVCenter);
        fields->addWidget(field, row++, 1);
    };
    add(Text(5513, "Date "), "lblDatum", txtDatum);
    add(Text(5514, "Diagnosis "), "lblAard", txtAard);
    add(Text(5515, "Quantity "), "lblHoeveelheid", txtHoeveelheid);
    add(Text(5516, "Medication "), "lblMedicatie", txtMedicatie);
    add(Text(5517, "Temp Int. "), "lblTempInt", txtTempInt);
    add(Text(5518, "Temp Ext. "), "lblTempExt", txtTempExt);
    add(Text(5519, "Humidity "), "lblVochtigheid", txtVochtigheid);
    fields->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdUpdate);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(target);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
    setMinimumWidth(520);

    setKeyTable({{Qt::Key_F10, cmdUpdate}, {Qt::Key_Escape, cancel}});
    // Installed after the dialog's key rules, so it sees the keys first.
    qApp->installEventFilter(this);

    // Opened for a pigeon, the entry is that pigeon's; otherwise a facility's, as usual.
    const bool forPigeon = idDuif != 0 && ListKey(lstDuif) == idDuif;
    // The pigeon option is also taken when no facility exists, even if the pigeon list is empty
    // too.
    if (forPigeon || !optHok->isEnabled())
        optDuif->setChecked(true);
    else
        optHok->setChecked(true);
    // Leaves only the list beside the checked option enabled.
    optionChanged();
    // The pigeon chosen, the date is next; otherwise the facility or pigeon is chosen first.
    m_firstField = forPigeon ? static_cast<QWidget*>(txtDatum) : optHok->isChecked() ? lstHok : lstDuif;
}

void frmEditMedicatie::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    // Focus is given after the base class has shown the dialog, so the chosen first field really
    // receives it.
    m_firstField->setFocus();
}

void frmEditMedicatie::optionChanged()
{
    const bool housing = optHok->isChecked();
    lstHok->setEnabled(housing);
    // When neither option is checked, which happens when both are disabled, both lists stay
    // disabled.
    lstDuif->setEnabled(!housing && optDuif->isChecked());
}

bool frmEditMedicatie::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses aimed at the medication text are inspected; everything else goes on to the
    // dialog's own filter.
    if (watched == txtMedicatie && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
            txtMedicatie->insertPlainText(QStringLiteral("\n"));
            // Returning true consumes the key, so neither the text edit nor the dialog's key rules
            // also act on this Enter.
            return true;
        }
    }
    return ModalDialog::eventFilter(watched, event);
}

void frmEditMedicatie::update()
{
    // The masked fields are normalised before any of them is read; the free medication text has no
    // mask and is read as typed.
    for (MaskedEdit* f : {txtDatum, txtAard, txtHoeveelheid, txtTempInt, txtTempExt, txtVochtigheid}) f->normalise();
    const HealthCheck check = CheckMedicationEntry(txtAard->text(), txtDatum->text());
    if (!check.passed()) {
        ShowMessage(check.text(), MsgExclamation, ManagementTitle());
        (check.message == 2071 ? txtAard : txtDatum)->setFocus();
        return;
    }
    const bool housing = optHok->isChecked();
    const qint32 id = ListKey(housing ? lstHok : lstDuif);
    // A key of 0 means nothing is chosen in the live list. No option checked at all is refused the
    // same way.
    if ((!housing && !optDuif->isChecked()) || id == 0) {
        ShowMessage(Text(5523, "Choose the housing facility or the pigeon the medication is for !"), MsgExclamation,
                    ManagementTitle());
        (housing ? lstHok : lstDuif)->setFocus();
        return;
    }
    MedicationTarget target = MedicationTarget::Pigeon;
    if (housing) {
        // Cancelling the apply question leaves the dialog open and stores nothing.
        if (!ChooseApply(session(), this)) return;
        // Choice 0 stores one entry for the facility itself; any other choice stores entries for
        // the pigeons in it.
        target = session().exchange().Choice == 0 ? MedicationTarget::Housing : MedicationTarget::PigeonsInHousing;
    }

    Medication entry;
    // The display date is turned into the stored date form before saving.
    entry.Datum = StoredDate(ParseDisplayDate(txtDatum->text()));
    entry.Aard = txtAard->text();
    entry.Medicatie = txtMedicatie->toPlainText();
    // A quantity that is not a whole number becomes 0 through toInt.
    entry.Hoeveelheid = txtHoeveelheid->text().toInt();
    // The measured values are parsed with the session's decimal separator, the same one
    // frmMedicatie uses to show them.
    const QChar separator = session().decimalSeparator();
    entry.TempInt = TextToNumber(txtTempInt->text(), separator);
    entry.TempExt = TextToNumber(txtTempExt->text(), separator);
    entry.Luchtvochtigheid = TextToNumber(txtVochtigheid->text(), separator);

    qint32 first = 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int written = StoreMedication(session().db(), entry, target, id, &first);
    // The wait cursor is restored before any message box can appear.
    QApplication::restoreOverrideCursor();
    // A count of 0 means no pigeon was written for a pigeons-in-facility entry. The dialog stays
    // open with the facility list focused so another can be chosen.
    if (written == 0) {
        ShowMessage(Text(5504, "There is no active pigeon in the chosen housing facility: nothing was written !"),
                    MsgExclamation, ManagementTitle());
        lstHok->setFocus();
        return;
    }
    // A negative count is a database failure, and its reason is appended to the message.
    if (written < 0) {
        ShowMessage(TwoPartMessage(Text(5505, "The medication could not be saved !"), session().db().lastError()),
                    MsgExclamation, ManagementTitle());
        return;
    }
    // Hands the key of the first stored row back to the caller before the dialog is confirmed.
    session().exchange().Value = first;
    accept();
}

}  // namespace avola
