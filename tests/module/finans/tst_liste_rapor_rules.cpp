// The pure rules of the finance list reports, as tables: the debtors' and creditors' displayed
// and printed balance, the overdue rule of the instalment receivables on a given clock, the
// account listing's amount column and wallet cell, the postings' direction word and the
// payment date mismatch interval.

#include "module/finans/model/liste_rapor_rules.h"

#include <QJsonObject>
#include <QTest>

using namespace finans;

// Checks the list report rules by feeding each one small JSON values or rows and comparing the
// result with literal text, flags or column codes. Qt Test runs every private slot as a test;
// where a slot has a partner ending in _data, that partner runs first and fills a table, and the
// slot then runs once per row, fetching the columns by name. The column names and types in the two
// must therefore match. No fields are shared, so the slots do not depend on each other's order.
class TestListeRaporRules : public QObject
{
    Q_OBJECT

private slots:
    // The two outputs carry opposite signs: the displayed text negates the balance while the
    // printed text keeps it. A balance of -250 is displayed as 250,00 but printed as -250.00 TL.
    // The number format differs too, with a decimal comma and dotted thousands on one side and a
    // plain decimal point on the other.
    void balances_data()
    {
        QTest::addColumn<QJsonValue>("balance");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("printed");
        QTest::newRow("debt") << QJsonValue(-250) << "250,00"
                              << "-250.00 TL";
        QTest::newRow("credit") << QJsonValue(80) << "-80,00"
                                << "80.00 TL";
        QTest::newRow("kuruş") << QJsonValue(-1234.5) << "1.234,50"
                               << "-1234.50 TL";
        QTest::newRow("numeric text") << QJsonValue("-150.5") << "150,50"
                                      << "-150.50 TL";
        QTest::newRow("zero") << QJsonValue(0) << "0,00"
                              << "0.00 TL";
        // Negating a floating-point zero yields negative zero, which could be formatted with a
        // minus sign. This row and the one above pin down that neither output ever reads -0,00 or
        // -0.00.
        QTest::newRow("negative zero") << QJsonValue(-0.0) << "0,00"
                                       << "0.00 TL";
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "0,00"
                                 << "0.00 TL";
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "0,00"
                              << "0.00 TL";
        QTest::newRow("not a number") << QJsonValue("yok") << "0,00"
                                      << "0.00 TL";
        // Text is read with a decimal point only. The comma makes the whole value unreadable, so
        // it counts as zero rather than as 1250 or 1250.5.
        QTest::newRow("Turkish text is no server number") << QJsonValue("1250,50") << "0,00"
                                                          << "0.00 TL";
    }
    void balances()
    {
        QFETCH(QJsonValue, balance);
        QFETCH(QString, shown);
        QFETCH(QString, printed);
        QCOMPARE(liste::displayedBalance(balance), shown);
        QCOMPARE(liste::printedBalance(balance, QStringLiteral("TL")), printed);
    }

    // The name comes only from a nested branch object. A flat branchName beside it is ignored,
    // whether branch is an empty string or absent, and the result is then empty.
    void printedBranch()
    {
        QCOMPARE(liste::printedBranch({{"branch", ""}, {"branchName", "Merkez"}}), QString());
        QCOMPARE(liste::printedBranch({{"branchName", "Merkez"}}), QString());
        QCOMPARE(liste::printedBranch({{"branch", QJsonObject{{"branchName", "Ataşehir"}}}}),
                 QStringLiteral("Ataşehir"));
    }

    void overdue_data()
    {
        QTest::addColumn<QJsonValue>("due");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("overdue");
        // The day is read once, so the due moment and the clock in a row stay on the same calendar
        // basis even if the run crosses midnight.
        const QDate today = QDate::currentDate();
        const QDateTime at23(today, QTime(23, 0));
        // Due dates are passed as UTC text while the clock is local, so the rule has to compare
        // instants. At UTC+3, 23:00 local is written as 20:00Z; reading that as local time would
        // make the instalment overdue three hours early.
        const auto iso = [](const QDateTime &moment) {
            return QJsonValue(moment.toUTC().toString(Qt::ISODateWithMs));
        };
        QTest::newRow("due 23:00 seen at 10:00")
            << iso(at23) << QDateTime(today, QTime(10, 0)) << false;
        // The comparison is strict: at the exact due moment the instalment is not yet overdue, and
        // one millisecond later, in the next row, it is.
        QTest::newRow("due 23:00 seen at 23:00") << iso(at23) << at23 << false;
        QTest::newRow("due 23:00 seen at 23:00:00.001") << iso(at23) << at23.addMSecs(1) << true;
        QTest::newRow("due 23:00 seen at 23:01")
            << iso(at23) << QDateTime(today, QTime(23, 1)) << true;
        QTest::newRow("due at midnight, seen that morning")
            << iso(QDateTime(today, QTime(0, 0))) << QDateTime(today, QTime(0, 0, 1)) << true;
        QTest::newRow("due yesterday")
            << iso(at23.addDays(-1)) << QDateTime(today, QTime(8, 0)) << true;
        QTest::newRow("due tomorrow")
            << iso(at23.addDays(1)) << QDateTime(today, QTime(23, 59)) << false;
        // Without a readable due date a row is never overdue, as this case and the next one show.
        QTest::newRow("no due date")
            << QJsonValue(QJsonValue::Undefined) << QDateTime(today, QTime(12, 0)) << false;
        QTest::newRow("unreadable due date")
            << QJsonValue("dün") << QDateTime(today, QTime(12, 0)) << false;
    }
    void overdue()
    {
        QFETCH(QJsonValue, due);
        QFETCH(QDateTime, now);
        QFETCH(bool, overdue);
        // The remaining amount is zero in every row, so the rows expecting true also prove that a
        // zero kalanTutar does not suppress the overdue flag.
        QJsonObject row{{"kalanTutar", 0}};
        if (!due.isUndefined())
            row.insert("vadeTarih", due);
        QCOMPARE(liste::isVadeGecmis(row, now), overdue);
    }

    // The userId key wins over user when both are present. A numeric id becomes text, so 42 gives
    // "42", and a row with neither key gives an empty string.
    void receivableMember()
    {
        QCOMPARE(liste::receivableMember({{"userId", "m1"}, {"user", "m2"}}), QStringLiteral("m1"));
        QCOMPARE(liste::receivableMember({{"user", "m2"}}), QStringLiteral("m2"));
        QCOMPARE(liste::receivableMember({{"user", 42}}), QStringLiteral("42"));
        QCOMPARE(liste::receivableMember({}), QString());
    }

    void dokumColumns_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<int>("column");
        QTest::newRow("order out: sale") << "order"
                                         << "out" << int(liste::DokumColumn::satis);
        QTest::newRow("payment in: income") << "payment"
                                            << "in" << int(liste::DokumColumn::gelir);
        QTest::newRow("order in: purchase") << "order"
                                            << "in" << int(liste::DokumColumn::alis);
        QTest::newRow("payment out: expense") << "payment"
                                              << "out" << int(liste::DokumColumn::gider);
        // Both keys must match for a column to be chosen: an unknown table gives none despite a
        // valid direction, and a known table with an empty direction gives none as well.
        QTest::newRow("other record") << "taksit"
                                      << "in" << int(liste::DokumColumn::none);
        QTest::newRow("no direction") << "payment"
                                      << "" << int(liste::DokumColumn::none);
    }
    void dokumColumns()
    {
        QFETCH(QString, table);
        QFETCH(QString, direction);
        QFETCH(int, column);
        QCOMPARE(int(liste::dokumColumn({{"tablo_adi", table}, {"opdirection", direction}})),
                 column);
    }

    // The amount decides whether the cell is shown, and optype decides whether it is a credit. A
    // hidden cell also reports credit as false and has empty text, even when optype says credit.
    void dokumWallet_data()
    {
        QTest::addColumn<QJsonValue>("amount");
        QTest::addColumn<QString>("optype");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("credit");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << QJsonValue(0) << "credit" << false << false << "";
        QTest::newRow("zero text") << QJsonValue("0") << "credit" << false << false << "";
        QTest::newRow("no number") << QJsonValue("abc") << "credit" << false << false << "";
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "credit" << false << false
                                 << "";
        QTest::newRow("credit") << QJsonValue(50) << "credit" << true << true << "50,00";
        // The sign of the amount does not change the kind: -20.5 is still a credit and keeps its
        // minus in the text.
        QTest::newRow("negative credit stays credit")
            << QJsonValue(-20.5) << "credit" << true << true << "-20,50";
        QTest::newRow("spend") << QJsonValue("12.5") << "debit" << true << false << "12,50";
    }
    void dokumWallet()
    {
        QFETCH(QJsonValue, amount);
        QFETCH(QString, optype);
        QFETCH(bool, shown);
        QFETCH(bool, credit);
        QFETCH(QString, text);
        QJsonObject row{{"optype", optype}};
        // The key is left out for the undefined case, so the rule meets a row that really lacks
        // kreditutar.
        if (!amount.isUndefined())
            row.insert("kreditutar", amount);
        const liste::DokumWallet wallet = liste::dokumWallet(row);
        QCOMPARE(wallet.shown, shown);
        QCOMPARE(wallet.credit, credit);
        QCOMPARE(wallet.text, text);
    }

    void postingDirection()
    {
        QCOMPARE(liste::postingDirectionWord({{"direction", "in"}}), QStringLiteral("tahsilat"));
        QCOMPARE(liste::postingDirectionWord({{"direction", "out"}}), QStringLiteral("ödeme"));
        // Anything without a direction falls back to the outgoing word, unlike dokumColumn, which
        // answers none when the direction is empty.
        QCOMPARE(liste::postingDirectionWord({}), QStringLiteral("ödeme"));
    }

    void interval()
    {
        QCOMPARE(liste::intervalText(QJsonObject{{"days", 2}, {"hours", 3}, {"minutes", 15}},
                                     QStringLiteral("gün"), QStringLiteral("saat"),
                                     QStringLiteral("dakika")),
                 QStringLiteral("2gün 3saat 15dakika"));
        // Parts may arrive as numeric text, and absent parts count as 0 but are still written, so
        // the result always has three parts. The value in the next check is not an object at all
        // and gives three zeros.
        QCOMPARE(liste::intervalText(QJsonObject{{"days", "1"}}, QStringLiteral("d"),
                                     QStringLiteral("h"), QStringLiteral("m")),
                 QStringLiteral("1d 0h 0m"));
        QCOMPARE(liste::intervalText(QJsonValue(), QStringLiteral("d"), QStringLiteral("h"),
                                     QStringLiteral("m")),
                 QStringLiteral("0d 0h 0m"));
    }

    void money()
    {
        // The two helpers differ on a null value: moneyText gives a bare 0, while moneyTextOrZero
        // gives the formatted 0,00.
        QCOMPARE(liste::moneyText(QJsonValue()), QStringLiteral("0"));
        QCOMPARE(liste::moneyText(1234.5), QStringLiteral("1.234,50"));
        QCOMPARE(liste::moneyTextOrZero(QJsonValue()), QStringLiteral("0,00"));
    }
};

// The guiless main creates a QCoreApplication, so the tests need no display. The moc include after
// it is required because the Q_OBJECT class is defined in this source file rather than in a
// header.
QTEST_GUILESS_MAIN(TestListeRaporRules)
#include "tst_liste_rapor_rules.moc"
