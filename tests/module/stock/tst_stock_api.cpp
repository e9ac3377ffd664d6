// The stock clients: what every operation puts on the wire (method, module path, endpoint with
// its identifier as one percent-encoded segment, query in the documented order with a missing
// value as the bare key, body keys in order, the quantity as typed text and the branch price as
// a number); an empty identifier sends nothing; and over the stand-in, the server's refusal
// text comes back as the result's message, an encoded identifier reaches the server whole, and
// the product search of the search field fails loudly.

#include "core/model/rest_result.h"
#include "module/stock/api/stock_api.h"
#include "module/stock/api/stock_provider.h"
#include "standin/standin_server.h"
#include "standin/test_control.h"
#include "support/client_wire_test.h"
#include "support/signed_in_app.h"

#include <QJsonArray>
#include <QTest>
#include <functional>

using core::Money;
using core::RestResult;
using namespace stock;
using testsupport::awaitOutcome;
using testsupport::RecordedCall;
using testsupport::SignedInApp;
using testsupport::Staff;

namespace {

// A JSON null, not an absent argument. The table expects it on the wire as the bare key, so
// tumUrunler sends "branch" with no "=" after it.
const QJsonValue kNoBranch{QJsonValue::Null};

// Each row holds a name, a function that makes the call, then the expected method, path, query and
// body keys. The fields are matched by position, so an operation without a query still needs its
// "" before the body keys. The calls sit in lambdas so that building the table sends nothing.
QList<testsupport::WireOperation> operationTable()
{
    // Several branches travel as one string that holds JSON text, not as a QJsonArray.
    // Percent-encoded, its brackets, quotes and comma become %5B, %22, %2C and %5D, which gives
    // the branch value expected further down.
    const QJsonValue branches{QStringLiteral("[\"b1\",\"b2\"]")};
    return {
        {"stokSearch",
         [] { return StockApi().stokSearch("su 0,5"); },
         "GET",
         "stock/urun-ara",
         "str=su%200%2C5",
         {}},
        {"getStockInfo (id with a slash and a space)",
         [] { return StockApi().getStockInfo("a/b c"); },
         "GET",
         "stock/detay/a%2Fb%20c",
         "",
         {}},
        {"stokBarkodGuncelle",
         [] { return StockApi().stokBarkodGuncelle("869 1", "p1"); },
         "PATCH",
         "stock/stok-barkod-guncelle/p1",
         "",
         {"productBarcode"}},
        {"stokResimGuncelle",
         [] { return StockApi().stokResimGuncelle("f1", "p1"); },
         "PATCH",
         "stock/stok-resim-guncelle/p1",
         "",
         {"imageId"}},
        {"tumUrunler (no channel, no branch)",
         [] { return StockApi().tumUrunler(kNoBranch, 20, std::nullopt, 40); },
         "GET",
         "stock/urunler",
         "limit=20&skip=40&branch&saleSource",
         {}},
        {"tumUrunler (market, several branches)",
         [branches] { return StockApi().tumUrunler(branches, 10, QStringLiteral("market"), 0); },
         "GET",
         "stock/urunler",
         "limit=10&skip=0&branch=%5B%22b1%22%2C%22b2%22%5D&saleSource=market",
         {}},
        {"depodakiUrunler",
         [] {
             // The end date is the second argument and the start date the last, while the query
             // puts startDate first. The two dates differ, so a swap shows up. In the expected
             // text only the colons are encoded, as %3A; the dashes and the dot stay.
             return StockApi().depodakiUrunler("d1", QStringLiteral("2026-03-31T23:59:59.999"), 20,
                                               0, QStringLiteral("2026-03-01T00:00:00.000"));
         },
         "GET",
         "stock/depodaki-urunler",
         "limit=20&skip=0&depoId=d1&startDate=2026-03-01T00%3A00%3A00.000&"
         "expiryDate=2026-03-31T23%3A59%3A59.999",
         {}},
        {"stokAdetGuncelle",
         [] { return StockApi().stokAdetGuncelle("3", "d1", "p1"); },
         "POST",
         "stock/stok-adet-duzenle/p1",
         "",
         {"stokId", "depoId", "adet"}},
        {"stokAdetEkle",
         [] { return StockApi().stokAdetEkle("3", "d1", "p1"); },
         "POST",
         "stock/stok-adet-ekle/p1",
         "",
         {"stokId", "depoId", "adet"}},
        {"stokAdetCikar",
         [] { return StockApi().stokAdetCikar("3", "d1", "p1"); },
         "POST",
         "stock/stok-adet-cikar/p1",
         "",
         {"stokId", "depoId", "adet"}},
        {"depolarArasiTransfer",
         [] { return StockApi().depolarArasiTransfer("3", "d2", "d1", "p1"); },
         "POST",
         "stock/depolar-arasi-transfer/p1",
         "",
         {"stokId", "kaynakDepoId", "hedefDepoId", "adet"}},
        {"stokSubeFiyatlari",
         [] { return StockApi().stokSubeFiyatlari("p1"); },
         "GET",
         "stock/stok-sube-fiyatlari/p1",
         "",
         {}},
        {"subeFiyatEkle",
         [] { return StockApi().subeFiyatEkle("b1", "p1", Money::fromKurus(1250)); },
         "POST",
         "stock/sube-ozel-fiyat-ekle/p1",
         "",
         {"fiyat", "branchId"}},
        {"subeOzelFiyatSil",
         [] { return StockApi().subeOzelFiyatSil("sf1"); },
         "DELETE",
         "stock/sube-ozel-fiyat-sil/sf1",
         "",
         {}},
        {"getDepolarList",
         [] { return DepoIslemleriApi().getDepolarList(); },
         "GET",
         "stock/depo/list",
         "",
         {}},
        {"addDepo",
         [] { return DepoIslemleriApi().addDepo("b1", "Ana Depo"); },
         "POST",
         "stock/depo/ekle",
         "",
         {"name", "branch"}},
        {"updateDepo",
         [] { return DepoIslemleriApi().updateDepo("b1", "d 1", "Ana Depo"); },
         "PATCH",
         "stock/depo/guncelle/d%201",
         "",
         {"name", "branch"}},
        {"deleteDepo",
         [] { return DepoIslemleriApi().deleteDepo("d1"); },
         "DELETE",
         "stock/depo/sil/d1",
         "",
         {}},
        {"depoDurumlari",
         [] { return StockReportApi().depoDurumlari("p1"); },
         "GET",
         "stock/report/depo-durumlari/p1",
         "",
         {}},
        {"stokAlislar",
         [] {
             // The arguments run branch, end date, limit, product, skip, start date. The product
             // goes into the path; 20 and 0 must land as limit=20 and skip=0, and both missing
             // dates must still appear as bare keys.
             return StockReportApi().stokAlislar(QJsonValue("b1"), std::nullopt, 20, "p1", 0,
                                                 std::nullopt);
         },
         "GET",
         "stock/report/alislar/p1",
         "limit=20&skip=0&branchId=b1&startDate&expiryDate",
         {}},
        {"stokSatislar (branch, not branchId)",
         [] {
             // The same argument order as stokAlislar, but the branch goes out under another key.
             // The end date 2026-03-02 comes before the start date 2026-03-01 in the call and
             // after it in the query.
             return StockReportApi().stokSatislar(QJsonValue("b1"), QStringLiteral("2026-03-02"),
                                                  20, "p1", 20, QStringLiteral("2026-03-01"));
         },
         "GET",
         "stock/report/satislar/p1",
         "limit=20&skip=20&branch=b1&startDate=2026-03-01&expiryDate=2026-03-02",
         {}},
        {"stokFiyatGecmisi",
         [] { return StockReportApi().stokFiyatGecmisi(std::nullopt, 20, "p1", 0); },
         "GET",
         "stock/report/fiyat-gecmisi/p1",
         "limit=20&skip=0&branchId",
         {}},
        {"stokGecmisi",
         [] {
             // The slash in "p/1" has to become %2F. Sent as it is, it would split the identifier
             // into two path segments and address another endpoint.
             return StockReportApi().stokGecmisi(QStringLiteral("b1"), std::nullopt, 20, "p/1", 0,
                                                 std::nullopt);
         },
         "GET",
         "stock/report/stok-gecmisi/p%2F1",
         "limit=20&skip=0&branchId=b1&startDate&expiryDate",
         {}},
        {"getStokFiyatDegisimleri (branch)",
         [] { return StoklarReportApi().getStokFiyatDegisimleri(QJsonValue("b1"), 20, 0); },
         "GET",
         "stock/all/report/stok-fiyat-degisimleri",
         "limit=20&skip=0&branch=b1",
         {}},
        {"getStokGecmisleri (branchId, none chosen)",
         [] { return StoklarReportApi().getStokGecmisleri(std::nullopt, 20, 0); },
         "GET",
         "stock/all/report/stok-gecmisleri",
         "limit=20&skip=0&branchId",
         {}},
    };
}

// Operations whose identifier goes into the path, called with an empty one.
QList<std::pair<const char *, std::function<QCoro::Task<RestResult>()>>> emptyIdTable()
{
    // In each row only the path identifier is empty, while the other identifiers and the
    // quantities are filled in, so the refusal can come only from the identifier. The barcode row
    // passes a single space, which has to count as empty too. The identifier's position differs by
    // operation: second in subeFiyatEkle and updateDepo, last in the quantity calls.
    return {
        {"getStockInfo", [] { return StockApi().getStockInfo(""); }},
        {"stokBarkodGuncelle", [] { return StockApi().stokBarkodGuncelle("1", " "); }},
        {"stokResimGuncelle", [] { return StockApi().stokResimGuncelle("f1", ""); }},
        {"stokAdetGuncelle", [] { return StockApi().stokAdetGuncelle("1", "d1", ""); }},
        {"stokAdetEkle", [] { return StockApi().stokAdetEkle("1", "d1", ""); }},
        {"stokAdetCikar", [] { return StockApi().stokAdetCikar("1", "d1", ""); }},
        {"depolarArasiTransfer",
         [] { return StockApi().depolarArasiTransfer("1", "d2", "d1", ""); }},
        {"stokSubeFiyatlari", [] { return StockApi().stokSubeFiyatlari(""); }},
        {"subeFiyatEkle", [] { return StockApi().subeFiyatEkle("b1", "", Money()); }},
        {"subeOzelFiyatSil", [] { return StockApi().subeOzelFiyatSil(""); }},
        {"updateDepo", [] { return DepoIslemleriApi().updateDepo("b1", "", "Depo"); }},
        {"deleteDepo", [] { return DepoIslemleriApi().deleteDepo(""); }},
        {"depoDurumlari", [] { return StockReportApi().depoDurumlari(""); }},
        {"stokAlislar", [] { return StockReportApi().stokAlislar(kNoBranch, {}, 20, "", 0, {}); }},
        {"stokSatislar",
         [] { return StockReportApi().stokSatislar(kNoBranch, {}, 20, "", 0, {}); }},
        {"stokFiyatGecmisi", [] { return StockReportApi().stokFiyatGecmisi({}, 20, "", 0); }},
        {"stokGecmisi", [] { return StockReportApi().stokGecmisi({}, {}, 20, "", 0, {}); }},
    };
}

} // namespace

class TestStockApi : public testsupport::ClientWireTest
{
    Q_OBJECT

private slots:
    void everyOperationOnTheWire()
    {
        // QVERIFY leaves the slot when it fails, so no client call is made unless recording has
        // begun.
        QVERIFY(recordCalls());
        checkOnTheWire(operationTable());
    }

    // The quantity goes as the typed text, trimmed, never as a number; the branch price as a
    // number of lira; the barcode as typed.
    void valuesGoOutAsTheWireWantsThem()
    {
        QVERIFY(recordCalls());
        // The blanks around the quantity go, but the comma and the last zero stay: " 2,50 " is
        // sent as "2,50". A detour through a number would lose the zero and the user's decimal
        // mark.
        RecordedCall call = sent(StockApi().stokAdetEkle(" 2,50 ", "d1", "p1"));
        // The type is checked before the text because QJsonValue::toString() gives an empty string
        // for a number, which would hide the real cause of a failure.
        QVERIFY(call.body["adet"].isString());
        QCOMPARE(call.body["adet"].toString(), QStringLiteral("2,50"));
        QCOMPARE(call.body["stokId"].toString(), QStringLiteral("p1"));
        // The target warehouse comes before the source in the argument list: "d2" is hedefDepoId
        // and "d1" is kaynakDepoId. Swapping them would move stock the wrong way, so the two
        // identifiers differ here.
        call = sent(StockApi().depolarArasiTransfer("7", "d2", "d1", "p1"));
        QCOMPARE(call.body["adet"].toString(), QStringLiteral("7"));
        QCOMPARE(call.body["kaynakDepoId"].toString(), QStringLiteral("d1"));
        QCOMPARE(call.body["hedefDepoId"].toString(), QStringLiteral("d2"));
        call = sent(StockApi().subeFiyatEkle("b1", "p1", Money::fromKurus(1250)));
        // Money counts in kuruş, the wire in lira: 1250 kuruş goes out as the JSON number 12.5.
        QVERIFY(call.body["fiyat"].isDouble());
        QCOMPARE(call.body["fiyat"].toDouble(), 12.5);
        call = sent(StockApi().stokBarkodGuncelle("869 1", "p1"));
        QCOMPARE(call.body["productBarcode"].toString(), QStringLiteral("869 1"));
        call = sent(DepoIslemleriApi().addDepo("b1", "Ana Depo"));
        // Comparing whole objects also catches an extra key. QJsonObject equality ignores the
        // order of keys, so the order is left to the table of operations.
        QCOMPARE(call.body, (QJsonObject{{"name", "Ana Depo"}, {"branch", "b1"}}));
        call = sent(DepoIslemleriApi().deleteDepo("d1"));
        // The raw bytes are checked, since a parsed body could not tell "{}" from no body at all.
        QVERIFY(call.rawBody.isEmpty());
    }

    // An empty identifier would address another endpoint ("detay/"): nothing is sent and the
    // result fails with its message.
    void emptyIdSendsNothing()
    {
        QVERIFY(recordCalls());
        // Each call is made and awaited before the next one, so a failure belongs to the row whose
        // name is passed to QVERIFY2.
        for (const auto &[name, call] : emptyIdTable()) {
            const auto outcome = awaitOutcome(call());
            // The refusal has to come back as an ordinary result with success false. A call that
            // throws leaves no value and fails here, before the value is read.
            QVERIFY2(outcome.finished && outcome.value, name);
            QVERIFY2(!outcome.value->success, name);
            // A result without a message compares as an empty string and so fails the comparison,
            // instead of reading an empty optional.
            QCOMPARE(outcome.value->message.value_or(QString()), emptyIdMessage());
        }
        // Counted after the loop, when every call has finished, so one zero covers all the rows.
        QCOMPARE(routes().count(), 0);
    }

    // Over the stand-in: results come back unchanged, refusals carry the server's Turkish text,
    // and an identifier with a space and Turkish letters arrives whole.
    void overTheStandin()
    {
        auto app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(app->isReady(), qPrintable(app->errorString()));

        auto info = awaitOutcome(StockApi().getStockInfo("urunPrtBar"));
        // The value is tested before it is read, because a call that threw has none; && stops at
        // the first false part.
        QVERIFY(info.value && info.value->success);
        const auto product = StockApi::productRecord(*info.value);
        QVERIFY(product);
        QCOMPARE(product->className(), QStringLiteral("Urun"));
        QCOMPARE(product->fields().value("productName").toString(), QStringLiteral("Protein Bar"));

        // The quantity is typed with a decimal comma. The expected total of 15.0 includes these
        // 2.5, so a server that read the text as 2 or as 25 would answer with another total.
        auto added = awaitOutcome(StockApi().stokAdetEkle("2,5", "depoKdkAna", "urunKuruyms"));
        QVERIFY(added.value && added.value->success);
        QCOMPARE(added.value->result.toObject().value("totalMiktar").toDouble(), 15.0);
    }

    // Each refusal, one at a time (tasks start when awaited).
    void refusalsCarryTheServersText_data()
    {
        // An index into the calls array of refusalsCarryTheServersText(). Rows and array entries
        // have to keep the same order: a call inserted in the middle shifts the numbers of all
        // those after it.
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("message");
        QTest::newRow("quantity 0") << 0 << QStringLiteral("Adet 0'dan büyük olmalıdır.");
        QTest::newRow("quantity not a number")
            << 1 << QStringLiteral("Adet geçerli bir sayı olmalıdır.");
        QTest::newRow("same warehouse") << 2 << QStringLiteral("Kaynak ve hedef depo aynı olamaz.");
        QTest::newRow("second branch price")
            << 3 << QStringLiteral("Bu şube için zaten özel fiyat tanımlı.");
        QTest::newRow("empty warehouse name") << 4 << QStringLiteral("Depo adı boş olamaz.");
        QTest::newRow("unknown product, id with a space and Turkish letters")
            << 5 << QStringLiteral("Ürün bulunamadı.");
    }
    void refusalsCarryTheServersText()
    {
        QFETCH(int, which);
        QFETCH(QString, message);
        // The app is built anew for each data row, so a row does not lean on the signed-in state
        // of the one before it.
        auto app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(app->isReady(), qPrintable(app->errorString()));
        // The array holds functions, not tasks, so only the call picked by the row is ever made.
        // Ready tasks here would mean six operations created for each row.
        const std::function<QCoro::Task<RestResult>()> calls[] = {
            [] { return StockApi().stokAdetEkle("0", "depoKdkAna", "urunKuruyms"); },
            [] { return StockApi().stokAdetCikar("bir", "depoKdkAna", "urunKuruyms"); },
            [] {
                // The quantity is valid and the same warehouse is given as target and source,
                // which leaves that as the reason for the refusal.
                return StockApi().depolarArasiTransfer("1", "depoKdkAna", "depoKdkAna",
                                                       "urunKuruyms");
            },
            [] {
                return StockApi().subeFiyatEkle("subeAtashr", "urunPrtBar", Money::fromKurus(9500));
            },
            [] { return DepoIslemleriApi().addDepo("subeMerkez", "  "); },
            [] { return StockApi().getStockInfo("ürün yok"); },
        };
        const auto outcome = awaitOutcome(calls[which]());
        QVERIFY(outcome.finished && outcome.value);
        QVERIFY(!outcome.value->success);
        QCOMPARE(outcome.value->message.value_or(QString()), message);
        // Only the row with the unusual identifier looks at the request log. The logged path is in
        // decoded form, so the space and the Turkish letters have to show as typed. endsWith
        // leaves out what comes before the module path, and the log is checked for entries first
        // because QList::last() must not be called on an empty list.
        if (which == 5) {
            const auto log = app->standin().requestLog();
            QVERIFY(!log.isEmpty());
            QVERIFY2(log.last().path.endsWith(QStringLiteral("/stock/detay/ürün yok")),
                     qPrintable(log.last().path));
        }
    }

    // The reports and lists come back as report pages.
    void reportPagesOverTheStandin()
    {
        auto app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(app->isReady(), qPrintable(app->errorString()));
        // The second page of four: skipping 4 of 6 products leaves 2 rows, while totalCount still
        // gives all 6. A total taken from the page would be 2.
        auto list = awaitOutcome(StockApi().tumUrunler(kNoBranch, 4, std::nullopt, 4));
        QVERIFY(list.value && list.value->success);
        QCOMPARE(list.value->result.toObject().value("totalCount").toInt(), 6);
        QCOMPARE(list.value->result.toObject().value("items").toArray().size(), 2);
        // The limit of 50 is above the number of products, so the drop from 6 to 4 comes from the
        // channel and not from paging.
        auto otomat =
            awaitOutcome(StockApi().tumUrunler(kNoBranch, 50, QStringLiteral("otomat"), 0));
        QCOMPARE(otomat.value->result.toObject().value("totalCount").toInt(), 4);
        auto depolar = awaitOutcome(DepoIslemleriApi().getDepolarList());
        // The plain lists carry their rows in the result's own items, whereas the paged answers
        // hold items and totalCount inside the result object.
        QCOMPARE(depolar.value->items.size(), 6);
        auto states = awaitOutcome(StockReportApi().depoDurumlari("urunSu05lt"));
        QCOMPARE(states.value->items.size(), 6);
        // The limit of 2 is below the 3 matching entries, so this again shows that totalCount is
        // not cut to the page.
        auto history = awaitOutcome(
            StockReportApi().stokGecmisi(QStringLiteral("subeMerkez"), {}, 2, "urunSu05lt", 0, {}));
        QCOMPARE(history.value->result.toObject().value("totalCount").toInt(), 3);
        // "No branch" is a JSON null for this report and std::nullopt for getStokGecmisleri()
        // below, following the parameter type of each method.
        auto changes = awaitOutcome(StoklarReportApi().getStokFiyatDegisimleri(kNoBranch, 20, 0));
        QCOMPARE(changes.value->result.toObject().value("totalCount").toInt(), 5);
        auto moves = awaitOutcome(StoklarReportApi().getStokGecmisleri(std::nullopt, 20, 0));
        QCOMPARE(moves.value->result.toObject().value("totalCount").toInt(), 11);
    }

    // The search field's search: the rows on success; a failed search throws its message (the
    // field shows it instead of "no match").
    void providerSearch()
    {
        auto app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(app->isReady(), qPrintable(app->errorString()));
        // The provider gives the rows themselves, not a RestResult, so it has no success flag to
        // carry a failure; that is why a failed search has to throw.
        auto found = awaitOutcome(StockProvider().stokSearch(QStringLiteral("havlu")));
        QVERIFY(found.value);
        QCOMPARE(found.value->size(), 1);
        QCOMPARE(found.value->first().value("objectId").toString(), QStringLiteral("urunHavlu1"));

        QString problem;
        // The injected path is the full one with the account number, unlike the paths in the wire
        // table, which begin at the module. If the description cannot be read, no injection comes
        // back and the text in problem explains why.
        const auto fault = standin::Injection::fromJson(
            {{"path", "/api/100200/stock/urun-ara"},
             {"status", 500},
             {"body", QJsonObject{{"success", false}, {"error", "Arama şu an yapılamıyor"}}}},
            &problem);
        QVERIFY2(fault, qPrintable(problem));
        // Injected only after the successful search, because both searches use the same endpoint
        // and the first would fail as well.
        app->standin().server().inject(*fault);
        auto failed = awaitOutcome(StockProvider().stokSearch(QStringLiteral("havlu")));
        // Finished without a value means that the call threw. Here the server's text arrives in
        // thrown, where StockApi would return it as the message of a result.
        QVERIFY(failed.finished);
        QVERIFY(!failed.value);
        QCOMPARE(failed.thrown.value_or(QString()), QStringLiteral("Arama şu an yapılamıyor"));
    }
};

// The test class is declared in this .cpp, so its moc file has to be included below; without it
// the class would have no meta-object and the program would not link.
QTEST_MAIN(TestStockApi)
#include "tst_stock_api.moc"
