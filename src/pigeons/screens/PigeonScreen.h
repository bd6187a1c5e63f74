// The pigeon screen (main menu F2), the centre of the register: it browses every pigeon that
// is not race-only in badge order, shows the current one with its bets, results, owners,
// condition and picture, and adds, edits and deletes pigeons. It holds only the ordered keys of
// the register and loads the one pigeon it shows, so a register of any size opens at once.
#pragma once

#include "app/screens/Screen.h"
#include "pigeons/core/PigeonStore.h"
#include "pigeons/screens/PigeonActions.h"
#include "pigeons/screens/PigeonDetails.h"

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace avola {

class MaskedEdit;

class PigeonScreen : public Screen {
    Q_OBJECT
public:
    enum class Mode { Browse, Edit, New };

    PigeonScreen(Session& session, MainFrame& frame);

    void activated() override;

    // Browsing. The screen holds only the pigeon shown: each step is a seek in badge order.
    // count() and position() are counts over the register (for status and tests), -1 when
    // nothing is shown.
    int count() const;
    int position() const;
    // The key of the pigeon shown, or 0 when there is none.
    qint32 currentKey() const;
    const std::optional<Pigeon>& current() const { return m_current; }
    void first();
    void last();
    void previous();
    void next();
    // Moves to the pigeon when the screen lists it; false (and no move) otherwise.
    bool moveTo(qint32 idDuif);

    // The buttons' actions.
    void newPigeon();
    void editPigeon();
    bool save();
    void cancel();
    void deletePigeon();
    void quickFind();
    void selectBadge();
    void openPanel(PigeonPanels::Panel panel);
    // "Action [A]": the action menu for the current pigeon, then the screen shows what changed.
    void runAction();
    // The screens of other areas the actions open (the medication editor).
    void setActionLinks(PigeonActionLinks links) { m_links = std::move(links); }

    // Opens the pedigree editor of a pigeon; handed in by the shell ("Pedigree [2]" stays
    // disabled without it).
    void setPedigreeOpener(std::function<void(qint32 idDuif)> open);
    // The print choices of the current pigeon (frmPrintDuiven); the screen reloads the pigeon after.
    void setPrintOpener(std::function<void(qint32 idDuif)> open);

    Mode mode() const { return m_mode; }
    PigeonPanels* panels() const { return m_panels; }
    PigeonResults* results() const { return m_results; }

private:
    void buildFields();
    QWidget* buildButtons();
    // Shows the pigeon with this key (the first when it is not listed).
    void reload(qint32 keepKey);
    // Loads and shows the pigeon with this key (nothing for 0); showCurrent re-reads the one shown.
    void showPigeon(qint32 idDuif);
    void showCurrent();
    void showFields(const Pigeon* pigeon);
    void showBets(int inzet);
    void setMode(Mode mode);
    void updateButtons();
    Pigeon editedPigeon() const;

    std::optional<Pigeon> m_current;
    Mode m_mode = Mode::Browse;
    bool m_opened = false;
    Badge m_remembered;  // the badge when editing began
    Pigeon m_new;        // the pigeon being added
    std::function<void(qint32)> m_openPedigree;
    std::function<void(qint32)> m_openPrint;

    MaskedEdit* m_land = nullptr;
    MaskedEdit* m_jaar = nullptr;
    MaskedEdit* m_ring = nullptr;
    MaskedEdit* m_naam = nullptr;
    MaskedEdit* m_geboorte = nullptr;
    QComboBox* m_kleur = nullptr;
    QComboBox* m_geslacht = nullptr;
    QComboBox* m_status = nullptr;
    QLabel* m_gewijzigd = nullptr;
    QLabel* m_transponder = nullptr;
    QLabel* m_bets[4] = {};
    QWidget* m_identity = nullptr;
    PigeonResults* m_results = nullptr;
    PigeonPanels* m_panels = nullptr;

    QPushButton *m_action = nullptr, *m_newButton = nullptr, *m_edit = nullptr, *m_delete = nullptr;
    QPushButton *m_pedigree = nullptr, *m_quickFind = nullptr, *m_select = nullptr, *m_print = nullptr;
    QPushButton *m_general = nullptr, *m_owners = nullptr, *m_picture = nullptr, *m_condition = nullptr;
    QPushButton *m_save = nullptr, *m_cancel = nullptr, *m_menu = nullptr;
    KeyTable m_browseKeys;
    KeyTable m_editKeys;
    PigeonActionLinks m_links;
};

// Opens the pigeon screen on the frame, positioned on the first pigeon.
void ShowPigeonScreen(Session& session, MainFrame& frame);
// The same, with the screens of other areas its actions open.
void ShowPigeonScreen(Session& session, MainFrame& frame, const PigeonActionLinks& links);

}  // namespace avola
