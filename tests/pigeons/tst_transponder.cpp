// Transponder registration: what a code is, the antenna's reply and how a reader finds it in
// whatever the port delivers, the port and line settings, the reader against a real
// pseudo-terminal with a fake antenna (good reply, reply in pieces, noise before it, bad
// checksum, silence, a pulled cable), the codes in the register, and the two dialogs.
#include "DialogDriver.h"
#include "FakeAntenna.h"
#include "MessageWatcher.h"
#include "PigeonFixture.h"
#include "TestMain.h"
#include "app/core/Session.h"
#include "app/core/Settings.h"
#include "app/screens/MaskedEdit.h"
#include "pigeons/core/AntennaReader.h"
#include "pigeons/core/PigeonActionStore.h"
#include "pigeons/core/TransponderRules.h"
#include "pigeons/screens/PigeonActionDialogs.h"
#include "pigeons/screens/PigeonActions.h"
#include "pigeons/screens/TransponderDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

using namespace avola;

namespace {

// A twelve-byte reply that the tests below reuse. Bad frames are made from it by changing index
// 11, its last byte, and short or split replies are made by cutting it to 11, 7, 6 or 5 bytes.
const QByteArray kGood = QByteArray::fromHex("023031304131423243334433");  // "0A1B2C3D"
// A second accepted reply, also twelve bytes, with bytes above 127. Parsing it to FFFFFFFF shows
// that those bytes are not lost to signed char arithmetic anywhere on the path.
const QByteArray kHighBytes = QByteArray::fromHex("102030") + QByteArray(8, '\x46') + QByteArray::fromHex("90");

// Reads back what the register holds, so the tests check the stored form rather than the value
// they passed in.
QString elCode(Database& db, int id)
{
    return db.scalar("SELECT ELCode FROM Duiven WHERE IDDuif = :id", {{":id", id}}).toString();
}

}  // namespace

// Most register tests share one database, opened once by initTestCase. Ring numbers (T1, T2, R1 to
// R9) differ between tests so their pigeons do not collide. The dialog tests open their own
// database through a Session.
class TestTransponder : public QObject {
    Q_OBJECT
    Database db{"transponder"};
    // Ids of the housing and client that initTestCase creates. They stay 0 until it runs, so the
    // register tests depend on it running first.
    int hok = 0, owner = 0;

private slots:
    void initTestCase()
    {
        // The database error text is shown on failure, because every later register test would
        // fail without this database.
        QVERIFY2(test::OpenNewCentre(db, "transponder.db"), qPrintable(db.lastError()));
        hok = test::AddHousing(db, "A01");
        owner = test::AddClient(db, "Peeters", "Jan");
    }

    // Normalising only trims and upper-cases; it refuses nothing. The stored column returns bad
    // input in normalised form, and IsTransponderCode alone decides validity. It needs exactly
    // eight hex characters: seven, nine, a G or an empty string are refused.
    void codes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("isCode");
        QTest::newRow("upper") << "0A1B2C3D"
                               << "0A1B2C3D" << true;
        QTest::newRow("lower, with spaces") << " 0a1b2c3d "
                                            << "0A1B2C3D" << true;
        QTest::newRow("seven") << "0A1B2C3"
                               << "0A1B2C3" << false;
        QTest::newRow("nine") << "0A1B2C3D4"
                              << "0A1B2C3D4" << false;
        QTest::newRow("not hex") << "0A1B2C3G"
                                 << "0A1B2C3G" << false;
        QTest::newRow("empty") << ""
                               << "" << false;
    }
    void codes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, isCode);
        QCOMPARE(NormalisedTransponderCode(typed), stored);
        // Validity is checked on the normalised text, so " 0a1b2c3d " counts as a code only after
        // the trim and upper-casing.
        QCOMPARE(IsTransponderCode(NormalisedTransponderCode(typed)), isCode);
    }

    // An empty expected code stands for "no value": frames() maps a rejected frame to an empty
    // string through value_or.
    void frames_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("code");
        QTest::newRow("the documented reply") << kGood << "0A1B2C3D";
        QTest::newRow("bytes above 127") << kHighBytes << "FFFFFFFF";
        QByteArray bad = kGood;
        // Adding one to the last byte is the smallest change possible, and the parser must still
        // refuse the frame.
        bad[11] = char(bad[11] + 1);
        QTest::newRow("checksum off by one") << bad << "";
        // AntennaFrame wraps the given text in a frame the parser accepts when the text is valid.
        // So the "code not hex" row is refused for its content, not its framing, and lower case
        // comes back upper case.
        QTest::newRow("lower-case code") << test::AntennaFrame("0a1b2c3d") << "0A1B2C3D";
        QTest::newRow("code not hex") << test::AntennaFrame("0A1B2C3Z") << "";
        // Eleven bytes, one short of a whole reply.
        QTest::newRow("short") << kGood.left(11) << "";
    }
    void frames()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QString, code);
        QCOMPARE(ParseAntennaFrame(frame).value_or(QString()), code);
    }

    // The scanner keeps state between add() calls, so each row's pieces are fed to one scanner in
    // order. A code may only appear once the pieces before it have been kept.
    void scanner_data()
    {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("invalid");
        QTest::newRow("whole") << QList<QByteArray>{kGood} << "0A1B2C3D" << false;
        // The pieces are 1, 6 and 5 bytes, adding up to the twelve of kGood. The code must come
        // out of the last add() call.
        QTest::newRow("in three pieces") << QList<QByteArray>{kGood.left(1), kGood.mid(1, 6), kGood.mid(7)}
                                         << "0A1B2C3D" << false;
        // Four stray bytes come before the reply, and the scanner must skip them to find the frame
        // start.
        QTest::newRow("noise before") << QList<QByteArray>{QByteArray::fromHex("ff00417f"), kHighBytes} << "FFFFFFFF"
                                      << false;
        QByteArray bad = kGood;
        // XOR with 0x40 flips a single bit of the last byte. This is a different corruption from
        // the off-by-one in frames_data.
        bad[11] = char(bad[11] ^ 0x40);
        // A refused frame must not block the scanner: the good reply after it is still found.
        QTest::newRow("bad reply, then a good one") << QList<QByteArray>{bad, kHighBytes} << "FFFFFFFF" << false;
        QTest::newRow("bad reply alone") << QList<QByteArray>{bad} << "" << true;
        // Seven bytes of a reply with nothing following count as invalid bytes, the same as a bad
        // checksum.
        QTest::newRow("half a reply") << QList<QByteArray>{kGood.left(7)} << "" << true;
    }
    void scanner()
    {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(QString, code);
        QFETCH(bool, invalid);
        AntennaFrameScanner scanner;
        QString found;
        for (const QByteArray& p : pieces)
            if (const auto c = scanner.add(p)) found = *c;
        QCOMPARE(found, code);
        // The flag is compared only when no code was found, so the invalid column matters only on
        // rows with an empty code.
        if (found.isEmpty()) QCOMPARE(scanner.sawInvalidBytes(), invalid);
    }

    // A bare number N becomes /dev/ttySN, for example "1" gives /dev/ttyS1. A value that is
    // already a device path passes unchanged. "COM1" and negative numbers give an empty name,
    // which the reader cannot open.
    void portNames_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("device");
        QTest::newRow("first port") << "0"
                                    << "/dev/ttyS0";
        QTest::newRow("second port") << "1"
                                     << "/dev/ttyS1";
        QTest::newRow("device path") << "/dev/ttyUSB0"
                                     << "/dev/ttyUSB0";
        QTest::newRow("not a port") << "COM1"
                                    << "";
        QTest::newRow("negative") << "-1"
                                  << "";
    }
    void portNames()
    {
        QFETCH(QString, setting);
        QFETCH(QString, device);
        QCOMPARE(AntennaPortName(setting), device);
    }

    // The text is baud, parity, data bits and stop bits, separated by commas. The parity letter
    // may be lower case. Exactly four parts are needed, nine data bits are refused, and 1.5 stop
    // bits comes back as stopBits 3, not as a plain count.
    void lineSettings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("stop");
        QTest::newRow("default") << "9600,N,8,1" << true << 9600 << 1;
        QTest::newRow("even, two stop bits") << "19200,e,7,2" << true << 19200 << 2;
        QTest::newRow("one and a half") << "4800,N,8,1.5" << true << 4800 << 3;
        QTest::newRow("three parts") << "9600,N,8" << false << 0 << 0;
        QTest::newRow("parity X") << "9600,X,8,1" << false << 0 << 0;
        QTest::newRow("nine data bits") << "9600,N,9,1" << false << 0 << 0;
        QTest::newRow("empty") << "" << false << 0 << 0;
    }
    void lineSettings()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, baud);
        QFETCH(int, stop);
        const auto l = ParseLineSettings(text);
        QCOMPARE(l.has_value(), ok);
        // Rows that fail parsing are not compared further, so their baud and stop columns are
        // never read.
        if (!ok) return;
        QCOMPARE(l->baudRate, baud);
        QCOMPARE(l->stopBits, stop);
    }

    // The reader on a real pseudo-terminal: each reply case ends in exactly one report.
    void readerOnAPseudoTerminal_data()
    {
        QTest::addColumn<QList<QByteArray>>("reply");
        QTest::addColumn<int>("pauseMs");
        QTest::addColumn<QString>("code");
        // The Failure enum travels through the table as an int, and -1 marks rows that expect a
        // code.
        QTest::addColumn<int>("failure");  // -1: none
        QTest::newRow("good reply") << QList<QByteArray>{kGood} << 0 << "0A1B2C3D" << -1;
        QTest::newRow("bytes above 127") << QList<QByteArray>{kHighBytes} << 0 << "FFFFFFFF" << -1;
        // Two writes 60 ms apart, of 5 and 7 bytes, so the reader sees the reply across separate
        // reads.
        QTest::newRow("split across reads") << QList<QByteArray>{kGood.left(5), kGood.mid(5)} << 60 << "0A1B2C3D" << -1;
        // Five junk bytes go out in the same write as the reply, so the reader must skip them
        // within one read.
        QTest::newRow("garbage before a reply")
            << QList<QByteArray>{QByteArray("\x13\x99\x00zz", 5) + kGood} << 0 << "0A1B2C3D" << -1;
        QByteArray bad = kGood;
        // Any fixed last byte other than the correct one makes the checksum fail.
        bad[11] = char(0x34);
        QTest::newRow("bad checksum") << QList<QByteArray>{bad} << 0 << "" << int(AntennaReader::Failure::InvalidReply);
        // Six bytes arrive and then nothing. The expected failure is InvalidReply, not NoAnswer,
        // because part of a reply did come.
        QTest::newRow("stops half-way") << QList<QByteArray>{kGood.left(6)} << 0 << ""
                                        << int(AntennaReader::Failure::InvalidReply);
        // No pieces at all, so the fake antenna stays silent and the report is NoAnswer.
        QTest::newRow("silence") << QList<QByteArray>{} << 0 << "" << int(AntennaReader::Failure::NoAnswer);
    }
    void readerOnAPseudoTerminal()
    {
        QFETCH(QList<QByteArray>, reply);
        QFETCH(int, pauseMs);
        QFETCH(QString, code);
        QFETCH(int, failure);
        test::FakeAntenna antenna;
        AntennaReader reader;
        // Short timeouts let the silence and half-reply rows finish well inside the 2-second waits
        // below.
        reader.setTimeouts(400, 200);
        QVERIFY2(reader.open(antenna.path(), "9600,N,8,1"), qPrintable(reader.errorString()));
        // Something the antenna sent before it was asked is never taken for the answer.
        antenna.send(test::AntennaFrame("DEADBEEF"));
        // The 50 ms pause lets the unsolicited frame reach the port before the request, so the
        // reader must discard bytes that were already waiting.
        QTest::qWait(50);
        antenna.answerWith(reply, pauseMs);
        // The spies are made before request() so that no signal emitted by it is missed.
        QSignalSpy read(&reader, &AntennaReader::codeRead);
        QSignalSpy failed(&reader, &AntennaReader::failed);
        reader.request(AssignRequest());
        // Passes once either signal has arrived. The middle test catches a failure emitted while
        // read.wait was running, and otherwise the test waits for the failure itself.
        QVERIFY(read.wait(2000) || !failed.isEmpty() || failed.wait(2000));
        // The 300 ms wait gives a second, unwanted report time to arrive. Then the two spies
        // together must hold exactly one.
        QTest::qWait(300);  // nothing more may follow
        QCOMPARE(read.size() + failed.size(), 1);
        // Only one request was written. The early frame caused no extra traffic.
        QCOMPARE(antenna.requests(), QByteArray("\x1b\x03", 2));
        if (failure < 0) {
            QCOMPARE(read.first().first().toString(), code);
        } else {
            QCOMPARE(failed.first().first().value<AntennaReader::Failure>(), AntennaReader::Failure(failure));
        }
        // However the exchange ended, the reader has left its waiting state.
        QVERIFY(!reader.isWaiting());
    }

    void readerEndsWhenTheCableIsPulled()
    {
        test::FakeAntenna antenna;
        AntennaReader reader;
        // Timeouts of 3 seconds are longer than the 2.5-second wait below, so only losing the port
        // can produce the failure in time, and it must be PortError.
        reader.setTimeouts(3000, 3000);
        QVERIFY(reader.open(antenna.path(), "9600,N,8,1"));
        QSignalSpy failed(&reader, &AntennaReader::failed);
        reader.request(ReuseRequest());
        QVERIFY(antenna.waitForRequest());
        // The literal is split after \x1b because a C++ hex escape would otherwise swallow the
        // hex-digit letters A and E that follow.
        QCOMPARE(antenna.requests(), QByteArray("\x1b"
                                                "AE\xa1",
                                                4));
        antenna.hangUp();
        QVERIFY(failed.wait(2500));
        QCOMPARE(failed.first().first().value<AntennaReader::Failure>(), AntennaReader::Failure::PortError);
        QVERIFY(!reader.isWaiting());
    }

    // Three ways to fail opening: a device that does not exist, a name that AntennaPortName maps
    // to nothing, and line text using semicolons on a port that does exist.
    void readerRefusesBadSettings_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("line");
        QTest::newRow("no such device") << "/dev/ttyAvolaNone"
                                        << "9600,N,8,1";
        QTest::newRow("not a port") << "COM1"
                                    << "9600,N,8,1";
        QTest::newRow("line settings") << ""
                                       << "9600;N;8;1";
    }
    void readerRefusesBadSettings()
    {
        QFETCH(QString, port);
        QFETCH(QString, line);
        test::FakeAntenna antenna;
        AntennaReader reader;
        // An empty port column means the fake antenna's real path, so that row fails on the line
        // settings alone.
        QVERIFY(!reader.open(port.isEmpty() ? antenna.path() : port, line));
        QVERIFY(!reader.errorString().isEmpty());
        // A refused open leaves an error text and a closed reader.
        QVERIFY(!reader.isOpen());
    }

    void codesInTheRegister()
    {
        const int a = test::AddPigeon(db, {.ring = "T1", .hok = hok, .owner = owner});
        const int b = test::AddPigeon(db, {.ring = "T2", .hok = hok, .owner = owner});
        // Lower-case input is stored normalised to upper case.
        QCOMPARE(AssignTransponderCode(db, a, "0a1b2c3d"), TransponderStore::Stored);
        QCOMPARE(elCode(db, a), QString("0A1B2C3D"));
        QVERIFY(TransponderInUse(db, "0A1B2C3D"));
        // The lookup normalises its argument too, so a leading space and lower case still match.
        QVERIFY(TransponderInUse(db, " 0a1b2c3d"));
        // The third argument leaves that pigeon out, so a pigeon's own code does not count as in
        // use.
        QVERIFY(!TransponderInUse(db, "0A1B2C3D", a));  // its own code
        QCOMPARE(AssignTransponderCode(db, b, "0A1B2C3D"), TransponderStore::InUse);
        // The refused assignment leaves b's code, ELT2, as AddPigeon set it.
        QCOMPARE(elCode(db, b), QString("ELT2"));  // unchanged
        QCOMPARE(AssignTransponderCode(db, b, "0A1B2C3G"), TransponderStore::Invalid);
        // Giving a pigeon the code it already carries is Stored rather than InUse, because the
        // check leaves that pigeon out.
        QCOMPARE(AssignTransponderCode(db, a, "0A1B2C3D"), TransponderStore::Stored);  // the code it carries
        // An empty code is "none": never in use, and storing it takes the code off.
        QVERIFY(!TransponderInUse(db, ""));
        QCOMPARE(AssignTransponderCode(db, a, ""), TransponderStore::Stored);
        // Two pigeons may both hold an empty code, because empty never counts as in use.
        QCOMPARE(AssignTransponderCode(db, b, ""), TransponderStore::Stored);
        QVERIFY(!TransponderInUse(db, ""));
        QCOMPARE(elCode(db, a), QString(""));
    }

    void reuseClearsEveryCarrier()
    {
        // Older data may hold one code twice, in either case.
        const int a = test::AddPigeon(db, {.ring = "R1", .hok = hok, .owner = owner, .status = 1});
        const int b = test::AddPigeon(db, {.ring = "R2", .hok = hok, .owner = owner, .status = 1});
        const int c = test::AddPigeon(db, {.ring = "R3", .hok = hok, .owner = owner, .status = 1});
        QVERIFY(db.exec("UPDATE Duiven SET ELCode = 'ABCDEF01' WHERE IDDuif = :id", {{":id", a}}));
        QVERIFY(db.exec("UPDATE Duiven SET ELCode = 'abcdef01' WHERE IDDuif = :id", {{":id", b}}));
        QVERIFY(db.exec("UPDATE Duiven SET ELCode = 'ABCDEF02' WHERE IDDuif = :id", {{":id", c}}));
        // Carriers match regardless of case: ABCDEF01 and abcdef01 both count, and ABCDEF02 does
        // not. The first one listed is R1, with its owner's two name parts from AddClient joined
        // by a space.
        const QVector<TransponderCarrier> carriers = TransponderCarriers(db, "ABCDEF01");
        QCOMPARE(carriers.size(), 2);
        QCOMPARE(carriers[0].RingCode, QString("R1"));
        QCOMPARE(carriers[0].owner, QString("Peeters Jan"));
        // Returns how many pigeons were changed. The lower-case search text still finds both
        // carriers, and each one gets status 4.
        QCOMPARE(ReuseTransponderCode(db, "abcdef01", 4), 2);
        QCOMPARE(elCode(db, a), QString(""));
        QCOMPARE(elCode(db, b), QString(""));
        QCOMPARE(elCode(db, c), QString("ABCDEF02"));
        const auto status = [&](int id) {
            return db.scalar("SELECT IDStatus FROM Duiven WHERE IDDuif = :id", {{":id", id}}).toInt();
        };
        QCOMPARE(status(a), 4);
        QCOMPARE(status(b), 4);
        QCOMPARE(status(c), 1);
        // Without a status change only the code goes.
        QCOMPARE(ReuseTransponderCode(db, "ABCDEF02", -1), 1);
        QCOMPARE(status(c), 1);
        // With no carrier left the count is 0, which differs from the -1 that reuseIsOneChange
        // expects for a refused change.
        QCOMPARE(ReuseTransponderCode(db, "ABCDEF02", -1), 0);
    }

    void reuseIsOneChange()
    {
        const int a = test::AddPigeon(db, {.ring = "R9", .hok = hok, .owner = owner, .status = 1});
        QVERIFY(db.exec("UPDATE Duiven SET ELCode = 'ABCDEF09' WHERE IDDuif = :id", {{":id", a}}));
        // A status that does not exist: the status change is refused, and the code stays too.
        QCOMPARE(ReuseTransponderCode(db, "ABCDEF09", 77), -1);
        QCOMPARE(elCode(db, a), QString("ABCDEF09"));
    }

    // The dialogs, with the antenna on a pseudo-terminal as the settings name it.
    void assignDialogReadsTheAntenna()
    {
        Session session;
        QVERIFY(test::OpenNewCentre(session.db(), "assign-dialog.db"));
        test::FakeAntenna antenna;
        // The dialogs find the port and line settings through SettingsStore, so pointing them at
        // the pseudo-terminal is enough.
        SettingsStore::setText("Bricon", "Poort", antenna.path());
        SettingsStore::setText("Bricon", "Settings", "9600,N,8,1");
        // The reply is arranged before the dialog opens, so it answers the dialog's first request.
        antenna.answerWith(kHighBytes);
        session.exchange().Key = "";
        QLabel* status = nullptr;
        QString shownWhileWaiting;
        // The hook runs when the dialog appears, and captures the status line's text while the
        // reader is still waiting.
        test::OnNextDialog<TransponderDialog>([&](TransponderDialog* d) {
            status = d->statusLine();
            shownWhileWaiting = status->text();
        });
        // A confirmed read makes AssignTransponder return true and leaves the code in
        // session.exchange().Value.
        QVERIFY(AssignTransponder(session, nullptr));
        QCOMPARE(session.exchange().Value.toString(), QString("FFFFFFFF"));
        QCOMPARE(antenna.requests(), QByteArray("\x1b\x03", 2));
        QVERIFY2(shownWhileWaiting.contains("Esc"), qPrintable(shownWhileWaiting));
    }

    void assignDialogTypedCodes()
    {
        Session session;
        QVERIFY(test::OpenNewCentre(session.db(), "assign-typed.db"));
        Database& d = session.db();
        const int h = test::AddHousing(d, "A");
        const int carrier = test::AddPigeon(d, {.ring = "C1", .hok = h});
        QVERIFY(d.exec("UPDATE Duiven SET ELCode = '12345678' WHERE IDDuif = :id", {{":id", carrier}}));
        test::FakeAntenna antenna;  // silent
        SettingsStore::setText("Bricon", "Poort", antenna.path());
        // The watcher records each message box's text and closes it with Return, so exec() does
        // not block on a message.
        test::MessageWatcher messages(Qt::Key_Return);
        session.exchange().Key = "CAFE0001";
        TransponderDialog dialog(session, TransponderDialog::Mode::Assign);
        dialog.reader().setTimeouts(200, 100);
        QVERIFY(dialog.openAntenna());
        QString typedLast;
        // The timer fires inside dialog.exec()'s event loop, so the keystrokes reach the running
        // dialog.
        QTimer::singleShot(50, [&] {
            MaskedEdit* field = dialog.codeField();
            field->setFocus();
            // Letters outside A-F are refused as they are typed, with a word why.
            QTest::keyClicks(field, "12g");
            QCOMPARE(field->text(), QString("12"));
            QVERIFY(!dialog.findChild<QLabel*>("lblHint")->text().isEmpty());
            // A code another pigeon carries is refused and the field is emptied.
            QTest::keyClicks(field, "345678");
            // Typing "345678" after "12" completes 12345678, which the carrier pigeon holds. The
            // code is refused with a message and the field is cleared.
            QCOMPARE(field->text(), QString(""));
            // Lower case becomes upper case; eight characters complete the dialog.
            QTest::keyClicks(field, "beef0002");
            // Read inside the callback, right after the eighth key, so the value is in place as
            // soon as the typing completes the code.
            typedLast = session.exchange().Value.toString();
        });
        dialog.exec();
        QCOMPARE(session.dialogResult(), qint16(DialogConfirmed));
        QCOMPARE(typedLast, QString("BEEF0002"));
        QVERIFY(messages.texts().join("|").contains("already a pigeon with this transponder"));
    }

    void assignDialogSilentAntennaThenEscape()
    {
        Session session;
        QVERIFY(test::OpenNewCentre(session.db(), "assign-silent.db"));
        test::FakeAntenna antenna;
        SettingsStore::setText("Bricon", "Poort", antenna.path());
        test::MessageWatcher messages(Qt::Key_Return);
        session.exchange().Key = "";
        TransponderDialog dialog(session, TransponderDialog::Mode::Assign);
        // Short timeouts make the silent antenna give up well before the timer at 600 ms.
        dialog.reader().setTimeouts(150, 100);
        QVERIFY(dialog.openAntenna());
        QTimer::singleShot(600, [&] {
            // The antenna gave up with a message; the dialog waits for the user, who can read again.
            QVERIFY(dialog.isVisible());
            QVERIFY(!dialog.reader().isWaiting());
            // The good reply is arranged before F5, so the second request gets an answer.
            antenna.answerWith(kGood);
            QTest::keyClick(&dialog, Qt::Key_F5);
        });
        dialog.exec();
        QCOMPARE(session.dialogResult(), qint16(DialogConfirmed));
        QCOMPARE(session.exchange().Value.toString(), QString("0A1B2C3D"));
        QCOMPARE(messages.texts(), QStringList({"The antenna did not answer in time !"}));
        // Two assign requests: the first one, which timed out, and the one F5 sent.
        QCOMPARE(antenna.requests(), QByteArray("\x1b\x03\x1b\x03", 4));
    }

    void escapeWhileWaitingCancels()
    {
        Session session;
        QVERIFY(test::OpenNewCentre(session.db(), "assign-escape.db"));
        test::FakeAntenna antenna;
        SettingsStore::setText("Bricon", "Poort", antenna.path());
        session.exchange().Key = "";
        TransponderDialog dialog(session, TransponderDialog::Mode::Assign);
        QVERIFY(dialog.openAntenna());
        // With the default timeouts the reader is still waiting at 100 ms, so Escape arrives while
        // a request is open.
        QTimer::singleShot(100, [&] {
            QVERIFY(dialog.reader().isWaiting());
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        dialog.exec();
        QCOMPARE(session.dialogResult(), qint16(DialogCancelled));
        QVERIFY(!dialog.reader().isOpen());  // the port is closed with the dialog
    }

    void badConfigurationCancels()
    {
        Session session;
        QVERIFY(test::OpenNewCentre(session.db(), "assign-config.db"));
        // A device that does not exist makes opening fail before any dialog is shown.
        SettingsStore::setText("Bricon", "Poort", "/dev/ttyAvolaNone");
        test::MessageWatcher messages(Qt::Key_Return);
        session.exchange().Key = "";
        QVERIFY(!AssignTransponder(session, nullptr));
        QCOMPARE(session.dialogResult(), qint16(DialogCancelled));
        // Exactly one message, the configuration warning, and the assignment is cancelled.
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.last().startsWith("There is a problem with the Bricon Configuration !\n\nPlease check"));
    }

    void reuseDialogReturnsTheStatus()
    {
        Session session;
        QVERIFY(test::OpenNewCentre(session.db(), "reuse-dialog.db"));
        test::FakeAntenna antenna;
        SettingsStore::setText("Bricon", "Poort", antenna.path());
        test::MessageWatcher messages(Qt::Key_Return);
        TransponderDialog dialog(session, TransponderDialog::Mode::Reuse);
        QVERIFY(dialog.openAntenna());
        QComboBox* statuses = dialog.statusList();
        QCOMPARE(statuses->itemText(0), QString("No change in status"));
        // The first entry means no status change and carries -1, the value ReuseTransponderCode
        // treats that way.
        QCOMPARE(statuses->itemData(0).toInt(), -1);
        QTimer::singleShot(50, [&] {
            // The frame is sent only after the request has arrived. Status 4 later comes from the
            // Deceased entry, which findText places after the first entry.
            QVERIFY(antenna.waitForRequest());
            const int dead = statuses->findText("Deceased");
            QVERIFY(dead > 0);
            statuses->setCurrentIndex(dead);
            antenna.send(kGood);
        });
        dialog.exec();
        QCOMPARE(session.dialogResult(), qint16(DialogConfirmed));
        QCOMPARE(session.exchange().Value.toString(), QString("0A1B2C3D"));
        QCOMPARE(session.exchange().Text, QString("Deceased"));
        // The dialog returns the chosen status twice: its name in Text and its id in SecondValue.
        QCOMPARE(session.exchange().SecondValue.toInt(), 4);
        QCOMPARE(antenna.requests(), QByteArray("\x1b"
                                                "AE\xa1",
                                                4));
    }

    // The reuse applied from the pigeon screen's menu: the question names the pigeon that carries
    // the code and the status it gets; OK frees the code; a code nobody carries says so.
    void reuseFromTheActionMenu()
    {
        Session session;
        QVERIFY(test::OpenNewCentre(session.db(), "reuse-menu.db"));
        Database& d = session.db();
        const int h = test::AddHousing(d, "A");
        const int jan = test::AddClient(d, "Peeters", "Jan");
        const int current = test::AddPigeon(d, {.ring = "1", .hok = h, .owner = jan});
        const int carrier = test::AddPigeon(d, {.land = "NL", .ring = "4242", .hok = h, .owner = jan});
        QVERIFY(d.exec("UPDATE Duiven SET ELCode = '0A1B2C3D' WHERE IDDuif = :id", {{":id", carrier}}));
        test::FakeAntenna antenna;
        SettingsStore::setText("Bricon", "Poort", antenna.path());
        // Terminal = 1 switches on the antenna entries of the action menu. With 0 the assign entry
        // does nothing, as assignFromTheActionMenu shows.
        session.settings().Terminal = 1;
        test::MessageWatcher messages(Qt::Key_Return);

        test::OnNextDialog<TransponderDialog>([&](TransponderDialog* t) {
            // Sold is chosen in the reuse dialog, and the carrier later holds status 2.
            t->statusList()->setCurrentIndex(t->statusList()->findText("Sold"));
            QVERIFY(antenna.waitForRequest());
            antenna.send(kGood);
        });
        QCOMPARE(RunChosenAction(session, nullptr, current, ActionReuseTransponder, {}), ActionResult::RegisterChanged);
        // The question names the carrier by country and ring, then the chosen status.
        QCOMPARE(messages.texts(), QStringList({"\nNL 4242\nStatus : Sold\n\nReuse the transponder ?"}));
        QCOMPARE(elCode(d, carrier), QString(""));
        QCOMPARE(d.scalar("SELECT IDStatus FROM Duiven WHERE IDDuif = :id", {{":id", carrier}}).toInt(), 2);

        messages.clear();
        antenna.answerWith(kGood);
        // The code no longer has a carrier, so the second run only shows the message, yet it still
        // reports RegisterChanged.
        QCOMPARE(RunChosenAction(session, nullptr, current, ActionReuseTransponder, {}), ActionResult::RegisterChanged);
        QCOMPARE(messages.texts(),
                 QStringList({"There is no longer a pigeon with this transponder in the database !"}));
    }

    void assignFromTheActionMenu()
    {
        Session session;
        QVERIFY(test::OpenNewCentre(session.db(), "assign-menu.db"));
        Database& d = session.db();
        const int h = test::AddHousing(d, "A");
        const int p = test::AddPigeon(d, {.ring = "1", .hok = h});
        test::FakeAntenna antenna;
        SettingsStore::setText("Bricon", "Poort", antenna.path());
        session.settings().Terminal = 1;
        // A frame around lower-case text is stored upper case, and the action reports
        // PigeonChanged.
        antenna.answerWith(test::AntennaFrame("c0ffee42"));
        QCOMPARE(RunChosenAction(session, nullptr, p, ActionAssignTransponder, {}), ActionResult::PigeonChanged);
        QCOMPARE(elCode(d, p), QString("C0FFEE42"));
        // Without the antenna attached the entry does nothing.
        session.settings().Terminal = 0;
        QCOMPARE(RunChosenAction(session, nullptr, p, ActionAssignTransponder, {}), ActionResult::Nothing);
        // Two bytes is a single assign request, so the call with Terminal 0 wrote nothing to the
        // antenna.
        QVERIFY(antenna.requests().size() == 2);
    }
};

// TestTransponder is declared with Q_OBJECT in this .cpp, so its meta-object code comes from the
// .moc include that follows.
AVOLA_TEST_MAIN(TestTransponder)
#include "tst_transponder.moc"
