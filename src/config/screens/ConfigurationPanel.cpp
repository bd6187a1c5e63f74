/*
 * Builds the system configuration form from group boxes and moves a SystemConfiguration into and
 * out of it. show fills the widgets under the m_filling guard, so programmatic changes never reach
 * onLanguageChosen. values reads the widgets back over a base configuration, so fields the panel
 * lacks carry over. Printer rows sit in m_printer by LogicalPrinter value but are listed in
 * kShownPrinters order, and a device that is not installed stays selectable and is named in a
 * note. The record widgets are enabled together by setRecordEditable, and invalidField checks the
 * coordinates.
 */
#include "config/screens/ConfigurationPanel.h"

#include "app/core/Texts.h"
#include "app/screens/MaskedEdit.h"
#include "printing/core/PrinterSettings.h"
#include "printing/core/Printers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace avola {

namespace {

// The printers in the order the screen lists them.
constexpr LogicalPrinter kShownPrinters[] = {LogicalPrinter::Document, LogicalPrinter::Foto, LogicalPrinter::Lijst};

// Builds a field with the given mask, object name and length limit. The copies field passes an
// empty name and sets its real name afterwards.
MaskedEdit* makeField(Session& session, const QString& mask, int maxLength, const char* name, QWidget* parent)
{
    auto* f = new MaskedEdit(session, mask, parent);
    f->setObjectName(QLatin1String(name));
    f->setMaxLength(maxLength);
    return f;
}

QRadioButton* makeOption(const QString& caption, const char* name, QWidget* parent)
{
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(QLatin1String(name));
    return o;
}

}  // namespace

// Printers and personal data go in the left column; coordinates, badge options, language and speed
// go in the right. The widths are shared 3 to 2.
ConfigurationPanel::ConfigurationPanel(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    auto* left = new QVBoxLayout;
    left->addWidget(buildPrinters());
    left->addWidget(buildPersonalData());
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(buildCoordinates());
    right->addWidget(buildBadge());
    right->addWidget(buildLanguageAndSpeed());
    right->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addLayout(right, 2);
}

QWidget* ConfigurationPanel::buildPrinters()
{
    auto* box = new QGroupBox(Text(4008, "SYSTEM PRINTERS"), this);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(Text(4009, "Printer"), box), 0, 1);
    grid->addWidget(new QLabel(Text(4010, "Copies"), box), 0, 2);
    grid->addWidget(new QLabel(Text(4011, "Resolution"), box), 0, 3);
    grid->addWidget(new QLabel(Text(4012, "Color Mode"), box), 0, 4);
    // captions and names follow kShownPrinters by position, while each row is stored at the slot
    // of its LogicalPrinter value.
    const QString captions[] = {Text(4013, " Document "), Text(4014, "Photo "), Text(4015, " Listing ")};
    const char* names[] = {"Document", "Foto", "Lijst"};
    for (int i = 0; i < 3; ++i) {
        PrinterRow& row = m_printer[size_t(kShownPrinters[i])];
        const QString name = QLatin1String(names[i]);
        row.device = new QComboBox(box);
        row.device->setObjectName(QStringLiteral("cboPrinter") + name);
        row.device->setMinimumWidth(200);
        row.copies = makeField(m_session, QStringLiteral("/N "), 2, "", box);
        row.copies->setObjectName(QStringLiteral("txtKopie") + name);
        row.copies->setMaximumWidth(50);
        row.resolution = new QComboBox(box);
        row.resolution->setObjectName(QStringLiteral("cboResolutie") + name);
        // The combo positions 0 to 2 are the stored resolution values, which saving bounds to that
        // range.
        row.resolution->addItems({Text(1000, "High"), Text(1001, "Medium"), Text(1002, "Low")});
        row.colour = new QComboBox(box);
        row.colour->setObjectName(QStringLiteral("cboKleur") + name);
        // Position 1 means colour on, as values() reads it back.
        row.colour->addItems({Text(1003, "No"), Text(1004, "Yes")});
        auto* caption = new QLabel(captions[i], box);
        caption->setBuddy(row.device);
        grid->addWidget(caption, i + 1, 0);
        grid->addWidget(row.device, i + 1, 1);
        grid->addWidget(row.copies, i + 1, 2);
        grid->addWidget(row.resolution, i + 1, 3);
        grid->addWidget(row.colour, i + 1, 4);
        // Changing a device updates which fields of each row are enabled and refreshes the
        // not-installed note.
        connect(row.device, &QComboBox::currentIndexChanged, this, [this] { refreshPrinterFields(); });
    }
    // Spans the whole row under the three printers and stays hidden until a row selects a device
    // that is not installed.
    m_missingNote = new QLabel(box);
    m_missingNote->setObjectName(QStringLiteral("lblPrinterMissing"));
    m_missingNote->setWordWrap(true);
    m_missingNote->setStyleSheet(QStringLiteral("color: #a00000"));
    m_missingNote->hide();
    grid->addWidget(m_missingNote, 4, 0, 1, 5);
    grid->setColumnStretch(1, 1);
    return box;
}

QWidget* ConfigurationPanel::buildCoordinates()
{
    auto* box = new QGroupBox(Text(4016, " Coordinates "), this);
    auto* grid = new QGridLayout(box);
    // Decimal degrees of the loft, with a sign: the release locations use the same.
    auto* degrees =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral(R"([+-]?\d{0,3}([.,]\d{0,6})?)")), box);
    // The lengths fit the widest values with six decimals: "-180.000000" has 11 characters and
    // "-90.000000" has 10.
    m_loftX = makeField(m_session, QString(), 11, "txtX", box);
    m_loftY = makeField(m_session, QString(), 10, "txtY", box);
    for (MaskedEdit* f : {m_loftX, m_loftY}) {
        f->setValidator(degrees);
        f->setMaximumWidth(120);
        // Record fields join m_recordWidgets. The printer rows and the language choice never do,
        // so setRecordEditable leaves them usable.
        m_recordWidgets << f;
    }
    grid->addWidget(new QLabel(Text(4017, " X (longitude) "), box), 0, 0);
    grid->addWidget(m_loftX, 0, 1);
    grid->addWidget(new QLabel(Text(4018, " Y (latitude) "), box), 1, 0);
    grid->addWidget(m_loftY, 1, 1);
    auto* hint = new QLabel(Text(4019, "decimal degrees (WGS84)"), box);
    hint->setEnabled(false);
    grid->addWidget(hint, 2, 0, 1, 2);
    grid->setColumnStretch(2, 1);
    return box;
}

QWidget* ConfigurationPanel::buildBadge()
{
    auto* holder = new QWidget(this);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* filter = new QGroupBox(Text(4020, " Badge Filtering "), holder);
    auto* fl = new QVBoxLayout(filter);
    m_filter[0] = makeOption(Text(4021, "Filter badge from the left side"), "optFilterLeft", filter);
    m_filter[1] = makeOption(Text(4022, "Filter badge from the right side"), "optFilterRight", filter);
    // Radio buttons are exclusive among siblings, so each group box holds one independent choice:
    // filter side in one, format in the other.
    for (auto* o : m_filter) fl->addWidget(o);
    auto* format = new QGroupBox(Text(4023, " Badge Format "), holder);
    auto* fm = new QVBoxLayout(format);
    m_format[0] = makeOption(Text(4024, "CC-nnnnnnnn..."), "optFormat0", format);
    m_format[1] = makeOption(Text(4025, "CC-YY-nnnnn..."), "optFormat1", format);
    m_format[2] = makeOption(Text(4026, "CC-nnnnn...-YY"), "optFormat2", format);
    for (auto* o : m_format) fm->addWidget(o);
    m_autoSpeed = new QCheckBox(Text(4027, "Automatic Speed Calculation"), format);
    m_autoSpeed->setObjectName(QStringLiteral("chkAutoSpeed"));
    fm->addWidget(m_autoSpeed);
    layout->addWidget(filter);
    layout->addWidget(format);
    // Both boxes are listed whole, so disabling them also disables the options and the
    // automatic-speed checkbox inside.
    m_recordWidgets << filter << format;
    return holder;
}

QWidget* ConfigurationPanel::buildLanguageAndSpeed()
{
    auto* holder = new QWidget(this);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* language = new QGroupBox(Text(4028, " Language "), holder);
    auto* ll = new QHBoxLayout(language);
    m_language[0] = makeOption(Text(4029, "EN"), "optEN", language);
    m_language[1] = makeOption(Text(4030, "NL"), "optNL", language);
    m_language[2] = makeOption(Text(4031, "FR"), "optFR", language);
    m_language[3] = makeOption(Text(4032, "D"), "optD", language);
    for (int taal = 0; taal < 4; ++taal) {
        ll->addWidget(m_language[size_t(taal)]);
        // Only a user switch to a language other than the one shown reaches onLanguageChosen.
        // Unchecking and checks made while filling are ignored, and m_shownLanguage is not changed
        // here.
        connect(m_language[size_t(taal)], &QRadioButton::toggled, this, [this, taal](bool on) {
            if (!on || m_filling || taal == m_shownLanguage) return;
            if (onLanguageChosen) onLanguageChosen(taal);
        });
    }
    auto* speed = new QGroupBox(Text(4033, " Speed "), holder);
    auto* sl = new QGridLayout(speed);
    m_km = makeOption(Text(4034, "Km"), "optKm", speed);
    m_miles = makeOption(Text(4035, "Miles"), "optMiles", speed);
    m_mile = makeField(m_session, QStringLiteral("/N "), 4, "txtMile", speed);
    m_mile->setMaximumWidth(70);
    sl->addWidget(m_km, 0, 0);
    sl->addWidget(m_miles, 1, 0);
    auto* mileCaption = new QLabel(Text(4037, "Length of a mile"), speed);
    mileCaption->setBuddy(m_mile);
    sl->addWidget(mileCaption, 2, 0);
    auto* mile = new QHBoxLayout;
    mile->addWidget(m_mile);
    mile->addWidget(new QLabel(Text(4036, "m"), speed));
    mile->addStretch(1);
    sl->addLayout(mile, 2, 1);
    layout->addWidget(language);
    layout->addWidget(speed);
    m_recordWidgets << speed;
    return holder;
}

QWidget* ConfigurationPanel::buildPersonalData()
{
    auto* box = new QGroupBox(Text(4038, " Personal Data "), this);
    auto* grid = new QGridLayout(box);
    m_company = makeField(m_session, QString(), 50, "txtCompanyName", box);
    m_contact = makeField(m_session, QString(), 50, "txtContactName", box);
    const char* names[] = {"txtAdres1", "txtAdres2", "txtAdres3", "txtAdres4", "txtAdres5", "txtAdres6", "txtAdres7"};
    for (int i = 0; i < 7; ++i) m_address[size_t(i)] = makeField(m_session, QString(), 50, names[i], box);
    int row = 0;
    // Each call places a caption and its field on the next grid row and marks the field as a
    // record widget.
    const auto add = [&](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, box);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row++, 1);
        m_recordWidgets << field;
    };
    add(Text(4039, "Company Name "), m_company);
    add(Text(4040, "Name "), m_contact);
    add(Text(4041, "Address "), m_address[0]);
    add(Text(4042, "City "), m_address[1]);
    for (int i = 2; i < 7; ++i) add(QString(), m_address[size_t(i)]);
    grid->setColumnStretch(1, 1);
    return box;
}

void ConfigurationPanel::fillPrinter(PrinterRow& row, const PrinterSetting& setting)
{
    row.device->clear();
    // Item 0 is the no-printer entry with empty data; each installed printer carries its own name
    // as data.
    row.device->addItem(NoPrinterName(), QString());
    for (const QString& name : InstalledPrinters()) row.device->addItem(name, name);
    row.missing.clear();
    int at = 0;
    if (!IsNoPrinterName(setting.DeviceName)) {
        at = row.device->findData(setting.DeviceName);
        // An absent device is inserted at position 1 with a not-installed caption but its bare
        // name as data, so values() returns the original name and saving keeps it. For a stored
        // "Office", the list reads "(No Printer)", "Office (not installed)", then the installed
        // printers.
        if (at < 0) {
            // A printer that has gone is shown as gone, and stays chosen until another is.
            row.missing = setting.DeviceName;
            row.device->insertItem(1, Text(4056, "%1 (not installed)").arg(setting.DeviceName), setting.DeviceName);
            at = 1;
        }
    }
    row.device->setCurrentIndex(at);
    row.copies->setText(QString::number(setting.Copies));
    row.resolution->setCurrentIndex(qBound(0, setting.Resolution, 2));
    row.colour->setCurrentIndex(setting.Colour ? 1 : 0);
}

void ConfigurationPanel::refreshPrinterFields()
{
    QStringList missing;
    for (PrinterRow& row : m_printer) {
        const bool chosen = row.device->currentIndex() > 0;
        // Copies, resolution and colour belong to a printer: white and open only with one.
        for (QWidget* w : {static_cast<QWidget*>(row.copies), static_cast<QWidget*>(row.resolution),
                           static_cast<QWidget*>(row.colour)})
            w->setEnabled(chosen);
        // A missing name is listed only while its row still selects it, so choosing another
        // printer drops it from the note.
        if (!row.missing.isEmpty() && row.device->currentData().toString() == row.missing) missing << row.missing;
    }
    m_missingNote->setVisible(!missing.isEmpty());
    m_missingNote->setText(
        Text(4057, "Not installed on this computer: %1. Choose another printer, or keep it for when it is back.")
            .arg(missing.join(QStringLiteral(", "))));
}

void ConfigurationPanel::show(const SystemConfiguration& v)
{
    // The guard covers the printer and language fills, so the language options' toggled handler
    // does not call onLanguageChosen.
    m_filling = true;
    for (LogicalPrinter p : kShownPrinters) fillPrinter(m_printer[size_t(p)], v.printer(p));
    setShownLanguage(v.Taal);
    m_filling = false;
    showRecordFields(v);
    // The refreshes fired by index changes during filling see rows not yet refilled. This last
    // pass sees all three filled.
    refreshPrinterFields();
}

void ConfigurationPanel::showRecordFields(const SystemConfiguration& v)
{
    m_filling = true;
    // Degrees are written with the field's own decimal separator. Any BadgeFilter other than 1
    // shows as left, and any SpeedUnit other than 1 shows as km.
    const QChar sep = m_loftX->decimalSeparator();
    m_loftX->setText(FormatDegrees(v.LoftX, sep));
    m_loftY->setText(FormatDegrees(v.LoftY, sep));
    m_filter[v.BadgeFilter == 1 ? 1 : 0]->setChecked(true);
    m_format[size_t(qBound(0, v.BadgeFormat, 2))]->setChecked(true);
    m_autoSpeed->setChecked(v.AutoSpeed);
    (v.SpeedUnit == 1 ? m_miles : m_km)->setChecked(true);
    m_mile->setText(QString::number(v.MetresPerMile));
    m_company->setText(v.CompanyName);
    m_contact->setText(v.ContactName);
    for (int i = 0; i < 7; ++i) m_address[size_t(i)]->setText(v.AddressLine[size_t(i)]);
    m_filling = false;
}

void ConfigurationPanel::setShownLanguage(int taal)
{
    // Saves and restores the guard, so the method works inside show, where the guard is already
    // set, and also on its own.
    const bool filling = m_filling;
    m_filling = true;
    // Values outside 0 to 3 are clamped, so the checked option and m_shownLanguage agree.
    m_shownLanguage = qBound(0, taal, 3);
    m_language[size_t(m_shownLanguage)]->setChecked(true);
    m_filling = filling;
}

SystemConfiguration ConfigurationPanel::values(const SystemConfiguration& base) const
{
    // Starting from base carries over what the panel has no widget for, such as the mail settings.
    SystemConfiguration v = base;
    for (LogicalPrinter p : kShownPrinters) {
        const PrinterRow& row = m_printer[size_t(p)];
        PrinterSetting& s = v.printer(p);
        // The no-printer entry becomes NoPrinterName(), which SaveSystemConfiguration stores as an
        // absent key.
        s.DeviceName = row.device->currentIndex() > 0 ? row.device->currentData().toString() : NoPrinterName();
        s.Copies = Copies(row.copies->text());
        s.Resolution = row.resolution->currentIndex();
        s.Colour = row.colour->currentIndex() == 1;
    }
    v.Taal = m_shownLanguage;
    // Text that does not parse leaves base's coordinate in place, and invalidField is what reports
    // it.
    if (const auto x = ParseDegrees(m_loftX->text(), 180)) v.LoftX = *x;
    if (const auto y = ParseDegrees(m_loftY->text(), 90)) v.LoftY = *y;
    v.BadgeFilter = m_filter[1]->isChecked() ? 1 : 0;
    // Format 2 is tested first, then 1, with 0 as the fallback when neither is checked.
    v.BadgeFormat = m_format[2]->isChecked() ? 2 : m_format[1]->isChecked() ? 1 : 0;
    v.AutoSpeed = m_autoSpeed->isChecked();
    v.SpeedUnit = m_miles->isChecked() ? 1 : 0;
    v.MetresPerMile = MileLength(m_mile->text());
    v.CompanyName = m_company->text().trimmed();
    v.ContactName = m_contact->text().trimmed();
    for (int i = 0; i < 7; ++i) v.AddressLine[size_t(i)] = m_address[size_t(i)]->text().trimmed();
    return v;
}

QWidget* ConfigurationPanel::invalidField(QString* message) const
{
    // While the record fields are disabled nothing is checked, since their values are not being
    // edited.
    if (!m_loftX->isEnabled()) return nullptr;
    // The longitude is checked before the latitude, and only the first invalid field is returned,
    // along with its message.
    if (!ParseDegrees(m_loftX->text(), 180)) {
        *message =
            Text(4062, "Invalid longitude (X): enter decimal degrees from -180 to 180, with at most six decimals.");
        return m_loftX;
    }
    if (!ParseDegrees(m_loftY->text(), 90)) {
        *message = Text(4063, "Invalid latitude (Y): enter decimal degrees from -90 to 90, with at most six decimals.");
        return m_loftY;
    }
    return nullptr;
}

void ConfigurationPanel::setRecordEditable(bool editable)
{
    for (QWidget* w : m_recordWidgets) w->setEnabled(editable);
}

QWidget* ConfigurationPanel::firstField() const
{
    // The Document device combo, the first of the listed printers.
    return m_printer[size_t(LogicalPrinter::Document)].device;
}

MaskedEdit* ConfigurationPanel::field(const char* objectName) const
{
    // Finds only MaskedEdit children by object name, and gives null when there is none.
    return findChild<MaskedEdit*>(QLatin1String(objectName));
}

}  // namespace avola
