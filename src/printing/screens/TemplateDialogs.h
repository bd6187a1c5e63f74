// The two small choosers of the listing designer: the template chooser (frmKiesTemplate) and the
// alignment chooser (frmKiesUitlijnen). Each answers through Exchange and DialogResult.
#pragma once

#include "app/screens/ModalDialog.h"

class QListWidget;
class QPushButton;

namespace avola {

// frmKiesTemplate: the template files of one kind in a folder, the first selected;
// -> Exchange.Text = the chosen file name (name and extension, no folder).
class frmKiesTemplate : public ModalDialog {
    Q_OBJECT
public:
    frmKiesTemplate(Session& session, const QString& folder, const QString& extension, QWidget* parent = nullptr);
    QListWidget* list() const { return m_list; }
    QPushButton* selectButton() const { return m_select; }

protected:
    void enterPressed(QWidget* field) override;

private:
    void choose();
    QListWidget* m_list = nullptr;
    QPushButton* m_select = nullptr;
};
// The chosen file name, or an empty text when cancelled or when there was none.
QString ChooseTemplate(Session& session, QWidget* parent, const QString& folder, const QString& extension);

// frmKiesUitlijnen: -> Exchange.Value = 0 left, 1 right, 2 centred.
class frmKiesUitlijnen : public ModalDialog {
    Q_OBJECT
public:
    explicit frmKiesUitlijnen(Session& session, QWidget* parent = nullptr);
};
// The alignment chosen, or -1 when cancelled.
int ChooseAlignment(Session& session, QWidget* parent);

}  // namespace avola
