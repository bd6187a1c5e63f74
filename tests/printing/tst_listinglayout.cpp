// The listing designer's layout: the field and sort codes, the room left on the page, the
// template file byte for byte, every kind of damaged template refused without touching the
// layout, hostile template names, and the folder's case-blind lookup.
#include "TestMain.h"
#include "printing/core/ListingDesign.h"
#include "printing/core/ListingLayout.h"

#include <QDir>
#include <QFile>

using namespace avola;

namespace {

// A catalogue of five fields, enough for the codes and the file format.
const ListingCatalogue& catalogue()
{
    // The codes follow the pattern traced in fieldAndSortCodes. In 202008, the hundred-thousands
    // digit 2 is the alignment, the thousands digit 2 is the field and 08 is the width. Fields are
    // numbered by their place in this list, 0 to 4.
    static const ListingCatalogue c{{
                                        {0, "Country Code", 100008, 0, "CTRY", "LandCode"},
                                        {0, "Badge", 1025, 0, "BADGE", "RingCode"},
                                        {0, "Sex (Short)", 202008, 0, "SEX", "GeslachtKort"},
                                        {0, "Sex (Long)", 3020, 0, "SEX", "Geslacht"},
                                        {0, "Name", 4025, 0, "NAME", "Naam"},
                                    },
                                    QStringLiteral("WBP")};
    return c;
}

// The "3" among the filters is the copies value at kCopiesFilter. It is the one filter that
// sampleBytes leaves out, between "9999999" and "PIGEON LST". Portrait false becomes the closing
// #FALSE#.
ListingLayout sample()
{
    ListingLayout l;
    l.sortCodes = {102012, 1025};
    l.fieldCodes = {1025, 2012, 100008};
    l.fontName = "Arial";
    l.fontSize = "10";
    l.leftMargin = "12";
    l.rightMargin = "8";
    l.filters = {"BE", "", "0", "9999", "0", "9999999", "3", "PIGEON LST", "0", "9999", "Ü-Zwölf"};
    l.choices = {-1, 4, -1, 17};
    l.portrait = false;
    return l;
}

// The sample as the old program writes it: one value a line, CR LF, Windows-1252 texts.
QByteArray sampleBytes()
{
    // The lines run in this order: the sort count and its codes, the field count and its codes,
    // the font, the size, both margins, ten filters, then the four choices with no count before
    // them, and last the orientation. Numbers are bare, texts are in double quotes, and the last
    // line is ended too.
    return QByteArray(
        "2\r\n102012\r\n1025\r\n3\r\n1025\r\n2012\r\n100008\r\n\"Arial\"\r\n\"10\"\r\n\"12\"\r\n"
        "\"8\"\r\n\"BE\"\r\n\"\"\r\n\"0\"\r\n\"9999\"\r\n\"0\"\r\n\"9999999\"\r\n\"PIGEON LST\"\r\n"
        "\"0\"\r\n\"9999\"\r\n\"\xDC-Zw\xF6lf\"\r\n-1\r\n4\r\n-1\r\n17\r\n#FALSE#\r\n");
}

}  // namespace

class TestListingLayout : public QObject {
    Q_OBJECT

private slots:
    // setWidth(0, 12) turns 202008 into 202012 by replacing the width digits. setAlignment(0, 0)
    // then clears the alignment digit, which leaves 2012. addField takes a place in available(),
    // while setWidth and setAlignment take a place in listed().
    void fieldAndSortCodes()
    {
        ListingDesign d(catalogue());
        QCOMPARE(d.available()[2].code, 202008);
        QVERIFY(d.addField(2));
        QVERIFY(d.setWidth(0, 12));
        QCOMPARE(d.listed()[0].code, 202012);
        QVERIFY(d.setAlignment(0, 0));
        QCOMPARE(d.listed()[0].code, 2012);
        // Removed and sorted descending: the sort key keeps the changed width, the field too.
        QVERIFY(d.removeField(0));
        QCOMPARE(d.available()[2].code, 2012);
        // In a sort code the hundred-thousands digit is the direction, so a descending sort turns
        // 2012 into 102012.
        QVERIFY(d.addSort(2, true));
        QCOMPARE(d.sortCodes(), QVector<int>{102012});
        QCOMPARE(d.sorts()[0].text, QString("[Z->A] Sex (Short)"));
        QCOMPARE(d.fieldCodes(), QVector<int>{2012});
        QCOMPARE(FieldWidth(102012), 12);
        QCOMPARE(FieldNumber(102012), 2);
        QVERIFY(SortDescending(102012));
    }

    // The second addSort replaces Badge's ascending key rather than adding another one. It also
    // lists Badge again, which is why removing the sort leaves 1025 listed.
    void sortingTwiceKeepsOneEntry()
    {
        ListingDesign d(catalogue());
        QVERIFY(d.addSort(1, false));
        QVERIFY(d.removeField(0));
        QVERIFY(d.addSort(1, true));
        QCOMPARE(d.sortCodes(), QVector<int>{101025});
        QVERIFY(d.removeSort(0));
        QCOMPARE(d.fieldCodes(), QVector<int>{1025});  // the field stays listed
    }

    // Listed fields keep the order in which they were added, so removeField(0) takes Sex (Long).
    // It goes back to its catalogue place before Name, not to the end.
    void removedFieldGoesBackInCatalogueOrder()
    {
        ListingDesign d(catalogue());
        QVERIFY(d.addField(3));  // Sex (Long)
        QVERIFY(d.addField(0));  // Country Code
        QVERIFY(d.removeField(0));
        QStringList names;
        for (const DesignerItem& i : d.available()) names << i.text;
        QCOMPARE(names, QStringList({"Badge", "Sex (Short)", "Sex (Long)", "Name"}));
    }

    // The room left is the page width minus the 78 mm used. A 70 mm page gives 70 − 78 = −8, so
    // too little room comes back as a negative number.
    void availableWidth_data()
    {
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<double>("page");
        QTest::addColumn<double>("available");
        // Badge (25), Sex (Short) (8) and Name (25) with 10 + 10 margins use 78 mm.
        QTest::newRow("A4 portrait") << true << 210.0 << 132.0;
        QTest::newRow("A4 landscape") << false << 297.0 << 219.0;
        QTest::newRow("too narrow") << true << 70.0 << -8.0;
    }
    void availableWidth()
    {
        QFETCH(bool, portrait);
        QFETCH(double, page);
        QFETCH(double, available);
        ListingLayout l;
        l.portrait = portrait;
        l.fieldCodes = {1025, 202008, 4025};
        QCOMPARE(UsedWidth(l, '.'), 78.0);
        QCOMPARE(AvailableWidth(l, page, '.'), available);
        // Each column starts where the one before it ends: 10, then 10 + 25 = 35, then 35 + 8 =
        // 43.
        QCOMPARE(ColumnStarts(l, '.'), (QVector<double>{10, 35, 43}));
        // With ',' as the decimal separator, 12,5 reads as 12.5, which adds 2.5 mm to the 78.
        l.leftMargin = "12,5";
        QCOMPARE(UsedWidth(l, ','), 80.5);
    }

    void templateWrittenByteForByte()
    {
        QCOMPARE(WriteTemplate(sample()), sampleBytes());
        ListingLayout read;
        read.filters[kCopiesFilter] = "5";
        QString error;
        // The font must be one of the names offered here. The row that uses Wingdings 9 below is
        // refused for that reason.
        QVERIFY2(ReadTemplate(sampleBytes(), catalogue(), {"Arial", "Tahoma"}, read, error), qPrintable(error));
        ListingLayout expected = sample();
        expected.filters[kCopiesFilter] = "5";  // copies are not kept in a template
        QVERIFY(read == expected);
        // Through the file: saved, then read back to the same bytes.
        const QString path = QDir(TemplateFolder()).filePath("PIGEON LST.WBP");
        QVERIFY2(SaveTemplate(path, sample(), error), qPrintable(error));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), sampleBytes());
    }

    // Each row breaks one rule, and replace() edits a copy so good stays whole. A sort count of 9
    // makes the reader take the field lines and then the quoted font as sort codes, so the read
    // fails.
    void damagedTemplatesRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = sampleBytes();
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("short") << good.left(good.indexOf("\"Arial\""));
        QTest::newRow("missing orientation") << good.left(good.lastIndexOf("#FALSE#"));
        QTest::newRow("extra line") << good + "7\r\n";
        QTest::newRow("sort count too large") << QByteArray("9\r\n") + good.mid(3);
        QTest::newRow("field count wrong") << QByteArray(good).replace("\r\n3\r\n1025", "\r\n4\r\n1025");
        QTest::newRow("field past the catalogue") << QByteArray(good).replace("100008\r\n", "107008\r\n");
        QTest::newRow("alignment 3") << QByteArray(good).replace("100008\r\n", "300008\r\n");
        QTest::newRow("direction 2") << QByteArray(good).replace("102012\r\n", "202012\r\n");
        QTest::newRow("field listed twice") << QByteArray(good).replace("2012\r\n100008", "2012\r\n1025");
        QTest::newRow("unknown font") << QByteArray(good).replace("\"Arial\"", "\"Wingdings 9\"");
        QTest::newRow("size not offered") << QByteArray(good).replace("\"10\"\r\n\"12\"", "\"13\"\r\n\"12\"");
        QTest::newRow("unquoted text") << QByteArray(good).replace("\"BE\"", "BE");
        QTest::newRow("choice not a number") << QByteArray(good).replace("\r\n17\r\n", "\r\nx\r\n");
        // The length 12 is given because the data starts with a zero byte. Without it the array
        // would stop at that byte and be empty.
        QTest::newRow("binary garbage") << QByteArray("\x00\xFF\x13\x37\r\n\x89PNG\r\n", 12);
    }
    // The layout is changed so it differs from anything the bytes could give. After each refusal
    // it must still equal its copy and an error must be set, so a damaged file changes nothing.
    void damagedTemplatesRefused()
    {
        QFETCH(QByteArray, bytes);
        ListingLayout shown = sample();
        shown.fieldCodes = {4025};
        const ListingLayout before = shown;
        QString error;
        QVERIFY(!ReadTemplate(bytes, catalogue(), {"Arial", "Tahoma"}, shown, error));
        QVERIFY(!error.isEmpty());
        QVERIFY(shown == before);
    }

    // Texts are written between double quotes, so a text that holds a quote is refused. The error
    // quotes that text and no file is created.
    void quoteInTextRefused()
    {
        ListingLayout l = sample();
        l.filters[kSubtitleFilter] = "the \"best\" ones";
        QString error;
        QVERIFY(!SaveTemplate(QDir(TemplateFolder()).filePath("quoted.WBP"), l, error));
        QVERIFY(error.contains("\"best\""));
        QVERIFY(!QFile::exists(QDir(TemplateFolder()).filePath("quoted.WBP")));
    }

    // Accents and a dash are accepted. Refused are a separator or a parent step, two points even
    // inside a name, a character reserved in Windows file names, a Windows device name in any case
    // and with or without an extension, and blanks only.
    void templateNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "PIGEON LST" << true;
        QTest::newRow("accents") << "Duiven per hok – été" << true;
        QTest::newRow("parent folder") << "../x" << false;
        QTest::newRow("separator") << "a/b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("two points") << "a..b" << false;
        QTest::newRow("reserved character") << "best?" << false;
        QTest::newRow("device") << "con" << false;
        QTest::newRow("device with extension") << "LPT1.txt" << false;
        QTest::newRow("blank") << "   " << false;
    }
    void templateNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QCOMPARE(TemplateNameProblem(name).isEmpty(), accepted);
    }

    // FindTemplate matches a name with or without its extension and in any letter case, and
    // returns the path as the file spells it. The extension must still match, so Season.WBR is not
    // found as WBP. TemplateFiles also compares extensions without regard to case.
    void templatesFoundWithoutRegardToCase()
    {
        const QString folder = TemplateFolder();
        QString error;
        QVERIFY(SaveTemplate(QDir(folder).filePath("Season.WBR"), sample(), error));
        QVERIFY(SaveTemplate(QDir(folder).filePath("Housing.wbp"), sample(), error));
        QCOMPARE(FindTemplate(folder, "SEASON", "WBR"), QDir(folder).filePath("Season.WBR"));
        QCOMPARE(FindTemplate(folder, "season.wbr", "WBR"), QDir(folder).filePath("Season.WBR"));
        QVERIFY(FindTemplate(folder, "Season", "WBP").isEmpty());
        QVERIFY(TemplateFiles(folder, "WBP").contains("Housing.wbp"));
        QVERIFY(!TemplateFiles(folder, "WBP").contains("Season.WBR"));
    }
};

AVOLA_TEST_MAIN(TestListingLayout)
#include "tst_listinglayout.moc"
