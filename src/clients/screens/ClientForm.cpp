/*
 * Builds the client form: four titled groups of fields and a remarks box in a three-column grid.
 * show copies a Client into the widgets, and edited copies them back over a base Client.
 * setEditing switches between the browse and edit look. The two lists remember how many entries
 * are real choices, so a temporary entry for a value missing from the list can be removed later.
 * setRepresentatives and setChannels must run before show and clearForNew, because those rely on
 * the counts the list setters record.
 */
#include "clients/screens/ClientForm.h"

#include "app/core/Dates.h"
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MaskedEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace avola {

namespace {
// Applied to the whole form, these rules reach every child edit, list and remark box. Only the
// edit style colours the focused field.
const char kBrowseStyle[] = "QLineEdit, QComboBox, QPlainTextEdit { background: #e4e4e4; }";
const char kEditStyle[] =
    "QLineEdit, QComboBox, QPlainTextEdit { background: white; }"
    "QLineEdit:focus, QComboBox:focus, QPlainTextEdit:focus { background: #ffffc8; }";
}  // namespace

// Each MaskedEdit made here joins m_fields, so setEditing and clearForNew reach it without naming
// it. The object name lets the field be found by name.
MaskedEdit* ClientForm::field(const QString& tag, int maxLength, const char* name)
{
    auto* e = new MaskedEdit(m_session, tag, this);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    m_fields << e;
    return e;
}

ClientForm::ClientForm(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    // The reference and client number are labels, not edits, so they are never editable, take no
    // focus and stay out of m_fields.
    m_ref = new QLabel(this);
    m_ref->setObjectName(QStringLiteral("lblIDklant"));
    m_nummer = new QLabel(this);
    m_nummer->setObjectName(QStringLiteral("lblKlantNummer"));
    m_voornaam = field(QString(), 50, "txtVoornaam");
    m_naam = field(QStringLiteral("/> "), 50, "txtNaam");
    m_adres = field(QString(), 100, "txtAdres");
    m_postcode = field(QString(), 10, "txtPostcode");
    m_gemeente = field(QString(), 50, "txtGemeente");
    m_provincie = field(QString(), 50, "txtProvincie");
    m_land = field(QString(), 50, "txtLand");
    m_email = field(QStringLiteral("/EMAIL "), 100, "txtEmail");
    m_prive = field(QStringLiteral("/TEL "), 20, "txtPrive");
    m_telefoon = field(QStringLiteral("/TEL "), 20, "txtTelefoon");
    m_fax = field(QStringLiteral("/TEL "), 20, "txtFax");
    m_gsm = field(QStringLiteral("/TEL "), 20, "txtGSM");
    m_bank = field(QString(), 50, "txtBankNaam");
    m_bankAdres = field(QString(), 100, "txtBankAdres");
    m_rekening = field(QStringLiteral("/REK "), 34, "txtBankrekening");
    m_kaart = field(QStringLiteral("/KK "), 23, "txtKredietKaart");
    // The language field accepts a single character.
    m_taal = field(QStringLiteral("/> "), 1, "txtTaal");
    m_geboorte = field(QStringLiteral("/D "), 10, "txtGeboorteDatum");
    m_intekening = field(QStringLiteral("/D "), 10, "txtIntekening");
    m_betaalKaart = field(QStringLiteral("/> /NS "), 30, "txtBetaalKaart");
    m_vt = new QComboBox(this);
    m_vt->setObjectName(QStringLiteral("cboTussenPersoon"));
    m_info = new QComboBox(this);
    m_info->setObjectName(QStringLiteral("cboInfo"));
    m_reclame = new QCheckBox(Text(3304, "Advertisement Board"), this);
    m_reclame->setObjectName(QStringLiteral("chkReclameBord"));
    m_stuurKaart = new QCheckBox(Text(3305, "Send Card"), this);
    m_stuurKaart->setObjectName(QStringLiteral("chkStuurKaart"));
    m_opmerking = new QPlainTextEdit(this);
    m_opmerking->setObjectName(QStringLiteral("txtOpmerking"));
    m_opmerking->setTabChangesFocus(true);

    // The lambda returns the group box together with its form layout, so each group below is
    // filled through the layout while the box goes into the grid.
    auto group = [this](const QString& title) {
        auto* box = new QGroupBox(title, this);
        auto* form = new QFormLayout(box);
        form->setLabelAlignment(Qt::AlignRight);
        return std::pair{box, form};
    };
    auto [general, g] = group(Text(3275, "General"));
    g->addRow(Text(3280, "Ref #"), m_ref);
    g->addRow(Text(3281, "Client Number"), m_nummer);
    g->addRow(Text(3282, "First Name"), m_voornaam);
    g->addRow(Text(3283, "Last Name"), m_naam);
    g->addRow(Text(3284, "Address"), m_adres);
    g->addRow(Text(3285, "ZIP Code"), m_postcode);
    g->addRow(Text(3286, "City"), m_gemeente);
    g->addRow(Text(3287, "Province/State"), m_provincie);
    g->addRow(Text(3288, "Country"), m_land);
    g->addRow(Text(3289, "E-mail Address"), m_email);
    auto [phones, t] = group(Text(3276, "Telephone"));
    t->addRow(Text(3290, "Home"), m_prive);
    t->addRow(Text(3291, "Work"), m_telefoon);
    t->addRow(Text(3292, "Fax"), m_fax);
    t->addRow(Text(3293, "GSM"), m_gsm);
    auto [finance, f] = group(Text(3277, "Finance"));
    f->addRow(Text(3294, "Bank"), m_bank);
    f->addRow(Text(3284, "Address"), m_bankAdres);
    f->addRow(Text(3296, "Account"), m_rekening);
    f->addRow(Text(3297, "Credit Card"), m_kaart);
    auto [misc, m] = group(Text(3278, "Miscellaneous"));
    m->addRow(Text(3298, "Contact"), m_vt);
    m->addRow(Text(3299, "Info"), m_info);
    m->addRow(Text(3300, "Language"), m_taal);
    m->addRow(Text(3301, "Date of Birth"), m_geboorte);
    m->addRow(Text(3302, "Subscription Date"), m_intekening);
    m->addRow(Text(3303, "P-Card"), m_betaalKaart);
    m->addRow(QString(), m_reclame);
    m->addRow(QString(), m_stuurKaart);
    auto* remarks = new QGroupBox(Text(3279, "Remarks"), this);
    (new QVBoxLayout(remarks))->addWidget(m_opmerking);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // General spans rows 0 and 1 of column 0. Telephone and Finance stack in column 1,
    // Miscellaneous spans both rows of column 2, and Remarks runs across all three columns in row
    // 2.
    grid->addWidget(general, 0, 0, 2, 1);
    grid->addWidget(phones, 0, 1);
    grid->addWidget(finance, 1, 1);
    grid->addWidget(misc, 0, 2, 2, 1);
    grid->addWidget(remarks, 2, 0, 1, 3);

    // Tab order follows the groups, so Enter walks through them as laid out.
    QList<QWidget*> order{m_voornaam,    m_naam,    m_adres,      m_postcode, m_gemeente, m_provincie, m_land,
                          m_email,       m_prive,   m_telefoon,   m_fax,      m_gsm,      m_bank,      m_bankAdres,
                          m_rekening,    m_kaart,   m_vt,         m_info,     m_taal,     m_geboorte,  m_intekening,
                          m_betaalKaart, m_reclame, m_stuurKaart, m_opmerking};
    // Each widget is chained to the one before it, 25 in all; the two labels take no focus and are
    // left out.
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    // The form starts in browse mode until the register screen asks for editing.
    setEditing(false);
}

void ClientForm::setRepresentatives(const QVector<Representative>& list)
{
    m_vt->clear();
    // Entry 0 stands for no representative, with data 0, so a client whose TussenPersoon is 0
    // finds it through findData.
    m_vt->addItem(QString(), 0);  // no representative
    for (const Representative& r : list) m_vt->addItem(r.Naam, r.IDVT);
    // The count includes the empty entry. For example, four representatives give m_vtListed = 5.
    m_vtListed = m_vt->count();
}

void ClientForm::setChannels(const QStringList& channels)
{
    m_info->clear();
    // The data of each channel is its position in the list. A client's Info value 1 therefore
    // selects the second channel.
    for (int i = 0; i < channels.size(); ++i) m_info->addItem(channels[i], i);
    m_infoListed = m_info->count();
}

namespace {
// Shows value in the list; a value the list does not hold gets an entry of its own (dropped
// again when the next row is shown), so saving the row writes back what it held instead of
// clearing it.
void selectValue(QComboBox* list, int listed, int value, const QString& unlisted)
{
    while (list->count() > listed) list->removeItem(list->count() - 1);
    // Example: with m_vtListed 5 and TussenPersoon 9, no entry holds 9, so "Representative 9 (not
    // in the list)" is added at index 5 with data 9. edited then reads 9 back unchanged.
    int at = list->findData(value);
    if (at < 0) {
        list->addItem(unlisted, value);
        at = list->count() - 1;
    }
    list->setCurrentIndex(at);
}
}  // namespace

// A null client shows a default Client. The reference label stays empty instead of showing 0, and
// both lists lose their selection.
void ClientForm::show(const Client* c)
{
    const Client empty;
    const Client& r = c ? *c : empty;
    m_ref->setText(c ? QString::number(r.IDklant) : QString());
    m_nummer->setText(r.KlantNummer);
    // Each edit is paired with the member it shows, so the loop below fills all 18 plain text
    // fields in one pass. Dates, remarks, check boxes and lists are set separately.
    const std::pair<MaskedEdit*, const QString*> texts[] = {{m_voornaam, &r.Voornaam},
                                                            {m_naam, &r.Naam},
                                                            {m_adres, &r.Adres},
                                                            {m_postcode, &r.Postcode},
                                                            {m_gemeente, &r.Gemeente},
                                                            {m_provincie, &r.Provincie},
                                                            {m_land, &r.Land},
                                                            {m_email, &r.Email},
                                                            {m_prive, &r.Prive},
                                                            {m_telefoon, &r.Telefoon},
                                                            {m_fax, &r.Fax},
                                                            {m_gsm, &r.GSM},
                                                            {m_bank, &r.BankNaam},
                                                            {m_bankAdres, &r.BankAdres},
                                                            {m_rekening, &r.Bankrekening},
                                                            {m_kaart, &r.KredietKaart},
                                                            {m_taal, &r.Taal},
                                                            {m_betaalKaart, &r.BetaalKaart}};
    for (const auto& [edit, text] : texts) edit->setText(*text);
    m_geboorte->setText(DisplayDate(r.GeboorteDatum));
    m_intekening->setText(DisplayDate(r.Intekening));
    m_opmerking->setPlainText(r.Opmerking);
    m_reclame->setChecked(r.ReclameBord);
    m_stuurKaart->setChecked(r.StuurKaart);
    if (c) {
        selectValue(m_vt, m_vtListed, r.TussenPersoon,
                    Text(3140, "Representative %1 (not in the list)").arg(r.TussenPersoon));
        selectValue(m_info, m_infoListed, r.Info, Text(3141, "Channel %1 (not in the list)").arg(r.Info));
    } else {
        // With index -1, edited leaves TussenPersoon and Info as they were in its base.
        m_vt->setCurrentIndex(-1);
        m_info->setCurrentIndex(-1);
    }
}

Client ClientForm::edited(const Client& base) const
{
    // Starting from base keeps the members the form does not show, such as IDklant and
    // KlantNummer, as the caller passed them.
    Client c = base;
    c.Voornaam = m_voornaam->text();
    c.Naam = m_naam->text();
    c.Adres = m_adres->text();
    c.Postcode = m_postcode->text();
    c.Gemeente = m_gemeente->text();
    c.Provincie = m_provincie->text();
    c.Land = m_land->text();
    c.Email = m_email->text();
    c.Prive = m_prive->text();
    c.Telefoon = m_telefoon->text();
    c.Fax = m_fax->text();
    c.GSM = m_gsm->text();
    c.BankNaam = m_bank->text();
    c.BankAdres = m_bankAdres->text();
    c.Bankrekening = m_rekening->text();
    c.KredietKaart = m_kaart->text();
    c.Taal = m_taal->text();
    c.BetaalKaart = m_betaalKaart->text();
    c.Opmerking = m_opmerking->toPlainText();
    c.ReclameBord = m_reclame->isChecked();
    c.StuurKaart = m_stuurKaart->isChecked();
    // A list left without a choice keeps what the row held.
    if (m_vt->currentIndex() >= 0) c.TussenPersoon = m_vt->currentData().toInt();
    if (m_info->currentIndex() >= 0) c.Info = m_info->currentData().toInt();
    // Dates go back through the display parser into stored form without validation. The caller
    // checks them through the date fields first.
    c.GeboorteDatum = StoredDate(ParseDisplayDate(m_geboorte->text()));
    c.Intekening = StoredDate(ParseDisplayDate(m_intekening->text()));
    return c;
}

void ClientForm::setEditing(bool editing)
{
    // The edits become read-only rather than disabled, so in browse mode their text can still be
    // focused, selected and copied.
    for (MaskedEdit* e : m_fields) e->setReadOnly(!editing);
    m_opmerking->setReadOnly(!editing);
    // Lists and check boxes have no read-only state, so they are disabled instead.
    for (QWidget* w : std::initializer_list<QWidget*>{m_vt, m_info, m_reclame, m_stuurKaart}) w->setEnabled(editing);
    // Replacing the style sheet changes the background of every field at once.
    setStyleSheet(QLatin1String(editing ? kEditStyle : kBrowseStyle));
}

void ClientForm::clearForNew()
{
    // Every MaskedEdit but the P-card is emptied, including both dates, because they are all in
    // m_fields.
    for (MaskedEdit* e : m_fields)
        if (e != m_betaalKaart) e->clear();
    m_opmerking->clear();
    m_ref->clear();
    m_nummer->clear();
    m_reclame->setChecked(false);
    m_stuurKaart->setChecked(false);
    while (m_vt->count() > m_vtListed) m_vt->removeItem(m_vt->count() - 1);
    while (m_info->count() > m_infoListed) m_info->removeItem(m_info->count() - 1);
    m_vt->setCurrentIndex(m_vt->count() > 1 ? 1 : 0);  // the first representative by name
    // Index 0 is the first channel, since the channel list has no empty entry.
    m_info->setCurrentIndex(0);
}

}  // namespace avola
