/*
 * Two modal dialogs for release locations, each started by a free function that builds it on the
 * stack, runs exec and reports success from the session's dialog result. frmEditLocatie reads
 * Exchange.IsNew and Exchange.Key in its constructor. For an edit it loads the stored row into
 * m_location and the fields. On update it checks the name and both coordinates, stores the
 * location and writes the stored key to Exchange.Value. frmCoding takes a distance class and a
 * kilometre range and passes them, with the loft position from the configuration, to
 * CodeLocations. It keeps the returned count in m_coded.
 */
#include "races/screens/LocationDialogs.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MaskedEdit.h"
#include "app/screens/MessageBox.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/PigeonPickers.h"
#include "races/core/Coordinates.h"
#include "races/core/LocationDistance.h"
#include "races/screens/CoordinateEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace avola {

bool EditLocation(Session& session, QWidget* parent)
{
    frmEditLocatie dialog(session, parent);
    dialog.exec();
    // The outcome is read from the session, not from exec's return value, so this function and its
    // callers see the same result.
    return session.dialogResult() == DialogConfirmed;
}

bool CodeLocationsByDistance(Session& session, QWidget* parent)
{
    frmCoding dialog(session, parent);
    dialog.exec();
    return session.dialogResult() == DialogConfirmed;
}

// --- frmEditLocatie ---------------------------------------------------------------------

frmEditLocatie::frmEditLocatie(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmEditLocatie"));
    // isNew decides the title, whether Exchange.Key is read and loaded, and which defaults the
    // fields get.
    const bool isNew = session.exchange().IsNew;
    const QString title = isNew ? Text(1143, "New Location") : Text(1144, "Edit Location");
    setWindowTitle(title);

    m_naam = MakeField(session, QStringLiteral("/> "), 50, "txtLosplaats", this);
    m_land = MakeField(session, QStringLiteral("/> "), 50, "txtLand", this);
    m_x = new CoordinateEdit(session, "txtX", this);
    m_y = new CoordinateEdit(session, "txtY", this);
    m_codering = new QComboBox(this);
    m_codering->setObjectName(QStringLiteral("cboCodering"));
    // The list must be filled before the stored Codering key is selected further down, or
    // SelectListKey would find no entry to select.
    FillList(m_codering, DistanceClassesByName(session.db()));
    m_omschrijving = new QPlainTextEdit(this);
    m_omschrijving->setObjectName(QStringLiteral("txtOmschrijving"));
    m_omschrijving->setTabChangesFocus(true);
    m_omschrijving->setMinimumHeight(90);

    auto* update = MakeButton(Text(4230, "Update [F10]"), "cmdUpdate", this);
    auto* cancel = MakeButton(Text(4231, "Cancel [ESC]"), "cmdCancel", this);
    connect(update, &QPushButton::clicked, this, &frmEditLocatie::update);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* header = MakeLabel(title, "lblHeader", this);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    auto* hint = MakeLabel(Text(4232,
                                "X is the longitude (east positive), Y the latitude (north positive), in decimal "
                                "degrees as a GPS gives them."),
                           "lblHint", this);
    hint->setWordWrap(true);

    auto* fields = new QGridLayout;
    int row = 0;
    // The lambda captures row by reference and advances it on each call. After the six calls
    // below, row is 6, so row - 1 = 5 is the description row, which is the row given the spare
    // height.
    const auto add = [&](const QString& caption, const char* name, QWidget* field) {
        fields->addWidget(MakeLabel(caption, name, this), row, 0, Qt::AlignTop);
        fields->addWidget(field, row++, 1);
    };
    add(Text(4224, "Location Name "), "lblLosplaats", m_naam);
    add(Text(4225, "Country "), "lblLand", m_land);
    add(Text(4226, "X-Coordinate "), "lblX", m_x);
    add(Text(4227, "Y-Coordinate "), "lblY", m_y);
    add(Text(4228, " Coding "), "lblCodering", m_codering);
    add(Text(4229, "Site Description "), "lblOmschrijving", m_omschrijving);
    fields->setColumnStretch(1, 1);
    fields->setRowStretch(row - 1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(update);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(fields, 1);
    layout->addWidget(hint);
    layout->addLayout(buttons);
    setMinimumWidth(520);
    setKeyTable({{Qt::Key_F10, update}, {Qt::Key_Escape, cancel}});

    const QChar separator = session.decimalSeparator();
    // For an edit, Key carries the location id. A key that does not convert to a number gives 0.
    if (!isNew) m_location.IDLosplaats = session.exchange().Key.toInt();
    const auto stored = isNew ? std::nullopt : LoadLocation(session.db(), m_location.IDLosplaats);
    // For an edit whose row is not found, neither branch runs. The fields stay empty, but
    // m_location keeps the id read from the key, and update passes that id on to StoreLocation.
    if (stored) {
        m_location = *stored;
        m_naam->setText(stored->Losplaats);
        m_land->setText(stored->Land);
        // An absent coordinate shows as an empty field rather than 0. A present one is formatted
        // with the session's decimal separator.
        m_x->setText(stored->X ? CoordinateText(*stored->X, separator) : QString());
        m_y->setText(stored->Y ? CoordinateText(*stored->Y, separator) : QString());
        SelectListKey(m_codering, stored->Codering);
        m_omschrijving->setPlainText(stored->Omschrijving);
    } else if (isNew) {
        // A new location starts at coordinates 0, 0 and with class key 0 in the list.
        m_x->setText(QStringLiteral("0"));
        m_y->setText(QStringLiteral("0"));
        // No class chosen yet.
        SelectListKey(m_codering, 0);
    }
}

void frmEditLocatie::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    // Focus is set after the base showEvent, so the first keystroke goes to the name field.
    m_naam->setFocus();
}

void frmEditLocatie::enterPressed(QWidget* field)
{
    // isAncestorOf also catches focus on a child of the text edit, so Enter typed there still
    // inserts a line break instead of moving on.
    if (field == m_omschrijving || m_omschrijving->isAncestorOf(field)) {
        m_omschrijving->insertPlainText(QStringLiteral("\n"));
        return;
    }
    ModalDialog::enterPressed(field);
}

void frmEditLocatie::update()
{
    // The four masked fields are normalised before their text is read. The combo box and the
    // description have no mask.
    for (MaskedEdit* f : {static_cast<MaskedEdit*>(m_naam), static_cast<MaskedEdit*>(m_land),
                          static_cast<MaskedEdit*>(m_x), static_cast<MaskedEdit*>(m_y)})
        f->normalise();
    // The checks run in order: name, then X, then Y. The first failure shows its message, focuses
    // its field and returns without storing, leaving the dialog open.
    if (m_naam->text().trimmed().isEmpty()) {
        ShowMessage(Text(2021, "The location field is mandatory !"), MsgExclamation, ManagementTitle());
        m_naam->setFocus();
        return;
    }
    // ReadCoordinate gives an ok flag, a problem and a value. The message text is chosen by both
    // the problem and the axis.
    const CoordinateReading x = ReadCoordinate(m_x->text(), CoordinateAxis::X);
    if (!x.ok()) {
        ShowMessage(CoordinateProblemText(x.problem, CoordinateAxis::X), MsgExclamation, ManagementTitle());
        m_x->setFocus();
        return;
    }
    const CoordinateReading y = ReadCoordinate(m_y->text(), CoordinateAxis::Y);
    if (!y.ok()) {
        ShowMessage(CoordinateProblemText(y.problem, CoordinateAxis::Y), MsgExclamation, ManagementTitle());
        m_y->setFocus();
        return;
    }
    // The copy starts from m_location, so its id and any fields not on this form keep their loaded
    // values.
    Location l = m_location;
    l.Losplaats = m_naam->text();
    l.Land = m_land->text();
    l.X = x.value;
    l.Y = y.value;
    l.Codering = ListKey(m_codering);
    l.Omschrijving = m_omschrijving->toPlainText();
    const qint32 key = StoreLocation(session().db(), l);
    // StoreLocation signals failure with key 0. The message appends the database's last error, and
    // the dialog stays open for another try.
    if (key == 0) {
        ShowMessage(TwoPartMessage(Text(4233, "The location could not be saved !"), session().db().lastError()),
                    MsgExclamation, ManagementTitle());
        return;
    }
    // The key StoreLocation returned is the value the caller reads back after a confirmed dialog.
    session().exchange().Value = key;
    accept();
}

// --- frmCoding --------------------------------------------------------------------------

frmCoding::frmCoding(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmCoding"));
    setWindowTitle(Text(4234, "Distance Coding"));
    m_code = new QComboBox(this);
    m_code->setObjectName(QStringLiteral("cboCode"));
    // The class list here is filled by DistanceClasses, not by name as in the location editor.
    // Both range fields start at "0".
    FillList(m_code, DistanceClasses(session.db()));
    m_first = MakeField(session, QStringLiteral("/N "), 5, "txtMin", this);
    m_second = MakeField(session, QStringLiteral("/N "), 5, "txtMax", this);
    m_first->setText(QStringLiteral("0"));
    m_second->setText(QStringLiteral("0"));

    auto* encode = MakeButton(Text(4240, "Encode [F10]"), "cmdEncode", this);
    auto* cancel = MakeButton(Text(4231, "Cancel [ESC]"), "cmdCancel", this);
    connect(encode, &QPushButton::clicked, this, &frmCoding::encode);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* hint =
        MakeLabel(Text(4239, "Enter the distances for the distance code of the race locations."), "lblHint", this);
    hint->setWordWrap(true);
    auto* fields = new QGridLayout;
    fields->addWidget(MakeLabel(Text(4235, "Code "), "lblCode", this), 0, 0);
    fields->addWidget(m_code, 0, 1, 1, 2);
    fields->addWidget(MakeLabel(Text(4236, "Min. Distance "), "lblMin", this), 1, 0);
    fields->addWidget(m_first, 1, 1);
    fields->addWidget(MakeLabel(Text(4238, " km"), "lblKm1", this), 1, 2);
    fields->addWidget(MakeLabel(Text(4237, "Max. Distance "), "lblMax", this), 2, 0);
    fields->addWidget(m_second, 2, 1);
    fields->addWidget(MakeLabel(Text(4238, " km"), "lblKm2", this), 2, 2);
    fields->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(encode);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setMinimumWidth(420);
    setKeyTable({{Qt::Key_F10, encode}, {Qt::Key_Escape, cancel}});
}

void frmCoding::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    m_code->setFocus();
}

void frmCoding::encode()
{
    const auto refuse = [](const QString& message, QWidget* field) {
        ShowMessage(message, MsgExclamation, ManagementTitle());
        field->setFocus();
    };
    // Both distances must be given before they are compared. A blank field is refused with focus
    // moved to it.
    if (m_first->text().trimmed().isEmpty()) return refuse(Text(2062, "You need to supply both distances !"), m_first);
    if (m_second->text().trimmed().isEmpty())
        return refuse(Text(2063, "You need to supply both distances !"), m_second);
    // Text that does not parse converts to 0. For example, "abc" reads as 0 km.
    const qint64 first = m_first->text().trimmed().toLongLong();
    const qint64 second = m_second->text().trimmed().toLongLong();
    // Only a first distance larger than the second is refused. For example, 300 and 120 is
    // refused, while 120 and 120 is accepted as a one-value range.
    if (first > second) return refuse(Text(2064, "First distance must be shorter than the second !"), m_first);
    const ConfigRecord& config = session().config();
    // With no loft every distance is 0: coding would put every location in one class.
    if (!LoftIsPlaced(config)) {
        ShowMessage(Text(4241,
                         "The loft's position is not set: enter it in the system configuration before coding "
                         "the locations by distance !"),
                    MsgExclamation, ManagementTitle());
        return;
    }
    // The wait cursor is restored before the result is checked, so any message box appears with
    // the normal cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The loft coordinates are converted to double and passed with the chosen class key and the
    // range. A negative result means failure; otherwise the count is kept for coded().
    m_coded =
        CodeLocations(session().db(), double(config.LoftX), double(config.LoftY), ListKey(m_code), {first, second});
    QApplication::restoreOverrideCursor();
    // On failure m_coded keeps the negative value, which coded() then returns.
    if (m_coded < 0) {
        ShowMessage(TwoPartMessage(Text(4242, "The locations could not be coded !"), session().db().lastError()),
                    MsgExclamation, ManagementTitle());
        return;
    }
    accept();
}

}  // namespace avola
