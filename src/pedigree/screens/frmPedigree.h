// The pedigree editor "PEDIGREE": the four generations of one pigeon's ancestors in thirty
// slots. The staff type badges, let the parents search fill in what the register and the other
// pedigrees already know (Enter on a badge, or Build over the whole pedigree), edit the
// ancestors' texts and the sheet's bottom text, print the sheet and save. Only Save writes
// the pedigree; the texts are written as soon as their dialogs confirm.
#pragma once

#include "app/screens/Screen.h"
#include "pedigree/core/AncestorTexts.h"
#include "pedigree/core/AncestryStore.h"
#include "pedigree/core/PedigreeSlots.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;

namespace avola {

class MaskedEdit;
class PedigreeTree;

class frmPedigree : public Screen {
    Q_OBJECT
public:
    // Opens on a pigeon that exists (see ShowPedigreeEditor).
    frmPedigree(Session& session, MainFrame& frame, const PedigreeHeader& pigeon);

    QString headerTitle() const override;
    void activated() override;

    qint32 pigeonKey() const { return m_pigeon.IDDuif; }
    const PedigreeSlots& ancestors() const { return m_slots; }
    PedigreeTree* tree() const { return m_tree; }
    QLabel* prompt() const { return m_prompt; }
    QLabel* hoverPanel() const { return m_hover; }
    // The ancestor text a slot holds for the hover panel (empty for none).
    QString slotText(int slot) const;

    // The buttons' actions.
    void cancel();
    void print();
    void bottomText();
    void clearAll();
    void build();
    void ancestorText(int slot);
    // The pigeon's own text (printed under its badge on the sheet).
    void ownText();
    void ancestorTextOfCurrentSlot();
    bool save();
    // Shows the hover panel of a slot (as the mouse over its text button does).
    void showHover(int slot);

protected:
    void enterPressed(QWidget* field) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildButtons();
    // Takes the texts of the slot's fields into the slots, then applies the cascade.
    void commit(int slot);
    // Takes whatever field has the focus.
    void commitFocused();
    void refresh();
    void loadTexts();
    // The parents search over the database, with the busy indicator showing.
    std::optional<AncestorPair> searchParents(const Badge& ancestor, bool isMale);
    void setBusy(bool busy);
    void hideHover();
    // Stores the slots; a failure is reported (pigeonGone: the pigeon's row is gone).
    bool store(bool* pigeonGone);
    // Offers to store unsaved changes; false when they should have been stored and could not.
    bool offerToStore(const QString& question);
    void focusSlot(int slot);
    void showOwnText();
    // The slot whose field has (or last had) the focus.
    int currentSlot() const;

    PedigreeHeader m_pigeon;
    PedigreeSlots m_slots;
    std::array<std::optional<AncestorText>, kSlotCount> m_texts;
    PedigreeSlotBadges m_textBadges;  // the badge each slot's text was read for
    int m_currentSlot = 0;
    QWidget* m_lastField = nullptr;
    bool m_refreshing = false;

    PedigreeTree* m_tree = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_prompt = nullptr;
    QProgressBar* m_busy = nullptr;
    QLabel* m_hover = nullptr;
    QPushButton *m_cancel = nullptr, *m_print = nullptr, *m_text = nullptr, *m_clear = nullptr;
    QPushButton *m_build = nullptr, *m_ancestorText = nullptr, *m_save = nullptr, *m_ownText = nullptr;
};

// Opens the editor for Exchange.Key (an IDDuif). A key no pigeon has is refused with a message
// and nothing opens. True when the editor opened.
bool ShowPedigreeEditor(Session& session, MainFrame& frame);

}  // namespace avola
