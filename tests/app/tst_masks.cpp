// The mask codes of the edit fields: what each code lets through, the decimal rules, the
// text a field gets back when it is left, and the masked field that every screen uses.
#include "TestMain.h"
#include "app/core/Masks.h"
#include "app/screens/MaskedEdit.h"

#include <QClipboard>
#include <QGuiApplication>

#include <QVBoxLayout>

using namespace avola;

namespace {
// The character that an apostrophe is turned into in every field, typed, pasted or set.
const QString kAcute = QString(QChar(kAcuteAccent));

// Types text as a keyboard would, accented letters included (keyClicks knows ASCII only).
void type(QWidget* w, const QString& text)
{
    // The key code is taken from the upper-case letter, as for a real key; letters outside ASCII
    // get Key_unknown and arrive only through the event's text.
    for (QChar c : text) {
        const QChar u = c.toUpper();
        const auto key = u.unicode() < 128 ? Qt::Key(u.unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, w, key, QString(c), Qt::NoModifier);
    }
}
}  // namespace

class TestMasks : public QObject {
    Q_OBJECT
private slots:
    void filterKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("selection");
        QTest::addColumn<QString>("separator");
        // One test row is made per call; the selection defaults to 0 and the separator to a comma.
        QTest::addColumn<QString>("result");  // the character that gets through; empty: refused

        const auto row = [](const char* name, const QString& text, const char* mask, const QString& typed,
                            const QString& result, int selection = 0, const char* separator = ",") {
            QTest::newRow(name) << text << QString::fromLatin1(mask) << typed << selection
                                << QString::fromLatin1(separator) << result;
        };
        // Every field.
        row("apostrophe, no mask", "", "", "'", kAcute);
        // An apostrophe passes even under /NS, which refuses spaces, because it is changed to the
        // accent first.
        row("apostrophe under /> /NS ", "AB", "/> /NS ", "'", kAcute);
        row("no mask takes anything", "x", "", "%", "%");
        // Upper case.
        row("/> a", "", "/> ", "a", "A");
        row("/> e acute", "", "/> ", QStringLiteral("é"), QStringLiteral("É"));
        row("/> c cedilla", "", "/> ", QStringLiteral("ç"), QStringLiteral("Ç"));
        row("/> e diaeresis", "", "/> ", QStringLiteral("ë"), QStringLiteral("Ë"));
        row("/> /NS a", "B", "/> /NS ", "a", "A");
        row("/> /NS space refused", "B", "/> /NS ", " ", "");
        // Number and character sets.
        row("/N digit", "1", "/N ", "7", "7");
        row("/N letter refused", "1", "/N ", "a", "");
        row("/N minus refused", "", "/N ", "-", "");
        // Mask codes are matched with their trailing space, so "/N- " does not count as /N: it
        // lets a minus through and refuses letters.
        row("/N- is not /N ", "", "/N- ", "-", "-");
        row("/N- letter refused", "", "/N- ", "x", "");
        row("/NEG minus in empty field", "", "/NEG ", "-", "-");
        row("/NEG minus in blank field", "  ", "/NEG ", "-", "-");
        row("/NEG minus after a digit refused", "4", "/NEG ", "-", "");
        row("/NEG digit", "4", "/NEG ", "5", "5");
        row("/D slash", "12", "/D ", "/", "/");
        row("/D dash", "12", "/D ", "-", "-");
        row("/D letter refused", "12", "/D ", "a", "");
        row("/TIME colon", "12", "/TIME ", ":", ":");
        row("/TIME point refused", "12", "/TIME ", ".", "");
        row("/TEL plus", "", "/TEL ", "+", "+");
        row("/TEL space", "09", "/TEL ", " ", " ");
        row("/TEL letter refused", "09", "/TEL ", "a", "");
        row("/KK dash", "1", "/KK ", "-", "-");
        row("/KK slash refused", "1", "/KK ", "/", "");
        row("/NC bracket", "", "/NC ", "(", "(");
        row("/NC letter refused", "", "/NC ", "a", "");
        row("/Q question mark", "", "/Q ", "?", "?");
        row("/Q point refused", "", "/Q ", ".", "");
        // /NS without /> keeps the letter's case.
        row("/NS letter kept as typed", "", "/NS ", "a", "a");
        row("/NS space refused", "a", "/NS ", " ", "");
        row("/C space refused", "a", "/C ", " ", "");
        row("/K lower-case letter kept", "", "/K ", "a", "a");
        row("/K digit refused", "", "/K ", "1", "");
        // /K lets through only plain letters; digits and accented letters are refused.
        row("/K accented letter refused", "", "/K ", QStringLiteral("é"), "");
        row("/NP space", "a", "/NP ", " ", " ");
        row("/NP digit", "a", "/NP ", "3", "3");
        row("/NP dash refused", "a", "/NP ", "-", "");
        row("/EMAIL at sign", "jan", "/EMAIL ", "@", "@");
        row("/EMAIL underscore", "jan", "/EMAIL ", "_", "_");
        row("/EMAIL lower case kept", "", "/EMAIL ", "j", "j");
        row("/EMAIL space refused", "jan", "/EMAIL ", " ", "");
        row("/EMAIL exclamation refused", "jan", "/EMAIL ", "!", "");
        row("/BTW capital", "BE", "/BTW ", "B", "B");
        row("/BTW lower case refused", "BE", "/BTW ", "b", "");
        // Under /> the letter is upper-cased before /BTW checks it, so a lower-case letter gets
        // through as a capital.
        row("/> /BTW lower case upper-cased", "BE", "/> /BTW ", "b", "B");
        // /DAT adds no limit of its own, and /> still upper-cases.
        row("/DAT /> only upper-cases", "", "/DAT /> ", "a", "A");
        row("/HEX has no effect", "", "/HEX ", "z", "z");
        row("/REK has no effect", "", "/REK ", "#", "#");
        // "/TL0186 " beside a mask adds no limit of its own; the /N still refuses the letter.
        row("caption number beside a mask", "", "/TL0186 /N ", "a", "");
        // Decimal numbers.
        row("/S digit", "12", "/S ", "3", "3");
        row("/S letter refused", "12", "/S ", "a", "");
        row("/S first point accepted", "12", "/S ", ".", ".");
        // Either a comma or a point counts as a decimal separator here, and only one is allowed in
        // the text.
        row("/S second comma refused", "12,5", "/S ", ",", "");
        row("/S second point refused", "12,5", "/S ", ".", "");
        // Selection 4 covers the whole of "12,5", so the old separator is about to be replaced and
        // a new one is accepted.
        row("/S point over the whole text", "12,5", "/S ", ".", ".", 4);
        // 12,50 already has two decimals; the limit counts decimals in the whole text, so the
        // cursor position plays no part.
        row("/S /DP2 12,50 cursor inside", "12,50", "/S /DP2 ", "3", "");
        // Replacing 2 characters of 12,50 still leaves two decimals, so the digit is refused.
        row("/S /DP2 12,50 part selected", "12,50", "/S /DP2 ", "3", "", 2);
        // A selection of all 5 characters replaces the full text, so the digit is accepted.
        row("/S /DP2 12,50 whole text selected", "12,50", "/S /DP2 ", "3", "3", 5);
        row("/S /DP2 12,5 room for one more", "12,5", "/S /DP2 ", "3", "3");
        row("/S /DP1 12,5 full", "12,5", "/S /DP1 ", "3", "");
        // With a point as separator, "12.50" has two decimals and is full.
        row("/S /DP2 with a point separator", "12.50", "/S /DP2 ", "3", "", 0, ".");
        // With a point as separator, "12,50" has no decimals, so there is room.
        row("/S /DP2 a comma is no separator here", "12,50", "/S /DP2 ", "3", "3", 0, ".");
        row("/S /DP2 empty field", "", "/S /DP2 ", "7", "7");
    }
    void filterKey()
    {
        QFETCH(QString, text);
        QFETCH(QString, mask);
        QFETCH(QString, typed);
        QFETCH(int, selection);
        QFETCH(QString, separator);
        QFETCH(QString, result);
        // The key is passed by reference because FilterKey may change it, as with upper case or
        // the apostrophe.
        QChar key = typed.at(0);
        const bool accepted = FilterKey(text, mask, key, selection, separator.at(0));
        QCOMPARE(accepted, !result.isEmpty());
        if (accepted) QCOMPARE(QString(key), result);
    }

    void typedKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("result");
        // For /S, a typed point or comma becomes the session's separator, either way round.
        QTest::newRow("/S point shown as comma") << "12"
                                                 << "/S "
                                                 << "."
                                                 << ","
                                                 << ",";
        QTest::newRow("/S comma shown as point") << "12"
                                                 << "/S /DP2 "
                                                 << ","
                                                 << "."
                                                 << ".";
        // /TEL does not turn a point into the separator.
        QTest::newRow("/TEL point stays a point") << "09"
                                                  << "/TEL "
                                                  << "."
                                                  << ","
                                                  << ".";
        // TypedKey returns a null character for a refused key, and a second separator is refused.
        QTest::newRow("/S second separator dropped") << "1,2"
                                                     << "/S "
                                                     << "."
                                                     << ","
                                                     << "";
        // Backspace passes even when the decimals are full, so a full field can still be edited.
        QTest::newRow("backspace passes a full /DP2 field") << "12,50"
                                                            << "/S /DP2 "
                                                            << "\b"
                                                            << ","
                                                            << "\b";
        QTest::newRow("apostrophe") << ""
                                    << ""
                                    << "'"
                                    << "," << kAcute;
    }
    void typedKey()
    {
        QFETCH(QString, text);
        QFETCH(QString, mask);
        QFETCH(QString, typed);
        QFETCH(QString, separator);
        QFETCH(QString, result);
        const QChar key = TypedKey(text, mask, typed.at(0), 0, separator.at(0));
        QCOMPARE(key.isNull() ? QString() : QString(key), result);
    }

    void leaveField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("result");
        // On leaving, an empty or blank /N or /S field becomes "0".
        QTest::newRow("/N empty") << ""
                                  << "/N "
                                  << "0";
        QTest::newRow("/N blank") << "   "
                                  << "/N "
                                  << "0";
        QTest::newRow("/N number kept") << "12"
                                        << "/N "
                                        << "12";
        QTest::newRow("/S empty") << ""
                                  << "/S /DP2 "
                                  << "0";
        QTest::newRow("/S lone separator") << ","
                                           << "/S "
                                           << "0";
        QTest::newRow("/S trailing separator kept") << "12,"
                                                    << "/S "
                                                    << "12,";
        QTest::newRow("/S number kept") << "12,5"
                                        << "/S /DP1 "
                                        << "12,5";
        // Fields without /N or /S, "/N- " included, stay empty.
        QTest::newRow("no mask, empty stays empty") << ""
                                                    << ""
                                                    << "";
        QTest::newRow("/N- is not /N ") << ""
                                        << "/N- "
                                        << "";
        QTest::newRow("/> /NS kept") << "ab"
                                     << "/> /NS "
                                     << "ab";
    }
    void leaveField()
    {
        QFETCH(QString, text);
        QFETCH(QString, mask);
        QFETCH(QString, result);
        QCOMPARE(LeaveField(text, mask, QLatin1Char(',')), result);
    }

    // The field as the user meets it: typed keys, focus and leaving.
    void maskedEditDecimals()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* price = new MaskedEdit(QStringLiteral("/S /DP2 "), QLatin1Char(','), &window);
        auto* other = new MaskedEdit(QString(), QLatin1Char(','), &window);
        layout->addWidget(price);
        layout->addWidget(other);
        price->setText(QStringLiteral("12,50"));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // Tab focus selects the whole text, which is why the next key replaces it.
        price->setFocus(Qt::TabFocusReason);
        QCOMPARE(price->selectedText(), QStringLiteral("12,50"));
        QTest::keyClick(price, Qt::Key_3);  // the whole text is replaced
        QCOMPARE(price->text(), QStringLiteral("3"));
        // "." becomes ",", 5 and 7 fill the two decimals, "," is a second separator and is
        // dropped, and 8 would be a third decimal, so the result is "3,57".
        QTest::keyClicks(price, QStringLiteral(".57,8"));  // point shown as comma; no second one, no third decimal
        QCOMPARE(price->text(), QStringLiteral("3,57"));
        price->setCursorPosition(0);
        QTest::keyClick(price, Qt::Key_1);  // the decimals are full wherever the cursor is
        QCOMPARE(price->text(), QStringLiteral("3,57"));
        // With the cursor at 0, Backspace removes nothing; after End it removes the 7.
        QTest::keyClick(price, Qt::Key_Backspace);
        QTest::keyClick(price, Qt::Key_End);
        QTest::keyClick(price, Qt::Key_Backspace);
        QCOMPARE(price->text(), QStringLiteral("3,5"));

        // Leaving an emptied number field leaves 0.
        price->clear();
        // Moving the focus away runs the leave rules on the emptied price field, which gives "0".
        other->setFocus(Qt::TabFocusReason);
        QCOMPARE(price->text(), QStringLiteral("0"));
        // A field without mask stays empty.
        price->setFocus(Qt::TabFocusReason);
        // Leaving the unmasked field applies no leave rule, so it stays empty.
        QCOMPARE(other->text(), QString());
    }

    void maskedEditUpperCaseAndApostrophe()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* badge = new MaskedEdit(QStringLiteral("/> /NS "), QLatin1Char(','), &window);
        auto* name = new MaskedEdit(QString(), QLatin1Char(','), &window);
        layout->addWidget(badge);
        layout->addWidget(name);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        badge->setFocus();
        // Under "/> /NS " the spaces are dropped and the letters upper-cased; the dash and the
        // cedilla get through.
        type(badge, QStringLiteral("be a-ç"));
        QCOMPARE(badge->text(), QStringLiteral("BEA-Ç"));
        name->setFocus();
        // Without a mask, only the apostrophe changes; spaces and accents stay.
        type(name, QStringLiteral("d'Hondt é"));
        QCOMPARE(name->text(), QStringLiteral("d") + kAcute + QStringLiteral("Hondt é"));
    }

    // Whole texts entering a field pass the mask as if typed: pasted, dropped or set.
    void filterText_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::newRow("upper case, no spaces") << "/> /NS "
                                               << "be 12"
                                               << "BE12";
        QTest::newRow("apostrophe in any field") << ""
                                                 << "d'Hondt"
                                                 << "d" + kAcute + "Hondt";
        QTest::newRow("digits only") << "/N "
                                     << "12a3 "
                                     << "123";
        // The point becomes the separator and the digits past the second decimal are cut off:
        // "12.505" gives "12,50".
        QTest::newRow("decimal point becomes the separator") << "/S /DP2 "
                                                             << "12.505"
                                                             << "12,50";
        // Only the separator is dropped; its digits stay, so "1,2,3" gives "1,23".
        QTest::newRow("second separator dropped") << "/S "
                                                  << "1,2,3"
                                                  << "1,23";
        QTest::newRow("line breaks and tabs never stay") << ""
                                                         << "a\tb\nc"
                                                         << "abc";
        QTest::newRow("minus only in front") << "/NEG "
                                             << "-1-2"
                                             << "-12";
        QTest::newRow("letters only") << "/K "
                                      << "ab1c"
                                      << "abc";
    }
    void filterText()
    {
        QFETCH(QString, mask);
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QCOMPARE(FilterText(text, mask, QLatin1Char(',')), kept);
        // Filtering the kept text again must change nothing, so a text that has already been
        // filtered is stable.
        QCOMPARE(FilterText(kept, mask, QLatin1Char(',')), kept);
    }

    void maskedEditFiltersPastedAndSetText()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* ring = new MaskedEdit(QStringLiteral("/> "), QLatin1Char(','), &window);
        auto* price = new MaskedEdit(QStringLiteral("/S /DP2 "), QLatin1Char(','), &window);
        layout->addWidget(ring);
        layout->addWidget(price);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Ctrl+V of a lower-case badge with a quote.
        QGuiApplication::clipboard()->setText(QStringLiteral("k12'a"));
        // The paste goes through the mask: upper case, and the apostrophe changed to the accent.
        ring->setFocus();
        QTest::keyClick(ring, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ring->text(), QStringLiteral("K12") + kAcute + QStringLiteral("A"));
        // Inserted and set by the program alike.
        ring->insert(QStringLiteral("b"));
        // insert goes through the same filter as typing, so the "b" arrives as "B".
        QCOMPARE(ring->text().right(1), QStringLiteral("B"));
        price->setText(QStringLiteral("7.125"));
        // setText is filtered as well: the point becomes a comma and the third decimal is dropped.
        QCOMPARE(price->text(), QStringLiteral("7,12"));
        ring->setTag(QStringLiteral("/N "));
        // A new mask filters the text that is already there: under /N only the digits of "K12",
        // the accent and "AB" remain, which gives "12".
        QCOMPARE(ring->text(), QStringLiteral("12"));
    }

    void maskedEditTakesTheSessionsSeparator()
    {
        // The separator given to the field decides what a typed comma becomes; here it is a point.
        MaskedEdit field(QStringLiteral("/S "), QLatin1Char('.'));
        field.show();
        QTest::keyClicks(&field, QStringLiteral("1,5"));
        QCOMPARE(field.text(), QStringLiteral("1.5"));
    }
};

AVOLA_TEST_MAIN(TestMasks)
#include "tst_masks.moc"
