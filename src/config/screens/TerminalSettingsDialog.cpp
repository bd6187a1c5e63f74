/*
 * Edits the terminal bits from the session's settings in a modal dialog of four check boxes.
 * TerminalBoxes splits the stored value into four flags, one per box. On Update, TerminalBits
 * packs the boxes back into a value that SaveTerminalSettings writes before the dialog is
 * accepted. Cancel rejects the dialog and writes nothing.
 */
#include "config/screens/TerminalSettingsDialog.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "config/core/SystemConfiguration.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace avola {

TerminalSettingsDialog::TerminalSettingsDialog(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmTerminal"));
    // The title reuses the header text without its padding spaces.
    setWindowTitle(Text(4071, " TERMINAL").trimmed());
    auto* layout = new QVBoxLayout(this);
    auto* header = new QLabel(Text(4071, " TERMINAL"), this);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    layout->addWidget(header);
    const std::array<bool, 4> set = TerminalBoxes(session.settings().Terminal);
    // Box n holds bit n; only box 0 has a meaning of its own, and boxes 1 to 3 carry the
    // future-use label but are still shown with their stored state.
    for (int bit = 0; bit < 4; ++bit) {
        auto* box = new QCheckBox(
            bit == 0 ? Text(4072, "Subscription Equipment Connected") : Text(4073, "For future use"), this);
        box->setObjectName(QStringLiteral("chkTerminal%1").arg(bit));
        box->setChecked(set[size_t(bit)]);
        m_boxes[size_t(bit)] = box;
        layout->addWidget(box);
    }
    auto* cmdUpdate = new QPushButton(Text(4074, "Update [F10]"), this);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    auto* cmdCancel = new QPushButton(Text(4006, "Cancel [ESC]"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // The buttons take no focus, so the focus stays on the check boxes.
    for (auto* b : {cmdUpdate, cmdCancel}) b->setFocusPolicy(Qt::NoFocus);
    connect(cmdUpdate, &QPushButton::clicked, this, &TerminalSettingsDialog::update);
    connect(cmdCancel, &QPushButton::clicked, this, &TerminalSettingsDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdUpdate);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    setKeyTable({{Qt::Key_F10, cmdUpdate}, {Qt::Key_Escape, cmdCancel}});
    m_boxes[0]->setFocus();
}

void TerminalSettingsDialog::update()
{
    std::array<bool, 4> boxes{};
    for (int bit = 0; bit < 4; ++bit) boxes[size_t(bit)] = m_boxes[size_t(bit)]->isChecked();
    // All four boxes are saved, including the future-use ones, so their stored bits survive an
    // update.
    SaveTerminalSettings(session(), TerminalBits(boxes));
    accept();
}

void EditTerminalSettings(Session& session, QWidget* parent)
{
    // The dialog lives on the stack and exec blocks until Update or Cancel closes it; its result
    // is not needed because update has already saved.
    TerminalSettingsDialog dialog(session, parent);
    dialog.exec();
}

}  // namespace avola
