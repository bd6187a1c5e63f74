// The ancestor text dialog " PEDIGREE COMMENTS": eight lines of at most 28 characters about one
// ancestor (results, titles, breeder), kept per badge and shown wherever the badge stands.
#pragma once

#include "app/screens/ModalDialog.h"
#include "pedigree/core/AncestorTexts.h"

#include <array>

namespace avola {

class MaskedEdit;

// Exchange.Country, Year, Badge name the ancestor (Exchange.IsNew: it had no text yet). The
// text is read and stored by the badge itself, so a badge keeps one text whatever pedigree it
// is edited from. Confirmed -> Exchange.Value = the text's IDTekst, written before closing.
class frmStamtekst : public ModalDialog {
    Q_OBJECT
public:
    explicit frmStamtekst(Session& session, QWidget* parent = nullptr);

    MaskedEdit* line(int i) const { return m_lines[size_t(i)]; }
    // Clear [F5]: empties the eight fields; nothing is stored until Update.
    void clearLines();
    // Update [F10]: stores and closes; a refused write is reported and the dialog stays.
    void update();

private:
    Badge m_badge;
    std::array<MaskedEdit*, kAncestorTextLines> m_lines{};
};

// Opens the dialog for an ancestor; true when a text was stored.
bool EditAncestorText(Session& session, const Badge& badge, bool isNew, QWidget* parent);

}  // namespace avola
