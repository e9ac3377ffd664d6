// The shop's cash flow: the query the filters make, every row in one page, the printout with a
// width for each of its ten columns, the finance module's summary of each reply (an unreadable
// amount named, not zero; a register and a bank account of one name apart; every income in
// "toplam"), a name without a member opening nothing, the eye opening the payment and
// refreshing after a change, and a till sale followed into the report over the stand-in with
// the summary matching the rows' kuruş.

#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/finans/public/gelir_gider_ozet.h"
#include "module/market/api/market_api.h"
#include "module/market/view/report/market_nakit_akis_page.h"
#include "report/model/core_report_model.h"
#include "report/notifier/report_notifier.h"
#include "report/page/core_report_page.h"
#include "shell/app_root.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/test_app.h"
#include "support/till_sale.h"
#include "support/widget_waits.h"

#include <QCoroTask>
#include <QDir>
#include <QJsonArray>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace market;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

constexpr int kLimit = 10000;

QJsonObject movement(const char *id, const char *direction, const char *source,
                     const QJsonValue &total, const char *account, QJsonObject extra = {})
{
    const QString sourceText = QString::fromLatin1(source);
    QJsonObject row{{"objectId", QString::fromLatin1(id)},
                    {"direction", QString::fromLatin1(direction)},
                    {"source", sourceText},
                    {"total", total},
                    {"base_date", QStringLiteral("2026-12-18T10:00:00.000Z")}};
    row.insert(sourceText == QLatin1String("bank") ? QStringLiteral("bankahesapadi")
                                                   : QStringLiteral("kasaadi"),
               QString::fromLatin1(account));
    for (auto it = extra.begin(); it != extra.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

core::RestResult reply(const QList<QJsonObject> &rows)
{
    core::RestResult result = core::RestResult::ok();
    QJsonArray items;
    for (const QJsonObject &row : rows)
        items.append(row);
    result.result = QJsonObject{{"items", items}, {"totalCount", qint64(rows.size())}};
    result.statusCode = 200;
    return result;
}

} // namespace

class TstMarketNakitAkisi : public QObject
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
        testsupport::signOutLocally();
        m_app.reset();
    }
    void cleanupTestCase() { m_standin.reset(); }

    // The filters go out with the query; every row comes in one page; the printout has a width
    // for each of its ten columns.
    void queryAndPrintout()
    {
        startProgram(Staff::admin());
        QList<NakitAkisiQuery> sent;
        MarketNakitAkisPage page(nullptr,
                                 [&sent](NakitAkisiQuery query) -> QCoro::Task<core::RestResult> {
                                     sent.append(query);
                                     co_return reply({});
                                 });
        QTRY_VERIFY_WITH_TIMEOUT(!sent.isEmpty(), kLimit);
        QCOMPARE(page.reportPage()->engine().model()->listLimit, QStringLiteral("all"));
        QCOMPARE(sent.constLast().limit, qint64(0));
        QCOMPARE(sent.constLast().skip, qint64(0));
        page.filter().source = QStringLiteral("bank");
        page.filter().extraKaynak = QStringLiteral("pos");
        page.filter().yon = QStringLiteral("in");
        page.filter().bankaHesap = core::ServerRecord::fromJson(
            {{"__className", "BankaHesap"}, {"objectId", "hesapKuzey01"}});
        const NakitAkisiQuery query = page.queryFor(*page.reportPage()->engine().model());
        QCOMPARE(query.source, QStringLiteral("bank"));
        QCOMPARE(query.extraKaynak, QStringLiteral("pos"));
        QCOMPARE(query.yon, QStringLiteral("in"));
        QCOMPARE(query.bankaHesapId, QStringLiteral("hesapKuzey01"));
        QCOMPARE(query.kasaId, QString());

        QCOMPARE(MarketNakitAkisPage::printWidths().size(), 10);
        const QStringList printed = MarketNakitAkisPage::printRow(
            movement("p1", "out", "cash", 12.5, "Genel Kasa", {{"evrakNo", "E-7"}}));
        QCOMPARE(printed.size(), 10);
        QCOMPARE(printed.at(5), QString());
        QCOMPARE(printed.at(6), QStringLiteral("12.5"));
        QCOMPARE(printed.at(8), QStringLiteral("Genel Kasa"));
        QCOMPARE(printed.at(9), QStringLiteral("E-7"));
    }

    // Each reply's summary is the finance module's: "12.5" counts as 12,50, "12,5" is named as
    // unreadable instead of counting as 0 (and the cell shows it as it came), a register and a bank
    // account of one name are two lines, and an income of any kind counts in "toplam"; the income
    // table holds the shop's own kinds only (its credit loads and retail sales), so a package
    // income counts in "toplam" and nowhere else.
    void theSummaryOfEachReply()
    {
        startProgram(Staff::admin());
        const QList<QJsonObject> rows{
            movement("a", "in", "cash", QStringLiteral("12.5"), "Merkez",
                     {{"orderId", "s1"}, {"ordertype", "market"}}),
            movement("b", "in", "bank", 100, "Merkez",
                     {{"extraType", "pos"}, {"orderId", "s2"}, {"ordergympack", "p1"}}),
            movement("c", "out", "cash", 2.25, "Merkez"),
            movement("d", "in", "cash", QStringLiteral("12,5"), "Merkez"),
        };
        MarketNakitAkisPage page(nullptr, [rows](NakitAkisiQuery) -> QCoro::Task<core::RestResult> {
            co_return reply(rows);
        });
        QTRY_VERIFY_WITH_TIMEOUT(!page.reportPage()->engine().items.isEmpty(), kLimit);
        QTRY_COMPARE_WITH_TIMEOUT(page.ozet().kasaGelir.kurus(), qint64(1250), kLimit);
        const finans::GelirGiderOzeti &ozet = page.ozet();
        QCOMPARE(ozet.kasaGelir.kurus(), qint64(1250));
        QCOMPARE(ozet.bankaGelir.kurus(), qint64(10000));
        QCOMPARE(ozet.kasaGider.kurus(), qint64(225));
        QCOMPARE(ozet.kalan.kurus(), qint64(1250 + 10000 - 225));
        QCOMPARE(ozet.okunamayanlar.size(), 1);
        QCOMPARE(ozet.okunamayanlar.constFirst().objectId, QStringLiteral("d"));
        QCOMPARE(ozet.hesaplar(QStringLiteral("cash")).size(), 1);
        QCOMPARE(ozet.hesaplar(QStringLiteral("bank")).size(), 1);
        const finans::OzetRaporModel *toplam = ozet.ozetModel(QStringLiteral("toplam"));
        QVERIFY(toplam);
        QCOMPARE((toplam->nakit + toplam->havale + toplam->pos + toplam->sanalPos).kurus(),
                 qint64(11250));
        QStringList kinds;
        for (const finans::OzetRaporModel &line : ozet.gelirOzetleri)
            kinds.append(line.key);
        QCOMPARE(kinds, (QStringList{"market_kredi_giris", "market_perakende", "toplam"}));
        QCOMPARE(ozet.ozetModel(QStringLiteral("market_perakende"))->nakit.kurus(), qint64(1250));
        QCOMPARE(ozet.ozetModel(QStringLiteral("market_kredi_giris"))->toplam().kurus(), qint64(0));
        QCOMPARE(page.sItemCells(rows.at(0)).at(7).text, QStringLiteral("12,50"));
        QCOMPARE(page.sItemCells(rows.at(2)).at(7).text, QStringLiteral("-"));
        QCOMPARE(page.sItemCells(rows.at(2)).at(8).text, QStringLiteral("2,25"));
        QCOMPARE(page.sItemCells(rows.at(3)).at(7).text, QStringLiteral("12,5"));
    }

    // A name without a member opens nothing; the eye opens the payment and a change refreshes.
    void nameAndEye()
    {
        startProgram(Staff().grant("market-marketNakitAkisi").grant("finans-showPaymentInfo"));
        int queries = 0;
        MarketNakitAkisPage page(nullptr,
                                 [&queries](NakitAkisiQuery) -> QCoro::Task<core::RestResult> {
                                     ++queries;
                                     co_return reply({});
                                 });
        QTRY_COMPARE_WITH_TIMEOUT(queries, 1, kLimit);
        QStringList profiles;
        QStringList payments;
        page.setProfileOpener([&profiles](QString id, QString) { profiles.append(id); });
        page.setPaymentOpener([&payments](QString id) -> QCoro::Task<bool> {
            payments.append(id);
            co_return id == QLatin1String("changed");
        });
        page.press({{"nameSurname", "Ayşe"}}, 4);
        page.press({{"nameSurname", "Ayşe"}, {"userId", ""}}, 4);
        QVERIFY(profiles.isEmpty());
        page.press({{"nameSurname", "Ayşe"}, {"userId", "musteri001"}}, 4);
        QCOMPARE(profiles, QStringList{QStringLiteral("musteri001")});
        page.press({{"objectId", "same"}}, 10);
        QTRY_COMPARE_WITH_TIMEOUT(payments.size(), 1, kLimit);
        QCOMPARE(queries, 1);
        page.press({{"objectId", "changed"}}, 10);
        QTRY_COMPARE_WITH_TIMEOUT(queries, 2, kLimit);
        QCOMPARE(page.sItemCells({}).at(10).icon, QStringLiteral("visibility"));

        // Without the finance right the last column is empty and the eye does nothing.
        startProgram(Staff().grant("market-marketNakitAkisi"));
        QVERIFY(page.sItemCells({}).at(10).icon.isEmpty());
    }

    // The demo's shop day: today's till sales of Kadıköy (a walk-in paid in cash, a member's
    // paid by card) are the report's rows, and every row is the shop's own money; the finance
    // summary files each one as the shop's.
    void theSeededShopDay()
    {
        startProgram(Staff::admin());
        NakitAkisiQuery query;
        query.start = QDateTime(QDate::currentDate(), QTime(0, 0));
        query.end = QDateTime(QDate::currentDate(), QTime(23, 59, 59));
        query.branch = QStringLiteral("subeMerkez");
        const core::RestResult result = QCoro::waitFor(MarketApi().marketNakitAkisi(query));
        QVERIFY2(result.success, qPrintable(result.messageOr({})));
        QList<QJsonObject> rows;
        QStringList sales;
        for (const QJsonValue item : result.result.toObject().value("items").toArray()) {
            rows.append(item.toObject());
            sales.append(item.toObject().value("orderId").toString());
        }
        QVERIFY2(sales.contains(QStringLiteral("marketSatisKdk01")), qPrintable(sales.join(',')));
        QVERIFY2(sales.contains(QStringLiteral("marketSatisKdk02")), qPrintable(sales.join(',')));
        const finans::GelirGiderOzeti ozet = finans::gelirGiderOzeti(rows);
        const core::Money shop = ozet.ozetModel(QStringLiteral("market_perakende"))->toplam() +
                                 ozet.ozetModel(QStringLiteral("market_kredi_giris"))->toplam();
        QVERIFY(!shop.isZero());
        QCOMPARE(shop, ozet.ozetModel(QStringLiteral("toplam"))->toplam());
        QCOMPARE(ozet.ozetModel(QStringLiteral("market_perakende"))->pos.kurus(), qint64(17100));
    }

    // A till sale in cash shows in the cash flow; the summary's income is the kuruş sum of the
    // rows' incomes.
    void aTillSaleShowsInTheCashFlow()
    {
        startProgram(Staff::admin());
        const core::RestResult sold =
            markettest::tillSale(QStringLiteral("kasiyerAdmin1"), QStringLiteral("urunSu05lt"), 3,
                                 15, QStringLiteral("musteri001"));
        QVERIFY2(sold.success, qPrintable(sold.messageOr({})));
        const QString saleId = sold.result.toObject().value("objectId").toString();
        MarketNakitAkisPage page;
        page.resize(1366, 768);
        page.show();
        report::ReportNotifier &engine = page.reportPage()->engine();
        QSignalSpy applied(&page, &MarketNakitAkisPage::summaryChanged);
        engine.model()->startDate = QDateTime(QDate::currentDate().addDays(-30), QTime(0, 0));
        engine.model()->endDate = QDateTime(QDate::currentDate(), QTime(23, 59, 59));
        engine.model()->selectedBranch.reset();
        page.refresh();
        QTRY_VERIFY_WITH_TIMEOUT(!engine.loading && !engine.items.isEmpty(), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(applied.count() >= 1, kLimit);
        bool found = false;
        qint64 incomeKurus = 0;
        for (const QJsonObject &row : engine.items) {
            if (row.value("orderId").toString() == saleId) {
                found = true;
                QCOMPARE(row.value("total").toDouble(), 45.0);
                QCOMPARE(row.value("source").toString(), QStringLiteral("cash"));
                QCOMPARE(row.value("userId").toString(), QStringLiteral("musteri001"));
            }
            core::Money amount;
            QVERIFY(finans::addServerAmount(amount, row.value("total")));
            if (row.value("direction").toString() == QLatin1String("in"))
                incomeKurus += amount.kurus();
        }
        QVERIFY(found);
        QCOMPARE(page.ozet().toplamGelir().kurus(), incomeKurus);
    }

    // The report fits a laptop and a narrow window, also in Arabic.
    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        const testsupport::LanguageScope scope(language);
        startProgram(Staff::admin());
        MarketNakitAkisPage page;
        page.resize(size);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        report::ReportNotifier &engine = page.reportPage()->engine();
        engine.model()->startDate = QDateTime(QDate::currentDate().addDays(-30), QTime(0, 0));
        engine.model()->endDate = QDateTime(QDate::currentDate(), QTime(23, 59, 59));
        engine.model()->selectedBranch.reset();
        page.refresh();
        QTRY_VERIFY_WITH_TIMEOUT(!engine.loading, kLimit);
        const QString renders = testsupport::renderDir();
        if (!renders.isEmpty()) {
            QVERIFY(testsupport::laidOut(&page));
            page.grab().save(renders + QStringLiteral("/market-nakit-akisi-%1x%2-%3.png")
                                           .arg(size.width())
                                           .arg(size.height())
                                           .arg(language));
            // The summary as its dialog shows it: the shop's own kinds.
            QTRY_VERIFY_WITH_TIMEOUT(!page.ozet().toplamGelir().isZero(), kLimit);
            QScrollArea summary;
            summary.resize(size);
            summary.setWidgetResizable(true);
            summary.setWidget(finans::gelirGiderOzetContent(page.ozet()));
            summary.show();
            QVERIFY(testsupport::laidOut(&summary));
            summary.widget()->grab().save(renders +
                                          QStringLiteral("/market-nakit-akisi-ozet-%1x%2-%3.png")
                                              .arg(size.width())
                                              .arg(size.height())
                                              .arg(language));
        }
    }
};

QTEST_MAIN(TstMarketNakitAkisi)
#include "tst_market_nakit_akisi.moc"
