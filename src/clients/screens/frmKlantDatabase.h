// The choice between the client and the contact database: Exchange.Value 0 or 1.
#pragma once

#include "app/screens/ModalDialog.h"

namespace avola {

class frmKlantDatabase : public ModalDialog {
    Q_OBJECT
public:
    explicit frmKlantDatabase(Session& session, QWidget* parent = nullptr);
};

}  // namespace avola
