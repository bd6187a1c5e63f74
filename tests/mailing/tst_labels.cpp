// Address labels: the three sheet formats and their geometry as this machine keeps it, where
// each label goes, how many sheets a run takes, the labels on the recording surface and once in
// a real PDF, the label list with its country filter, and "avola report labels".
#include "MailingFixture.h"
#include "PdfText.h"
#include "TestMain.h"
#include "app/core/Settings.h"
#include "app/shell/ReportCommand.h"
#include "mailing/core/LabelPrint.h"
#include "mailing/core/LabelSheet.h"
#include "mailing/core/MailingStore.h"
#include "printing/core/QtPrintSurface.h"
#include "printing/core/RecordingSurface.h"

using namespace avola;

namespace {

// Millimetre positions are sums such as 12.9 + 7 * 38.1, which need not come out exact in double
// arithmetic, so they are compared within a tolerance.
bool near(double a, double b, double tolerance = 1e-6)
{
    return qAbs(a - b) <= tolerance;
}

// Removes the stored geometry of formats 0 to 2 in group "Etiket" (keys such as "Top0" or "H2"),
// so ReadLabelSheet falls back to the defaults. init runs it before every test function, so no
// sheet written by one test reaches the next.
void forgetSheets()
{
    for (const char* stem : {"Top", "Left", "Horizontal", "Vertical", "Width", "Height", "H", "V"})
        for (int f = 0; f < 3; ++f) SettingsStore::remove("Etiket", QString(stem) + QString::number(f));
}

// A label address with key n whose name line prints as "NAAM<n> Jan", the prefix placed() looks
// for. The province stays empty unless one is given.
LabelAddress client(int n, const QString& provincie = QString())
{
    LabelAddress a;
    a.IDklant = n;
    a.Naam = QString("NAAM%1").arg(n);
    a.Voornaam = "Jan";
    a.Adres = QString("Kerkstraat %1").arg(n);
    a.Postcode = "1500";
    a.Gemeente = "Halle";
    a.Provincie = provincie;
    a.Land = "België";
    return a;
}

// Addresses for keys 1 to count in that order, so the i-th label printed should carry "NAAM<i>
// Jan".
QVector<LabelAddress> clients(int count)
{
    QVector<LabelAddress> list;
    for (int i = 1; i <= count; ++i) list << client(i);
    return list;
}

// The labels printed: the name line of each, with its page and corner.
struct Placed {
    QString name;
    int page;
    double x, y;
};
// Keeps only each label's name line, in the order the surface recorded them. Index i is then the
// i-th label printed, with its page counted from 1 and its corner in millimetres.
QList<Placed> placed(const RecordingSurface& s)
{
    QList<Placed> out;
    for (const PrintedItem& t : s.texts())
        if (t.text.startsWith("NAAM")) out << Placed{t.text, t.page, t.x, t.y};
    return out;
}

}  // namespace

class TestLabels : public QObject {
    Q_OBJECT
private slots:
    void init() { forgetSheets(); }

    void defaultSheets_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("positions");
        // Captions use the separator passed to LabelFormatCaption, here a comma; the label count
        // is columns times rows.
        QTest::newRow("0") << 0 << "99,1mm x 38,1mm (16 labels)" << 16;
        QTest::newRow("1") << 1 << "105,0mm x 71,0mm (8 labels)" << 8;
        QTest::newRow("2") << 2 << "70,0mm x 42,0mm (21 labels)" << 21;
    }
    void defaultSheets()
    {
        QFETCH(int, format);
        QFETCH(QString, caption);
        QFETCH(int, positions);
        const LabelSheet s = ReadLabelSheet(format);
        QCOMPARE(s, DefaultLabelSheet(format));
        QCOMPARE(s.positions(), positions);
        QCOMPARE(LabelFormatCaption(s, ','), caption);
        // Every default sheet has no margins and no gaps.
        QCOMPARE(s.Top + s.Left + s.Horizontal + s.Vertical, 0.0);
    }

    void sheetKeptInTheSettings()
    {
        // Only format 1 is changed, and it is written with a comma as the decimal separator.
        LabelSheet s = DefaultLabelSheet(1);
        s.Top = 12.5;
        s.Left = 4.7;
        s.Horizontal = 2.5;
        s.Vertical = 1;
        s.Width = 100.5;
        s.Height = 70;
        s.Columns = 2;
        s.Rows = 3;
        WriteLabelSheet(s, ',');
        // Keys carry the format number; H holds the columns and V the rows, so "H1" reads 2 and
        // "V1" reads 3.
        QCOMPARE(SettingsStore::text("Etiket", "Top1"), QString("12,5"));
        QCOMPARE(SettingsStore::text("Etiket", "Width1"), QString("100,5"));
        QCOMPARE(SettingsStore::text("Etiket", "H1"), QString("2"));
        QCOMPARE(SettingsStore::text("Etiket", "V1"), QString("3"));
        QCOMPARE(ReadLabelSheet(1), s);
        // The other formats keep their own geometry.
        QCOMPARE(ReadLabelSheet(0), DefaultLabelSheet(0));
        // Lengths written with a point (as the defaults are) read the same.
        SettingsStore::setText("Etiket", "Width2", "63.5");
        QCOMPARE(ReadLabelSheet(2).Width, 63.5);
        // A sheet without rows cannot be: the format's own count stands.
        SettingsStore::setText("Etiket", "V2", "0");
        // Format 2 has 21 labels in 3 columns, so its own row count is 7.
        QCOMPARE(ReadLabelSheet(2).Rows, 7);
    }

    void labelCorners_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("horizontal");
        QTest::addColumn<double>("vertical");
        QTest::addColumn<int>("position");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        // Format 2 is 70 x 42 mm in 3 columns. Position 19 is column 1, row 6, giving (70, 6 * 42
        // = 252); position 20 is column 2 of that row, giving (140, 252).
        QTest::newRow("format 2, first") << 2 << 0.0 << 0.0 << 0.0 << 0.0 << 0 << 0.0 << 0.0;
        QTest::newRow("format 2, 19") << 2 << 0.0 << 0.0 << 0.0 << 0.0 << 19 << 70.0 << 252.0;
        QTest::newRow("format 2, 20") << 2 << 0.0 << 0.0 << 0.0 << 0.0 << 20 << 140.0 << 252.0;
        // Format 0 has 2 columns of 99.1 x 38.1 mm. Left and Top shift every corner, and
        // Horizontal is the gap between columns. Position 1 lands at x 4.7 + 99.1 + 2.5 = 106.3.
        // Position 15 (column 1, row 7) lands at y 12.9 + 7 * 38.1 = 279.6.
        QTest::newRow("format 0 with offsets, 0") << 0 << 12.9 << 4.7 << 2.5 << 0.0 << 0 << 4.7 << 12.9;
        QTest::newRow("format 0 with offsets, 1") << 0 << 12.9 << 4.7 << 2.5 << 0.0 << 1 << 106.3 << 12.9;
        QTest::newRow("format 0 with offsets, 15") << 0 << 12.9 << 4.7 << 2.5 << 0.0 << 15 << 106.3 << 279.6;
        // Format 1 has 2 columns of 105 x 71 mm, and Vertical is the gap between rows. Position 5
        // is column 1, row 2: x 3 + 105 = 108, y 10 + 2 * (71 + 2) = 156.
        QTest::newRow("format 1 with gaps, 5") << 1 << 10.0 << 3.0 << 0.0 << 2.0 << 5 << 108.0 << 156.0;
    }
    void labelCorners()
    {
        QFETCH(int, format);
        QFETCH(double, top);
        QFETCH(double, left);
        QFETCH(double, horizontal);
        QFETCH(double, vertical);
        QFETCH(int, position);
        QFETCH(double, x);
        QFETCH(double, y);
        LabelSheet s = DefaultLabelSheet(format);
        s.Top = top;
        s.Left = left;
        s.Horizontal = horizontal;
        s.Vertical = vertical;
        const QPointF corner = LabelCorner(s, position);
        QVERIFY2(near(corner.x(), x) && near(corner.y(), y),
                 qPrintable(QString("(%1, %2)").arg(corner.x()).arg(corner.y())));
    }

    void sheetsNeeded_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("labels");
        QTest::addColumn<int>("sheets");
        // Each expected count equals ceil((start + labels) / positions), with at least one sheet:
        // (19 + 5) / 21 gives 2, 17 / 16 gives 2, 8 / 8 gives 1, 9 / 8 gives 2.
        QTest::newRow("format 2 from 19, 5 clients") << 2 << 19 << 5 << 2;
        QTest::newRow("format 0, 16 clients, 2 copies") << 0 << 0 << 32 << 2;
        QTest::newRow("exactly one sheet") << 0 << 0 << 16 << 1;
        QTest::newRow("one more") << 0 << 0 << 17 << 2;
        // An empty run still counts one sheet.
        QTest::newRow("nothing still one") << 1 << 0 << 0 << 1;
        QTest::newRow("last position, one label") << 1 << 7 << 1 << 1;
        QTest::newRow("last position, two labels") << 1 << 7 << 2 << 2;
    }
    void sheetsNeeded()
    {
        QFETCH(int, format);
        QFETCH(int, start);
        QFETCH(int, labels);
        QFETCH(int, sheets);
        QCOMPARE(LabelSheetsNeeded(DefaultLabelSheet(format), start, labels), sheets);
    }

    // Format 2 from start 19 with 5 clients: positions 19 and 20 of the first sheet, 0 to 2 of
    // the second.
    void listFromStart19()
    {
        RecordingSurface s;
        PrintLabels(s, DefaultLabelSheet(2), clients(5), 19, 1);
        QCOMPARE(s.pageCount(), 2);
        QCOMPARE(s.printQuality(), -4);
        QCOMPARE(s.orientation(), int(Portrait));
        const QList<Placed> p = placed(s);
        QCOMPARE(p.size(), 5);
        // Positions 19 and 20 lie in row 6 of sheet 1 (y 252). The run goes on at position 0 of
        // sheet 2, so it does not skip the end of the first sheet.
        const QList<std::tuple<int, double, double>> expected = {
            {1, 70, 252}, {1, 140, 252}, {2, 0, 0}, {2, 70, 0}, {2, 140, 0}};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(p[i].name, QString("NAAM%1 Jan").arg(i + 1));
            QCOMPARE(p[i].page, std::get<0>(expected[i]));
            QVERIFY(near(p[i].x, std::get<1>(expected[i])) && near(p[i].y, std::get<2>(expected[i])));
        }
        const PrintedItem* name = s.findText("NAAM1 Jan");
        // The name line is set in Tahoma 11.
        QCOMPARE(name->font, (FontSpec{"Tahoma", 11}));
    }

    // Format 0 from 0, 16 clients, 2 copies: the second copy begins on the second sheet at 0,
    // and no empty third sheet follows.
    void copiesContinue()
    {
        RecordingSurface s;
        // Sixteen addresses twice on 16-label sheets fill exactly two sheets. The second copy
        // starts at position 0 of sheet 2.
        PrintLabels(s, DefaultLabelSheet(0), clients(16), 0, 2);
        QCOMPARE(s.pageCount(), 2);
        const QList<Placed> p = placed(s);
        QCOMPARE(p.size(), 32);
        QCOMPARE(p[16].name, QString("NAAM1 Jan"));
        QCOMPARE(p[16].page, 2);
        QVERIFY(near(p[16].x, 0) && near(p[16].y, 0));
        QCOMPARE(p[31].page, 2);
        // The last label is position 15: column 1 (x 99.1), row 7 (y 7 * 38.1 = 266.7).
        QVERIFY(near(p[31].x, 99.1) && near(p[31].y, 7 * 38.1));
    }

    void labelLines_data()
    {
        QTest::addColumn<QString>("provincie");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<double>>("offsets");
        // Lines stand 4.5 mm apart below the name line: street, postcode with town, province,
        // country.
        QTest::newRow("with a province") << "Vlaams-Brabant"
                                         << QStringList(
                                                {"NAAM3 Jan", "Kerkstraat 3", "1500 Halle", "Vlaams-Brabant", "België"})
                                         << QList<double>({0, 4.5, 9, 13.5, 18});
        // A province of only blanks counts as none, so the country moves up to the fourth line at
        // 13.5.
        QTest::newRow("without: the country comes up")
            << "  " << QStringList({"NAAM3 Jan", "Kerkstraat 3", "1500 Halle", "België"})
            << QList<double>({0, 4.5, 9, 13.5});
    }
    void labelLines()
    {
        QFETCH(QString, provincie);
        QFETCH(QStringList, texts);
        QFETCH(QList<double>, offsets);
        LabelSheet sheet = DefaultLabelSheet(1);
        sheet.Top = 10;
        sheet.Left = 5;
        RecordingSurface s;
        // With 2 columns, position 3 is column 1, row 1. Every line therefore starts at x = Left +
        // 105 = 110 and y = Top + 71 = 81, plus its offset.
        PrintLabel(s, sheet, client(3, provincie), 3);  // column 1, row 1
        QCOMPARE(s.textStrings(), texts);
        for (int i = 0; i < texts.size(); ++i) {
            const PrintedItem* t = s.findText(texts[i]);
            QVERIFY(near(t->x, 5 + 105) && near(t->y, 10 + 71 + offsets[i]));
        }
    }

    void longLinesStayOnTheirLabel()
    {
        LabelAddress a = client(1);
        a.Adres = "Onze-Lieve-Vrouw-van-Vreugdestraat 1234, bus 56, achterin het gebouw";
        RecordingSurface s;
        // Position 0 of format 2 spans x 0 to 70.
        PrintLabel(s, DefaultLabelSheet(2), a, 0);
        const PrintedItem* street = s.findTextContaining("Onze-Lieve");
        QVERIFY(street);
        // The street line is cut short rather than running past the label's right edge.
        QVERIFY(street->text.size() < a.Adres.size());
        QVERIFY(street->right() <= 70 + 1e-9);
    }

    // Print Page: 3 sheets from position 5 fill positions 5 to 15 on each of three pages.
    void pageOfOneClient()
    {
        RecordingSurface s;
        // Three sheets are each filled from position 5 to format 0's last position 15, which gives
        // 11 labels per page.
        PrintLabelPage(s, DefaultLabelSheet(0), client(9), 5, 3);
        QCOMPARE(s.pageCount(), 3);
        for (int page = 1; page <= 3; ++page) {
            const QList<PrintedItem> names = s.findTexts("NAAM9 Jan");
            int onPage = 0;
            for (const PrintedItem& t : names)
                if (t.page == page) ++onPage;
            QCOMPARE(onPage, 11);
        }
        const QList<PrintedItem> all = s.findTexts("NAAM9 Jan");
        // Position 5 is column 1, row 2: (99.1, 2 * 38.1).
        QVERIFY(near(all.first().x, 99.1) && near(all.first().y, 2 * 38.1));  // position 5
    }

    void labelList()
    {
        Database db("labels-list");
        QVERIFY(test::OpenNewCentre(db, "labels-list.db"));
        // The countries show how the filter treats case, accents and the characters % and _.
        const int belg = test::AddOwner(db, {.naam = "PEETERS", .land = "België"});
        const int belgique = test::AddOwner(db, {.naam = "DUBOIS", .email = "d@example.com", .land = "Belgique"});
        const int nl = test::AddOwner(db, {.naam = "DE VRIES", .land = "Nederland", .fax = "010-1234567"});
        const int percent = test::AddOwner(db, {.naam = "PROCENT", .land = "%Test"});
        const int underscore = test::AddOwner(db, {.naam = "LIJN", .land = "B_X"});
        const int bex = test::AddOwner(db, {.naam = "BEX", .land = "BEX"});
        const int none = test::AddOwner(db, {.naam = "ZONDER", .land = ""});
        // A contact, left off every label list below.
        test::AddOwner(db, {.naam = "CONTACT", .kontakt = 1});
        QVERIFY(SelectAllForLabels(db));
        const auto ids = [&](const LabelFilter& f) {
            QList<int> out;
            for (const LabelAddress& a : LabelClients(db, f)) out << a.IDklant;
            return out;
        };
        // With no filter, the list holds every non-contact owner sorted by name: BEX, DE VRIES,
        // DUBOIS, LIJN, PEETERS, PROCENT, ZONDER. This includes ZONDER, who has no country.
        QCOMPARE(ids({}), QList<int>({bex, nl, belgique, underscore, belg, percent, none}));
        // The country filter matches the start of Land regardless of case, so "bel" finds Belgique
        // and België, while "BELGIË" finds only België.
        QCOMPARE(ids({"bel"}), QList<int>({belgique, belg}));
        QCOMPARE(ids({"BELGIË"}), QList<int>({belg}));
        // % and _ match only themselves. "%" finds "%Test", "B_" finds "B_X" but not "BEX", and
        // "B%" finds nothing.
        QCOMPARE(ids({"%"}), QList<int>({percent}));
        QCOMPARE(ids({"B_"}), QList<int>({underscore}));
        QCOMPARE(ids({"B%"}), QList<int>());
        // The second field narrows by contact data. With 1, both the owner with an e-mail address
        // (DUBOIS) and the one with a fax number (DE VRIES) drop out; with 2, only DUBOIS does.
        QCOMPARE(ids({"", 1}), QList<int>({bex, underscore, belg, percent, none}));
        QCOMPARE(ids({"", 2}), QList<int>({bex, nl, underscore, belg, percent, none}));
        // An unselected owner stays off the list until SelectAllForLabels runs again.
        QVERIFY(UnselectForLabels(db, belg));
        QCOMPARE(ids({"BEL"}), QList<int>({belgique}));
        QVERIFY(SelectAllForLabels(db));
        QCOMPARE(ids({"BEL"}), QList<int>({belgique, belg}));
    }

    void realPdf()
    {
        LabelSheet sheet = DefaultLabelSheet(2);
        sheet.Top = 12.9;
        sheet.Left = 4.7;
        sheet.Horizontal = 2.5;
        const QString file = test::TempPath("labels.pdf");
        // The same run as listFromStart19, printed to a real PDF with margins and a column gap, so
        // the computed corners are checked on paper.
        auto surface = QtPrintSurface::toPdfFile(file, "Labels");
        PrintLabels(*surface, sheet, clients(5), 19, 1);
        QVERIFY(surface->endDocument());
        const test::PdfText pdf = test::ReadPdfText(file);
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        QCOMPARE(pdf.pageWidths.size(), 2);
        const test::PdfWord* first = pdf.find("NAAM1", 1);
        const test::PdfWord* second = pdf.find("NAAM2", 1);
        const test::PdfWord* third = pdf.find("NAAM3", 2);
        QVERIFY(first && second && third);
        // Position 19 is column 1, so x = Left + 70 + 2.5 = 77.2 mm, and the next column lies 72.5
        // mm further. Absolute positions get a looser tolerance than differences between words.
        QVERIFY2(near(first->xMin, 4.7 + 72.5, 0.3), qPrintable(QString::number(first->xMin)));
        QVERIFY2(near(second->xMin - first->xMin, 72.5, 0.05), qPrintable(QString::number(second->xMin)));
        QVERIFY(near(first->yMin, second->yMin, 0.05));
        QVERIFY2(near(third->xMin, 4.7, 0.3), qPrintable(QString::number(third->xMin)));
        // NAAM3 is row 0 of page 2 and NAAM1 is row 6 of page 1, so their tops differ by 6 * 42
        // mm; Top cancels out.
        QVERIFY2(near(first->yMin - third->yMin, 6 * 42, 0.05), qPrintable(QString::number(third->yMin)));
        QVERIFY(pdf.find("België", 2));
    }

    void commandLine()
    {
        Database db("labels-cli");
        QVERIFY(test::OpenNewCentre(db, "labels-cli.db"));
        for (const char* naam : {"AERTS", "BOSMANS", "CLAES", "DE SMET", "EVERAERT"})
            test::AddOwner(db, {.naam = naam});
        test::AddOwner(db, {.naam = "FRANSSEN", .land = "Nederland"});
        QVERIFY(SelectAllForLabels(db));
        // The database is closed so the command opens the file on its own through --database.
        const QString path = db.path();
        db.close();

        const QString file = test::TempPath("labels-cli.pdf");
        // Each run deletes the PDF first, so a file afterwards can only come from this run. It
        // flushes the error stream into err before the caller reads it.
        const auto run = [&](const QStringList& options, QString* err) {
            QFile::remove(file);
            QString out;
            QTextStream o(&out), e(err);
            const int code = RunReportCommand(
                QStringList{"labels"} + options + QStringList{"--database", path, "--pdf", file}, o, e);
            e.flush();
            return code;
        };
        QString err;
        // "bel" keeps the five Belgian owners: positions 19 and 20 on sheet 1, then three on sheet
        // 2. FRANSSEN (Nederland) is not printed.
        QCOMPARE(run({"--format", "2", "--start", "19", "--country", "bel"}, &err), 0);
        const test::PdfText pdf = test::ReadPdfText(file);
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        QCOMPARE(pdf.pageWidths.size(), 2);
        QVERIFY(pdf.find("AERTS", 1) && pdf.find("BOSMANS", 1));
        QVERIFY(pdf.find("CLAES", 2) && pdf.find("EVERAERT", 2));
        QVERIFY(!pdf.find("FRANSSEN"));

        // A refused value exits with 1 and writes no PDF; format 0 only has positions 0 to 15.
        QCOMPARE(run({"--format", "0", "--start", "16"}, &err), 1);
        QVERIFY2(err.contains("Invalid label number (maximum = 15) ..."), qPrintable(err));
        QVERIFY(!QFile::exists(file));
        err.clear();
        QCOMPARE(run({"--format", "3"}, &err), 1);
        QVERIFY2(err.contains("The label format must be 0, 1 or 2, not 3."), qPrintable(err));
        err.clear();
        QCOMPARE(run({"--format", "1", "--copies", "0"}, &err), 1);
        QVERIFY2(err.contains("from 1 to 99, not 0"), qPrintable(err));
        err.clear();
        QCOMPARE(run({"--format", "1", "--country", "X"}, &err), 1);
        QVERIFY2(err.contains("There is no client on the label list."), qPrintable(err));
        err.clear();
        // A missing --format exits with 2 rather than 1.
        QCOMPARE(run({"--start", "1"}, &err), 2);
        QVERIFY2(err.contains("--format N is required"), qPrintable(err));
    }
};

AVOLA_TEST_MAIN(TestLabels)
#include "tst_labels.moc"
