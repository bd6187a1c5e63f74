// The print menu and the small dialogs that print paths share: the header choice before a
// pedigree sheet, the pigeon print choice of the pigeon register, and the number of copies.
// Each returns its answer through Exchange and DialogResult, like every dialog.
#pragma once

#include "app/screens/ModalDialog.h"

#include <array>

class QPushButton;

namespace avola {

class MaskedEdit;

// frmKiesAfdruk: ten choices keyed 1-9 and 0; -> Exchange.Value = the choice (0-9).
// available[i]: whether choice i leads to a document yet; the others stay visible, disabled.
class frmKiesAfdruk : public ModalDialog {
    Q_OBJECT
public:
    frmKiesAfdruk(Session& session, const std::array<bool, 10>& available, QWidget* parent = nullptr);
    QPushButton* choiceButton(int index) const { return m_choices[size_t(index)]; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::array<QPushButton*, 10> m_choices{};
};
void ShowPrintMenu(Session& session, QWidget* parent, const std::array<bool, 10>& available);

// frmHoofding: -> Exchange.Value = 0 with the sheet's header, 1 without.
class frmHoofding : public ModalDialog {
    Q_OBJECT
public:
    explicit frmHoofding(Session& session, QWidget* parent = nullptr);
};
// True when confirmed; withHeader tells the choice.
bool ChooseHeader(Session& session, QWidget* parent, bool& withHeader);

// frmPrintDuiven: -> Exchange.Choice = 0 complete dossier, 1 pedigree, 2 race results,
// 3 pedigree and results. available[i] as for the print menu.
class frmPrintDuiven : public ModalDialog {
    Q_OBJECT
public:
    frmPrintDuiven(Session& session, const std::array<bool, 4>& available, QWidget* parent = nullptr);
    QPushButton* choiceButton(int index) const { return m_choices[size_t(index)]; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::array<QPushButton*, 4> m_choices{};
};
// The choice made (0-3), -1 when cancelled.
int ChoosePigeonPrint(Session& session, QWidget* parent, const std::array<bool, 4>& available);

// frmKopies: -> Exchange.Value = the number of copies (at least 1).
class frmKopies : public ModalDialog {
    Q_OBJECT
public:
    explicit frmKopies(Session& session, QWidget* parent = nullptr);
    MaskedEdit* copiesField() const { return m_copies; }

protected:
    void enterPressed(QWidget* field) override;
    void showEvent(QShowEvent* event) override;

private:
    MaskedEdit* m_copies = nullptr;
};
// The number of copies, or 0 when cancelled.
int AskCopies(Session& session, QWidget* parent);

}  // namespace avola
