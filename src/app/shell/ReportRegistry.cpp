#include "app/shell/ReportRegistry.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "health/core/VaccinationCertificate.h"
#include "pedigree/core/PedigreeSheet.h"
#include "pictures/core/PictureReport.h"
#include "pigeons/core/HousingListReport.h"
#include "pigeons/core/OwnerReceiptReport.h"
#include "printing/core/PrinterSettings.h"
#include "printing/core/TestPage.h"

#include <QDate>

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

bool writePicture(Session& session, const ReportArguments& args, PrintSurface& s, QString& error)
{
    int pigeon = 0;
    if (!args.integer(QStringLiteral("pigeon"), pigeon, error)) return false;
    const PrinterSetting& printer = session.printer(LogicalPrinter::Foto);
    return PrintPigeonPicture(s, session.db(), session.config(), session.settings().PicturePath, pigeon,
                              PrintQuality(printer), ColourMode(printer), error);
}

bool writeOwnerPigeons(Session& session, const ReportArguments& args, PrintSurface& s, QString& error)
{
    int client = 0;
    if (!args.integer(QStringLiteral("client"), client, error)) return false;
    return PrintOwnerReceipt(s, session.db(), client, error);
}

bool writeVaccinationCertificate(Session& session, const ReportArguments& args, PrintSurface& s, QString& error)
{
    const QDate date = QDate::fromString(args.text(QStringLiteral("date")).trimmed(), Qt::ISODate);
    if (!date.isValid()) {
        error =
            Text(5580, "--date must be a date written YYYY-MM-DD, not \"%1\"").arg(args.text(QStringLiteral("date")));
        return false;
    }
    int type = 0;
    if (args.has(QStringLiteral("type")) && !args.integer(QStringLiteral("type"), type, error)) return false;
    const QString product = args.text(QStringLiteral("product"));
    const QVector<VaccinationBatch> batches =
        VaccinationBatchesByProductName(session.db(), date.toString(Qt::ISODate), product, type);
    if (batches.isEmpty()) {
        error = Text(5581, "There is no vaccination of %1 with the product \"%2\".")
                    .arg(date.toString(Qt::ISODate), product.trimmed());
        return false;
    }
    if (batches.size() > 1) {
        QStringList types;
        for (const VaccinationBatch& b : batches)
            types << QStringLiteral("%1 (%2)").arg(b.IDType).arg(b.VaccinatieType);
        error = Text(5582, "That day the product was used for several vaccinations; choose one with --type: %1")
                    .arg(types.join(QStringLiteral(", ")));
        return false;
    }
    const VaccinationBatch& b = batches.first();
    return PrintVaccinationCertificate(s, session.db(), session.config(), b.Datum, b.IDProduct, b.IDType,
                                       PrintQuality(session.printer(LogicalPrinter::Document)), error);
}

bool writePedigree(Session& session, const ReportArguments& args, PrintSurface& s, QString& error)
{
    int pigeon = 0;
    if (!args.integer(QStringLiteral("pigeon"), pigeon, error)) return false;
    return PrintPedigreeSheet(s, session.db(), pigeon, session.config(), session.settings().PicturePath,
                              !args.has(QStringLiteral("no-pictures")), !args.has(QStringLiteral("no-address")),
                              PrintQuality(session.printer(LogicalPrinter::Foto)), error);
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
        {QStringLiteral("picture"),
         QStringLiteral("A pigeon's picture on an A4 page, with the letterhead, its badge, sex and colour"),
         {{QStringLiteral("pigeon"), QStringLiteral("ID"), QStringLiteral("the key (IDDuif) of the pigeon"), true}},
         true,
         writePicture},
        {QStringLiteral("owner-pigeons"),
         Text(4605, "The receipt of a client's current pigeons, as the owner's pigeon list prints it"),
         {{QStringLiteral("client"), QStringLiteral("ID"), Text(4606, "the key (IDklant) of the client"), true}},
         true,
         writeOwnerPigeons},
        {QStringLiteral("vaccination-certificate"),
         QStringLiteral("The declaration of vaccination for one batch: the pigeons vaccinated that day with a product"),
         {{QStringLiteral("date"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("the day of the vaccination"), true},
          {QStringLiteral("product"), QStringLiteral("NAME"), QStringLiteral("the name of the product used"), true},
          {QStringLiteral("type"), QStringLiteral("ID"),
           QStringLiteral("the vaccine type (IDVaccin), when the product served several that day"), false}},
         true,
         writeVaccinationCertificate},
        {QStringLiteral("pedigree"),
         QStringLiteral("The A4 pedigree sheet of one pigeon, as the pedigree editor prints it"),
         {{QStringLiteral("pigeon"), QStringLiteral("ID"), QStringLiteral("the key (IDDuif) of the pigeon"), true},
          {QStringLiteral("no-pictures"), QString(), QStringLiteral("leave the pictures out"), false, true},
          {QStringLiteral("no-address"), QString(), QStringLiteral("leave the centre's address block out"), false,
           true}},
         true,
         writePedigree},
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
