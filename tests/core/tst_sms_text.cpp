// The SMS length rule: the character count with its header code, the two ladders of SMS
// counts with their cap, the Turkish flag, the conversion to plain letters and the mobile
// number rule of a spreadsheet cell.

#include "core/text/sms_text.h"
#include "support/sms_length_cases.h"

#include <QTest>

using core::SmsMeasure;
using core::SmsText;

// Runs fixed texts and numbers through the functions of SmsText and compares exact results. Qt
// Test calls a slot ending in _data first and then runs the slot of the same name once per row, so
// the names and types in QFETCH must match the columns declared there. The rows for measuring come
// from a shared case list, the others stand here. The slots share no state and can run in any
// order.
class TestSmsText : public QObject
{
    Q_OBJECT

private slots:
    void measure_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("charCount");
        QTest::addColumn<int>("smsCount");
        QTest::addColumn<bool>("isTurkish");
        for (const testsupport::SmsLengthCase &row : testsupport::smsLengthCases())
            QTest::newRow(row.name) << row.text << row.charCount << row.smsCount << row.isTurkish;
    }
    void measure()
    {
        QFETCH(QString, text);
        QFETCH(int, charCount);
        QFETCH(int, smsCount);
        QFETCH(bool, isTurkish);
        // The extra parentheses keep the preprocessor from splitting the braced SmsMeasure at its
        // commas.
        QCOMPARE(SmsText::measure(text), (SmsMeasure{charCount, smsCount, isTurkish}));
    }

    // Every limit of both ladders: the last count of an SMS and the first of the next.
    void ladderLimits()
    {
        // Index i holds the highest count that still fits in i + 1 messages: 292 Turkish
        // characters give 2, 293 give 3. The last index expects 736 to give 6, so the cap can't be
        // below 6.
        const QList<int> turkish{155, 292, 439, 587, 735};
        const QList<int> other{160, 306, 459, 612, 765};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(SmsText::smsCountFor(turkish[i], true), i + 1);
            QCOMPARE(SmsText::smsCountFor(turkish[i] + 1, true), i + 2);
            QCOMPARE(SmsText::smsCountFor(other[i], false), i + 1);
            QCOMPARE(SmsText::smsCountFor(other[i] + 1, false), i + 2);
        }
        QCOMPARE(SmsText::smsCountFor(100000, true), SmsText::kMaxSmsCount);
        QCOMPARE(SmsText::smsCountFor(1, false), 1);
    }

    void conversion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("converted");
        QTest::newRow("brace and line break")
            << QStringLiteral("Çay{1}\n") << QStringLiteral("Cay(1)?");
        QTest::newRow("every Turkish letter")
            << QStringLiteral("çÇğĞıİöÖşŞüÜ") << QStringLiteral("cCgGiIoOsSuU");
        // The signs map one to one: both kinds of opening bracket become "(", both closing ones
        // ")", and "~" becomes "?".
        QTest::newRow("replaced signs")
            << QStringLiteral("|^€{[}]\\~") << QStringLiteral("I'E(())/?");
        // A QString stores this emoji as two UTF-16 units, and each unit turns into its own "?".
        QTest::newRow("an emoji in Turkish text")
            << QStringLiteral("Işık 😀") << QStringLiteral("Isik ??");
        QTest::newRow("allowed signs stay") << QStringLiteral("@*:!$_#()+-;,<>=./'?%&\"")
                                            << QStringLiteral("@*:!$_#()+-;,<>=./'?%&\"");
        // A blank stays but a tab does not, and "é" becomes "?" rather than "e".
        QTest::newRow("tab and other letters")
            << QStringLiteral("a\tb é") << QStringLiteral("a?b ?");
    }
    void conversion()
    {
        QFETCH(QString, text);
        QFETCH(QString, converted);
        QCOMPARE(SmsText::toEnglishLetters(text), converted);
        QVERIFY(!SmsText::checkIsTurkish(SmsText::toEnglishLetters(text)));
    }

    // The clean-up alone keeps the Turkish letters: they belong to the allowed set.
    void cleanMessageKeepsTurkishLetters()
    {
        // The brace is still replaced here, so only the step for the letters is left out.
        QCOMPARE(SmsText::cleanMessage(QStringLiteral("Şişli{")), QStringLiteral("Şişli("));
    }

    void mobileNumbers_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("number");
        QTest::newRow("+90 with blanks and brackets")
            << QStringLiteral("+90 (532) 555 10 01") << QStringLiteral("5325551001");
        QTest::newRow("leading zero")
            << QStringLiteral("0532 555 10 01") << QStringLiteral("5325551001");
        QTest::newRow("bare ten digits")
            << QStringLiteral("5325551001") << QStringLiteral("5325551001");
        // The same digits pass with "+90" in front, but "0090" yields no number.
        QTest::newRow("international prefix 0090")
            << QStringLiteral("0090 532 555 10 01") << QString();
        QTest::newRow("landline") << QStringLiteral("0212 555 10 01") << QString();
        // Cutting off "90" would leave 53255510, only eight digits, and the uncut text doesn't
        // start with 5.
        QTest::newRow("ten digits beginning with 90") << QStringLiteral("9053255510") << QString();
        QTest::newRow("too short") << QStringLiteral("532 555 10") << QString();
        QTest::newRow("words") << QStringLiteral("telefon yok") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void mobileNumbers()
    {
        QFETCH(QString, cell);
        QFETCH(QString, number);
        // Null and empty strings compare as equal, so a row with QString() accepts either as "no
        // number".
        QCOMPARE(SmsText::mobileNumberOf(cell), number);
    }

    void validity()
    {
        QVERIFY(SmsText::isValidPhoneNumber(QStringLiteral("+905325551001")));
        QVERIFY(SmsText::isValidPhoneNumber(QStringLiteral("05325551001")));
        QVERIFY(!SmsText::isValidPhoneNumber(QStringLiteral("2125551001")));
        // A full number followed by more text must fail, so matching just the beginning isn't
        // enough.
        QVERIFY(!SmsText::isValidPhoneNumber(QStringLiteral("905325551001x1")));
    }

    void optOutSentence()
    {
        // The blanks at both ends belong to the result.
        QCOMPARE(SmsText::optOutSentence(QStringLiteral("IPTAL"), QStringLiteral("4609")),
                 QStringLiteral(" SMS iptal için IPTAL yaz 4609 gönder "));
    }
};

QTEST_GUILESS_MAIN(TestSmsText)
#include "tst_sms_text.moc"
