// The races menu (main menu F5): the race register, the release locations, the race-only
// pigeons and the results browser. It returns the choice in Exchange.Value (0-3) with
// DialogResult 0; the main menu then opens it.
#pragma once

#include "app/screens/ModalDialog.h"

#include <array>

class QPushButton;

namespace avola {

class frmWedstrijdMenu : public ModalDialog {
    Q_OBJECT
public:
    // available[i]: whether choice i leads somewhere yet; the others stay visible but disabled.
    frmWedstrijdMenu(Session& session, const std::array<bool, 4>& available, QWidget* parent = nullptr);

    QPushButton* choiceButton(int index) const { return m_choices[size_t(index)]; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void choose(int index);

    std::array<QPushButton*, 4> m_choices{};
};

// Shows the races menu modally.
void ShowRacesMenu(Session& session, QWidget* parent, const std::array<bool, 4>& available);

}  // namespace avola
