/*
 * The pigeon register screen: the badge and identity fields, with the race results beside them,
 * the four switchable panels below and a button row. In Browse mode, showPigeon loads a pigeon by
 * key and refreshes the fields, panels, results and button states together. setMode switches to
 * New or Edit by making the fields editable, covering the panels and swapping both the visible
 * buttons and the key table. save builds the pigeon from the stored or new record plus the field
 * texts and hands it to SavePigeon with the remembered badge, then reloads so the pigeon takes its
 * place in the badge order. Dialogs and other screens get their values through the session
 * exchange and through opener callbacks set from outside.
 */
#include "pigeons/screens/PigeonScreen.h"

#include "app/core/Dates.h"
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/Captions.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MaskedEdit.h"
#include "app/screens/MessageBox.h"
#include "app/screens/ScreenLayout.h"
#include "app/screens/StaleRecordMessage.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/HousingDialogs.h"
#include "pigeons/screens/PigeonPickers.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace avola {

namespace {

// The bets the four markers stand for, left to right.
constexpr int kBetBits[] = {BetSpeed, BetHalfFond, BetFond, BetAvola};

// Today's date in ISO form, the form stamped into LaatsteWijziging on save; the Last Change field
// shows dd/MM/yyyy while editing.
QString today()
{
    return QDate::currentDate().toString(Qt::ISODate);
}

}  // namespace

// The identity fields are built before the results and panels because the top layout needs
// m_identity. The key tables come after LayOutScreen because buildButtons, called in its argument
// list, creates the buttons they point to.
PigeonScreen::PigeonScreen(Session& session, MainFrame& frame) : Screen(session, frame)
{
    setObjectName(QStringLiteral("frmDuiven"));
    buildFields();
    m_results = new PigeonResults(session, this);
    m_panels = new PigeonPanels(session, this);

    auto* panelButtons = new QHBoxLayout;
    m_general = MakeButton(Text(3350, "General [1]"), "cmdGeneral", this);
    m_owners = MakeButton(Text(3351, "Owners [3]"), "cmdOwners", this);
    m_picture = MakeButton(Text(3352, "Picture [4]"), "cmdPicture", this);
    m_condition = MakeButton(Text(3353, "Condition [5]"), "cmdCondition", this);
    // The Panel values 0 to 3 also index the button array in openPanel, so this order must stay
    // the same as the enum's.
    const std::pair<QPushButton*, PigeonPanels::Panel> panels[] = {{m_general, PigeonPanels::General},
                                                                   {m_owners, PigeonPanels::Owners},
                                                                   {m_picture, PigeonPanels::Picture},
                                                                   {m_condition, PigeonPanels::Condition}};
    for (const auto& [button, panel] : panels) {
        // The button of the open panel stays down.
        button->setCheckable(true);
        button->setAutoExclusive(true);
        // The panel is copied into the lambda, so each button keeps its own panel after the loop
        // variable goes away.
        connect(button, &QPushButton::clicked, this, [this, p = panel] { openPanel(p); });
        panelButtons->addWidget(button);
    }
    m_general->setChecked(true);
    panelButtons->addStretch(1);

    auto* top = new QHBoxLayout;
    // Identity and results share the top row in a 3:2 ratio.
    top->addWidget(m_identity, 3);
    top->addWidget(m_results, 2);
    auto* content = new QVBoxLayout;
    content->setContentsMargins(0, 0, 0, 0);
    content->addLayout(top, 1);
    content->addLayout(panelButtons);
    content->addWidget(m_panels, 1);
    LayOutScreen(this, content, buildButtons());

    // Builds a key entry that opens the panel through openPanel, which also checks the matching
    // button, so keys and clicks end in the same state.
    const auto panelKey = [this](int key, QPushButton* button, PigeonPanels::Panel panel) {
        return KeyAction{key, button, [this, panel] { openPanel(panel); }};
    };
    m_browseKeys = {
        {Qt::Key_PageUp, nullptr, [this] { previous(); }},
        {Qt::Key_PageDown, nullptr, [this] { next(); }},
        {Qt::Key_F2, m_newButton},
        {Qt::Key_F3, m_edit},
        {Qt::Key_F4, m_delete},
        {Qt::Key_F5, nullptr, [] {}},  // taken, so that no control acts on it
        {Qt::Key_F8, m_quickFind},
        {Qt::Key_F12, m_menu},
        panelKey(Qt::Key_1, m_general, PigeonPanels::General),
        panelKey(Qt::Key_3, m_owners, PigeonPanels::Owners),
        panelKey(Qt::Key_4, m_picture, PigeonPanels::Picture),
        panelKey(Qt::Key_5, m_condition, PigeonPanels::Condition),
        {Qt::Key_2, m_pedigree},
        {Qt::Key_9, m_print},
        {Qt::Key_S, m_select},
        {Qt::Key_A, m_action},
    };
    // While editing, digits and letters belong to the fields: only Save and Cancel have keys.
    m_editKeys = {{Qt::Key_F10, m_save}, {Qt::Key_Escape, m_cancel}};
    // Starts in Browse with no pigeon loaded, so the pigeon-bound buttons stay disabled until
    // activated loads one.
    setMode(Mode::Browse);
}

void PigeonScreen::buildFields()
{
    Session& s = session();
    m_identity = new QWidget(this);
    m_land = MakeField(s, QStringLiteral("/> /NS "), 2, "txtLand", m_identity);
    m_jaar = MakeField(s, QString(), 2, "txtJaar", m_identity);
    m_ring = MakeField(s, QStringLiteral("/> "), 20, "txtRing", m_identity);
    m_naam = MakeField(s, QStringLiteral("/> "), 50, "txtNaam", m_identity);
    m_geboorte = MakeField(s, QStringLiteral("/D "), 10, "txtGeboortedatum", m_identity);
    m_land->setFixedWidth(44);
    m_jaar->setFixedWidth(36);
    m_geboorte->setFixedWidth(110);
    const auto combo = [this](const char* name) {
        auto* c = new QComboBox(m_identity);
        c->setObjectName(QLatin1String(name));
        c->setMinimumWidth(180);
        return c;
    };
    m_kleur = combo("cboKleur");
    m_geslacht = combo("cboGeslacht");
    m_status = combo("cboStatus");
    m_gewijzigd = MakeValue("lblLaatsteWijziging", m_identity);
    m_transponder = MakeValue("lblELCode", m_identity);

    auto* badge = new QHBoxLayout;
    badge->addWidget(m_land);
    badge->addWidget(m_jaar);
    badge->addWidget(m_ring, 1);
    auto* grid = new QGridLayout(m_identity);
    int row = 0;
    // Puts a caption in column 0 and its field in column 1, then moves to the next row; row is
    // captured by reference, so each call advances it.
    const auto add = [&](const QString& caption, QWidget* field) {
        grid->addWidget(MakeLabel(caption, "", m_identity), row, 0);
        grid->addWidget(field, row++, 1);
    };
    grid->addWidget(MakeLabel(Text(3360, "Badge"), "lblBadge", m_identity), row, 0);
    grid->addLayout(badge, row++, 1);
    add(Text(3361, "Name"), m_naam);
    add(Text(3362, "Date of Birth"), m_geboorte);
    add(Text(3363, "Color"), m_kleur);
    add(Text(3364, "Sex"), m_geslacht);
    add(Text(3365, "Status"), m_status);
    add(Text(3366, "Last Change"), m_gewijzigd);
    add(Text(3367, "Transponder"), m_transponder);
    auto* bets = new QHBoxLayout;
    const char* names[] = {"lblSpeed", "lblHalfFond", "lblFond", "lblAvola"};
    const QString captions[] = {Text(3368, "Speed"), Text(3369, "1/2 Fond"), Text(3370, "Fond"), Text(3371, "Avola")};
    // Marker i stands for kBetBits[i]; showBets relies on both using the same order.
    for (int i = 0; i < 4; ++i) {
        m_bets[i] = MakeLabel(captions[i], names[i], m_identity);
        m_bets[i]->setAlignment(Qt::AlignCenter);
        m_bets[i]->setFrameShape(QFrame::Box);
        m_bets[i]->setMinimumSize(80, 26);
        bets->addWidget(m_bets[i]);
    }
    bets->addStretch(1);
    // The marker row spans both columns; the stretch on the empty row below keeps the fields
    // packed at the top.
    grid->addLayout(bets, row++, 0, 1, 2);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
}

QWidget* PigeonScreen::buildButtons()
{
    auto* bar = new ButtonRow(this);
    const auto add = [&](const QString& caption, const char* name) {
        QPushButton* b = MakeButton(caption, name, bar);
        bar->addWidget(b);
        return b;
    };
    m_action = add(Text(3354, "Action [A]"), "cmdAction");
    m_newButton = add(CaptionNew(), "cmdNew");
    m_edit = add(CaptionEdit(), "cmdEdit");
    m_delete = add(CaptionDelete(), "cmdDelete");
    m_pedigree = add(Text(3355, "Pedigree [2]"), "cmdPedigree");
    m_quickFind = add(Text(3356, "Quick Find [F8]"), "cmdQuickFind");
    m_select = add(Text(3357, "Select [S]"), "cmdSelect");
    m_print = add(Text(3358, "Print [9]"), "cmdPrint");
    m_save = add(CaptionSave(), "cmdSave");
    m_cancel = add(CaptionCancel(), "cmdCancel");
    m_menu = add(CaptionMenu(), "cmdMenu");
    connect(m_newButton, &QPushButton::clicked, this, &PigeonScreen::newPigeon);
    connect(m_edit, &QPushButton::clicked, this, &PigeonScreen::editPigeon);
    connect(m_delete, &QPushButton::clicked, this, &PigeonScreen::deletePigeon);
    connect(m_quickFind, &QPushButton::clicked, this, &PigeonScreen::quickFind);
    connect(m_select, &QPushButton::clicked, this, &PigeonScreen::selectBadge);
    connect(m_save, &QPushButton::clicked, this, &PigeonScreen::save);
    connect(m_cancel, &QPushButton::clicked, this, &PigeonScreen::cancel);
    // Menu leaves the screen through the base class instead of a handler of its own.
    connect(m_menu, &QPushButton::clicked, this, &Screen::closeScreen);
    connect(m_action, &QPushButton::clicked, this, &PigeonScreen::runAction);
    // Acts only in Browse with a pigeon and an opener set. The key goes into the exchange as well
    // as into the call.
    connect(m_pedigree, &QPushButton::clicked, this, [this] {
        if (m_mode != Mode::Browse || !m_current || !m_openPedigree) return;
        session().exchange().Key = m_current->IDDuif;
        m_openPedigree(m_current->IDDuif);
    });
    // After the opener returns, reload shows the same pigeon again, or the first one if it has
    // left the register.
    connect(m_print, &QPushButton::clicked, this, [this] {
        if (m_mode != Mode::Browse || !m_current || !m_openPrint) return;
        const qint32 id = m_current->IDDuif;
        m_openPrint(id);
        reload(id);
    });
    return bar;
}

// Does nothing while a pigeon is being edited, so returning to the screen never throws away field
// edits or resets the lists under them.
void PigeonScreen::activated()
{
    if (m_mode != Mode::Browse) return;
    // The reference lists may have changed while another screen was on top.
    FillList(m_kleur, ColourList(session().db()));
    FillList(m_geslacht, SexList(session().db()));
    FillList(m_status, StatusList(session().db()));
    // On the first activation the key is 0, so reload falls back to the first pigeon in browse
    // order; later activations keep the pigeon that was shown.
    reload(m_opened ? currentKey() : 0);
    m_opened = true;
    m_general->setFocus();
}

qint32 PigeonScreen::currentKey() const
{
    return m_current ? m_current->IDDuif : 0;
}

int PigeonScreen::count() const
{
    return PigeonRegisterCount(session().db());
}

// -1 when no pigeon is shown.
int PigeonScreen::position() const
{
    return m_current ? PigeonRegisterPosition(session().db(), *m_current) : -1;
}

// The kept key is used only when it is positive and still in the register; otherwise the first
// pigeon is shown. A non-positive result, as for an empty register, leaves the screen empty.
void PigeonScreen::reload(qint32 keepKey)
{
    showPigeon(keepKey > 0 && PigeonInRegister(session().db(), keepKey)
                   ? keepKey
                   : PigeonBrowseSeek(session().db(), BrowseStep::First));
}

void PigeonScreen::first()
{
    showPigeon(PigeonBrowseSeek(session().db(), BrowseStep::First));
}

void PigeonScreen::last()
{
    showPigeon(PigeonBrowseSeek(session().db(), BrowseStep::Last));
}

// A key of 0 or less from the seek, as at the ends of the register, leaves the current pigeon
// shown.
void PigeonScreen::previous()
{
    if (m_mode != Mode::Browse || !m_current) return;
    const qint32 key = PigeonBrowseSeek(session().db(), BrowseStep::Previous, &*m_current);
    if (key > 0) showPigeon(key);
}

void PigeonScreen::next()
{
    if (m_mode != Mode::Browse || !m_current) return;
    const qint32 key = PigeonBrowseSeek(session().db(), BrowseStep::Next, &*m_current);
    if (key > 0) showPigeon(key);
}

// Refuses keys that are not in the register, such as race-only pigeons from the quick find; the
// false result lets the caller explain why.
bool PigeonScreen::moveTo(qint32 idDuif)
{
    if (idDuif <= 0 || !PigeonInRegister(session().db(), idDuif)) return false;
    showPigeon(idDuif);
    return true;
}

void PigeonScreen::showCurrent()
{
    showPigeon(currentKey());
}

// A key with no record gives nullopt, which clears the fields, passes nullopt to the panels and -1
// to the results, and disables the pigeon buttons.
void PigeonScreen::showPigeon(qint32 idDuif)
{
    m_current = idDuif > 0 ? LoadPigeon(session().db(), idDuif) : std::nullopt;
    showFields(m_current ? &*m_current : nullptr);
    m_panels->showPigeon(m_current);
    m_results->showPigeon(m_current ? m_current->IDDuif : -1);
    updateButtons();
}

// A null pigeon blanks every field, gives each list the key -1 and clears all four bet markers.
void PigeonScreen::showFields(const Pigeon* p)
{
    m_land->setText(p ? p->LandCode : QString());
    m_jaar->setText(p ? p->Jaar : QString());
    m_ring->setText(p ? p->RingCode : QString());
    m_naam->setText(p ? p->Naam : QString());
    m_geboorte->setText(p ? DisplayDate(p->Geboortedatum) : QString());
    SelectListKey(m_kleur, p ? p->IDKleur : -1);
    SelectListKey(m_geslacht, p ? p->IDGeslacht : -1);
    SelectListKey(m_status, p ? p->IDStatus : -1);
    m_gewijzigd->setText(p ? DisplayDate(p->LaatsteWijziging) : QString());
    m_transponder->setText(p ? p->ELCode : QString());
    showBets(p ? p->InzetWedstrijd : 0);
}

// A set bet turns its marker green and an unset one white. The betSet property holds the same
// state on the label.
void PigeonScreen::showBets(int inzet)
{
    for (int i = 0; i < 4; ++i) {
        const bool set = HasBet(inzet, kBetBits[i]);
        m_bets[i]->setProperty("betSet", set);
        m_bets[i]->setStyleSheet(set ? QStringLiteral("background: #00c000;") : QStringLiteral("background: white;"));
    }
}

// Both New and Edit count as editing. The panels show their notice, the results are disabled, Save
// and Cancel replace the browse buttons, and only F10 and Escape keep keys.
void PigeonScreen::setMode(Mode mode)
{
    m_mode = mode;
    const bool editing = mode != Mode::Browse;
    for (MaskedEdit* f : {m_land, m_jaar, m_ring, m_naam, m_geboorte}) SetEditable(f, editing);
    for (QComboBox* c : {m_kleur, m_geslacht, m_status}) c->setEnabled(editing);
    m_panels->setEditing(editing);
    m_results->setEnabled(!editing);
    for (QPushButton* b : {m_action, m_newButton, m_edit, m_delete, m_pedigree, m_quickFind, m_select, m_print, m_menu})
        b->setVisible(!editing);
    m_save->setVisible(editing);
    m_cancel->setVisible(editing);
    setKeyTable(editing ? m_editKeys : m_browseKeys);
    updateButtons();
    if (editing) {
        // Shows the date the save will stamp, in display form; editedPigeon stamps it again on
        // save.
        m_gewijzigd->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        m_land->setFocus();
    }
}

// Buttons that act on a pigeon need Browse and a loaded pigeon. Condition and the register buttons
// need only Browse, and Pedigree and Print also need their opener. With an empty register, for
// example, only New, Quick Find, Select, Menu and Condition are enabled.
void PigeonScreen::updateButtons()
{
    const bool browsing = m_mode == Mode::Browse;
    const bool any = browsing && m_current.has_value();
    for (QPushButton* b : {m_action, m_edit, m_delete, m_general, m_owners, m_picture}) b->setEnabled(any);
    m_condition->setEnabled(browsing);
    for (QPushButton* b : {m_newButton, m_quickFind, m_select, m_menu}) b->setEnabled(browsing);
    m_pedigree->setEnabled(any && m_openPedigree);
    m_print->setEnabled(any && m_openPrint);
}

// Ignored while editing. A key press checks the button itself. The panel switches only when it
// changes, so repeating a key does not open the same panel again.
void PigeonScreen::openPanel(PigeonPanels::Panel panel)
{
    if (m_mode != Mode::Browse) return;
    QPushButton* buttons[] = {m_general, m_owners, m_picture, m_condition};
    buttons[panel]->setChecked(true);
    if (m_panels->currentPanel() != panel) m_panels->openPanel(panel);
}

void PigeonScreen::newPigeon()
{
    if (m_mode != Mode::Browse) return;
    session().exchange().Options = 255;
    // If no housing is chosen, the mode and the pigeon shown stay as they were.
    if (!ChooseHousing(session(), this)) return;
    m_new = Pigeon();
    // The chosen housing comes back in the exchange and is fixed for the new pigeon; the screen
    // has no field for it.
    m_new.IDHok = session().exchange().Value.toInt();
    // The first entry of each list, as the lists are ordered.
    m_new.IDKleur = m_kleur->count() > 0 ? m_kleur->itemData(0).toInt() : 0;
    m_new.IDGeslacht = m_geslacht->count() > 0 ? m_geslacht->itemData(0).toInt() : 0;
    m_new.IDStatus = m_status->count() > 0 ? m_status->itemData(0).toInt() : 0;
    m_new.LaatsteWijziging = today();
    // The new pigeon has no history yet: nothing of the one shown before stays beneath the notice.
    showFields(&m_new);
    m_panels->showPigeon(std::nullopt);
    m_results->showPigeon(-1);
    setMode(Mode::New);
}

// The badge as stored, trimmed, is kept so SavePigeon can compare the edited badge with the
// original.
void PigeonScreen::editPigeon()
{
    if (m_mode != Mode::Browse || !m_current) return;
    m_remembered = {m_current->LandCode.trimmed(), m_current->Jaar.trimmed(), m_current->RingCode.trimmed()};
    setMode(Mode::Edit);
}

// Starts from m_new in New mode and from a copy of the current pigeon otherwise, so the values
// with no field here (housing, transponder, bets) stay as they were. A list with no current entry
// keeps the old key. The birth date is not set here; save passes its text to SavePigeon
// separately.
Pigeon PigeonScreen::editedPigeon() const
{
    Pigeon p = m_mode == Mode::New || !m_current ? m_new : *m_current;
    p.LandCode = m_land->text();
    p.Jaar = m_jaar->text();
    p.RingCode = m_ring->text();
    p.Naam = m_naam->text();
    if (m_kleur->currentIndex() >= 0) p.IDKleur = ListKey(m_kleur);
    if (m_geslacht->currentIndex() >= 0) p.IDGeslacht = ListKey(m_geslacht);
    if (m_status->currentIndex() >= 0) p.IDStatus = ListKey(m_status);
    p.LaatsteWijziging = today();
    return p;
}

bool PigeonScreen::save()
{
    if (m_mode == Mode::Browse) return false;
    Pigeon p = editedPigeon();
    // A new pigeon has no remembered badge to compare with.
    const std::optional<Badge> remembered = m_mode == Mode::New ? std::nullopt : std::optional<Badge>(m_remembered);
    const SaveOutcome outcome = SavePigeon(session().db(), p, m_geboorte->text(), remembered);
    if (!outcome.check.passed()) {
        ShowMessage(outcome.check.text(), MsgExclamation, ManagementTitle());
        // A failed check puts focus on the year or birth-date field when the check names one, and
        // on the ring field otherwise.
        MaskedEdit* field = outcome.check.field == PigeonField::Year          ? m_jaar
                            : outcome.check.field == PigeonField::DateOfBirth ? m_geboorte
                                                                              : m_ring;
        field->setFocus();
        return false;
    }
    if (outcome.stale != StaleRow::No) {
        // Changed or removed on another workstation: nothing was stored.
        if (AskAboutStaleRecord(outcome.stale) == StaleChoice::Reload) {
            setMode(Mode::Browse);
            reload(p.IDDuif);
            m_general->setFocus();
        }
        return false;
    }
    // A store failure shows the database error and stays in edit mode, so nothing typed is lost.
    if (!outcome.stored) {
        ShowMessage(session().db().lastError(), MsgExclamation, ManagementTitle());
        return false;
    }
    setMode(Mode::Browse);
    // A new or re-badged pigeon takes its place in the badge order.
    reload(p.IDDuif);
    m_general->setFocus();
    return true;
}

void PigeonScreen::cancel()
{
    // Redisplays m_current, which a New leaves untouched, so the fields drop the edits. With no
    // pigeon loaded, the screen returns to empty.
    if (m_mode == Mode::Browse) return;
    setMode(Mode::Browse);
    showCurrent();
    m_general->setFocus();
}

void PigeonScreen::deletePigeon()
{
    if (m_mode != Mode::Browse || !m_current) return;
    const Pigeon p = *m_current;
    // The whole badge, year included: numbers repeat from year to year.
    if (ShowMessage(
            Text(2003, "Delete pigeon [") + ComposeRingcompleet(p.badge()) + Text(1128, "] from the database ?"),
            MsgYesNo | MsgQuestion, ManagementTitle()) != AnswerYes)
        return;
    // 0 means the delete was refused because data for the pigeon remains, and a negative count
    // means a database error. Either way the screen continues below and shows the pigeon again.
    const int deleted = DeletePigeon(session().db(), p.IDDuif);
    if (deleted == 0)
        ShowMessage(TwoPartMessage(Text(1129, "Unable to delete the selected pigeon !"),
                                   Text(2069, "There is probably still data present for the pigeon ...")),
                    MsgExclamation, ManagementTitle());
    else if (deleted < 0)
        ShowMessage(session().db().lastError(), MsgExclamation, ManagementTitle());
    // A pigeon that stays is still the one shown, so a second F4 aims at the same bird; after
    // a delete the screen shows the pigeon that took its place in the badge order.
    Database& db = session().db();
    qint32 shown = p.IDDuif;
    // A deleted pigeon gives way to the next one in badge order from its place, or the previous
    // one if it was last. When both seeks give 0, the screen shows no pigeon.
    if (!PigeonInRegister(db, shown)) {
        shown = PigeonBrowseSeek(db, BrowseStep::Next, &p);
        if (shown == 0) shown = PigeonBrowseSeek(db, BrowseStep::Previous, &p);
    }
    showPigeon(shown);
}

void PigeonScreen::quickFind()
{
    if (m_mode != Mode::Browse) return;
    if (!QuickFind(session(), this)) return;
    // The key of the chosen pigeon comes back in the exchange.
    const qint32 key = session().exchange().Value.toInt();
    if (moveTo(key)) return;
    // The quick find lists race-only pigeons too; this screen does not show them, and says so.
    const auto chosen = LoadPigeon(session().db(), key);
    if (chosen && chosen->EnkelSpeler)
        ShowMessage(TwoPartMessage(
                        Text(3408, "The pigeon [%1] is a race-only pigeon.").arg(ComposeRingcompleet(chosen->badge())),
                        Text(3409, "Race-only pigeons are kept with their series, under Races [F5].")),
                    MsgInformation, ManagementTitle());
    else
        ShowMessage(Text(3410, "The chosen pigeon is no longer in the register."), MsgExclamation, ManagementTitle());
}

void PigeonScreen::selectBadge()
{
    if (m_mode != Mode::Browse) return;
    // SearchBadge lists registered pigeons only, so the result of moveTo is not checked.
    if (SearchBadge(session(), this)) moveTo(session().exchange().Value.toInt());
}

void PigeonScreen::runAction()
{
    if (m_mode != Mode::Browse || !m_current) return;
    // RegisterChanged reloads and keeps the current pigeon if it is still registered.
    // PigeonChanged only redisplays it, and any other result leaves the screen as it is.
    const ActionResult result = RunPigeonAction(session(), this, m_current->IDDuif, m_links);
    if (result == ActionResult::RegisterChanged)
        reload(currentKey());
    else if (result == ActionResult::PigeonChanged)
        showCurrent();
    m_general->setFocus();
}

// Buttons are refreshed because the Pedigree button's state depends on whether an opener is set;
// the same holds for Print below.
void PigeonScreen::setPedigreeOpener(std::function<void(qint32 idDuif)> open)
{
    m_openPedigree = std::move(open);
    updateButtons();
}

void PigeonScreen::setPrintOpener(std::function<void(qint32 idDuif)> open)
{
    m_openPrint = std::move(open);
    updateButtons();
}

void ShowPigeonScreen(Session& session, MainFrame& frame)
{
    frame.pushScreen(new PigeonScreen(session, frame));
}

// Links are set before the screen is pushed, so they are in place before the screen first shows.
void ShowPigeonScreen(Session& session, MainFrame& frame, const PigeonActionLinks& links)
{
    auto* screen = new PigeonScreen(session, frame);
    screen->setActionLinks(links);
    frame.pushScreen(screen);
}

}  // namespace avola
