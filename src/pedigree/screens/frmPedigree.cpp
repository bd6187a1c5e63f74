/*
 * Runs the pedigree editor screen for one pigeon: a header with the pigeon's badge and data, the
 * PedigreeTree inside a scroll area, and a button bar driven by function keys. The slots' state
 * lives in m_slots, and the tree only shows it. Every edit takes the same path: leaving a field,
 * or pressing Enter, calls commit. Commit copies the typed badge into m_slots, cascades, and
 * refreshes every slot of the tree, reloading the ancestor text of any slot whose badge changed.
 * Save, Cancel and Print go through store(), which writes the badges and changed flags with
 * StorePedigree and reports each way it can fail.
 */
#include "pedigree/screens/frmPedigree.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MaskedEdit.h"
#include "app/screens/MessageBox.h"
#include "pedigree/screens/PedigreePrint.h"
#include "pedigree/screens/PedigreeTree.h"
#include "pedigree/screens/frmStamtekst.h"
#include "pedigree/screens/frmtekst.h"
#include "pigeons/screens/FormParts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace avola {

frmPedigree::frmPedigree(Session& session, MainFrame& frame, const PedigreeHeader& pigeon)
    : Screen(session, frame), m_pigeon(pigeon)
{
    setObjectName(QStringLiteral("frmPedigree"));
    m_tree = new PedigreeTree(session, this);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_tree);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);

    auto* promptRow = new QHBoxLayout;
    m_prompt = MakeLabel(Text(1246, "Press [ENTER] to find the next Ascendant ..."), "lblPrompt", this);
    // A quiet sign that a search runs; it shows only while one does.
    m_busy = new QProgressBar(this);
    m_busy->setObjectName(QStringLiteral("prgBusy"));
    // A range of 0 to 0 makes the bar an endless busy indicator rather than a percentage.
    m_busy->setRange(0, 0);
    m_busy->setFixedSize(80, 12);
    m_busy->setTextVisible(false);
    m_busy->hide();
    promptRow->addWidget(m_prompt);
    promptRow->addWidget(m_busy);
    promptRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildHeader());
    layout->addLayout(promptRow);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(buildButtons());

    // The text panel is a child of the screen but in no layout, so showHover can place it freely
    // over the tree.
    m_hover = MakeLabel(QString(), "lblStamPanel", this);
    m_hover->setFrameShape(QFrame::Box);
    m_hover->setStyleSheet(QStringLiteral("background: #ffffe1; padding: 3px;"));
    m_hover->setWordWrap(true);
    m_hover->hide();
    // Filtering the panel, the viewport, the tree and the tree's child widgets lets a mouse press
    // on any of them close the panel in eventFilter. Only the children that exist at this point
    // are covered.
    m_hover->installEventFilter(this);
    m_scroll->viewport()->installEventFilter(this);
    for (QWidget* w : m_tree->findChildren<QWidget*>()) w->installEventFilter(this);
    m_tree->installEventFilter(this);

    connect(m_tree, &PedigreeTree::slotLeft, this, &frmPedigree::commit);
    connect(m_tree, &PedigreeTree::textClicked, this, &frmPedigree::ancestorText);
    connect(m_tree, &PedigreeTree::textHovered, this, &frmPedigree::showHover);
    // Remembers the last tree field that had the focus. currentSlot falls back to it, and
    // hideHover returns the focus to it, when the screen's focus widget is not a tree field.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        const int s = m_tree->slotOf(now);
        if (s < 0) return;
        m_currentSlot = s;
        m_lastField = now;
    });

    // Without a stored pedigree the slots stay as constructed. The cascade then empties every
    // ancestor above a blank slot before anything is shown.
    if (const auto stored = ReadPedigree(session.db(), m_pigeon.IDDuif)) m_slots.load(stored->ancestors);
    m_slots.cascade();
    // Loading the texts first leaves m_textBadges equal to the badges, so the refresh that follows
    // does not load them a second time.
    loadTexts();
    refresh();
    showOwnText();
}

QWidget* frmPedigree::buildHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    // Adds an optional caption label, then the value in bold.
    const auto value = [&](const QString& caption, const QString& text, const char* name) {
        if (!caption.isEmpty()) row->addWidget(MakeLabel(caption, "", header));
        QLabel* l = MakeValue(name, header);
        l->setText(text);
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
        row->addWidget(l);
    };
    value(Text(5250, " Badge "), m_pigeon.badge.land, "lblLand");
    value(QString(), m_pigeon.badge.ring, "lblRing");
    value(QString(), m_pigeon.badge.jaar, "lblJaar");
    // The pigeon's own text prints under its badge at the top of the sheet.
    m_ownText = MakeButton(Text(5260, "Pigeon Text [F4]"), "cmdEigenTekst", header);
    m_ownText->setFocusPolicy(Qt::NoFocus);
    connect(m_ownText, &QPushButton::clicked, this, &frmPedigree::ownText);
    row->addWidget(m_ownText);
    value(Text(5251, " Sex "), m_pigeon.sex, "lblGeslacht");
    value(Text(5252, " Color "), m_pigeon.colour, "lblKleur");
    value(Text(5253, " Status "), m_pigeon.status, "lblStatus");
    row->addStretch(1);
    return header;
}

QWidget* frmPedigree::buildButtons()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    const auto add = [&](const QString& caption, const char* name) {
        QPushButton* b = MakeButton(caption, name, bar);
        row->addWidget(b);
        return b;
    };
    m_cancel = add(Text(5211, "Cancel [ESC]"), "cmdCancel");
    row->addStretch(1);
    m_print = add(Text(5254, "Print [F5]"), "cmdPrint");
    m_text = add(Text(5255, "Text [F6]"), "cmdStamboomTekst");
    m_clear = add(Text(5256, "Clear [F7]"), "cmdClear");
    m_build = add(Text(5257, "Build [F8]"), "cmdVerify");
    m_ancestorText = add(Text(5258, "Ancestor Text [F9]"), "cmdAncestorText");
    row->addStretch(1);
    m_save = add(Text(5259, "Save [F12]"), "cmdClosePedigree");
    connect(m_cancel, &QPushButton::clicked, this, &frmPedigree::cancel);
    connect(m_print, &QPushButton::clicked, this, &frmPedigree::print);
    connect(m_text, &QPushButton::clicked, this, &frmPedigree::bottomText);
    connect(m_clear, &QPushButton::clicked, this, &frmPedigree::clearAll);
    connect(m_build, &QPushButton::clicked, this, &frmPedigree::build);
    connect(m_ancestorText, &QPushButton::clicked, this, &frmPedigree::ancestorTextOfCurrentSlot);
    connect(m_save, &QPushButton::clicked, this, &frmPedigree::save);
    for (QPushButton* b : {m_cancel, m_print, m_text, m_clear, m_build, m_ancestorText, m_save})
        b->setFocusPolicy(Qt::NoFocus);  // the keys run them; Enter stays with the fields
    // The screen taking the focus hands it to the father's country, where typing starts.
    setFocusProxy(m_tree->slot(0).land);
    setKeyTable({{Qt::Key_Escape, m_cancel},
                 {Qt::Key_F4, m_ownText},
                 {Qt::Key_F5, m_print},
                 {Qt::Key_F6, m_text},
                 {Qt::Key_F7, m_clear},
                 {Qt::Key_F8, m_build},
                 {Qt::Key_F9, m_ancestorText},
                 {Qt::Key_F12, m_save}});
    return bar;
}

QString frmPedigree::headerTitle() const
{
    return Text(1168, "PEDIGREE");
}

void frmPedigree::activated()
{
    focusSlot(0);
}

// The panel and tooltip text come from the stored text of the badge in that slot.
QString frmPedigree::slotText(int slot) const
{
    return HoverText(m_texts[size_t(slot)]);
}

// refresh disables fields, and a disabled field loses the focus, which emits slotLeft. The
// m_refreshing check stops that from committing again in the middle of a refresh. A slot of -1
// comes from commitFocused when the focus is outside the tree.
void frmPedigree::commit(int slot)
{
    if (m_refreshing || slot < 0) return;
    m_slots.set(slot, m_tree->typed(slot));
    m_slots.cascade();
    refresh();
}

void frmPedigree::commitFocused()
{
    // The screen's own focus field: a dialog or message box may have the application's focus.
    commit(m_tree->slotOf(focusWidget()));
}

// Falls back to the slot remembered from the application focus when the screen's focus widget is
// not a tree field.
int frmPedigree::currentSlot() const
{
    const int s = m_tree->slotOf(focusWidget());
    return s >= 0 ? s : m_currentSlot;
}

void frmPedigree::refresh()
{
    m_refreshing = true;
    // Every slot is rewritten, because a cascade or a search can change slots far from the one
    // edited.
    for (int s = 0; s < kSlotCount; ++s) {
        // A text belongs to its badge: a slot whose badge changed shows the new badge's text.
        if (!SameBadge(m_textBadges[size_t(s)], m_slots.badge(s))) {
            m_texts[size_t(s)] = LoadAncestorText(session().db(), m_slots.badge(s));
            m_textBadges[size_t(s)] = m_slots.badge(s);
        }
        m_tree->show(s, m_slots.badge(s), m_slots.enabled(s), !m_slots.isBlank(s), slotText(s));
    }
    m_refreshing = false;
}

void frmPedigree::loadTexts()
{
    for (int s = 0; s < kSlotCount; ++s) {
        m_texts[size_t(s)] = LoadAncestorText(session().db(), m_slots.badge(s));
        m_textBadges[size_t(s)] = m_slots.badge(s);
    }
}

// FindParentsPair returns 0 when nothing is known. The search then gives nothing, and the parent
// slots keep what they hold.
std::optional<AncestorPair> frmPedigree::searchParents(const Badge& ancestor, bool isMale)
{
    Database& db = session().db();
    const qint32 found = FindParentsPair(db, ancestor, isMale, {m_pigeon.IDDuif, m_pigeon.badge});
    if (found == 0) return std::nullopt;
    // A pair number without a row empties both parents.
    return LoadPair(db, found).value_or(AncestorPair{found, {}, {}});
}

// The override cursor is pushed when busy and restored when not, so each true call needs its
// matching false. The prompt is repainted at once because the search that follows blocks the event
// loop.
void frmPedigree::setBusy(bool busy)
{
    m_prompt->setText(busy ? Text(1245, "Scanning pedigree for next ascendant ...")
                           : Text(1246, "Press [ENTER] to find the next Ascendant ..."));
    m_busy->setVisible(busy);
    if (busy) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        m_prompt->repaint();
    } else {
        QApplication::restoreOverrideCursor();
    }
}

// Only Enter in the badge number field searches. The commit comes first, so the search uses what
// was typed.
void frmPedigree::enterPressed(QWidget* field)
{
    const int s = m_tree->slotOf(field);
    if (s >= 0 && field == m_tree->slot(s).stam) {
        commit(s);
        // The pigeon's own badge is refused before any search. The Enter is not passed on, and the
        // focus returns to the slot.
        if (SameAncestor(m_slots.badge(s), m_pigeon.badge)) {
            ShowMessage(Text(5240, "A pigeon cannot be one of its own ancestors: its own badge is refused here."),
                        MsgExclamation, ManagementTitle());
            focusSlot(s);
            return;
        }
        setBusy(true);
        const bool searched =
            SearchParentsOnEnter(m_slots, s, [this](const Badge& a, bool male) { return searchParents(a, male); });
        setBusy(false);
        // The cascade and refresh run only when a search ran. Otherwise nothing in m_slots has
        // changed since the commit.
        if (searched) {
            m_slots.cascade();
            refresh();
        }
    }
    // Enter is handed on to the screen in every case except the refusal above.
    Screen::enterPressed(field);
}

// Commits the field being typed in first, so the build starts from what is on screen. A No answer
// leaves everything as it was.
void frmPedigree::build()
{
    commitFocused();
    if (ShowMessage(Text(1243, "Do you want to verify the pedigree against the database ?"), MsgYesNo | MsgQuestion,
                    ManagementTitle()) != AnswerYes)
        return;
    setBusy(true);
    BuildRun(m_slots, [this](const Badge& a, bool male) { return searchParents(a, male); });
    setBusy(false);
    // All texts are reloaded, because the build can replace badges in any slot.
    loadTexts();
    refresh();
}

void frmPedigree::clearAll()
{
    commitFocused();
    if (ShowMessage(Text(1242, "Clear all entries on the pedigree ?"), MsgYesNo | MsgQuestion, ManagementTitle()) !=
        AnswerYes)
        return;
    // Clears all thirty slots without asking per slot. The focus then goes to the father's
    // country, where typing starts.
    m_slots.clearAll();
    refresh();
    m_tree->slot(0).land->setFocus();
}

// The changed flags go along with the badges, so the store sees which slots were edited. The
// offending slot is filled only for the own-ancestor case.
bool frmPedigree::store(bool* pigeonGone)
{
    int offending = -1;
    Database& db = session().db();
    switch (StorePedigree(db, m_pigeon.IDDuif, m_slots.badges(), m_slots.changedFlags(), &offending)) {
        case StoreResult::Stored:
            // What is on the screen is what is stored now.
            m_slots.load(m_slots.badges());
            return true;
        case StoreResult::OwnAncestor:
            ShowMessage(Text(5240, "A pigeon cannot be one of its own ancestors: its own badge is refused here."),
                        MsgExclamation, ManagementTitle());
            focusSlot(offending);
            return false;
        case StoreResult::NoPigeon:
            ShowMessage(Text(5241, "The pigeon is no longer in the register: its pedigree could not be saved."),
                        MsgExclamation, ManagementTitle());
            if (pigeonGone) *pigeonGone = true;
            return false;
        // A failed store leaves the switch and reports the database's last error.
        case StoreResult::Failed:
            break;
    }
    ShowMessage(TwoPartMessage(Text(5242, "The pedigree could not be saved."), db.lastError()), MsgExclamation,
                ManagementTitle());
    return false;
}

// When the pigeon has left the register, the screen closes even though nothing was saved. On
// success the pigeon's id is handed back through the session exchange together with the confirmed
// result.
bool frmPedigree::save()
{
    commitFocused();
    bool gone = false;
    if (!store(&gone)) {
        if (gone) closeScreen();
        return false;
    }
    session().exchange().Value = m_pigeon.IDDuif;
    session().dialogResult() = DialogConfirmed;
    closeScreen();
    return true;
}

// Returns true when the caller may go on: nothing changed, the answer was No (the changes stay
// unsaved), the store succeeded, or the pigeon is gone. It returns false only when the store
// failed otherwise, so the screen stays open.
bool frmPedigree::offerToStore(const QString& question)
{
    if (!m_slots.anyChanged()) return true;
    if (ShowMessage(question, MsgYesNo | MsgQuestion, ManagementTitle()) != AnswerYes) return true;
    bool gone = false;
    return store(&gone) || gone;
}

void frmPedigree::cancel()
{
    commitFocused();
    // Changes are offered for saving rather than dropped without a word.
    if (!offerToStore(Text(5243, "The pedigree has changed. Do you want to save the changes ?"))) return;
    session().dialogResult() = DialogCancelled;
    closeScreen();
}

// After a No answer, the printed sheet leaves out the unsaved changes.
void frmPedigree::print()
{
    commitFocused();
    // The sheet prints what is stored.
    if (!offerToStore(Text(5244, "The sheet prints the pedigree as it is stored. Save the changes first ?"))) return;
    PrintPedigree(session(), m_pigeon.IDDuif, this);
    focusSlot(currentSlot());
}

// The current bottom text goes to the text dialog through the exchange Key, and the edited text
// comes back through Value. m_pigeon keeps the new text only once StoreBottomText succeeds.
void frmPedigree::bottomText()
{
    commitFocused();
    session().exchange().Key = m_pigeon.StamboomTekst;
    frmtekst dialog(session(), this);
    dialog.exec();
    if (session().dialogResult() == DialogConfirmed) {
        const QString text = session().exchange().Value.toString();
        if (StoreBottomText(session().db(), m_pigeon.IDDuif, text))
            m_pigeon.StamboomTekst = text;
        else
            ShowMessage(TwoPartMessage(Text(5214, "The text could not be stored."), session().db().lastError()),
                        MsgExclamation, ManagementTitle());
    }
    focusSlot(currentSlot());
}

// Blank or out-of-range slots do nothing. The dialog is told whether the badge has no stored text
// yet, and a confirmed edit reloads all texts so the slot shows the new one.
void frmPedigree::ancestorText(int slot)
{
    commitFocused();
    if (slot < 0 || slot >= kSlotCount || m_slots.isBlank(slot)) return;
    if (m_pigeon.Geopend) {
        ShowMessage(Text(5245, "This pigeon is marked as opened: the texts of its ancestors cannot be edited here."),
                    MsgExclamation, ManagementTitle());
        return;
    }
    hideHover();
    if (EditAncestorText(session(), m_slots.badge(slot), !m_texts[size_t(slot)].has_value(), this)) {
        loadTexts();
        refresh();
    }
    focusSlot(slot);
}

// The same edit as for an ancestor, but for the pigeon's own badge. A confirmed edit updates the
// tooltip on the Pigeon Text button.
void frmPedigree::ownText()
{
    commitFocused();
    if (m_pigeon.Geopend) {
        ShowMessage(Text(5245, "This pigeon is marked as opened: the texts of its ancestors cannot be edited here."),
                    MsgExclamation, ManagementTitle());
        return;
    }
    hideHover();
    const bool isNew = !LoadAncestorText(session().db(), m_pigeon.badge).has_value();
    if (EditAncestorText(session(), m_pigeon.badge, isNew, this)) showOwnText();
    focusSlot(currentSlot());
}

void frmPedigree::showOwnText()
{
    m_ownText->setToolTip(HoverText(LoadAncestorText(session().db(), m_pigeon.badge)).trimmed());
}

void frmPedigree::ancestorTextOfCurrentSlot()
{
    ancestorText(currentSlot());
}

// A slot without text opens no panel. The panel takes the slot box's width, the height its wrapped
// text needs at that width, and is placed at the box's left edge just below the badge number
// field, in the screen's coordinates.
void frmPedigree::showHover(int slot)
{
    const QString text = slotText(slot).trimmed();
    if (text.isEmpty()) return;
    const SlotFields& f = m_tree->slot(slot);
    m_hover->setText(text);
    const int width = f.box->width();
    m_hover->setFixedWidth(width);
    m_hover->setFixedHeight(m_hover->heightForWidth(width));
    m_hover->move(QPoint(f.box->mapTo(this, QPoint(0, 0)).x(), f.stam->mapTo(this, QPoint(0, f.stam->height())).y()));
    m_hover->raise();
    m_hover->show();
}

void frmPedigree::hideHover()
{
    // Hiding returns the focus to the last tree field, unless that field has since been disabled.
    if (!m_hover->isVisible()) return;
    m_hover->hide();
    if (m_lastField && m_lastField->isEnabled()) m_lastField->setFocus();
}

bool frmPedigree::eventFilter(QObject* watched, QEvent* event)
{
    // Any mouse press on a filtered widget closes the open panel, and the press still goes on to
    // the screen.
    if (event->type() == QEvent::MouseButtonPress && m_hover->isVisible()) hideHover();
    return Screen::eventFilter(watched, event);
}

// A blank slot that can be typed in gets the country field, where a badge starts. Otherwise the
// slot gets its badge number. If the chosen field is disabled, for example in a blank slot above a
// blank ancestor, the focus goes to the father's country.
void frmPedigree::focusSlot(int slot)
{
    if (slot < 0 || slot >= kSlotCount) return;
    const SlotFields& f = m_tree->slot(slot);
    MaskedEdit* target = m_slots.isBlank(slot) && f.land->isEnabled() ? f.land : f.stam;
    if (target->isEnabled())
        target->setFocus();
    else
        m_tree->slot(0).land->setFocus();
}

// The pigeon's id comes from the exchange Key. A key that is not a number, or an id with no
// header, shows the message and opens no screen.
bool ShowPedigreeEditor(Session& session, MainFrame& frame)
{
    bool ok = false;
    const qint32 id = session.exchange().Key.toInt(&ok);
    const auto pigeon = ok ? LoadPedigreeHeader(session.db(), id) : std::nullopt;
    if (!pigeon) {
        // Another pigeon's pedigree must never open in its place.
        ShowMessage(Text(5247, "This pigeon is not in the register: there is no pedigree to show."), MsgExclamation,
                    ManagementTitle());
        return false;
    }
    frame.pushScreen(new frmPedigree(session, frame, *pigeon));
    return true;
}

}  // namespace avola
