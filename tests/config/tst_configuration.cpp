// What the system configuration stores and where: the settings keys of the printers, the
// language and the terminal, the configuration record's fields byte for byte, the mail account
// without its password; the rules for mile length, copies, terminal bits and the loft's
// coordinates; a record that was not read completely is never written over.
#include "TestMain.h"
#include "app/core/ConfigRecord.h"
#include "app/core/Settings.h"
#include "app/shell/StartSteps.h"
#include "config/core/SystemConfiguration.h"
#include "printing/core/PrinterSettings.h"
#include "printing/core/Printers.h"

#include <QFile>
#include <QSettings>
#include <QtEndian>

using namespace avola;

namespace {

// Builds a string as the record counts it: a two-byte little-endian length and then the bytes, so
// "BTW" becomes 03 00 followed by the three letters.
QByteArray counted(const QByteArray& bytes)
{
    QByteArray out(2, '\0');
    qToLittleEndian(quint16(bytes.size()), out.data());
    return out + bytes;
}
// Any integer in little-endian order, sizeof(T) bytes long; le<qint16>(-1) gives ff ff.
template <typename T>
QByteArray le(T v)
{
    QByteArray out(int(sizeof(T)), '\0');
    qToLittleEndian(v, out.data());
    return out;
}
// The float's bits are copied with memcpy and then written as a little-endian 4-byte integer.
QByteArray f32(float f)
{
    quint32 raw;
    std::memcpy(&raw, &f, 4);
    return le(raw);
}

// Returns an empty array when the file cannot be opened, so a missing file and an empty one
// compare equal.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncate makes sure that shorter contents leave no tail from an earlier file.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Syncs the store first so the separate QSettings reads what reached the file.
QString raw(const QString& key)
{
    SettingsStore::sync();
    QSettings ini(SettingsStore::fileName(), QSettings::IniFormat);
    return ini.value(key).toString();
}

}  // namespace

// Exercises the configuration functions without a screen. There is no cleanup slot, so tests that
// change the language reset it themselves with s.setLanguage(0).
class TestConfiguration : public QObject {
    Q_OBJECT
    int m_root = 0;

private slots:
    // Each test gets an empty settings file and its own root folder, root1, root2 and so on.
    void init()
    {
        QFile::remove(SettingsStore::fileName());
        SettingsStore::setText("Systeem", "Root", test::TempPath(QString("root%1").arg(++m_root)));
    }

    // Empty, blank and zero all fall back to the statute mile of 1609; any other number is kept.
    void mileLength_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("empty") << "" << 1609;
        QTest::newRow("blank") << "  " << 1609;
        QTest::newRow("zero") << "0" << 1609;
        QTest::newRow("nautical") << "1852" << 1852;
        QTest::newRow("statute") << "1609" << 1609;
    }
    void mileLength()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QCOMPARE(MileLength(typed), stored);
    }

    // Zero and empty both become one copy; other numbers are kept.
    void copies_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("zero") << "0" << 1;
        QTest::newRow("empty") << "" << 1;
        QTest::newRow("two") << "2" << 2;
        QTest::newRow("ninety-nine") << "99" << 99;
    }
    void copies()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QCOMPARE(Copies(typed), stored);
    }

    // Box i is bit i: 1,0,1,0 gives 1+4=5, 0,1,0,1 gives 2+8=10, and all four give 15.
    void terminalBits_data()
    {
        QTest::addColumn<QList<bool>>("boxes");
        QTest::addColumn<int>("terminal");
        QTest::newRow("none") << QList<bool>{false, false, false, false} << 0;
        QTest::newRow("antenna only") << QList<bool>{true, false, false, false} << 1;
        QTest::newRow("1,0,1,0") << QList<bool>{true, false, true, false} << 5;
        QTest::newRow("0,1,0,1") << QList<bool>{false, true, false, true} << 10;
        QTest::newRow("all") << QList<bool>{true, true, true, true} << 15;
    }
    void terminalBits()
    {
        QFETCH(QList<bool>, boxes);
        QFETCH(int, terminal);
        const std::array<bool, 4> b{boxes[0], boxes[1], boxes[2], boxes[3]};
        QCOMPARE(TerminalBits(b), terminal);
        // TerminalBoxes has to undo TerminalBits exactly.
        QVERIFY(TerminalBoxes(terminal) == b);
    }

    // Accepted: a point or a comma, a sign, up to six decimals, the limit itself on either side,
    // and empty as 0. Refused: going past the limit even in the sixth decimal, seven decimals, two
    // separators, letters and "1000".
    void degrees_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("limit");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        QTest::newRow("empty is 0") << "" << 180.0 << true << 0.0;
        QTest::newRow("point") << "4.24" << 180.0 << true << 4.24;
        QTest::newRow("comma") << "50,73" << 90.0 << true << 50.73;
        QTest::newRow("six decimals") << "-73.985656" << 180.0 << true << -73.985656;
        QTest::newRow("plus sign") << "+5.1" << 180.0 << true << 5.1;
        QTest::newRow("edge of the world") << "-180" << 180.0 << true << -180.0;
        QTest::newRow("pole") << "90.000000" << 90.0 << true << 90.0;
        QTest::newRow("beyond the pole") << "90.000001" << 90.0 << false << 0.0;
        QTest::newRow("beyond 180") << "180.5" << 180.0 << false << 0.0;
        QTest::newRow("seven decimals") << "4.1234567" << 180.0 << false << 0.0;
        QTest::newRow("two separators") << "4.1.2" << 180.0 << false << 0.0;
        QTest::newRow("letters") << "N50" << 90.0 << false << 0.0;
        QTest::newRow("four whole digits") << "1000" << 180.0 << false << 0.0;
    }
    void degrees()
    {
        QFETCH(QString, typed);
        QFETCH(double, limit);
        QFETCH(bool, valid);
        QFETCH(double, value);
        const auto parsed = ParseDegrees(typed, limit);
        QCOMPARE(parsed.has_value(), valid);
        // The value is checked only when parsing should succeed. A mismatch prints the parsed
        // value to nine decimals.
        if (valid) QVERIFY2(qAbs(*parsed - value) < 1e-9, qPrintable(QString::number(*parsed, 'f', 9)));
    }

    // Trailing zeros are dropped: 0 shows as "0", and 4.24 shows as "4,24" with the given
    // separator.
    void degreesShownAsTheRecordKeepsThem_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Halle") << 4.24 << "4,24";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("west") << -3.5 << "-3,5";
        QTest::newRow("six decimals, small") << 5.123456 << "5,123456";
    }
    void degreesShownAsTheRecordKeepsThem()
    {
        QFETCH(double, degrees);
        QFETCH(QString, shown);
        QCOMPARE(FormatDegrees(degrees, QLatin1Char(',')), shown);
    }

    // Shown, typed back and stored again, a position keeps its 32-bit value exactly.
    void coordinatesRoundTrip_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("Halle") << "4.24";
        QTest::newRow("Barcelona") << "2.154007";
        QTest::newRow("latitude") << "50.123456";
        QTest::newRow("far west") << "-179.999999";
    }
    // The parsed double is stored in the record as a float. Reading it back gives float(c.LoftX)
    // within 1e-5 degree, and formatting that float then parsing it again gives the same float.
    void coordinatesRoundTrip()
    {
        QFETCH(QString, typed);
        Session s;
        LoadSessionParameters(s);
        SystemConfiguration c = CurrentConfiguration(s);
        c.LoftX = *ParseDegrees(typed, 180);
        QCOMPARE(SaveSystemConfiguration(s, c), ConfigSaveOutcome::Saved);
        const float stored = ReadConfigRecord().LoftX;
        QCOMPARE(stored, float(c.LoftX));
        // Within a few decimetres of what was typed, and stable from then on.
        QVERIFY(qAbs(double(stored) - c.LoftX) < 1e-5);
        const QString shown = FormatDegrees(stored, QLatin1Char('.'));
        QCOMPARE(float(*ParseDegrees(shown, 180)), stored);
    }

    void whatIsWrittenWhere()
    {
        Session s;
        LoadSessionParameters(s);
        SystemConfiguration c = CurrentConfiguration(s);
        // CurrentConfiguration fills in 1609 for a record that holds none.
        QCOMPARE(c.MetresPerMile, 1609);  // an empty record shows the statute mile
        // Printer fields in order: device, copies, resolution and colour. The Document copies of 0
        // are stored as "1".
        c.printer(LogicalPrinter::Document) = {QLatin1String(kAvolaPdfPrinter), 0, 2, true};
        c.printer(LogicalPrinter::Foto) = {NoPrinterName(), 3, 1, false};
        c.printer(LogicalPrinter::Lijst) = {QLatin1String(kAvolaPdfPrinter), 2, 0, false};
        c.Taal = 2;
        c.BadgeFilter = 1;
        c.BadgeFormat = 2;
        c.AutoSpeed = true;
        c.SpeedUnit = 1;
        // 0 is saved as 1609, both in the file and in the session.
        c.MetresPerMile = 0;
        c.CompanyName = "Duivencentrum De Vlucht";
        c.ContactName = QString::fromUtf8("Jan Peeters");
        // The expected bytes below hold "Tél." with one byte per character.
        c.AddressLine = {"Kerkstraat 12", "2400 Mol", QString::fromUtf8("Tél. 014 31 22 10"), "", "", "", "BTW"};
        c.LoftX = 4.24;
        c.LoftY = 50.73;
        c.Mail = {"smtp.example.be", 465, MailSecurity::ImplicitTls, "centre", "info@example.be"};
        QCOMPARE(SaveSystemConfiguration(s, c), ConfigSaveOutcome::Saved);

        QCOMPARE(raw("Printers/Document"), QString(kAvolaPdfPrinter));
        QCOMPARE(raw("Printers/KopieDocument"), QString("1"));
        QCOMPARE(raw("Printers/ResolutieDocument"), QString("2"));
        QCOMPARE(raw("Printers/KleurDocument"), QString("True"));
        QVERIFY2(!SettingsStore::contains("Printers", "Foto"), "(No Printer) is never a device name");
        QCOMPARE(raw("Printers/KopieFoto"), QString("3"));
        QCOMPARE(raw("Printers/KleurFoto"), QString("False"));
        QCOMPARE(raw("Printers/KopieLijst"), QString("2"));
        QCOMPARE(raw("Systeem/Taal"), QString("2"));
        QCOMPARE(raw("Mail/Server"), QString("smtp.example.be"));
        QCOMPARE(raw("Mail/Port"), QString("465"));
        QCOMPARE(raw("Mail/Security"), QString("TLS"));
        QCOMPARE(raw("Mail/User"), QString("centre"));
        QCOMPARE(raw("Mail/Sender"), QString("info@example.be"));

        // Nine counted strings (company, contact and seven address lines), then LoftX and LoftY as
        // floats, then the remaining numbers and zero-filled blocks, with 1609 where 0 was set.
        const QByteArray expected = counted("Duivencentrum De Vlucht") + counted("Jan Peeters") +
                                    counted("Kerkstraat 12") + counted("2400 Mol") + counted("T\xe9l. 014 31 22 10") +
                                    counted("") + counted("") + counted("") + counted("BTW") + f32(4.24f) +
                                    f32(50.73f) + le<qint32>(1) + le<qint32>(2) + QByteArray(2, '\0') + le<qint32>(1) +
                                    le<qint16>(-1) + le<qint32>(1609) + counted("") + f32(0) + QByteArray(16, '\0') +
                                    QByteArray(8, '\0');
        // The whole file is compared, so any shifted or added byte fails.
        QCOMPARE(fileBytes(configRecordPath()), expected);

        // The session follows at once: language, printers, record.
        QCOMPARE(s.settings().Taal, 2);
        // The language switch reaches the shared catalog as well as the session.
        QCOMPARE(TextCatalog::instance().language(), 2);
        QCOMPARE(s.printer(LogicalPrinter::Foto).DeviceName, NoPrinterName());
        QCOMPARE(s.printer(LogicalPrinter::Document).Copies, 1);
        QCOMPARE(s.config().MetresPerMile, 1609);
        QCOMPARE(s.config().CompanyName, QString("Duivencentrum De Vlucht"));
        s.setLanguage(0);
    }

    // The record is written directly with fields the screen never edits. Saving through
    // SaveSystemConfiguration has to carry them over: the font, colours, Reserved2 and Trailing
    // stay at the end in order, and Reserved1 stays somewhere in the file.
    void fieldsTheScreenDoesNotShowAreKept()
    {
        ConfigRecord r;
        r.HeaderFontName = "Tahoma";
        r.HeaderFontSize = 9.75f;
        r.PedigreeColours = {0xff, 0xff00, 0xe0e0ff, 0xffe0e0};
        r.Reserved1 = QByteArray::fromHex("abcd");
        r.Reserved2 = QByteArray::fromHex("0102030405060708");
        r.Trailing = QByteArray::fromHex("cafe");
        QVERIFY(WriteConfigRecord(r));
        Session s;
        LoadSessionParameters(s);
        SystemConfiguration c = CurrentConfiguration(s);
        c.AddressLine[0] = "Stationsstraat 1";
        QCOMPARE(SaveSystemConfiguration(s, c), ConfigSaveOutcome::Saved);
        const QByteArray bytes = fileBytes(configRecordPath());
        QVERIFY(bytes.endsWith(counted("Tahoma") + f32(9.75f) + le<qint32>(0xff) + le<qint32>(0xff00) +
                               le<qint32>(0xe0e0ff) + le<qint32>(0xffe0e0) + QByteArray::fromHex("0102030405060708") +
                               QByteArray::fromHex("cafe")));
        QVERIFY(bytes.contains(QByteArray::fromHex("abcd")));
        QCOMPARE(ReadConfigRecord().AddressLine[0], QString("Stationsstraat 1"));
    }

    void printerStoredUnderAnotherLanguageIsNoPrinter()
    {
        // A settings file from a Dutch session holds "(Geen printer)" as a device name.
        SettingsStore::setText("Printers", "Lijst", "(Geen printer)");
        Session s;
        LoadSessionParameters(s);
        QCOMPARE(s.printer(LogicalPrinter::Lijst).DeviceName, NoPrinterName());
        QVERIFY(!SelectPrinter(s, "(Geen printer)"));
        QCOMPARE(SaveSystemConfiguration(s, CurrentConfiguration(s)), ConfigSaveOutcome::Saved);
        QVERIFY(!SettingsStore::contains("Printers", "Lijst"));
    }

    void damagedRecordIsNeverWrittenOver_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Random bytes, and a record that ends partway through its numbers.
        QTest::newRow("random bytes") << QByteArray::fromHex("4e00ffe1c8a913772b00deadbeef");
        QTest::newRow("cut in the numbers") << counted("Centre") + counted("Jan") + QByteArray(14, '\0') + f32(4.2f);
    }
    void damagedRecordIsNeverWrittenOver()
    {
        QFETCH(QByteArray, bytes);
        writeFile(configRecordPath(), bytes);
        Session s;
        LoadSessionParameters(s);
        QVERIFY(!s.config().ReadComplete);
        SystemConfiguration c = CurrentConfiguration(s);
        c.AddressLine[0] = "Nieuwstraat 3";
        c.Taal = 1;
        QString error;
        // The record is refused with RecordNotWritten while the settings are still saved. A direct
        // WriteConfigRecord also fails and fills the error text.
        QCOMPARE(SaveSystemConfiguration(s, c, &error), ConfigSaveOutcome::RecordNotWritten);
        QCOMPARE(fileBytes(configRecordPath()), bytes);
        QCOMPARE(raw("Systeem/Taal"), QString("1"));  // the settings are saved all the same
        ConfigRecord direct = s.config();
        QVERIFY(!WriteConfigRecord(direct, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(fileBytes(configRecordPath()), bytes);

        // Starting from defaults replaces it; the damaged file is kept beside it.
        const ConfigRecord fresh;
        // Passing a fresh default record as the fourth argument replaces the file and keeps the
        // damaged bytes at damagedConfigRecordPath.
        QCOMPARE(SaveSystemConfiguration(s, c, &error, &fresh), ConfigSaveOutcome::Saved);
        QCOMPARE(fileBytes(damagedConfigRecordPath()), bytes);
        QVERIFY(s.config().ReadComplete);
        QCOMPARE(ReadConfigRecord().AddressLine[0], QString("Nieuwstraat 3"));
        // Taal 1 was saved to the session, so the language is reset here.
        s.setLanguage(0);
    }

    void emptyRecordFileIsANewOne()
    {
        // An empty file reads as a complete new record, and writing it back creates no damaged
        // copy.
        writeFile(configRecordPath(), QByteArray());
        const ConfigRecord r = ReadConfigRecord();
        QVERIFY(r.ReadComplete);
        ConfigRecord w = r;
        QVERIFY(WriteConfigRecord(w));
        QVERIFY(!QFile::exists(damagedConfigRecordPath()));
    }

    void terminalSettings()
    {
        Session s;
        LoadSessionParameters(s);
        // Boxes 0 and 2 give 1+4=5, stored in the settings and in the session.
        SaveTerminalSettings(s, TerminalBits({true, false, true, false}));
        QCOMPARE(raw("Systeem/Terminal"), QString("5"));
        QCOMPARE(s.settings().Terminal, 5);
    }
};

AVOLA_TEST_MAIN(TestConfiguration)
#include "tst_configuration.moc"
