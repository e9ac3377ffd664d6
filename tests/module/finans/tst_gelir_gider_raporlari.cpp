// The cash-flow report and the register and bank account movement reports. Their cells, labels
// and print rows as tables; over the stand-in a scripted day (income, expense, a card
// collection, a cancelled collection): the rows and "sum" the report gets grow by exactly what
// the day booked, the summary with them; the filter row's choices reach the query and narrow
// the rows; every refusal of the routes; and the mends: a failed query clears the summary, a
// bank movement without a member opens nothing; 31 register movements page as 30 and 1.

#include "core/api/api_request.h"
#include "core/i18n/lang.h"
#include "module/finans/model/collection_rules.h"
#include "module/finans/notifier/page/gelir_gider_ekle_notifier.h"
#include "module/finans/public/gelir_gider_report_filters.h"
#include "module/finans/view/report/gelir_gider_raporlari.h"
#include "report/filter/core_report_filters_widget.h"
#include "report/model/core_report_model.h"
#include "report/page/core_report_page.h"
#include "support/await_within.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/standin_client.h"
#include "support/test_app.h"
#include "support/till_sale.h"
#include "support/widget_waits.h"
#include "widget/chart/column_chart.h"
#include "widget/dialog/toast.h"
#include "widget/dropdown/drop_down_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"

#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <QVBoxLayout>

using namespace finans;
using core::Lang;
using core::Money;
using core::RestResult;
using testsupport::addRouteRightsRows;
using testsupport::laidOut;
using testsupport::RouteCaller;
using testsupport::RouteRequest;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::TestApp;

namespace {

// Shared by a test and the query function it hands to the page. "last" is the latest reply that
// came through the provider, and a forced failure leaves it as it was. "failNext" is how many of
// the coming queries are to fail.
struct Recorded
{
    std::optional<RestResult> last;
    int failNext = 0;
};

// Builds the page's query function: it passes the query on to the real provider and keeps a copy
// of the reply, so that a test can compare what the page shows with what the server sent.
GenelGelirGiderHareketleriRaporPage::Query recordingQuery(std::shared_ptr<Recorded> recorded)
{
    return [recorded](GelirGiderQuery query) -> QCoro::Task<RestResult> {
        // The coroutine is a lambda without captures that gets its data as parameters, because
        // parameters are copied into the coroutine's frame. Captures would live in the lambda
        // object, which may be gone when the coroutine resumes after its co_await.
        return [](std::shared_ptr<Recorded> recorded,
                  GelirGiderQuery query) -> QCoro::Task<RestResult> {
            // The counter drops by one per refused query, so failNext = 1 fails one query and the
            // next reaches the server again.
            if (recorded->failNext > 0) {
                --recorded->failNext;
                co_return RestResult::failure(QStringLiteral("Sunucuya ulaşılamadı"));
            }
            // A local of the coroutine, so it lives in the frame until the awaited reply is back.
            FinanceProvider provider;
            RestResult result = co_await provider.kasaGelirGiderRapor(std::move(query));
            recorded->last = result;
            co_return result;
        }(recorded, std::move(query));
    };
}

// Runs the report's query and waits for its end. True means only that the query finished, even
// with an error; callers look at the engine or at the recorded reply for the outcome. It is false
// when the page has no report page yet or 20 seconds pass.
bool runQuery(report::Report &page)
{
    report::CoreReportPage *shown = page.reportPage();
    if (!shown)
        return false;
    bool done = false;
    // The coroutine starts at once and sets the flag after the fetch. It takes the engine and the
    // flag as parameters for the same lifetime reason as above.
    auto task = [](report::ReportNotifier *engine, bool *flag) -> QCoro::Task<> {
        co_await engine->fetchAndWait();
        *flag = true;
    }(&shown->engine(), &done);
    // qWaitFor keeps the event loop running while it waits; without that the network reply could
    // not arrive.
    return QTest::qWaitFor([&done] { return done; }, 20000);
}

// The report's own "sum" in kuruş. It is read through addServerAmount into a Money, so differences
// of two sums are exact whole numbers.
qint64 sumOf(const RestResult &result)
{
    Money sum;
    addServerAmount(sum, result.result.toObject().value(QLatin1String("sum")));
    return sum.kurus();
}

// A reply without "items" gives an empty array, not an error, so callers that need rows check the
// count or the success flag as well.
QJsonArray itemsOf(const RestResult &result)
{
    return result.result.toObject().value(QLatin1String("items")).toArray();
}

// A booking in the main currency at the branch subeMerkez, with the amount in kuruş. The source
// lists the payment type, the register and the bank account: {"nakit", "kasaMerkez1", {}} is cash,
// {"eft", {}, "hesapDemo01"} a transfer, and the unused place stays empty.
IncomeExpenseEntry entry(const QString &direction, const QString &note, PaymentSource source,
                         qint64 kurus)
{
    IncomeExpenseEntry e;
    e.direction = direction;
    e.aciklama = note;
    // Booked at the present moment, so the entry falls inside the ranges of today that the tests
    // query.
    e.tarih = collection::wireDateText(QDateTime::currentDateTime());
    e.source = std::move(source);
    e.branch = QStringLiteral("subeMerkez");
    e.meblag = Money::fromKurus(kurus);
    e.currency.currencyId = QStringLiteral("dovizTRY");
    e.currency.kurDeger = collection::mainCurrencyRate();
    e.currency.kurAlisSatis = QStringLiteral("alis");
    return e;
}

// A keyed POST as the money forms send it; the reply's result.
QJsonObject postKeyed(const QString &module, const QString &path, const QJsonObject &body)
{
    // Each call gets a new idempotency key, so two posts with the same body are two bookings and
    // not a repeat of one.
    core::ApiRequest api;
    api.setIdempotencyKey(core::ApiRequest::newIdempotencyKey());
    const auto reply = testsupport::awaitWithin(api.post(module, path, body));
    // No reply in time and a refusal both give an empty object. The caller notices it by the empty
    // id it then reads.
    if (!reply || !reply->success)
        return {};
    return reply->result.toObject();
}

// Lets a test look a movement up by its id in two reports. A second row with the same id would
// replace the first, so this is no way to count rows.
QHash<QString, QJsonObject> rowsById(const RestResult &result)
{
    QHash<QString, QJsonObject> rows;
    for (const QJsonValue item : itemsOf(result))
        rows.insert(item.toObject().value("objectId").toString(), item.toObject());
    return rows;
}

// Saves through the calls that the entry form's notifier uses, with a new key, and returns the id
// of the movement. An empty id means no reply or a refusal, so the tests wrap it in a check of
// isEmpty.
QString book(const IncomeExpenseEntry &e)
{
    const auto saved = testsupport::awaitWithin(
        GelirGiderEkleNotifier::serverCalls().save(e, core::ApiRequest::newIdempotencyKey()));
    if (!saved || !saved->success)
        return {};
    const QJsonObject result = saved->result.toObject();
    return result.value(QLatin1String("objectId")).toString();
}

} // namespace

class TestGelirGiderRaporlari : public QObject
{
    Q_OBJECT

    TestApp m_app;

private slots:
    void init() { QVERIFY(m_app.signIn(Staff::admin())); }
    void cleanup() { m_app.reset(); }

    void cashFlowCells_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("gelir");
        QTest::addColumn<QString>("gider");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("account");
        // Both account names are filled in, with "yok" in the bank's, so the row shows that the
        // source decides which name is displayed. The amount is on the income side and the expense
        // side gets a dash.
        QTest::newRow("income through a register") << QJsonObject{{"direction", "in"},
                                                                  {"total", 1250.5},
                                                                  {"source", "cash"},
                                                                  {"kasaadi", "Merkez Kasa"},
                                                                  {"bankahesapadi", "yok"}}
                                                   << "1.250,50"
                                                   << "-" << Lang::txt("b_cash") << "Merkez Kasa";
        // The total is the text "80" and must read like a number, as "80,00". The names are
        // swapped against the row before: now the register's is the one that must not show.
        QTest::newRow("expense through a bank account")
            << QJsonObject{{"direction", "out"},
                           {"total", "80"},
                           {"source", "bank"},
                           {"kasaadi", "yok"},
                           {"bankahesapadi", "Ziraat"}}
            << "-"
            << "80,00" << Lang::txt("b_bank") << "Ziraat";
        // A missing amount shows as "0,00" on the side of its direction, while the dash is kept
        // for the opposite side. Without a source there is neither a source label nor an account.
        QTest::newRow("no amount, no source") << QJsonObject{{"direction", "in"}} << "0,00"
                                              << "-"
                                              << ""
                                              << "";
    }
    void cashFlowCells()
    {
        QFETCH(QJsonObject, row);
        QTEST(gelir_gider_rapor::screenAmount(row, true), "gelir");
        QTEST(gelir_gider_rapor::screenAmount(row, false), "gider");
        QTEST(gelir_gider_rapor::sourceText(row), "source");
        QTEST(gelir_gider_rapor::accountText(row), "account");
        // The print row has one cell per header, the amounts unformatted.
        const QStringList printed = gelir_gider_rapor::printRow(row);
        // The number of cells has to match the number of printed headers; one cell more or less
        // would shift the columns after it.
        QCOMPARE(printed.size(), 10);
    }

    // A day at the desk, then the report: its rows and its sum grow by what was booked, a
    // cancelled collection counts nowhere, the summary follows the rows; the filter row's
    // choices are sent and the server narrows the rows by them.
    void cashFlowScriptedDay()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        auto recorded = std::make_shared<Recorded>();
        GenelGelirGiderHareketleriRaporPage page(nullptr, nullptr, recordingQuery(recorded));
        page.resize(1366, 768);
        // The page sends a query of its own when it is built. Waiting for that reply first keeps
        // it from arriving later and being taken for the answer to the query run below.
        QTRY_VERIFY_WITH_TIMEOUT(recorded->last.has_value(), 20000);
        QVERIFY(runQuery(page));
        const RestResult before = *recorded->last;
        QVERIFY2(before.success, qPrintable(before.messageOr(QString())));
        // Movements may exist before the test books its own, so counts and sums are noted first
        // and only the growth is compared.
        const qsizetype rowsBefore = itemsOf(before).size();
        const qint64 sumBefore = sumOf(before);
        const Money incomeBefore = page.ozet().toplamGelir();
        // With a limit of 0 the reply holds the whole list. The later checks need this: the item
        // count and "totalCount" are compared with the same number, and the summary is built from
        // the rows received.
        QCOMPARE(page.lastQuery()->window.limit, 0);
        QCOMPARE(page.lastQuery()->ascending, true);

        QVERIFY(!book(entry("in", "Havlu kirası", {"nakit", "kasaMerkez1", {}}, 15050)).isEmpty());
        QVERIFY(
            !book(entry("out", "Elektrik faturası", {"eft", {}, "hesapDemo01"}, 100000)).isEmpty());
        QVERIFY(!book(entry("in", "Kartlı tahsilat", {"kk", {}, "hesapDemo01"}, 32025)).isEmpty());
        // The fourth booking is removed again before the second query. Were it still counted,
        // there would be four new rows and 99,99 more income.
        const QString cancelled =
            book(entry("in", "İptal edilecek", {"nakit", "kasaMerkez1", {}}, 9999));
        QVERIFY(!cancelled.isEmpty());
        const auto removed = testsupport::awaitWithin(PaymentApi().removePayment(cancelled));
        QVERIFY(removed && removed->success);

        QVERIFY(runQuery(page));
        const RestResult after = *recorded->last;
        QCOMPARE(itemsOf(after).size(), rowsBefore + 3);
        QCOMPARE(after.result.toObject().value("totalCount").toInt(), int(rowsBefore + 3));
        // "sum" is income less expense: 150,50 - 1000,00 + 320,25 = -529,25, so the day lowers it.
        QCOMPARE(sumOf(after) - sumBefore, 15050 - 100000 + 32025);
        // The summary's income grows by both incomes, 150,50 + 320,25 = 470,75, and the expense
        // does not reduce it.
        QCOMPARE((page.ozet().toplamGelir() - incomeBefore).kurus(), 15050 + 32025);
        QCOMPARE(page.reportPage()->engine().items.size(), rowsBefore + 3);
        for (const QJsonValue item : itemsOf(after))
            QVERIFY(item.toObject().value("objectId").toString() != cancelled);

        // The filter row's choices: card income through the bank only.
        page.filter()->source = QStringLiteral("bank");
        // The choices are written straight into the page's filter object; the next query has to
        // pick them up from there. "pos" narrows the bank rows to card movements.
        page.filter()->extraKaynak = QStringLiteral("pos");
        page.filter()->yon = QStringLiteral("in");
        QVERIFY(runQuery(page));
        QCOMPARE(page.lastQuery()->source, QStringLiteral("bank"));
        QCOMPARE(page.lastQuery()->extraKaynak, QStringLiteral("pos"));
        QCOMPARE(page.lastQuery()->yon, QStringLiteral("in"));
        const QJsonArray cards = itemsOf(*recorded->last);
        QVERIFY(!cards.isEmpty());
        // The loop shows that no row breaks the filter; this flag shows that the row booked above
        // was not filtered away with the rest.
        bool found = false;
        for (const QJsonValue item : cards) {
            const QJsonObject row = item.toObject();
            QCOMPARE(row.value("source").toString(), QStringLiteral("bank"));
            QCOMPARE(row.value("extraType").toString(), QStringLiteral("pos"));
            QCOMPARE(row.value("direction").toString(), QStringLiteral("in"));
            found = found || row.value("note").toString() == QStringLiteral("Kartlı tahsilat");
        }
        QVERIFY(found);
        // All the rows left are POS movements, so the summary built from them has no transfer
        // income.
        QCOMPARE(page.ozet().havaleGelir, Money());
    }

    // The seeded orders of every kind reach the summary's kinds through the route.
    void seededKindsReachTheSummary()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        FinanceProvider provider;
        GelirGiderQuery query;
        query.branch = QStringLiteral("subeBostnc");
        // The whole list is needed, since a kind that fell on a later page would look as if it
        // were missing from the summary.
        query.window.limit = 0;
        // The range runs from three months ago to tomorrow, so the seeded orders are covered and a
        // movement of today is not cut off by the time of day.
        query.startDate = QDateTime::currentDateTime().addMonths(-3).toString(Qt::ISODateWithMs);
        query.endDate = QDateTime::currentDateTime().addDays(1).toString(Qt::ISODateWithMs);
        const auto result = testsupport::awaitWithin(provider.kasaGelirGiderRapor(query));
        QVERIFY(result && result->success);
        QList<QJsonObject> rows;
        for (const QJsonValue item : itemsOf(*result))
            rows.append(item.toObject());
        const GelirGiderOzeti ozet = gelirGiderOzeti(rows);
        QVERIFY(ozet.okunamayanlar.isEmpty());
        // Each of the eight kinds must have some income; the name is passed as the message so that
        // a failure says which one is empty. "diger" and "toplam" are left out, as they do not
        // show that a kind was recognised.
        for (const char *kind : {"paket", "kart", "mobil", "market_kredi_giris", "market_perakende",
                                 "taksit_odemesi", "dolap_kiralama", "gunluk_giris"})
            QVERIFY2(!ozet.ozetModel(QString::fromLatin1(kind))->toplam().isZero(), kind);
        // 90000 kuruş: the package income collected by virtual POS is exactly 900,00 and stays in
        // its own channel after the trip through the route.
        QCOMPARE(ozet.ozetModel("paket")->sanalPos, Money::fromKurus(90000));
        // The cancelled seeded collection is no row.
        for (const QJsonObject &row : rows)
            QVERIFY(row.value("objectId").toString() != QStringLiteral("hrkRpr11"));
    }

    // One classification of income for every cash-flow report: a till sale is the shop's retail
    // and a wallet load the shop's credit, in the finance report as in the shop's own; an
    // instalment paid on its own is an instalment payment, whatever order it belongs to.
    void oneClassificationOfIncome()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        // Two units at 15 make a sale of 30,00, which is the 3000 kuruş expected in the table of
        // cases below.
        const core::RestResult sold =
            markettest::tillSale(QStringLiteral("kasiyerAdmin1"), QStringLiteral("urunSu05lt"), 2,
                                 15, QStringLiteral("musteri001"));
        QVERIFY2(sold.success, qPrintable(sold.messageOr({})));
        const QString saleId = sold.result.toObject().value("objectId").toString();
        const QString today = collection::wireDateText(QDateTime::currentDateTime());
        // One cash payment of 40 covers the whole price of the load, so a single movement of 4000
        // kuruş is expected in the reports.
        const QJsonObject loaded = postKeyed(
            QStringLiteral("finans/sanal-cuzdan"), QStringLiteral("cuzdan-kredi-yukle"),
            {{"cariId", "musteri001"},
             {"branch", "subeMerkez"},
             {"tarih", today},
             {"payments", QJsonArray{QJsonObject{
                              {"price", 40}, {"source", "nakit"}, {"kasaId", "kasaMerkez1"}}}},
             {"kredi", 40},
             {"price", 40},
             {"currencyId", "dovizTRY"},
             {"kurDeger", "1.0"},
             {"kurAlisSatis", "alis"},
             {"aciklama", ""}});
        // This route names the new movement "paymentId", while the collection route below answers
        // with "objectId".
        const QString loadId = loaded.value("paymentId").toString();
        QVERIFY(!loadId.isEmpty());
        // The third instalment of an order, paid on its own.
        const QJsonObject paid = postKeyed(
            QStringLiteral("finans"), QStringLiteral("tahsilat-kaydet"),
            {{"cariId", "tahsilatOrnek"},
             {"branch", "subeMerkez"},
             {"meblag", 250},
             {"tarih", today},
             {"sourceType", "nakit"},
             {"kasaId", "kasaMerkez1"},
             {"currencyId", "dovizTRY"},
             {"kurDeger", "1.0"},
             {"kurAlisSatis", "alis"},
             {"tahsilatDagit", true},
             {"taksitler", QJsonArray{QJsonObject{{"id", "taksitOrnek3"}, {"price", 250}}}},
             {"aciklama", "3. taksit"}});
        // The 250 is given to one instalment, taksitOrnek3. The reply's id is that of the
        // movement, so it can be looked up in the report directly.
        const QString instalmentId = paid.value("objectId").toString();
        QVERIFY(!instalmentId.isEmpty());

        // Both reports are asked for the same whole local day, from 00:00:00 to 23:59:59, so a row
        // found in only one of them is not due to a different range.
        const QDateTime from(QDate::currentDate(), QTime(0, 0));
        const QDateTime to(QDate::currentDate(), QTime(23, 59, 59));
        // The shop's cash flow as its report asks for it.
        const QJsonObject shopQuery{{"startDate", from.toString(Qt::ISODateWithMs)},
                                    {"expiryDate", to.toString(Qt::ISODateWithMs)},
                                    {"limit", "0"},
                                    {"type", "market_purchase"}};
        const auto shopReply = testsupport::awaitWithin(core::ApiRequest().get(
            QStringLiteral("market"), QStringLiteral("nakit-akisi"), shopQuery));
        QVERIFY(shopReply && shopReply->success);
        const QHash<QString, QJsonObject> shopRows = rowsById(*shopReply);
        // The sale's reply gives the id of the order, not that of the movement. The movement is
        // therefore searched in the shop's rows by its orderId, and its own id is then used for
        // both reports.
        QString saleRowId;
        for (const QJsonObject &row : shopRows) {
            if (row.value("orderId").toString() == saleId)
                saleRowId = row.value("objectId").toString();
        }
        QVERIFY(!saleRowId.isEmpty());

        GelirGiderQuery query;
        query.window.limit = 0;
        query.startDate = from.toString(Qt::ISODateWithMs);
        query.endDate = to.toString(Qt::ISODateWithMs);
        const auto financeReply =
            testsupport::awaitWithin(FinanceProvider().kasaGelirGiderRapor(query));
        QVERIFY(financeReply && financeReply->success);
        const QHash<QString, QJsonObject> financeRows = rowsById(*financeReply);

        // One entry per booking: the message on failure, the movement's id, the kind it must count
        // as, its amount in kuruş, and whether the shop's own report lists it too. The instalment
        // must be absent there.
        const struct
        {
            const char *what;
            QString id;
            const char *kind;
            qint64 kurus;
            bool shop;
        } cases[] = {{"till sale", saleRowId, "market_perakende", 3000, true},
                     {"wallet load", loadId, "market_kredi_giris", 4000, true},
                     {"instalment", instalmentId, "taksit_odemesi", 25000, false}};
        for (const auto &c : cases) {
            QVERIFY2(financeRows.contains(c.id), c.what);
            // The summary is built from this one row alone, so the kind's total is the row's
            // amount and other movements of the day cannot hide a wrong kind.
            const GelirGiderOzeti ozet = gelirGiderOzeti({financeRows.value(c.id)});
            QVERIFY2(ozet.ozetModel(QString::fromLatin1(c.kind))->toplam().kurus() == c.kurus,
                     c.what);
            // An unrecognised income would end up in "diger"; zero here rules that out.
            QVERIFY2(ozet.ozetModel(QStringLiteral("diger"))->toplam().isZero(), c.what);
            QVERIFY2(shopRows.contains(c.id) == c.shop, c.what);
            if (c.shop) {
                // The shop's row comes from another route, with a field set of its own, and must
                // still lead the same summary code to the same kind.
                const GelirGiderOzeti shop = gelirGiderOzeti({shopRows.value(c.id)});
                QVERIFY2(shop.ozetModel(QString::fromLatin1(c.kind))->toplam().kurus() == c.kurus,
                         c.what);
            }
        }
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        // A fragment that the refusal's message must contain. An empty one is contained in any
        // text, so for such a row only the status is checked.
        QTest::addColumn<QString>("text");
        const QString cashFlow = QStringLiteral("finans/gelir-gider-rapor");
        QTest::newRow("skip not whole") << cashFlow << "skip=1.5"
                                        << "tam sayı";
        QTest::newRow("negative limit") << cashFlow << "limit=-1"
                                        << "tam sayı";
        // The value decodes to "[sube", an array that is never closed. The next row is well
        // formed, ["baskaSube"], and is refused for the branch it names.
        QTest::newRow("bad branch list") << cashFlow << "branch=%5Bsube"
                                         << "";
        QTest::newRow("foreign branch") << cashFlow << "branch=%5B%22baskaSube%22%5D"
                                        << "şube";
        // The start is one day after the end. Both dates are readable by themselves, so it is
        // their order that gets refused.
        QTest::newRow("start after end")
            << cashFlow << "startDate=2026-12-20T00:00:00.000&expiryDate=2026-12-19T00:00:00.000"
            << "sonra";
        QTest::newRow("bad date") << cashFlow << "startDate=dun"
                                  << "Tarih";
        QTest::newRow("unknown yon") << cashFlow << "yon=both"
                                     << "yon";
        QTest::newRow("unknown source") << cashFlow << "source=wallet"
                                        << "source";
        QTest::newRow("unknown extraKaynak") << cashFlow << "extraKaynak=cek"
                                             << "extraKaynak";
        QTest::newRow("unknown orderBy") << cashFlow << "orderBy=up"
                                         << "orderBy";
        QTest::newRow("register list: bad direction") << "finans/kasa-hareketleri"
                                                      << "direction=yukari"
                                                      << "direction";
        QTest::newRow("bank list: not whole") << "finans/banka-hareketleri"
                                              << "limit=ten"
                                              << "tam sayı";
    }
    void refusals()
    {
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(QString, text);
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        // The caller is an admin, so the 400 expected below comes from the query's values and not
        // from a missing right, which would answer 403.
        auto client = m_app->standin().newStaffClient({{"isAdmin", true}});
        QUrl url = m_app->standin().tenantUrl(path);
        url.setQuery(query);
        const auto answer = QCoro::waitFor(client->get(url));
        QCOMPARE(answer.status, 400);
        // The text may be under "message" or "error"; a missing key reads as an empty string, so
        // joining the two covers both.
        const QString message =
            answer.json.value("message").toString() + answer.json.value("error").toString();
        QVERIFY2(message.contains(text), qPrintable(message));
    }

    void permissions_data()
    {
        const RouteRequest report{"income and expense", "GET", "finans/gelir-gider-rapor"};
        const RouteRequest movements{"register movements", "GET", "finans/kasa-hareketleri"};
        // This key opens the report but not the lists of movements: the table expects 200 for the
        // report and 403 for the register movements with the same caller.
        const RouteCaller reportKey =
            RouteCaller::holdingKey("the report's key", "finans-st_kasa_gelir_gider");
        addRouteRightsRows({
            {RouteCaller::holding("no key", {}), report, 403},
            {reportKey, report, 200},
            {RouteCaller::holdingKey("the whole module", "finans-full"), report, 200},
            {reportKey, movements, 403},
            {RouteCaller::holdingKey("the movements' key", "finans-kasaHareketleri"), movements,
             200},
            {RouteCaller::holdingKey("the bank movements' key", "finans-bankaHareketleri"),
             {"bank movements", "GET", "finans/banka-hareketleri"},
             200},
        });
    }
    void permissions()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        // Takes no arguments: the route, the caller and the expected status are those of the
        // current data row.
        m_app->standin().checkRouteRight();
    }

    void movementLabels_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<bool>("bank");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QStringList>("printed");
        // An ISO text with a time of day. The register's print row shows just the date,
        // 19-12-2026, and the bank's adds the time, 14:05.
        const QString when = QDateTime(QDate(2026, 12, 19), QTime(14, 5)).toString(Qt::ISODate);
        // The register row prints its source as stored, "cash", whereas the bank row below turns
        // "card" into a label. The two lists share printRow, and its second argument selects the
        // form.
        QTest::newRow("register income, source as stored")
            << QJsonObject{{"direction", "in"},
                           {"source", "cash"},
                           {"amount", 150.5},
                           {"customername", "Ali Kaya"},
                           {"kasa", QJsonObject{{"name", "Merkez"}}},
                           {"currency", QJsonObject{{"currencyName", "Türk Lirası"}}},
                           {"tarih", when}}
            << false << Lang::txt("tahsilat")
            << QStringList{"Ali Kaya", "Merkez",    "150,50", "Türk Lirası", Lang::txt("tahsilat"),
                           "cash",     "19-12-2026"};
        // No customer and no currency are given, and each prints as a dash, so the cells keep
        // their places under the headers.
        QTest::newRow("bank card payment, source labelled")
            << QJsonObject{{"direction", "out"},
                           {"source", "card"},
                           {"amount", 80},
                           {"bankaccount", QJsonObject{{"accountName", "Ziraat"}}},
                           {"tarih", when}}
            << true << Lang::txt("harcama") << QStringList{"-",
                                                           "Ziraat",
                                                           "80,00",
                                                           "-",
                                                           Lang::txt("harcama"),
                                                           Lang::txt("kart"),
                                                           "19-12-2026 14:05"};
        // A direction other than in and out is shown as it came. With no source the bank row says
        // "bilinmiyor", and with no date the last cell is empty.
        QTest::newRow("another direction, no source")
            << QJsonObject{{"direction", "transfer"}, {"amount", 1}} << true << "transfer"
            << QStringList{"-", "-", "1,00", "-", "transfer", Lang::txt("bilinmiyor"), ""};
        // A missing direction is labelled "bilinmiyor". The register row leaves a missing source
        // empty, unlike the bank row above.
        QTest::newRow("no direction")
            << QJsonObject{{"amount", 1}} << false << Lang::txt("bilinmiyor")
            << QStringList{"-", "-", "1,00", "-", Lang::txt("bilinmiyor"), "", ""};
    }
    void movementLabels()
    {
        QFETCH(QJsonObject, row);
        QFETCH(bool, bank);
        QTEST(hareket_rapor::directionLabel(row), "direction");
        QTEST(hareket_rapor::printRow(row, bank), "printed");
    }

    // A movement without a member opens no profile in either report: the warning says so. The
    // register report needs a name as well; a document number is copied, a missing one is not.
    void memberPressOpensOnlyARealMember_data()
    {
        QTest::addColumn<bool>("bank");
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<bool>("opens");
        const QJsonObject member{{"uname", "Ali Kaya"}, {"userId", "musteri001"}};
        QTest::newRow("bank, a member") << true << member << true;
        QTest::newRow("bank, empty userId")
            << true << QJsonObject{{"uname", "Ali Kaya"}, {"userId", ""}} << false;
        QTest::newRow("bank, no userId") << true << QJsonObject{{"uname", "Ali Kaya"}} << false;
        QTest::newRow("register, a member") << false << member << true;
        // The id alone is not enough in the register report; a name has to come with it.
        QTest::newRow("register, no name")
            << false << QJsonObject{{"userId", "musteri001"}} << false;
        QTest::newRow("register, empty userId")
            << false << QJsonObject{{"uname", "Ali Kaya"}, {"userId", ""}} << false;
    }
    void memberPressOpensOnlyARealMember()
    {
        QFETCH(bool, bank);
        QFETCH(QJsonObject, row);
        QFETCH(bool, opens);
        // The queries answer with an empty success, so the page needs no server. The row under
        // test goes to press directly and does not have to be listed in the table.
        const auto none = [](MovementQuery) -> QCoro::Task<RestResult> {
            co_return RestResult::ok();
        };
        const auto noSources = []() -> QCoro::Task<RestResult> { co_return RestResult::ok(); };
        std::unique_ptr<HareketRaporu> page;
        if (bank)
            page = std::make_unique<BankaHareketleriRaporu>(nullptr, nullptr, none, noSources);
        else
            page = std::make_unique<KasaHareketleriRaporu>(nullptr, nullptr, none, noSources);
        page->resize(1000, 600);
        page->show();
        // The spies are connected before the press, because a signal emitted earlier would not be
        // recorded.
        QSignalSpy opened(page.get(), &ListeRaporPage::profileOpened);
        QSignalSpy missing(page.get(), &HareketRaporu::profileMissing);
        page->press(row, 3);
        // Exactly one of the two signals is expected, once: with a member the profile opens,
        // without one the warning is raised. A press that did nothing would fail here as well.
        QCOMPARE(opened.size(), opens ? 1 : 0);
        QCOMPARE(missing.size(), opens ? 0 : 1);
        if (!opens) {
            const auto toasts = widget::ToastLayer::of(page.get())->toasts();
            QVERIFY(!toasts.isEmpty());
            QCOMPARE(toasts.last()->text(), Lang::txt("musteri_profili_bulunamadi"));
        }
    }

    // A choice in the filter row's drop-downs keeps them, and the focus in the one chosen in;
    // the choices reach the query. A choice made elsewhere shows in the same drop-down.
    void filterChoiceKeepsTheDropDown()
    {
        const QList<core::ServerRecord> sources{
            core::ServerRecord(QStringLiteral("Kasa"),
                               QJsonObject{{"objectId", "kasa1"}, {"name", "Merkez Kasa"}}),
            core::ServerRecord(QStringLiteral("Kasa"),
                               QJsonObject{{"objectId", "kasa2"}, {"name", "Bar Kasası"}})};
        // Held by shared_ptr because the page keeps its own copy of the query function, and the
        // test has to read the same list that this copy fills.
        auto asked = std::make_shared<QList<MovementQuery>>();
        KasaHareketleriRaporu page(
            nullptr, nullptr,
            [asked](MovementQuery query) -> QCoro::Task<RestResult> {
                asked->append(query);
                RestResult result = RestResult::ok();
                // A valid answer without rows: the test is about the queries sent, so the table
                // can stay empty.
                result.result = QJsonObject{{"items", QJsonArray()}, {"totalCount", 0}};
                co_return result;
            },
            [sources]() -> QCoro::Task<RestResult> {
                RestResult result = RestResult::ok();
                result.items = sources;
                co_return result;
            });
        page.resize(1366, 768);
        page.show();
        page.activateWindow();
        // hasFocus is true only in the active window, so the focus checks below would fail if the
        // window were not yet activated.
        QVERIFY(QTest::qWaitForWindowActive(&page));
        // The first query starts the report, which loads the registers.
        QVERIFY(runQuery(page));
        // The drop-down appears only after the registers have been loaded, which happens after the
        // first query has started.
        QTRY_VERIFY_WITH_TIMEOUT(page.findChild<QWidget *>("hareketKaynakChoice"), 5000);
        // processEvents alone does not carry out every deleteLater, so the deferred deletions are
        // sent explicitly. A drop-down that had been rebuilt would then really be gone, and the
        // QPointer to it null.
        const auto settled = [] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        };
        settled();
        // Looks the drop-down up by name on every call, so a rebuilt one would be found as a
        // different object from the one remembered before.
        const auto drop = [&page](const char *name) {
            return page.findChild<widget::SParseDropDown *>(QLatin1String(name));
        };
        // Makes a choice as a user would: focus first, then the index. The result is a QPointer,
        // which turns null if the button is deleted, so the checks afterwards never touch a dead
        // widget.
        const auto pick = [&](const char *name, int index) -> QPointer<QComboBox> {
            widget::DropDownButton *button = drop(name) ? drop(name)->button() : nullptr;
            if (!button)
                return nullptr;
            button->setFocus();
            button->setCurrentIndex(index);
            // setCurrentIndex does not emit "activated", which Qt keeps for a choice by the user,
            // so the signal is sent by hand.
            emit button->activated(index);
            return button;
        };

        // Index 2 is the second register, "Bar Kasası"; one entry comes before the registers.
        const QPointer<QComboBox> source = pick("hareketKaynakChoice", 2);
        const QPointer<QComboBox> direction = drop("hareketYonuChoice")->button();
        settled();
        QVERIFY(source && source->hasFocus());
        QCOMPARE(drop("hareketKaynakChoice")->button(), source.data());
        QCOMPARE(source->currentText(), QStringLiteral("Bar Kasası"));
        // pick returns the button it used, which must be the one remembered before the register
        // was chosen: the first choice has not rebuilt the drop-down beside it.
        QCOMPARE(pick("hareketYonuChoice", 2), direction);
        settled();
        QVERIFY(direction && direction->hasFocus());
        QCOMPARE(drop("hareketYonuChoice")->button(), direction.data());
        // The first drop-down has to outlive the choice in the second one too.
        QVERIFY(source);
        QVERIFY(runQuery(page));
        QVERIFY(!asked->isEmpty());
        QCOMPARE(asked->last().accountId, QStringLiteral("kasa2"));
        // Index 2 in the direction list is "out". One query carries both choices, so the second
        // has not reset the first.
        QCOMPARE(asked->last().direction, QStringLiteral("out"));

        // The choice is made through the page and not the drop-down, whose text must follow: from
        // "Bar Kasası" to "Merkez Kasa".
        page.chooseSource(sources.first());
        settled();
        QCOMPARE(drop("hareketKaynakChoice")->shownText(), QStringLiteral("Merkez Kasa"));
        QVERIFY(runQuery(page));
        QCOMPARE(asked->last().accountId, QStringLiteral("kasa1"));
    }

    // Over the stand-in: 31 movements of one register today page as 30 and 1, the list's rows
    // and "sum" grow by what was booked, the direction and register choices reach the query;
    // the bank list carries a booking without member as a row with no member.
    void movementListsOverTheStandin()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        const QString start =
            report::CoreReportModel::isoText(QDateTime(QDate::currentDate(), QTime(0, 0)));
        const QString end =
            report::CoreReportModel::isoText(QDateTime(QDate::currentDate(), QTime(23, 59, 59)));
        // Asks the list of registers or of bank accounts for one account's movements of today,
        // without paging: skip 0 and limit 0. The counts and sums are taken from this full list,
        // independent of the page under test.
        const auto listed = [&](bool bank, const QString &account) {
            MovementQuery query;
            query.window = {0, 0};
            query.accountId = account;
            query.startDate = start;
            query.endDate = end;
            return bank ? testsupport::awaitWithin(BankaHareketleriApi().getBankaHareketleri(query))
                        : testsupport::awaitWithin(KasaHareketleriApi().getKasaHareketleri(query));
        };
        const auto before = listed(false, QStringLiteral("kasaMerkez1"));
        QVERIFY(before && before->success);
        // Thirty incomes of 10,00 and one expense of 5,50 make 31 movements, one more than a page
        // of 30 can hold.
        for (int i = 0; i < 30; ++i)
            QVERIFY(!book(entry("in", QStringLiteral("Satış %1").arg(i),
                                {"nakit", "kasaMerkez1", {}}, 1000))
                         .isEmpty());
        QVERIFY(!book(entry("out", "Kırtasiye", {"nakit", "kasaMerkez1", {}}, 550)).isEmpty());
        const auto after = listed(false, QStringLiteral("kasaMerkez1"));
        QVERIFY(after && after->success);
        const int total = after->result.toObject().value("totalCount").toInt();
        QCOMPARE(total - before->result.toObject().value("totalCount").toInt(), 31);
        // The expense is taken off the sum: 30000 - 550 = 29450 kuruş.
        QCOMPARE(sumOf(*after) - sumOf(*before), 30 * 1000 - 550);
        // All the rows must name the register asked for; one of another register would mean that
        // the account filter was not applied.
        for (const QJsonValue item : itemsOf(*after))
            QCOMPARE(item.toObject().value("kasa").toObject().value("name").toString(),
                     QStringLiteral("Merkez Kasa"));

        KasaHareketleriRaporu page;
        page.resize(1366, 768);
        // This page uses its real queries. The registers arrive after a while, and none can be
        // chosen before that.
        QTRY_VERIFY_WITH_TIMEOUT(!page.sources().isEmpty(), 20000);
        for (const core::ServerRecord &source : page.sources()) {
            if (source.objectId() == QStringLiteral("kasaMerkez1"))
                page.chooseSource(source);
        }
        page.chooseDirection(page.directions().first());
        QVERIFY(runQuery(page));
        QCOMPARE(page.lastQuery()->accountId, QStringLiteral("kasaMerkez1"));
        // The first of the page's directions is income.
        QCOMPARE(page.lastQuery()->direction, QStringLiteral("in"));
        QCOMPARE(page.lastQuery()->window.limit, 30);
        report::ReportNotifier &engine = page.reportPage()->engine();
        // At least the 30 incomes booked above match, so the first page is full whatever was there
        // before.
        QCOMPARE(engine.items.size(), 30);
        QVERIFY(engine.totalCount >= 30);
        // Both directions: the 31 of today fill more than one page.
        page.chooseDirection(std::nullopt);
        QVERIFY(runQuery(page));
        QCOMPARE(engine.items.size(), 30);
        QCOMPARE(engine.totalCount, qint64(total));
        // Division rounded up: a total of 31 gives (31 + 29) / 30 = 2 pages, and 60 gives 89 / 30
        // = 2 as well, with no empty third page.
        QCOMPARE(engine.pageCount, (total + 29) / 30);
        // Pages count from 0, so the last one is pageCount - 1.
        engine.page = engine.pageCount - 1;
        QVERIFY(runQuery(page));
        // With 31 movements in all, the last page skips 30 * 1 = 30 rows and the check below
        // expects 31 - 30 = 1. Both are worked out from the total, as the register may hold older
        // movements of today.
        QCOMPARE(page.lastQuery()->window.skip, int(30 * (engine.pageCount - 1)));
        QCOMPARE(engine.items.size(), qsizetype(total - 30 * (engine.pageCount - 1)));

        // A transfer booked without a member is a bank row without one.
        QVERIFY(!book(entry("in", "Havale, cari yok", {"eft", {}, "hesapDemo01"}, 4200)).isEmpty());
        const auto bank = listed(true, QStringLiteral("hesapDemo01"));
        QVERIFY(bank && bank->success);
        bool found = false;
        for (const QJsonValue item : itemsOf(*bank)) {
            const QJsonObject row = item.toObject();
            // The booking is recognised by its amount and source: 4200 kuruş arrive as 42.0, a
            // value that a double holds exactly.
            if (row.value("amount").toDouble() == 42.0 && row.value("source") == "bank") {
                found = true;
                // isNull is true for a JSON null but not for a missing key, so the row must have
                // "userId" and it must be null.
                QVERIFY(row.value("userId").isNull());
                QCOMPARE(row.value("bankaccount").toObject().value("accountName").toString(),
                         QStringLiteral("Demo Bankası TL Hesabı"));
            }
        }
        QVERIFY(found);
    }

    // The cash flow of the demo's last three months fits a laptop and a narrow window, in
    // Turkish and Arabic: the filter row stays inside the window; the chart has a column per
    // kind. Renders of the table, the chart and the summary go to STRAVON_RENDER_DIR when set.
    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        // The language is switched before the window is built, so the labels are laid out in the
        // language under test.
        const testsupport::LanguageScope scope(language);
        QWidget window;
        window.resize(size);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        // Created without a parent; adding it to the layout makes the window its owner, so it is
        // not deleted here.
        auto *page = new GenelGelirGiderHareketleriRaporPage;
        column->addWidget(page);
        window.show();
        QVERIFY(laidOut(&window));
        // The model belongs to the page. Changing it here sets the range for the next query, so
        // runQuery has to come after these lines.
        report::ReportModelPtr model = page->reportModel();
        model->dateFilter = QStringLiteral("twodate");
        model->startDate = QDateTime(QDate::currentDate().addMonths(-3), QTime(0, 0));
        model->endDate = QDateTime(QDate::currentDate(), QTime(23, 59, 59));
        // An empty source lets registers and banks both through, so that the chart and the summary
        // have figures from all of them.
        page->filter()->source = QString();
        QVERIFY(runQuery(*page));
        QVERIFY(!page->reportPage()->engine().items.isEmpty());
        // Checked before the layout, since without a kind there would be no chart to show at the
        // end.
        QVERIFY(!page->ozet().gelirAnalizi.isEmpty());
        QVERIFY(laidOut(&window));
        auto *filters = page->findChild<GelirGiderReportFilters *>();
        QVERIFY(filters);
        const QRect inWindow(filters->mapTo(&window, QPoint(0, 0)), filters->size());
        // QRect::right() is left + width - 1, the last pixel inside, so it must be smaller than
        // the window's width: in a window 1000 wide, 999 still fits.
        QVERIFY2(inWindow.left() >= 0 && inWindow.right() < window.width(),
                 qPrintable(QStringLiteral("%1..%2 of %3")
                                .arg(inWindow.left())
                                .arg(inWindow.right())
                                .arg(window.width())));
        // The bank's fields join the row; it wraps where the window is narrow.
        filters->chooseSource(QStringLiteral("bank"));
        // The added fields take effect only after a new layout pass; the sizes read below would
        // otherwise be those of the shorter row.
        QVERIFY(laidOut(&window));
        const QRect wrapped(filters->mapTo(&window, QPoint(0, 0)), filters->size());
        // No room is kept below the wrapped row: the bar is as tall as its lines.
        QVERIFY2(filters->height() <= filters->heightForWidth(filters->width()),
                 qPrintable(QString::number(filters->height())));
        QVERIFY(wrapped.left() >= 0 && wrapped.right() < window.width());
        // Empty when no directory is set. The images are then skipped, while the layout checks run
        // either way.
        const QString renders = testsupport::renderDir();
        const QString suffix =
            QStringLiteral("%1x%2-%3.png").arg(size.width()).arg(size.height()).arg(language);
        if (!renders.isEmpty()) {
            window.grab().save(renders + QStringLiteral("/nakit-akisi-") + suffix);
        }
        // The summary as its dialog shows it.
        QScrollArea summary;
        summary.resize(size);
        summary.setWidgetResizable(true);
        // The scroll area takes ownership of the content and deletes it with itself. With
        // setWidgetResizable the content follows the size of the area.
        summary.setWidget(gelirGiderOzetContent(page->ozet()));
        summary.show();
        QVERIFY(laidOut(&summary));
        if (!renders.isEmpty())
            summary.widget()->grab().save(renders + QStringLiteral("/nakit-akisi-ozet-") + suffix);
        // The chart view.
        page->reportPage()->engine().setChartView(true);
        QVERIFY(runQuery(*page));
        // The chart may be built after the query has finished, so the test waits for it to appear.
        QTRY_VERIFY_WITH_TIMEOUT(page->findChild<widget::ColumnChart *>("gelirDagilimiChart"),
                                 10000);
        QVERIFY(laidOut(&window));
        if (!renders.isEmpty())
            window.grab().save(renders + QStringLiteral("/nakit-akisi-grafik-") + suffix);
    }

    // After a failed query the summary, its dialog and the chart show no earlier figures.
    void failedQueryClearsTheSummary()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        auto recorded = std::make_shared<Recorded>();
        GenelGelirGiderHareketleriRaporPage page(nullptr, nullptr, recordingQuery(recorded));
        // The page's own first query has to be over before failNext is set; otherwise the failure
        // could hit that query.
        QTRY_VERIFY_WITH_TIMEOUT(recorded->last.has_value(), 20000);
        QVERIFY(runQuery(page));
        // With no income the summary would be zero both before and after the failure, and the test
        // would show nothing. In that case 50,00 is booked and the query run again.
        if (page.ozet().toplamGelir().isZero()) {
            QVERIFY(!book(entry("in", "Özet için", {"nakit", "kasaMerkez1", {}}, 5000)).isEmpty());
            QVERIFY(runQuery(page));
        }
        QVERIFY(!page.ozet().toplamGelir().isZero());
        recorded->failNext = 1;
        // True although the query fails, since runQuery reports only that it has ended; the error
        // itself is checked in the engine on the next line.
        QVERIFY(runQuery(page));
        QVERIFY(page.reportPage()->engine().error.has_value());
        // The figures, the chart's kinds and the account lines are checked separately, because any
        // of them left over would show the earlier query's data beside the error.
        QCOMPARE(page.ozet().toplamGelir(), Money());
        QCOMPARE(page.ozet().kalan, Money());
        QVERIFY(page.ozet().gelirAnalizi.isEmpty());
        QVERIFY(page.ozet().hesapOzetleri.isEmpty());
    }
};

// As the test class is defined in this .cpp, its moc code is included after it.
QTEST_MAIN(TestGelirGiderRaporlari)
#include "tst_gelir_gider_raporlari.moc"
