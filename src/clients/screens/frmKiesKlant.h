// The client picker, used by the register's Find and by the pigeon register to choose an
// owner: a list by name with type-ahead on the last name. Returns Exchange.Value = IDklant
// and Exchange.SecondValue = "Naam Voornaam".
#pragma once

#include "app/screens/ModalDialog.h"
#include "clients/core/ClientStore.h"

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace avola {

class frmKiesKlant : public ModalDialog {
    Q_OBJECT
public:
    explicit frmKiesKlant(Session& session, QWidget* parent = nullptr);

    QString searchText() const { return m_search; }
    int currentId() const;
    QTableView* grid() const { return m_grid; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void enterPressed(QWidget*) override { select(); }

private:
    void search();
    void select();
    void setCurrentRow(int row);

    ClientStore m_store;
    QTableView* m_grid = nullptr;
    QStandardItemModel* m_model = nullptr;
    QLabel* m_searchLabel = nullptr;
    QString m_search;
};

}  // namespace avola
