#include "printing/screens/PrintDialogs.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MaskedEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace avola {

namespace {

QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setMinimumSize(320, 36);
    return b;
}

void focusFirstEnabled(QPushButton* const* buttons, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (buttons[i]->isEnabled()) {
            buttons[i]->setFocus();
            return;
        }
}

}  // namespace

frmKiesAfdruk::frmKiesAfdruk(Session& session, const std::array<bool, 10>& available, QWidget* parent)
    : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmKiesAfdruk"));
    setWindowTitle(Text(4720, "Print Menu"));
    const QString captions[] = {
        Text(4721, "Pigeon Listing [1]"),  Text(4722, "Race Result Listing [2]"), Text(4723, "Client Listing [3]"),
        Text(4724, "Race Report [4]"),     Text(4725, "Year Report Races [5]"),   Text(4726, "Speed Table Races [6]"),
        Text(4727, "Labels [7]"),          Text(4728, "Mail Status [8]"),         Text(4729, "Document Status [9]"),
        Text(4730, "Selective Status [0]")};
    const char* names[] = {"cmdPigeonListing",  "cmdRaceListing",    "cmdClientListing", "cmdRaceReport",
                           "cmdYearReport",     "cmdSpeedTable",     "cmdLabels",        "cmdMailStatus",
                           "cmdDocumentStatus", "cmdSelectiveStatus"};
    const int keys[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5,
                        Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9, Qt::Key_0};
    auto* layout = new QVBoxLayout(this);
    KeyTable table;
    for (int i = 0; i < 10; ++i) {
        QPushButton* b = button(captions[i], names[i], this);
        // "Client Listing" has never led anywhere.
        b->setEnabled(i != 2 && available[size_t(i)]);
        connect(b, &QPushButton::clicked, this, [this, i] {
            this->session().exchange().Value = i;
            accept();
        });
        layout->addWidget(b);
        m_choices[size_t(i)] = b;
        table.push_back({keys[i], b});
    }
    QPushButton* cancel = button(Text(4731, "Cancel [ESC]"), "cmdCancel", this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(cancel);
    table.push_back({Qt::Key_Escape, cancel});
    setKeyTable(table);
}

void frmKiesAfdruk::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    focusFirstEnabled(m_choices.data(), m_choices.size());
}

void ShowPrintMenu(Session& session, QWidget* parent, const std::array<bool, 10>& available)
{
    frmKiesAfdruk menu(session, available, parent);
    menu.exec();
}

frmHoofding::frmHoofding(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmHoofding"));
    setWindowTitle(Text(4732, "Header"));
    auto* layout = new QVBoxLayout(this);
    QPushButton* header = button(Text(4733, "Header [F1]"), "cmdHeader", this);
    QPushButton* none = button(Text(4734, "No Header [F2]"), "cmdNoHeader", this);
    QPushButton* custom = button(Text(4735, "Custom [F3]"), "cmdCustom", this);
    QPushButton* cancel = button(Text(4731, "Cancel [ESC]"), "cmdCancel", this);
    custom->setEnabled(false);
    for (QPushButton* b : {header, none, custom, cancel}) layout->addWidget(b);
    connect(header, &QPushButton::clicked, this, [this] {
        this->session().exchange().Value = 0;
        accept();
    });
    connect(none, &QPushButton::clicked, this, [this] {
        this->session().exchange().Value = 1;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setKeyTable({{Qt::Key_F1, header}, {Qt::Key_F2, none}, {Qt::Key_Escape, cancel}});
    header->setFocus();
}

bool ChooseHeader(Session& session, QWidget* parent, bool& withHeader)
{
    frmHoofding dialog(session, parent);
    dialog.exec();
    if (session.dialogResult() != DialogConfirmed) return false;
    withHeader = session.exchange().Value.toInt() == 0;
    return true;
}

frmPrintDuiven::frmPrintDuiven(Session& session, const std::array<bool, 4>& available, QWidget* parent)
    : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmPrintDuiven"));
    setWindowTitle(Text(4736, "Print"));
    const QString captions[] = {Text(4737, "Complete Dossier [1]"), Text(4738, "Pedigree  [2]"),
                                Text(4739, "Race Results [3]"), Text(4740, "Pedigree && Results [4]")};
    const char* names[] = {"cmdDossier", "cmdPedigree", "cmdResults", "cmdPedigreeResults"};
    const int keys[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4};
    auto* layout = new QVBoxLayout(this);
    KeyTable table;
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = button(captions[i], names[i], this);
        b->setEnabled(available[size_t(i)]);
        connect(b, &QPushButton::clicked, this, [this, i] {
            this->session().exchange().Choice = i;
            accept();
        });
        layout->addWidget(b);
        m_choices[size_t(i)] = b;
        table.push_back({keys[i], b});
    }
    QPushButton* cancel = button(Text(4731, "Cancel [ESC]"), "cmdCancel", this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(cancel);
    table.push_back({Qt::Key_Escape, cancel});
    setKeyTable(table);
}

void frmPrintDuiven::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    focusFirstEnabled(m_choices.data(), m_choices.size());
}

int ChoosePigeonPrint(Session& session, QWidget* parent, const std::array<bool, 4>& available)
{
    frmPrintDuiven dialog(session, available, parent);
    dialog.exec();
    return session.dialogResult() == DialogConfirmed ? session.exchange().Choice : -1;
}

frmKopies::frmKopies(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmKopies"));
    setWindowTitle(Text(4741, "Copies"));
    auto* layout = new QVBoxLayout(this);
    auto* prompt =
        new QLabel(Text(4742, "Enter the number of copies you want to print of the selected document ..."), this);
    prompt->setWordWrap(true);
    layout->addWidget(prompt);
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(Text(4743, "Copies "), this);
    m_copies = new MaskedEdit(session, QStringLiteral("/N "), this);
    m_copies->setObjectName(QStringLiteral("txtKopies"));
    m_copies->setMaxLength(2);
    m_copies->setText(QStringLiteral("1"));
    caption->setBuddy(m_copies);
    row->addWidget(caption);
    row->addWidget(m_copies);
    row->addStretch(1);
    layout->addLayout(row);
}

void frmKopies::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    m_copies->setFocus();
    m_copies->selectAll();
}

void frmKopies::enterPressed(QWidget*)
{
    m_copies->normalise();
    const int copies = m_copies->text().toInt();
    session().exchange().Value = copies > 0 ? copies : 1;
    accept();
}

int AskCopies(Session& session, QWidget* parent)
{
    frmKopies dialog(session, parent);
    dialog.exec();
    return session.dialogResult() == DialogConfirmed ? session.exchange().Value.toInt() : 0;
}

}  // namespace avola
