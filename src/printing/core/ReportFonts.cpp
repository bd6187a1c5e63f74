#include "printing/core/ReportFonts.h"

#include "printing/core/PrintSurface.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>

namespace avola {

namespace {

bool& loadedFlag()
{
    static bool loaded = false;
    return loaded;
}

bool& wineOk()
{
    static bool ok = false;
    return ok;
}

// Whether the look-alikes are there, found once when they are loaded.
bool& haveTahoma()
{
    static bool have = false;
    return have;
}

bool nameIs(const QString& name, const char* report)
{
    return name.trimmed().compare(QLatin1String(report), Qt::CaseInsensitive) == 0;
}

bool familyInstalled(const QString& family)
{
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

const QString& fallbackSans()
{
    static const QString f = QStringLiteral("Liberation Sans");
    return f;
}

}  // namespace

bool LoadReportFonts()
{
    if (loadedFlag()) return wineOk();
    if (!QGuiApplication::instance()) return false;
    loadedFlag() = true;
    bool ok = true;
    const QDir folder{QLatin1String(kWineFontFolder)};
    // tahoma.ttf and tahomabd.ttf are the family "Tahoma"; symbol.ttf is "Symbol".
    for (const char* file : {"tahoma.ttf", "tahomabd.ttf", "symbol.ttf"}) {
        const QString path = folder.filePath(QLatin1String(file));
        if (QFontDatabase::addApplicationFont(path) < 0) ok = false;
    }
    wineOk() = ok;
    haveTahoma() = familyInstalled(QStringLiteral("Tahoma"));
    return ok;
}

QString ReportFontFamily(const QString& name)
{
    LoadReportFonts();
    if (nameIs(name, "Arial") || nameIs(name, "Helvetica")) return fallbackSans();
    if (nameIs(name, "Courier New") || nameIs(name, "Courier")) return QStringLiteral("Liberation Mono");
    if (nameIs(name, "Times New Roman")) return QStringLiteral("Liberation Serif");
    if (nameIs(name, "Tahoma"))
        return haveTahoma() ? QStringLiteral("Tahoma") : fallbackSans();
    // Symbol's only character the reports print is the tick (code 214, the radical U+221A), and
    // wine's Symbol look-alike draws U+221A as a script p: DejaVu Sans draws a true radical.
    if (nameIs(name, "Symbol")) return QStringLiteral("DejaVu Sans");
    // No free font has Eurostile's widths; a plain sans keeps the few titles set in it readable.
    if (nameIs(name, "Eurostile")) return fallbackSans();
    if (name.trimmed().isEmpty()) return fallbackSans();
    return name.trimmed();
}

QFont ReportQFont(const FontSpec& font)
{
    const QString family = ReportFontFamily(font.name);
    QFont f(family);
    // Glyphs the chosen font lacks come from these, so no character disappears.
    f.setFamilies({family, fallbackSans(), QStringLiteral("DejaVu Sans")});
    f.setPointSizeF(font.size > 0 ? font.size : 10.0);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

QString DisplayText(const QString& fontName, const QString& text)
{
    if (!nameIs(fontName, "Symbol")) return text;
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() == 214) c = QChar(0x221A);
    return out;
}

QStringList ReportFontNames()
{
    LoadReportFonts();
    QStringList names = {QStringLiteral("Tahoma"), QStringLiteral("Arial"), QStringLiteral("Courier New"),
                         QStringLiteral("Eurostile"), QStringLiteral("Symbol")};
    const QStringList families = QFontDatabase::families();
    for (const QString& f : families)
        if (!names.contains(f, Qt::CaseInsensitive) && !QFontDatabase::isPrivateFamily(f)) names << f;
    return names;
}

}  // namespace avola
