/*
 * Builds a modal editor for one reference row, with one grid row per language (caption, name
 * field, and an abbreviation field when the list has abbreviations) and an Active box when the
 * list has one. The constructor lays out the fields and loads the row whose key is in
 * Exchange.Key. Update checks the system language's fields, writes the row through ReferenceStore,
 * hands the saved key back in Exchange.Value and closes. EditReferenceRow picks the editor class
 * that belongs to the list.
 */
#include "data/screens/ReferenceEditor.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/Captions.h"
#include "app/screens/MaskedEdit.h"
#include "app/screens/MessageBox.h"
#include "data/screens/ReferenceTexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace avola {

namespace {

// Captions of the language rows, in the order of Taal.
const char* const kCaptions[kReferenceLanguages] = {"EN ", "NL ", "FR ", " D "};

// Abbreviations: upper case, no spaces. Distance codes are upper case as well.
QString nameMask(ReferenceList list)
{
    // Only distance codes get a mask on their names; every other list gets an empty mask.
    return list == ReferenceList::DistanceCode ? QStringLiteral("/> ") : QString();
}

}  // namespace

ReferenceEditor::ReferenceEditor(Session& session, ReferenceList list, QWidget* parent)
    : ModalDialog(session, parent), m_info(ReferenceListOf(list))
{
    setObjectName(QStringLiteral("frmEdit") + m_info.table);
    setWindowTitle(ReferenceTextsOf(list).panelTitle.trimmed());

    auto* grid = new QGridLayout;
    // The abbreviation header takes grid row 0, column 2, so language n sits in row n + 1: caption
    // in column 0, name in column 1, abbreviation in column 2.
    if (m_info.hasBrief()) {
        auto* head = new QLabel(Text(2990, "Abbr."), this);
        grid->addWidget(head, 0, 2);
    }
    for (int language = 0; language < kReferenceLanguages; ++language) {
        const QString code = ReferenceLanguageCode(language);
        auto* caption = new QLabel(QLatin1String(kCaptions[language]), this);
        caption->setObjectName(QStringLiteral("lbl") + code);
        auto* name = new MaskedEdit(session, nameMask(list), this);
        name->setObjectName(QStringLiteral("txt") + code);
        name->setMaxLength(m_info.nameLength);
        name->setMinimumWidth(320);
        caption->setBuddy(name);
        grid->addWidget(caption, language + 1, 0);
        grid->addWidget(name, language + 1, 1);
        m_names.push_back(name);
        if (m_info.hasBrief()) {
            auto* brief = new MaskedEdit(session, QStringLiteral("/> /NS "), this);
            brief->setObjectName(QStringLiteral("txtKort") + code);
            brief->setMaxLength(m_info.briefLength);
            brief->setFixedWidth(50);
            grid->addWidget(brief, language + 1, 2);
            m_briefs.push_back(brief);
        }
    }
    // Tab and Enter go through each language row: its name, then its abbreviation.
    QWidget* previous = nullptr;
    for (int language = 0; language < kReferenceLanguages; ++language) {
        // For a list without abbreviations m_briefs stays empty and value() gives null, so the
        // null check below chains the name fields only.
        for (QWidget* w : {static_cast<QWidget*>(m_names[language]), static_cast<QWidget*>(m_briefs.value(language))}) {
            if (!w) continue;
            if (previous) setTabOrder(previous, w);
            previous = w;
        }
    }
    if (m_info.hasActief) {
        m_actief = new QCheckBox(Text(3505, "Active"), this);
        m_actief->setObjectName(QStringLiteral("chkActief"));
        grid->addWidget(m_actief, kReferenceLanguages + 1, 1);
        // previous is the last field chained above, so the Active box comes after the last
        // language row in the tab order.
        setTabOrder(previous, m_actief);
    }

    m_update = new QPushButton(CaptionUpdate(), this);
    m_update->setObjectName(QStringLiteral("cmdUpdate"));
    // Neither button is auto-default, so Enter in a field does not press Update; F10 and Escape
    // reach the buttons through the key table below.
    m_update->setAutoDefault(false);
    m_cancel = new QPushButton(CaptionCancel(), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->setAutoDefault(false);
    connect(m_update, &QPushButton::clicked, this, &ReferenceEditor::update);
    connect(m_cancel, &QPushButton::clicked, this, &ReferenceEditor::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_update);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The dialog takes the size of its layout and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setKeyTable({{Qt::Key_F10, m_update}, {Qt::Key_Escape, m_cancel}});

    // The fields are filled before focus goes to the first name field (the English one, language
    // 0).
    load(session.exchange().Key.toInt());
    m_names[0]->setFocus();
}

void ReferenceEditor::load(int key)
{
    // Key 0 is a new row; a key that is not found starts empty as well and is saved as new.
    m_key = key;
    if (key == 0) return;
    // A missing row leaves every field empty, but m_key still holds the key that was asked for.
    const auto row = ReferenceStore(session().db(), m_info.list).load(key);
    if (!row) return;
    for (int language = 0; language < kReferenceLanguages; ++language) {
        m_names[language]->setText(row->names.value(language));
        // value() gives null past the end of m_briefs, so lists without abbreviations skip this.
        if (MaskedEdit* brief = m_briefs.value(language)) brief->setText(row->briefs.value(language));
    }
    if (m_actief) {
        m_actief->setChecked(row->actief);
        // A fixed status keeps its meaning: its texts may change, its Actief flag may not.
        m_actief->setEnabled(!row->vast);
    }
}

MaskedEdit* ReferenceEditor::missingField(QString& message) const
{
    // The system language's field is the one whose index equals Taal.
    const int taal = session().settings().Taal;
    // A Taal outside 0 to 3 falls back to the English field. For example, Taal 5 checks field 0.
    const int language = taal >= 0 && taal < kReferenceLanguages ? taal : 0;
    const ReferenceTexts texts = ReferenceTextsOf(m_info.list);
    const auto blank = [](const MaskedEdit* field) { return field->text().trimmed().isEmpty(); };
    // The abbreviation is checked before the name, so when both are blank the abbreviation message
    // is shown and that field gets the focus.
    if (MaskedEdit* brief = m_briefs.value(language); brief && blank(brief)) {
        message = texts.briefMissing;
        return brief;
    }
    if (blank(m_names[language])) {
        message = texts.nameMissing;
        return m_names[language];
    }
    return nullptr;
}

void ReferenceEditor::update()
{
    QString message;
    if (MaskedEdit* field = missingField(message)) {
        ShowMessage(message, MsgOk | MsgExclamation, ManagementTitle());
        field->setFocus();
        return;
    }
    ReferenceRow row;
    row.key = m_key;
    for (int language = 0; language < kReferenceLanguages; ++language) {
        row.names[language] = m_names[language]->text();
        if (MaskedEdit* brief = m_briefs.value(language)) row.briefs[language] = brief->text();
    }
    // A list without an Active box always saves actief as false.
    row.actief = m_actief && m_actief->isChecked();
    const int saved = ReferenceStore(session().db(), m_info.list).save(row);
    // save returns the row's key, and 0 means the database refused the write. The dialog then
    // stays open with the user's input, showing the refusal built from the database's last error.
    if (saved == 0) {
        ShowMessage(DatabaseRefusedMessage(session().db().lastError()), MsgOk | MsgExclamation, ManagementTitle());
        return;
    }
    session().exchange().Value = saved;
    accept();
}

int EditReferenceRow(Session& session, ReferenceList list, QWidget* parent)
{
    // A list not named here opens no editor, and the result is whatever the session already holds.
    switch (list) {
        case ReferenceList::Colour:
            EditColour(session, parent).exec();
            break;
        case ReferenceList::Status:
            EditStatus(session, parent).exec();
            break;
        case ReferenceList::Region:
            EditRegion(session, parent).exec();
            break;
        case ReferenceList::DistanceCode:
            EditDistanceCode(session, parent).exec();
            break;
        case ReferenceList::Category:
            EditCategory(session, parent).exec();
            break;
    }
    // The result is read from the session after the modal editor has closed.
    return session.dialogResult();
}

}  // namespace avola
