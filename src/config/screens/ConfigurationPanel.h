// The configuration panel of the system configuration: the three logical printers, the loft's
// position, the badge options, the language, the speed unit and mile length, and the centre's
// letterhead. It shows a SystemConfiguration and reads one back; the screen around it decides
// when to save.
#pragma once

#include "config/core/SystemConfiguration.h"

#include <QWidget>
#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace avola {

class MaskedEdit;

class ConfigurationPanel : public QWidget {
    Q_OBJECT
public:
    ConfigurationPanel(Session& session, QWidget* parent = nullptr);

    // Fills every field; the option events do nothing meanwhile.
    void show(const SystemConfiguration& values);
    // Only the fields the configuration record keeps (starting from defaults).
    void showRecordFields(const SystemConfiguration& values);
    // The values as the fields hold them. Fields that fail their check leave the value given
    // in base and are named by invalidField().
    SystemConfiguration values(const SystemConfiguration& base) const;
    // The first field whose text cannot be stored (the loft's coordinates), or null.
    QWidget* invalidField(QString* message) const;

    // The record's fields can be edited only while the record can be written.
    void setRecordEditable(bool editable);

    QComboBox* printerList(LogicalPrinter p) const { return m_printer[size_t(p)].device; }
    QWidget* firstField() const;
    QRadioButton* languageOption(int taal) const { return m_language[size_t(taal)]; }
    int shownLanguage() const { return m_shownLanguage; }
    void setShownLanguage(int taal);
    MaskedEdit* field(const char* objectName) const;

    // Runs when the user picks another language option.
    std::function<void(int taal)> onLanguageChosen;

private:
    struct PrinterRow {
        QComboBox* device = nullptr;
        MaskedEdit* copies = nullptr;
        QComboBox* resolution = nullptr;
        QComboBox* colour = nullptr;
        QString missing;  // the stored device when it is no longer installed
    };
    QWidget* buildPrinters();
    QWidget* buildCoordinates();
    QWidget* buildBadge();
    QWidget* buildLanguageAndSpeed();
    QWidget* buildPersonalData();
    void fillPrinter(PrinterRow& row, const PrinterSetting& setting);
    void refreshPrinterFields();

    Session& m_session;
    bool m_filling = false;
    int m_shownLanguage = 0;
    std::array<PrinterRow, 3> m_printer;
    QLabel* m_missingNote = nullptr;
    MaskedEdit* m_loftX = nullptr;
    MaskedEdit* m_loftY = nullptr;
    std::array<QRadioButton*, 2> m_filter{};
    std::array<QRadioButton*, 3> m_format{};
    QCheckBox* m_autoSpeed = nullptr;
    std::array<QRadioButton*, 4> m_language{};
    QRadioButton* m_km = nullptr;
    QRadioButton* m_miles = nullptr;
    MaskedEdit* m_mile = nullptr;
    MaskedEdit* m_company = nullptr;
    MaskedEdit* m_contact = nullptr;
    std::array<MaskedEdit*, 7> m_address{};
    QList<QWidget*> m_recordWidgets;
};

}  // namespace avola
