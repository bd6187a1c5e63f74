/*
 * Reads each logical printer's device name, copies, resolution and colour from the "Printers"
 * settings section, using the key returned by PrinterKey. Any spelling of "(No Printer)" is turned
 * into the current language's spelling. A resolution index is mapped to a print-quality value.
 */
#include "printing/core/PrinterSettings.h"

#include "app/core/Settings.h"
#include "app/core/Texts.h"

namespace avola {

QString NoPrinterName()
{
    return Text(1106, "(No Printer)");
}

bool IsNoPrinterName(const QString& deviceName)
{
    const QString name = deviceName.trimmed();
    if (name.isEmpty()) return true;
    // The untranslated literal and the current translation both count, as does text 1106 in
    // languages 1 to 3 below.
    if (name == QLatin1String("(No Printer)") || name == NoPrinterName()) return true;
    for (int taal = 1; taal <= 3; ++taal)
        if (name == TextCatalog::instance().lookup(taal, 1106)) return true;
    return false;
}

QString PrinterKey(LogicalPrinter printer)
{
    switch (printer) {
        case LogicalPrinter::Foto:
            return QStringLiteral("Foto");
        case LogicalPrinter::Lijst:
            return QStringLiteral("Lijst");
        case LogicalPrinter::Document:
            return QStringLiteral("Document");
    }
    // An enum value outside the three cases gives an empty key.
    return QString();
}

void LoadPrinterSettings(Session& session)
{
    const QString section = QStringLiteral("Printers");
    for (LogicalPrinter p : {LogicalPrinter::Foto, LogicalPrinter::Lijst, LogicalPrinter::Document}) {
        const QString key = PrinterKey(p);
        PrinterSetting& setting = session.printer(p);
        setting.DeviceName = SettingsStore::text(section, key, NoPrinterName());
        // Any recognised spelling is replaced with the current language's, so a later comparison
        // with NoPrinterName matches.
        if (IsNoPrinterName(setting.DeviceName)) setting.DeviceName = NoPrinterName();
        // The other keys put a prefix before the printer key, for example "KopieFoto" or
        // "KleurLijst".
        setting.Copies = SettingsStore::integer(section, QStringLiteral("Kopie") + key);
        setting.Resolution = SettingsStore::integer(section, QStringLiteral("Resolutie") + key);
        setting.Colour = SettingsStore::boolean(section, QStringLiteral("Kleur") + key);
    }
}

int PrintQuality(int resolutionIndex)
{
    static const int qualities[] = {-4, -3, -2, -1};
    // Index 2 gives -2; -1 or 4 gives 0, which leaves the printer's own quality.
    return (resolutionIndex >= 0 && resolutionIndex < 4) ? qualities[resolutionIndex] : 0;
}

}  // namespace avola
