// The till's server client: what every call puts on the wire (method, module path, endpoint with
// its identifier as one percent-encoded segment, query in order, body keys); the searches that
// tell a failed request from an empty answer; the customer rows with the balance sign turned and
// their server record; the product rows ("non" for no barcode, a decimal-comma price as the
// amount it writes, the barcode lookup's stricter reading); and over the stand-in, start-up, the
// barcode lookup, a sale posted twice under one key, an RFID close, and no session token in the
// posted body or the log.

#include "core/app_context.h"
#include "core/model/rest_result.h"
#include "module/norvikmarket/mixin/market_sale_mixin.h"
#include "module/norvikmarket/model/norvik_market_helper.h"
#include "module/norvikmarket/notifier/market_notifier.h"
#include "module/norvikmarket/provider/norvik_market_api.h"
#include "module/norvikmarket/service/market/market_services.h"
#include "standin/ledger.h"
#include "standin/record_store.h"
#include "support/client_wire_test.h"
#include "support/raw_http_peer.h"
#include "support/signed_in_app.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMutex>
#include <QSettings>
#include <QTest>
#include <QUuid>
#include <functional>

using core::Money;
using core::RestResult;
using namespace norvikmarket;
using testsupport::awaitOutcome;
using testsupport::RecordedCall;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

// Any call as a request-layer task, for the recorder.
template <typename T> QCoro::Task<RestResult> tapiSent(QCoro::Task<T> task)
{
    co_await std::move(task);
    co_return RestResult::ok();
}

QList<testsupport::WireOperation> tapiOperations()
{
    return {
        {"startup (all products)",
         [] { return NorvikMarketApi().startup(true); },
         "GET",
         "norvik-market-panel/device-startup",
         "lastQueryDate=&allProduct=true",
         {}},
        {"startup (grouped only)",
         [] { return NorvikMarketApi().startup(false); },
         "GET",
         "norvik-market-panel/device-startup",
         "lastQueryDate=&allProduct=false",
         {}},
        {"qrSepetHazirla",
         [] {
             return NorvikMarketApi().qrSepetHazirla({{"items", QJsonArray()}, {"kalanTutar", 12}});
         },
         "POST",
         "norvik-market-panel/qr-sepet-hazirla",
         "",
         {"items", "kalanTutar"}},
        {"searchUser (no cashier)",
         [] { return tapiSent(NorvikMarketApi().searchUser("ali veli", std::nullopt, true)); },
         "GET",
         "norvik-market-panel/musteri-ara",
         "str=ali%20veli&kasiyerId&onlySelectedBranch=true",
         {}},
        {"searchUser (a cashier)",
         [] { return tapiSent(NorvikMarketApi().searchUser("ş", QStringLiteral("k1"), false)); },
         "GET",
         "norvik-market-panel/musteri-ara",
         "str=%C5%9F&kasiyerId=k1&onlySelectedBranch=false",
         {}},
        {"productSearch",
         [] { return tapiSent(NorvikMarketApi().productSearch("su 0,5")); },
         "GET",
         "norvik-market-panel/urun-ara",
         "str=su%200%2C5",
         {}},
        {"kuponSorgula",
         [] { return NorvikMarketApi().kuponSorgula("KOD1", std::nullopt); },
         "POST",
         "norvik-market-panel/kupon-sorgula",
         "",
         {"cari", "kod"}},
        {"getProductWithId (slash and space)",
         [] { return tapiSent(NorvikMarketApi().getProductWithId("a/b c")); },
         "GET",
         "norvik-market-panel/get-product-with-id/a%2Fb%20c",
         "",
         {}},
        {"getProductWithBarcode (slash)",
         [] { return tapiSent(NorvikMarketApi().getProductWithBarcode("869/01")); },
         "GET",
         "norvik-market-panel/get-product-with-barcode/869%2F01",
         "",
         {}},
        {"refreshUser",
         [] { return NorvikMarketApi().refreshUser("u/1"); },
         "GET",
         "norvik-market-panel/musteri-bakiye-al/u%2F1",
         "",
         {}},
    };
}

QJsonObject tapiEnvelopeList(const QJsonArray &results)
{
    return {{"success", true}, {"results", results}};
}

QJsonObject tapiEnvelopeResult(const QJsonObject &result)
{
    return {{"success", true}, {"result", result}};
}

// Everything logged while a test runs, whatever its category.
QStringList *g_tapiLog = nullptr;
QMutex g_tapiLogLock;
QtMessageHandler g_tapiPrevious = nullptr;

void tapiRecordMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        QMutexLocker lock(&g_tapiLogLock);
        if (g_tapiLog)
            g_tapiLog->append(text);
    }
    if (g_tapiPrevious && type >= QtWarningMsg)
        g_tapiPrevious(type, context, text);
}

SaleModel tapiSale(const QString &orderKey, const QString &productId, Money price, double amount)
{
    SaleModel sale;
    sale.setAccount(*core::AppContext::instance().currentAccount);
    sale.time = QDateTime::currentDateTime();
    sale.op = QStringLiteral("complete");
    sale.orderKey = orderKey;
    sale.selectedKasiyer =
        core::ServerRecord(QStringLiteral("MarketKasiyer"), {{"objectId", "kasiyerAdmin1"}});
    CartItemModel item;
    item.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    item.product.objectId = productId;
    item.product.productName = productId;
    item.amount = amount;
    item.price = price;
    item.originalPrice = price;
    item.giftProductId = productId;
    sale.cartModel.items = {item};
    return sale;
}

} // namespace

class TestNorvikMarketApi : public testsupport::ClientWireTest
{
    Q_OBJECT

private slots:
    void everyCallOnTheWire()
    {
        QVERIFY(recordCalls());
        checkOnTheWire(tapiOperations());
        const RecordedCall kupon = sent(NorvikMarketApi().kuponSorgula("K", QStringLiteral("m1")));
        QCOMPARE(kupon.body, (QJsonObject{{"kod", "K"}, {"cari", "m1"}}));
        // Nothing to look up: no request.
        const int before = routes().count();
        for (const QString &code : {QStringLiteral("non"), QStringLiteral(" ")}) {
            const auto none = awaitOutcome(NorvikMarketApi().getProductWithBarcode(code));
            QVERIFY(none.finished && none.value && !*none.value);
        }
        QVERIFY(!awaitOutcome(NorvikMarketApi().refreshUser("")).value->success);
        QCOMPARE(routes().count(), before);
    }

    // A refused or unreachable search is a failure with its message, never an empty list; an
    // empty answer is an empty list that did not fail.
    void searchesTellFailureFromEmpty()
    {
        QVERIFY(recordCalls());
        routes().answerFailure(QStringLiteral("Kasiyer hesabı seçilmelidir."));
        auto users = awaitOutcome(NorvikMarketApi().searchUser("a", std::nullopt, false));
        QVERIFY(users.value && users.value->failed());
        QCOMPARE(*users.value->error, QStringLiteral("Kasiyer hesabı seçilmelidir."));
        QVERIFY(!users.value->isEmpty());
        auto products = awaitOutcome(NorvikMarketApi().productSearch("a"));
        QVERIFY(products.value && products.value->failed());
        QCOMPARE(*products.value->error, QStringLiteral("Kasiyer hesabı seçilmelidir."));

        routes().answerBareFailure();
        users = awaitOutcome(NorvikMarketApi().searchUser("a", std::nullopt, false));
        QVERIFY(users.value->failed());
        QVERIFY(!users.value->error->isEmpty());

        routes().answerSuccess(tapiEnvelopeList({}));
        users = awaitOutcome(NorvikMarketApi().searchUser("a", std::nullopt, false));
        QVERIFY(!users.value->failed());
        QVERIFY(users.value->isEmpty());
        products = awaitOutcome(NorvikMarketApi().productSearch("a"));
        QVERIFY(!products.value->failed());
        QVERIFY(products.value->isEmpty());
    }

    // The server's balance sign turned; the member's record kept; a row without its class or
    // with a text field of another kind fails the whole search.
    void customerRows()
    {
        QVERIFY(recordCalls());
        const auto row = [](const char *id, const QJsonValue &balance) {
            return QJsonObject{{"__className", "_User"},
                               {"objectId", id},
                               {"nameSurname", QString::fromLatin1(id)},
                               {"balance", balance},
                               {"credit", "12,50"},
                               {"puan", 40}};
        };
        routes().answerSuccess(
            tapiEnvelopeList({row("m1", "-25.5"), row("m2", 40), row("m3", "yok"), row("m4", 0)}));
        auto found = awaitOutcome(NorvikMarketApi().searchUser("m", std::nullopt, false));
        QVERIFY(found.value && !found.value->failed());
        const QList<CariModel> &accounts = found.value->items;
        QCOMPARE(accounts.size(), 4);
        QCOMPARE(accounts[0].balance, Money::fromKurus(2550));
        QCOMPARE(accounts[1].balance, Money::fromKurus(-4000));
        QCOMPARE(accounts[2].balance, Money());
        QCOMPARE(accounts[3].balance, Money());
        QCOMPARE(accounts[0].credit, Money::fromKurus(1250));
        QCOMPARE(accounts[1].puan, Money::fromKurus(4000));
        QVERIFY(accounts[0].user);
        QCOMPARE(accounts[0].user->className(), QStringLiteral("_User"));
        QCOMPARE(accounts[1].user->objectId(), QStringLiteral("m2"));

        QJsonObject classless = row("m5", 1);
        classless.remove("__className");
        routes().answerSuccess(tapiEnvelopeList({row("m1", 1), classless}));
        found = awaitOutcome(NorvikMarketApi().searchUser("m", std::nullopt, false));
        QVERIFY(found.value->failed());
        QCOMPARE(*found.value->error, NorvikMarketApi::missingClassMessage());

        QJsonObject wrongKind = row("m6", 1);
        wrongKind.insert("nameSurname", 12);
        routes().answerSuccess(tapiEnvelopeList({wrongKind}));
        found = awaitOutcome(NorvikMarketApi().searchUser("m", std::nullopt, false));
        QVERIFY(found.value->failed());
    }

    // Product rows: "non" for no barcode, no image name without a picture map, a decimal comma
    // read as the amount it writes; the search fails as a whole for a record without an id.
    void productRows()
    {
        QVERIFY(recordCalls(Staff::admin(), {.userId = {}, .accountNo = " 100200 "}));
        const QJsonObject bare{
            {"objectId", "p1"},        {"productName", "Su"}, {"productGroupId", "g1"},
            {"productPrice", "12,50"}, {"tax", "10"},         {"productAmount", "3,5"}};
        ProductModel product =
            NorvikMarketApi::productFromRow(bare, NorvikMarketApi::RowSource::SearchOrId);
        QCOMPARE(product.productBarcode, QStringLiteral("non"));
        QCOMPARE(product.imageUrl, QString());
        QCOMPARE(product.price, Money::fromKurus(1250));
        QCOMPARE(product.tax, 10.0);
        QCOMPARE(product.stockAmount, 3.5);
        QCOMPARE(product.categoryId, QStringLiteral("g1"));
        QCOMPARE(product.accountNo, QStringLiteral("100200"));
        QVERIFY(!product.inSale && !product.remove);

        QJsonObject full = bare;
        full.insert("productBarcode", "");
        full.insert("productImage", QJsonObject{{"fileName", "su.png"}});
        full.insert("productPrice", 7.1);
        full.insert("inSale", true);
        product = NorvikMarketApi::productFromRow(full, NorvikMarketApi::RowSource::SearchOrId);
        QCOMPARE(product.productBarcode, QStringLiteral("non"));
        QCOMPARE(product.imageUrl, QStringLiteral("su.png"));
        QCOMPARE(product.price, Money::fromKurus(710));
        QVERIFY(product.inSale);
        full.insert("productPrice", "bedava");
        QCOMPARE(
            NorvikMarketApi::productFromRow(full, NorvikMarketApi::RowSource::SearchOrId).price,
            Money());

        QJsonObject noId = bare;
        noId.remove("objectId");
        noId.insert("__className", "Urun");
        QJsonObject withClass = bare;
        withClass.insert("__className", "Urun");
        routes().answerSuccess(tapiEnvelopeList({withClass, QJsonObject{{"objectId", "x"}}}));
        auto found = awaitOutcome(NorvikMarketApi().productSearch("su"));
        QVERIFY(found.value && !found.value->failed());
        QCOMPARE(found.value->items.size(), 1); // the element without a class is no record
        QCOMPARE(found.value->items.first().price, Money::fromKurus(1250));
        routes().answerSuccess(tapiEnvelopeList({withClass, noId}));
        found = awaitOutcome(NorvikMarketApi().productSearch("su"));
        QVERIFY(found.value->failed());
    }

    // The barcode lookup: a count under "netStokSayisi", a picture that is no map gives no name,
    // a numeric barcode as its text, a price text that is no number gives no product.
    void barcodeLookupRows()
    {
        QVERIFY(recordCalls());
        QJsonObject row{{"objectId", "p1"},        {"productPrice", 15},
                        {"productImage", "x.png"}, {"productBarcode", 8690001},
                        {"netStokSayisi", 4},      {"productAmount", 99}};
        routes().answerSuccess(tapiEnvelopeResult(row));
        auto found = awaitOutcome(NorvikMarketApi().getProductWithBarcode("8690001"));
        QVERIFY(found.value && *found.value);
        const ProductModel product = **found.value;
        QCOMPARE(product.imageUrl, QString());
        QCOMPARE(product.productBarcode, QStringLiteral("8690001"));
        QCOMPARE(product.stockAmount, 4.0);
        QCOMPARE(product.price, Money::fromKurus(1500));

        row.insert("productPrice", "12,50");
        routes().answerSuccess(tapiEnvelopeResult(row));
        found = awaitOutcome(NorvikMarketApi().getProductWithBarcode("8690001"));
        QCOMPARE((*found.value)->price, Money::fromKurus(1250));

        row.insert("productPrice", "on iki");
        routes().answerSuccess(tapiEnvelopeResult(row));
        found = awaitOutcome(NorvikMarketApi().getProductWithBarcode("8690001"));
        QVERIFY(found.value && !*found.value);

        routes().answerFailure(QStringLiteral("Bu barkoda ait ürün bulunamadı."), 404);
        found = awaitOutcome(NorvikMarketApi().getProductWithId("p1"));
        QVERIFY(found.value && !*found.value);
    }

    // The sale body holds no session token or lock verifier, and nothing logged during a post
    // shows the token or the sale.
    void saleBodyAndLogCarryNoToken()
    {
        QVERIFY(recordCalls(Staff::admin(), {.token = "r:oturumGizli77"}));
        auto &account = *core::AppContext::instance().currentAccount;
        account.lockPassword = QStringLiteral("kilitGizli77");

        QStringList log;
        {
            QMutexLocker lock(&g_tapiLogLock);
            g_tapiLog = &log;
        }
        g_tapiPrevious = qInstallMessageHandler(tapiRecordMessage);
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        const RecordedCall call = sent(
            NorvikMarketApi().satis(tapiSale("sira-77", "urunGizli77", Money::fromKurus(1500), 1)));
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(g_tapiPrevious);
        {
            QMutexLocker lock(&g_tapiLogLock);
            g_tapiLog = nullptr;
        }

        QCOMPARE(call.path, QStringLiteral("norvik-market-panel/satis"));
        QCOMPARE(call.body["orderKey"].toString(), QStringLiteral("sira-77"));
        QVERIFY(!call.rawBody.contains("oturumGizli77"));
        QVERIFY(!call.rawBody.contains("kilitGizli77"));
        const QString logged = log.join(u'\n');
        QVERIFY2(!logged.contains(QStringLiteral("oturumGizli77")), qPrintable(logged));
        QVERIFY2(!logged.contains(QStringLiteral("urunGizli77")), qPrintable(logged));
        QVERIFY2(!logged.contains(QStringLiteral("sira-77")), qPrintable(logged));
    }

    // A server that takes the sale and never answers: the post gives up after its own receive
    // time-out (10 s), not the request layer's default of minutes, and fails.
    void silentServerEndsThePost()
    {
        auto app = SignedInApp::local(Staff::admin());
        testsupport::RawHttpPeer peer;
        peer.setBehaviour(testsupport::RawHttpPeer::Behaviour::Silent);
        QVERIFY(peer.listen());
        auto &context = core::AppContext::instance();
        context.primaryApiUrl = peer.baseUrl().toString() + QStringLiteral("/api");
        context.backupApiUrl = context.primaryApiUrl;
        QElapsedTimer clock;
        clock.start();
        const auto outcome = awaitOutcome(
            NorvikMarketApi().satis(tapiSale("sessiz-1", "p1", Money::fromKurus(100), 1)),
            std::chrono::seconds(25));
        QVERIFY(outcome.finished && outcome.value);
        QVERIFY(!outcome.value->success);
        QVERIFY2(clock.elapsed() >= 9000 && clock.elapsed() < 20000,
                 qPrintable(QString::number(clock.elapsed())));
    }

    // Over the stand-in: start-up data, a barcode found and "non" never, a customer's debt shown
    // negative, a sale posted twice under one key booked once, and an RFID close.
    void overTheStandin()
    {
        auto app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(app->isReady(), qPrintable(app->errorString()));
        NorvikMarketApi api;

        const auto startup = awaitOutcome(api.startup(true));
        QVERIFY(startup.value && startup.value->success);
        const QJsonObject data = startup.value->result.toObject();
        QVERIFY(!data["kasiyer"].toArray().isEmpty());
        QVERIFY(!data["products"].toArray().isEmpty());

        auto scanned = awaitOutcome(api.getProductWithBarcode("8690000000017"));
        QVERIFY(scanned.value && *scanned.value);
        QCOMPARE((*scanned.value)->objectId, QStringLiteral("urunSu05lt"));
        QCOMPARE((*scanned.value)->price, Money::fromKurus(1500));
        scanned = awaitOutcome(api.getProductWithBarcode("non"));
        QVERIFY(scanned.value && !*scanned.value);

        auto &store = app->standin().store();
        const qint64 debt =
            standin::ledger::memberDebtKurus(store, StandinFixture::kDemoAccountNo, "musteri007");
        QVERIFY(debt > 0);
        const auto members =
            awaitOutcome(api.searchUser("Selin Koç", QStringLiteral("kasiyerAdmin1"), false));
        QVERIFY(members.value && !members.value->failed());
        QCOMPARE(members.value->items.size(), 1);
        QCOMPARE(members.value->items.first().balance, Money::fromKurus(-debt));
        const auto none =
            awaitOutcome(api.searchUser("kimse-yok", QStringLiteral("kasiyerAdmin1"), false));
        QVERIFY(none.value && none.value->isEmpty());

        const SaleModel sale = tapiSale("cift-1", "urunSu05lt", Money::fromKurus(1500), 2);
        SaleModel paid = sale;
        PaymentModel cash;
        cash.type = QStringLiteral("nakit");
        cash.price = Money::fromKurus(3000);
        paid.cartModel.payments = {cash};
        const qint64 salesBefore = store.count(StandinFixture::kDemoAccountNo, "MarketSatis");
        const auto first = awaitOutcome(api.satis(paid));
        QVERIFY2(first.value && first.value->success,
                 qPrintable(first.value ? first.value->messageOr({}) : QString()));
        const auto second = awaitOutcome(api.satis(paid));
        QVERIFY(second.value && second.value->success);
        QCOMPARE(second.value->result.toObject().value("objectId"),
                 first.value->result.toObject().value("objectId"));
        QCOMPARE(store.count(StandinFixture::kDemoAccountNo, "MarketSatis"), salesBefore + 1);

        // Not covered, no customer: the server's Turkish text comes back.
        const auto refused =
            awaitOutcome(api.satis(tapiSale("eksik-1", "urunSu05lt", Money::fromKurus(1500), 1)));
        QVERIFY(refused.value && !refused.value->success);
        QVERIFY(refused.value->messageOr({}).contains(QStringLiteral("karşılamıyor")));

        // The member's card of the demo club.
        SaleModel rfid = tapiSale("rfid-1", "urunPrtBar", Money::fromKurus(8550), 1);
        rfid.op = QStringLiteral("rfid");
        rfid.rfidNo = QStringLiteral("0009876543");
        const auto card = awaitOutcome(api.satis(rfid));
        QVERIFY2(card.value && card.value->success,
                 qPrintable(card.value ? card.value->messageOr({}) : QString()));
        const QJsonObject result = card.value->result.toObject();
        QCOMPARE(result["customer"].toObject()["nameSurname"].toString(),
                 QStringLiteral("Selin Koç"));
        QVERIFY(result["bakiye"].isDouble());

        const auto balance = awaitOutcome(api.refreshUser("musteri007"));
        QVERIFY(balance.value && balance.value->success);
        QCOMPARE(balance.value->result.toObject()["balance"].toDouble(), double(debt + 8550) / 100);
    }

    // The pieces as the till wires them, over the stand-in: the context's catalogue copy loads
    // through the server client; a scanned code the copy lacks is asked of the server once and
    // then answered by the copy; a sale built by the rules and closed in cash is booked once
    // even when its close is sent again under the same order key.
    void tillOverTheStandin()
    {
        auto app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(app->isReady(), qPrintable(app->errorString()));
        core::AppContext::instance().preferences().setValue(
            QString(MarketNotifier::kStartUpTumUrunlerYukleKey), false);
        NorvikMarketHelper &cache = NorvikMarketHelper::current();
        const auto loaded = awaitOutcome(cache.init());
        QVERIFY2(loaded.finished && !loaded.thrown, qPrintable(loaded.thrown.value_or(QString())));
        QVERIFY(!cache.kasiyer().isEmpty());

        const auto barcodeAsks = [&app] {
            int asks = 0;
            for (const auto &entry : app->standin().server().requestLog())
                asks += entry.path.contains(QStringLiteral("get-product-with-barcode")) ? 1 : 0;
            return asks;
        };
        MarketProductService products(&cache);
        // A product of a category tile comes with the start-up: no question to the server.
        const int asksAtStart = barcodeAsks();
        QVERIFY(cache.productByBarcode(QStringLiteral("8690000000024")));
        auto found = awaitOutcome(products.getProductWithBarcode("8690000000024"));
        QVERIFY(found.value && *found.value);
        QCOMPARE(barcodeAsks(), asksAtStart);
        // One put on sale after the start-up: asked once, then answered by the copy.
        auto &records = app->standin().store();
        const QString code = QStringLiteral("8690000000999");
        records.create(StandinFixture::kDemoAccountNo, QStringLiteral("Urun"),
                       {{"productName", "Enerji İçeceği"},
                        {"productBarcode", code},
                        {"productPrice", 85.5},
                        {"tax", 10},
                        {"stokKontrol", false},
                        {"inSale", true},
                        {"enable", true}});
        QVERIFY(!cache.productByBarcode(code));
        found = awaitOutcome(products.getProductWithBarcode(code));
        QVERIFY(found.value && *found.value);
        QCOMPARE((*found.value)->productName, QStringLiteral("Enerji İçeceği"));
        QCOMPARE(barcodeAsks(), asksAtStart + 1);
        found = awaitOutcome(products.getProductWithBarcode(code));
        QVERIFY(found.value && *found.value);
        QCOMPARE(barcodeAsks(), asksAtStart + 1);
        QVERIFY(cache.productByBarcode(code));

        MarketSaleMixin sale; // the server client and the context's copy
        for (const core::ServerRecord &kasiyer : cache.kasiyer()) {
            if (kasiyer.objectId() == u"kasiyerAdmin1")
                sale.setSelectedKasiyer(kasiyer);
        }
        QVERIFY(sale.selectedKasiyer());
        sale.addToCart(std::nullopt, **found.value, 2);
        QCOMPARE(sale.getTotalPrice(), Money::fromKurus(17100));
        auto &store = app->standin().store();
        const qint64 salesBefore = store.count(StandinFixture::kDemoAccountNo, "MarketSatis");
        const auto closed = awaitOutcome(sale.nakitSatisKapat());
        QVERIFY(closed.value);
        QVERIFY2(closed.value->posted(), qPrintable(closed.value->error));
        QCOMPARE(store.count(StandinFixture::kDemoAccountNo, "MarketSatis"), salesBefore + 1);
        const auto again = awaitOutcome(sale.nakitSatisKapat());
        QVERIFY(again.value && again.value->posted());
        QCOMPARE(store.count(StandinFixture::kDemoAccountNo, "MarketSatis"), salesBefore + 1);
    }
};

QTEST_MAIN(TestNorvikMarketApi)
#include "tst_norvik_market_api.moc"
