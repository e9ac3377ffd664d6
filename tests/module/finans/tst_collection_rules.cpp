// The collection and payment entry's rules without a page: how an amount is spread over open
// instalments to the kuruş, which instalments the "nearest due" choice picks, conversion at a
// foreign rate (shares cut down, never above the open part), typed shares and the request
// values sent for a collection or a payment out (the source's id only, the rate never 0.0).
#include "core/i18n/lang.h"
#include "module/finans/api/finans_wire.h"
#include "module/finans/model/collection_rules.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using core::Money;
using namespace finans::collection;

namespace core {
// Failure messages show the amount ("1.234,56") rather than nothing.
char *toString(const Money &amount)
{
    // QCOMPARE finds this overload through the namespace of Money, so it has to stay in core. The
    // text is allocated by QTest::toString and freed by the test framework, so a pointer to a
    // local or static buffer must not be returned here.
    return QTest::toString(amount.toString());
}
} // namespace core

namespace {

// Amounts are whole hundredths: tl(30000) is 300,00. The foreign currency tests use the same
// helper for hundredths of the entry currency, so there tl(2000) stands for 20 USD.
Money tl(qint64 kurus)
{
    return Money::fromKurus(kurus);
}

// Takes whole units and multiplies by 100, so lira({300}) equals tl(30000). Rows that need odd
// kuruş values have to use tl directly.
QList<Money> lira(const QList<qint64> &whole)
{
    QList<Money> amounts;
    for (qint64 value : whole)
        amounts.append(tl(value * 100));
    return amounts;
}

// Gives 0, 1, 2 and so on as the paying order, which makes distribute fill the instalments just as
// they are listed and keeps due dates out of those tests.
QList<int> identity(qsizetype count)
{
    QList<int> order;
    for (int i = 0; i < count; ++i)
        order.append(i);
    return order;
}

// The total is set equal to the open part, as for an instalment on which nothing has been paid
// yet. The due date is always stored, even when an empty QDateTime is passed, so a test that needs
// a missing date must reset it afterwards.
OpenInstalment instalment(const QString &id, Money open, const QDateTime &due)
{
    OpenInstalment item;
    item.id = id;
    item.open = open;
    item.total = open;
    item.due = due;
    return item;
}

// Only for texts that are known to be readable. The assertion disappears in release builds, where
// an unreadable text would dereference an empty optional; refused rates are therefore tested
// through entryRate instead.
finans::ExchangeRate rateOf(const QString &text)
{
    const finans::RateReading reading = finans::readRate(text);
    Q_ASSERT(reading.rate);
    return *reading.rate;
}

// A fixed instant in local time, handed to the rules as their "now", so that overdue and not yet
// due do not shift with the day the tests run.
const QDateTime kNow(QDate(2026, 3, 10), QTime(12, 0));

//! A collection of 1000 in cash in the main currency, with three open instalments.
EntryForm cashForm()
{
    // The form is valid as it stands, and tests change single fields of it. It carries some
    // deliberate dirt: an account id next to a cash source, and spaces around the note and the
    // accrual type, which the request must not contain. The open parts add up to 1200, more than
    // the amount of 1000, and only the first instalment has an order id.
    EntryForm form;
    form.memberId = QStringLiteral("member1");
    form.branchId = QStringLiteral("branch1");
    form.date = QDateTime(QDate(2026, 3, 1), QTime(14, 5, 7, 250));
    form.amountText = QStringLiteral("1.000,00");
    form.source = {QStringLiteral("nakit"), QStringLiteral("kasa1"), QStringLiteral("stale-hesap")};
    form.currencyId = QStringLiteral("try");
    form.primaryCurrency = true;
    form.note = QStringLiteral("  mart tahsilatı ");
    form.accrualType = QStringLiteral(" aidat ");
    form.instalments = {instalment(QStringLiteral("t1"), tl(30000), kNow.addDays(-40)),
                        instalment(QStringLiteral("t2"), tl(50000), kNow.addDays(-10)),
                        instalment(QStringLiteral("t3"), tl(40000), kNow.addDays(20))};
    form.instalments[0].orderId = QStringLiteral("order7");
    return form;
}

} // namespace

// QtTest runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. A failing QCOMPARE or QVERIFY leaves the function
// at once, so later lines may rely on earlier checks.
class TestCollectionRules : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this slot once, before the first test, so the Turkish texts are loaded by the
    // time the error messages are asked for.
    void initTestCase() { core::Lang::load(QStringLiteral("tr")); }

    // ---- distribution ----------------------------------------------------------------------

    void distribution_data()
    {
        // The amounts are in kuruş. Limits, flags and shares are matched by position, and
        // toBalance is the part of the amount that no instalment takes.
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QList<Money>>("limits");
        QTest::addColumn<QList<bool>>("applied");
        QTest::addColumn<QList<Money>>("shares");
        QTest::addColumn<qint64>("toBalance");

        // For 1000 the first takes 300 and leaves 700, the second takes 500 and leaves 200, and
        // the third gets those 200 of its 400. With 1500 all three are filled, which uses 1200,
        // and 300 remain.
        const QList<Money> open = lira({300, 500, 400});
        const QList<bool> all{true, true, true};
        QTest::newRow("1000 over 300/500/400")
            << qint64(100000) << open << all << lira({300, 500, 200}) << qint64(0);
        QTest::newRow("1500 over 300/500/400, 300 to the balance")
            << qint64(150000) << open << all << lira({300, 500, 400}) << qint64(30000);
        QTest::newRow("only the first applied")
            << qint64(100000) << open << QList<bool>{true, false, false} << lira({300, 0, 0})
            << qint64(70000);
        QTest::newRow("nothing applied: all to the balance")
            << qint64(100000) << open << QList<bool>{false, false, false} << lira({0, 0, 0})
            << qint64(100000);
        QTest::newRow("an instalment with nothing open takes nothing")
            << qint64(20000) << lira({0, 500}) << QList<bool>{true, true} << lira({0, 200})
            << qint64(0);
        // Three times 33333 is 99999, so 2 of the 100001 kuruş are left over. They must show up in
        // the balance rather than be rounded away or pushed onto an instalment above its limit.
        QTest::newRow("kuruş stay exact")
            << qint64(100001) << QList<Money>{tl(33333), tl(33333), tl(33333)} << all
            << QList<Money>{tl(33333), tl(33333), tl(33333)} << qint64(2);
        QTest::newRow("zero amount spreads nothing")
            << qint64(0) << open << all << lira({0, 0, 0}) << qint64(0);
        // One flag for three limits: the flag list may be shorter than the instalments, and
        // positions past its end get nothing instead of being read out of range.
        QTest::newRow("missing flags count as off")
            << qint64(100000) << open << QList<bool>{true} << lira({300, 0, 0}) << qint64(70000);
    }

    void distribution()
    {
        QFETCH(qint64, amount);
        QFETCH(QList<Money>, limits);
        QFETCH(QList<bool>, applied);
        QFETCH(QList<Money>, shares);
        QFETCH(qint64, toBalance);

        // The identity order has one entry per limit, so every instalment is visited even when the
        // flag list is shorter.
        const Distribution result =
            distribute(tl(amount), limits, applied, identity(limits.size()));
        // This comparison also fixes the number of shares, so the loop below can index the limits
        // by share position without running past their end.
        QCOMPARE(result.shares, shares);
        QCOMPARE(result.toBalance, tl(toBalance));
        Money sum;
        for (qsizetype i = 0; i < result.shares.size(); ++i) {
            QVERIFY(result.shares.at(i) <= limits.at(i));
            sum += result.shares.at(i);
        }
        // Holds for each row whatever its figures: no share exceeds its limit, the reported
        // instalment total is the sum of the shares, and that sum plus the balance gives back the
        // amount to the kuruş.
        QCOMPARE(result.toInstalments, sum);
        QCOMPARE(sum + result.toBalance, tl(amount));
    }

    void distributionGoesToTheOldestDueFirst()
    {
        // Listed newest first: the money still pays the oldest instalment first; an instalment
        // without a due date comes last.
        QList<OpenInstalment> list{instalment(QStringLiteral("new"), tl(40000), kNow.addDays(30)),
                                   instalment(QStringLiteral("undated"), tl(10000), {}),
                                   instalment(QStringLiteral("old"), tl(30000), kNow.addDays(-30))};
        // The helper stored an empty QDateTime as a set value. Resetting it makes the due date
        // truly absent, which is the case that has to sort last.
        list[1].due.reset();
        const QList<int> order = dueOrder(list);
        // The order holds positions in the list, not ranks: position 2 is due first, then 0, and
        // the undated 1 comes at the end.
        QCOMPARE(order, (QList<int>{2, 0, 1}));
        const Distribution result =
            distribute(tl(50000), shareLimits(list, mainCurrencyRate()), {true, true, true}, order);
        // Of the 500, the oldest takes its full 300 and the next takes the remaining 200 of its
        // 400. The shares come back in list order although they were paid in due order, so they
        // still line up with the instalments shown.
        QCOMPARE(result.shares, (QList<Money>{tl(20000), tl(0), tl(30000)}));
        QCOMPARE(result.toBalance, tl(0));
    }

    // ---- nearest due -------------------------------------------------------------------------

    void nearestDue_data()
    {
        // Days are counted from kNow, negative meaning overdue. The expected flags follow the
        // order of the list, not the order of the due dates.
        QTest::addColumn<QList<int>>("dueInDays");
        QTest::addColumn<bool>("onlyNearest");
        QTest::addColumn<QList<bool>>("flags");

        QTest::newRow("none overdue: only the nearest")
            << QList<int>{10, 40, 70} << true << QList<bool>{true, false, false};
        QTest::newRow("none overdue, listed out of order: the nearest")
            << QList<int>{40, 10, 70} << true << QList<bool>{false, true, false};
        // Once something is overdue, all overdue instalments are flagged and the one due in 20
        // days is not added, even though "nearest" is on.
        QTest::newRow("two overdue: both")
            << QList<int>{-40, -10, 20} << true << QList<bool>{true, true, false};
        QTest::newRow("nearest off: every instalment")
            << QList<int>{-40, 10, 20} << false << QList<bool>{true, true, true};
        // An empty list must give an empty flag list, so nothing may look for a first element
        // before checking that there is one.
        QTest::newRow("none at all") << QList<int>{} << true << QList<bool>{};
    }

    void nearestDue()
    {
        QFETCH(QList<int>, dueInDays);
        QFETCH(bool, onlyNearest);
        QFETCH(QList<bool>, flags);
        QList<OpenInstalment> list;
        for (int days : dueInDays)
            list.append(instalment(QString::number(days), tl(10000), kNow.addDays(days)));
        QCOMPARE(nearestDueFlags(list, onlyNearest, kNow), flags);
    }

    void twoOverdueTakeTheMoneyInDueOrder()
    {
        const QList<OpenInstalment> list = cashForm().instalments; // 300 and 500 overdue, 400 not
        // The flags limit the spread to 300 and 500. The remaining 200 go to the balance although
        // the third instalment still has 400 open, because an unflagged instalment is not used to
        // absorb a remainder.
        const Distribution result =
            spread(tl(100000), list, nearestDueFlags(list, true, kNow), mainCurrencyRate());
        QCOMPARE(result.shares, lira({300, 500, 0}));
        QCOMPARE(result.toBalance, tl(20000));
    }

    void dueDatesInAnotherZoneCompareAsInstants()
    {
        // One minute ago written in UTC is overdue whatever the local zone is.
        const QDateTime now = QDateTime::currentDateTime();
        QJsonObject record{{"objectId", "t1"},
                           {"kalanTutar", 100},
                           {"vadeTarih", now.addSecs(-60).toUTC().toString(Qt::ISODateWithMs)}};
        QJsonObject later{{"objectId", "t2"},
                          {"kalanTutar", 100},
                          {"vadeTarih", now.addSecs(3600).toUTC().toString(Qt::ISODateWithMs)}};
        // The later instalment is passed first and readInstalments keeps that order, which is why
        // the second flag is the one expected to be set.
        const auto list = readInstalments(QJsonArray{later, record});
        QVERIFY(list);
        QCOMPARE(nearestDueFlags(*list, true, now), (QList<bool>{false, true}));
    }

    // ---- reading the instalments ---------------------------------------------------------------

    void readingInstalments_data()
    {
        QTest::addColumn<QJsonValue>("vadeler");
        QTest::addColumn<bool>("read");
        // The expected open part of the first instalment in kuruş. A value of -1 means it is not
        // checked, which is needed for the rows where there is no list or no first element.
        QTest::addColumn<qint64>("firstOpen");

        // Mixes a JSON number with amounts written as text, since both forms have to be read:
        // "800.5" becomes 80050 kuruş.
        const QJsonObject good{{"objectId", "t1"},
                               {"vadeTarih", "2026-03-01T00:00:00.000Z"},
                               {"tutar", 1000},
                               {"paymentTotal", "199.5"},
                               {"kalanTutar", "800.5"}};
        // Puts the changed record after a good one. The expected refusal therefore shows that one
        // bad record rejects the whole list, rather than being skipped while the good one is kept.
        auto with = [&good](const char *key, const QJsonValue &value) {
            QJsonObject record = good;
            record.insert(QLatin1String(key), value);
            return QJsonValue(QJsonArray{good, record});
        };
        QTest::newRow("numbers and plain texts")
            << QJsonValue(QJsonArray{good}) << true << qint64(80050);
        QTest::newRow("no list is an empty list") << QJsonValue() << true << qint64(-1);
        // A missing open part is read as 0, whereas one that is present but unreadable rejects the
        // list, as the rows below expect.
        QTest::newRow("open part missing is 0")
            << QJsonValue(QJsonArray{QJsonObject{{"objectId", "t"}}}) << true << qint64(0);
        QTest::newRow("not a list") << QJsonValue(QStringLiteral("x")) << false << qint64(-1);
        QTest::newRow("an element not a record")
            << QJsonValue(QJsonArray{good, 5}) << false << qint64(-1);
        QTest::newRow("an unreadable open part")
            << with("kalanTutar", "abc") << false << qint64(-1);
        // Grouped amounts are refused in the data read here, although readShare accepts them when
        // typed: "1.234,56" is a valid share.
        QTest::newRow("a grouped open part")
            << with("kalanTutar", "1.234,50") << false << qint64(-1);
        QTest::newRow("an unreadable due date")
            << with("vadeTarih", "yarın") << false << qint64(-1);
        QTest::newRow("no id") << with("objectId", QJsonValue()) << false << qint64(-1);
    }

    void readingInstalments()
    {
        QFETCH(QJsonValue, vadeler);
        QFETCH(bool, read);
        QFETCH(qint64, firstOpen);
        const auto list = readInstalments(vadeler);
        QCOMPARE(list.has_value(), read);
        if (list && firstOpen >= 0)
            QCOMPARE(list->first().open, tl(firstOpen));
    }

    // ---- conversion
    // ------------------------------------------------------------------------------

    void conversion_data()
    {
        // openMain and limitInMain are in the main currency, limit is in the currency of the
        // entry, all in hundredths. limitInMain is what the limit is worth after converting it
        // back.
        QTest::addColumn<qint64>("openMain");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<qint64>("limitInMain");

        QTest::newRow("USD at 40 on 800 open gives 20")
            << qint64(80000) << QStringLiteral("40") << qint64(2000) << qint64(80000);
        // 100 / 3 is 33,333..., cut to 33,33, which is worth 99,99. One kuruş stays open: the cut
        // may leave a small rest but must not charge more than is owed.
        QTest::newRow("rate 3 on 100 gives 33,33, cut down")
            << qint64(10000) << QStringLiteral("3") << qint64(3333) << qint64(9999);
        // Here the way back is rounded: 333,33 times 0,3 is 99,999 and comes out as 100,00, which
        // still equals the open part.
        QTest::newRow("rate 0,3 on 100 gives 333,33")
            << qint64(10000) << QStringLiteral("0,3") << qint64(33333) << qint64(10000);
        // 1000 / 32.1234 is about 31,12996, so this row tells cutting (31,12) from rounding
        // (31,13). Going back, 31,12 times the rate is 999,68.
        QTest::newRow("four decimals")
            << qint64(100000) << QStringLiteral("32.1234") << qint64(3112) << qint64(99968);
        // One kuruş at 40 is 0,025 of the smallest foreign unit, so the limit is 0 and such an
        // instalment can take nothing in that currency.
        QTest::newRow("one kuruş at 40 is nothing")
            << qint64(1) << QStringLiteral("40") << qint64(0) << qint64(0);
        QTest::newRow("main currency")
            << qint64(80000) << QStringLiteral("1") << qint64(80000) << qint64(80000);
    }

    void conversion()
    {
        QFETCH(qint64, openMain);
        QFETCH(QString, rate);
        QFETCH(qint64, limit);
        QFETCH(qint64, limitInMain);
        const finans::ExchangeRate exchange = rateOf(rate);
        // The limit is worked out from the open part, then converted back on its own below, so
        // both directions of the conversion are tested against each other.
        QCOMPARE(shareLimit(instalment(QStringLiteral("t"), tl(openMain), kNow), exchange),
                 tl(limit));
        const std::optional<Money> back = toMainCurrency(tl(limit), exchange);
        QVERIFY(back);
        QCOMPARE(*back, tl(limitInMain));
        QVERIFY(*back <= tl(openMain)); // a converted share never pays more than is open
    }

    void foreignSpread()
    {
        // 50 USD at 40 over 800 open: 20 USD to the instalment, 30 USD (1.200) to the balance.
        const finans::ExchangeRate usd = rateOf(QStringLiteral("40"));
        const QList<OpenInstalment> list{instalment(QStringLiteral("t"), tl(80000), kNow)};
        // The amount and the shares are in USD while the instalment stays in the main currency.
        // The limit of 20 comes from 800 / 40, and the other 30 of the 50 go to the balance.
        const Distribution result = spread(tl(5000), list, {true}, usd);
        QCOMPARE(result.shares, QList<Money>{tl(2000)});
        QCOMPARE(result.toBalance, tl(3000));
        QCOMPARE(toMainCurrency(result.toInstalments, usd), std::optional<Money>(tl(80000)));
        QCOMPARE(toMainCurrency(result.toBalance, usd), std::optional<Money>(tl(120000)));
    }

    void unusableRatesConvertNothing()
    {
        // A rate left at its default must not lead to a division. The conversion gives no value,
        // and shareLimit turns that into 0, so the instalment takes nothing.
        finans::ExchangeRate zero;
        QVERIFY(!toEntryCurrency(tl(80000), zero));
        QCOMPARE(shareLimit(instalment(QStringLiteral("t"), tl(80000), kNow), zero), tl(0));
        // A tiny rate on a huge amount leaves the range instead of wrapping around.
        QVERIFY(!toEntryCurrency(Money::fromKurus(4'000'000'000'000'000'000LL),
                                 rateOf(QStringLiteral("0,000001"))));
    }

    void entryRates_data()
    {
        QTest::addColumn<bool>("primary");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("wire");
        QTest::addColumn<finans::RateError>("error");

        QTest::newRow("main currency, field blank: 1.0")
            << true << QString() << QStringLiteral("1.0") << finans::RateError::None;
        // A text of "0" is refused for a foreign currency, so accepting it here proves that the
        // field is not read at all when the main currency is chosen.
        QTest::newRow("main currency ignores the field")
            << true << QStringLiteral("0") << QStringLiteral("1.0") << finans::RateError::None;
        QTest::newRow("foreign rate") << false << QStringLiteral("40,25") << QStringLiteral("40.25")
                                      << finans::RateError::None;
        QTest::newRow("foreign blank refused")
            << false << QStringLiteral("  ") << QString() << finans::RateError::Empty;
        QTest::newRow("foreign zero refused")
            << false << QStringLiteral("0,00") << QString() << finans::RateError::Zero;
        QTest::newRow("foreign text refused")
            << false << QStringLiteral("kırk") << QString() << finans::RateError::NotANumber;
    }

    void entryRates()
    {
        QFETCH(bool, primary);
        QFETCH(QString, text);
        QFETCH(QString, wire);
        QFETCH(finans::RateError, error);
        const finans::RateReading reading = entryRate(primary, text);
        QCOMPARE(reading.error, error);
        // A refused rate has no value and is compared as an empty text, so the same line also
        // checks that an error never comes with a usable rate.
        QCOMPARE(reading.rate ? finans::rateWireText(*reading.rate) : QString(), wire);
    }

    // ---- typed shares
    // ------------------------------------------------------------------------------

    void typedShares_data()
    {
        QTest::addColumn<QString>("text");
        // The limit and the share are in hundredths of the currency the share is typed in; the
        // share is what is kept after reading, also when there is an error.
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<qint64>("share");
        QTest::addColumn<ShareError>("error");

        // Too high a share is cut to the limit but still reported, so the caller has a usable
        // figure together with the error. The negative and unreadable rows give 0 instead.
        QTest::newRow("900 typed on 800 keeps 800")
            << QStringLiteral("900") << qint64(80000) << qint64(80000) << ShareError::AboveOpen;
        QTest::newRow("one kuruş above")
            << QStringLiteral("800,01") << qint64(80000) << qint64(80000) << ShareError::AboveOpen;
        QTest::newRow("the whole open part")
            << QStringLiteral("800") << qint64(80000) << qint64(80000) << ShareError::None;
        QTest::newRow("grouped") << QStringLiteral("1.234,56") << qint64(200000) << qint64(123456)
                                 << ShareError::None;
        QTest::newRow("20,01 USD on 20 USD open")
            << QStringLiteral("20,01") << qint64(2000) << qint64(2000) << ShareError::AboveOpen;
        // Blank and zero are valid answers meaning that this instalment takes nothing, so they
        // must not raise an error.
        QTest::newRow("blank: nothing for it")
            << QString() << qint64(80000) << qint64(0) << ShareError::None;
        QTest::newRow("zero: nothing for it")
            << QStringLiteral("0") << qint64(80000) << qint64(0) << ShareError::None;
        QTest::newRow("negative refused")
            << QStringLiteral("-5") << qint64(80000) << qint64(0) << ShareError::Negative;
        QTest::newRow("three decimals refused")
            << QStringLiteral("12,345") << qint64(80000) << qint64(0) << ShareError::Unreadable;
        QTest::newRow("letters refused")
            << QStringLiteral("yüz") << qint64(80000) << qint64(0) << ShareError::Unreadable;
    }

    void typedShares()
    {
        QFETCH(QString, text);
        QFETCH(qint64, limit);
        QFETCH(qint64, share);
        QFETCH(ShareError, error);
        const ShareReading reading = readShare(text, tl(limit));
        QCOMPARE(reading.error, error);
        QCOMPARE(reading.share, tl(share));
        // Message and error have to agree both ways: each error has a text, and a valid share has
        // none.
        QCOMPARE(shareErrorMessage(reading).isEmpty(), error == ShareError::None);
    }

    void typedSharesAboveTheAmount()
    {
        // Typed shares are added up, not cut to fit the amount as distribute does. 300 + 500 + 400
        // is 1200 against 1000, so the balance becomes -200 and the flag reports it.
        const ManualTotals over = manualTotals(tl(100000), lira({300, 500, 400}));
        QCOMPARE(over.toInstalments, tl(120000));
        QCOMPARE(over.toBalance, tl(-20000));
        QVERIFY(over.aboveAmount);
        // "meblagya_uygula" raises the amount to the sum: nothing left for the balance.
        const ManualTotals raised = manualTotals(over.toInstalments, lira({300, 500, 400}));
        QCOMPARE(raised.toBalance, tl(0));
        QVERIFY(!raised.aboveAmount);
    }

    // ---- the request
    // -------------------------------------------------------------------------------

    void collectionRequestValues()
    {
        EntryForm form = cashForm();
        form.distribute = true;
        // The blank third text is a valid share of 0. The typed shares reach 800 of the 1000, and
        // staying below the amount is no reason for refusal.
        form.shareTexts = {QStringLiteral("300"), QStringLiteral("500"), QString()};
        const CollectionBuild build = collectionEntry(form);
        // Must come before the entry is dereferenced, since a refused form has no entry. On
        // failure the message names the rule that refused it.
        QVERIFY2(build.check.ok(), qPrintable(entryErrorMessage(build.check)));
        const QJsonObject body = finans::wire::collectionBody(*build.entry).toObject();

        QCOMPARE(body.value("sourceType").toString(), QStringLiteral("nakit"));
        QCOMPARE(body.value("kasaId").toString(), QStringLiteral("kasa1"));
        // In Qt a missing key gives an undefined value, for which isNull is false. This check
        // therefore requires the key to be sent with an explicit null.
        QVERIFY(body.value("hesapId").isNull()); // the account left from another source is dropped
        QCOMPARE(body.value("meblag").toString(), QStringLiteral("1000.00"));
        QCOMPARE(body.value("kurDeger").toString(), QStringLiteral("1.0"));
        // The date keeps its milliseconds and is written as local time without a zone suffix.
        QCOMPARE(body.value("tarih").toString(), QStringLiteral("2026-03-01T14:05:07.250"));
        QCOMPARE(body.value("aciklama").toString(), QStringLiteral("mart tahsilatı"));
        QCOMPARE(body.value("tahakkukTurId").toString(), QStringLiteral("aidat"));
        QVERIFY(body.value("tahsilatDagit").toBool());
        const QJsonArray shares = body.value("taksitler").toArray();
        QCOMPARE(shares.size(), 3); // every loaded instalment, also one that takes nothing
        QCOMPARE(shares.at(0)["orderId"].toString(), QStringLiteral("order7"));
        QVERIFY(shares.at(1)["orderId"].isNull());
        QCOMPARE(shares.at(1)["price"].toString(), QStringLiteral("500.00"));
        QCOMPARE(shares.at(2)["price"].toString(), QStringLiteral("0.00"));
        QCOMPARE(shares.at(2)["vade_tarih"].toString(),
                 wireDateText(form.instalments.at(2).due->toLocalTime()));
    }

    void collectionWithAnOrderSpreadsNothing()
    {
        EntryForm form = cashForm();
        form.distribute = true;
        form.orderId = QStringLiteral("order9");
        // The first instalment has only 300 open, so 900 would be refused if it were read. The
        // entry being accepted shows that with an order id the shares are not even checked,
        // although distribute is on.
        form.shareTexts = {QStringLiteral("900")}; // ignored: there is no spread
        const CollectionBuild build = collectionEntry(form);
        QVERIFY(build.check.ok());
        QVERIFY(!build.entry->tahsilatDagit);
        const QJsonObject body = finans::wire::collectionBody(*build.entry).toObject();
        QCOMPARE(body.value("orderId").toString(), QStringLiteral("order9"));
        QVERIFY(body.value("taksitler").toArray().isEmpty());
    }

    void paymentOutSendsTheChosenSource_data()
    {
        // The ids are the values expected in the request, and an empty one means that null is
        // expected there.
        QTest::addColumn<QString>("sourceType");
        QTest::addColumn<QString>("kasaId");
        QTest::addColumn<QString>("hesapId");

        QTest::newRow("card") << QStringLiteral("kk") << QString() << QStringLiteral("hesap2");
        QTest::newRow("transfer") << QStringLiteral("eft") << QString() << QStringLiteral("hesap3");
        QTest::newRow("cash") << QStringLiteral("nakit") << QStringLiteral("kasa1") << QString();
    }

    void paymentOutSendsTheChosenSource()
    {
        QFETCH(QString, sourceType);
        QFETCH(QString, kasaId);
        QFETCH(QString, hesapId);
        EntryForm form = cashForm();
        form.direction = kDirectionOut;
        // Both ids set, as the source selector leaves them after switching: only the fitting
        // one goes.
        form.source = {sourceType, QStringLiteral("kasa1"),
                       hesapId.isEmpty() ? QStringLiteral("hesap2") : hesapId};
        const PaymentBuild build = paymentEntry(form);
        QVERIFY(build.check.ok());
        const QJsonObject body = finans::wire::paymentBody(*build.entry).toObject();
        QCOMPARE(body.value("direction").toString(), QStringLiteral("out"));
        QCOMPARE(body.value("sourceType").toString(), sourceType);
        QCOMPARE(body.value("kasaId").toString(), kasaId);
        // toString gives an empty text for null as well as for "", so the comparison above cannot
        // tell them apart. This one makes sure that the unused id is null.
        QCOMPARE(body.value("kasaId").isNull(), kasaId.isEmpty());
        QCOMPARE(body.value("hesapId").toString(), hesapId);
        QCOMPARE(body.value("hesapId").isNull(), hesapId.isEmpty());
        QVERIFY(!body.contains("taksitler"));
    }

    void foreignCollection()
    {
        EntryForm form = cashForm();
        form.primaryCurrency = false;
        form.currencyId = QStringLiteral("usd");
        form.rateText = QStringLiteral("40");
        form.rateSide = QStringLiteral("satis");
        form.amountText = QStringLiteral("50");
        form.distribute = true;
        form.instalments = {instalment(QStringLiteral("t1"), tl(80000), kNow)};
        form.shareTexts = {QStringLiteral("20")};
        const CollectionBuild build = collectionEntry(form);
        QVERIFY(build.check.ok());
        const QJsonObject body = finans::wire::collectionBody(*build.entry).toObject();
        QCOMPARE(body.value("kurDeger").toString(), QStringLiteral("40"));
        QCOMPARE(body.value("kurAlisSatis").toString(), QStringLiteral("satis"));
        // The price stays in the currency of the entry: 20.00 is sent, not the 800 it is worth at
        // the rate of 40.
        QCOMPARE(body.value("taksitler").toArray().at(0)["price"].toString(),
                 QStringLiteral("20.00"));

        form.shareTexts = {QStringLiteral("20,01")}; // 800,40 at 40: above the 800 open
        const CollectionBuild over = collectionEntry(form);
        // The form error only says that some share is invalid; the reason and the position of the
        // instalment are read from the nested share result and the index.
        QCOMPARE(over.check.error, EntryError::ShareInvalid);
        QCOMPARE(over.check.share.error, ShareError::AboveOpen);
        QCOMPARE(over.check.instalmentIndex, 0);
    }

    void refusedEntries_data()
    {
        // Each text names one change to a valid form and is interpreted in refusedEntries. A new
        // kind of change needs a branch there too, or the form stays valid and the row fails.
        QTest::addColumn<QString>("change");
        QTest::addColumn<EntryError>("error");

        QTest::newRow("blank amount") << QStringLiteral("amount=") << EntryError::AmountNotPositive;
        QTest::newRow("zero amount") << QStringLiteral("amount=0") << EntryError::AmountNotPositive;
        QTest::newRow("negative amount")
            << QStringLiteral("amount=-5") << EntryError::AmountNotPositive;
        QTest::newRow("three decimals")
            << QStringLiteral("amount=12,345") << EntryError::AmountUnreadable;
        // "1.500" could mean 1500 or one and a half, so it is refused rather than guessed. The
        // amount "1.000,00" of the base form passes because its decimal comma settles the meaning.
        QTest::newRow("ambiguous grouping")
            << QStringLiteral("amount=1.500") << EntryError::AmountUnreadable;
        QTest::newRow("cash without register") << QStringLiteral("kasa=") << EntryError::NoRegister;
        QTest::newRow("transfer without account")
            << QStringLiteral("eft-no-account") << EntryError::NoAccount;
        QTest::newRow("unknown source")
            << QStringLiteral("source=cek") << EntryError::UnknownSource;
        QTest::newRow("foreign rate blank") << QStringLiteral("rate=") << EntryError::RateInvalid;
        QTest::newRow("foreign rate zero") << QStringLiteral("rate=0") << EntryError::RateInvalid;
        QTest::newRow("no currency") << QStringLiteral("currency=") << EntryError::NoCurrency;
        QTest::newRow("no date") << QStringLiteral("date=") << EntryError::NoDate;
        QTest::newRow("no branch") << QStringLiteral("branch=") << EntryError::NoBranch;
        QTest::newRow("900 typed on 800")
            << QStringLiteral("share=900") << EntryError::ShareInvalid;
        // The shares 300 + 800 + 0 make 1100 against 1000. Each one stays within its open part, so
        // only the check on the sum can refuse this form.
        QTest::newRow("shares above the amount")
            << QStringLiteral("shares-over") << EntryError::SharesAboveAmount;
    }

    void refusedEntries()
    {
        QFETCH(QString, change);
        QFETCH(EntryError, error);
        EntryForm form = cashForm();
        form.distribute = true;
        // The shares add up to exactly 1000, so the unchanged form is valid. Rows that lower the
        // amount also break the sum, yet they expect the amount error, so the amount has to be
        // checked before the sum of the shares.
        form.shareTexts = {QStringLiteral("300"), QStringLiteral("500"), QStringLiteral("200")};
        // Raised from 500 so that "shares-over" can type 800 without breaking the limit of this
        // instalment. With 900 typed the total is 1400, above the amount as well, and ShareInvalid
        // must still be the error reported.
        form.instalments[1].open = tl(80000);
        if (change.startsWith(QLatin1String("amount=")))
            form.amountText = change.mid(7);
        else if (change == QLatin1String("kasa="))
            form.source.kasaId.clear();
        else if (change == QLatin1String("eft-no-account"))
            form.source = {QStringLiteral("eft"), QStringLiteral("kasa1"), QString()};
        else if (change == QLatin1String("source=cek"))
            form.source.sourceType = QStringLiteral("cek");
        else if (change.startsWith(QLatin1String("rate="))) {
            // Needed for the rate text to count at all, because in the main currency the field is
            // ignored and the form would be accepted.
            form.primaryCurrency = false;
            form.rateText = change.mid(5);
        } else if (change == QLatin1String("currency="))
            form.currencyId.reset();
        else if (change == QLatin1String("date="))
            form.date = QDateTime();
        else if (change == QLatin1String("branch="))
            form.branchId.clear();
        else if (change == QLatin1String("share=900"))
            form.shareTexts[1] = QStringLiteral("900"); // 800 open
        else if (change == QLatin1String("shares-over"))
            form.shareTexts = {QStringLiteral("300"), QStringLiteral("800"), QStringLiteral("0")};

        const CollectionBuild build = collectionEntry(form);
        QCOMPARE(build.check.error, error);
        // A refused form must not hand out an entry, so a caller that overlooks the error has
        // nothing to send.
        QVERIFY(!build.entry);
        QVERIFY(!entryErrorMessage(build.check).isEmpty());
        if (error == EntryError::ShareInvalid)
            QCOMPARE(build.check.instalmentIndex, 1);
    }
};

// Supplies main and runs the slots of the class. As the Q_OBJECT class is defined in a source
// file, its moc output has to be included below, after the class definition.
QTEST_MAIN(TestCollectionRules)
#include "tst_collection_rules.moc"
