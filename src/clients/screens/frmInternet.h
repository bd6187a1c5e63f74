// The internet account of one client (Exchange.Key = IDklant): a login and a password for
// the centre's internet service. Saving is allowed only on machines set up for it
// ("InternetAccess"). The stored password cannot be shown: an empty password field keeps it.
#pragma once

#include "app/screens/ModalDialog.h"

class QPushButton;

namespace avola {

class MaskedEdit;

class frmInternet : public ModalDialog {
    Q_OBJECT
public:
    explicit frmInternet(Session& session, QWidget* parent = nullptr);

    MaskedEdit* txtLogin() const { return m_login; }
    MaskedEdit* txtPassword() const { return m_password; }
    QPushButton* updateButton() const { return m_update; }

private:
    void save();

    int m_idKlant = 0;
    MaskedEdit* m_login = nullptr;
    MaskedEdit* m_password = nullptr;
    QPushButton* m_update = nullptr;
};

}  // namespace avola
