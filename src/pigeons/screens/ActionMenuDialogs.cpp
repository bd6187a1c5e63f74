// The action menu of the pigeon screen, the remark and race-bet dialogs, and the racing status
// with its sale price.
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MaskedEdit.h"
#include "pigeons/core/PigeonRules.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/PigeonActionDialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace avola {

namespace {

bool confirmed(Session& session, QDialog& dialog)
{
    // The value exec returns is not used. Confirmation is read from session.dialogResult(), so
    // every wrapper below reports its answer through the session rather than through QDialog's
    // result code.
    dialog.exec();
    return session.dialogResult() == DialogConfirmed;
}

// The Update and Cancel row every small editor ends with.
QHBoxLayout* updateCancelRow(QDialog* dialog, QPushButton*& update, QPushButton*& cancel)
{
    // Both buttons are handed back through the reference parameters, so the caller can connect
    // Update to its own handler and put both buttons in its key table. Only Cancel is wired here,
    // to reject.
    update = MakeButton(Text(4520, "Update [F10]"), "cmdUpdate", dialog);
    cancel = MakeButton(Text(4508, "Cancel [ESC]"), "cmdCancel", dialog);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(update);
    row->addWidget(cancel);
    return row;
}

}  // namespace

// Each wrapper builds its dialog on the stack, runs it modally and returns whether it was
// confirmed. The chosen value is left in the session's exchange, as Choice or Value, for the
// caller to read after a true result.
bool ChooseAction(Session& session, QWidget* parent, const QVector<bool>& enabled)
{
    ChooseActionDialog dialog(session, enabled, parent);
    return confirmed(session, dialog);
}

bool EditRemark(Session& session, QWidget* parent)
{
    EditRemarkDialog dialog(session, parent);
    return confirmed(session, dialog);
}

bool EditRaceParameters(Session& session, QWidget* parent)
{
    RaceParametersDialog dialog(session, parent);
    return confirmed(session, dialog);
}

bool ChooseActivation(Session& session, QWidget* parent)
{
    ChooseActivationDialog dialog(session, parent);
    return confirmed(session, dialog);
}

bool EnterSalePrice(Session& session, QWidget* parent)
{
    EnterSalePriceDialog dialog(session, parent);
    return confirmed(session, dialog);
}

ChooseActionDialog::ChooseActionDialog(Session& session, const QVector<bool>& enabled, QWidget* parent)
    : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmKiesActie"));
    setWindowTitle(Text(4509, "Pigeon Actions"));
    const QString captions[] = {Text(4500, "Change Housing [1]"),    Text(4501, "Change Owner [2]"),
                                Text(4502, "Condition Update [3]"),  Text(4503, "Medical File Entry [4]"),
                                Text(4504, "Remarks [5]"),           Text(4505, "Assign Transponder [6]"),
                                Text(4506, "Reuse Transponder [7]"), Text(4507, "Race Parameters [8]")};
    const char* names[] = {"cmdHousing",          "cmdOwner",         "cmdCondition",
                           "cmdMedication",       "cmdRemark",        "cmdAssignTransponder",
                           "cmdReuseTransponder", "cmdRaceParameters"};
    auto* layout = new QVBoxLayout(this);
    KeyTable keys;
    for (int i = 0; i < PigeonActionCount; ++i) {
        QPushButton* b = MakeButton(captions[i], names[i], this);
        b->setMinimumSize(300, 36);
        // value(i, false) leaves an action disabled when enabled is shorter than the list, so a
        // vector of three entries enables at most the first three buttons.
        b->setEnabled(enabled.value(i, false));
        // The lambda captures the index, so button i reports the 0-based choice i, while its
        // caption and key show the digit i + 1.
        connect(b, &QPushButton::clicked, this, [this, i] { choose(i); });
        layout->addWidget(b);
        m_entries.push_back(b);
        // Keys 1 to 8 map to the buttons in caption order, matching the bracketed digits.
        keys.push_back({Qt::Key_1 + i, b});
    }
    auto* cancel = MakeButton(Text(4508, "Cancel [ESC]"), "cmdCancel", this);
    cancel->setMinimumSize(300, 36);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(cancel);
    keys.push_back({Qt::Key_Escape, cancel});
    setKeyTable(keys);
    // The first entry that can be chosen takes the focus, so Enter on it works at once.
    for (QPushButton* b : m_entries)
        if (b->isEnabled()) {
            b->setFocus();
            break;
        }
}

void ChooseActionDialog::choose(int choice)
{
    // The index is stored before accept, so the caller finds it in Choice once ChooseAction
    // returns true.
    session().exchange().Choice = choice;
    accept();
}

EditRemarkDialog::EditRemarkDialog(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmOpmerking"));
    setWindowTitle(Text(4522, "Remarks"));
    m_remark = MakeField(session, QString(), 255, "txtOpmerking", this);
    // The current remark arrives in the exchange's Key and is shown for editing.
    m_remark->setText(session.exchange().Key.toString());
    m_remark->setMinimumWidth(480);
    QPushButton *update = nullptr, *cancel = nullptr;
    QHBoxLayout* buttons = updateCancelRow(this, update, cancel);
    connect(update, &QPushButton::clicked, this, [this] {
        // The trimmed text goes back through Value. Cancel only rejects, so Value stays untouched
        // when the edit is abandoned.
        this->session().exchange().Value = m_remark->text().trimmed();
        accept();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeLabel(Text(4523, "Enter the remark for the pigeon"), "lblCaption", this));
    layout->addWidget(m_remark);
    layout->addLayout(buttons);
    setKeyTable({{Qt::Key_F10, update}, {Qt::Key_Escape, cancel}});
    m_remark->setFocus();
}

RaceParametersDialog::RaceParametersDialog(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmInzet"));
    setWindowTitle(Text(4524, "Race Parameters"));
    // The pigeon's current bet mask arrives in Key. It is kept as the starting point, so bits that
    // no box shows survive the edit.
    m_inzet = session.exchange().Key.toInt();
    const int bits[] = {BetSpeed, BetHalfFond, BetFond, BetLargeFond, BetAvola};
    const QString captions[] = {Text(4526, "Speed [1]"), Text(4527, "Small Fond [2]"), Text(4528, "Fond [3]"),
                                Text(4529, "Large Fond [4]"), Text(4530, "Avola Choice [5]")};
    const char* names[] = {"chkSpeed", "chkHalfFond", "chkFond", "chkLargeFond", "chkAvola"};
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeLabel(Text(4525, "The races the pigeon is entered for"), "lblCaption", this));
    KeyTable keys;
    for (int i = 0; i < 5; ++i) {
        auto* box = new QCheckBox(captions[i], this);
        box->setObjectName(QLatin1String(names[i]));
        box->setChecked(HasBet(m_inzet, bits[i]));
        // Each box carries its own bit as a property, so the Update handler can rebuild the mask
        // from m_bets alone.
        box->setProperty("betBit", bits[i]);
        layout->addWidget(box);
        m_bets.push_back(box);
        keys.push_back({Qt::Key_1 + i, box});
    }
    QPushButton *update = nullptr, *cancel = nullptr;
    layout->addLayout(updateCancelRow(this, update, cancel));
    connect(update, &QPushButton::clicked, this, [this] {
        int inzet = m_inzet;
        for (QCheckBox* box : m_bets) {
            const int bit = box->property("betBit").toInt();
            // Each box sets or clears only its own bit on the original mask. For example, if
            // m_inzet held BetFond plus a bit with no box, unchecking Fond and checking Speed
            // yields BetSpeed plus that other bit.
            inzet = box->isChecked() ? (inzet | bit) : (inzet & ~bit);
        }
        this->session().exchange().Value = inzet;
        accept();
    });
    keys.push_back({Qt::Key_F10, update});
    keys.push_back({Qt::Key_Escape, cancel});
    setKeyTable(keys);
    setMinimumWidth(320);
    // The Speed box, the first one built, takes the focus.
    m_bets.first()->setFocus();
}

ChooseActivationDialog::ChooseActivationDialog(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmActivatie"));
    setWindowTitle(Text(4531, "Activation"));
    auto* active = MakeButton(Text(4532, "Active Pigeon [F2]"), "cmdActive", this);
    auto* reserve = MakeButton(Text(4533, "Reserve Pigeon [F3]"), "cmdReserve", this);
    auto* forSale = MakeButton(Text(4534, "Reserve / For Sale [F4]"), "cmdForSale", this);
    auto* cancel = MakeButton(Text(4508, "Cancel [ESC]"), "cmdCancel", this);
    connect(active, &QPushButton::clicked, this, [this] { choose(0); });
    connect(reserve, &QPushButton::clicked, this, [this] { choose(1); });
    connect(forSale, &QPushButton::clicked, this, [this] { choose(2); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    for (QPushButton* b : {active, reserve, forSale, cancel}) {
        b->setMinimumSize(300, 40);
        layout->addWidget(b);
    }
    setKeyTable({{Qt::Key_F2, active}, {Qt::Key_F3, reserve}, {Qt::Key_F4, forSale}, {Qt::Key_Escape, cancel}});
    active->setFocus();
}

void ChooseActivationDialog::choose(int choice)
{
    // The choice is 0 for active, 1 for reserve and 2 for reserve / for sale, as wired in the
    // constructor; the caller reads it from Choice after a true result.
    session().exchange().Choice = choice;
    accept();
}

EnterSalePriceDialog::EnterSalePriceDialog(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmVerkoopPrijs"));
    setWindowTitle(Text(4537, "Sales Price"));
    m_price = MakeField(session, QStringLiteral("/N "), 5, "txtPrijs", this);
    // The price is preset to 100, so confirming at once proposes a price of 100.
    m_price->setText(QStringLiteral("100"));
    m_price->setAlignment(Qt::AlignRight);
    m_price->setFixedWidth(90);
    QPushButton *update = nullptr, *cancel = nullptr;
    QHBoxLayout* buttons = updateCancelRow(this, update, cancel);
    connect(update, &QPushButton::clicked, this, &EnterSalePriceDialog::update);
    auto* field = new QHBoxLayout;
    field->addWidget(MakeLabel(Text(4537, "Sales Price"), "lblPrijs", this));
    field->addWidget(m_price);
    field->addWidget(MakeLabel(Text(4538, "EUR"), "lblEuro", this));
    field->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeLabel(Text(4536, "Enter the basic sales price for the pigeon ..."), "lblCaption", this));
    layout->addLayout(field);
    layout->addLayout(buttons);
    setKeyTable({{Qt::Key_F10, update}, {Qt::Key_Escape, cancel}});
    m_price->setFocus();
}

// Enter in the dialog stores the price exactly as Update does, so the price can be confirmed
// without F10.
void EnterSalePriceDialog::enterPressed(QWidget*)
{
    update();
}

void EnterSalePriceDialog::update()
{
    m_price->normalise();
    // QString::toInt yields 0 on text it cannot read, so an empty or non-numeric field stores a
    // price of 0.
    session().exchange().Value = m_price->text().trimmed().toInt();
    accept();
}

}  // namespace avola
