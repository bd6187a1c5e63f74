// The message box's keys and answers: every confirmation of the program relies on them.
#include "MessageWatcher.h"
#include "TestMain.h"
#include "app/core/Texts.h"
#include "app/screens/MessageBox.h"

#include <QLabel>
#include <QPushButton>

using namespace avola;

class TestMessageBox : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a box code, one key click and the value pressed() must return afterwards. The
    // row names show that, for these codes, 6 and 7 are Yes and No and 1 and 2 are OK and Cancel.
    // Escape therefore answers No on a Yes/No box, Cancel on OK/Cancel, and OK on a box with only
    // OK.
    void keys_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer");  // 0: the box stays open
        QTest::newRow("Yes/No Escape -> No") << 36 << int(Qt::Key_Escape) << 7;
        QTest::newRow("Yes/No J -> Yes") << 36 << int(Qt::Key_J) << 6;
        QTest::newRow("Yes/No N -> No") << 36 << int(Qt::Key_N) << 7;
        // Enter has no default button to press on a Yes/No box, so only J, N or Escape can close
        // it.
        QTest::newRow("Yes/No Enter does nothing") << 36 << int(Qt::Key_Return) << 0;
        QTest::newRow("Yes/No other key ignored") << 36 << int(Qt::Key_X) << 0;
        QTest::newRow("OK Escape -> OK") << 48 << int(Qt::Key_Escape) << 1;
        QTest::newRow("OK Enter -> OK") << 48 << int(Qt::Key_Return) << 1;
        QTest::newRow("OK J -> OK") << 64 << int(Qt::Key_J) << 1;
        // N is not a key of a single-button box, so it leaves the box open.
        QTest::newRow("OK N ignored") << 48 << int(Qt::Key_N) << 0;
        QTest::newRow("OK/Cancel Escape -> Cancel") << 1 << int(Qt::Key_Escape) << 2;
        QTest::newRow("OK/Cancel Enter -> OK") << 1 << int(Qt::Key_Enter) << 1;
        QTest::newRow("code 0 Escape -> OK") << 0 << int(Qt::Key_Escape) << 1;
    }
    void keys()
    {
        QFETCH(int, code);
        QFETCH(int, key);
        QFETCH(int, answer);
        // The empty last argument gives no see-also callback, so only the answer buttons are
        // created.
        MessageBoxDialog box(QStringLiteral("Remove the colour ?"), code, ManagementTitle(), {});
        box.show();
        QTest::keyClick(&box, Qt::Key(key));
        QCOMPARE(box.pressed(), answer);
        // An answering key closes the box and an ignored one leaves it visible, so visibility must
        // be the opposite of "answered".
        QCOMPARE(box.isVisible(), answer == 0);
    }

    // Each row lists the push-button captions, with & marking the underlined letter, and whether
    // the imgIcon label carries a pixmap. Codes 0 and 1 draw no icon, while 36, 48, 16 and 64 do.
    void buttonsAndIcons_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<bool>("icon");
        QTest::newRow("0: OK, no icon") << 0 << QStringList{"&OK"} << false;
        QTest::newRow("36: Yes/No, question") << 36 << QStringList{"&Yes", "&No"} << true;
        QTest::newRow("1: OK/Cancel") << 1 << QStringList{"&OK", "&Cancel"} << false;
        // Per the row name, code 5 gets Yes and No rather than OK and Cancel when both could
        // apply.
        QTest::newRow("5: Yes/No wins over OK/Cancel") << 5 << QStringList{"&Yes", "&No"} << false;
        QTest::newRow("48: OK, exclamation") << 48 << QStringList{"&OK"} << true;
        QTest::newRow("16: critical") << 16 << QStringList{"&OK"} << true;
        QTest::newRow("64: information") << 64 << QStringList{"&OK"} << true;
    }
    void buttonsAndIcons()
    {
        QFETCH(int, code);
        QFETCH(QStringList, buttons);
        QFETCH(bool, icon);
        // The box is never shown: the constructor alone must build the buttons and the icon.
        MessageBoxDialog box(QStringLiteral("Text"), code, QString(), {});
        QStringList shown;
        for (auto* b : box.findChildren<QPushButton*>()) shown << b->text();
        // QStringList comparison is order-sensitive, so the buttons must be found among the
        // children in the listed order.
        QCOMPARE(shown, buttons);
        auto* img = box.findChild<QLabel*>(QStringLiteral("imgIcon"));
        // The imgIcon label must exist for every code, even those without an icon; only whether
        // its pixmap is null is judged.
        QCOMPARE(!img->pixmap().isNull(), icon);
    }

    // The buttons speak the interface language; their underlined letter answers, and J and N
    // answer in every language as they always have.
    void buttonsInTheInterfaceLanguage_data()
    {
        QTest::addColumn<int>("taal");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("answer");  // 0: the box stays open
        // taal 0 to 3 are English, Dutch, French and German, as the row names show. Each list is
        // the caption pair the Yes/No box must show in that language.
        const QStringList en{"&Yes", "&No"}, nl{"&Ja", "&Nee"}, fr{"&Oui", "&Non"}, de{"&Ja", "&Nein"};
        QTest::newRow("English Y") << 0 << en << int(Qt::Key_Y) << 0 << 6;
        QTest::newRow("English Alt+Y") << 0 << en << int(Qt::Key_Y) << int(Qt::AltModifier) << 6;
        QTest::newRow("English J") << 0 << en << int(Qt::Key_J) << 0 << 6;
        QTest::newRow("English N") << 0 << en << int(Qt::Key_N) << 0 << 7;
        QTest::newRow("Dutch J") << 1 << nl << int(Qt::Key_J) << 0 << 6;
        // In Dutch, Y is neither an underlined letter nor J or N, so the box stays open.
        QTest::newRow("Dutch Y ignored") << 1 << nl << int(Qt::Key_Y) << 0 << 0;
        QTest::newRow("French O") << 2 << fr << int(Qt::Key_O) << 0 << 6;
        QTest::newRow("French J") << 2 << fr << int(Qt::Key_J) << 0 << 6;
        QTest::newRow("French N") << 2 << fr << int(Qt::Key_N) << 0 << 7;
        QTest::newRow("German J") << 3 << de << int(Qt::Key_J) << 0 << 6;
        QTest::newRow("German N") << 3 << de << int(Qt::Key_N) << 0 << 7;
        QTest::newRow("German Escape") << 3 << de << int(Qt::Key_Escape) << 0 << 7;
    }
    void buttonsInTheInterfaceLanguage()
    {
        QFETCH(int, taal);
        QFETCH(QStringList, buttons);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, answer);
        // The language is set only for the constructor and put back to 0 before any check. A
        // failing QCOMPARE returns early, and resetting first keeps the later tests in English;
        // the captions stay as they were when the box was built.
        TextCatalog::instance().setLanguage(taal);
        MessageBoxDialog box(QStringLiteral("Remove the colour ?"), 36, ManagementTitle(), {});
        TextCatalog::instance().setLanguage(0);
        QStringList shown;
        for (auto* b : box.findChildren<QPushButton*>()) shown << b->text();
        QCOMPARE(shown, buttons);
        box.show();
        // An Alt+letter shortcut only fires in the active window, so the click waits until the box
        // is active.
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QTest::keyClick(&box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Alt and the letter press the button as its shortcut does: after the button is seen down.
        QTRY_COMPARE(box.pressed(), answer);
    }

    // French O answers OK because OK's underlined letter is O. German J answers OK because J works
    // in every language.
    void okCancelInTheInterfaceLanguage_data()
    {
        QTest::addColumn<int>("taal");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer");
        QTest::newRow("English C") << 0 << QStringList{"&OK", "&Cancel"} << int(Qt::Key_C) << 2;
        QTest::newRow("Dutch A") << 1 << QStringList{"&OK", "&Annuleer"} << int(Qt::Key_A) << 2;
        QTest::newRow("French O") << 2 << QStringList{"&OK", "&Annuler"} << int(Qt::Key_O) << 1;
        QTest::newRow("German J is OK") << 3 << QStringList{"&OK", "&Abbrechen"} << int(Qt::Key_J) << 1;
    }
    void okCancelInTheInterfaceLanguage()
    {
        QFETCH(int, taal);
        QFETCH(QStringList, buttons);
        QFETCH(int, key);
        QFETCH(int, answer);
        TextCatalog::instance().setLanguage(taal);
        MessageBoxDialog box(QStringLiteral("Print ?"), 1, ManagementTitle(), {});
        TextCatalog::instance().setLanguage(0);
        QStringList shown;
        for (auto* b : box.findChildren<QPushButton*>()) shown << b->text();
        QCOMPARE(shown, buttons);
        box.show();
        // Unlike the Yes/No test, there is no wait for activation and no retry: a plain letter
        // must answer at once.
        QTest::keyClick(&box, Qt::Key(key));
        QCOMPARE(box.pressed(), answer);
    }

    // MnemonicLetter returns the character after the first single &, in upper case ("Ja&nee" gives
    // N). A doubled && is a literal ampersand and is skipped. No & at all, or a & at the very end,
    // gives a null QChar.
    void mnemonicLetter_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("letter");
        QTest::newRow("first") << "&Oui"
                               << "O";
        QTest::newRow("inside, lower case") << "Ja&nee"
                                            << "N";
        QTest::newRow("doubled ampersand is a plain one") << "A && &B"
                                                          << "B";
        QTest::newRow("none") << "OK"
                              << "";
        QTest::newRow("trailing ampersand") << "OK&"
                                            << "";
    }
    void mnemonicLetter()
    {
        QFETCH(QString, caption);
        QFETCH(QString, letter);
        const QChar c = MnemonicLetter(caption);
        // A null QChar becomes an empty QString, so the "none" rows compare equal to "".
        QCOMPARE(c.isNull() ? QString() : QString(c), letter);
    }

    void seeAlsoButtonOpensTheScreenAndStaysOpen()
    {
        int opened = 0;
        // The lambda holds opened by reference; this is valid because the box, and any call it
        // makes, ends within this function.
        MessageBoxDialog box(QStringLiteral("Text"), 48, QString(), [&](QWidget*) { ++opened; });
        box.show();
        QVERIFY(box.findChild<QPushButton*>(QStringLiteral("cmdZie")));
        // Z must call the see-also callback exactly once without answering, so the box is still
        // visible and can then be closed with Return, giving 1.
        QTest::keyClick(&box, Qt::Key_Z);
        QCOMPARE(opened, 1);
        QVERIFY(box.isVisible());
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(box.pressed(), 1);
    }

    void showMessageReturnsTheAnswer()
    {
        // J is queued for the first box only: the second box, asked without a title, answers 7.
        test::MessageWatcher watcher;
        watcher.answer(Qt::Key_J);
        QCOMPARE(ShowMessage(QStringLiteral("Exit Manager ?"), 36, QStringLiteral("Manager")), 6);
        // last() returns the text of the box just answered, so the text reached the dialog
        // unchanged.
        QCOMPARE(watcher.last(), QStringLiteral("Exit Manager ?"));
        QCOMPARE(ShowMessage(QStringLiteral("Again ?"), 36), 7);  // fallback Escape
    }

    // LayoutMessageText breaks the text to the font's metrics and updates w and h by reference,
    // within the limits 900 and 700.
    void layout()
    {
        QFont f;
        f.setPointSizeF(11.25);
        const QFontMetrics fm(f);
        const QString words = QStringLiteral("word ").repeated(200).trimmed();
        int w = 300, h = 40;
        const QString wrapped = LayoutMessageText(words, fm, w, h, 900, 700);
        // 200 words at 11.25 pt cannot fit in 300 px, so w grows to the 900 limit.
        QCOMPARE(w, 900);  // widened, but not beyond the limit
        const QStringList lines = wrapped.split(QLatin1Char('\n'));
        QVERIFY(lines.size() > 1);
        for (const QString& l : lines) QVERIFY(fm.horizontalAdvance(l) <= w);
        // Breaks fall only at spaces: replacing each newline with a space restores the text, so no
        // word is lost or split.
        QCOMPARE(QString(wrapped).replace(QLatin1Char('\n'), QLatin1Char(' ')), words);
        QVERIFY(h > 40 && h <= 700);

        w = 300, h = 40;
        // A carriage return is taken as a line break and written as a newline. A short text leaves
        // w at 300: the width grows only when needed.
        QCOMPARE(LayoutMessageText(QStringLiteral("One\rTwo"), fm, w, h, 900, 700), QStringLiteral("One\nTwo"));
        QCOMPARE(w, 300);
        w = 300, h = 40;
        // An empty line between paragraphs is kept.
        QCOMPARE(LayoutMessageText(QStringLiteral("First\n\nSecond"), fm, w, h, 900, 700),
                 QStringLiteral("First\n\nSecond"));
    }
};

AVOLA_TEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
