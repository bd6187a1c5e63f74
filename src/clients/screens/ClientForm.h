// The fields of one client or contact, grouped as the staff know them: General, Telephone,
// Finance, Miscellanious and Remarks. The register screen puts it in browse or edit mode.
#pragma once

#include "clients/core/ClientStore.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace avola {

class Session;
class MaskedEdit;

class ClientForm : public QWidget {
    Q_OBJECT
public:
    ClientForm(Session& session, QWidget* parent = nullptr);

    void setRepresentatives(const QVector<Representative>& list);
    // Shows a row; nullptr empties the form (no current row).
    void show(const Client* client);
    // The row as edited on top of base. Dates are not checked here (see dateOfBirth()).
    Client edited(const Client& base) const;
    // Browse: fields read-only and grey. Edit: white, the focused field light yellow.
    void setEditing(bool editing);
    // New row: every text field but the P-card emptied, the first representative preset.
    void clearForNew();
    void setChannels(const QStringList& channels);

    MaskedEdit* txtNaam() const { return m_naam; }
    MaskedEdit* txtVoornaam() const { return m_voornaam; }
    MaskedEdit* txtGeboorteDatum() const { return m_geboorte; }
    MaskedEdit* txtIntekening() const { return m_intekening; }
    MaskedEdit* txtKredietKaart() const { return m_kaart; }
    QComboBox* cboTussenPersoon() const { return m_vt; }
    QComboBox* cboInfo() const { return m_info; }

private:
    MaskedEdit* field(const QString& tag, int maxLength, const char* name);

    Session& m_session;
    QLabel* m_ref = nullptr;
    QLabel* m_nummer = nullptr;
    MaskedEdit *m_voornaam, *m_naam, *m_adres, *m_postcode, *m_gemeente, *m_provincie, *m_land, *m_email;
    MaskedEdit *m_prive, *m_telefoon, *m_fax, *m_gsm;
    MaskedEdit *m_bank, *m_bankAdres, *m_rekening, *m_kaart;
    MaskedEdit *m_taal, *m_geboorte, *m_intekening, *m_betaalKaart;
    QComboBox* m_vt = nullptr;
    QComboBox* m_info = nullptr;
    int m_vtListed = 0;    // entries of the representative list that are real choices
    int m_infoListed = 0;  // the same for the channel list
    QCheckBox* m_reclame = nullptr;
    QCheckBox* m_stuurKaart = nullptr;
    QPlainTextEdit* m_opmerking = nullptr;
    QList<MaskedEdit*> m_fields;
};

}  // namespace avola
