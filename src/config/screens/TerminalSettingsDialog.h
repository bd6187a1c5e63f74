// The terminal settings: which equipment is attached to this machine. Bit 0 (the transponder
// antenna) switches the transponder actions on at once; bits 1-3 are kept for later use.
#pragma once

#include "app/screens/ModalDialog.h"

#include <array>

class QCheckBox;

namespace avola {

class TerminalSettingsDialog : public ModalDialog {
    Q_OBJECT
public:
    explicit TerminalSettingsDialog(Session& session, QWidget* parent = nullptr);

    QCheckBox* box(int bit) const { return m_boxes[size_t(bit)]; }
    // "Update [F10]": stores "Terminal" and re-reads the settings.
    void update();

private:
    std::array<QCheckBox*, 4> m_boxes{};
};

// EditTerminalSettings: the dialog, modal over parent.
void EditTerminalSettings(Session& session, QWidget* parent);

}  // namespace avola
