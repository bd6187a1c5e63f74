// The dialogs of the release locations: the editor of one location and the coding of every
// location within a range of kilometres from the loft. Each follows the dialog convention:
// the caller fills Exchange, and reads DialogResult and the Exchange fields back.
#pragma once

#include "app/screens/ModalDialog.h"
#include "races/core/LocationStore.h"

class QComboBox;
class QPlainTextEdit;

namespace avola {

class CoordinateEdit;
class MaskedEdit;

// Input Exchange.IsNew, and for an edit Exchange.Key = the IDLosplaats -> Exchange.Value = the
// IDLosplaats stored. True when stored.
bool EditLocation(Session& session, QWidget* parent);
// True when the locations were coded.
bool CodeLocationsByDistance(Session& session, QWidget* parent);

class frmEditLocatie : public ModalDialog {
    Q_OBJECT
public:
    frmEditLocatie(Session& session, QWidget* parent = nullptr);

protected:
    // Enter in the description starts a new line; elsewhere it moves on.
    void enterPressed(QWidget* field) override;
    void showEvent(QShowEvent* event) override;

private:
    void update();

    Location m_location;
    MaskedEdit* m_naam = nullptr;
    MaskedEdit* m_land = nullptr;
    CoordinateEdit* m_x = nullptr;
    CoordinateEdit* m_y = nullptr;
    QComboBox* m_codering = nullptr;
    QPlainTextEdit* m_omschrijving = nullptr;
};

class frmCoding : public ModalDialog {
    Q_OBJECT
public:
    frmCoding(Session& session, QWidget* parent = nullptr);

    // How many locations the last Encode gave the class.
    int coded() const { return m_coded; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void encode();

    QComboBox* m_code = nullptr;
    MaskedEdit* m_first = nullptr;
    MaskedEdit* m_second = nullptr;
    int m_coded = 0;
};

}  // namespace avola
