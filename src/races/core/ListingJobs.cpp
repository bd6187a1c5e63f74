/*
 * Builds what the listing printer needs from a saved layout and the database. ListingJob turns the
 * layout's filters and choices into the labelled footer lines of a print job. ReadListing runs the
 * pigeon or race-result query and wraps the rows behind a cell callback; it calls ListingJob, so
 * footer and rows come from the same layout. The template side runs ListingTemplateFolder, then
 * InstallShippedTemplates, then installOne for each ready-made layout, giving each a title in the
 * user's language.
 */
#include "app/core/AppPaths.h"
#include "app/core/Texts.h"
#include "data/core/Database.h"
#include "races/core/Listings.h"

#include <QDir>
#include <QFileInfo>

namespace avola {

namespace {

// Trims both ends and joins them with the separator text, so "1 " and " 5" with " to " give "1 to
// 5". Two blank ends leave the separator alone.
QString range(const QString& from, const QString& to, const QString& between)
{
    return from.trimmed() + between + to.trimmed();
}

}  // namespace

// Both kinds fill eight footer pairs, four on each side. Each pair is a label from the text
// catalogue and the filter's value as text. The layout is copied into the job, so later edits to
// the caller's layout do not reach it.
ListingPrintJob ListingJob(Database& db, ListingKind kind, const ListingLayout& layout, QChar decimalSeparator,
                           int printQuality)
{
    ListingPrintJob job;
    job.catalogue = &CatalogueOf(kind);
    job.layout = layout;
    job.decimalSeparator = decimalSeparator;
    job.printQuality = printQuality;
    const auto& f = layout.filters;
    // Turns a choice list's stored identifier into its entry text through the database, using the
    // list number as the index into layout.choices.
    auto choice = [&](int list) { return ListingChoiceText(db, kind, list, layout.choices[size_t(list)]); };
    if (kind == ListingKind::Pigeons) {
        // The footer's labels have numbers of their own: the older numbers are the field captions.
        const QString to = Text(1104, " to ");
        job.pageLabel = Text(5013, "Page : ");
        job.dateLabel = Text(5014, "Date : ");
        // Filters 0 and 1 are the land code and the start of the ring code that PigeonListingRows
        // matches. The outer trim drops the joining space when either is blank.
        job.leftFooter = {{Text(5015, "Badge : "), (f[0].trimmed() + QLatin1Char(' ') + f[1].trimmed()).trimmed()},
                          {Text(5016, "Sex : "), choice(0)},
                          {Text(5017, "Color : "), choice(1)},
                          {Text(5018, "Status : "), choice(2)}};
        // The pairs 2/3, 4/5 and 8/9 are the same filter pairs PassesPigeonRanges reads for
        // prizes, prize money and race entries.
        job.rightFooter = {{Text(5019, "Housing : "), choice(3)},
                           {Text(5020, "Total Prizes : "), range(f[2], f[3], to)},
                           {Text(5021, "Total Prize Money : "), range(f[4], f[5], to)},
                           {Text(5022, "Race Entries : "), range(f[8], f[9], to)}};
    } else {
        const QString to = Text(1321, " to ");
        job.pageLabel = Text(1311, "Page : ");
        job.dateLabel = Text(1312, "Date : ");
        // Here the badge joins filters 8 and 9 without an outer trim, so with both blank the value
        // is a single space.
        job.leftFooter = {{Text(1313, "Period : "), range(f[0], f[1], to)},
                          {Text(1314, "Ranking : "), range(f[2], f[3], to)},
                          {Text(1315, "Marked : "), range(f[4], f[5], to)},
                          {Text(1316, "Badge Number : "), f[8].trimmed() + QLatin1Char(' ') + f[9].trimmed()}};
        // The choice lists appear here in reverse order, list 3 first.
        job.rightFooter = {{Text(1317, "Region : "), choice(3)},
                           {Text(1318, "Race Location : "), choice(2)},
                           {Text(1319, "Category : "), choice(1)},
                           {Text(1320, "Distance : "), choice(0)}};
    }
    return job;
}

// The rows are filled into the heap object, and the callbacks capture its raw pointer rather than
// a copy of the vector. The object's address does not change when the shared pointer is copied, so
// the callbacks work as long as a copy is held. Only the vector that matches the kind is filled;
// the other stays empty.
std::shared_ptr<ListingData> ReadListing(Database& db, ListingKind kind, const ListingLayout& layout,
                                         QChar decimalSeparator, int printQuality)
{
    auto data = std::make_shared<ListingData>();
    data->job = ListingJob(db, kind, layout, decimalSeparator, printQuality);
    ListingData* d = data.get();
    if (kind == ListingKind::Pigeons) {
        // The row reader writes queryHadRecords itself, before its range filter drops any row.
        d->pigeons = PigeonListingRows(db, layout, &d->rows.queryHadRecords);
        // The count is fixed here; the cell callback indexes the vector directly, so row must lie
        // between 0 and count - 1.
        d->rows.count = int(d->pigeons.size());
        d->rows.cell = [d, decimalSeparator](int row, int field) {
            return PigeonListingCell(d->pigeons[row], field, decimalSeparator);
        };
    } else {
        d->results = RaceListingRows(db, layout, &d->rows.queryHadRecords);
        d->rows.count = int(d->results.size());
        d->rows.cell = [d, decimalSeparator](int row, int field) {
            return RaceListingCell(d->results[row], field, decimalSeparator);
        };
    }
    return data;
}

namespace {

// A positive language number asks the text catalogue. Zero, a negative number, or an empty text
// from the catalogue falls back to the English given, so taal 0 yields "PIGEONS BY HOUSING" as
// written.
QString inLanguage(int taal, int number, const char* english)
{
    const QString t = taal > 0 ? TextCatalog::instance().lookup(taal, number) : QString();
    return t.isEmpty() ? QString::fromUtf8(english) : t;
}

// Writes folder/<title>.<extension> only when the trimmed title passes TemplateNameProblem and no
// template of that name exists yet, so an existing file of that name is left alone. The save error
// text is dropped; only the success flag is returned.
bool installOne(const QString& folder, const ListingLayout& layout, const QString& extension)
{
    const QString name = layout.title().trimmed();
    if (!TemplateNameProblem(name).isEmpty() || !FindTemplate(folder, name, extension).isEmpty()) return false;
    QString error;
    return SaveTemplate(QDir(folder).filePath(name + QLatin1Char('.') + extension), layout, error);
}

}  // namespace

QString ListingTemplateFolder(int taal)
{
    // The test runs before TemplateFolder(), so templates are installed only when the Templates
    // data path did not exist before this call. Testing afterwards could see a folder that call
    // has just made.
    const bool first = !QFileInfo::exists(dataPath(QStringLiteral("Templates")));
    const QString folder = TemplateFolder();
    if (first) InstallShippedTemplates(folder, taal);
    return folder;
}

// Each layout starts from its kind's default and gets its columns by catalogue field index, its
// sort keys, a title in the language and a blank copies filter. The written count includes only
// files actually saved, so it lies between 0 and 2 and is 0 when both names already exist.
int InstallShippedTemplates(const QString& folder, int taal)
{
    const ListingCatalogue& pigeons = PigeonListingCatalogue();
    const ListingCatalogue& races = RaceListingCatalogue();
    int written = 0;

    // The pigeons of the centre by housing: the housing, the badge, sex, colour, status, name.
    ListingLayout byHousing = DefaultListingLayout(ListingKind::Pigeons);
    for (int field : {7, 0, 1, 2, 4, 5, 19}) byHousing.fieldCodes << pigeons.fields[field].defaultCode;
    byHousing.sortCodes = {SortCode(pigeons.fields[7].defaultCode, false),
                           SortCode(pigeons.fields[0].defaultCode, false),
                           SortCode(pigeons.fields[1].defaultCode, false)};
    byHousing.filters[kTitleFilter] = inLanguage(taal, 5031, "PIGEONS BY HOUSING");
    byHousing.filters[kCopiesFilter].clear();
    if (installOne(folder, byHousing, pigeons.extension)) ++written;

    // A season's results: date, location, badge, place, coefficient and speed, landscape.
    ListingLayout season = DefaultListingLayout(ListingKind::RaceResults);
    for (int field : {4, 10, 14, 22, 2, 5, 3, 0, 15}) season.fieldCodes << races.fields[field].defaultCode;
    season.sortCodes = {SortCode(races.fields[4].defaultCode, false), SortCode(races.fields[2].defaultCode, false)};
    season.filters[kTitleFilter] = inLanguage(taal, 5032, "SEASON RESULTS");
    season.filters[kCopiesFilter].clear();
    season.portrait = false;
    if (installOne(folder, season, races.extension)) ++written;
    return written;
}

}  // namespace avola
