// The system configuration screen driven from the keyboard: its panels and keys, the printer
// fields that follow the chosen printer, a printer that has gone, saving with empty fields,
// the language switch (No keeps everything, Yes saves and renames every reference list at
// once), the loft's position, the terminal dialog, the mail panel and a damaged record.
#include "DialogDriver.h"
#include "MessageWatcher.h"
#include "TestMain.h"
#include "app/core/ConfigRecord.h"
#include "app/core/SecretStore.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MaskedEdit.h"
#include "app/shell/StartSteps.h"
#include "config/screens/ConfigurationPanel.h"
#include "config/screens/MailPanel.h"
#include "config/screens/SystemConfigurationScreen.h"
#include "config/screens/TerminalSettingsDialog.h"
#include "data/core/Schema.h"
#include "data/screens/UserParameters.h"
#include "printing/core/PrinterSettings.h"
#include "printing/core/Printers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>

using namespace avola;

// Each test gets a fresh session, database and main frame from init, and loses them in cleanup.
// Tests drive the configuration screen with key clicks on whichever widget has focus. They read
// results back from the settings file, the configuration record and the session.
class TestConfigScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<Session> s;
    // Built from *s, so cleanup resets it before the session it refers to.
    std::unique_ptr<MainFrame> frame;
    // Counts up once per test, giving each test its own root folder and database (cfg1 and
    // cfg1.db, then cfg2 and cfg2.db, and so on), so no test sees files an earlier one left
    // behind.
    int fileNo = 0;

    // Shows the screen and waits for the frame to become active. It returns the current screen
    // cast to SystemConfigurationScreen, which is null if another screen is current.
    SystemConfigurationScreen* open()
    {
        ShowSystemConfiguration(*s, *frame);
        frame->show();
        frame->activateWindow();
        (void)QTest::qWaitForWindowActive(frame.get());  // not while a message asks something at once
        return qobject_cast<SystemConfigurationScreen*>(frame->currentScreen());
    }
    // Re-activates the frame before every key, since a message box answered by a watcher can leave
    // another window active. The key goes to the focused widget, or to the frame itself when
    // nothing has focus.
    void key(Qt::Key k)
    {
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : frame.get();
        QTest::keyClick(target, k);
    }
    // Finds a masked edit on the current screen by object name and fails with that name if it is
    // missing. Selecting all makes the typed text replace the contents. With an empty text nothing
    // is typed, so the field keeps what it held.
    void type(const char* field, const QString& text)
    {
        auto* f = frame->currentScreen()->findChild<MaskedEdit*>(field);
        QVERIFY2(f, field);
        f->setFocus();
        f->selectAll();
        QTest::keyClicks(f, text);
    }
    // Syncs the store first, then reads the key from the INI file through a separate QSettings, so
    // the check sees what reached the file. Keys are written "Group/Name", for example
    // "Printers/Foto".
    QString raw(const QString& key)
    {
        SettingsStore::sync();
        return QSettings(SettingsStore::fileName(), QSettings::IniFormat).value(key).toString();
    }

private slots:
    // The settings file is removed before the root is set and before the session loads its
    // parameters, so every test starts from empty settings. The schema is created before the frame
    // is built on the session.
    void init()
    {
        QFile::remove(SettingsStore::fileName());
        SettingsStore::setText("Systeem", "Root", test::TempPath(QString("cfg%1").arg(++fileNo)));
        s = std::make_unique<Session>();
        LoadSessionParameters(*s);
        QVERIFY(s->db().open(test::TempPath(QString("cfg%1.db").arg(fileNo)), OpenMode::CreateIfMissing));
        QVERIFY(CreateSchema(s->db(), 0));
        frame = std::make_unique<MainFrame>(*s);
    }
    // The catalog language goes back to 0 because the language tests switch the shared
    // TextCatalog, which outlives the session.
    void cleanup()
    {
        frame.reset();
        s.reset();
        TextCatalog::instance().setLanguage(0);
    }

    void opensWithItsKeysAndTitle()
    {
        auto* screen = open();
        QVERIFY(screen);
        QCOMPARE(frame->headerTitle(), QString("SYSTEM CONFIGURATION"));
        ConfigurationPanel* panel = screen->configurationPanel();
        QCOMPARE(QApplication::focusWidget(), panel->firstField());
        // The printer lists: "(No Printer)", the installed printers, our PDF printer.
        QComboBox* document = panel->printerList(LogicalPrinter::Document);
        // With nothing stored, the list shows the no-printer entry first and selected, and the PDF
        // printer last.
        QCOMPARE(document->itemText(0), NoPrinterName());
        QCOMPARE(document->itemText(document->count() - 1), QString(kAvolaPdfPrinter));
        QCOMPARE(document->currentIndex(), 0);
        // Copies, resolution and colour only with a printer.
        QVERIFY(!screen->findChild<MaskedEdit*>("txtKopieDocument")->isEnabled());
        // Choosing the last entry, the PDF printer, enables that printer's copies field.
        document->setCurrentIndex(document->count() - 1);
        QVERIFY(screen->findChild<MaskedEdit*>("txtKopieDocument")->isEnabled());
        // Option 3 is the German choice that languageGermanRenamesTheListsInGerman clicks.
        QVERIFY(panel->languageOption(3)->isEnabled());
        QVERIFY(!screen->findChild<QPushButton*>("cmdPedigree")->isEnabled());  // not built yet
        // The defaults button is shown only for a damaged record; see damagedRecordSaidSoAndKept.
        QVERIFY(!screen->findChild<QPushButton*>("cmdDefaults")->isVisible());

        // F6 shows the mail panel with focus on the server field, and F2 returns to the
        // configuration panel's first field.
        key(Qt::Key_F6);
        QVERIFY(screen->showsMail());
        QCOMPARE(QApplication::focusWidget(), screen->findChild<MaskedEdit*>("txtServer"));
        key(Qt::Key_F2);
        QVERIFY(!screen->showsMail());
        QCOMPARE(QApplication::focusWidget(), panel->firstField());
        // Escape closes the screen without saving, so the record file is either absent or still
        // empty.
        key(Qt::Key_Escape);
        QCOMPARE(frame->screenCount(), 0);
        QVERIFY(!QFile::exists(configRecordPath()) || QFile(configRecordPath()).size() == 0);
    }

    void saveWithEmptyFieldsStoresTheDefaults()
    {
        auto* screen = open();
        QComboBox* photo = screen->configurationPanel()->printerList(LogicalPrinter::Foto);
        // The PDF printer is looked up by its item data rather than by its position in the list.
        photo->setCurrentIndex(photo->findData(QString(kAvolaPdfPrinter)));
        type("txtKopieFoto", "0");
        type("txtMile", "");
        // F10 saves and closes. Copies "0" is stored as "1", and an empty mile length as 1609, the
        // same rules that Copies and MileLength follow in tst_configuration.
        key(Qt::Key_F10);
        QCOMPARE(frame->screenCount(), 0);
        QCOMPARE(raw("Printers/Foto"), QString(kAvolaPdfPrinter));
        QCOMPARE(raw("Printers/KopieFoto"), QString("1"));
        QCOMPARE(ReadConfigRecord().MetresPerMile, 1609);
        // The session's printer follows the save without being reloaded.
        QCOMPARE(s->printer(LogicalPrinter::Foto).DeviceName, QString(kAvolaPdfPrinter));
    }

    void printerThatHasGoneShowsAsMissing()
    {
        // A device name that is not installed here is stored before the session loads its
        // printers, so the screen has to show a name it cannot find.
        SettingsStore::setText("Printers", "Lijst", "Kyocera_Loft");
        LoadPrinterSettings(*s);
        auto* screen = open();
        QComboBox* listing = screen->configurationPanel()->printerList(LogicalPrinter::Lijst);
        // The missing printer sits at index 1, right after the no-printer entry, marked "(not
        // installed)", and a visible label names it.
        QCOMPARE(listing->currentIndex(), 1);
        QCOMPARE(listing->currentText(), QString("Kyocera_Loft (not installed)"));
        auto* note = screen->findChild<QLabel*>("lblPrinterMissing");
        QVERIFY(note->isVisible());
        QVERIFY(note->text().contains("Kyocera_Loft"));
        // Saving without touching the list.
        key(Qt::Key_F10);
        // Kept, not silently turned into another printer or into none.
        QCOMPARE(raw("Printers/Lijst"), QString("Kyocera_Loft"));
    }

    void loftPositionAndLetterhead()
    {
        auto* screen = open();
        // X is typed with a comma and Y with a point, and both parse.
        type("txtX", "-73,985656");
        type("txtY", "40.748");
        type("txtCompanyName", "Duivencentrum De Vlucht");
        type("txtAdres2", "2400 Mol");
        key(Qt::Key_F10);
        QCOMPARE(frame->screenCount(), 0);
        // The record keeps floats, so the values are compared with float literals.
        const ConfigRecord r = ReadConfigRecord();
        QCOMPARE(r.LoftX, -73.985656f);
        QCOMPARE(r.LoftY, 40.748f);
        QCOMPARE(r.CompanyName, QString("Duivencentrum De Vlucht"));
        QCOMPARE(r.AddressLine[1], QString("2400 Mol"));
        // Opened again, the position shows as stored.
        screen = open();
        const QChar sep = s->decimalSeparator();
        QCOMPARE(screen->findChild<MaskedEdit*>("txtX")->text(), FormatDegrees(r.LoftX, sep));
        QCOMPARE(screen->findChild<MaskedEdit*>("txtY")->text(), QString("40") + sep + "748");
    }

    void positionOutOfRangeIsRefused()
    {
        auto* screen = open();
        // The watcher answers the refusal with Return. Latitude 95 is past the 90 limit.
        test::MessageWatcher watcher(Qt::Key_Return);
        type("txtY", "95");
        key(Qt::Key_F10);
        QTRY_COMPARE(watcher.count(), 1);
        QVERIFY(watcher.last().contains("latitude"));
        // The screen stays open, and the frame is re-activated so that focus can return to txtY;
        // no record is written.
        QCOMPARE(frame->screenCount(), 1);
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        QCOMPARE(QApplication::focusWidget(), screen->findChild<MaskedEdit*>("txtY"));
        QVERIFY(!QFile::exists(configRecordPath()) || QFile(configRecordPath()).size() == 0);
    }

    void languageNoKeepsEverything()
    {
        auto* screen = open();
        type("txtAdres1", "Kerkstraat 1");
        // N declines the prompt.
        test::MessageWatcher watcher(Qt::Key_N);
        screen->configurationPanel()->languageOption(1)->click();
        QTRY_COMPARE(watcher.count(), 1);
        QVERIFY(watcher.last().startsWith("Changing the language will save the changes made !\n\nSave changes ?"));
        // Declining keeps option 0 checked, the session language at 0 and the typed address
        // unsaved. Colour row 5 still shows its English column.
        QVERIFY(screen->configurationPanel()->languageOption(0)->isChecked());
        QCOMPARE(s->settings().Taal, 0);
        QVERIFY(ReadConfigRecord().AddressLine[0].isEmpty());
        QCOMPARE(s->db().scalar("SELECT Kleur FROM Kleur WHERE IDkleur = 5").toString(),
                 s->db().scalar("SELECT KleurEN FROM Kleur WHERE IDkleur = 5").toString());
    }

    void languageYesSavesAndRenamesAtOnce()
    {
        auto* screen = open();
        type("txtAdres1", "Kerkstraat 1");
        // J accepts the prompt: the language goes to the settings and the session, and the typed
        // address is written to the record at the same time.
        test::MessageWatcher watcher(Qt::Key_J);
        screen->configurationPanel()->languageOption(1)->click();
        QTRY_COMPARE(watcher.count(), 1);
        QCOMPARE(s->settings().Taal, 1);
        QCOMPARE(raw("Systeem/Taal"), QString("1"));
        QCOMPARE(ReadConfigRecord().AddressLine[0], QString("Kerkstraat 1"));
        // Every reference list's display column, at once.
        const char* tables[][3] = {{"Kleur", "Kleur", "KleurNL"},
                                   {"Geslacht", "Geslacht", "GeslachtNL"},
                                   {"Status", "Status", "StatusNL"},
                                   {"Regio", "Regio", "RegioNL"},
                                   {"Kategorie", "Kategorie", "KategorieNL"}};
        // Counts, for each table, the rows whose display column differs from its Dutch column,
        // with coalesce making NULL equal to ''. Zero means every row was renamed.
        for (const auto& t : tables) {
            const QString differ = s->db()
                                       .scalar(QString("SELECT count(*) FROM %1 WHERE coalesce(%2, '') <> "
                                                       "coalesce(%3, '')")
                                                   .arg(t[0], t[1], t[2]))
                                       .toString();
            QCOMPARE(differ, QString("0"));
        }
        // The calendar month names follow the switch, compared with Text(1171, …) as evaluated
        // after it.
        QCOMPARE(s->calendar().Months.value(1), Text(1171, "January"));
        QCOMPARE(TextCatalog::instance().language(), 1);
        // The screen opens anew in Dutch.
        QTRY_VERIFY(frame->currentScreen() != screen);
        auto* reopened = qobject_cast<SystemConfigurationScreen*>(frame->currentScreen());
        QVERIFY(reopened);
        QCOMPARE(frame->headerTitle(), QString("SYSTEEMCONFIGURATIE"));
        QVERIFY(reopened->configurationPanel()->languageOption(1)->isChecked());
        QCOMPARE(reopened->findChild<QPushButton*>("cmdSave")->text(), QString("Opslaan  [F10]"));
    }

    // German has reference lists of its own, so a centre can choose it like the others.
    void languageGermanRenamesTheListsInGerman()
    {
        auto* screen = open();
        // J accepts; Kleur then equals KleurD on every row.
        test::MessageWatcher watcher(Qt::Key_J);
        screen->configurationPanel()->languageOption(3)->click();
        QTRY_COMPARE(watcher.count(), 1);
        QCOMPARE(s->settings().Taal, 3);
        QCOMPARE(s->db().scalar("SELECT count(*) FROM Kleur WHERE coalesce(Kleur, '') <> coalesce(KleurD, '')").toInt(),
                 0);
        // Row 5 differing from English shows the lists went to German, not back to the default.
        QVERIFY(s->db().scalar("SELECT Kleur FROM Kleur WHERE IDkleur = 5").toString() !=
                s->db().scalar("SELECT KleurEN FROM Kleur WHERE IDkleur = 5").toString());
        QCOMPARE(TextCatalog::instance().language(), 3);
    }

    void terminalDialogFromTheKeyboard()
    {
        open();
        // The handler runs when F5 opens the dialog. Space on boxes 0 and 2 sets bits 1 and 4,
        // giving 5 (see terminalBits in tst_configuration), and F10 saves.
        test::OnNextDialog<TerminalSettingsDialog>([](TerminalSettingsDialog* d) {
            QTest::keyClick(d->box(0), Qt::Key_Space);
            d->box(2)->setFocus();
            QTest::keyClick(d->box(2), Qt::Key_Space);
            QTest::keyClick(d->box(2), Qt::Key_F10);
        });
        key(Qt::Key_F5);
        QCOMPARE(raw("Systeem/Terminal"), QString("5"));
        QCOMPARE(s->settings().Terminal, 5);
        // Escape leaves it as it was.
        test::OnNextDialog<TerminalSettingsDialog>([](TerminalSettingsDialog* d) {
            QTest::keyClick(d->box(0), Qt::Key_Space);
            QTest::keyClick(d->box(0), Qt::Key_Escape);
        });
        key(Qt::Key_F5);
        QCOMPARE(s->settings().Terminal, 5);
    }

    void userSettingsOpensTheUserParameters()
    {
        open();
        // F3 replaces the current screen with the user parameters screen.
        key(Qt::Key_F3);
        QVERIFY(qobject_cast<UserParametersScreen*>(frame->currentScreen()));
    }

    void mailPanelKeepsThePasswordOutOfTheSettings()
    {
        auto* screen = open();
        key(Qt::Key_F6);
        type("txtServer", "smtp.example.be");
        type("txtUser", "centre");
        // The password field comes from the panel rather than from type(), which only finds masked
        // edits by name. It is filled with direct key clicks.
        auto* password = screen->mailPanel()->passwordField();
        password->setFocus();
        QTest::keyClicks(password, "Geheim'42");
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        type("txtSender", "info@example.be");
        // Set before F10 so that any message during the save is answered with Return. The check at
        // the end applies only when no keyring is available.
        test::MessageWatcher watcher(Qt::Key_Return);
        key(Qt::Key_F10);
        QCOMPARE(frame->screenCount(), 0);
        QCOMPARE(raw("Mail/Server"), QString("smtp.example.be"));
        QCOMPARE(raw("Mail/User"), QString("centre"));
        // The whole INI file is read raw, so the password must not appear anywhere in it, under
        // any key.
        QFile ini(SettingsStore::fileName());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(!ini.readAll().contains("Geheim"));
        // Kept as typed, the apostrophe too, where the status letters will look for it.
        QCOMPARE(ReadMailPassword(s->secrets(), ReadMailSettings()), QString("Geheim'42"));
        if (!s->secrets().keyringAvailable()) QVERIFY(watcher.last().contains("only until the program closes"));
    }

    void badSenderAddressIsRefused()
    {
        auto* screen = open();
        key(Qt::Key_F6);
        // A sender without "@" is refused: the screen stays on the mail panel and focus goes back
        // to txtSender.
        type("txtSender", "info.example.be");
        test::MessageWatcher watcher(Qt::Key_Return);
        key(Qt::Key_F10);
        QTRY_COMPARE(watcher.count(), 1);
        QCOMPARE(frame->screenCount(), 1);
        QVERIFY(screen->showsMail());
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        QCOMPARE(QApplication::focusWidget(), screen->findChild<MaskedEdit*>("txtSender"));
    }

    void damagedRecordSaidSoAndKept()
    {
        // The bytes are written before the session reads the record, so ReadComplete is false when
        // the screen opens.
        const QByteArray damaged = QByteArray::fromHex("0500414243") + QByteArray("\xff\xff", 2);
        {
            QFile f(configRecordPath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(damaged);
        }
        s->config() = ReadConfigRecord();
        QVERIFY(!s->config().ReadComplete);
        // N to the opening question leaves the record read-only: the defaults button and the
        // damaged label show, and the address fields are disabled.
        test::MessageWatcher watcher(Qt::Key_N);
        auto* screen = open();
        QTRY_COMPARE(watcher.count(), 1);
        QVERIFY(watcher.last().contains("could not be read completely"));
        QVERIFY(!screen->recordWritable());
        QVERIFY(screen->findChild<QPushButton*>("cmdDefaults")->isVisible());
        QVERIFY(screen->findChild<QLabel*>("lblDamaged")->isVisible());
        QVERIFY(!screen->findChild<MaskedEdit*>("txtAdres1")->isEnabled());
        // From here the watcher answers Return. F10 then brings a second message, and the file
        // keeps its damaged bytes exactly.
        watcher.answer(Qt::Key_Return);
        key(Qt::Key_F10);
        QTRY_COMPARE(watcher.count(), 2);
        QVERIFY(watcher.last().contains("was not"));
        QFile f(configRecordPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), damaged);
    }

    void damagedRecordStartedFromDefaults()
    {
        const QByteArray damaged = QByteArray("\x30\x00garbage", 9);
        {
            QFile f(configRecordPath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(damaged);
        }
        s->config() = ReadConfigRecord();
        // J starts from defaults: the fields are enabled and empty, and QTRY allows writability to
        // change after the message closes.
        test::MessageWatcher watcher(Qt::Key_J);
        auto* screen = open();
        QTRY_COMPARE(watcher.count(), 1);
        QTRY_VERIFY(screen->recordWritable());
        QVERIFY(screen->findChild<MaskedEdit*>("txtAdres1")->isEnabled());
        QCOMPARE(screen->findChild<MaskedEdit*>("txtCompanyName")->text(), QString());
        type("txtCompanyName", "Nieuw Centrum");
        key(Qt::Key_F10);
        QCOMPARE(frame->screenCount(), 0);
        // After saving, the new record reads completely and the damaged bytes are kept unchanged
        // at damagedConfigRecordPath.
        QVERIFY(ReadConfigRecord().ReadComplete);
        QCOMPARE(ReadConfigRecord().CompanyName, QString("Nieuw Centrum"));
        QFile kept(damagedConfigRecordPath());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), damaged);
    }
};

AVOLA_TEST_MAIN(TestConfigScreen)
#include "tst_configscreen.moc"
