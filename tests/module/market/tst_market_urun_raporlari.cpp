// The shop's sales, purchases and stock summary: the product filter (ticked once, in order, an
// empty list as "[]"), the lines over the stand-in narrowed by the ticked product, the order
// button calling the accounting module's "order" and refreshing, and a line without a member
// opening nothing.

#include "app/app_assembly.h"
#include "core/app_context.h"
#include "module/market/view/report/market_urun_raporlari.h"
#include "report/model/core_report_model.h"
#include "report/notifier/report_notifier.h"
#include "report/page/core_report_page.h"
#include "shell/app_root.h"
#include "support/test_app.h"
#include "support/till_sale.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>
#include <memory>

using namespace market;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

constexpr int kLimit = 10000;

core::ServerRecord product(const char *id, const char *name)
{
    return core::ServerRecord::fromJson(
        {{"__className", "Urun"}, {"objectId", id}, {"productName", name}});
}

QStringList idsOf(const QList<core::ServerRecord> &records)
{
    QStringList ids;
    for (const core::ServerRecord &record : records)
        ids.append(record.objectId());
    return ids;
}

// The report's range over the last month, every branch, and a fresh query.
void lastMonth(report::Report &page, report::ReportNotifier &engine)
{
    const report::ReportModelPtr &model = engine.model();
    model->startDate = QDateTime(QDate::currentDate().addDays(-30), QTime(0, 0));
    model->endDate = QDateTime(QDate::currentDate(), QTime(23, 59, 59));
    model->selectedBranch.reset();
    page.refresh();
}

} // namespace

class TstMarketUrunRaporlari : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;

    void startProgram(const QJsonObject &staff)
    {
        QVERIFY(m_app.signIn({.staff = staff, .sharedServer = m_standin.get()}, {.language = {}}));
        app::installShell();
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanup()
    {
        core::AppContext::instance().functionIndex.remove(QStringLiteral("order"));
        testsupport::signOutLocally();
        m_app.reset();
    }
    void cleanupTestCase() { m_standin.reset(); }

    // Ticking keeps the order of the ticks, never twice; clearing what is not ticked, or
    // ticking what the list does not hold, changes nothing.
    void productFilter()
    {
        const QList<core::ServerRecord> products{product("a", "A"), product("b", "B"),
                                                 product("c", "C")};
        QList<core::ServerRecord> selected;
        const auto tick = [&](const char *id, bool on) {
            applyProductCheck(selected, products, {QLatin1String(id), QString(), on});
        };
        tick("c", true);
        tick("a", true);
        tick("c", true);
        QCOMPARE(idsOf(selected), (QStringList{"c", "a"}));
        tick("b", false);
        QCOMPARE(idsOf(selected), (QStringList{"c", "a"}));
        tick("zzz", true);
        QCOMPARE(idsOf(selected), (QStringList{"c", "a"}));
        tick("c", false);
        QCOMPARE(idsOf(selected), (QStringList{"a"}));
        QCOMPARE(MarketApi::idListText({}), QStringLiteral("[]"));
        QCOMPARE(MarketApi::idListText({"c", "a"}), QStringLiteral(R"(["c","a"])"));
    }

    // Over the stand-in: the product list feeds the check-list; the sales show the seeded line
    // and a till sale (with its order and member), a ticked product narrows them; the purchases
    // and the stock summary read their lines; a product list that is no JSON array is refused.
    void linesOverTheServer()
    {
        startProgram(Staff::admin());
        const core::RestResult sold =
            markettest::tillSale(QStringLiteral("kasiyerAdmin1"), QStringLiteral("urunPrtBar"), 2,
                                 85.5, QStringLiteral("musteri001"));
        QVERIFY2(sold.success, qPrintable(sold.messageOr({})));
        const QString saleId = sold.result.toObject().value("objectId").toString();
        MarketSatislari sales;
        sales.resize(1300, 760);
        sales.show();
        report::ReportNotifier &engine = sales.reportPage()->engine();
        QTRY_VERIFY_WITH_TIMEOUT(!sales.products().isEmpty(), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!engine.model()->checkItems.isEmpty(), kLimit);
        lastMonth(sales, engine);
        QTRY_VERIFY_WITH_TIMEOUT(!engine.loading && !engine.items.isEmpty(), kLimit);
        const auto hasItem = [&engine](const QString &name) {
            for (const QJsonObject &row : engine.items) {
                if (row.value("itemName").toString() == name)
                    return true;
            }
            return false;
        };
        QVERIFY(hasItem(QStringLiteral("Su 0,5 L")));
        const auto tillLine = std::find_if(engine.items.cbegin(), engine.items.cend(),
                                           [&saleId](const QJsonObject &row) {
                                               return row.value("orderId").toString() == saleId;
                                           });
        QVERIFY(tillLine != engine.items.cend());
        QCOMPARE(tillLine->value("userId").toString(), QStringLiteral("musteri001"));
        QCOMPARE(tillLine->value("total").toDouble(), 171.0);
        QCOMPARE(tillLine->value("createdusername").toString(), QStringLiteral("Ayşe Yılmaz"));
        core::ApiRequest raw;
        const core::RestResult refused = QCoro::waitFor(
            raw.get(QStringLiteral("market"), QStringLiteral("satislar?urunIdList=urunPrtBar")));
        QVERIFY(!refused.success);

        // Tick another product: the seeded water line goes.
        engine.model()->onLeftFilterChange({QStringLiteral("urunHavlu1"), QString(), true});
        QCOMPARE(sales.selectedIds(), QStringList{QStringLiteral("urunHavlu1")});
        sales.refresh();
        QTRY_VERIFY_WITH_TIMEOUT(!engine.loading && !hasItem(QStringLiteral("Su 0,5 L")), kLimit);

        MarketAlislari purchases;
        purchases.show();
        report::ReportNotifier &bought = purchases.reportPage()->engine();
        QTRY_VERIFY_WITH_TIMEOUT(!purchases.products().isEmpty(), kLimit);
        lastMonth(purchases, bought);
        QTRY_VERIFY_WITH_TIMEOUT(!bought.loading && !bought.items.isEmpty(), kLimit);
        QVERIFY(std::any_of(bought.items.cbegin(), bought.items.cend(), [](const QJsonObject &row) {
            return row.value("itemName").toString() == QStringLiteral("Protein Bar");
        }));

        MarketStokOzetRapor stock;
        stock.show();
        report::ReportNotifier &summary = stock.reportPage()->engine();
        QTRY_VERIFY_WITH_TIMEOUT(!stock.products().isEmpty(), kLimit);
        lastMonth(stock, summary);
        QTRY_VERIFY_WITH_TIMEOUT(!summary.loading && !summary.items.isEmpty(), kLimit);
        bool water = false;
        for (const QJsonObject &row : summary.items) {
            if (row.value("productName").toString() == QStringLiteral("Su 0,5 L")) {
                water = true;
                QVERIFY(row.value("total_sales_amount").toDouble() >= 10);
            }
        }
        QVERIFY(water);
    }

    // The order button calls "order" with the line's order and asks again; it shows only with
    // the accounting right and a module offering "order". A member name opens its profile, a
    // line without a member opens nothing.
    void orderButtonAndMemberName()
    {
        startProgram(Staff().grant("market-marketSatislari"));
        QVERIFY(!MarketSatisRaporu::orderButtonShown());
        QStringList called;
        core::AppContext::instance().functionIndex.insert(
            QStringLiteral("order"),
            [&called](core::Context, QVariantMap arguments) -> QCoro::Task<QVariant> {
                called.append(arguments.value("id").toString());
                co_return QVariant();
            });
        QVERIFY(!MarketSatisRaporu::orderButtonShown());
        startProgram(
            Staff().grant("market-marketSatislari").grant("muhasebe-siparisDetayGoruntule"));
        core::AppContext::instance().functionIndex.insert(
            QStringLiteral("order"),
            [&called](core::Context, QVariantMap arguments) -> QCoro::Task<QVariant> {
                called.append(arguments.value("id").toString());
                co_return QVariant();
            });
        QVERIFY(MarketSatisRaporu::orderButtonShown());
        MarketSatislari sales;
        QStringList profiles;
        sales.setProfileOpener([&profiles](QString id, QString) { profiles.append(id); });
        sales.press({{"orderId", "sat1"}, {"objectId", "line1"}}, 0);
        QTRY_COMPARE_WITH_TIMEOUT(called, QStringList{QStringLiteral("sat1")}, kLimit);
        sales.press({{"nameSurname", "Ayşe"}}, 3);
        QVERIFY(profiles.isEmpty());
        sales.press({{"nameSurname", "Ayşe"}, {"userId", ""}}, 3);
        QVERIFY(profiles.isEmpty());
        sales.press({{"nameSurname", "Ayşe"}, {"userId", "musteri001"}}, 3);
        QCOMPARE(profiles, QStringList{QStringLiteral("musteri001")});
        MarketAlislari purchases;
        QCOMPARE(purchases.orderIdOf({{"orderId", "x"}, {"objectId", "alis1"}}),
                 QStringLiteral("alis1"));
        QCOMPARE(sales.orderIdOf({{"objectId", "alis1"}}), QString());
        QCOMPARE(sales.sItemCells({}).at(0).icon, QStringLiteral("edit"));
        QCOMPARE(sales.sItemCells({}).at(3).text, QStringLiteral("-"));
        QCOMPARE(sales.sItemCells({}).at(7).text, QStringLiteral("0"));
    }
};

QTEST_MAIN(TstMarketUrunRaporlari)
#include "tst_market_urun_raporlari.moc"
