// The configuration record is exchanged between installations: it must survive a read and
// write unchanged, and a damaged file must never bring the program down.
#include "TestMain.h"
#include "app/core/ConfigRecord.h"
#include "app/core/Cp1252.h"
#include "app/core/Settings.h"

#include <QFile>
#include <QtEndian>

using namespace avola;

namespace {
// Prefixes the bytes with their length as a two-byte little-endian count, the form every text
// takes in the record: "Duif" becomes 04 00 followed by its four bytes.
QByteArray counted(const QByteArray& bytes)
{
    QByteArray out(2, '\0');
    qToLittleEndian(quint16(bytes.size()), out.data());
    return out + bytes;
}

// A record as another installation would have written it, byte by byte.
QByteArray sampleRecord()
{
    // Ten counted texts come first, two of them empty, then the fixed-size fields, the font name
    // with its size, and the trailing reserved bytes. The floats are appended in the machine's own
    // byte order.
    QByteArray b;
    b += counted("Duivencentrum De Vlucht");
    b += counted("Jan Peeters");
    b += counted("Kerkstraat 12");
    b += counted("2400 Mol");
    b += counted("Tel. 014 31 22 10");
    b += counted("");
    b += counted("BTW BE 0123.456.789");
    b += counted("Caf\xe9 \x80 \x81");  // é, the euro sign and an undefined byte
    b += counted("");
    const float x = 51.18f, y = 5.11f;
    b.append(reinterpret_cast<const char*>(&x), 4).append(reinterpret_cast<const char*>(&y), 4);
    b += QByteArray::fromHex("01000000" "02000000" "abcd" "01000000" "ffff" "49060000");
    b += counted("Tahoma");
    const float size = 9.75f;
    b.append(reinterpret_cast<const char*>(&size), 4);
    b += QByteArray::fromHex("ff000000" "0000ff00" "e0e0ff00" "ffe0e000");
    b += QByteArray::fromHex("0102030405060708");
    return b;
}
}  // namespace

class TestConfigRecord : public QObject {
    Q_OBJECT
private slots:
    void readsEveryFieldInOrder()
    {
        bool complete = false;
        // Reading the full sample must set complete, and each value must land in its own field.
        // The undefined byte 0x81 survives as U+0081 rather than being dropped.
        const ConfigRecord r = ConfigRecord::fromBytes(sampleRecord(), &complete);
        QVERIFY(complete);
        QCOMPARE(r.CompanyName, QStringLiteral("Duivencentrum De Vlucht"));
        QCOMPARE(r.ContactName, QStringLiteral("Jan Peeters"));
        QCOMPARE(r.AddressLine[0], QStringLiteral("Kerkstraat 12"));
        QCOMPARE(r.AddressLine[3], QString());
        QCOMPARE(r.AddressLine[5], QString::fromUtf8("Café € \u0081"));
        QCOMPARE(r.LoftX, 51.18f);
        QCOMPARE(r.LoftY, 5.11f);
        QCOMPARE(r.BadgeFilter, 1);
        QCOMPARE(r.BadgeFormat, 2);
        QCOMPARE(r.Reserved1, QByteArray::fromHex("abcd"));
        QCOMPARE(r.SpeedUnit, 1);
        QCOMPARE(r.AutoSpeed, qint16(-1));
        QCOMPARE(r.MetresPerMile, 1609);
        QCOMPARE(r.HeaderFontName, QStringLiteral("Tahoma"));
        QCOMPARE(r.HeaderFontSize, 9.75f);
        QCOMPARE(r.PedigreeColours[0], 0xff);
        QCOMPARE(r.PedigreeColours[3], 0xe0e0ff);
        QCOMPARE(r.Reserved2, QByteArray::fromHex("0102030405060708"));
    }

    void roundTripIsByteExact()
    {
        const QByteArray original = sampleRecord();
        // Byte equality also covers the reserved blocks and the raw float bits, which a
        // field-by-field comparison would miss.
        QCOMPARE(ConfigRecord::fromBytes(original).toBytes(), original);
    }

    void emptyRecordIsTenCountedTextsAndTheFixedFields()
    {
        const QByteArray bytes = ConfigRecord{}.toBytes();
        // 10 zero lengths, 2 floats, 2 ints, 2 reserved, int, short, int, float, 4 ints, 8 reserved.
        QCOMPARE(bytes.size(), 10 * 2 + 8 + 8 + 2 + 4 + 2 + 4 + 4 + 16 + 8);
        QCOMPARE(bytes, QByteArray(bytes.size(), '\0'));
        QCOMPARE(ConfigRecord::fromBytes(bytes).toBytes(), bytes);
    }

    void damagedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("font");
        // Each row holds damaged bytes plus the company and font expected to survive: fields read
        // before the damage keep their values, and the rest stay empty.
        const QByteArray full = sampleRecord();
        QTest::newRow("empty file") << QByteArray() << QString() << QString();
        QTest::newRow("one byte") << QByteArray("\x05", 1) << QString() << QString();
        // The count announces four bytes but only "Du" follows, so the first text cannot be read
        // and nothing is kept.
        QTest::newRow("text count overruns the file") << counted("Duif").left(4) << QString() << QString();
        // Cutting ten bytes before the font name stops inside the fixed numbers, so the texts are
        // read but the font is not.
        QTest::newRow("cut in the numbers") << full.left(full.indexOf("Tahoma") - 10)
                                            << QStringLiteral("Duivencentrum De Vlucht") << QString();
        // Dropping the last twelve bytes removes the reserved block and part of the colours, after
        // the font has already been read.
        QTest::newRow("cut in the colours") << full.left(full.size() - 12) << QStringLiteral("Duivencentrum De Vlucht")
                                            << QStringLiteral("Tahoma");
        // With 37 bytes of 0xff, the first count reads as 65535, far beyond the end of the data.
        QTest::newRow("garbage") << QByteArray(37, '\xff') << QString() << QString();
    }
    void damagedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, company);
        QFETCH(QString, font);
        // complete starts as true, so the check proves that fromBytes clears it.
        bool complete = true;
        const ConfigRecord r = ConfigRecord::fromBytes(bytes, &complete);
        QVERIFY(!complete);
        QCOMPARE(r.CompanyName, company);
        QCOMPARE(r.HeaderFontName, font);
        // Written back it is a well-formed record that reads completely.
        const QByteArray rewritten = r.toBytes();
        // The rewritten record must read completely, so a damaged file never leads to writing one
        // that cannot be read.
        ConfigRecord::fromBytes(rewritten, &complete);
        QVERIFY(complete);
        QCOMPARE(ConfigRecord::fromBytes(rewritten).toBytes(), rewritten);
    }

    void cp1252CoversTheWholeCodePage()
    {
        QByteArray all;
        // All 256 byte values must survive decoding and re-encoding, including bytes the code page
        // leaves undefined.
        for (int b = 0; b < 256; ++b) all.append(char(b));
        QCOMPARE(toCp1252(fromCp1252(all)), all);
        QCOMPARE(toCp1252(QString::fromUtf8("Zoë façade €")), QByteArray("Zo\xeb fa\xe7" "ade \x80"));
        // A character outside the code page is written as '?'.
        QCOMPARE(toCp1252(QString::fromUtf8("日")), QByteArray("?"));
    }

    void missingFileIsCreatedEmptyInRoot()
    {
        // The Root setting points at a fresh folder where no record exists yet. Reading then
        // creates Avola.CNF there and returns an empty record.
        const QString root = test::TempPath(QStringLiteral("root"));
        SettingsStore::setText(QStringLiteral("Systeem"), QStringLiteral("Root"), root);
        QVERIFY(!QFile::exists(configRecordPath()));
        const ConfigRecord r = ReadConfigRecord();
        QVERIFY(QFile::exists(root + QStringLiteral("/Avola.CNF")));
        QCOMPARE(r.CompanyName, QString());
        QCOMPARE(r.MetresPerMile, 0);
    }

    void writeThenReadBack()
    {
        // A separate folder keeps this test from seeing the file created by the test before it.
        SettingsStore::setText(QStringLiteral("Systeem"), QStringLiteral("Root"), test::TempPath(QStringLiteral("root2")));
        ConfigRecord r = ConfigRecord::fromBytes(sampleRecord());
        r.AddressLine[1] = QStringLiteral("3000 Leuven");
        QVERIFY(WriteConfigRecord(r));
        QCOMPARE(r.AddressLine[1], QStringLiteral("3000 Leuven"));
        QFile f(configRecordPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Reserved2 read back from disk must equal the sample's bytes, so unknown bytes pass
        // through writing unchanged.
        QCOMPARE(ConfigRecord::fromBytes(f.readAll()).Reserved2, QByteArray::fromHex("0102030405060708"));
    }
};

AVOLA_TEST_MAIN(TestConfigRecord)
#include "tst_configrecord.moc"
