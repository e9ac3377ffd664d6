// The income and expense summary: the channel totals, the account lines (a register and a bank
// account of one name are two lines, a POS-first account is listed under POS with every
// movement, another source counts in the cash totals but in no table), the kinds of income and
// their channels (no order, "sanalpos" over POS), amounts as numbers and numeric texts, and an
// unreadable amount named instead of counted as 0; the dialog and the chart built from it.

#include "core/i18n/lang.h"
#include "module/finans/public/gelir_gider_ozet.h"
#include "support/test_app.h"
#include "widget/chart/column_chart.h"
#include "widget/table/responsive_table.h"

#include <QJsonArray>
#include <QLabel>
#include <QTest>

using namespace finans;
using core::Lang;
using core::Money;
using testsupport::Staff;
using testsupport::TestApp;

// QTest keeps a data cell by its meta type, so addColumn and QFETCH must both name exactly
// QList<QJsonObject>. A differing type at either end aborts the test at run time instead of
// failing to compile.
Q_DECLARE_METATYPE(QList<QJsonObject>)

namespace {

// The argument is in kuruş, not in lira: lira(1000) is 10,00. Expected values are whole numbers
// here, so no rounding of a double can enter the comparison.
Money lira(qint64 kurus)
{
    return Money::fromKurus(kurus);
}

// The total is a QJsonValue so that a test can pass a number, a numeric text or an unreadable
// text. The row has no order field, so by itself it counts as "diger" and gives the chart nothing.
QJsonObject cashIn(const QJsonValue &total, const QString &kasa = QStringLiteral("Ana Kasa"))
{
    return {{"direction", "in"}, {"source", "cash"}, {"kasaadi", kasa}, {"total", total}};
}

// The account name goes in "bankahesapadi", where a cash row has "kasaadi". Without an extraType
// the movement counts as a transfer, with "pos" as a card movement.
QJsonObject bankMove(const QString &direction, const QJsonValue &total, const QString &account,
                     const QString &extraType = {})
{
    QJsonObject row{
        {"direction", direction}, {"source", "bank"}, {"bankahesapadi", account}, {"total", total}};
    // A transfer row lacks the key altogether; it does not carry an empty text.
    if (!extraType.isEmpty())
        row.insert("extraType", extraType);
    return row;
}

// Keys of the second object replace those of the first. The row is taken by value, so a shared
// object such as "order" in the data tables stays unchanged and can be extended again for the next
// row.
QJsonObject with(QJsonObject row, const QJsonObject &more)
{
    for (auto it = more.begin(); it != more.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

// A flat copy of an account line with the amounts in kuruş, so that an expected list can be
// written as literals and compared field by field.
struct Line
{
    QString name;
    QString source;
    QString extraType;
    qint64 gelir;
    qint64 gider;
    bool operator==(const Line &) const = default;
};

// The order of the summary is kept, so comparing the result also checks which account comes first.
QList<Line> linesOf(const QList<GelirGiderRaporModel> &lines)
{
    QList<Line> out;
    for (const GelirGiderRaporModel &line : lines)
        out.append(
            {line.name, line.source, line.extraType, line.gelir.kurus(), line.gider.kurus()});
    return out;
}

// QCOMPARE finds this overload through the type of its argument and prints a differing line with
// it, for example "Merkez/bank/ +4000 -1500". It frees the text with delete[], so the text must
// come from qstrdup; a pointer into the temporary byte array would dangle.
char *toString(const Line &line)
{
    return qstrdup(QStringLiteral("%1/%2/%3 +%4 -%5")
                       .arg(line.name, line.source, line.extraType)
                       .arg(line.gelir)
                       .arg(line.gider)
                       .toUtf8()
                       .constData());
}

} // namespace

class TestGelirGiderOzet : public QObject
{
    Q_OBJECT

    TestApp m_app;

private slots:
    // Runs before every test function and again before each of its data rows, with cleanup after
    // it, so no row sees the sign-in of another.
    void init() { QVERIFY(m_app.signIn(Staff::admin())); }
    void cleanup() { m_app.reset(); }

    // The totals of a mixed day, exact to the kuruş.
    void channelTotals()
    {
        // Cash income is 1250,50 + 99,99 = 1350,49 and bank income 1000 + 300,25 = 1300,25. Bank
        // expense is 200 + 50,50 = 250,50 and cash expense 10. Amounts with fractions are chosen
        // so that a lost kuruş would show.
        const QList<QJsonObject> rows{
            cashIn(1250.5),
            cashIn(QStringLiteral("99.99")), // a numeric text counts like the number
            bankMove("in", 1000, "Ziraat Vadesiz"),
            bankMove("in", 300.25, "Ziraat POS", "pos"),
            bankMove("out", 200, "Ziraat Vadesiz"),
            bankMove("out", 50.5, "Ziraat POS", "pos"),
            {{"direction", "out"}, {"source", "cash"}, {"kasaadi", "Ana Kasa"}, {"total", 10}},
        };
        const GelirGiderOzeti ozet = gelirGiderOzeti(rows);
        QCOMPARE(ozet.kasaGelir, lira(135049));
        QCOMPARE(ozet.bankaGelir, lira(130025));
        QCOMPARE(ozet.kasaGider, lira(1000));
        QCOMPARE(ozet.bankaGider, lira(25050));
        // Transfer and POS are a split of the bank figures, not additions to them: 1000,00 +
        // 300,25 gives the bank income of 1300,25, and 200,00 + 50,50 the bank expense of 250,50.
        QCOMPARE(ozet.havaleGelir, lira(100000));
        QCOMPARE(ozet.havaleGider, lira(20000));
        QCOMPARE(ozet.posGelir, lira(30025));
        QCOMPARE(ozet.posGider, lira(5050));
        // The balance takes both expenses from both incomes: 135049 + 130025 - 1000 - 25050 =
        // 239024 kuruş, that is 2390,24. The POS and transfer figures must not enter it a second
        // time.
        QCOMPARE(ozet.kalan, lira(135049 + 130025 - 1000 - 25050));
        QCOMPARE(ozet.toplamGelir(), ozet.kasaGelir + ozet.bankaGelir);
        QVERIFY(ozet.okunamayanlar.isEmpty());
        // Every income counts in "toplam", whatever its kind.
        QCOMPARE(ozet.ozetModel(QStringLiteral("toplam"))->toplam(), ozet.toplamGelir());
    }

    void accountLines_data()
    {
        QTest::addColumn<QList<QJsonObject>>("rows");
        QTest::addColumn<QList<Line>>("lines");
        // Name and source together identify a line. The expense of 15 joins the bank line and
        // leaves the register of the same name at 100 income and no expense.
        QTest::newRow("a register and a bank account of one name")
            << QList<QJsonObject>{cashIn(100, "Merkez"), bankMove("in", 40, "Merkez"),
                                  bankMove("out", 15, "Merkez")}
            << QList<Line>{{"Merkez", "cash", "", 10000, 0}, {"Merkez", "bank", "", 4000, 1500}};
        // The line takes its extraType from the first movement, and the later transfers do not
        // change it: 70 + 30 = 100 income and 5 expense stay on one "pos" line.
        QTest::newRow("an account whose first movement is a POS one")
            << QList<QJsonObject>{bankMove("in", 70, "Garanti", "pos"),
                                  bankMove("in", 30, "Garanti"), bankMove("out", 5, "Garanti")}
            << QList<Line>{{"Garanti", "bank", "pos", 10000, 500}};
        // The row names no account, so the line has an empty name and keeps its source text as it
        // came.
        QTest::newRow("another source")
            << QList<QJsonObject>{{{"direction", "in"}, {"source", "wallet"}, {"total", 20}}}
            << QList<Line>{{"", "wallet", "", 2000, 0}};
    }
    void accountLines()
    {
        QFETCH(QList<QJsonObject>, rows);
        QFETCH(QList<Line>, lines);
        QCOMPARE(linesOf(gelirGiderOzeti(rows).hesapOzetleri), lines);
    }

    // The POS-first account is listed only under POS, with all its movements, while the
    // transfer and POS totals still split its movements by their own type; another source is
    // cash income listed in no table.
    void accountTablesByTheirFirstMovement()
    {
        const GelirGiderOzeti ozet =
            gelirGiderOzeti({bankMove("in", 70, "Garanti", "pos"),
                             bankMove("in", 30, "Garanti"),
                             {{"direction", "in"}, {"source", "wallet"}, {"total", 20}}});
        // The flag picks the POS lines (true) or the other bank lines (false). An account appears
        // in one of the two lists, here with 70 + 30 = 100.
        QCOMPARE(linesOf(ozet.bankaHesaplari(true)),
                 (QList<Line>{{"Garanti", "bank", "pos", 10000, 0}}));
        QVERIFY(ozet.bankaHesaplari(false).isEmpty());
        QCOMPARE(ozet.posGelir, lira(7000));
        QCOMPARE(ozet.havaleGelir, lira(3000));
        QVERIFY(ozet.hesaplar(QStringLiteral("cash")).isEmpty());
        // The cash total is 20,00 although the list of cash accounts is empty, so the sum of the
        // listed registers can be smaller than the cash income.
        QCOMPARE(ozet.kasaGelir, lira(2000));
    }

    void kindsAndChannels_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("kind");
        // The summary's kind and the chart's key are separate columns because they can differ for
        // one row, as "kart" and "rfid_kart" do. An empty chart key means that the row must add
        // nothing to the chart.
        QTest::addColumn<QString>("chartKey");
        QTest::addColumn<QString>("channel");
        // The order id alone already makes a difference: with it an otherwise plain income is
        // charted as "diger", without it the income is in the table only.
        const QJsonObject order{{"orderId", "o1"}};
        QTest::newRow("no order") << cashIn(10) << "diger"
                                  << ""
                                  << "nakit";
        QTest::newRow("no order, a payment plan")
            << with(cashIn(10), {{"odemePlani", "p1"}}) << "taksit_odemesi"
            << ""
            << "nakit";
        QTest::newRow("package") << with(cashIn(10), with(order, {{"ordergympack", "g1"}}))
                                 << "paket"
                                 << "paket"
                                 << "nakit";
        QTest::newRow("locker") << with(bankMove("in", 10, "Z"),
                                        with(order, {{"ordercabinetid", "c1"}}))
                                << "dolap_kiralama"
                                << "dolap_kiralama"
                                << "havale";
        QTest::newRow("day pass") << with(cashIn(10), with(order, {{"ordergunlukgiris", "d1"}}))
                                  << "gunluk_giris"
                                  << "gunluk_giris"
                                  << "nakit";
        QTest::newRow("shop credit")
            << with(bankMove("in", 10, "Z", "pos"), with(order, {{"ordertype", "credit"}}))
            << "market_kredi_giris"
            << "sanal_kredi"
            << "pos";
        QTest::newRow("mobile QR")
            << with(cashIn(10), with(order, {{"direkuruntip", "qr"}})) << "mobil"
            << "mobil_qr"
            << "nakit";
        QTest::newRow("card") << with(cashIn(10), with(order, {{"direkuruntip", "kart"}})) << "kart"
                              << "rfid_kart"
                              << "nakit";
        QTest::newRow("shop retail")
            << with(cashIn(10), with(order, {{"ordertype", "market"}})) << "market_perakende"
            << "market_perakende"
            << "nakit";
        QTest::newRow("another order") << with(cashIn(10), order) << "diger"
                                       << "diger"
                                       << "nakit";
        // A virtual-POS collection counts under "sanal_pos" even through a bank's POS.
        QTest::newRow("sanalpos over POS")
            << with(bankMove("in", 10, "Z", "pos"), with(order, {{"sanalpos", "vp1"}})) << "diger"
            << "diger"
            << "sanalPos";
    }
    void kindsAndChannels()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QString, kind);
        QFETCH(QString, chartKey);
        QFETCH(QString, channel);
        const GelirGiderOzeti ozet = gelirGiderOzeti({row});
        // A channel name other than the three listed reads the virtual-POS field, so a misspelt
        // name in the data would be checked against sanalPos.
        const auto channelOf = [&channel](const OzetRaporModel &line) {
            return channel == "nakit"    ? line.nakit
                   : channel == "havale" ? line.havale
                   : channel == "pos"    ? line.pos
                                         : line.sanalPos;
        };
        // All the lines are visited, not just the expected one. The 10,00 must be in its kind and
        // in "toplam" and nowhere else, which catches an income counted under two kinds.
        for (const OzetRaporModel &line : ozet.gelirOzetleri) {
            const bool counted = line.key == kind || line.key == "toplam";
            QCOMPARE(line.toplam(), counted ? lira(1000) : Money());
            if (counted)
                QCOMPARE(channelOf(line), lira(1000));
        }
        if (chartKey.isEmpty()) {
            QVERIFY(ozet.gelirAnalizi.isEmpty());
        } else {
            QCOMPARE(ozet.gelirAnalizi.size(), 1);
            QCOMPARE(ozet.gelirAnalizi.first().key, chartKey);
            QCOMPARE(ozet.gelirAnalizi.first().amount, lira(1000));
        }
        // A virtual-POS collection through a bank is still bank income.
        if (channel == "sanalPos")
            QCOMPARE(ozet.posGelir, lira(1000));
        // An expense is no kind of income.
        QJsonObject expense = row;
        // insert replaces the direction and leaves the order fields, so the same row that was just
        // counted as income must now leave "toplam" at zero.
        expense.insert("direction", "out");
        QCOMPARE(gelirGiderOzeti({expense}).ozetModel("toplam")->toplam(), Money());
    }

    void incomeTableOrder()
    {
        // No rows go in, yet the lines are there: the table has its fixed ten lines, with "toplam"
        // last, even on a day without income.
        QStringList keys;
        for (const OzetRaporModel &line : gelirGiderOzeti({}).gelirOzetleri)
            keys.append(line.key);
        QCOMPARE(keys, (QStringList{"paket", "kart", "mobil", "market_kredi_giris",
                                    "market_perakende", "taksit_odemesi", "dolap_kiralama",
                                    "gunluk_giris", "diger", "toplam"}));
    }

    // A "total" with a decimal comma, or none at all, counts in no figure and is named.
    void unreadableAmountsAreNamed_data()
    {
        QTest::addColumn<QJsonValue>("total");
        QTest::addColumn<QString>("shown");
        QTest::newRow("decimal comma") << QJsonValue("1250,50") << "1250,50";
        QTest::newRow("words") << QJsonValue("bin") << "bin";
        // An undefined value cannot be stored in a JSON object, so this row stands for a missing
        // "total" key, while the next one has the key with null. Both are named with an empty
        // text.
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "";
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "";
    }
    void unreadableAmountsAreNamed()
    {
        QFETCH(QJsonValue, total);
        QJsonObject bad = with(cashIn(0), {{"objectId", "p9"}, {"nameSurname", "Ayşe Kaya"}});
        if (total.isUndefined())
            bad.remove("total");
        else
            bad.insert("total", total);
        // A good row of 100 stands beside the bad one. The totals must stay at 100,00, which shows
        // that the unreadable row neither adds an amount nor stops the others from being counted.
        const GelirGiderOzeti ozet = gelirGiderOzeti({cashIn(100), bad});
        QCOMPARE(ozet.kasaGelir, lira(10000));
        QCOMPARE(ozet.kalan, lira(10000));
        QCOMPARE(ozet.ozetModel("diger")->nakit, lira(10000));
        QCOMPARE(ozet.okunamayanlar.size(), 1);
        QCOMPARE(ozet.okunamayanlar.first().objectId, QStringLiteral("p9"));
        QCOMPARE(ozet.okunamayanlar.first().name, QStringLiteral("Ayşe Kaya"));
        QTEST(ozet.okunamayanlar.first().total, "shown");
    }

    // The dialog shows the figures, the transfer and POS box only with bank money, and the
    // unreadable amounts; plain two-decimal figures where the summary fixes them.
    void dialogContent()
    {
        const GelirGiderOzeti cashOnly = gelirGiderOzeti({cashIn(1250.5)});
        // The content has no parent here, so the unique_ptr owns it and deletes it at the end of
        // the test.
        std::unique_ptr<QWidget> plain(gelirGiderOzetContent(cashOnly));
        QVERIFY(!plain->findChild<QWidget *>("havalePosBox"));
        QVERIFY(!plain->findChild<QWidget *>("okunamayanTutarlar"));
        QVERIFY(plain->findChild<QLabel *>("toplam_gelirValue")->text().contains("1.250,50"));

        // The bank expense brings up the transfer and POS box. The cash income has a decimal
        // comma, so it appears among the unreadable amounts and adds nothing to the figures.
        const GelirGiderOzeti withBank = gelirGiderOzeti(
            {bankMove("out", 12.3, "Ziraat"), with(cashIn("1250,50"), {{"nameSurname", "Can"}})});
        std::unique_ptr<QWidget> content(gelirGiderOzetContent(withBank));
        QVERIFY(content->findChild<QWidget *>("havalePosBox"));
        // The bank's balance is 0 - 12,30. This label writes a plain decimal point, unlike the
        // income label above, which groups thousands and uses a comma.
        QVERIFY(content->findChild<QLabel *>("bankalar_toplamValue")->text().contains("-12.30"));
        QVERIFY(content->findChild<QLabel *>("havale_eft_kalanValue")->text().contains("-12.30"));
        QVERIFY(content->findChild<QWidget *>("okunamayanTutarlar"));
        const auto *incomes = content->findChild<widget::ResponsiveTable *>("gelirOzetTable");
        // Ten items are the nine kinds and "toplam"; kinds without income keep their line.
        QCOMPARE(incomes->model()->items().size(), 10);
    }

    // One column per kind met; kinds whose labels read the same share one; money on the axis.
    void chart()
    {
        const QJsonObject order{{"orderId", "o1"}};
        const GelirGiderOzeti ozet =
            gelirGiderOzeti({with(cashIn(100), with(order, {{"ordergympack", "g"}})),
                             with(cashIn(50), with(order, {{"ordertype", "market"}})),
                             with(cashIn(25), with(order, {{"ordergympack", "g"}})), cashIn(1)});
        std::unique_ptr<QWidget> holder(gelirGiderChart(ozet));
        auto *chart = holder->findChild<widget::ColumnChart *>("gelirDagilimiChart");
        QVERIFY(chart);
        QCOMPARE(chart->categories(),
                 (QStringList{Lang::txt("paket"), Lang::txt("market_perakende")}));
        // The two package incomes add up to 100 + 25 = 125 in one column and the shop sale gives
        // 50. The values are in lira, not kuruş. The last income of 1 has no order and gets no
        // column.
        QCOMPARE(chart->series().first().values, (QList<double>{125, 50}));
        QCOMPARE(holder->findChild<QLabel *>("gelirDagilimiTitle")->text(),
                 Lang::txt("gelir_dagilimi"));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its generated moc code has to be included at
// the end, after the class; without it the link fails.
QTEST_MAIN(TestGelirGiderOzet)
#include "tst_gelir_gider_ozet.moc"
