// The line and document figures in kuruş: the forward rule step by step, the reverse rule that
// must land on the typed total (also where a fixed number of correction steps used to drift),
// the switches the reverse rule reads, refused discounts, the wire form of a line, the document
// sums, stopaj and the temporary instalment plan.

#include "module/muhasebe/model/document_totals.h"
#include "module/muhasebe/model/fis_fatura_item.h"

#include <QJsonArray>
#include <QTest>

using core::Money;
using namespace muhasebe;

namespace {
// Takes whole kuruş, not lira: tl(11800) stands for 118,00. Expected figures therefore stay
// integers and are compared exactly.
Money tl(qint64 kurus)
{
    return Money::fromKurus(kurus);
}

// The text is written with a decimal point, as in 98.3333, and must be one that Fixed4 can parse,
// because the result is unwrapped without a check.
Fixed4 dec(const char *text)
{
    return Fixed4::parse(QString::fromLatin1(text)).value();
}

// One line as a test row describes it. A null text means that line() leaves the matching part of
// the item as its constructor made it. The rows use designated initialisers, which must follow the
// order of declaration here, so moving a field breaks the rows that name it.
struct LineCase
{
    FaturaType direction = FaturaType::satis;
    const char *quantity = "1";
    const char *price = "0";
    const char *vat = nullptr;
    const char *discountKind = nullptr;
    // Read only when discountKind is set; on its own it changes nothing.
    const char *discount = "0";
    // On by default, so that naming a kind is enough. False keeps the kind and the rate on the
    // item but switches the discount off, which is how the rows show that the switch decides and
    // not the rate.
    bool discountOn = true;
    const char *otv = nullptr;
    const char *withholding = nullptr;
    const char *accommodation = nullptr;
};

// Turns a row into an item but calculates nothing. The caller follows with calculateItem() for the
// forward rule or calculateFromGenelToplam() for the reverse one, or passes the item to
// calculateDocument().
FisFaturaItemModel line(const LineCase &given)
{
    FisFaturaItemModel item(given.direction, QStringLiteral("k"));
    item.adet = dec(given.quantity);
    item.fiyat = dec(given.price);
    if (given.vat)
        item.vergi = SDropDownModel{QString::fromLatin1(given.vat), QString()};
    // Only the id of the choice is filled and its label stays empty. With "oran" the discount is a
    // percentage, with "sabit" an amount in lira.
    if (given.discountKind) {
        item.indirimTuru = SDropDownModel{QString::fromLatin1(given.discountKind), QString()};
        item.indirim = dec(given.discount);
        item.indirimAktif = given.discountOn;
    }
    // Switch and rate are set together here and in the two blocks below, so a row that gives a
    // rate also has it counted.
    if (given.otv) {
        item.otvAktif = true;
        item.otvOrani = dec(given.otv);
    }
    if (given.withholding) {
        item.tevkifatAktif = true;
        item.tevkifatOrani = QString::fromLatin1(given.withholding);
    }
    if (given.accommodation) {
        item.konaklamaAktif = true;
        item.konaklamaOrani = QString::fromLatin1(given.accommodation);
    }
    return item;
}
} // namespace

// Lets QVariant carry a LineCase through addColumn and QFETCH. The macro specialises a Qt
// template, so it stands at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(LineCase)

class TestFaturaHesap : public QObject
{
    Q_OBJECT
private slots:
    void forward_data()
    {
        QTest::addColumn<LineCase>("given");
        // Eight figures in kuruş, in the same order in which forward() collects them; a change in
        // one place needs the same change in the other.
        QTest::addColumn<QList<qint64>>(
            "figures"); // subtotal, discount, gross, ÖTV, VAT, withheld, accommodation, total
        // 2 × 100 is 200,00 and 10 % off leaves 180,00. VAT at 20 % is 36,00, of which 5/10 or
        // 18,00 is withheld. On a sale the VAT figure is what remains, 18,00, so the total is 180
        // + 18 = 198,00.
        QTest::newRow("198 sales") << LineCase{.quantity = "2",
                                               .price = "100",
                                               .vat = "20",
                                               .discountKind = "oran",
                                               .discount = "10",
                                               .withholding = "5/10"}
                                   << QList<qint64>{20000, 2000, 18000, 0, 1800, 1800, 0, 19800};
        // The same line as a purchase keeps the full VAT of 36,00 in its figure and takes the
        // withheld 18,00 off only in the total: 180 + 36 − 18 = 198,00.
        QTest::newRow("198 purchase") << LineCase{.direction = FaturaType::alis,
                                                  .quantity = "2",
                                                  .price = "100",
                                                  .vat = "20",
                                                  .discountKind = "oran",
                                                  .discount = "10",
                                                  .withholding = "5/10"}
                                      << QList<qint64>{20000, 2000, 18000, 0, 3600, 1800, 0, 19800};
        // The subtotal 98,3333 becomes 98,33 first. VAT is then 20 % of 98,33, which is 19,666 and
        // rounds to 19,67, and the sum is exactly 118,00.
        QTest::newRow("each step rounds to the kuruş")
            << LineCase{.price = "98.3333", .vat = "20"}
            << QList<qint64>{9833, 0, 9833, 0, 1967, 0, 0, 11800};
        // ÖTV of 10,00 joins the VAT base, so VAT is 20 % of 110 or 22,00. Accommodation is 2 % of
        // 100 and not of 110, hence 2,00, and the total is 134,00.
        QTest::newRow("accommodation on the base without ÖTV")
            << LineCase{.price = "100", .vat = "20", .otv = "10", .accommodation = "2"}
            << QList<qint64>{10000, 0, 10000, 1000, 2200, 0, 200, 13400};
        QTest::newRow("share 0/10 withholds nothing")
            << LineCase{.price = "100", .vat = "20", .withholding = "0/10"}
            << QList<qint64>{10000, 0, 10000, 0, 2000, 0, 0, 12000};
        // A share with a zero denominator must not lead to a division; it counts as no share, and
        // the VAT stays whole.
        QTest::newRow("share 3/0 withholds nothing")
            << LineCase{.price = "100", .vat = "20", .withholding = "3/0"}
            << QList<qint64>{10000, 0, 10000, 0, 2000, 0, 0, 12000};
        // "all" is a share without a fraction. The whole 20,00 moves from the VAT figure to the
        // withheld one, and the buyer's total is the bare 100,00.
        QTest::newRow("all of the VAT withheld on a sale")
            << LineCase{.price = "100", .vat = "20", .withholding = "all"}
            << QList<qint64>{10000, 0, 10000, 0, 0, 2000, 0, 10000};
        QTest::newRow("VAT 0 withholds nothing")
            << LineCase{.price = "100", .vat = "0", .withholding = "all"}
            << QList<qint64>{10000, 0, 10000, 0, 0, 0, 0, 10000};
        QTest::newRow("discount switched off")
            << LineCase{.price = "100",
                        .vat = "20",
                        .discountKind = "oran",
                        .discount = "10",
                        .discountOn = false}
            << QList<qint64>{10000, 0, 10000, 0, 2000, 0, 0, 12000};
        QTest::newRow("fixed discount")
            << LineCase{.price = "120", .vat = "20", .discountKind = "sabit", .discount = "20"}
            << QList<qint64>{12000, 2000, 10000, 0, 2000, 0, 0, 12000};
        // 2,5 × 3,3333 is 8,33325, rounded to 8,33. VAT at 10 % is 0,833, rounded to 0,83, which
        // makes 9,16.
        QTest::newRow("quantity with decimals")
            << LineCase{.quantity = "2.5", .price = "3.3333", .vat = "10"}
            << QList<qint64>{833, 0, 833, 0, 83, 0, 0, 916};
        QTest::newRow("new line") << LineCase{} << QList<qint64>{0, 0, 0, 0, 0, 0, 0, 0};
    }

    void forward()
    {
        QFETCH(LineCase, given);
        QFETCH(QList<qint64>, figures);
        FisFaturaItemModel item = line(given);
        item.calculateItem();
        const LineAmounts &a = item.amounts();
        const QList<qint64> got{a.araToplam.kurus(),      a.indirimTutar.kurus(),
                                a.burutTutar.kurus(),     a.otvToplam.kurus(),
                                a.kdvTutar.kurus(),       a.tevkifatTutar.kurus(),
                                a.konaklamaTutar.kurus(), a.toplam.kurus()};
        QCOMPARE(got, figures);
        // A refused line also has a total of zero, so the figures of the "new line" row alone
        // would not tell an empty line from a refused one.
        QCOMPARE(item.refusal(), LineRefusal::None);
    }

    // The price is expected as plain text with four places and a point. Each row divides the total
    // by the factor that the switched-on rates give, undoes the discount and divides by the
    // quantity.
    void reverse_data()
    {
        QTest::addColumn<LineCase>("given");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("price");
        // 118 / 1,2 is 98,33333…, kept as 98,3333. Forward again that is 98,33 plus 19,67, the
        // typed 118,00.
        QTest::newRow("118 at VAT 20") << LineCase{.vat = "20"} << qint64(11800) << "98.3333";
        QTest::newRow("120 over 2")
            << LineCase{.quantity = "2", .vat = "20"} << qint64(12000) << "50.0000";
        // The discount leaves 0,9 and half of the VAT leaves 1,1, so the factor is 0,99. 198 /
        // 0,99 is 200, and over a quantity of 2 that is 100.
        QTest::newRow("198 example") << LineCase{.quantity = "2",
                                                 .vat = "20",
                                                 .discountKind = "oran",
                                                 .discount = "10",
                                                 .withholding = "5/10"}
                                     << qint64(19800) << "100.0000";
        // ÖTV doubles the VAT base, so the factor is 2 × 1,2 = 2,4 and 240 / 2,4 gives 100. The
        // next two rows reach 3,6 and 6 in the same way.
        QTest::newRow("VAT 20 with ÖTV 100")
            << LineCase{.vat = "20", .otv = "100"} << qint64(24000) << "100.0000";
        QTest::newRow("factor past 2")
            << LineCase{.vat = "20", .otv = "200"} << qint64(36000) << "100.0000";
        QTest::newRow("factor 6") << LineCase{.vat = "20", .otv = "400"} << qint64(60000)
                                  << "100.0000";
        // 120 / 1,2 is 100. Counting the 10 % that is switched off would give 111,1111 instead.
        QTest::newRow("discount that is off is not counted")
            << LineCase{.vat = "20", .discountKind = "oran", .discount = "10", .discountOn = false}
            << qint64(12000) << "100.0000";
        // A fixed discount is no part of the factor. 120 / 1,2 gives the gross 100, and the 20 is
        // added back afterwards.
        QTest::newRow("fixed discount counted")
            << LineCase{.vat = "20", .discountKind = "sabit", .discount = "20"} << qint64(12000)
            << "120.0000";
        QTest::newRow("share 0/10")
            << LineCase{.vat = "20", .withholding = "0/10"} << qint64(12000) << "100.0000";
        // The factor is a sum here: 1 + 0,10 ÖTV + 0,22 VAT + 0,02 accommodation = 1,34, and 134 /
        // 1,34 is 100.
        QTest::newRow("accommodation") << LineCase{.vat = "20", .otv = "10", .accommodation = "2"}
                                       << qint64(13400) << "100.0000";
        // 10,01 / 1,18 / 3 is about 2,82768, kept as 2.8277. Forward, 3 × 2,8277 rounds to 8,48
        // and VAT to 1,53, which lands on 10,01 again.
        QTest::newRow("odd total over 3")
            << LineCase{.quantity = "3", .vat = "18"} << qint64(1001) << "2.8277";
    }

    void reverse()
    {
        QFETCH(LineCase, given);
        QFETCH(qint64, total);
        QFETCH(QString, price);
        FisFaturaItemModel item = line(given);
        // The call returns the price and also leaves it and the amounts on the item; the checks
        // below depend on that.
        QCOMPARE(item.calculateFromGenelToplam(tl(total)).toPlainText(), price);
        QCOMPARE(item.amounts().toplam, tl(total));
        // The notifier recomputes forward from the stored price: still the typed total.
        item.calculateItem();
        QCOMPARE(item.amounts().toplam, tl(total));
    }

    // A quantity of zero leaves nothing to divide by, so the price already on the line comes back
    // and the typed total does not change it.
    void reverseWithoutQuantityKeepsThePrice()
    {
        FisFaturaItemModel item = line({.quantity = "0", .price = "7", .vat = "20"});
        QCOMPARE(item.calculateFromGenelToplam(tl(11800)).toPlainText(), QStringLiteral("7.0000"));
    }

    void refusedDiscounts_data()
    {
        QTest::addColumn<LineCase>("given");
        QTest::addColumn<int>("refusal");
        QTest::newRow("fixed above subtotal")
            << LineCase{.price = "30", .vat = "20", .discountKind = "sabit", .discount = "50"}
            << int(LineRefusal::FixedDiscountAboveSubtotal);
        QTest::newRow("percentage above 100")
            << LineCase{.price = "30", .vat = "20", .discountKind = "oran", .discount = "100.5"}
            << int(LineRefusal::PercentAbove100);
    }

    // A refusal has to show in three places: the line's reason with a text key for it, a total of
    // zero, and the document, which refuses as soon as its single line does.
    void refusedDiscounts()
    {
        QFETCH(LineCase, given);
        QFETCH(int, refusal);
        FisFaturaItemModel item = line(given);
        item.calculateItem();
        QCOMPARE(int(item.refusal()), refusal);
        QCOMPARE(item.amounts().toplam, Money{});
        QVERIFY(!lineRefusalKey(item.refusal()).isEmpty());
        QList<FisFaturaItemModel> lines{item};
        QVERIFY(calculateDocument(lines, {}, {}, {}, {}).refusal.has_value());
    }

    void newLineJson()
    {
        FisFaturaItemModel item(FaturaType::satis, QStringLiteral("uuid-1"));
        item.aciklama = QStringLiteral("Kapı montajı");
        item.calculateItem();
        const core::OrderedJsonObject json = item.toJson();
        // The whole list is compared, so names, their spelling and their order are all fixed. A
        // plain QJsonObject sorts its keys and could not keep this order.
        const QStringList keys{"id",
                               "key",
                               "model",
                               "vergi",
                               "depo",
                               "birim",
                               "adet",
                               "indirim",
                               "indirim_tur",
                               "fiyat",
                               "a_otv",
                               "a_tev",
                               "a_ind",
                               "a_kon",
                               "p_otv",
                               "p_kon",
                               "p_tev",
                               "v_araTolam",
                               "v_indirimTutar",
                               "v_toplamIndirimTutar",
                               "v_burutTutar",
                               "v_otvToplam",
                               "v_konaklamaTutar",
                               "v_kdvTutar",
                               "v_tevkifatTutar",
                               "v_toplam",
                               "aciklama"};
        QCOMPARE(json.keys(), keys);
        // The key is in the list above, so a new line writes an explicit null here and does not
        // leave the field out.
        QVERIFY(json.value("id").isNull());
        QVERIFY(json.value("model").isNull());
        QCOMPARE(json.value("key").toString(), QStringLiteral("uuid-1"));
        QCOMPARE(json.value("p_tev").toString(), QStringLiteral("all"));
        QCOMPARE(json.value("p_kon").toString(), QStringLiteral("0"));
        // The default of true makes a value that is not a boolean fail, instead of passing as
        // false.
        QCOMPARE(json.value("a_ind").toBool(true), false);
        QVERIFY(json.value("v_toplam").isDouble());
        QCOMPARE(json.value("adet").toDouble(), 0.0);
        QCOMPARE(json.value("aciklama").toString(), QStringLiteral("Kapı montajı"));
    }

    // The unit price keeps its four places on the wire, while the amounts derived from it are
    // already rounded to kuruş.
    void lineJsonCarriesTwoDecimalAmounts()
    {
        FisFaturaItemModel item = line({.price = "98.3333", .vat = "20"});
        item.calculateItem();
        const core::OrderedJsonObject json = item.toJson();
        QCOMPARE(json.value("fiyat").toDouble(), 98.3333);
        QCOMPARE(json.value("v_araTolam").toDouble(), 98.33);
        QCOMPARE(json.value("v_kdvTutar").toDouble(), 19.67);
        QCOMPARE(json.value("v_toplam").toDouble(), 118.0);
        // The editor's text field is filled by this separate call and uses a decimal comma, unlike
        // the numbers in the JSON.
        item.setTotalField();
        QCOMPARE(item.toplamText, QStringLiteral("118,00"));
    }

    void documentSums()
    {
        QList<FisFaturaItemModel> lines{
            line({.price = "500", .vat = "20", .withholding = "5/10"}),
            line({.price = "300", .vat = "20", .withholding = "5/10"}),
            line({.price = "200", .vat = "20", .withholding = "all"}),
        };
        // The lines arrive without calculateItem() having been called, and the sums are still
        // expected to hold.
        const DocumentTotals totals = calculateDocument(lines, dec("20"), {}, {}, {});
        QCOMPARE(totals.burutToplam, tl(100000));
        // VAT on the three lines is 100, 60 and 40. The two 5/10 lines share one group of 50 + 30
        // = 80,00. The line with "all" gets no group, yet its 40,00 counts in the withheld total
        // of 120,00.
        QCOMPARE(totals.tevkifatGruplari.size(), 1);
        QCOMPARE(totals.tevkifatGruplari.first().first, QStringLiteral("5/10"));
        QCOMPARE(totals.tevkifatGruplari.first().second, tl(8000));
        QCOMPARE(totals.tevkifatToplam, tl(12000));
        QCOMPARE(totals.stopajTutar, tl(20000));
    }

    void stopajAndOpenAmount()
    {
        QList<FisFaturaItemModel> lines{line({.price = "1000", .vat = "20"})};
        const QList<PaymentEntry> payments{{"nakit", tl(30000), {}, {}}, {"kk", tl(20000), {}, {}}};
        const QList<InstalmentEntry> instalments{{QDateTime(), tl(25000)},
                                                 {QDateTime(), tl(25000)}};
        // Stopaj is 20 % of the gross 1.000,00, not of the 1.200,00 with VAT, so 1.000,00 is left
        // to pay. Payments of 500,00 and instalments of 500,00 cover it, and nothing stays open.
        const DocumentTotals totals =
            calculateDocument(lines, dec("20"), {}, payments, instalments);
        QCOMPARE(totals.toplamFaturaTutari, tl(120000));
        QCOMPARE(totals.stopajTutar, tl(20000));
        QCOMPARE(totals.netOdenecekTutar, tl(100000));
        QCOMPARE(totals.aciktaMeblag, Money{});
    }

    void stopajRoundedOnce()
    {
        // Three lines of 0,33: stopaj 3 % of the gross 0,99 is 0,03, never a sum of roundings.
        QList<FisFaturaItemModel> lines{line({.price = "0.33"}), line({.price = "0.33"}),
                                        line({.price = "0.33"})};
        QCOMPARE(calculateDocument(lines, dec("3"), {}, {}, {}).stopajTutar, tl(3));
    }

    void instalmentPlan_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QDateTime>("first");
        QTest::addColumn<QList<qint64>>("shares");
        QTest::addColumn<QList<QDate>>("dates");
        const QDateTime jan31(QDate(2024, 1, 31), QTime(14, 30));
        // 10000 kuruş over 3 is 3333 with 1 left over, which the last share takes. Months are
        // counted from the first date; counting from 29 February would put the third instalment on
        // 29 March instead of 31 March.
        QTest::newRow("100 by 3 from 31 January")
            << "3"
            << "100" << jan31 << QList<qint64>{3333, 3333, 3334}
            << QList<QDate>{QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2024, 3, 31)};
        // The amount is read as typed, with a point for thousands and a comma for decimals: 100001
        // kuruş is 3 × 33333 with 2 left over for the last share.
        QTest::newRow("not a leap year")
            << "3"
            << "1.000,01" << QDateTime(QDate(2025, 1, 31), QTime(9, 0))
            << QList<qint64>{33333, 33333, 33335}
            << QList<QDate>{QDate(2025, 1, 31), QDate(2025, 2, 28), QDate(2025, 3, 31)};
        QTest::newRow("over the year")
            << "2"
            << "10" << QDateTime(QDate(2024, 12, 15), QTime()) << QList<qint64>{500, 500}
            << QList<QDate>{QDate(2024, 12, 15), QDate(2025, 1, 15)};
        // Zero is a readable count, so the result is a plan with no entries and not a missing one.
        QTest::newRow("count 0") << "0"
                                 << "100" << jan31 << QList<qint64>{} << QList<QDate>{};
    }

    void instalmentPlan()
    {
        QFETCH(QString, count);
        QFETCH(QString, amount);
        QFETCH(QDateTime, first);
        QFETCH(QList<qint64>, shares);
        QFETCH(QList<QDate>, dates);
        // The qualified name is needed because this test slot has the same name and would hide the
        // namespace function.
        const auto plan = muhasebe::instalmentPlan(count, amount, first);
        QVERIFY(plan.has_value());
        QList<qint64> gotShares;
        QList<QDate> gotDates;
        for (const InstalmentEntry &entry : *plan) {
            gotShares << entry.vadeTutar.kurus();
            gotDates << entry.vadeTarih.date();
        }
        QCOMPARE(gotShares, shares);
        QCOMPARE(gotDates, dates);
        // An empty plan has no first entry to read. Otherwise the first instalment keeps the time
        // it was given, and the later ones fall at midnight.
        if (!plan->isEmpty()) {
            QCOMPARE(plan->first().vadeTarih, first);
            for (qsizetype i = 1; i < plan->size(); ++i)
                QCOMPARE(plan->at(i).vadeTarih.time(), QTime(0, 0));
        }
    }

    // A count that is no number gives no plan at all, distinct from the empty plan for 0, so the
    // caller can tell when to keep what it had.
    void instalmentPlanKeepsThePreviousOneForABadCount()
    {
        QVERIFY(!muhasebe::instalmentPlan("üç", "100", QDateTime::currentDateTime()).has_value());
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc file has to be
// included below it.
QTEST_MAIN(TestFaturaHesap)
#include "tst_fatura_hesap.moc"
