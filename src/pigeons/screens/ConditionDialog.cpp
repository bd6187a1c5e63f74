// The condition check of one pigeon: the date, five scores, and the colour, sex and status,
// which are written with the check.
#include "app/core/Dates.h"
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MaskedEdit.h"
#include "app/screens/MessageBox.h"
#include "pigeons/core/ConditionRules.h"
#include "pigeons/core/PigeonActionStore.h"
#include "pigeons/core/PigeonStore.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/PigeonActionDialogs.h"
#include "pigeons/screens/PigeonPickers.h"
#include "printing/core/PrintText.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace avola {

// A dialog that reports it did not load is never shown. The result is set to cancelled here so the
// caller sees the same outcome as a cancel.
bool UpdateCondition(Session& session, QWidget* parent)
{
    UpdateConditionDialog dialog(session, parent);
    if (!dialog.loaded()) {
        session.dialogResult() = DialogCancelled;
        return false;
    }
    dialog.exec();
    return session.dialogResult() == DialogConfirmed;
}

UpdateConditionDialog::UpdateConditionDialog(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmConditie"));
    setWindowTitle(Text(4510, "Condition Update"));
    // The pigeon comes from Exchange.Key. If it is missing, the widgets are still built but the
    // pigeon-specific part at the end is skipped.
    const auto pigeon = LoadPigeon(session.db(), session.exchange().Key.toInt());

    m_date = MakeField(session, QStringLiteral("/D "), 10, "txtDatum", this);
    // The date defaults to today in day/month/year form.
    m_date->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    m_date->setFixedWidth(110);
    // names and captions run in parallel, and their order (throat, eyes, nose, feathers,
    // droppings) must match the ConditionField order after Keel that update uses to move focus
    // back.
    const char* names[] = {"txtKeel", "txtOgen", "txtNeus", "txtPluimage", "txtMest"};
    const QString captions[] = {Text(4512, " Throat "), Text(4513, " Eyes "), Text(4514, " Nose "),
                                Text(4515, " Feathers "), Text(4516, " Droppings ")};
    for (int i = 0; i < 5; ++i) {
        m_scores[i] = MakeField(session, QStringLiteral("/S /DP1 "), 6, names[i], this);
        m_scores[i]->setText(QStringLiteral("0"));
        m_scores[i]->setAlignment(Qt::AlignRight);
        m_scores[i]->setFixedWidth(80);
    }
    const auto combo = [this](const char* name, const QVector<ListEntry>& entries) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->setMinimumWidth(200);
        FillList(c, entries);
        return c;
    };
    m_kleur = combo("cboKleur", ColourList(session.db()));
    m_geslacht = combo("cboGeslacht", SexList(session.db()));
    m_status = combo("cboStatus", StatusList(session.db()));

    auto* form = new QGridLayout;
    int row = 0;
    // row is captured by reference, so the order of the add calls sets the grid rows: the date on
    // row 0, the five scores on rows 1 to 5, then colour, sex and status on rows 6 to 8.
    const auto add = [&](const QString& caption, const char* name, QWidget* field) {
        form->addWidget(MakeLabel(caption, name, this), row, 0);
        form->addWidget(field, row++, 1, Qt::AlignLeft);
    };
    add(Text(4511, " Date "), "lblDatum", m_date);
    // The score labels are given an empty object name.
    for (int i = 0; i < 5; ++i) add(captions[i], "", m_scores[i]);
    add(Text(4517, " Color "), "lblKleur", m_kleur);
    add(Text(4518, " Sex "), "lblGeslacht", m_geslacht);
    add(Text(4519, " Status "), "lblStatus", m_status);

    auto* update = MakeButton(Text(4520, "Update [F10]"), "cmdUpdate", this);
    auto* cancel = MakeButton(Text(4508, "Cancel [ESC]"), "cmdCancel", this);
    connect(update, &QPushButton::clicked, this, &UpdateConditionDialog::update);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(update);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setKeyTable({{Qt::Key_F10, update}, {Qt::Key_Escape, cancel}});

    // Without a pigeon, m_idDuif keeps its initial value, the lists keep their first selection and
    // no field gets focus.
    if (!pigeon) return;
    m_idDuif = pigeon->IDDuif;
    SelectListKey(m_kleur, pigeon->IDKleur);
    SelectListKey(m_geslacht, pigeon->IDGeslacht);
    SelectListKey(m_status, pigeon->IDStatus);
    m_date->setFocus();
}

void UpdateConditionDialog::update()
{
    double typed[5];
    for (int i = 0; i < 5; ++i) {
        // Each score is normalised before its text is read, and then parsed with the session's
        // decimal separator.
        m_scores[i]->normalise();
        typed[i] = TextToNumber(m_scores[i]->text(), session().decimalSeparator());
    }
    ConditionEntry entry;
    entry.scores = {typed[0], typed[1], typed[2], typed[3], typed[4]};
    const ConditionCheck check = CheckCondition(m_date->text(), entry.scores);
    if (!check.passed()) {
        ShowMessage(check.text(), MsgExclamation, ManagementTitle());
        // The fields in the order of ConditionField after the date: throat, eyes, nose, feathers,
        // droppings.
        const int score = int(check.field) - int(ConditionField::Keel);
        (score >= 0 && score < 5 ? m_scores[score] : m_date)->setFocus();
        return;
    }
    // The dereference relies on CheckCondition having accepted this same date text.
    entry.date = *ParseDisplayDate(m_date->text());
    entry.IDKleur = ListKey(m_kleur);
    entry.IDGeslacht = ListKey(m_geslacht);
    entry.IDStatus = ListKey(m_status);
    // When the store fails, the database error is shown and the dialog stays open, so the input is
    // kept.
    if (!StoreCondition(session().db(), m_idDuif, entry)) {
        ShowMessage(TwoPartMessage(Text(4541, "The change could not be stored !"), session().db().lastError()),
                    MsgExclamation, ManagementTitle());
        return;
    }
    accept();
}

}  // namespace avola
