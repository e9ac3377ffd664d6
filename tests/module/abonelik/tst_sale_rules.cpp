// The sale's pure rules: starting terms of a package (upgrade, sessions, month end), the linked
// price / discount / rate, campaigns, currency conversion, the instalment plan, the card-plan
// schedule, totals and the refusals of collections and instalments.

#include "core/money/money.h"
#include "module/abonelik/model/sale_defaults.h"
#include "module/abonelik/model/sale_plan.h"
#include "module/abonelik/model/sale_pricing.h"

#include <QJsonObject>
#include <QTest>

using namespace abonelik::sale;
using core::Money;

namespace {

// Stops the whole run through qFatal when the text does not parse or holds no value, so a typo in
// a test amount cannot pass as zero.
Money tl(const char *text)
{
    const core::MoneyParse read = Money::parse(QString::fromLatin1(text));
    if (!read.ok() || !read.value)
        qFatal("bad amount in test: %s", text);
    return *read.value;
}

// Precondition: the text must be a valid percentage. The parse result is dereferenced unchecked,
// and Percent::parse returns empty for words or for three decimals.
Percent pct(const char *text)
{
    return *Percent::parse(QString::fromLatin1(text));
}

// Builds a local date and time. Leaving the time out gives midnight, which is the form the
// month-step and later instalment due dates are compared with.
QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

// Keeps the decimals as written, so a rate such as 30,1234 reaches the conversion whole instead of
// being cut to a two-decimal amount.
core::DecimalAmount decimal(const char *text)
{
    return *core::readAmount(QString::fromLatin1(text)).amount;
}

// For a local time Qt writes no UTC offset here, so the text stands for the same wall-clock time
// when it is read back as local.
QString isoLocal(const QDateTime &date)
{
    return date.toString(Qt::ISODateWithMs);
}

} // namespace

// QTest stores table cells by meta type, so addColumn and QFETCH need this type declared. The
// macro has to stand outside any namespace and ahead of the first use below.
Q_DECLARE_METATYPE(std::optional<QJsonObject>)

class TestSaleRules : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs a slot ending in _data first to fill a table, then runs the slot of the same
    // name once per row. The names must therefore match exactly, and the column names must match
    // the QFETCH variables.
    void defaultDays_data();
    void defaultDays();
    void defaultSessions_data();
    void defaultSessions();
    void monthEnd_data();
    void monthEnd();
    void discounts_data();
    void discounts();
    void campaigns_data();
    void campaigns();
    void currency();
    void currencyRates();
    void instalmentPlan_data();
    void instalmentPlan();
    void monthSteps_data();
    void monthSteps();
    void cardPlan_data();
    void cardPlan();
    void cardPlanInputs();
    void planAmountTexts();
    void totalsAndRefusals();
};

// ----- Sale defaults ---------------------------------------------------------------------

void TestSaleRules::defaultDays_data()
{
    QTest::addColumn<std::optional<QJsonObject>>("upgraded");
    QTest::addColumn<int>("days");
    // Must stay equal to the now in defaultDays(), because the start dates below are counted back
    // from it and the expected day counts depend on the difference.
    const QDateTime now = at(2026, 6, 10, 14, 0);
    // Counts back in seconds so that a row can hold part of a day: 100 days 10 hours before 10
    // June 14:00 is 2 March 04:00. The qint64 cast keeps the product from overflowing int for very
    // long spans.
    const auto startedAgo = [&now](int days, int hours) {
        return std::optional(QJsonObject{
            {"startDate", isoLocal(now.addSecs(-(qint64(days) * 86400 + hours * 3600)))}});
    };
    QTest::newRow("new sale: the package's length") << std::optional<QJsonObject>() << 365;
    // Only whole elapsed days are taken off: 365 - 100 = 265. Counting the started day as well
    // would give 264.
    QTest::newRow("upgrade 100 days 10 hours in: 265") << startedAgo(100, 10) << 265;
    // 365 - 400 would be -35. The clamp keeps the expiry from falling before the start.
    QTest::newRow("upgrade 400 days in: 0, not negative") << startedAgo(400, 0) << 0;
    QTest::newRow("upgrade without a start date: full length")
        << std::optional(QJsonObject{{"creditCount", 3}}) << 365;
    // A date that cannot be read is treated like a missing one, so nothing is deducted.
    QTest::newRow("upgrade with an unreadable start date: full length")
        << std::optional(QJsonObject{{"startDate", "dün"}}) << 365;
}

void TestSaleRules::defaultDays()
{
    QFETCH(std::optional<QJsonObject>, upgraded);
    QFETCH(int, days);
    const QDateTime now = at(2026, 6, 10, 14, 0);
    const SaleDefaults terms = saleDefaults(QJsonObject{{"expiryDateLimit", 365}}, upgraded, now);
    QCOMPARE(terms.startDate, now);
    // dayCount is what remains after the upgrade's deduction, while paketGunu below stays at the
    // package's own 365 in every row.
    QCOMPARE(terms.dayCount, days);
    QCOMPARE(terms.paketGunu, 365);
    // The expiry follows from the reduced count and keeps the time of day: 10 June 2026 14:00 plus
    // 265 days is 2 March 2027 14:00.
    QCOMPARE(terms.expiryDate, now.addDays(days));
    QVERIFY(!terms.aySonuSinirla);
}

void TestSaleRules::defaultSessions_data()
{
    QTest::addColumn<QJsonObject>("packet");
    QTest::addColumn<std::optional<QJsonObject>>("upgraded");
    QTest::addColumn<int>("sessions");
    const QJsonObject forty{{"seansCredit", 40}};
    QTest::newRow("new sale") << forty << std::optional<QJsonObject>() << 40;
    // Used sessions are the started count minus the remaining count, and they come off the new
    // package: 30 - 12 = 18, then 40 - 18 = 22.
    QTest::newRow("30 started, 12 left: 22")
        << forty << std::optional(QJsonObject{{"startCreditCount", 30}, {"creditCount", 12}}) << 22;
    // A remaining count of 0 is a real value meaning that all 30 were used, so it must not be
    // mistaken for a missing field: 40 - 30 = 10.
    QTest::newRow("30 started, 0 left: 10")
        << forty << std::optional(QJsonObject{{"startCreditCount", 30}, {"creditCount", 0}}) << 10;
    // 10 - 30 would be -20, so the result is clamped to 0 in the same way as the day count.
    QTest::newRow("more used than offered: 0")
        << QJsonObject{{"seansCredit", 10}}
        << std::optional(QJsonObject{{"startCreditCount", 30}, {"creditCount", 0}}) << 0;
    // Counts may arrive as JSON strings as well as numbers, and both forms must give the same
    // result. QJsonValue::toInt alone would return 0 for a string.
    QTest::newRow("counts sent as texts")
        << QJsonObject{{"seansCredit", "40"}}
        << std::optional(QJsonObject{{"startCreditCount", "30"}, {"creditCount", "12"}}) << 22;
    QTest::newRow("no session count") << QJsonObject() << std::optional<QJsonObject>() << 0;
}

void TestSaleRules::defaultSessions()
{
    QFETCH(QJsonObject, packet);
    QFETCH(std::optional<QJsonObject>, upgraded);
    QFETCH(int, sessions);
    QCOMPARE(saleDefaults(packet, upgraded, at(2026, 6, 10, 9)).sessionCount, sessions);
}

void TestSaleRules::monthEnd_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("expiry");
    QTest::addColumn<int>("days");
    // Days are counted between calendar dates, 31 - 15 = 16, whatever the time of day. The expiry
    // itself is the last second of the month.
    QTest::newRow("15th of a 31-day month")
        << at(2026, 1, 15, 14, 58) << at(2026, 1, 31, 23, 59, 59) << 16;
    QTest::newRow("second-to-last day: runs to the end of the last")
        << at(2026, 1, 30, 14, 58) << at(2026, 1, 31, 23, 59, 59) << 1;
    // Zero days is correct here because no date change remains, yet the expiry still lies about
    // nine hours ahead. Computing it as now plus dayCount would make the sale expire the moment it
    // starts.
    QTest::newRow("last day: ends that night, not at once")
        << at(2026, 1, 31, 14, 58) << at(2026, 1, 31, 23, 59, 59) << 0;
    // Guards the year boundary, where the month after December is January of the next year.
    QTest::newRow("December ends on the 31st")
        << at(2026, 12, 15, 9) << at(2026, 12, 31, 23, 59, 59) << 16;
    QTest::newRow("leap February") << at(2028, 2, 28, 10) << at(2028, 2, 29, 23, 59, 59) << 1;
}

void TestSaleRules::monthEnd()
{
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, expiry);
    QFETCH(int, days);
    // The 30-day limit is there to be ignored: from 15 January it would give 14 February instead
    // of 31 January.
    const QJsonObject packet{{"aySonuSinirla", true}, {"expiryDateLimit", 30}};
    // The upgrade's day reduction plays no part in a month-end package.
    const std::optional<QJsonObject> upgraded =
        QJsonObject{{"startDate", isoLocal(now.addDays(-20))}};
    // Runs each row as a new sale and as an upgrade begun 20 days earlier, and expects identical
    // terms from both.
    for (const auto &old : {std::optional<QJsonObject>(), upgraded}) {
        const SaleDefaults terms = saleDefaults(packet, old, now);
        QVERIFY(terms.aySonuSinirla);
        QCOMPARE(terms.expiryDate, expiry);
        // Must hold in the zero-day row too, where only the time of day separates the two values.
        QVERIFY(terms.expiryDate > now);
        QCOMPARE(terms.dayCount, days);
        // A month-end package has no fixed length, so paketGunu follows the computed days, unlike
        // the fixed-length case where it keeps the package's limit.
        QCOMPARE(terms.paketGunu, days);
    }
}

// ----- Discounts and campaigns -----------------------------------------------------------

void TestSaleRules::discounts_data()
{
    // Each row types one of the three linked fields against a list price and gives all three as
    // they should read afterwards, in Turkish format with a point for thousands and a comma for
    // decimals.
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("typed"); // "price", "amount" or "rate"
    QTest::addColumn<QString>("text");  // "" for a blank price
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("rate");
    // The rate that was there before stays where L = 0 cannot give one: "7,00".
    QTest::newRow("L 1500, rate 10") << "1500"
                                     << "rate"
                                     << "10"
                                     << "1.350,00"
                                     << "150,00"
                                     << "10,00";
    // The price is 1500 - 300 = 1200, and the rate is worked back from the amount: 300 / 1500 = 20
    // %.
    QTest::newRow("L 1500, amount 300") << "1500"
                                        << "amount"
                                        << "300"
                                        << "1.200,00"
                                        << "300,00"
                                        << "20,00";
    QTest::newRow("L 1500, price 1.200,00") << "1500"
                                            << "price"
                                            << "1.200,00"
                                            << "1.200,00"
                                            << "300,00"
                                            << "20,00";
    // A price above the list is accepted as typed, but the discount stops at 0 instead of becoming
    // -100,00, and the rate goes to 0 with it.
    QTest::newRow("L 1500, price 1.600,00") << "1500"
                                            << "price"
                                            << "1.600,00"
                                            << "1.600,00"
                                            << "0,00"
                                            << "0,00";
    // A blank price counts as 0, so the whole list price becomes the discount.
    QTest::newRow("L 1500, price blank") << "1500"
                                         << "price"
                                         << ""
                                         << "0,00"
                                         << "1.500,00"
                                         << "100,00";
    // The point is read as a decimal mark here, not as a thousands mark. The discount is 1500 -
    // 1250,50 = 249,50, and 249,50 / 1500 = 16,633 % is shown as 16,63.
    QTest::newRow("L 1500, price 1250.50 (a point)") << "1500"
                                                     << "price"
                                                     << "1250.50"
                                                     << "1.250,50"
                                                     << "249,50"
                                                     << "16,63";
    // 666,67 / 1000 is 66,667 %, which rounds up to 66,67. The amount stays exact, so applying the
    // rounded rate again need not give the same price.
    QTest::newRow("L 1000, price 333,33: rate rounded") << "1000"
                                                        << "price"
                                                        << "333,33"
                                                        << "333,33"
                                                        << "666,67"
                                                        << "66,67";
    // The price goes below zero, 0 - 50 = -50, and is not clamped. A rate would need a division by
    // the zero list price, so the earlier 7,00 stays.
    QTest::newRow("L 0, amount 50: rate kept") << "0"
                                               << "amount"
                                               << "50"
                                               << "-50,00"
                                               << "50,00"
                                               << "7,00";
    // A typed rate is kept even though 25 % of nothing takes nothing off.
    QTest::newRow("L 0, rate 25") << "0"
                                  << "rate"
                                  << "25"
                                  << "0,00"
                                  << "0,00"
                                  << "25,00";
    // 100 is above the list price of 0, so the no-discount rule applies and the rate becomes 0
    // instead of staying at 7.
    QTest::newRow("L 0, price 100") << "0"
                                    << "price"
                                    << "100"
                                    << "100,00"
                                    << "0,00"
                                    << "0,00";
    // A price below the list gives a positive discount, 0 - (-10) = 10, but with a zero list price
    // there is still no rate to derive.
    QTest::newRow("L 0, price -10: rate kept") << "0"
                                               << "price"
                                               << "-10"
                                               << "-10,00"
                                               << "10,00"
                                               << "7,00";
    // Blank means a full discount whatever the list price is, so the rate is 100 here and not the
    // earlier 7,00. This sets a blank price apart from a typed number.
    QTest::newRow("L 0, price blank") << "0"
                                      << "price"
                                      << ""
                                      << "0,00"
                                      << "0,00"
                                      << "100,00";
}

void TestSaleRules::discounts()
{
    QFETCH(QString, list);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, price);
    QFETCH(QString, amount);
    QFETCH(QString, rate);
    const Money listPrice = tl(list.toLatin1().constData());
    // The 7 % matches no rate worked out in the table, so where 7,00 appears in a result it can
    // only have been carried over from this entry.
    const PriceEntry before{listPrice, Money(), pct("7")};
    PriceEntry after;
    if (typed == QLatin1String("price")) {
        // Blank text is passed on as an empty optional, so that priceTyped can tell it from a
        // typed number.
        after =
            priceTyped(listPrice, text.isEmpty() ? std::nullopt : Money::parse(text).value, before);
    } else if (typed == QLatin1String("amount")) {
        after = discountAmountTyped(listPrice, *Money::parse(text).value, before);
    } else {
        // Takes no earlier entry: price and amount both follow from the list price and the rate,
        // with no division that could fail.
        after = discountRateTyped(listPrice, *Percent::parse(text));
    }
    QCOMPARE(after.price.toString(), price);
    QCOMPARE(after.discountAmount.toString(), amount);
    QCOMPARE(after.discountRate.toString(), rate);
}

void TestSaleRules::campaigns_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<std::optional<QJsonObject>>("campaign");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("rate");
    // The kind field decides which value is read: yuzde takes indirimOran as a percentage, sabit
    // takes indirimTutar as an amount. Here 2000 * 25 % = 500 comes off.
    QTest::newRow("25 % of 2000") << "2000"
                                  << std::optional(QJsonObject{{"indirimTutarTuru", "yuzde"},
                                                               {"indirimOran", 25}})
                                  << true << "1.500,00"
                                  << "500,00"
                                  << "25,00";
    QTest::newRow("200 off 1000") << "1000"
                                  << std::optional(QJsonObject{{"indirimTutarTuru", "sabit"},
                                                               {"indirimTutar", 200}})
                                  << true << "800,00"
                                  << "200,00"
                                  << "20,00";
    // A fixed amount may also come as Turkish-format text. The rate is derived from it: 200,50 /
    // 1000 = 20,05 %.
    QTest::newRow("amount as text")
        << "1000"
        << std::optional(QJsonObject{{"indirimTutarTuru", "sabit"}, {"indirimTutar", "200,50"}})
        << true << "799,50"
        << "200,50"
        << "20,05";
    // Same rule as a typed discount amount on a zero list price: the price goes negative and the
    // earlier rate is kept.
    QTest::newRow("200 off 0: rate kept")
        << "0" << std::optional(QJsonObject{{"indirimTutarTuru", "sabit"}, {"indirimTutar", 200}})
        << true << "-200,00"
        << "200,00"
        << "7,00";
    // Having no campaign still counts as a change, since it must undo an earlier discount by going
    // back to the full list price.
    QTest::newRow("cleared: list price, no discount")
        << "1500" << std::optional<QJsonObject>() << true << "1.500,00"
        << "0,00"
        << "0,00";
    // An unrecognised kind gives no entry at all, unlike a cleared campaign. The expected texts
    // are blank because they are not compared.
    QTest::newRow("unknown kind changes nothing")
        << "1500" << std::optional(QJsonObject{{"indirimTutarTuru", "hediye"}}) << false << ""
        << ""
        << "";
}

void TestSaleRules::campaigns()
{
    QFETCH(QString, list);
    QFETCH(std::optional<QJsonObject>, campaign);
    QFETCH(bool, changes);
    QFETCH(QString, price);
    QFETCH(QString, amount);
    QFETCH(QString, rate);
    // These values differ from the list prices and results in the table, so a field left over from
    // the earlier entry shows up as a mismatch.
    const PriceEntry before{tl("1"), tl("2"), pct("7")};
    const std::optional<PriceEntry> after =
        campaignApplied(tl(list.toLatin1().constData()), campaignTerms(campaign), before);
    QCOMPARE(after.has_value(), changes);
    // Ends the row when no change is expected, as there is no entry to dereference below.
    if (!after)
        return;
    QCOMPARE(after->price.toString(), price);
    QCOMPARE(after->discountAmount.toString(), amount);
    QCOMPARE(after->discountRate.toString(), rate);
}

// ----- Currency --------------------------------------------------------------------------

void TestSaleRules::currency()
{
    // USD at 30: list 1500 is 50,00 and the price equals it — no discount out of thin air.
    const core::DecimalAmount thirty = decimal("30");
    // Both prices are divided by the same rate, 1500 / 30 = 50 and 1200 / 30 = 40, so list and
    // floor stay comparable in the new currency.
    const std::optional<CurrencyPrices> usd = convertPrices(tl("1500"), tl("1200"), thirty);
    QVERIFY(usd);
    QCOMPARE(usd->listPrice.toString(), QStringLiteral("50,00"));
    QCOMPARE(usd->floorPrice.toString(), QStringLiteral("40,00"));
    // The entry is built from the converted list price. Keeping a price in the old currency next
    // to it would produce a false difference between the two.
    const PriceEntry entry = listPriceEntry(usd->listPrice);
    QCOMPARE(entry.price.toString(), QStringLiteral("50,00"));
    QVERIFY(entry.discountAmount.isZero());
    QCOMPARE(entry.discountRate, Percent());
    QVERIFY(entry.price >= usd->floorPrice);

    // A fixed campaign is converted with them: 300 TL off is 10,00 USD off.
    const CampaignTerms fixed = convertCampaign(
        campaignTerms(QJsonObject{{"indirimTutarTuru", "sabit"}, {"indirimTutar", 300}}), thirty);
    // The campaign must be in the same currency as the list price before it is applied: 50 - 10 =
    // 40, a 20 % discount. Unconverted, 300 would be taken off 50.
    const std::optional<PriceEntry> withCampaign = campaignApplied(usd->listPrice, fixed, entry);
    QCOMPARE(withCampaign->price.toString(), QStringLiteral("40,00"));
    QCOMPARE(withCampaign->discountRate.toString(), QStringLiteral("20,00"));
    // A rate campaign needs no conversion.
    const CampaignTerms rated =
        campaignTerms(QJsonObject{{"indirimTutarTuru", "yuzde"}, {"indirimOran", 10}});
    QCOMPARE(convertCampaign(rated, thirty).rate, rated.rate);

    // The rate keeps its decimals: 30,1234 is not 30,12.
    QCOMPARE(convertAmount(tl("100.000,00"), decimal("30,1234"))->toString(),
             QStringLiteral("3.319,68"));
    // The counterpart with the rate cut to two decimals: the results differ by 0,37 on this
    // amount, enough to reveal lost digits.
    QCOMPARE(convertAmount(tl("100.000,00"), decimal("30,12"))->toString(),
             QStringLiteral("3.320,05"));
    // Half a kuruş rounds away from zero.
    QCOMPARE(convertAmount(Money::fromKurus(1), decimal("2"))->kurus(), 1);
    // Rounding is symmetric: -0,5 kuruş becomes -1, mirroring the positive case, where rounding
    // half up would give 0.
    QCOMPARE(convertAmount(Money::fromKurus(-1), decimal("2"))->kurus(), -1);
    // Rate 1 is the identity; no rate, no conversion.
    QCOMPARE(convertAmount(tl("1.234,56"), decimal("1")), tl("1.234,56"));
    // A zero or negative rate gives an empty result instead of a number, so callers have to test
    // the optional before using it.
    QVERIFY(!convertAmount(tl("10"), decimal("0")));
    QVERIFY(!convertAmount(tl("10"), decimal("-3")));
    QVERIFY(!convertPrices(tl("10"), tl("5"), decimal("0,00")));
}

void TestSaleRules::currencyRates()
{
    // Buying reads exchangeRate and selling reads satisExchangeRate. The two values differ so that
    // a mix-up of the fields would show.
    const QJsonObject usd{{"exchangeRate", 30}, {"satisExchangeRate", 30.1234}};
    QCOMPARE(rateText(*currencyRate(usd, RateKind::Buying)), QStringLiteral("30"));
    QCOMPARE(rateText(*currencyRate(usd, RateKind::Selling)), QStringLiteral("30,1234"));
    // The main currency is 1 by definition, so its flag overrides the stored 7 and no selling rate
    // is needed.
    QCOMPARE(rateText(*currencyRate(QJsonObject{{"mainCurrency", true}, {"exchangeRate", 7}},
                                    RateKind::Selling)),
             QStringLiteral("1"));
    QVERIFY(currencyRate(QJsonObject{{"exchangeRate", "35,125"}}, RateKind::Buying));
    // In a rate text the comma is the decimal mark even before three digits: this is 35.125, not
    // thirty-five thousand.
    QCOMPARE(rateText(*currencyRate(QJsonObject{{"exchangeRate", "35,125"}}, RateKind::Buying)),
             QStringLiteral("35,125"));
    // A missing, zero or non-numeric rate gives no rate at all, so none of them can slip into a
    // division or pass as 1.
    QVERIFY(!currencyRate(QJsonObject(), RateKind::Buying));
    QVERIFY(!currencyRate(QJsonObject{{"exchangeRate", 0}}, RateKind::Buying));
    QVERIFY(!currencyRate(QJsonObject{{"exchangeRate", "otuz"}}, RateKind::Buying));

    QCOMPARE(rateText(*parseRate(QStringLiteral("30,1234"))), QStringLiteral("30,1234"));
    // What rateText writes reads back unchanged, three decimals included.
    QVERIFY(parseRate(QStringLiteral("35,125")));
    QCOMPARE(rateText(*parseRate(QStringLiteral("35,125"))), QStringLiteral("35,125"));
    // A point is accepted on input, but the text written back uses a comma.
    QCOMPARE(rateText(*parseRate(QStringLiteral("30.5"))), QStringLiteral("30,5"));
    QVERIFY(!parseRate(QString()));
    QVERIFY(!parseRate(QStringLiteral("abc")));
    QVERIFY(!parseRate(QStringLiteral("0")));

    // Amounts of records and typed rates are read strictly.
    QCOMPARE(recordMoney(QJsonObject{{"p", "1250.50"}}, "p")->kurus(), 125050);
    QCOMPARE(recordMoney(QJsonObject{{"p", 1250.5}}, "p")->kurus(), 125050);
    QVERIFY(!recordMoney(QJsonObject{{"p", "bin"}}, "p"));
    QVERIFY(!recordMoney(QJsonObject(), "p"));
    QVERIFY(!Percent::parse(QStringLiteral("yirmi")));
    // A third decimal is refused, not rounded, so a stored rate is exactly what was typed.
    QVERIFY(!Percent::parse(QStringLiteral("12,345")));
}

// ----- Plan and card plan ----------------------------------------------------------------

void TestSaleRules::instalmentPlan_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("shares");
    // Each share is rounded down to the kuruş and the last one takes the remainder: 2 * 333,33 =
    // 666,66 leaves 333,34.
    QTest::newRow("1000 over 3") << "1000" << 3 << QStringList{"333,33", "333,33", "333,34"};
    // Six shares of 142,85 make 857,10, so the last is 142,90. Rounding each share to the nearest
    // kuruş would give 7 * 142,86 = 1000,02.
    QTest::newRow("1000 over 7: exact sum")
        << "1000" << 7
        << QStringList{"142,85", "142,85", "142,85", "142,85", "142,85", "142,85", "142,90"};
    // 5 kuruş over 3 is 1 each, and the last share takes the other 3, so it can be several times
    // larger than the rest.
    QTest::newRow("0,05 over 3") << "0,05" << 3 << QStringList{"0,01", "0,01", "0,03"};
    QTest::newRow("count 1") << "750,50" << 1 << QStringList{"750,50"};
    // Gives an empty plan, so the total must not be divided by the count before the count is
    // checked.
    QTest::newRow("count 0: nothing") << "1000" << 0 << QStringList();
    QTest::newRow("negative count: nothing") << "1000" << -2 << QStringList();
}

void TestSaleRules::instalmentPlan()
{
    QFETCH(QString, total);
    QFETCH(int, count);
    QFETCH(QStringList, shares);
    const Money amount = *Money::parse(total).value;
    const QDateTime first = at(2026, 3, 10, 9, 45);
    // The full qualification is needed: inside this method the plain name finds the test slot
    // instanceof the same name and hides the function.
    const QList<Instalment> plan = abonelik::sale::instalmentPlan(amount, count, first);
    QStringList got;
    Money sum;
    for (const Instalment &instalment : plan) {
        got << instalment.amount.toString();
        sum += instalment.amount;
    }
    QCOMPARE(got, shares);
    if (plan.isEmpty())
        return;
    QCOMPARE(sum, amount);
    // A plan that covers the whole amount must leave nothing open, which ties the split to the way
    // saleTotals adds it up.
    QCOMPARE(saleTotals(amount, {}, plan).open, Money());
    QCOMPARE(plan.first().due, first); // the first keeps its time of day
    // Later instalments fall at midnight, not at 09:45. Day 10 exists in every month, so no
    // clamping comes into play here.
    for (int i = 1; i < plan.size(); ++i)
        QCOMPARE(plan.at(i).due, at(2026, 3, 10).addMonths(i));
}

void TestSaleRules::monthSteps_data()
{
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<int>("months");
    QTest::addColumn<QDate>("day");
    // When the target month is too short, the day is held at its last day instead of spilling into
    // the next month.
    QTest::newRow("31 Jan + 1: 28 Feb, not 3 Mar")
        << at(2026, 1, 31, 15) << 1 << QDate(2026, 2, 28);
    QTest::newRow("31 Jan + 1 in a leap year: 29 Feb")
        << at(2028, 1, 31) << 1 << QDate(2028, 2, 29);
    // Months are counted from the starting date in one step. Going by way of 28 February would
    // lose the day and end on 28 March.
    QTest::newRow("31 Jan + 2: 31 Mar, the day kept") << at(2026, 1, 31) << 2 << QDate(2026, 3, 31);
    QTest::newRow("31 Jan + 3: 30 Apr") << at(2026, 1, 31) << 3 << QDate(2026, 4, 30);
    QTest::newRow("31 Dec + 1: next January") << at(2026, 12, 31) << 1 << QDate(2027, 1, 31);
    QTest::newRow("30 Nov + 3: 28 Feb") << at(2026, 11, 30) << 3 << QDate(2027, 2, 28);
    // The time of day is dropped even when no month is added: 08:00 becomes midnight.
    QTest::newRow("+0: the same day") << at(2026, 3, 15, 8) << 0 << QDate(2026, 3, 15);
}

void TestSaleRules::monthSteps()
{
    QFETCH(QDateTime, from);
    QFETCH(int, months);
    QFETCH(QDate, day);
    QCOMPARE(addMonthsClamped(from, months), QDateTime(day, QTime(0, 0)));
}

void TestSaleRules::cardPlan_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("every");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QStringList>("charges"); // "dd.MM amount"
    const QDate march15(2026, 3, 15);
    // The count includes the first charge, so 3 means one of 100 and two of 50.
    QTest::newRow("100/50/3 monthly")
        << "100" << 3 << 1 << march15 << QStringList{"15.03 100,00", "15.04 50,00", "15.05 50,00"};
    // A zero first amount is not listed as a charge of 0,00. The recurring charges take its place
    // from the start date, still three in all.
    QTest::newRow("first 0: three recurring")
        << "0" << 3 << 1 << march15 << QStringList{"15.03 50,00", "15.04 50,00", "15.05 50,00"};
    QTest::newRow("every 0 months: all on the start")
        << "100" << 3 << 0 << march15 << QStringList{"15.03 100,00", "15.03 50,00", "15.03 50,00"};
    QTest::newRow("every 2 months")
        << "100" << 3 << 2 << march15 << QStringList{"15.03 100,00", "15.05 50,00", "15.07 50,00"};
    // Each date is worked out from the start, so after the clamped 28 February the schedule
    // returns to the 31st in March.
    QTest::newRow("from 31 January: month ends")
        << "0" << 3 << 1 << QDate(2026, 1, 31)
        << QStringList{"31.01 50,00", "28.02 50,00", "31.03 50,00"};
    // A first amount is charged even when the count is 0, so the count alone does not tell whether
    // the schedule is empty.
    QTest::newRow("count 0 with a first charge: that one")
        << "100" << 0 << 1 << march15 << QStringList{"15.03 100,00"};
    QTest::newRow("count 0 without: none") << "0" << 0 << 1 << march15 << QStringList();
    QTest::newRow("no start date: none") << "100" << 3 << 1 << QDate() << QStringList();
}

void TestSaleRules::cardPlan()
{
    QFETCH(QString, first);
    QFETCH(int, count);
    QFETCH(int, every);
    QFETCH(QDate, start);
    QFETCH(QStringList, charges);
    CardPlan plan;
    plan.firstAmount = *Money::parse(first).value;
    plan.recurringAmount = tl("50");
    plan.chargeCount = count;
    plan.everyMonths = every;
    // plan.start is optional, and an invalid QDate stored in it would still count as present.
    // Leaving it unset is what expresses that there is no start date.
    if (start.isValid())
        plan.start = start;
    QStringList got;
    for (const Instalment &charge : cardPlanSchedule(plan)) {
        QCOMPARE(charge.due.time(), QTime(0, 0));
        got << charge.due.toString(QStringLiteral("dd.MM")) + QLatin1Char(' ') +
                   charge.amount.toString();
    }
    QCOMPARE(got, charges);
}

void TestSaleRules::cardPlanInputs()
{
    const QDate start(2026, 3, 15);
    // The spaces around the 3 must be ignored, and the amount is read with its thousands point.
    CardPlanReading read = readCardPlan(QStringLiteral("1.500,00"), QStringLiteral("50"),
                                        QStringLiteral(" 3 "), QStringLiteral("1"), start);
    QVERIFY(read.invalid.isEmpty());
    QCOMPARE(read.plan.firstAmount, tl("1500"));
    QCOMPARE(read.plan.chargeCount, 3);
    QCOMPARE(read.plan.start, std::optional(start));

    // Blank fields are the empty plan's values: no first charge, no charges, every month.
    read = readCardPlan({}, {}, {}, {}, start);
    QVERIFY(read.invalid.isEmpty());
    QCOMPARE(read.plan.firstAmount, Money());
    QCOMPARE(read.plan.chargeCount, 0);
    // A blank interval means 1 and not 0, because 0 would put all the charges on the start date.
    QCOMPARE(read.plan.everyMonths, 1);

    // Letters, three decimals, negatives are named, never read as 0.
    read = readCardPlan(QStringLiteral("yüz"), QStringLiteral("50,125"), QStringLiteral("-1"),
                        QStringLiteral("x"), start);
    // Reading goes on after the first bad field, so all four are reported together, and the list
    // comparison fixes their order. The outer parentheses keep the commas inside the braces from
    // splitting the macro's arguments.
    QCOMPARE(read.invalid,
             (QList<CardPlanField>{CardPlanField::FirstAmount, CardPlanField::RecurringAmount,
                                   CardPlanField::ChargeCount, CardPlanField::EveryMonths}));

    QCOMPARE(wholeNumber(QStringLiteral(" 12 ")), std::optional(12));
    QVERIFY(!wholeNumber(QString()));
    // A fraction is refused instead of being cut to 2, and blank text gives no number instead of
    // 0.
    QVERIFY(!wholeNumber(QStringLiteral("2.5")));
    QVERIFY(!wholeNumber(QStringLiteral("iki")));
}

void TestSaleRules::planAmountTexts()
{
    // The card plan block carries the planned amount, not the typed text.
    QCOMPARE(planAmountText(*Money::parse(QStringLiteral("1.500,00")).value),
             QStringLiteral("1500.0"));
    // The output has a decimal point, no thousands mark and at least one decimal. A trailing zero
    // is dropped only from the second place, so 12,50 gives 12.5 while 1500 keeps its .0.
    QCOMPARE(planAmountText(tl("1499,99")), QStringLiteral("1499.99"));
    QCOMPARE(planAmountText(tl("12,5")), QStringLiteral("12.5"));
    // The zero after the point must survive: 5 kuruş written without padding would read as 0.5.
    QCOMPARE(planAmountText(tl("0,05")), QStringLiteral("0.05"));
    QCOMPARE(planAmountText(Money()), QStringLiteral("0.0"));
    // The sign appears once in front, and the kuruş part is written without one.
    QCOMPARE(planAmountText(tl("-3,05")), QStringLiteral("-3.05"));
}

void TestSaleRules::totalsAndRefusals()
{
    const QList<Collection> collections{{QStringLiteral("nakit"), tl("500"), {}, {}},
                                        {QStringLiteral("kk"), tl("250,50"), {}, {}}};
    const QList<Instalment> instalments{{at(2026, 4, 1), tl("300")}};
    SaleTotals totals = saleTotals(tl("1500"), collections, instalments);
    QCOMPARE(totals.collected.toString(), QStringLiteral("750,50"));
    QCOMPARE(totals.scheduled.toString(), QStringLiteral("300,00"));
    // Open is what neither collections nor instalments cover: 1500 - 750,50 - 300 = 449,50.
    QCOMPARE(totals.open.toString(), QStringLiteral("449,50"));
    totals = saleTotals(tl("700"), collections, {});
    // Open is not clamped: 700 - 750,50 = -50,50, so too much collected remains visible to the
    // caller.
    QCOMPARE(totals.open.toString(), QStringLiteral("-50,50"));
    QCOMPARE(saleTotals(tl("1500"), {}, {}).open, tl("1500"));

    const Money open = tl("449,50");
    // A refusal is returned as a message key, and an empty optional means the amount is accepted.
    // Zero and negative amounts share one key.
    QCOMPARE(collectionRefusal(Money(), open),
             std::optional<QString>("tahsilat_sifirdan_buyuk_olmali"));
    QCOMPARE(collectionRefusal(tl("-5"), open),
             std::optional<QString>("tahsilat_sifirdan_buyuk_olmali"));
    // One kuruş above the open amount is already refused, while the exact open amount below
    // passes, so a sale can be settled in full.
    QCOMPARE(collectionRefusal(tl("449,51"), open),
             std::optional<QString>("siparis_kalan_tutarindan_fazla_tahsilat_yapilamaz"));
    QCOMPARE(collectionRefusal(open, open), std::nullopt);
    // A default QDateTime is invalid and stands for a date not chosen. The amount is acceptable
    // here, so the missing date is the sole reason for the refusal.
    QCOMPARE(instalmentRefusal(tl("100"), open, QDateTime()),
             std::optional<QString>("tarih_secin"));
    // With a valid date the amount is checked as for a collection and gives the same key.
    QCOMPARE(instalmentRefusal(tl("0"), open, at(2026, 5, 1)),
             std::optional<QString>("tahsilat_sifirdan_buyuk_olmali"));
    QCOMPARE(instalmentRefusal(tl("100"), open, at(2026, 5, 1)), std::nullopt);
}

// Runs the tests under QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSaleRules)
#include "tst_sale_rules.moc"
