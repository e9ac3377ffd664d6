// The "sistem" client: the method, path, query and body of every operation, seen by a raw peer,
// and a refusal handed back as a result rather than thrown.
#include "core/app_context.h"
#include "shell/sistem_api.h"
#include "support/raw_http_peer.h"
#include "support/signed_in_app.h"

#include <QJsonDocument>
#include <QTest>
#include <QUrlQuery>

using core::RestResult;
using shell::SistemApi;
using testsupport::RawHttpPeer;

using Call = std::function<QCoro::Task<RestResult>(SistemApi &)>;
// Qt Test keeps the cells of a data table as QVariant, so this function type has to be a known
// metatype before addColumn<Call> and QFETCH can carry it from a row to the test body.
Q_DECLARE_METATYPE(Call)

namespace {
//! A design whose members are not in alphabetical order.
core::OrderedJsonObject orderedDesign()
{
    // The insertion order is the reverse of the alphabetical one. A QJsonObject keeps its keys
    // sorted and would write "items" first, so the bytes on the wire show whether the order given
    // here was kept.
    core::OrderedJsonObject design;
    design.insert(QStringLiteral("name"), QStringLiteral("Fiş"));
    design.insert(QStringLiteral("items"), QJsonArray{1, 2});
    return design;
}
} // namespace

// Each row holds a Call that starts one operation and the request the peer must then have
// received. The test body makes a new client, waits for the coroutine and reads the peer's record.
// init() and cleanup() run around every row, so each one starts with an empty record and may count
// on finding exactly one request.
class TestSistemApi : public QObject
{
    Q_OBJECT

    std::unique_ptr<RawHttpPeer> m_peerOwner;
    // Dereferences without a check, so it may be used only between init() and cleanup().
    RawHttpPeer &peer() { return *m_peerOwner; }
    std::unique_ptr<testsupport::SignedInApp> m_app;

private slots:
    void init()
    {
        m_app = testsupport::SignedInApp::local();
        m_peerOwner = std::make_unique<RawHttpPeer>();
        // If listening fails, init() ends here and Qt Test does not run the test function for that
        // row. The address is read further down, once the peer listens.
        QVERIFY(peer().listen());
        // The default answer for every row: a success with an empty result, enough for
        // result.success to hold. A test that needs another answer replaces it.
        peer().setAnswer(200, R"({"success":true,"result":{}})");
        // Written after the app is set up, so that this address is the one in force. The "/api"
        // added here is the start of the path that requests() expects.
        core::AppContext::instance().primaryApiUrl =
            peer().baseUrl().toString() + QStringLiteral("/api");
    }
    void cleanup()
    {
        // Taken down in the reverse order of init().
        m_peerOwner.reset();
        m_app.reset();
    }

    // One row for each operation or variant: the call, then the four parts of the request that
    // requests() compares. The endpoint is the part of the path that follows "/sistem/".
    void requests_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QVariantMap>("query");
        QTest::addColumn<QJsonObject>("body");

        const QJsonObject none;
        const QVariantMap noQuery;
        // The numbers are text because query items read back from a URL are text. With the call
        // (20, 40) this also fixes which argument is which: the first is the limit, the second the
        // skip.
        const QVariantMap page{{"limit", "20"}, {"skip", "40"}};
        // The same content as `ordered`, as a plain object for the expected body. Comparing two
        // QJsonObjects ignores the order of keys, so these rows check the content alone.
        const QJsonObject design{{"name", "Fiş"}, {"items", QJsonArray{1, 2}}};
        // The lambdas below capture this by value: they run in requests(), after this function has
        // returned, when a reference would dangle.
        const core::OrderedJsonObject ordered = orderedDesign();
        const auto staffPage = [](const QString &branch) {
            return QVariantMap{{"limit", "20"}, {"skip", "40"}, {"branch", branch}};
        };

        QTest::newRow("sistemHazirla")
            << Call([](SistemApi &a) { return a.sistemHazirla(); }) << QByteArray("POST")
            << "ilk-kullanim-hazirla" << noQuery << none;
        QTest::newRow("okunmayanDuyuruAl")
            << Call([](SistemApi &a) { return a.okunmayanDuyuruAl(); }) << QByteArray("GET")
            << "okunmayan-duyurular" << noQuery << none;
        QTest::newRow("duyuruOkundu")
            << Call([](SistemApi &a) { return a.duyuruOkundu("d1"); }) << QByteArray("POST")
            << "duyuru-okundu" << noQuery << QJsonObject{{"id", "d1"}};
        // The call takes no argument; the client itself adds the type to the query.
        QTest::newRow("baskiTasarim")
            << Call([](SistemApi &a) { return a.baskiTasarim(); }) << QByteArray("GET")
            << "cikti-tasarim-liste" << QVariantMap{{"type", "sistem"}} << none;
        QTest::newRow("ciktiTasarimlari")
            << Call([](SistemApi &a) { return a.ciktiTasarimlari(20, 40); }) << QByteArray("GET")
            << "cikti-tasarimlari" << page << none;
        QTest::newRow("ciktiTasarimKaydet")
            << Call([ordered](SistemApi &a) { return a.ciktiTasarimKaydet("Fiş", ordered); })
            << QByteArray("POST") << "cikti-tasarim-kaydet" << noQuery
            << QJsonObject{{"tasarimAdi", "Fiş"}, {"tasarim", design}};
        // The id goes into the path and stays out of the body, which is otherwise the same as for
        // a new design.
        QTest::newRow("ciktiTasarimGuncelle")
            << Call(
                   [ordered](SistemApi &a) { return a.ciktiTasarimGuncelle("t9", "Fiş", ordered); })
            << QByteArray("PATCH") << "cikti-tasarim-guncelle/t9" << noQuery
            << QJsonObject{{"tasarimAdi", "Fiş"}, {"tasarim", design}};
        QTest::newRow("tasarimCustomAlanlar")
            << Call([](SistemApi &a) { return a.tasarimCustomAlanlar(); }) << QByteArray("GET")
            << "cikti-custom-fields" << noQuery << none;
        QTest::newRow("adminler") << Call([](SistemApi &a) { return a.adminler("b1", 20, 40); })
                                  << QByteArray("GET") << "adminler" << staffPage("b1") << none;
        // The branch argument may hold a JSON array as text, and it must arrive unchanged.
        // requests() decodes the query fully, so the percent-encoding of brackets and quotes does
        // not matter.
        QTest::newRow("apiler") << Call([](SistemApi &a) {
            return a.apiler(R"(["b1","b2"])", 20, 40);
        }) << QByteArray("GET") << "apiler"
                                << staffPage(R"(["b1","b2"])") << none;
        // An empty branch is still sent. The expected map has three keys, so a query with only
        // limit and skip would fail the comparison.
        QTest::newRow("kasiyerler") << Call([](SistemApi &a) { return a.kasiyerler("", 20, 40); })
                                    << QByteArray("GET") << "kasiyerler" << staffPage("") << none;
        QTest::newRow("panelYetkilileri")
            << Call([](SistemApi &a) { return a.panelYetkilileri("b1", 20, 40); })
            << QByteArray("GET") << "panel-yetkilileri" << staffPage("b1") << none;
        QTest::newRow("personeller")
            << Call([](SistemApi &a) { return a.personeller("b1", 20, 40); }) << QByteArray("GET")
            << "personeller" << staffPage("b1") << none;
        QTest::newRow("antrenorler")
            << Call([](SistemApi &a) { return a.antrenorler("b1", 20, 40); }) << QByteArray("GET")
            << "antrenorler" << staffPage("b1") << none;
        QTest::newRow("yetkiSablonlari")
            << Call([](SistemApi &a) { return a.yetkiSablonlari(); }) << QByteArray("GET")
            << "yetki-gruplari" << noQuery << none;
        // The two arguments part ways: the name travels in the body, the user in the path.
        QTest::newRow("yetkiSablonKaydet: user in the path")
            << Call([](SistemApi &a) { return a.yetkiSablonKaydet("Kasa", "u7"); })
            << QByteArray("POST") << "yetki-sablon-kaydet/u7" << noQuery
            << QJsonObject{{"name", "Kasa"}};
        QTest::newRow("yetkiSablonSil")
            << Call([](SistemApi &a) { return a.yetkiSablonSil("s3"); }) << QByteArray("DELETE")
            << "yetki-sablon-sil/s3" << noQuery << none;
        // The first argument is the sablonId and the second the userId; swapping them would still
        // send a well-formed request, which this row would catch.
        QTest::newRow("sablondaYetkiTanimla: both in the body")
            << Call([](SistemApi &a) { return a.sablondaYetkiTanimla("s3", "u7"); })
            << QByteArray("POST") << "sablondan-yetki-tanimla" << noQuery
            << QJsonObject{{"userId", "u7"}, {"sablonId", "s3"}};
        QTest::newRow("tumYekileriKaldir")
            << Call([](SistemApi &a) { return a.tumYekileriKaldir("u7"); }) << QByteArray("DELETE")
            << "tum-yetkileri-kaldir/u7" << noQuery << none;
        QTest::newRow("personelYetkiTasi")
            << Call([](SistemApi &a) { return a.personelYetkiTasi("u7"); }) << QByteArray("POST")
            << "personel-yetki-v3-tasi" << noQuery << QJsonObject{{"staffId", "u7"}};
        QTest::newRow("triggerApiBilgileriAl")
            << Call([](SistemApi &a) { return a.triggerApiBilgileriAl(); }) << QByteArray("GET")
            << "trigger-api-bilgileri-al" << noQuery << none;
        // The arguments come as active flag, token and address. Each has its own key here, so two
        // exchanged strings would show.
        QTest::newRow("triggerapiBilgileriGuncelle")
            << Call([](SistemApi &a) {
                   return a.triggerapiBilgileriGuncelle(true, "tok", "https://x.test/h");
               })
            << QByteArray("POST") << "trigger-api-bilgi-guncelle" << noQuery
            << QJsonObject{{"url", "https://x.test/h"}, {"token", "tok"}, {"isActive", true}};
        // The leading zeros have to survive, so the number must travel as a JSON string; as a
        // number it would arrive as 12345678.
        QTest::newRow("rfidBosalt")
            << Call([](SistemApi &a) { return a.rfidBosalt("0012345678"); }) << QByteArray("POST")
            << "rfid-bosalt" << noQuery << QJsonObject{{"rfidNo", "0012345678"}};
        QTest::newRow("getAllSistemAyar")
            << Call([](SistemApi &a) { return a.getAllSistemAyar(); }) << QByteArray("GET")
            << "tum-sistem-ayarlari" << noQuery << none;
        // The value keeps its JSON type: a boolean true, not the text "true", beside the word that
        // names the type.
        QTest::newRow("updateSistemConfig: bool")
            << Call([](SistemApi &a) { return a.updateSistemConfig("smsAktif", "bool", true); })
            << QByteArray("PATCH") << "sistem-ayar-guncelle" << noQuery
            << QJsonObject{{"code", "smsAktif"}, {"type", "bool"}, {"value", true}};
        QTest::newRow("updateSistemConfig: string")
            << Call([](SistemApi &a) {
                   return a.updateSistemConfig("firmaAdi", "string", QStringLiteral("Spor A.Ş."));
               })
            << QByteArray("PATCH") << "sistem-ayar-guncelle" << noQuery
            << QJsonObject{{"code", "firmaAdi"}, {"type", "string"}, {"value", "Spor A.Ş."}};
    }
    void requests()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, endpoint);
        QFETCH(QVariantMap, query);
        QFETCH(QJsonObject, body);

        // Declared before the task and so destroyed after it, since the coroutine may use the
        // client until it ends.
        SistemApi api;
        QCoro::Task<RestResult> task = call(api);
        // Runs an event loop until the coroutine finishes; without one no network reply would be
        // delivered.
        const RestResult result = QCoro::waitFor(std::move(task));
        QVERIFY(result.success);
        // Exactly one: a repeated or additional request fails here, and first() below is known to
        // have an element.
        QCOMPARE(peer().requests().size(), 1);
        const auto &request = peer().requests().first();
        QCOMPARE(request.method, method);
        const QUrl target(QString::fromUtf8(request.target));
        const QString prefix = QStringLiteral("/api/") +
                               testsupport::StandinFixture::kDemoAccountNo +
                               QStringLiteral("/sistem/");
        QCOMPARE(target.path(), prefix + endpoint);
        // A map drops the order of the query items, so a row states only which items are sent, not
        // in what order.
        QVariantMap sent;
        for (const auto &[key, value] : QUrlQuery(target).queryItems(QUrl::FullyDecoded))
            sent.insert(key, value);
        QCOMPARE(sent, query);
        // With no body expected, both no bytes at all and an empty object pass.
        if (body.isEmpty())
            QVERIFY(request.body.isEmpty() ||
                    QJsonDocument::fromJson(request.body).object().isEmpty());
        else
            QCOMPARE(QJsonDocument::fromJson(request.body).object(), body);
    }

    // The two saves send the design as the document writes it: "name" before "items", though
    // a plain JSON object would sort them the other way round.
    void designSavesKeepTheDocumentsOrder_data()
    {
        // The call is the only column because both rows must send the same bytes: the id of the
        // update is in the path.
        QTest::addColumn<Call>("call");
        QTest::newRow("create") << Call(
            [](SistemApi &a) { return a.ciktiTasarimKaydet("Fiş", orderedDesign()); });
        QTest::newRow("update") << Call(
            [](SistemApi &a) { return a.ciktiTasarimGuncelle("t9", "Fiş", orderedDesign()); });
    }
    void designSavesKeepTheDocumentsOrder()
    {
        QFETCH(Call, call);
        SistemApi api;
        QCoro::Task<RestResult> task = call(api);
        QVERIFY(QCoro::waitFor(std::move(task)).success);
        QCOMPARE(peer().requests().size(), 1);
        // Compared as raw bytes, since parsing into a QJsonObject would sort the keys and hide the
        // order. The outer object counts too: sorted, "tasarim" would come before "tasarimAdi".
        QCOMPARE(peer().requests().first().body,
                 QByteArray(R"({"tasarimAdi":"Fiş","tasarim":{"name":"Fiş","items":[1,2]}})"));
    }

    void aRefusalIsAResult()
    {
        // Replaces the answer from init() for this test alone, as the next init() builds a new
        // peer.
        peer().setAnswer(403, R"({"success":false,"error":"Yetkiniz yok."})");
        SistemApi api;
        QCoro::Task<RestResult> task = api.yetkiSablonSil(QStringLiteral("s3"));
        const RestResult result = QCoro::waitFor(std::move(task));
        QVERIFY(!result.success);
        // The fallback is empty, so the comparison passes only if the text came from the answer.
        QCOMPARE(result.messageOr(QString()), QStringLiteral("Yetkiniz yok."));
    }
};

QTEST_MAIN(TestSistemApi)
#include "tst_sistem_api.moc"
