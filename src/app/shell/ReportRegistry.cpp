#include "app/shell/ReportRegistry.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "pigeons/core/HousingListReport.h"
#include "pigeons/core/OwnerReceiptReport.h"
#include "printing/core/PrinterSettings.h"
#include "printing/core/TestPage.h"

namespace avola {

bool ReportArguments::integer(const QString& name, int& value, QString& error) const
{
    bool ok = false;
    const int n = text(name).trimmed().toInt(&ok);
    if (!ok) {
        error = QStringLiteral("--%1 must be a whole number, not \"%2\"").arg(name, text(name));
        return false;
    }
    value = n;
    return true;
}

namespace {

bool writeTestPage(Session& session, const ReportArguments& args, PrintSurface& s, QString& error)
{
    const QString side = args.text(QStringLiteral("side"), QStringLiteral("left"));
    if (side != QLatin1String("left") && side != QLatin1String("right")) {
        error = QStringLiteral("--side must be left or right, not \"%1\"").arg(side);
        return false;
    }
    PrintTestPage(s, session.config(), side == QLatin1String("left"));
    return true;
}

bool writeHousingList(Session& session, const ReportArguments& args, PrintSurface& s, QString& error)
{
    int housing = 0;
    if (!args.integer(QStringLiteral("housing"), housing, error)) return false;
    return PrintHousingList(s, session.db(), housing, PrintQuality(session.printer(LogicalPrinter::Lijst)), error);
}

bool writeOwnerPigeons(Session& session, const ReportArguments& args, PrintSurface& s, QString& error)
{
    int client = 0;
    if (!args.integer(QStringLiteral("client"), client, error)) return false;
    return PrintOwnerReceipt(s, session.db(), client, error);
}

}  // namespace

const QList<ReportEntry>& Reports()
{
    static const QList<ReportEntry> reports = {
        {QStringLiteral("test-page"),
         QStringLiteral("A page with the centre's address block and texts at known positions"),
         {{QStringLiteral("side"), QStringLiteral("left|right"),
           QStringLiteral("the side of the address block (default left)"), false}},
         false,
         writeTestPage},
        {QStringLiteral("housing-list"),
         QStringLiteral("The active pigeons of one housing facility, as the housing list prints them"),
         {{QStringLiteral("housing"), QStringLiteral("ID"), QStringLiteral("the key (IDHok) of the facility"), true}},
         true,
         writeHousingList},
        {QStringLiteral("owner-pigeons"),
         Text(4605, "The receipt of a client's current pigeons, as the owner's pigeon list prints it"),
         {{QStringLiteral("client"), QStringLiteral("ID"), Text(4606, "the key (IDklant) of the client"), true}},
         true,
         writeOwnerPigeons},
    };
    return reports;
}

const ReportEntry* FindReport(const QString& name)
{
    for (const ReportEntry& r : Reports())
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace avola
