// The till's catalogue copy and its two services against a fake server: the start-up load and
// its row rules, the first-match lookups, a product without barcode never matching a scan, a
// decimal-comma price, cache-then-server lookups, loads overtaken by a disposal, and the copy
// belonging to its application context.

#include "core/api/api_request.h"
#include "core/app_context.h"
#include "module/norvikmarket/model/norvik_market_helper.h"
#include "module/norvikmarket/notifier/market_notifier.h"
#include "module/norvikmarket/service/market/market_services.h"
#include "support/await_within.h"
#include "support/signed_in_app.h"

#include <QCoroSignal>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

using namespace norvikmarket;
using testsupport::awaitWithin;
using testsupport::SignedInApp;
using testsupport::Staff;

namespace {

//! Holds a start-up reply back until released.
class Gate : public QObject
{
    Q_OBJECT
signals:
    void released();
};

struct FakeServer
{
    core::RestResult startupReply;
    QList<bool> startupAsked;
    QPointer<Gate> gate;
    QHash<QString, ProductModel> byId;
    QHash<QString, ProductModel> byBarcode;
    QStringList idAsked;
    QStringList barcodeAsked;
};

QCoro::Task<core::RestResult> fakeStartup(FakeServer *server, bool allProduct)
{
    server->startupAsked.append(allProduct);
    if (server->gate)
        co_await qCoro(server->gate.data(), &Gate::released);
    co_return server->startupReply;
}

QCoro::Task<std::optional<ProductModel>>
fakeLookup(QStringList *asked, const QHash<QString, ProductModel> *known, QString key)
{
    asked->append(key);
    co_return known->contains(key) ? std::optional<ProductModel>(known->value(key)) : std::nullopt;
}

struct LoadRun
{
    bool done = false;
    QString error;
};

// A load run to its end in the background; the state outlives a failed test.
QCoro::Task<> runLoad(NorvikMarketHelper *helper, std::shared_ptr<LoadRun> state)
{
    try {
        auto loading = helper->init();
        co_await std::move(loading);
    } catch (const core::ApiException &error) {
        state->error = error.message();
    }
    state->done = true;
}

NorvikMarketHelper::Calls fakeCalls(FakeServer *server)
{
    NorvikMarketHelper::Calls calls;
    calls.startup = [server](bool all) { return fakeStartup(server, all); };
    calls.getProductWithId = [server](QString id) {
        return fakeLookup(&server->idAsked, &server->byId, std::move(id));
    };
    calls.getProductWithBarcode = [server](QString code) {
        return fakeLookup(&server->barcodeAsked, &server->byBarcode, std::move(code));
    };
    return calls;
}

QJsonObject productRow(const QString &id, const QString &name, const QJsonValue &barcode,
                       const QJsonValue &price, const QString &group = QStringLiteral("g1"))
{
    QJsonObject row{
        {"objectId", id},
        {"productName", name},
        {"productGroupId", group},
        {"productImage", QJsonObject{{"fileName", QString(name + QStringLiteral(".png"))}}},
        {"productPrice", price},
        {"tax", 10},
        {"productAmount", QStringLiteral("4,5")},
        {"inSale", true}};
    if (!barcode.isUndefined())
        row.insert("productBarcode", barcode);
    return row;
}

QJsonObject link(const QString &category, const QString &product)
{
    QJsonObject row;
    row.insert(QStringLiteral("__className"), QStringLiteral("KategoriUrun"));
    row.insert(QStringLiteral("kategoriId"), category);
    row.insert(QStringLiteral("productId"), product);
    return row;
}

QJsonObject group(const QJsonValue &id, const QString &name, bool enable = true)
{
    QJsonObject row;
    row.insert(QStringLiteral("objectId"), id);
    row.insert(QStringLiteral("groupName"), name);
    row.insert(QStringLiteral("enable"), enable);
    return row;
}

//! The demo reply: three groups with products, one whose only link points at a product that was
//! not loaded, and rows of every awkward kind.
QJsonObject demoResult()
{
    QJsonArray products{
        productRow("p1", "Su", "8690001", 7.5),
        productRow("p2", "Cay", "8690002", "12,50"),
        // The same barcode again: the first product keeps it.
        productRow("p3", "Cay ikinci", "8690002", "13.00"),
        // No barcode, no image, an unreadable price.
        QJsonObject{{"objectId", "p4"}, {"productName", "Poset"}, {"productPrice", "bedava"}},
        // The same identifier again: lookups keep the first.
        productRow("p1", "Su kopya", "8690009", 9.0),
        // Unreadable: skipped, the load goes on.
        QJsonObject{{"objectId", 42}, {"productName", "Bozuk"}},
        QJsonValue("no row"),
        productRow("p5", "Sut", QJsonValue::Null, "1.234,56", "g2"),
    };
    QJsonArray groups{group("g1", "apple"), group("g2", "Zeytin", false),
                      group("g3", QStringLiteral("Çay")), group("g4", "Bos"),
                      group(7, "Bozuk grup")};
    QJsonArray links{
        link("g1", "p1"),      link("g1", "p2"),
        link("g1", "p2"),      link("g1", "missing"),
        link("g2", "p5"),      link("g3", "p4"),
        link("g4", "missing"), QJsonObject{{"__className", "KategoriUrun"}, {"kategoriId", "g3"}}};
    QJsonArray kasiyer{QJsonObject{{"__className", "Kasiyer"}, {"objectId", "k1"}},
                       QJsonObject{{"objectId", "k2"}}};
    return {{"products", products},
            {"groups", groups},
            {"kategoriProducts", links},
            {"kasiyer", kasiyer},
            {"serverTime", "now"}};
}

core::RestResult successWith(const QJsonObject &result)
{
    core::RestResult reply = core::RestResult::ok();
    reply.result = result;
    return reply;
}

QStringList idsOf(const QList<ProductModel> &products)
{
    QStringList ids;
    for (const ProductModel &product : products)
        ids.append(product.objectId);
    return ids;
}

QStringList namesOf(const QList<ProductCategoryModel> &groups)
{
    QStringList names;
    for (const ProductCategoryModel &g : groups)
        names.append(g.groupName);
    return names;
}

} // namespace

class TestNorvikMarketCache : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInApp> m_app;
    FakeServer m_server;

    NorvikMarketHelper &cache()
    {
        NorvikMarketHelper &helper = NorvikMarketHelper::current();
        helper.setCalls(fakeCalls(&m_server));
        return helper;
    }

    bool load(NorvikMarketHelper &helper)
    {
        const auto result = awaitWithin(helper.init());
        return result.has_value();
    }

private slots:
    void initTestCase()
    {
        // The skipped rows are checked on the catalogue itself.
        QLoggingCategory::setFilterRules(QStringLiteral("stravon.norvikmarket.*=false"));
    }
    void init()
    {
        m_app.reset();
        m_app = SignedInApp::local(Staff::admin());
        m_server = FakeServer();
        m_server.startupReply = successWith(demoResult());
    }
    void cleanup() { m_app.reset(); }

    // The start-up load asks for every barcoded product only when the till's switch says so.
    void startupAsksAllProductsByPreference_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("asked");
        QTest::newRow("absent") << QVariant() << false;
        QTest::newRow("on") << QVariant(true) << true;
        QTest::newRow("off") << QVariant(false) << false;
    }
    void startupAsksAllProductsByPreference()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, asked);
        if (stored.isValid())
            core::AppContext::instance().preferences().setValue(
                QString(MarketNotifier::kStartUpTumUrunlerYukleKey), stored);
        NorvikMarketHelper &helper = cache();
        QVERIFY(load(helper));
        QCOMPARE(m_server.startupAsked, QList<bool>{asked});
    }

    // Rows become records in reply order; unreadable rows are skipped one by one; the numbers,
    // the barcode default and the account number follow the row rules.
    void startupRows()
    {
        core::AppContext::instance().currentAccount->accountNo = QStringLiteral("  1001 ");
        NorvikMarketHelper &helper = cache();
        QSignalSpy changed(&helper, &NorvikMarketHelper::changed);
        const auto result = awaitWithin(helper.init());
        QVERIFY(result.has_value());
        QCOMPARE(result->toObject().value("serverTime").toString(), QStringLiteral("now"));
        QVERIFY(!changed.isEmpty());
        QVERIFY(!helper.isLoading());

        const QList<ProductModel> products = helper.products();
        QCOMPARE(idsOf(products), (QStringList{"p1", "p2", "p3", "p4", "p1", "p5"}));
        QCOMPARE(helper.productCount(), 6);
        QCOMPARE(helper.categories().size(), 4);
        QCOMPARE(helper.kasiyer().size(), 1);
        QCOMPARE(helper.kasiyer().first().className(), QStringLiteral("Kasiyer"));
        QCOMPARE(helper.kategoriUrunPointers().size(), 8);

        const ProductModel &su = products.at(0);
        QCOMPARE(su.accountNo, QStringLiteral("1001"));
        QCOMPARE(su.price, core::Money::fromKurus(750));
        QCOMPARE(su.imageUrl, QStringLiteral("Su.png"));
        QCOMPARE(su.tax, 10.0);
        QCOMPARE(su.stockAmount, 4.5);
        QVERIFY(su.inSale);
        QVERIFY(!su.remove);
        // A decimal comma is the amount it writes, not 0.
        QCOMPARE(products.at(1).price, core::Money::fromKurus(1250));
        QCOMPARE(products.at(5).price, core::Money::fromKurus(123456));
        const ProductModel &poset = products.at(3);
        QCOMPARE(poset.productBarcode, QStringLiteral("non"));
        QCOMPARE(poset.imageUrl, QString());
        QCOMPARE(poset.price, core::Money());
        QCOMPARE(poset.categoryId, QString());
        // A null barcode counts as absent.
        QCOMPARE(products.at(5).productBarcode, QStringLiteral("non"));
        QCOMPARE(helper.categories().first().accountNo, QStringLiteral("1001"));

        const MarketCatalogue read = MarketCatalogue::fromStartupResult(demoResult(), QString());
        QCOMPARE(read.skippedRows.size(), 4);
        QVERIFY(read.skippedRows.first().startsWith(QStringLiteral("kasiyer 1")));
        QVERIFY(!read.categoryInfos.has_value());
    }

    // Lookups keep the first match; a product without barcode matches no scanned code.
    void firstMatchLookups()
    {
        NorvikMarketHelper &helper = cache();
        QVERIFY(load(helper));
        QCOMPARE(helper.productById("p1")->productName, QStringLiteral("Su"));
        QCOMPARE(helper.productByBarcode("8690002")->objectId, QStringLiteral("p2"));
        QCOMPARE(helper.productByBarcode("8690009")->productName, QStringLiteral("Su kopya"));
        QVERIFY(!helper.productByBarcode("non"));
        QVERIFY(!helper.productByBarcode(QString()));
        QVERIFY(!helper.productByBarcode(" 8690001"));
        QVERIFY(!helper.productById("missing"));

        MarketProductService service(&helper);
        const auto none = awaitWithin(service.getProductWithBarcode(QStringLiteral("non")));
        QVERIFY(none.has_value());
        QVERIFY(!none->has_value());
        QVERIFY(m_server.barcodeAsked.isEmpty());
    }

    // The flat index files keys by a 32-bit hash and keeps no texts: keys whose hashes collide
    // stay apart (one chain runs round the end of the table), a repeated key keeps its first
    // position, and the table grows past what was reserved.
    void keyIndexCollisions()
    {
        QStringList keys;
        const auto keyIs = [&keys](const QString &key) {
            return [&keys, key](qint32 position) { return keys.at(position) == key; };
        };
        const auto hashOf = [](int i) { return i % 2 ? 7u : 0xffffffffu; };
        MarketKeyIndex index;
        QCOMPARE(index.find(7u, keyIs("k1")), -1);
        index.reserve(2);
        for (int i = 0; i < 40; ++i) {
            keys.append(QStringLiteral("k%1").arg(i));
            QVERIFY(index.insertFirst(hashOf(i), i, keyIs(keys.last())));
        }
        keys.append(QStringLiteral("k3"));
        QVERIFY(!index.insertFirst(hashOf(3), 40, keyIs(keys.last())));
        QCOMPARE(index.size(), 40);
        for (int i = 0; i < 40; ++i)
            QCOMPARE(index.find(hashOf(i), keyIs(keys.at(i))), i);
        QCOMPARE(index.find(7u, keyIs("k2")), -1);
        QCOMPARE(index.find(8u, keyIs("k1")), -1);
    }

    // A copy large enough to be read in slices on pool threads: the first match and the
    // listing's last row of an id hold across slices, positions skip an unreadable row, and
    // records made on request carry the row's fields.
    // Read in slices on pool threads, with every core and with a pool of one thread (a machine of
    // one core): the load waits on pool work of its own, which must still get a thread.
    void largeCopyAcrossSlices_data()
    {
        QTest::addColumn<int>("poolThreads");
        QTest::newRow("every core") << QThreadPool::globalInstance()->maxThreadCount();
        QTest::newRow("one pool thread") << 1;
    }

    void largeCopyAcrossSlices()
    {
        QFETCH(int, poolThreads);
        QThreadPool &pool = *QThreadPool::globalInstance();
        const int poolWas = pool.maxThreadCount();
        pool.setMaxThreadCount(poolThreads);
        const auto restorePool = qScopeGuard([&pool, poolWas] { pool.setMaxThreadCount(poolWas); });
        constexpr int count = 20'000;
        const auto code = [](int i) { return QStringLiteral("869%1").arg(i, 7, 10, QChar(u'0')); };
        QJsonArray products;
        for (int i = 0; i < count; ++i) {
            QString id = QStringLiteral("u%1").arg(i);
            QString barcode = code(i);
            if (i == 9'000) {
                id = QStringLiteral("u50");
                barcode = code(100);
            }
            products.append(
                i == 17'000 ? QJsonObject{{"objectId", QJsonValue::Null}}
                            : productRow(id, QStringLiteral("Urun %1").arg(i), barcode, i / 100.0));
        }
        QJsonObject result = demoResult();
        result.insert("products", products);
        // Texts, not literals: the system's link() would take two literals.
        QJsonArray links;
        for (const char *id : {"u19999", "u0", "u50", "u17000"})
            links.append(link(QStringLiteral("g1"), QString::fromLatin1(id)));
        result.insert("kategoriProducts", links);
        m_server.startupReply = successWith(result);
        NorvikMarketHelper &helper = cache();
        QVERIFY(load(helper));

        QCOMPARE(helper.productCount(), count - 1);
        QCOMPARE(helper.productByBarcode(code(100))->productName, QStringLiteral("Urun 100"));
        QCOMPARE(helper.productByBarcode(code(19'999))->price, core::Money::fromKurus(19'999));
        QCOMPARE(helper.productById("u50")->productName, QStringLiteral("Urun 50"));
        QVERIFY(!helper.productByBarcode(code(9'000)));
        QVERIFY(!helper.productByBarcode(code(17'000)));
        const QList<ProductModel> all = helper.products();
        QCOMPARE(all.at(16'999).objectId, QStringLiteral("u16999"));
        QCOMPARE(all.at(17'000).objectId, QStringLiteral("u17001"));
        QCOMPARE(all.last().accountNo, all.first().accountNo);

        MarketProductService service(&helper);
        const auto listed = awaitWithin(service.getProductWithCategory(QStringLiteral("g1")));
        QCOMPARE(idsOf(listed.value()), (QStringList{"u19999", "u0", "u50"}));
        QCOMPARE(listed->at(2).productName, QStringLiteral("Urun 9000"));
        QCOMPARE(helper.categoryInfos()->value("g1").productCount, 3);

        const MarketCatalogue read = MarketCatalogue::fromStartupResult(result, QString());
        QVERIFY(read.skippedRows.contains(
            QStringLiteral("products 17000: Ürün kaydında \"objectId\" yok.")));
    }

    // Categories: links to products that were not loaded count nothing, a repeated link counts
    // and lists twice, names sort by character codes, the enable flag is not consulted.
    void categories()
    {
        NorvikMarketHelper &helper = cache();
        QVERIFY(load(helper));
        const auto &infos = *helper.categoryInfos();
        QCOMPARE(infos.value("g1").productCount, 3);
        QVERIFY(infos.value("g1").hasProducts);
        QCOMPARE(infos.value("g4").productCount, 0);
        QVERIFY(!infos.value("g4").hasProducts);
        QCOMPARE(infos.value("g1").toString(),
                 QStringLiteral("CategoryInfo(name: apple, products: 3)"));
        QCOMPARE(infos.value("g2").toJson().toJson(),
                 QByteArray(R"({"categoryId":"g2","categoryName":"Zeytin","productCount":1,)"
                            R"("hasProducts":true,"enabled":false})"));

        MarketProductCategoryService categories(&helper);
        QCOMPARE(namesOf(categories.getCategoriesWithProducts()),
                 (QStringList{"Zeytin", "apple", QStringLiteral("Çay")}));

        MarketProductService products(&helper);
        const auto listed = awaitWithin(products.getProductWithCategory(QStringLiteral("g1")));
        QVERIFY(listed.has_value());
        // p1 is listed as the row that came last with that id.
        QCOMPARE(idsOf(*listed), (QStringList{"p1", "p2", "p2"}));
        QCOMPARE(listed->first().productName, QStringLiteral("Su kopya"));
        const auto empty = awaitWithin(products.getProductWithCategory(QStringLiteral("g4")));
        QVERIFY(empty.has_value() && empty->isEmpty());
    }

    // Cache first, server second: a product the server finds by barcode is kept, found by the
    // next scan and by its identifier, but not listed under its category. A product found by
    // identifier is not kept.
    void cacheThenServer()
    {
        NorvikMarketHelper &helper = cache();
        QVERIFY(load(helper));
        ProductModel kola;
        kola.objectId = "p9";
        kola.productName = "Kola";
        kola.categoryId = "g1";
        kola.productBarcode = "8690099";
        m_server.byBarcode.insert("8690099", kola);
        ProductModel remote;
        remote.objectId = "p10";
        m_server.byId.insert("p10", remote);
        MarketProductService service(&helper);

        auto found = awaitWithin(service.getProductWithBarcode(QStringLiteral("8690001")));
        QCOMPARE(found.value()->objectId, QStringLiteral("p1"));
        QVERIFY(m_server.barcodeAsked.isEmpty());

        found = awaitWithin(service.getProductWithBarcode(QStringLiteral("8690099")));
        QCOMPARE(found.value()->objectId, QStringLiteral("p9"));
        QCOMPARE(m_server.barcodeAsked, QStringList{"8690099"});
        found = awaitWithin(service.getProductWithBarcode(QStringLiteral("8690099")));
        QCOMPARE(found.value()->objectId, QStringLiteral("p9"));
        QCOMPARE(m_server.barcodeAsked.size(), 1);
        QCOMPARE(helper.products().size(), 7);

        auto byId = awaitWithin(service.getProductWithId(QStringLiteral("p9")));
        QCOMPARE(byId.value()->productName, QStringLiteral("Kola"));
        QVERIFY(m_server.idAsked.isEmpty());
        const auto listed = awaitWithin(service.getProductWithCategory(QStringLiteral("g1")));
        QVERIFY(!idsOf(listed.value()).contains("p9"));

        byId = awaitWithin(service.getProductWithId(QStringLiteral("p10")));
        QCOMPARE(byId.value()->objectId, QStringLiteral("p10"));
        byId = awaitWithin(service.getProductWithId(QStringLiteral("p10")));
        QCOMPARE(m_server.idAsked, (QStringList{"p10", "p10"}));
        QCOMPARE(helper.products().size(), 7);

        found = awaitWithin(service.getProductWithBarcode(QStringLiteral("404")));
        QVERIFY(found.has_value() && !found->has_value());
        // The tab's own calls come before the copy's.
        MarketProductService::Calls own;
        QStringList ownAsked;
        const QHash<QString, ProductModel> nothing;
        own.getProductWithBarcode = [&ownAsked, &nothing](QString code) {
            return fakeLookup(&ownAsked, &nothing, std::move(code));
        };
        MarketProductService tab(&helper, own);
        found = awaitWithin(tab.getProductWithBarcode(QStringLiteral("405")));
        QCOMPARE(ownAsked, QStringList{"405"});
        QCOMPARE(m_server.barcodeAsked.size(), 2);
    }

    // A failed start-up fails the load with the server's message and leaves the copy empty.
    void startupFailure()
    {
        NorvikMarketHelper &helper = cache();
        QVERIFY(load(helper));
        m_server.startupReply = core::RestResult::failure(QStringLiteral("Kasa kapalı"));
        auto state = std::make_shared<LoadRun>();
        auto running = runLoad(&helper, state);
        QTRY_VERIFY_WITH_TIMEOUT(state->done, 5000);
        QCOMPARE(state->error, QStringLiteral("Kasa kapalı"));
        QVERIFY(helper.products().isEmpty());
        QVERIFY(helper.categories().isEmpty());
        QVERIFY(!helper.hasCategoryListing());
        QVERIFY(!helper.isLoading());
        QVERIFY(!helper.productByBarcode("8690001"));
    }

    // While the reply is on its way the copy is empty: categories list nothing, a scan goes to
    // the server, and what the server found then stays after the load.
    void lookupsDuringLoad()
    {
        NorvikMarketHelper &helper = cache();
        Gate gate;
        m_server.gate = &gate;
        ProductModel kola;
        kola.objectId = "p9";
        kola.productBarcode = "8690099";
        m_server.byBarcode.insert("8690099", kola);
        auto state = std::make_shared<LoadRun>();
        auto running = runLoad(&helper, state);
        QVERIFY(helper.isLoading());
        MarketProductService service(&helper);
        const auto listed = awaitWithin(service.getProductWithCategory(QStringLiteral("g1")));
        QVERIFY(listed.value().isEmpty());
        const auto found = awaitWithin(service.getProductWithBarcode(QStringLiteral("8690099")));
        QCOMPARE(found.value()->objectId, QStringLiteral("p9"));
        const auto early = awaitWithin(service.getProductWithBarcode(QStringLiteral("8690001")));
        QVERIFY(!early.value().has_value());
        QCOMPARE(m_server.barcodeAsked, (QStringList{"8690099", "8690001"}));

        emit gate.released();
        QTRY_VERIFY_WITH_TIMEOUT(state->done, 5000);
        QCOMPARE(state->error, QString());
        QCOMPARE(helper.products().size(), 7);
        QCOMPARE(helper.products().last().objectId, QStringLiteral("p9"));
        QCOMPARE(helper.productByBarcode("8690099")->objectId, QStringLiteral("p9"));
        QCOMPARE(helper.productByBarcode("8690001")->objectId, QStringLiteral("p1"));
    }

    // A page closed while its load waits: the late reply changes nothing.
    void disposeOvertakesLoad()
    {
        NorvikMarketHelper &helper = cache();
        helper.setOpenTabCount(3);
        helper.setSharedKasiyer(core::ServerRecord("Kasiyer"));
        Gate gate;
        m_server.gate = &gate;
        auto state = std::make_shared<LoadRun>();
        auto running = runLoad(&helper, state);
        helper.dispose();
        QCOMPARE(helper.openTabCount(), 0);
        QVERIFY(!helper.sharedKasiyer().has_value());
        emit gate.released();
        QTRY_VERIFY_WITH_TIMEOUT(state->done, 5000);
        QCOMPARE(state->error, QString());
        QVERIFY(helper.products().isEmpty());
        QVERIFY(helper.categoryInfos().has_value() && helper.categoryInfos()->isEmpty());
        QVERIFY(!helper.isLoading());
    }

    // The copy belongs to its application context: a new context starts empty, and a load
    // whose context went meanwhile ends without touching anything.
    void belongsToContext()
    {
        NorvikMarketHelper &first = cache();
        QVERIFY(load(first));
        QCOMPARE(&NorvikMarketHelper::current(), &first);

        // Before any load, the category question builds empty indexes.
        m_app.reset();
        m_app = SignedInApp::local(Staff::admin());
        NorvikMarketHelper &fresh = cache();
        QVERIFY(fresh.products().isEmpty());
        QVERIFY(!fresh.categoryInfos().has_value());
        QVERIFY(MarketProductCategoryService(&fresh).getCategoriesWithProducts().isEmpty());
        QVERIFY(fresh.categoryInfos().has_value());

        Gate gate;
        m_server.gate = &gate;
        auto state = std::make_shared<LoadRun>();
        auto running = runLoad(&fresh, state);
        m_app.reset();
        m_app = SignedInApp::local(Staff::admin());
        emit gate.released();
        QTRY_VERIFY_WITH_TIMEOUT(state->done, 5000);
        QCOMPARE(state->error, QString());
        QVERIFY(NorvikMarketHelper::current().products().isEmpty());
    }
};

QTEST_MAIN(TestNorvikMarketCache)
#include "tst_norvik_market_cache.moc"
