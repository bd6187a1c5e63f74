// The pedigree colours dialog: the line and fill colours of the male and female boxes of the
// printed pedigree sheet, kept in the configuration record. Opened from the system
// configuration's "Pedigree [F4]".
#pragma once

#include "app/screens/ModalDialog.h"
#include "pedigree/core/PedigreeColours.h"

#include <array>

class QPushButton;

namespace avola {

class MaskedEdit;
class ColourPreview;

class FrmPedigreeInstelling : public ModalDialog {
    Q_OBJECT
public:
    explicit FrmPedigreeInstelling(Session& session, QWidget* parent = nullptr);

    // The four fields, indexed by PedigreeColour (male line, female line, male fill, female fill).
    MaskedEdit* field(PedigreeColour c) const { return m_fields[size_t(c)]; }
    QPushButton* pickButton(PedigreeColour c) const { return m_pick[size_t(c)]; }
    // The colours the previews show now (line, fill).
    std::pair<QColor, QColor> malePreview() const;
    std::pair<QColor, QColor> femalePreview() const;

    // Update [F10]: stores the four values and writes the configuration record; a record that
    // cannot be written is reported, the dialog stays open and the colours stay as they were.
    void update();

private:
    void pick(PedigreeColour c);
    void repaintPreviews();

    std::array<MaskedEdit*, 4> m_fields{};
    std::array<QPushButton*, 4> m_pick{};
    ColourPreview* m_male = nullptr;
    ColourPreview* m_female = nullptr;
};

// Opens the dialog modally over parent; true when the colours were stored.
bool ShowPedigreeColours(Session& session, QWidget* parent);

}  // namespace avola
