/*
 * Holds the table of reports the command can render, with a writer for each. Every writer parses
 * its options from ReportArguments into keys, dates or numbers, and on a bad value sets error and
 * returns false. Otherwise it calls the report's print routine with the session's database and
 * configuration and the print quality of the logical printer that report uses. Reports() builds
 * the table once as a function-local static, and FindReport searches it by name, so the pointers
 * it returns stay valid for the life of the program.
 */
#include "app/shell/ReportRegistry.h"

#include "app/core/OutputFiles.h"
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "health/core/VaccinationCertificate.h"
#include "mailing/core/LabelPrint.h"
#include "pedigree/core/PedigreeSheet.h"
#include "pictures/core/PictureReport.h"
#include "pigeons/core/HousingListReport.h"
#include "pigeons/core/OwnerReceiptReport.h"
#include "printing/core/PrintSurface.h"
#include "printing/core/PrinterSettings.h"
#include "printing/core/ReportFonts.h"
#include "printing/core/TestPage.h"
#include "races/core/Coordinates.h"
#include "races/core/IndividualResults.h"
#include "races/core/Listings.h"
#include "races/core/RaceReport.h"
#include "races/core/RaceResultList.h"
#include "races/core/RaceStore.h"
#include "races/core/SpeedTable.h"
#include "races/core/YearReport.h"

#include <QDate>
#include <QFileInfo>

namespace avola {

// The text is trimmed before parsing, so " 12 " gives 12, while "12a" fails. The message quotes
// the untrimmed text, and value is left unchanged on failure.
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
    // Without --side the text defaults to left. Anything but exactly "left" or "right", including
    // "Left", is refused.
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
    // Each writer takes its print quality from a logical printer: Lijst here and for lists, Foto
    // for pictures and pedigrees, Document for certificates and race result lists.
    return PrintHousingList(s, session.db(), housing, PrintQuality(session.printer(LogicalPrinter::Lijst)), error);
}

bool writePicture(Session& session, const ReportArguments& args, PrintSurface& s, QString& error)
{
    int pigeon = 0;
    if (!args.integer(QStringLiteral("pigeon"), pigeon, error)) return false;
    // The picture page takes both the quality and the colour mode from the same Foto setting.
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
    // The day must be written year-month-day with dashes; any other form gives an invalid QDate
    // and the error.
    const QDate date = QDate::fromString(args.text(QStringLiteral("date")).trimmed(), Qt::ISODate);
    if (!date.isValid()) {
        error =
            Text(5580, "--date must be a date written YYYY-MM-DD, not \"%1\"").arg(args.text(QStringLiteral("date")));
        return false;
    }
    int type = 0;
    // type stays 0 when --type is absent, and that 0 is passed to the batch lookup.
    if (args.has(QStringLiteral("type")) && !args.integer(QStringLiteral("type"), type, error)) return false;
    const QString product = args.text(QStringLiteral("product"));
    const QVector<VaccinationBatch> batches =
        VaccinationBatchesByProductName(session.db(), date.toString(Qt::ISODate), product, type);
    if (batches.isEmpty()) {
        error = Text(5581, "There is no vaccination of %1 with the product \"%2\".")
                    .arg(date.toString(Qt::ISODate), product.trimmed());
        return false;
    }
    // More than one batch means the product served several vaccine types that day. The message
    // lists each as IDType (VaccinatieType), so the command can be run again with --type.
    if (batches.size() > 1) {
        QStringList types;
        for (const VaccinationBatch& b : batches)
            types << QStringLiteral("%1 (%2)").arg(b.IDType).arg(b.VaccinatieType);
        error = Text(5582, "That day the product was used for several vaccinations; choose one with --type: %1")
                    .arg(types.join(QStringLiteral(", ")));
        return false;
    }
    const VaccinationBatch& b = batches.first();
    // The certificate is printed from the chosen batch's own date, product and type keys rather
    // than from the option texts.
    return PrintVaccinationCertificate(s, session.db(), session.config(), b.Datum, b.IDProduct, b.IDType,
                                       PrintQuality(session.printer(LogicalPrinter::Document)), error);
}

bool writeLabels(Session& session, const ReportArguments& args, PrintSurface& s, QString& error)
{
    // start and copies default to 0 and 1 and are parsed only when given, while format is always
    // parsed, so a missing --format ends in the integer error.
    int format = 0, start = 0, copies = 1;
    if (!args.integer(QStringLiteral("format"), format, error) ||
        (args.has(QStringLiteral("start")) && !args.integer(QStringLiteral("start"), start, error)) ||
        (args.has(QStringLiteral("copies")) && !args.integer(QStringLiteral("copies"), copies, error)))
        return false;
    return PrintLabelList(s, session.db(), format, start, copies, {args.text(QStringLiteral("country")), 0}, error);
}

bool writePedigree(Session& session, const ReportArguments& args, PrintSurface& s, QString& error)
{
    int pigeon = 0;
    if (!args.integer(QStringLiteral("pigeon"), pigeon, error)) return false;
    // The has() results are passed through "!", so pictures and the address block are printed
    // unless --no-pictures or --no-address is given.
    return PrintPedigreeSheet(s, session.db(), pigeon, session.config(), session.settings().PicturePath,
                              !args.has(QStringLiteral("no-pictures")), !args.has(QStringLiteral("no-address")),
                              PrintQuality(session.printer(LogicalPrinter::Foto)), error);
}

bool writeRaceReport(Session& session, const ReportArguments& args, PrintSurface& s, QString& error)
{
    int race = 0;
    if (!args.integer(QStringLiteral("race"), race, error)) return false;
    return PrintRaceReport(s, session.db(), race, session.config(),
                           PrintQuality(session.printer(LogicalPrinter::Lijst)), session.decimalSeparator(), error);
}

bool writeRaceResults(Session& session, const ReportArguments& args, PrintSurface& s, QString& error)
{
    int race = 0;
    int client = 0;
    if (!args.integer(QStringLiteral("race"), race, error)) return false;
    // Without --client the client key stays 0.
    if (args.has(QStringLiteral("client")) && !args.integer(QStringLiteral("client"), client, error)) return false;
    return PrintRaceResultList(s, session.db(), race, client, PrintQuality(session.printer(LogicalPrinter::Document)),
                               session.decimalSeparator(), error);
}

bool writePigeonResults(Session& session, const ReportArguments& args, PrintSurface& s, QString& error)
{
    int pigeon = 0;
    if (!args.integer(QStringLiteral("pigeon"), pigeon, error)) return false;
    // The pedigree-only flag becomes the bool the results sheet takes; it is true only when the
    // flag is given.
    return PrintIndividualResults(s, session.db(), pigeon, args.has(QStringLiteral("pedigree-only")), session.config(),
                                  PrintQuality(session.printer(LogicalPrinter::Lijst)), session.decimalSeparator(),
                                  error);
}

// A designed listing from a template: a name from the template folder (any letter case,
// with or without its extension) or the path of a template file. --csv also writes the rows.
bool writeListing(ListingKind kind, Session& session, const ReportArguments& args, PrintSurface& s, QString& error)
{
    const ListingCatalogue& catalogue = CatalogueOf(kind);
    const QString name = args.text(QStringLiteral("template"));
    // The template folder for settings().Taal is searched first. The name is tried as a file path
    // only when nothing matches there, so a folder template wins over a same-named file.
    QString path = FindTemplate(ListingTemplateFolder(session.settings().Taal), name, catalogue.extension);
    if (path.isEmpty() && QFileInfo(name).isFile()) path = name;
    if (path.isEmpty()) {
        error = Text(5090, "There is no template \"%1\".").arg(name);
        return false;
    }
    // The layout starts from the kind's defaults and LoadTemplate fills it from the file; a load
    // failure leaves its message in error.
    ListingLayout layout = DefaultListingLayout(kind);
    if (!LoadTemplate(path, catalogue, ReportFontNames(), layout, error)) return false;
    const QChar separator = session.decimalSeparator();
    // The template's orientation is applied before scaleWidth() is read for the width check.
    s.setOrientation(layout.portrait ? Portrait : Landscape);
    // A negative available width means the selected fields do not fit across the page, and the
    // listing is refused.
    if (AvailableWidth(layout, s.scaleWidth(), separator) < 0) {
        error = Text(2067, "There is not enough room on the paper to print all the selected fields !");
        return false;
    }
    // Only race-result listings have a period check; an empty message means the layout passes.
    if (kind == ListingKind::RaceResults) {
        error = RaceListingPeriodProblem(layout);
        if (!error.isEmpty()) return false;
    }
    auto data =
        ReadListing(session.db(), kind, layout, separator, PrintQuality(session.printer(LogicalPrinter::Lijst)));
    // The CSV file goes through the same protected-file check as the PDF, with force off. It is
    // written before the listing is drawn, so a CSV failure stops the report before any drawing.
    if (args.has(QStringLiteral("csv"))) {
        const QString csv = args.text(QStringLiteral("csv"));
        const QString refused =
            OutputFileProblem(csv, ProtectedFiles(session.settings().DatabasePath), false, QByteArray());
        if (!refused.isEmpty()) {
            error = refused;
            return false;
        }
        if (!WriteListingCsv(csv, data->job, data->rows, error)) return false;
    }
    PrintListing(s, data->job, data->rows, session.config());
    return true;
}

// A filter of the year report: the key given and its name for the footer; -1 when not given.
bool yearFilter(const ReportArguments& args, const QString& option, const QVector<ListEntry>& names, qint32& id,
                QString& name, QString& error)
{
    // id stays -1 unless the option is given and matches; name is written only on a match.
    id = -1;
    if (!args.has(option)) return true;
    int key = 0;
    if (!args.integer(option, key, error)) return false;
    // The key must be among the ids in the list passed in. For example, --region 7 succeeds only
    // when RegionList has an entry with id 7, and that entry's text becomes the name for the
    // footer.
    for (const ListEntry& e : names)
        if (e.id == key) {
            id = key;
            name = e.text;
            return true;
        }
    error = Text(4940, "--%1: there is nothing with the key %2").arg(option).arg(key);
    return false;
}

bool writeYearReport(Session& session, const ReportArguments& args, PrintSurface& s, QString& error)
{
    YearReportOptions o;
    if (!args.integer(QStringLiteral("year"), o.year, error)) return false;
    // The year must lie from 1900 up to the current year; a future year is refused.
    if (o.year < 1900 || o.year > QDate::currentDate().year()) {
        error = Text(4941, "--year must lie between 1900 and %1").arg(QDate::currentDate().year());
        return false;
    }
    Database& db = session.db();
    YearReportFilter& f = o.filter;
    // The filters are checked in order, category, region, then class, and the first bad one stops
    // the report with its message.
    if (!yearFilter(args, QStringLiteral("category"), CategoryList(db), f.IDKategorie, f.Kategorie, error) ||
        !yearFilter(args, QStringLiteral("region"), RegionList(db), f.IDRegio, f.Regio, error) ||
        !yearFilter(args, QStringLiteral("class"), DistanceClassList(db), f.IDCode, f.Coding, error))
        return false;
    o.prizes = args.has(QStringLiteral("prizes"));
    o.financial = args.has(QStringLiteral("financial"));
    return PrintYearReport(s, db, o, session.config(), PrintQuality(session.printer(LogicalPrinter::Lijst)), error);
}

bool writeSpeedTable(Session& session, const ReportArguments& args, PrintSurface& s, QString& error)
{
    SpeedTableRequest r;
    // from, to and interval are all required integers; their ranges and steps are judged by
    // CheckSpeedTable further down.
    if (!args.integer(QStringLiteral("from"), r.from, error) || !args.integer(QStringLiteral("to"), r.to, error) ||
        !args.integer(QStringLiteral("interval"), r.interval, error))
        return false;
    r.release = args.text(QStringLiteral("release"));
    if (args.has(QStringLiteral("no-flight"))) {
        // "2:30" splits into 2 hours and 30 minutes. "2" or "2:30:00" give a part count other than
        // two, leave both ok flags false and are refused, as does "2:xx".
        const QStringList parts = args.text(QStringLiteral("no-flight")).trimmed().split(QLatin1Char(':'));
        bool okHours = false, okMinutes = false;
        if (parts.size() == 2) {
            r.hours = parts[0].toInt(&okHours);
            r.minutes = parts[1].toInt(&okMinutes);
        }
        if (!okHours || !okMinutes) {
            error = Text(4942, "--no-flight must be hours and minutes written HH:MM, not \"%1\"")
                        .arg(args.text(QStringLiteral("no-flight")));
            return false;
        }
    }
    r.prefix = args.text(QStringLiteral("location"));
    // The loft's coordinates are the defaults; --x and --y each replace one of them.
    r.x = session.config().LoftX;
    r.y = session.config().LoftY;
    // Each tuple pairs an option with its axis and the field it writes, so x and y go through one
    // parse path.
    for (const auto& [option, axis, value] : {std::tuple{QStringLiteral("x"), CoordinateAxis::X, &r.x},
                                              std::tuple{QStringLiteral("y"), CoordinateAxis::Y, &r.y}}) {
        if (!args.has(option)) continue;
        const CoordinateReading c = ReadCoordinate(args.text(option), axis);
        // Only a reading that is not a number stops the report here; other readings store c.value.
        if (c.problem == CoordinateProblem::NotANumber) {
            error = CoordinateProblemText(c.problem, axis);
            return false;
        }
        *value = c.value;
    }
    // The whole request is judged at once, and the check's message becomes the error.
    const SpeedTableCheck check = CheckSpeedTable(r);
    if (!check.ok()) {
        error = check.message;
        return false;
    }
    return PrintSpeedTable(s, session.db(), r, PrintQuality(session.printer(LogicalPrinter::Lijst)),
                           session.decimalSeparator(), error);
}

}  // namespace

const QList<ReportEntry>& Reports()
{
    // Each entry holds the name, a one-line summary, its own options, a bool and the writer. Each
    // option holds a name, a value placeholder, help text, a required flag and, for flags, a fifth
    // member set to true. The fourth entry member is false only for test-page. The table is built
    // on the first call, and the Text() lookups inside it run at that moment.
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
        {QStringLiteral("labels"),
         QStringLiteral("Address labels for the clients on the label list, on this machine's label sheets"),
         {{QStringLiteral("format"), QStringLiteral("N"), QStringLiteral("the sheet format: 0, 1 or 2"), true},
          {QStringLiteral("start"), QStringLiteral("P"),
           QStringLiteral("the first free label position on the sheet, from 0 (default 0)"), false},
          {QStringLiteral("copies"), QStringLiteral("C"), QStringLiteral("labels per client (default 1)"), false},
          {QStringLiteral("country"), QStringLiteral("TEXT"),
           QStringLiteral("only clients whose country begins with the text"), false}},
         true,
         writeLabels},
        {QStringLiteral("pedigree"),
         QStringLiteral("The A4 pedigree sheet of one pigeon, as the pedigree editor prints it"),
         {{QStringLiteral("pigeon"), QStringLiteral("ID"), QStringLiteral("the key (IDDuif) of the pigeon"), true},
          {QStringLiteral("no-pictures"), QString(), QStringLiteral("leave the pictures out"), false, true},
          {QStringLiteral("no-address"), QString(), QStringLiteral("leave the centre's address block out"), false,
           true}},
         true,
         writePedigree},
        {QStringLiteral("race-report"),
         QStringLiteral("The race report of one race: its summary, prize counts and ranked entries"),
         {{QStringLiteral("race"), QStringLiteral("ID"), QStringLiteral("the key (IDWedstrijd) of the race"), true}},
         true,
         writeRaceReport},
        {QStringLiteral("race-results"),
         QStringLiteral("The race result list of one race: the centre's first 130 places and one client's results"),
         {{QStringLiteral("race"), QStringLiteral("ID"), QStringLiteral("the key (IDWedstrijd) of the race"), true},
          {QStringLiteral("client"), QStringLiteral("ID"),
           QStringLiteral("the key (IDklant) of the client whose results follow the list"), false}},
         true,
         writeRaceResults},
        {QStringLiteral("pigeon-results"),
         QStringLiteral("The individual results sheet of one pigeon: its ranked results under the letterhead"),
         {{QStringLiteral("pigeon"), QStringLiteral("ID"), QStringLiteral("the key (IDDuif) of the pigeon"), true},
          {QStringLiteral("pedigree-only"), QString(), QStringLiteral("only the results marked for the pedigree"),
           false, true}},
         true,
         writePigeonResults},
        {QStringLiteral("pigeon-listing"),
         Text(5091, "A pigeon listing laid out by a template of the listing designer"),
         {{QStringLiteral("template"), QStringLiteral("NAME"),
           Text(5092, "the template's name in the template folder, or the path of a .WBP file"), true},
          {QStringLiteral("csv"), QStringLiteral("FILE"), Text(5093, "also write the listed rows as CSV to FILE"),
           false}},
         true,
         [](Session& session, const ReportArguments& args, PrintSurface& s, QString& error) {
             // The two listing reports share writeListing, told apart by the ListingKind, which
             // picks the catalogue, the template extension and the default layout.
             return writeListing(ListingKind::Pigeons, session, args, s, error);
         }},
        {QStringLiteral("race-listing"),
         Text(5094, "A race-result listing laid out by a template of the listing designer"),
         {{QStringLiteral("template"), QStringLiteral("NAME"),
           Text(5095, "the template's name in the template folder, or the path of a .WBR file"), true},
          {QStringLiteral("csv"), QStringLiteral("FILE"), Text(5093, "also write the listed rows as CSV to FILE"),
           false}},
         true,
         [](Session& session, const ReportArguments& args, PrintSurface& s, QString& error) {
             return writeListing(ListingKind::RaceResults, session, args, s, error);
         }},
        {QStringLiteral("year-report"),
         Text(4943, "The year report: one block per race of the year with its statistics, newest first"),
         {{QStringLiteral("year"), QStringLiteral("YYYY"), Text(4944, "the year of the races"), true},
          {QStringLiteral("category"), QStringLiteral("ID"),
           Text(4945, "only the races of this category (IDKategorie)"), false},
          {QStringLiteral("region"), QStringLiteral("ID"), Text(4946, "only the races of this region (IDRegio)"),
           false},
          {QStringLiteral("class"), QStringLiteral("ID"),
           Text(4947, "only the races from locations of this distance class (IDCode)"), false},
          {QStringLiteral("prizes"), QString(), Text(4948, "print the prize counts"), false, true},
          {QStringLiteral("financial"), QString(), Text(4949, "print the stakes and the returns"), false, true}},
         true,
         writeYearReport},
        {QStringLiteral("speed-table"),
         Text(4950, "The speed table: the arrival time at every speed for each release location"),
         {{QStringLiteral("from"), QStringLiteral("MPM"), Text(4951, "the lowest speed, in metres per minute"), true},
          {QStringLiteral("to"), QStringLiteral("MPM"), Text(4952, "the highest speed, in metres per minute"), true},
          {QStringLiteral("interval"), QStringLiteral("MPM"), Text(4953, "the step between speeds (20 or more)"), true},
          {QStringLiteral("release"), QStringLiteral("HH:MM:SS"), Text(4954, "the release time (default 00:00:00)"),
           false},
          {QStringLiteral("no-flight"), QStringLiteral("HH:MM"),
           Text(4955, "the hours the pigeons do not fly, added to every flight"), false},
          {QStringLiteral("location"), QStringLiteral("PREFIX"), Text(4956, "only the locations whose name starts so"),
           false},
          {QStringLiteral("x"), QStringLiteral("LON"), Text(4957, "the longitude measured from (default the loft)"),
           false},
          {QStringLiteral("y"), QStringLiteral("LAT"), Text(4958, "the latitude measured from (default the loft)"),
           false}},
         true,
         writeSpeedTable},
    };
    return reports;
}

// The match is exact and case-sensitive, so "Pedigree" finds nothing; the first entry with the
// name is returned.
const ReportEntry* FindReport(const QString& name)
{
    for (const ReportEntry& r : Reports())
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace avola
