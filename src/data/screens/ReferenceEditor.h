// The editor of one row of a reference list: the name in English, Dutch, French and German,
// the abbreviations of statuses, regions and categories, and whether a status counts as active.
// Exchange.Key holds the key of the row to edit, or 0 for a new row; on "Update [F10]" the row
// is written and Exchange.Value returns its key. Only the language columns are written: the
// display columns follow when the user parameters screen closes (CopyLanguageColumns).
//
// The five editors share this one dialog, each with the description of its list:
//
//     session.exchange().Key = idKleur;
//     EditColour dialog(session, this);
//     dialog.exec();
#pragma once

#include "app/screens/ModalDialog.h"
#include "data/core/ReferenceLists.h"

#include <QVector>

class QCheckBox;
class QPushButton;

namespace avola {

class MaskedEdit;

class ReferenceEditor : public ModalDialog {
    Q_OBJECT
public:
    ReferenceEditor(Session& session, ReferenceList list, QWidget* parent = nullptr);

    ReferenceList list() const { return m_info.list; }
    // The fields, by language: 0 EN, 1 NL, 2 FR, 3 D (the order of Taal).
    MaskedEdit* nameField(int language) const { return m_names.value(language); }
    MaskedEdit* briefField(int language) const { return m_briefs.value(language); }  // null without one
    QCheckBox* actiefBox() const { return m_actief; }

    // "Update [F10]": checks the fields of the system language, writes the row and closes.
    void update();

private:
    void load(int key);
    // The first blank field of the system language, with its message; null when all is given.
    MaskedEdit* missingField(QString& message) const;

    const ReferenceListInfo& m_info;
    int m_key = 0;
    QVector<MaskedEdit*> m_names;
    QVector<MaskedEdit*> m_briefs;
    QCheckBox* m_actief = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* m_cancel = nullptr;
};

class EditColour : public ReferenceEditor {
    Q_OBJECT
public:
    explicit EditColour(Session& session, QWidget* parent = nullptr)
        : ReferenceEditor(session, ReferenceList::Colour, parent)
    {
    }
};

class EditStatus : public ReferenceEditor {
    Q_OBJECT
public:
    explicit EditStatus(Session& session, QWidget* parent = nullptr)
        : ReferenceEditor(session, ReferenceList::Status, parent)
    {
    }
};

class EditRegion : public ReferenceEditor {
    Q_OBJECT
public:
    explicit EditRegion(Session& session, QWidget* parent = nullptr)
        : ReferenceEditor(session, ReferenceList::Region, parent)
    {
    }
};

class EditCategory : public ReferenceEditor {
    Q_OBJECT
public:
    explicit EditCategory(Session& session, QWidget* parent = nullptr)
        : ReferenceEditor(session, ReferenceList::Category, parent)
    {
    }
};

class EditDistanceCode : public ReferenceEditor {
    Q_OBJECT
public:
    explicit EditDistanceCode(Session& session, QWidget* parent = nullptr)
        : ReferenceEditor(session, ReferenceList::DistanceCode, parent)
    {
    }
};

// Opens the editor of the list modally (Exchange.Key as above) and returns the DialogResult.
int EditReferenceRow(Session& session, ReferenceList list, QWidget* parent = nullptr);

}  // namespace avola
