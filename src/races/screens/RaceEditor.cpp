/*
 * Edits the race described by the session's race context: a new race, a copy of a stored one, or a
 * stored race itself. The constructor reads that context, lays out the fields and either fills
 * defaults or loads the stored race through load(), which also keeps its version. update()
 * normalises and checks the typed values, builds a Race from them and hands it to StoreRace,
 * reloading on a stale-record conflict. On success it writes the stored key back into the
 * session's race context before accepting, so EditRace's caller finds the race there.
 */
#include "app/core/Dates.h"
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MaskedEdit.h"
#include "app/screens/MessageBox.h"
#include "app/screens/StaleRecordMessage.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/PigeonPickers.h"
#include "races/screens/RaceDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace avola {

bool EditRace(Session& session, QWidget* parent)
{
    frmEditRace dialog(session, parent);
    dialog.exec();
    // The answer comes from the session's dialog result, not from exec()'s return value.
    return session.dialogResult() == DialogConfirmed;
}

frmEditRace::frmEditRace(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmEditRace"));
    const RaceContext& race = session.race();
    m_isNew = race.IsNew;
    // A copy only counts for a new race; an existing race with IsCopy set is edited as itself.
    m_isCopy = race.IsNew && race.IsCopy;
    m_raceId = race.RaceID;
    // The untrimmed text goes to the bold header label, and the trimmed one to the window title.
    const QString title = Text(4270, " RACE DETAILS");
    setWindowTitle(title.trimmed());

    m_datum = MakeField(session, QStringLiteral("/D "), 10, "txtDatum", this);
    m_training = new QCheckBox(Text(4272, "Local Race"), this);
    m_training->setObjectName(QStringLiteral("chkTraining"));
    // Each list is a combo box owned by the dialog and filled from its entries, so ListKey and
    // SelectListKey can work on the entry keys.
    const auto list = [this](const char* name, const QVector<ListEntry>& entries) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        FillList(c, entries);
        return c;
    };
    m_location = list("cboLocation", RaceLocationList(session.db()));
    m_category = list("cboCategory", CategoryList(session.db()));
    m_region = list("cboRegion", RegionList(session.db()));
    m_formula = list("cboFormula", FormulaList(session.db()));
    m_deelnemers = MakeField(session, QStringLiteral("/N "), 5, "txtDeelnemers", this);
    m_lostijd = MakeField(session, QStringLiteral("/TIME "), 8, "txtLosTijd", this);
    m_snelheid = MakeField(session, QStringLiteral("/S /DP2 "), 7, "txtSnelheid", this);
    m_inzet = MakeField(session, QStringLiteral("/N "), 6, "txtInzet", this);

    auto* update = MakeButton(Text(4230, "Update [F10]"), "cmdUpdate", this);
    auto* cancel = MakeButton(Text(4231, "Cancel [ESC]"), "cmdCancel", this);
    connect(update, &QPushButton::clicked, this, &frmEditRace::update);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* header = MakeLabel(title, "lblHeader", this);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    auto* fields = new QGridLayout;
    int row = 0;
    // row is captured by reference and advanced on each call, so the order of the add calls below
    // is the order of the grid rows.
    const auto add = [&](const QString& caption, const char* name, QWidget* field) {
        fields->addWidget(MakeLabel(caption, name, this), row, 0);
        fields->addWidget(field, row++, 1);
    };
    add(Text(4271, "Date "), "lblDatum", m_datum);
    // The checkbox sits alone in the field column on its own row and still advances row, so later
    // captions stay aligned.
    fields->addWidget(m_training, row++, 1);
    add(Text(4273, "Location "), "lblLocation", m_location);
    add(Text(4274, "Category "), "lblCategory", m_category);
    add(Text(4275, "Region "), "lblRegion", m_region);
    add(Text(4276, "Formula "), "lblFormula", m_formula);
    add(Text(4277, "Participants "), "lblDeelnemers", m_deelnemers);
    add(Text(4278, "Release Time "), "lblLosTijd", m_lostijd);
    add(Text(4279, "Speed 1st "), "lblSnelheid", m_snelheid);
    add(Text(4280, "Bet "), "lblInzet", m_inzet);
    fields->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(update);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setMinimumWidth(460);
    setKeyTable({{Qt::Key_F10, update}, {Qt::Key_Escape, cancel}});

    // A fresh race gets today's date, zero participants and bet, and the first entry of each list,
    // or no selection when a list is empty.
    if (m_isNew && !m_isCopy) {
        m_datum->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        m_deelnemers->setText(QStringLiteral("0"));
        m_inzet->setText(QStringLiteral("0"));
        for (QComboBox* c : {m_location, m_category, m_region, m_formula}) c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    } else if (const auto stored = LoadRace(session.db(), m_raceId)) {
        load(*stored);
    }
    // An edited race keeps its category; a copy keeps its date and location.
    m_category->setEnabled(m_isNew);
    m_datum->setEnabled(!m_isCopy);
    m_location->setEnabled(!m_isCopy);
}

void frmEditRace::load(const Race& race)
{
    // An invalid stored date shows as an empty field rather than as text.
    m_datum->setText(race.Datum.isValid() ? race.Datum.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    m_training->setChecked(race.Training);
    SelectListKey(m_location, race.IDLocation);
    SelectListKey(m_category, race.IDKategorie);
    SelectListKey(m_region, race.IDRegio);
    SelectListKey(m_formula, race.IDFormule);
    m_deelnemers->setText(QString::number(race.Deelnemers));
    // The release time is optional; a race without one shows an empty field.
    m_lostijd->setText(race.LosTijd.value_or(QString()));
    // Two decimals with the session's separator, for example 1234.5 with ',' shows as "1234,50".
    m_snelheid->setText(
        QString::number(race.Snelheid1, 'f', 2).replace(QLatin1Char('.'), session().decimalSeparator()));
    m_inzet->setText(QString::number(race.Inzet));
    // The version goes back with the next store, so StoreRace can tell whether the row changed
    // elsewhere in the meantime.
    m_version = race.Versie;
}

void frmEditRace::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    (m_datum->isEnabled() ? static_cast<QWidget*>(m_datum) : m_training)->setFocus();
}

void frmEditRace::update()
{
    // Four digits typed for the release time are hours and minutes ("0930" -> "09:30").
    m_lostijd->setText(ApplyFourDigitRule(m_lostijd->text()));
    // Every field is normalised before its text is read, so the check sees the same text the user
    // is then shown.
    for (MaskedEdit* f : {m_datum, m_deelnemers, m_lostijd, m_snelheid, m_inzet}) f->normalise();

    RaceInput input;
    input.date = m_datum->text();
    input.releaseTime = m_lostijd->text();
    input.participants = m_deelnemers->text();
    input.speed = m_snelheid->text();
    input.bet = m_inzet->text();
    input.location = ListKey(m_location);
    RaceValues values;
    // On a pass, values holds the parsed date, release time, participants, speed and bet that the
    // Race is built from.
    const RaceCheck check = CheckRaceInput(input, &values);
    if (!check.passed()) {
        ShowMessage(check.text(), MsgExclamation, ManagementTitle());
        // The bet field is the fallback, so any failing field that the switch does not list gets
        // the focus there.
        QWidget* field = m_inzet;
        switch (check.field) {
            case RaceField::Date:
                field = m_datum;
                break;
            case RaceField::ReleaseTime:
                field = m_lostijd;
                break;
            case RaceField::Location:
                field = m_location;
                break;
            case RaceField::Participants:
                field = m_deelnemers;
                break;
            case RaceField::Speed:
                field = m_snelheid;
                break;
            default:
                break;
        }
        field->setFocus();
        return;
    }

    Race race;
    // New races and copies are stored under key 0; only an edit keeps its own key.
    race.IDWedstrijd = m_isNew ? 0 : m_raceId;
    race.Datum = values.date;
    race.Training = m_training->isChecked();
    race.IDLocation = input.location;
    race.IDKategorie = ListKey(m_category);
    race.IDRegio = ListKey(m_region);
    race.IDFormule = ListKey(m_formula);
    race.Deelnemers = values.participants;
    race.LosTijd = values.releaseTime;
    race.Snelheid1 = values.speed;
    race.Inzet = values.bet;
    race.Versie = m_version;
    StaleRow stale = StaleRow::No;
    const qint32 key =
        StoreRace(session().db(), race, m_isCopy ? std::optional<qint32>(m_raceId) : std::optional<qint32>(), &stale);
    if (stale != StaleRow::No) {
        // Changed or removed on another workstation: nothing was stored.
        if (AskAboutStaleRecord(stale) == StaleChoice::Reload) {
            // Reloading takes the current stored row and its version, so the next Update is not
            // refused again as stale.
            if (const auto stored = LoadRace(session().db(), m_raceId)) load(*stored);
            m_datum->setFocus();
        }
        return;
    }
    // A zero key without a stale row is a database failure, and the database's last error is shown
    // with it.
    if (key == 0) {
        ShowMessage(TwoPartMessage(Text(4281, "The race could not be saved !"), session().db().lastError()),
                    MsgExclamation, ManagementTitle());
        return;
    }
    // The session's race context now points at the stored race; for a new race or a copy, this is
    // the new key.
    session().race().RaceID = key;
    accept();
}

}  // namespace avola
