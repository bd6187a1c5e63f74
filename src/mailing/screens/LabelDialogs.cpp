/*
 * Builds the modal dialogs of the label screen: the start label number, the geometry of a sheet
 * format, the list filter and the number of copies. Each dialog works on a copy of the value it
 * edits, lays out MaskedEdit fields and buttons, and maps Escape (and F10 where present) to its
 * buttons through setKeyTable. A dialog writes back to its copy only when its confirm step passes
 * its checks and calls accept. Callers run exec and then read position(), sheet(), filter() or
 * copies(); frmLabeldata also stores the edited sheet itself through WriteLabelSheet.
 */
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MaskedEdit.h"
#include "app/screens/MessageBox.h"
#include "mailing/core/LabelPrint.h"
#include "mailing/screens/LabelScreens.h"
#include "pigeons/screens/FormParts.h"
#include "printing/core/PrintText.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace avola {

namespace {

// The leading stretch pushes the buttons to the right edge, in the order given.
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* b : buttons) row->addWidget(b);
    return row;
}

// Cancel rejects the dialog, so the caller's exec returns something other than Accepted and the
// dialog's edited copy goes unused.
QPushButton* cancelButton(QDialog* dialog)
{
    auto* cancel = MakeButton(Text(5834, "Cancel [ESC]"), "cmdCancel", dialog);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return cancel;
}

}  // namespace

// A cancelled dialog gives no value; an accepted one gives copies(), which is never below 1.
std::optional<int> AskLabelCopies(Session& session, QWidget* parent)
{
    LabelCopiesDialog dialog(session, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.copies();
}

// --- Start label

frmStartLabel::frmStartLabel(Session& session, const LabelSheet& sheet, int start, QWidget* parent)
    : ModalDialog(session, parent), m_sheet(sheet), m_position(start)
{
    setObjectName(QStringLiteral("frmStartLabel"));
    setWindowTitle(Text(5830, "Start Label"));
    txtLabel = MakeField(session, QStringLiteral("/N "), 2, "txtLabel", this);
    // The field starts at the caller's current start, so Enter alone keeps it.
    txtLabel->setText(QString::number(start));
    auto* ok = MakeButton(Text(5833, "OK [ENTER]"), "cmdOK", this);
    connect(ok, &QPushButton::clicked, this, &frmStartLabel::confirm);
    auto* cancel = cancelButton(this);

    auto* row = new QHBoxLayout;
    row->addWidget(MakeLabel(Text(5832, "Label Number "), "lblLabel", this));
    row->addWidget(txtLabel);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeLabel(Text(5831, "Type the start label number ..."), "lblPrompt", this));
    layout->addLayout(row);
    layout->addLayout(buttonRow({ok, cancel}));
    setMinimumWidth(360);
    // Only Escape is mapped here; Enter reaches enterPressed, which runs the same check as the OK
    // button.
    setKeyTable({{Qt::Key_Escape, cancel}});
}

void frmStartLabel::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    txtLabel->setFocus();
}

void frmStartLabel::enterPressed(QWidget*)
{
    confirm();
}

void frmStartLabel::confirm()
{
    // The field is normalised before its text is read, as each dialog here does before using a
    // value.
    txtLabel->normalise();
    const int n = txtLabel->text().trimmed().toInt();
    // A number beyond the sheet's last position keeps the dialog open with a message and the field
    // focused; blank text reads as 0 through toInt and passes this test.
    if (n > m_sheet.lastPosition()) {
        ShowMessage(InvalidStartMessage(m_sheet), MsgExclamation, ManagementTitle());
        txtLabel->setFocus();
        return;
    }
    // Only an accepted number reaches m_position, so position() after a cancel is still the start
    // passed in.
    m_position = n;
    accept();
}

// --- Label data

frmLabeldata::frmLabeldata(Session& session, const LabelSheet& sheet, QWidget* parent)
    : ModalDialog(session, parent), m_sheet(sheet)
{
    setObjectName(QStringLiteral("frmLabeldata"));
    setWindowTitle(Text(5835, "Label Data"));
    const QChar separator = session.decimalSeparator();
    const QString lengthMask = QStringLiteral("/S /DP1 ");
    const QString countMask = QStringLiteral("/N ");
    // Every length field shares one mask and shows its value with the session's decimal separator,
    // the same separator apply parses with.
    const auto length = [&](double value, const char* name) {
        MaskedEdit* f = MakeField(session, lengthMask, 5, name, this);
        f->setText(LabelLength(value, separator));
        return f;
    };
    txtTop = length(sheet.Top, "txtTop");
    txtLeft = length(sheet.Left, "txtLeft");
    txtHorizontal = length(sheet.Horizontal, "txtHorizontal");
    txtVertical = length(sheet.Vertical, "txtVertical");
    txtWidth = length(sheet.Width, "txtWidth");
    txtHeight = length(sheet.Height, "txtHeight");
    txtColumns = MakeField(session, countMask, 1, "txtColumns", this);
    txtColumns->setText(QString::number(sheet.Columns));
    txtRows = MakeField(session, countMask, 1, "txtRows", this);
    txtRows->setText(QString::number(sheet.Rows));

    auto* fields = new QGridLayout;
    const QString mm = Text(5822, " mm");
    // The table drives the grid: one row per field, with a mm unit label only for the six lengths,
    // not for the two counts.
    const struct {
        const QString caption;
        MaskedEdit* field;
        bool millimetres;
    } rows[] = {{Text(5836, "Spacing Top "), txtTop, true},       {Text(5819, "Left "), txtLeft, true},
                {Text(5821, "Horizontal "), txtHorizontal, true}, {Text(5820, "Vertical "), txtVertical, true},
                {Text(5837, "Width "), txtWidth, true},           {Text(5838, "Height "), txtHeight, true},
                {Text(5839, "# Horizontal "), txtColumns, false}, {Text(5840, "# Vertical "), txtRows, false}};
    int r = 0;
    for (const auto& row : rows) {
        fields->addWidget(MakeLabel(row.caption, "lblCaption", this), r, 0);
        fields->addWidget(row.field, r, 1);
        if (row.millimetres) fields->addWidget(MakeLabel(mm, "lblUnit", this), r, 2);
        ++r;
    }
    // The empty fourth column takes the spare width, so captions, fields and units keep their
    // size.
    fields->setColumnStretch(3, 1);
    auto* apply = MakeButton(Text(5841, "Apply [F10]"), "cmdApply", this);
    connect(apply, &QPushButton::clicked, this, &frmLabeldata::apply);
    auto* cancel = cancelButton(this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttonRow({apply, cancel}));
    setMinimumWidth(360);
    setKeyTable({{Qt::Key_F10, apply}, {Qt::Key_Escape, cancel}});
}

void frmLabeldata::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    txtTop->setFocus();
}

void frmLabeldata::apply()
{
    // All eight fields are normalised before any is checked, so the counts and lengths read below
    // are the normalised texts.
    for (MaskedEdit* f : {txtTop, txtLeft, txtHorizontal, txtVertical, txtWidth, txtHeight, txtColumns, txtRows})
        f->normalise();
    // toInt gives 0 for blank or non-numeric text too, so an empty count is refused like a zero,
    // and nothing in m_sheet has changed yet.
    if (txtColumns->text().trimmed().toInt() == 0) {
        ShowMessage(Text(2095, "The number of horizontal labels must exceed 0 !"), MsgExclamation, ManagementTitle());
        txtColumns->setFocus();
        return;
    }
    if (txtRows->text().trimmed().toInt() == 0) {
        ShowMessage(Text(2096, "The number of vertical labels must exceed 0 !"), MsgExclamation, ManagementTitle());
        txtRows->setFocus();
        return;
    }
    // The lengths are parsed with the same separator the constructor used to show them.
    const QChar separator = session().decimalSeparator();
    m_sheet.Top = TextToNumber(txtTop->text(), separator);
    m_sheet.Left = TextToNumber(txtLeft->text(), separator);
    m_sheet.Horizontal = TextToNumber(txtHorizontal->text(), separator);
    m_sheet.Vertical = TextToNumber(txtVertical->text(), separator);
    m_sheet.Width = TextToNumber(txtWidth->text(), separator);
    m_sheet.Height = TextToNumber(txtHeight->text(), separator);
    m_sheet.Columns = txtColumns->text().trimmed().toInt();
    m_sheet.Rows = txtRows->text().trimmed().toInt();
    // The edited sheet is stored here, before accept; the caller's own copy changes only when it
    // reads sheet().
    WriteLabelSheet(m_sheet, separator);
    accept();
}

// --- Filter

frmFilterMailing::frmFilterMailing(Session& session, const LabelFilter& filter, QWidget* parent)
    : ModalDialog(session, parent), m_filter(filter)
{
    setObjectName(QStringLiteral("frmFilterMailing"));
    setWindowTitle(Text(5842, "Filter"));
    txtCountry = MakeField(session, QStringLiteral("/> "), 30, "txtCountry", this);
    txtCountry->setText(filter.country);
    auto* group = new QButtonGroup(this);
    // The button ids 0 to 2, in this caption order, are the values of the filter's other field.
    const QString captions[] = {Text(5845, "No Filter"), Text(5846, "No Fax && No E-mail Address"),
                                Text(5847, "No E-mail")};
    auto* others = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        optOther[size_t(i)] = new QRadioButton(captions[i], this);
        optOther[size_t(i)]->setObjectName(QStringLiteral("optOther%1").arg(i));
        group->addButton(optOther[size_t(i)], i);
        others->addWidget(optOther[size_t(i)]);
    }
    // qBound keeps a stored value outside 0 to 2 from indexing past the array: -1 selects No
    // Filter and 5 selects No E-mail.
    optOther[size_t(qBound(0, filter.other, 2))]->setChecked(true);
    auto* execute = MakeButton(Text(5848, "Execute [F10]"), "cmdExecute", this);
    connect(execute, &QPushButton::clicked, this, &frmFilterMailing::execute);
    auto* cancel = cancelButton(this);

    auto* fields = new QGridLayout;
    fields->addWidget(MakeLabel(Text(5843, "Country "), "lblCountry", this), 0, 0);
    fields->addWidget(txtCountry, 0, 1);
    fields->addWidget(MakeLabel(Text(5844, "Other "), "lblOther", this), 1, 0, Qt::AlignTop);
    fields->addLayout(others, 1, 1);
    fields->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttonRow({execute, cancel}));
    setMinimumWidth(420);
    setKeyTable({{Qt::Key_F10, execute}, {Qt::Key_Escape, cancel}});
}

void frmFilterMailing::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    txtCountry->setFocus();
}

void frmFilterMailing::execute()
{
    txtCountry->normalise();
    // The country is kept trimmed; the other filter takes the index of the checked button, and the
    // exclusive group leaves exactly one checked.
    m_filter.country = txtCountry->text().trimmed();
    for (int i = 0; i < 3; ++i)
        if (optOther[size_t(i)]->isChecked()) m_filter.other = i;
    accept();
}

// --- Copies

LabelCopiesDialog::LabelCopiesDialog(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmKopies"));
    setWindowTitle(Text(5849, "Copies"));
    txtCopies = MakeField(session, QStringLiteral("/N "), 2, "txtCopies", this);
    // Starts at 1; showEvent selects the text so the first key typed replaces it.
    txtCopies->setText(QStringLiteral("1"));
    auto* ok = MakeButton(Text(5833, "OK [ENTER]"), "cmdOK", this);
    // OK accepts without normalising the field, unlike Enter; copies() turns blank or non-numeric
    // text into 1.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = cancelButton(this);
    auto* prompt = MakeLabel(Text(5850, "Enter the number of copies you want to print of the selected document ..."),
                             "lblPrompt", this);
    prompt->setWordWrap(true);
    auto* row = new QHBoxLayout;
    row->addWidget(MakeLabel(Text(5851, "Copies "), "lblCopies", this));
    row->addWidget(txtCopies);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addLayout(row);
    layout->addLayout(buttonRow({ok, cancel}));
    setMinimumWidth(380);
    setKeyTable({{Qt::Key_Escape, cancel}});
}

// Example: "3" gives 3, while "" or "0" read as 0 through toInt and give 1.
int LabelCopiesDialog::copies() const
{
    const int n = txtCopies->text().trimmed().toInt();
    return n < 1 ? 1 : n;
}

// Enter normalises the field first, then accepts.
void LabelCopiesDialog::enterPressed(QWidget*)
{
    txtCopies->normalise();
    accept();
}

void LabelCopiesDialog::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    txtCopies->setFocus();
    txtCopies->selectAll();
}

}  // namespace avola
