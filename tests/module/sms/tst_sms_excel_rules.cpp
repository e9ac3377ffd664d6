// The phone-number rules of the SMS-from-a-spreadsheet page: one number written three ways is
// one entry at its first row; the international "00" prefix, landlines, short and long digit
// runs and rows shorter than the column give nothing; the column names come from the first row.

#include "core/text/sms_text.h"
#include "media/sheet/sheet_reader.h"
#include "module/sms/model/excel_phone_rules.h"

#include <QTest>

using media::SheetCell;
using media::SheetRow;

namespace {

// The builders fix the type tag, so a row of the table below can hold the same digits as a text
// cell or as a numeric one.
SheetCell text(const QString &value)
{
    return {SheetCell::Type::text, value};
}
// The digits are still passed as a string; only the tag differs from a text cell.
SheetCell number(const QString &value)
{
    return {SheetCell::Type::number, value};
}

} // namespace

// Qt Test runs normalised() and validity() once for each row their _data() slot adds, while
// columnNumbers() runs once over a sheet built in place. The first two pin the rules for a single
// string, the last how a whole column applies them.
class TestSmsExcelRules : public QObject
{
    Q_OBJECT

private slots:
    // An empty "normal" means the cell gives no number. The column names and types must match the
    // QFETCH lines in normalised(), or the fetch fails at run time.
    void normalised_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("normal");
        QTest::newRow("country code, plus, blanks, brackets")
            << QStringLiteral("+90 (532) 123 45 67") << QStringLiteral("5321234567");
        QTest::newRow("leading zero")
            << QStringLiteral("0532 123 45 67") << QStringLiteral("5321234567");
        QTest::newRow("bare ten digits")
            << QStringLiteral("5321234567") << QStringLiteral("5321234567");
        QTest::newRow("dashes and dots")
            << QStringLiteral("0532-123.45.67") << QStringLiteral("5321234567");
        // Both prefixes go: 9005321234567 loses 90, then 0, and leaves 5321234567.
        QTest::newRow("country code then zero")
            << QStringLiteral("90 0532 123 45 67") << QStringLiteral("5321234567");
        // The rest of this number would be valid; the 00 in front is what makes it give nothing.
        QTest::newRow("international 00 prefix")
            << QStringLiteral("0090 532 123 45 67") << QString();
        QTest::newRow("landline Istanbul") << QStringLiteral("0212 123 45 67") << QString();
        // Ten digits, so length alone would let it through; the leading 3 rules it out.
        QTest::newRow("landline Ankara bare") << QStringLiteral("3121234567") << QString();
        QTest::newRow("landline 4") << QStringLiteral("+90 432 123 45 67") << QString();
        // Here 90 cannot be a country code, as only eight digits would follow it.
        QTest::newRow("ten digits starting 90") << QStringLiteral("9051234567") << QString();
        QTest::newRow("nine digits") << QStringLiteral("532123456") << QString();
        // A run one digit too long is refused, not cut to its first ten digits.
        QTest::newRow("eleven digits without zero") << QStringLiteral("53212345678") << QString();
        QTest::newRow("letters only") << QStringLiteral("telefon yok") << QString();
        QTest::newRow("empty") << QString() << QString();
        // QChar::isDigit() accepts these characters, so a digit test built on it alone would break
        // this row.
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("٥٣٢١٢٣٤٥٦٧") << QString();
    }
    void normalised()
    {
        QFETCH(QString, cell);
        QFETCH(QString, normal);
        // A null and an empty QString compare equal here. A non-empty result must also pass
        // isValidPhoneNumber(), which keeps the two functions agreed on the ten-digit form.
        QCOMPARE(core::SmsText::normalizeGsm(cell), normal);
        if (!normal.isEmpty())
            QVERIFY(core::SmsText::isValidPhoneNumber(normal));
    }

    void validity_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("bare") << QStringLiteral("5321234567") << true;
        QTest::newRow("plus and country code") << QStringLiteral("+905321234567") << true;
        QTest::newRow("leading zero") << QStringLiteral("05321234567") << true;
        // Stricter than normalizeGsm(), which accepts country code and zero together, so a raw
        // cell and its normal form can get different answers.
        QTest::newRow("plus, country code and zero") << QStringLiteral("+9005321234567") << false;
        QTest::newRow("landline") << QStringLiteral("2121234567") << false;
        QTest::newRow("short") << QStringLiteral("532123") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void validity()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(core::SmsText::isValidPhoneNumber(text), valid);
    }

    void columnNumbers()
    {
        // A header, the same number three ways, a second number, the bad ones, a short row.
        const QList<SheetRow> rows{
            {text(QStringLiteral("Ad")), text(QStringLiteral("Telefon")),
             text(QStringLiteral("Telefon"))},
            {text(QStringLiteral("Ayşe")), text(QStringLiteral("+90 (532) 123 45 67")),
             text(QStringLiteral("5559998877"))},
            {text(QStringLiteral("Can")), text(QStringLiteral("0090 544 111 22 33"))},
            {text(QStringLiteral("Deniz")), number(QStringLiteral("5441112233"))},
            {text(QStringLiteral("Ece")), text(QStringLiteral("05321234567"))},
            {text(QStringLiteral("Fikret"))},
            {text(QStringLiteral("Gül")), text(QStringLiteral("0212 444 55 66"))},
            {text(QStringLiteral("Hale")), number(QStringLiteral("5321234567"))},
            {},
            {text(QStringLiteral("İpek")), SheetCell{}},
        };
        // The repeated "Telefon" stays, so a column is told apart by its index and not by its
        // name.
        QCOMPARE(sms::excelColumnNames(rows),
                 QStringList(
                     {QStringLiteral("Ad"), QStringLiteral("Telefon"), QStringLiteral("Telefon")}));
        // 5441112233 comes from Deniz's numeric cell, since Can's "0090" spelling of it is
        // refused; Ece and Hale only repeat Ayşe's number.
        QCOMPARE(sms::excelPhoneNumbers(rows, 1),
                 QStringList({QStringLiteral("5321234567"), QStringLiteral("5441112233")}));
        // The header row is never a number, even when it holds one.
        QCOMPARE(sms::excelPhoneNumbers(rows, 2), QStringList({QStringLiteral("5559998877")}));
        // What no send reaches: the "0090" number and the landline; a missing or empty cell
        // and a repeated number are no loss.
        QCOMPARE(sms::excelPhoneReading(rows, 1).unusable, 2);
        QCOMPARE(sms::excelPhoneReading(rows, 1).numbers, sms::excelPhoneNumbers(rows, 1));
        QCOMPARE(sms::excelPhoneReading(rows, 2).unusable, 0);
        // Column 0 holds eight names below the header, each unusable; the header and the empty row
        // are not counted.
        QCOMPARE(sms::excelPhoneReading(rows, 0).unusable, 8);
        QVERIFY(sms::excelPhoneNumbers(rows, 0).isEmpty());
        // An index past the end of every row, or a negative one, gives an empty list.
        QVERIFY(sms::excelPhoneNumbers(rows, 7).isEmpty());
        QVERIFY(sms::excelPhoneNumbers(rows, -1).isEmpty());
        QVERIFY(sms::excelColumnNames({}).isEmpty());
        // With no rows there is no header to skip, and the result is still an empty list.
        QVERIFY(sms::excelPhoneNumbers({}, 0).isEmpty());
    }
};

// The guiless main creates a QCoreApplication, enough for these rules; a test that needs widgets
// could not run under it.
QTEST_GUILESS_MAIN(TestSmsExcelRules)
#include "tst_sms_excel_rules.moc"
