// The client register: the centre's clients and contacts, one at a time, browsed with
// Page Up/Down and edited in place. New clients get their client number on saving.
#pragma once

#include "app/screens/Screen.h"
#include "clients/core/ClientStore.h"

#include <QVector>
#include <functional>

class QPushButton;
class QWidget;

namespace avola {

class ClientForm;

class frmKlanten : public Screen {
    Q_OBJECT
public:
    // Opens the owner's pigeon list for a client; the shell hands it in, since that list
    // belongs to the pigeon register. Without it Current Pigeons stays disabled.
    using OwnersPigeonsOpener = std::function<void(int idKlant)>;

    frmKlanten(Session& session, MainFrame& frame, OwnersPigeonsOpener openOwnersPigeons = {});

    QString headerTitle() const override;
    void activated() override;

    // The shown row's key, or 0 when the database shown is empty.
    int currentId() const;
    bool isEditing() const { return m_editing; }
    ClientForm* form() const { return m_form; }

private:
    void reload(int positionOn);
    void showCurrent();
    void refreshButtons();
    void setEditing(bool editing);
    void move(int step);

    void newRow();
    void editRow();
    void update();
    void cancel();
    void deleteRow();
    void transfer();
    void find();
    void chooseDatabase();
    void internetLogin();
    void currentPigeons();

    ClientStore m_store;
    OwnersPigeonsOpener m_openOwnersPigeons;
    ClientForm* m_form = nullptr;
    QWidget* m_menuPanel = nullptr;
    QWidget* m_updatePanel = nullptr;
    QPushButton *cmdNew, *cmdEdit, *cmdDelete, *cmdInternet, *cmdFind, *cmdPigeons, *cmdTransfer, *cmdDatabase,
        *cmdMenu, *cmdUpdate, *cmdCancel;
    QVector<int> m_keys;
    int m_index = -1;
    bool m_editing = false;
    bool m_isNew = false;
    int m_remembered = 0;
    Client m_current;
};

}  // namespace avola
