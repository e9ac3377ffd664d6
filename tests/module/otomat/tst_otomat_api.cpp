// The vending clients: what each operation puts on the wire (method, path, query text, body
// keys in order), identifiers as one path segment and empty ones not sent, the server
// functions' texts and outcomes, the product groups' log lines and failures; against the
// stand-in, a vend whose answer was lost and is sent again under its key books once, and the
// security code and the session key reach no log line.

#include "core/app_context.h"
#include "module/otomat/api/otomat_api.h"
#include "standin/ledger.h"
#include "standin/routes/otomat_shared.h"
#include "support/answer_dropping_proxy.h"
#include "support/client_wire_test.h"
#include "support/log_capture.h"
#include "support/recording_routes.h"
#include "support/signed_in_app.h"

#include <QJsonArray>
#include <QTest>

using namespace otomat;
using testsupport::awaitOutcome;
using testsupport::keys;
using testsupport::LogCapture;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::WireOperation;

namespace {

const QString kPanel = QStringLiteral("otomat-panel/");

// Adds the common vending prefix to an endpoint. The branch list lies outside that prefix, so its
// row in the table gives the bare path instead.
QString at(const char *endpoint)
{
    return kPanel + QString::fromLatin1(endpoint);
}

// Builds the same vend each time, charged to the member whose debt lostAnswerBooksOnce compares.
// Each call returns a fresh value, so a test may change its copy without affecting another.
KomutGonder coffee()
{
    return {QStringLiteral("otomatKahveKafe"), QStringLiteral("K1"), QStringLiteral("2"),
            QStringLiteral("musteri006"), false};
}

} // namespace

class TestOtomatApi : public testsupport::ClientWireTest
{
    Q_OBJECT

    std::unique_ptr<SignedInApp> m_app;
    // Lives as long as the test object, and so does the idempotency key it can hold;
    // vendBodyAndKey clears that key before it checks it.
    OtomatApi m_api;
    OtomatProductGroupApi m_groups;

private slots:
    // Runs after every test, also after one that a failed check ended early, so recording never
    // leaks into the next test. The app pointer is empty after the recorded tests, and resetting
    // it then does nothing.
    void cleanup()
    {
        stopRecording();
        m_app.reset();
    }

    void everyOperationOnTheWire()
    {
        QVERIFY(recordCalls());
        // A local time without an offset. The expected query text carries no offset either, so the
        // row passes in any time zone; only the colons are escaped, as %3A.
        const QDateTime from(QDate(2026, 12, 1), QTime(0, 0));
        // Each row holds a label, the call, the method, the path, the query text and the body
        // keys. Values are not listed, so "12,50" is just an input here. An absent optional still
        // sends its bare name, as in "otomatId&limit=20&skip=40", while an empty search text sends
        // "str=". getAllProducts differs: with no text or an empty one it sends no query. The load
        // call takes five arguments but sends six keys, because the client adds "tarih" itself.
        const QList<WireOperation> operations{
            {"stock control",
             [&] { return m_api.rafStokKontrolDurumGuncelle("r1", true); },
             "PATCH",
             at("raf-stok-kontrol-guncelle/r1"),
             {},
             keys({"status"})},
            {"shelf state",
             [&] { return m_api.rafDurumGuncelle("r1", false); },
             "PATCH",
             at("raf-durum-guncelle/r1"),
             {},
             keys({"status"})},
            {"load",
             [&] { return m_api.rafUrunYukleCikar("r1", "in", "u1", "5", "dolum"); },
             "POST",
             at("raf-urun-yukle-cikar/r1"),
             {},
             keys({"rafId", "yon", "productId", "adet", "tarih", "description"})},
            {"critical level",
             [&] { return m_api.rafKritikStokGuncelle("r1", "3"); },
             "PATCH",
             at("raf-kritik-stok-guncelle/r1"),
             {},
             keys({"limit"})},
            {"capacity",
             [&] { return m_api.rafKapasiteGuncelle("r1", "20"); },
             "PATCH",
             at("raf-kapasite-guncelle/r1"),
             {},
             keys({"kapasite"})},
            {"price",
             [&] { return m_api.rafFiyatDegistir("r1", "12,50"); },
             "PATCH",
             at("raf-fiyat-degistir/r1"),
             {},
             keys({"fiyat"})},
            {"price switch",
             [&] { return m_api.fiyatDurumGuncelle("r1", true); },
             "PATCH",
             at("raf-fiyat-durum-degistir/r1"),
             {},
             keys({"useRafPrice"})},
            {"product",
             [&] { return m_api.rafUrunGuncelle("r1", "u1"); },
             "PATCH",
             at("raf-urun-degistir/r1"),
             {},
             keys({"productId"})},
            {"clear product",
             [&] { return m_api.rafUrunTemizle("r1"); },
             "DELETE",
             at("raf-urun-temizle/r1"),
             {},
             {}},
            {"search",
             [&] { return m_api.searchProduct(""); },
             "GET",
             at("urun-arama"),
             "str=",
             {}},
            {"shelves report",
             [&] { return m_api.otomatRaflariReport(std::nullopt, 20, 40); },
             "GET",
             at("otomat-raflari-report"),
             "otomatId&limit=20&skip=40",
             {}},
            {"shelves report of a machine",
             [&] { return m_api.otomatRaflariReport("m1", 20, 0); },
             "GET",
             at("otomat-raflari-report"),
             "otomatId=m1&limit=20&skip=0",
             {}},
            {"shelves",
             [&] { return m_api.otomatRaflari("m1"); },
             "GET",
             at("otomat-raflari/m1"),
             {},
             {}},
            {"machines", [&] { return m_api.getAllDevice(); }, "GET", at("otomatlar"), {}, {}},
            {"log without dates",
             [&] { return m_api.otomatLog(50, 0, std::nullopt, std::nullopt); },
             "GET",
             at("log"),
             "limit=50&skip=0&deviceId&startDate&expiryDate",
             {}},
            {"log with a start",
             [&] { return m_api.otomatLog(50, 0, from, std::nullopt); },
             "GET",
             at("log"),
             "limit=50&skip=0&deviceId&startDate=2026-12-01T00%3A00%3A00.000&expiryDate",
             {}},
            {"warehouses",
             [&] { return m_api.otomatDepoGuncellemeHazirla("m1"); },
             "GET",
             at("depo-guncelleme-hazirla/m1"),
             {},
             {}},
            {"warehouse",
             [&] { return m_api.otomatDepoGuncelle("m1", "d1"); },
             "PATCH",
             at("depo-guncelle/m1"),
             {},
             keys({"depoId"})},
            {"home", [&] { return m_api.homePage(); }, "GET", at("otomat-home-page"), {}, {}},
            {"cashless session",
             [&] { return m_api.mdbOturumBaslat("u1", "m1"); },
             "POST",
             at("mdb-oturum-baslat"),
             {},
             keys({"userId", "deviceId"})},
            {"vend",
             [&] { return m_api.komutGonder(coffee(), "k1"); },
             "POST",
             at("komut-gonder"),
             {},
             keys({"deviceId", "motorId", "extra", "userId", "isTest", "isV1"})},
            {"conversion list",
             [&] { return m_api.v1ToV3Hazirla(); },
             "GET",
             at("v1-to-v3-hazirla"),
             {},
             {}},
            {"conversion",
             [&] { return m_api.v1ToV3("v1"); },
             "POST",
             at("v1-to-v3"),
             {},
             keys({"oldDeviceId"})},
            {"groups",
             [&] { return m_groups.getProductGroups(); },
             "GET",
             at("urun-kategori-listesi"),
             {},
             {}},
            {"branches", [&] { return m_groups.getSubeler(); }, "GET", "branch", {}, {}},
            {"group products",
             [&] { return m_groups.getProductsFromGroup("g1"); },
             "GET",
             at("kategori-urunleri/g1"),
             {},
             {}},
            {"all products",
             [&] { return m_groups.getAllProducts(); },
             "GET",
             at("urun-arama"),
             {},
             {}},
            {"all products, empty text",
             [&] { return m_groups.getAllProducts(QString()); },
             "GET",
             at("urun-arama"),
             {},
             {}},
            {"products by text",
             [&] { return m_groups.getAllProducts("su"); },
             "GET",
             at("urun-arama"),
             "str=su",
             {}},
            {"group added",
             [&] { return m_groups.productGroupEkle("İçecek", "b1"); },
             "POST",
             at("urun-kategori-ekle"),
             {},
             keys({"name", "branch"})},
            {"group changed",
             [&] { return m_groups.productGroupGuncelle("g1", "İçecek", "b1"); },
             "PATCH",
             at("urun-kategori-guncelle/g1"),
             {},
             keys({"name", "branch"})},
            {"product into a group",
             [&] { return m_groups.productGroupUrunEkle("g1", "u1"); },
             "POST",
             at("kategori-urun-ekle/g1"),
             {},
             keys({"productId"})},
            {"product out of a group",
             [&] { return m_groups.productGroupUrunCikar("g1", "u1"); },
             "DELETE",
             at("kategori-urun-cikart/g1/u1"),
             {},
             {}},
        };
        // The calls run only now, inside this function, because the lambdas hold the local start
        // date by reference.
        checkOnTheWire(operations);
    }

    // The vend always sends "isTest" "0", the sugar level as given; the key rides on the vend
    // alone and this object's own key is left as it was.
    void vendBodyAndKey()
    {
        QVERIFY(recordCalls());
        KomutGonder command = coffee();
        // Clears the sugar level and turns isV1 on, so the body is checked with values other than
        // those coffee() gives.
        command.extra = QString();
        command.isV1 = true;
        const auto body = OtomatApi::komutBody(command).toObject();
        // The flag must be a JSON string: toString() on a number or a boolean gives empty text,
        // and the comparison would fail.
        QCOMPARE(body["isTest"].toString(), QStringLiteral("0"));
        QCOMPARE(body["extra"].toString(), QString());
        // Unlike isTest, this one must be a real JSON boolean, since toBool() on a string gives
        // false.
        QCOMPARE(body["isV1"].toBool(), true);
        // Starts from a known empty key, so one found after the call could only have been left
        // there by komutGonder.
        m_api.setIdempotencyKey(std::nullopt);
        sent(m_api.komutGonder(command, "dokunus-1"));
        QVERIFY(!m_api.idempotencyKey());
    }

    void pathIdsAreEncodedAndEmptyIdsRefused()
    {
        QVERIFY(recordCalls());
        // The slash becomes %2F and the question mark %3F. Unescaped, the slash would split the
        // identifier into two path segments and the question mark would start a query.
        QCOMPARE(sent(m_api.otomatRaflari("a/b?c")).path, at("otomat-raflari/a%2Fb%3Fc"));
        // Taken after the encoded call, which was itself recorded, so the comparison at the end
        // covers only the two refused calls.
        const int before = routes().count();
        // A blank counts as empty. The refusal comes back as an ordinary answer with success
        // false, so callers handle it like a refusal from the server.
        const auto refused = awaitOutcome(m_api.rafKapasiteGuncelle(" ", "3"));
        QVERIFY(refused.value && !refused.value->success);
        // This call returns a list rather than an answer object, so an empty identifier gives an
        // empty list and no error.
        const auto products = awaitOutcome(m_api.getProductFromGroupId(QString()));
        QVERIFY(products.value && products.value->isEmpty());
        // An unchanged count proves that both calls ended before any request was sent.
        QCOMPARE(routes().count(), before);
    }

    // The texts each function is sent.
    void functionParams()
    {
        RafTanim shelf{"A1", "2", "K1", "1", true, "m1", "2580"};
        // Without a shelf id there are seven keys and no "id". QMap sorts its keys, so the
        // expected list is alphabetical and says nothing about the order in which they were added.
        QMap<QString, QString> params = OtomatProvider::rafParams(shelf, std::nullopt);
        QCOMPARE(params.keys(), (QStringList{"motor", "motorAdi", "motorKod", "needExtra",
                                             "otomatId", "raf", "updateKod"}));
        // Function parameters are all texts, so the boolean true travels as "1".
        QCOMPARE(params["needExtra"], QStringLiteral("1"));
        // Passing an id adds it to the parameters under "id"; if the key were absent, the lookup
        // would give empty text and fail the comparison.
        QCOMPARE(OtomatProvider::rafParams(shelf, QStringLiteral("r1"))["id"],
                 QStringLiteral("r1"));

        // Two product ids, one optional left out, and paging that skips 40 rows and takes 20.
        SatisSorgu query{QDateTime(QDate(2026, 12, 1), QTime(0, 0)),
                         QDateTime(QDate(2026, 12, 31), QTime(23, 59)),
                         {"u1", "u2"},
                         std::nullopt,
                         "s1",
                         true,
                         40,
                         20};
        params = OtomatProvider::satisParams(query);
        // The list travels as one text holding a compact JSON array, because a parameter cannot
        // hold a list itself.
        QCOMPARE(params["urunIdList"], QStringLiteral("[\"u1\",\"u2\"]"));
        QCOMPARE(params["branch"], QString());
        QCOMPARE(params["otomatId"], QString());
        QCOMPARE(params["orderBy"], QStringLiteral("ASC"));
        // The paging numbers become decimal texts, 40 for skip and 20 for limit.
        QCOMPARE(params["skip"], QStringLiteral("40"));
        QCOMPARE(params["limit"], QStringLiteral("20"));
        // The stock report takes the same query but sends only four of its values; order, paging
        // and machine are left out.
        QCOMPARE(OtomatProvider::stokParams(query).keys(),
                 (QStringList{"branch", "expiryDate", "startDate", "urunIdList"}));
    }

    // A result; a message as an exception; without a message nothing (an empty list where the
    // caller reads one).
    void functionOutcomes()
    {
        core::CloudFunctionResponse done;
        done.success = true;
        done.result = QJsonObject{{"objectId", "m1"}};
        // A successful response hands back its result unchanged for the caller to read.
        QCOMPARE(OtomatProvider::outcome(done)["objectId"].toString(), QStringLiteral("m1"));
        core::CloudFunctionResponse refused;
        refused.error = core::CloudFunctionError{-1, QStringLiteral("Güvenlik kodu hatalı.")};
        QVERIFY_THROWS_EXCEPTION(core::ApiException, OtomatProvider::outcome(refused));
        // The request layer keeps the server's answer whole: the user reads its sentence.
        for (const char *answer :
             {"{\"success\":false,\"error\":\"Güvenlik kodu hatalı.\"}", "Güvenlik kodu hatalı."}) {
            // Tries two forms of the same refusal: a JSON object with the sentence under "error",
            // then the bare sentence. Both must reach the user as the sentence alone, with no JSON
            // around it.
            refused.error->message = QString::fromUtf8(answer);
            try {
                OtomatProvider::outcome(refused);
                // Reached only when outcome() returns normally, so a refusal taken for a result
                // fails the test instead of passing unnoticed.
                QFAIL("no exception");
            } catch (const core::ApiException &error) {
                QCOMPARE(error.message(), QStringLiteral("Güvenlik kodu hatalı."));
            }
        }
        // A response with neither a result nor an error message. It must not throw, because there
        // is no sentence to show.
        const core::CloudFunctionResponse bare;
        QVERIFY(OtomatProvider::outcome(bare).isNull());
        // The second argument is what comes back when there is no result, so a caller that reads a
        // list gets an empty array instead of null.
        QCOMPARE(OtomatProvider::outcome(bare, QJsonArray()), QJsonValue(QJsonArray()));
    }

    // A refused group call writes its failure line and its exception line and fails with the
    // message; a success writes its own line.
    void groupCallsLogAndFail()
    {
        QVERIFY(recordCalls());
        // Created before the calls, since the lines they write are what this test looks for.
        LogCapture log;
        // Sets the answer the recording routes give next, so the failure is a server's refusal and
        // not a lost connection.
        routes().answerFailure(QStringLiteral("Grup adı boş olamaz."));
        const auto failed = awaitOutcome(m_groups.productGroupEkle(QString(), "b1"));
        // If nothing was thrown, value_or gives empty text and the comparison fails, so this also
        // proves that the call threw.
        QCOMPARE(failed.thrown.value_or(QString()), QStringLiteral("Grup adı boş olamaz."));
        QVERIFY(log.contains(QStringLiteral("Ürün grubu ekleme hatası: Grup adı boş olamaz.")));
        // A separate line from the one above: this text contains "API", so neither check can be
        // met by the other's line.
        QVERIFY(log.contains(QStringLiteral("Ürün grubu ekleme API hatası: Grup adı boş olamaz.")));
        // Switches the routes back to success, so the same call with a real name now goes through.
        routes().answerSuccess();
        const auto added = awaitOutcome(m_groups.productGroupEkle(QStringLiteral("İçecek"), "b1"));
        QVERIFY(added.value && added.value->success);
        QVERIFY(log.contains(QStringLiteral("Ürün grubu başarıyla eklendi: İçecek")));
    }

    // Against the stand-in: the first answer is lost, the operator retries with the same key,
    // the sale is booked once; the provider's calls answer what the pages read; neither the
    // security code nor a session key is written to the log on the way.
    void lostAnswerBooksOnce()
    {
        // Capturing starts before sign-in, so the final search of the log also covers what is
        // written while the session opens.
        LogCapture log;
        stopRecording();
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        auto &store = m_app->standin().store();
        const QString club = testsupport::StandinFixture::kDemoAccountNo;
        // The debt and the number of sales are read before the first vend. Later checks compare
        // against these, so they do not depend on what the store already holds.
        const qint64 debtBefore = standin::ledger::memberDebtKurus(store, club, "musteri006");
        const qint64 salesBefore = store.count(club, standin::otomat::kSaleClass);

        testsupport::AnswerDroppingProxy proxy(m_app->standin().port());
        QVERIFY(proxy.listen());
        // Changed only after sign-in, so the sign-in answer cannot be the one dropped. From here
        // on the clients talk to the proxy, which stands in front of the server's port.
        core::AppContext::instance().primaryApiUrl = proxy.apiUrl();
        // Drops one answer only; the retry that follows gets its reply.
        proxy.dropAnswers = 1;
        // One key for both attempts. It is the only thing that marks the second request as a
        // repeat, since two genuine purchases could have identical bodies.
        const QString key = OtomatApi::newIdempotencyKey();
        const auto lost = awaitOutcome(m_api.komutGonder(coffee(), key));
        // A lost answer arrives as a value with success false, not as an exception, so the
        // operator cannot tell from it whether the sale was booked.
        QVERIFY(lost.value && !lost.value->success);
        // Confirms that the failure above came from the dropped answer and not from some other
        // error.
        QCOMPARE(proxy.dropped, 1);
        const auto retried = awaitOutcome(m_api.komutGonder(coffee(), key));
        QVERIFY2(retried.value && retried.value->success,
                 qPrintable(retried.value ? retried.value->messageOr({}) : QString()));
        // Two requests under one key leave one more sale than before; a second booking would make
        // it two.
        QCOMPARE(store.count(club, standin::otomat::kSaleClass), salesBefore + 1);
        // Amounts are in kuruş, so 1250 is 12.50 lira, the price of one vend. Booking both
        // attempts would have added 2500.
        QCOMPARE(standin::ledger::memberDebtKurus(store, club, "musteri006"), debtBefore + 1250);
        // A new tap is a new vend.
        const auto next = awaitOutcome(m_api.komutGonder(coffee(), OtomatApi::newIdempotencyKey()));
        QVERIFY(next.value && next.value->success);
        // The body is the same as before and only the key is new, so the count rises again, to two
        // above the start. Repeats are recognised by key, not by content.
        QCOMPARE(store.count(club, standin::otomat::kSaleClass), salesBefore + 2);

        OtomatProvider provider;
        const auto machines = awaitOutcome(provider.getAllDevice());
        QVERIFY(machines.value);
        // Counted before otomatEkle below adds another machine to the same server.
        QCOMPARE(machines.value->size(), 3);
        // The provider turns the server's refusal into an exception whose message is the sentence
        // to show, unlike OtomatApi, which returns it as an answer.
        const auto wrongCode = awaitOutcome(provider.otomatSil("otomatKahveKafe", "0000"));
        QCOMPARE(wrongCode.thrown.value_or(QString()), QStringLiteral("Güvenlik kodu hatalı."));
        // Carries two of the texts searched for at the end, the correct security code and a key;
        // the delete call above carried the third, a wrong code.
        const auto added = awaitOutcome(provider.otomatEkle(
            {"Havuz", "gizli-anahtar-42", "kahve", "serial", "subeMerkez", "1", "bakiye", "2580"}));
        QVERIFY2(added.value, qPrintable(added.thrown.value_or(QString())));
        QVERIFY(!(*added.value)["objectId"].toString().isEmpty());
        const auto groups = awaitOutcome(provider.getProductGroups());
        // The seed's six groups.
        QVERIFY(groups.value && groups.value->size() == 6);
        // Searched last, so the log of every call above is covered, refused ones included. The
        // failure message names the text that was found.
        for (const QString &secret :
             {QStringLiteral("2580"), QStringLiteral("0000"), QStringLiteral("gizli-anahtar-42")})
            QVERIFY2(!log.contains(secret), qPrintable(secret));
    }
};

QTEST_MAIN(TestOtomatApi)
#include "tst_otomat_api.moc"
