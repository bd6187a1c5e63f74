// Client numbers and credit cards are printed on letters and cards: their layout is fixed.
#include "TestMain.h"
#include "clients/core/ClientRules.h"

using namespace avola;

class TestClientRules : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a last name, a first name and the expected prefix. With a usable first-name
    // letter the prefix is the first kept character of the last name plus that letter, so PQRS and
    // Jkl give PJ. Otherwise it is the first two kept characters of the last name, so DE XYZ with
    // no first name gives DE.
    void prefix_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("voornaam");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("last name only") << "DE XYZ"
                                        << ""
                                        << "DE";
        QTest::newRow("with first name") << "DE XYZ"
                                         << "Abc"
                                         << "DA";
        QTest::newRow("example PQRS Jkl") << "PQRS"
                                          << "Jkl"
                                          << "PJ";
        // Blanks around the last name are trimmed, and a first name of only spaces counts as
        // absent, so VAN DAM yields VA.
        QTest::newRow("blanks trimmed") << "  VAN DAM "
                                        << "   "
                                        << "VA";
        // A lower-case first-name letter comes out upper case, so PEETERS and jan give PJ.
        QTest::newRow("upper case as stored") << "PEETERS"
                                              << "jan"
                                              << "PJ";
        // A one-character last name with no first name gives a one-character prefix, with no
        // padding.
        QTest::newRow("one letter") << "O"
                                    << ""
                                    << "O";
        // Accented letters are reduced to their base letter, so É gives E and ç gives C.
        QTest::newRow("accents removed") << "\u00C9MILE"
                                         << "\u00E7a"
                                         << "EC";
        // The combining accent after E is dropped rather than counted, so M becomes the second
        // character.
        QTest::newRow("decomposed accent") << "E\u0301MILE"
                                           << ""
                                           << "EM";
        QTest::newRow("emoji skipped") << "\U0001F426PEETERS"
                                       << ""
                                       << "PE";
        QTest::newRow("byte-order mark skipped") << "\uFEFFPEETERS"
                                                 << ""
                                                 << "PE";
        QTest::newRow("invisible and control skipped") << "\u200B\u0007VAN"
                                                       << ""
                                                       << "VA";
        // A lone high surrogate is not a character on its own and is skipped like the emoji before
        // it.
        QTest::newRow("half a surrogate pair skipped") << QString(QChar(0xD83D)) + "DE"
                                                       << ""
                                                       << "DE";
        QTest::newRow("apostrophe skipped") << "D\u00B4HONDT"
                                            << ""
                                            << "DH";
        // Digits count as prefix characters just as letters do.
        QTest::newRow("digits kept") << "3M"
                                     << ""
                                     << "3M";
        // A first name with no usable character falls back to two characters of the last name.
        QTest::newRow("first name without letters") << "PEETERS"
                                                    << "\U0001F426"
                                                    << "PE";
        // When the last name keeps no character at all, the prefix is the single X, whatever the
        // first name holds.
        QTest::newRow("no such character: X") << "\U0001F426\uFEFF"
                                              << "!!"
                                              << "X";
        QTest::newRow("empty: X") << ""
                                  << ""
                                  << "X";
    }
    void prefix()
    {
        QFETCH(QString, naam);
        QFETCH(QString, voornaam);
        QFETCH(QString, prefix);
        QCOMPARE(ClientNumberPrefix(naam, voornaam), prefix);
    }

    // A number is the prefix followed by the counter padded to six digits, so DA and 1 give
    // DA000001.
    void number() { QCOMPARE(ClientNumber(QStringLiteral("DA"), 1), QStringLiteral("DA000001")); }

    // Each row pairs what the user typed with what FormatCreditCard returns for storage.
    void creditCard_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("16 digits in groups of four") << "4111111111111111"
                                                     << "4111-1111-1111-1111";
        // Spaces are removed before grouping, so they give the same result as the bare digits.
        QTest::newRow("16 digits typed with spaces") << "4111 1111 1111 1111"
                                                     << "4111-1111-1111-1111";
        // Fifteen digits are split 4-5-6: 378282246310005 becomes 3782-82246-310005.
        QTest::newRow("15 digits, surplus digit in front") << "378282246310005"
                                                           << "3782-82246-310005";
        // A fourteen-digit number is returned exactly as typed, with or without hyphens.
        QTest::newRow("14 digits stay as typed") << "30569309025904"
                                                 << "30569309025904";
        QTest::newRow("14 digits with hyphens stay") << "3056-9309-0259-04"
                                                     << "3056-9309-0259-04";
        QTest::newRow("empty") << ""
                               << "";
    }
    void creditCard()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(FormatCreditCard(typed), stored);
    }

    // The argument selects the language of the labels: 0 gives English, 1 and 3 give Dutch and 2
    // gives French. Each list holds four channels.
    void channels()
    {
        QCOMPARE(ChannelList(0).value(2), QStringLiteral("By Letter"));
        QCOMPARE(ChannelList(1).value(2), QStringLiteral("per Post"));
        QCOMPARE(ChannelList(3).value(3), QStringLiteral("per Telefoon"));
        QCOMPARE(ChannelList(2).value(3), QString::fromUtf8("par Téléphone"));
        QCOMPARE(ChannelList(2).size(), 4);
    }
};

AVOLA_TEST_MAIN(TestClientRules)
#include "tst_clientrules.moc"
