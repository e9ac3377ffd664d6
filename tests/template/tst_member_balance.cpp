// The one rule for showing a member's account balance: which side it is on, its text and its
// colour, for the amounts that the pages get (the account's side, a debt-positive search figure,
// server numbers and texts).
#include "../widget/theme_fixture.h"
#include "core/money/money.h"
#include "template/template.h"
#include "template/theme/theme_access.h"

#include <QJsonValue>
#include <QTest>

using core::Money;
using tmpl::BalanceFigure;
using tmpl::BalanceSide;
using tmpl::Template;

Q_DECLARE_METATYPE(BalanceSide)

namespace {
// Red dominates red, green dominates green: what a reader takes for "owes" and "in credit".
bool looksRed(const QColor &color)
{
    return color.red() > color.green() && color.red() > color.blue();
}
bool looksGreen(const QColor &color)
{
    return color.green() > color.red() && color.green() > color.blue();
}
} // namespace

class TestMemberBalance : public QObject
{
    Q_OBJECT

private slots:
    void accountSide_data()
    {
        QTest::addColumn<qint64>("kurus");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("text");
        QTest::addColumn<BalanceSide>("side");
        QTest::newRow("debt") << qint64(-35000) << "₺"
                              << "-350,00₺" << BalanceSide::Debt;
        QTest::newRow("large debt, grouped") << qint64(-123456789) << "₺"
                                             << "-1.234.567,89₺" << BalanceSide::Debt;
        QTest::newRow("one kuruş owed") << qint64(-1) << ""
                                        << "-0,01" << BalanceSide::Debt;
        QTest::newRow("credit") << qint64(12050) << "₺"
                                << "120,50₺" << BalanceSide::Credit;
        QTest::newRow("settled") << qint64(0) << "₺"
                                 << "0,00₺" << BalanceSide::Settled;
        QTest::newRow("no symbol") << qint64(-35000) << ""
                                   << "-350,00" << BalanceSide::Debt;
    }
    void accountSide()
    {
        QFETCH(qint64, kurus);
        QFETCH(QString, symbol);
        const BalanceFigure figure = Template::memberBalance(Money::fromKurus(kurus), symbol);
        QTEST(figure.text, "text");
        QTEST(figure.side, "side");
        // Kept left to right in an Arabic line, so the sign stays in front of the figure.
        QCOMPARE(figure.isolatedText(), QChar(0x2066) + figure.text + QChar(0x2069));
    }

    void debtCountedPositive()
    {
        // The member search carries what the member owes as a positive figure: turned to the
        // account's side first, it reads as every other page shows it.
        const BalanceFigure owes =
            Template::memberBalance(Template::toBakiye(Money::fromKurus(35000)));
        QCOMPARE(owes.text, QStringLiteral("-350,00"));
        QCOMPARE(owes.side, BalanceSide::Debt);
        const BalanceFigure inCredit =
            Template::memberBalance(Template::toBakiye(Money::fromKurus(-2550)));
        QCOMPARE(inCredit.text, QStringLiteral("25,50"));
        QCOMPARE(inCredit.side, BalanceSide::Credit);
        QCOMPARE(Template::memberBalance(Template::toBakiye(Money())).text, QStringLiteral("0,00"));
    }

    void serverValue_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<BalanceSide>("side");
        QTest::newRow("number debt") << QJsonValue(-350) << "-350,00₺" << BalanceSide::Debt;
        QTest::newRow("number credit") << QJsonValue(120.5) << "120,50₺" << BalanceSide::Credit;
        QTest::newRow("text debt") << QJsonValue("-1234,5") << "-1.234,50₺" << BalanceSide::Debt;
        QTest::newRow("text credit") << QJsonValue("120.5") << "120,50₺" << BalanceSide::Credit;
        // Text and colour come from the same rounded amount: what shows as 0,00 is settled.
        QTest::newRow("less than half a kuruş owed")
            << QJsonValue(-0.004) << "0,00₺" << BalanceSide::Settled;
        QTest::newRow("half a kuruş in credit rounds up")
            << QJsonValue(0.005) << "0,01₺" << BalanceSide::Credit;
        QTest::newRow("negative zero") << QJsonValue(-0.0) << "0,00₺" << BalanceSide::Settled;
        QTest::newRow("unreadable text") << QJsonValue("abc") << "0,00₺" << BalanceSide::Settled;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "0,00₺"
                                 << BalanceSide::Settled;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "0,00₺" << BalanceSide::Settled;
    }
    void serverValue()
    {
        QFETCH(QJsonValue, value);
        const BalanceFigure figure = Template::memberBalance(value, QStringLiteral("₺"));
        QTEST(figure.text, "text");
        QTEST(figure.side, "side");
    }

    void colourBySide_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void colourBySide()
    {
        QFETCH(bool, dark);
        ThemeFixture theme(QStringLiteral("standart"), dark);
        const tmpl::ColorScheme &colors = tmpl::getColors();
        const QColor normal = colors.onSurface;
        const QColor background = colors.surface;

        const QColor debt = Template::balanceColor(BalanceSide::Debt, normal, background);
        const QColor credit = Template::balanceColor(BalanceSide::Credit, normal, background);
        QVERIFY2(looksRed(debt), qPrintable(debt.name()));
        QVERIFY2(looksGreen(credit), qPrintable(credit.name()));
        QCOMPARE(debt, tmpl::legibleOn(colors.error, background));
        // Both stay readable on the surface they are drawn on, light or dark.
        QVERIFY(tmpl::contrastRatio(debt, background) >= 4.5);
        QVERIFY(tmpl::contrastRatio(credit, background) >= 4.5);
        QCOMPARE(Template::balanceColor(BalanceSide::Settled, normal, background), normal);
    }
};

QTEST_MAIN(TestMemberBalance)
#include "tst_member_balance.moc"
