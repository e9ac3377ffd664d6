// The entry-control clients against recording routes: what each operation of the turnstile client
// and the data provider puts on the wire (method, path, query text in order, body keys in
// order), the member-app pass on the direct address, the values that must go out exactly; the
// readers of the replies by table (the merged turnstile list with its " (V1)" labels, pass-log
// totals, the pass record and its nested people); the operations that throw with their two log
// lines, and failed loads that stay failures instead of an empty list or a total of 0.

#include "core/app_context.h"
#include "core/model/rest_result.h"
#include "module/geciskontrol/api/gecis_kontrol_provider.h"
#include "module/geciskontrol/api/geciskontrol_wire.h"
#include "module/geciskontrol/api/turnike_api.h"
#include "module/geciskontrol/model/turnike_record.h"
#include "support/client_wire_test.h"
#include "support/log_capture.h"
#include "support/raw_http_peer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <functional>

using core::RestResult;
using core::ServerRecord;
using namespace geciskontrol;
using testsupport::awaitOutcome;
using testsupport::LogCapture;
using testsupport::RecordedCall;

namespace {

QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

QByteArray envelope(const char *resultJson)
{
    return QByteArray("{\"success\":true,\"result\":") + resultJson + '}';
}

// Awaits any client task and keeps only that it ended; the routes recorded what it sent.
template <typename T> QCoro::Task<RestResult> discardValue(QCoro::Task<T> task)
{
    co_await std::move(task);
    co_return RestResult::ok();
}

// One row of the operation table.
PassLogQuery sampleLog()
{
    PassLogQuery query;
    query.branch = QStringLiteral("b1");
    query.createdUserId = QStringLiteral("s1");
    query.direction = QStringLiteral("in");
    query.startDate = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
    query.endDate = QDateTime(QDate(2026, 3, 1), QTime(23, 59, 59, 999));
    query.limit = 25;
    query.skip = 50;
    query.turnstileId = QStringLiteral("t1");
    return query;
}

const QString kLogQuery = QStringLiteral(
    "skip=50&limit=25&createdUserId=s1&personelHaric=0&turnstileId=t1&direction=in&"
    "startDate=2026-03-01T00%3A00%3A00.000&expiryDate=2026-03-01T23%3A59%3A59.999&branch=b1");

QList<testsupport::WireOperation> operationTable()
{
    const QString gk = QStringLiteral("stravon-gecis-kontrol/");
    const auto at = [](const QString &base, const char *tail) -> QString {
        return base + QLatin1String(tail);
    };
    PassLogQuery empty;
    empty.startDate = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
    empty.endDate = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
    PassLogExtraFilter extra;
    extra.grupId = QStringLiteral("g1");
    extra.sadeceBasarizi = QStringLiteral("1");
    const ServerRecord branch(QStringLiteral("Branch"), json(R"({"objectId":"b2"})"));
    const QDateTime day(QDate(2026, 3, 1), QTime(9, 30));

    return {
        // Turnstiles.
        {"getTurnikeler",
         [] { return TurnstileApi().getTurnikeler(); },
         "GET",
         at(gk, "turnikeler"),
         "",
         {}},
        {"getAllTurnstile",
         [] { return discardValue(TurnstileApi().getAllTurnstile()); },
         "GET",
         at(gk, "turnikeler"),
         "branch",
         {}},
        {"komutVerilebilirTurnikeler",
         [] { return TurnstileApi().komutVerilebilirTurnikeler(); },
         "GET",
         at(gk, "komut-verilebilir-turnikeler"),
         "branch",
         {}},
        {"turnikeEkle",
         [] { return TurnstileApi().turnikeEkle("Ana Kapı", "tk", "b1"); },
         "POST",
         "stravon/turnstile/ekle",
         "",
         {"name", "token", "branch", "updateToken"}},
        {"turnikeGuncelle",
         [] { return TurnstileApi().turnikeGuncelle("t 1", "Ana Kapı", "tk", "b1", "u1"); },
         "PATCH",
         at(gk, "turnike-guncelle/t%201"),
         "",
         {"name", "token", "branch", "updateToken"}},
        {"turnikeAyarGuncelle",
         [] { return TurnstileApi().turnikeAyarGuncelle(json(R"({"limit":3})"), "t1"); },
         "PATCH",
         "stravon/turnstile/ayar-guncelle/t1",
         "",
         {"ayarlar"}},
        {"turnikeSil",
         [] { return TurnstileApi().turnikeSil("t1"); },
         "DELETE",
         at(gk, "turnike-sil/t1"),
         "",
         {}},
        // Commands and passes.
        {"turnstileCommandV1",
         [] { return TurnstileApi().turnstileCommandV1("giris", "t1"); },
         "POST",
         "stravon/turnstile/add-v1-command",
         "",
         {"turnstileId", "command"}},
        {"turnstileCommandV3",
         [] { return TurnstileApi().turnstileCommandV3("restart", "t3"); },
         "POST",
         "stravon/turnstile/add-command",
         "",
         {"turnstileId", "command"}},
        {"turnstileUserCommandV1",
         [] { return TurnstileApi().turnstileUserCommandV1("t1", "m1"); },
         "POST",
         "stravon/turnstile/add-v1-command-user",
         "",
         {"userId", "deviceId"}},
        {"turnstileUserCommandV3",
         [] { return TurnstileApi().turnstileUserCommandV3("tok3", "m1"); },
         "POST",
         "stravon/turnstile/add-command-user",
         "",
         {"userId", "deviceId"}},
        {"icerideDisaridaDurumDegistir",
         [] { return TurnstileApi().icerideDisaridaDurumDegistir(true, "m1"); },
         "POST",
         at(gk, "icerde-durum-degistir"),
         "",
         {"userId", "isInside"}},
        // Pass blocks.
        {"getGecisEngellemeleri",
         [] { return TurnstileApi().getGecisEngellemeleri("m1"); },
         "GET",
         at(gk, "gecis-engellemeleri/m1"),
         "",
         {}},
        {"profilGecisEngelle",
         [] { return TurnstileApi().profilGecisEngelle("b1", "Borç", "m1"); },
         "POST",
         at(gk, "gecis-engelleme-ekle/m1"),
         "",
         {"message", "branch"}},
        {"profilGecisEngelKaldir",
         [] { return TurnstileApi().profilGecisEngelKaldir("e1"); },
         "DELETE",
         at(gk, "gecis-engelleme-kaldir/e1"),
         "message=%C4%B0ptal%20edildi",
         {}},
        // Pass logs.
        {"turnikeGecisler",
         [] { return discardValue(GecisKontrolProvider().turnikeGecisler(sampleLog())); },
         "GET",
         at(gk, "get-turnstile-pass-log"),
         kLogQuery,
         {}},
        {"prodfilTurnikeGecisler",
         [] {
             return discardValue(GecisKontrolProvider().prodfilTurnikeGecisler(sampleLog(), "m1"));
         },
         "GET",
         at(gk, "get-profile-turnstile-pass-log/m1"),
         QString(kLogQuery).replace("personelHaric=0", "personelHaric=1"),
         {}},
        {"turnikeGecislerExtraFiltre (no extra filters, no staff user)",
         [empty] { return discardValue(GecisKontrolProvider().turnikeGecislerExtraFiltre(empty)); },
         "GET",
         at(gk, "get-turnstile-pass-log-extra-filter"),
         "skip=0&limit=20&createdUserId&personelHaric=0&turnstileId=&direction=&"
         "startDate=2026-03-01T00%3A00%3A00.000&expiryDate=2026-03-02T00%3A00%3A00.000&branch=&"
         "meslekId=&groupId=&sadecePersonel=&sadeceBasarizi=",
         {}},
        {"turnikeGecislerExtraFiltre (group and failed only)",
         [extra] {
             PassLogQuery query = sampleLog();
             query.personelHaric = true;
             return discardValue(GecisKontrolProvider().turnikeGecislerExtraFiltre(query, extra));
         },
         "GET",
         at(gk, "get-turnstile-pass-log-extra-filter"),
         QString(kLogQuery).replace("personelHaric=0", "personelHaric=1") +
             "&meslekId=&groupId=g1&sadecePersonel=&sadeceBasarizi=1",
         {}},
        // Other reads.
        {"sonGecisler",
         [] { return GecisKontrolProvider().sonGecisler(); },
         "GET",
         at(gk, "son-gecisler"),
         "branch=",
         {}},
        {"sonGecisler25",
         [] { return GecisKontrolProvider().sonGecisler25("b1"); },
         "GET",
         at(gk, "son-gecisler-25"),
         "branch=b1",
         {}},
        {"gunIstatistik (a branch)",
         [branch, day] {
             return GecisKontrolProvider().gunIstatistik(branch, day, day.addSecs(3600));
         },
         "GET",
         at(gk, "gun-istatistik"),
         "branch=b2&startDate=2026-03-01T09%3A30%3A00.000&expiryDate=2026-03-01T10%3A30%3A00.000",
         {}},
        {"getHomePage (every branch)",
         [] { return GecisKontrolProvider().getHomePage(std::nullopt); },
         "GET",
         at(gk, "home-page"),
         "branch=",
         {}},
        {"misafirGecisEkle",
         [day] { return GecisKontrolProvider().misafirGecisEkle("b1", "r1", day, "m1"); },
         "POST",
         at(gk, "misafir-gecisi-ekle"),
         "",
         {"userId", "referansUserId", "branchId", "startDate"}},
        {"misafirGecisleri",
         [] { return GecisKontrolProvider().misafirGecisleri("m1"); },
         "GET",
         at(gk, "misafir-gecisleri/m1"),
         "",
         {}},
        {"misafirGecisIptal",
         [] { return GecisKontrolProvider().misafirGecisIptal("g1"); },
         "DELETE",
         at(gk, "misafir-gecisi-iptal/g1"),
         "",
         {}},
        {"getGecisEngeliOlanlar",
         [] { return GecisKontrolProvider().getGecisEngeliOlanlar(QJsonValue("b1"), 20, 40); },
         "GET",
         at(gk, "gecis-engellemesi-olanlar"),
         "limit=20&skip=40&branch=b1",
         {}},
        {"tesisZiyaretOzet",
         [day] { return GecisKontrolProvider().tesisZiyaretOzet(day, "m1"); },
         "GET",
         at(gk, "tesis-ziyaret-ozet/m1"),
         "startDate=2026-03-01T09%3A30%3A00.000",
         {}},
    };
}

// The reply "turnikeler" sends for the reader table.
QJsonObject turnstileReply(const char *text)
{
    return json(text);
}

} // namespace

class TestTurnikeApi : public testsupport::ClientWireTest
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(recordCalls()); }

    void everyOperationOnTheWire() { checkOnTheWire(operationTable()); }

    void bodyValues()
    {
        // No update token: the empty text, not null.
        const RecordedCall added = sent(TurnstileApi().turnikeEkle("Ana Kapı", "tk", "b1"));
        QCOMPARE(added.body.value("updateToken"), QJsonValue(QString()));
        QCOMPARE(added.body.value("name"), QJsonValue("Ana Kapı"));
        const RecordedCall changed =
            sent(TurnstileApi().turnikeGuncelle("t1", "Yan Kapı", "tk2", "b2", "up"));
        QCOMPARE(changed.body, json(R"({"name":"Yan Kapı","token":"tk2","branch":"b2",
                                        "updateToken":"up"})"));
        const RecordedCall settings = sent(
            TurnstileApi().turnikeAyarGuncelle(json(R"({"limit":2.5,"kapiAcik":true})"), "t1"));
        QCOMPARE(settings.body, json(R"({"ayarlar":{"limit":2.5,"kapiAcik":true}})"));
        const RecordedCall command = sent(TurnstileApi().turnstileCommandV3("giris_serbest", "t3"));
        QCOMPARE(command.body, json(R"({"turnstileId":"t3","command":"giris_serbest"})"));
        const RecordedCall member = sent(TurnstileApi().turnstileUserCommandV1("t1", "m1"));
        QCOMPARE(member.body, json(R"({"userId":"m1","deviceId":"t1"})"));
        const RecordedCall out = sent(TurnstileApi().icerideDisaridaDurumDegistir(false, "m1"));
        QCOMPARE(out.body.value("isInside"), QJsonValue(false));
        const RecordedCall block = sent(TurnstileApi().profilGecisEngelle("b1", "Borç", "m1"));
        QCOMPARE(block.body, json(R"({"message":"Borç","branch":"b1"})"));
        const RecordedCall everyBranch =
            sent(TurnstileApi().profilGecisEngelle(std::nullopt, "Borç", "m1"));
        QCOMPARE(everyBranch.body, json(R"({"message":"Borç","branch":null})"));
        const RecordedCall guest = sent(GecisKontrolProvider().misafirGecisEkle(
            "b1", "r1", QDateTime(QDate(2026, 3, 1), QTime(18, 5)), "m1"));
        QCOMPARE(guest.body, json(R"({"userId":"m1","referansUserId":"r1","branchId":"b1",
                                      "startDate":"2026-03-01T18:05:00.000"})"));
        // A branch list the report engine encoded goes as its text.
        const RecordedCall blocked = sent(GecisKontrolProvider().getGecisEngeliOlanlar(
            QJsonValue(QStringLiteral("[\"b1\",\"b2\"]")), 10, 0));
        QCOMPARE(blocked.query, QStringLiteral("limit=10&skip=0&branch=%5B%22b1%22%2C%22b2%22%5D"));
        const RecordedCall anyBranch =
            sent(GecisKontrolProvider().getGecisEngeliOlanlar(QJsonValue::Null, 10, 0));
        QCOMPARE(anyBranch.query, QStringLiteral("limit=10&skip=0&branch"));
    }

    // The member-app pass goes to the server base without its API path segment, the scanned
    // code's parameters after the path's own query; the secure code is never logged.
    void memberAppPassOnTheDirectAddress()
    {
        testsupport::RawHttpPeer peer;
        QVERIFY(peer.listen());
        auto &context = core::AppContext::instance();
        context.primaryApiUrl = peer.baseUrl().toString() + QStringLiteral("/api");
        context.backupApiUrl = context.primaryApiUrl;
        const QString tenant = context.currentAccount->accountNo;

        LogCapture logs;
        auto v3 = awaitOutcome(TurnstileApi().turnstilePass("p 1", "r1", "s3cr3t+/"));
        QVERIFY(v3.finished && !v3.thrown);
        auto v1 = awaitOutcome(TurnstileApi().turnstilePassV1("p2", "r2", "code2"));
        QVERIFY(v1.finished && !v1.thrown);
        QCOMPARE(peer.requests().size(), 2);
        QCOMPARE(peer.requests().at(0).method, QByteArray("GET"));
        QCOMPARE(QString::fromUtf8(peer.requests().at(0).target),
                 u'/' + tenant +
                     QStringLiteral("/stravon-mobile/turnstile-pass/p%201?requestId=r1&"
                                    "secureCode=s3cr3t%2B%2F"));
        QCOMPARE(QString::fromUtf8(peer.requests().at(1).target),
                 u'/' + tenant +
                     QStringLiteral("/stravon-mobile/turnstile-pass-v1/p2?to-proxy=1&"
                                    "requestId=r2&secureCode=code2"));
        QVERIFY2(!logs.contains(QStringLiteral("s3cr3t")), qPrintable(logs.lines().join(u'\n')));
        QVERIFY(!logs.contains(QStringLiteral("code2")));
    }

    void mergedTurnstileList_data()
    {
        QTest::addColumn<QJsonObject>("result");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("ids");

        QTest::newRow("v3 only: labelled by name")
            << turnstileReply(R"({"v3":[{"objectId":"a","name":"Ön Kapı","__className":"T3"},
                                        {"objectId":"b","name":"Havuz","__className":"T3"}]})")
            << QStringList{"Ön Kapı", "Havuz"} << QStringList{"a", "b"};
        QTest::newRow("v1 only: labelled with (V1)")
            << turnstileReply(R"({"v1":[{"objectId":"c","nameSurname":"Eski Kapı"}]})")
            << QStringList{"Eski Kapı (V1)"} << QStringList{"c"};
        QTest::newRow("both: v1 first, reply order kept")
            << turnstileReply(R"({"v3":[{"objectId":"a","name":"Ön Kapı"}],
                                  "v1":[{"objectId":"c","nameSurname":"Eski"},
                                        {"objectId":"d","nameSurname":"Arka"}]})")
            << QStringList{"Eski (V1)", "Arka (V1)", "Ön Kapı"} << QStringList{"c", "d", "a"};
        QTest::newRow("a v1 without nameSurname is never a bare (V1)")
            << turnstileReply(R"({"v1":[{"objectId":"e","name":"Depo"},{"objectId":"f"}]})")
            << QStringList{"Depo (V1)", "f (V1)"} << QStringList{"e", "f"};
        QTest::newRow("neither list") << turnstileReply("{}") << QStringList() << QStringList();
        QTest::newRow("elements that are not maps are left out")
            << turnstileReply(R"({"v1":[1,"x",null],"v3":[{"objectId":"a","name":"Ön"}]})")
            << QStringList{"Ön"} << QStringList{"a"};
    }
    void mergedTurnstileList()
    {
        QFETCH(QJsonObject, result);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, ids);

        // The pure reader, and the client over the wire.
        for (int pass = 0; pass < 2; ++pass) {
            QList<ServerRecord> records;
            if (pass == 0) {
                records = mergeTurnstiles(result);
            } else {
                routes().answerSuccess({{"success", true}, {"result", result}});
                auto outcome = awaitOutcome(TurnstileApi().getAllTurnstile());
                QVERIFY(outcome.finished && outcome.value);
                QVERIFY(!outcome.value->failed());
                records = outcome.value->turnikeler;
            }
            QStringList shown;
            QStringList shownIds;
            for (const ServerRecord &record : records) {
                shown.append(record.get("nameSurname").toString());
                shownIds.append(record.objectId());
            }
            QCOMPARE(shown, labels);
            QCOMPARE(shownIds, ids);
        }
        // The typed reader labels the same way.
        QStringList typed;
        for (const TurnikeRecord &record : readTurnikeler(result))
            typed.append(record.label);
        QCOMPARE(typed, labels);
    }

    void turnstileRecordFields()
    {
        const QJsonObject result = json(R"({
            "v1":[{"objectId":"t1","nameSurname":"Eski"}],
            "v3":[{"objectId":"t3","name":"Ön","token":"tok","branchId":"b1","code":42,
                   "modelCode":"M-7","connectionType":"tcp","remove":true,"publicToken":"pub",
                   "data":{"limit":3}}]})");
        const QList<TurnikeRecord> records = readTurnikeler(result);
        QCOMPARE(records.size(), 2);
        QCOMPARE(records.at(0).generation, TurnikeGeneration::v1);
        QCOMPARE(records.at(0).memberPassDeviceId(), QStringLiteral("t1"));
        const TurnikeRecord &v3 = records.at(1);
        QCOMPARE(v3.generation, TurnikeGeneration::v3);
        QCOMPARE(v3.memberPassDeviceId(), QStringLiteral("tok"));
        QCOMPARE(v3.branchId, QStringLiteral("b1"));
        QCOMPARE(v3.code, QStringLiteral("42"));
        QCOMPARE(v3.modelCode, QStringLiteral("M-7"));
        QCOMPARE(v3.connectionType, QStringLiteral("tcp"));
        QVERIFY(v3.remove);
        QCOMPARE(v3.publicToken, QStringLiteral("pub"));
        QCOMPARE(v3.data, json(R"({"limit":3})"));
    }

    // getTurnikeler hands back the v3 list only, empty when the reply has none.
    void turnikelerIsTheV3List()
    {
        routes().answer(200, envelope(R"({"v1":[{"objectId":"c"}],"v3":[{"objectId":"a"}]})"));
        auto listed = awaitOutcome(TurnstileApi().getTurnikeler());
        QVERIFY(listed.finished && listed.value && !listed.thrown);
        QVERIFY(listed.value->success);
        QCOMPARE(listed.value->result, QJsonValue(QJsonArray{json(R"({"objectId":"a"})")}));

        routes().answer(200, envelope(R"({"v1":[{"objectId":"c"}]})"));
        auto withoutV3 = awaitOutcome(TurnstileApi().getTurnikeler());
        QVERIFY(withoutV3.value && withoutV3.value->success);
        QCOMPARE(withoutV3.value->result, QJsonValue(QJsonArray()));
    }

    void checkedOperationsLogAndThrow_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("failureLine");
        QTest::addColumn<QString>("errorLine");

        QTest::newRow("getTurnikeler") << 0 << "Turnike listesi getirme hatası: "
                                       << "Turnike listesi API hatası: ";
        QTest::newRow("turnikeEkle") << 1 << "Turnike ekleme hatası: "
                                     << "Turnike ekleme API hatası: ";
        QTest::newRow("turnikeGuncelle") << 2 << "Turnike güncelleme hatası: "
                                         << "Turnike güncelleme API hatası: ";
        QTest::newRow("turnikeSil") << 3 << "Turnike silme hatası: "
                                    << "Turnike silme API hatası: ";
        QTest::newRow("getGecisEngellemeleri") << 4 << "Geçiş engellemeleri getirme hatası: "
                                               << "Geçiş engellemeleri API hatası: ";
    }
    void checkedOperationsLogAndThrow()
    {
        QFETCH(int, operation);
        QFETCH(QString, failureLine);
        QFETCH(QString, errorLine);
        const std::function<QCoro::Task<RestResult>()> calls[] = {
            [] { return TurnstileApi().getTurnikeler(); },
            [] { return TurnstileApi().turnikeEkle("Ana Kapı", "tk", "b1"); },
            [] { return TurnstileApi().turnikeGuncelle("t1", "Ana Kapı", "tk", "b1"); },
            [] { return TurnstileApi().turnikeSil("t1"); },
            [] { return TurnstileApi().getGecisEngellemeleri("m1"); },
        };
        routes().answerFailure(QStringLiteral("Turnike bulunamadı"), 404);
        LogCapture logs;
        auto refused = awaitOutcome(calls[operation]());
        QVERIFY(refused.finished);
        QCOMPARE(refused.thrown, std::optional<QString>(QStringLiteral("Turnike bulunamadı")));
        QCOMPARE(logs.linesOf(QStringLiteral("stravon.geciskontrol.api")),
                 QStringList({failureLine + QStringLiteral("Turnike bulunamadı"),
                              errorLine + QStringLiteral("Turnike bulunamadı")}));
    }

    void checkedOperationsSucceed()
    {
        LogCapture logs;
        auto added = awaitOutcome(TurnstileApi().turnikeEkle("Ana Kapı", "tk", "b1"));
        QVERIFY(added.value && added.value->success && !added.thrown);
        QVERIFY(logs.contains(QStringLiteral("Turnike başarıyla eklendi: Ana Kapı")));
        auto removed = awaitOutcome(TurnstileApi().turnikeSil("t9"));
        QVERIFY(removed.value && removed.value->success);
        QVERIFY(logs.contains(QStringLiteral("Turnike başarıyla silindi: t9")));
    }

    // The other operations hand a refusal back as it came and throw nothing.
    void passThroughOperationsReturnRefusals()
    {
        routes().answerFailure(QStringLiteral("Cihaz çevrim dışı"));
        auto command = awaitOutcome(TurnstileApi().turnstileCommandV1("giris", "t1"));
        QVERIFY(command.value && !command.thrown);
        QVERIFY(!command.value->success);
        QCOMPARE(command.value->message,
                 std::optional<QString>(QStringLiteral("Cihaz çevrim dışı")));
        auto stats = awaitOutcome(GecisKontrolProvider().gunIstatistik(
            std::nullopt, QDateTime::currentDateTime(), QDateTime::currentDateTime()));
        QVERIFY(stats.value && !stats.value->success && !stats.thrown);
    }

    // An identifier that would go into a path is never left empty: nothing is sent.
    void emptyIdentifiersSendNothing()
    {
        const int before = routes().count();
        auto removal = awaitOutcome(TurnstileApi().turnikeSil(QStringLiteral(" ")));
        QVERIFY(removal.finished && removal.thrown);
        auto settings = awaitOutcome(TurnstileApi().turnikeAyarGuncelle({}, QString()));
        QVERIFY(settings.value && !settings.value->success);
        auto guests = awaitOutcome(GecisKontrolProvider().misafirGecisleri(QString()));
        QVERIFY(guests.value && !guests.value->success);
        auto log = awaitOutcome(GecisKontrolProvider().prodfilTurnikeGecisler({}, QString()));
        QVERIFY(log.value && log.value->failed());
        QCOMPARE(routes().count(), before);
    }

    void passLogTotals_data()
    {
        QTest::addColumn<QByteArray>("result");
        QTest::addColumn<bool>("memberLog");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("records");

        const QByteArray items = R"("items":[{"objectId":"p1"},{"objectId":"p2"}])";
        QTest::newRow("25") << "{\"total\":25," + items + "}" << false << 25 << 2;
        QTest::newRow("\"25\"") << "{\"total\":\"25\"," + items + "}" << false << 25 << 2;
        // Whole-valued, whatever the server's JSON writer made of it: its records are shown.
        QTest::newRow("25.0") << "{\"total\":25.0," + items + "}" << false << 25 << 2;
        QTest::newRow("25.5 is not a count") << "{\"total\":25.5," + items + "}" << false << 0 << 0;
        QTest::newRow("text that is no number")
            << "{\"total\":\"yirmi\"," + items + "}" << false << 0 << 0;
        QTest::newRow("null") << "{\"total\":null," + items + "}" << false << 0 << 0;
        QTest::newRow("absent") << "{" + items + "}" << false << 0 << 0;
        QTest::newRow("a flag") << "{\"total\":true," + items + "}" << false << 0 << 0;
        QTest::newRow("0 with items: no records")
            << "{\"total\":0," + items + "}" << false << 0 << 0;
        QTest::newRow("no items") << QByteArray("{\"total\":3}") << false << 3 << 0;
        QTest::newRow("member log reads totalCount")
            << "{\"totalCount\":\"7\"," + items + "}" << true << 7 << 2;
        QTest::newRow("member log ignores total")
            << "{\"total\":25," + items + "}" << true << 0 << 0;
    }
    void passLogTotals()
    {
        QFETCH(QByteArray, result);
        QFETCH(bool, memberLog);
        QFETCH(int, total);
        QFETCH(int, records);
        routes().answer(200, envelope(result.constData()));
        auto outcome = memberLog
                           ? awaitOutcome(GecisKontrolProvider().prodfilTurnikeGecisler({}, "m1"))
                           : awaitOutcome(GecisKontrolProvider().turnikeGecisler({}));
        QVERIFY(outcome.finished && outcome.value && !outcome.thrown);
        QVERIFY(!outcome.value->failed());
        QCOMPARE(outcome.value->page.count, total);
        QCOMPARE(outcome.value->page.list.size(), records);
        for (const ServerRecord &record : outcome.value->page.list)
            QCOMPARE(record.className(), QStringLiteral("GymTurnstilePass"));
    }

    // A failed load is a failure the list shows with its retry: never a total of 0 that reads as
    // "no passes today".
    void failedLoadsStayFailures()
    {
        routes().answerFailure(QStringLiteral("Yetkisiz işlem"), 403);
        auto log = awaitOutcome(GecisKontrolProvider().turnikeGecisler({}));
        QVERIFY(log.value && log.value->failed());
        QCOMPARE(log.value->failure->message, std::optional<QString>("Yetkisiz işlem"));
        auto extra = awaitOutcome(GecisKontrolProvider().turnikeGecislerExtraFiltre({}));
        QVERIFY(extra.value && extra.value->failed());
        auto member = awaitOutcome(GecisKontrolProvider().prodfilTurnikeGecisler({}, "m1"));
        QVERIFY(member.value && member.value->failed());
        auto turnstiles = awaitOutcome(TurnstileApi().getAllTurnstile());
        QVERIFY(turnstiles.value && turnstiles.value->failed());
        QVERIFY(turnstiles.value->turnikeler.isEmpty());
        QCOMPARE(turnstiles.value->failure->message, std::optional<QString>("Yetkisiz işlem"));

        // A server that cannot be reached fails the same way.
        closeRoutes();
        auto &context = core::AppContext::instance();
        context.primaryApiUrl = QStringLiteral("http://127.0.0.1:1/api");
        context.backupApiUrl = context.primaryApiUrl;
        auto unreachable = awaitOutcome(GecisKontrolProvider().turnikeGecisler({}));
        QVERIFY(unreachable.value && unreachable.value->failed());
        QVERIFY(unreachable.value->failure->isConnectionError);
    }

    void passRecordNesting()
    {
        const QJsonObject item = json(R"({
            "objectId":"p1","direction":"in","onError":false,"userPackId":"up2",
            "branchName":"Merkez","createdAt":"2026-03-01T09:15:00.000Z",
            "person":{"__type":"Pointer","objectId":"m1"},
            "personData":{"objectId":"m1","nameSurname":"Ayşe Kaya"},
            "turnstile":"t1","turnsitledata":{"objectId":"t1","nameSurname":"Ön Kapı"},
            "device":{"objectId":"d1"},
            "createdUser":null,"createdUserData":{"objectId":"s1"},
            "packetData":{"ignored":true},
            "data":{"name":"Ayşe","avatar":"a.png","deviceName":"Ön","error_message":"",
                    "packets":[{"packId":"up1","name":"Aylık"},{"packId":"up2","name":"Yıllık"}]}
        })");
        const ServerRecord record = passRecord(item);
        QCOMPARE(record.className(), QStringLiteral("GymTurnstilePass"));
        const QJsonObject person = record.get("person").toObject();
        QCOMPARE(person.value("__className").toString(), QStringLiteral("_User"));
        QCOMPARE(person.value("nameSurname").toString(), QStringLiteral("Ayşe Kaya"));
        const QJsonObject turnstile = record.get("turnstile").toObject();
        QCOMPARE(turnstile.value("__className").toString(), QStringLiteral("_User"));
        QCOMPARE(turnstile.value("nameSurname").toString(), QStringLiteral("Ön Kapı"));
        // Set but without its companion map; null with one.
        QVERIFY(record.get("device").isNull());
        QVERIFY(record.get("createdUser").isNull());
        // Everything else stays as sent.
        QCOMPARE(record.get("branchName").toString(), QStringLiteral("Merkez"));
        QCOMPARE(record.get("packetData").toObject(), json(R"({"ignored":true})"));

        const TurnikeGecis pass = TurnikeGecis::read(record);
        QVERIFY(pass.isEntry());
        QCOMPARE(pass.personId, QStringLiteral("m1"));
        QCOMPARE(pass.personName, QStringLiteral("Ayşe Kaya"));
        QCOMPARE(pass.turnstileName, QStringLiteral("Ön Kapı"));
        QCOMPARE(pass.packageName, QStringLiteral("Yıllık"));
        QCOMPARE(pass.avatar, QStringLiteral("a.png"));
        QCOMPARE(pass.createdAt, QDateTime(QDate(2026, 3, 1), QTime(9, 15), Qt::UTC).toLocalTime());

        // A refused attempt without people: the display data names it.
        const TurnikeGecis refused = TurnikeGecis::read(passRecord(json(R"({
            "direction":"in","onError":true,"person":null,"personData":{"nameSurname":"Eski"},
            "userPackId":"x",
            "data":{"name":"Mehmet","deviceName":"Arka","error_message":"Paket yok",
                    "packets":[{"packId":"up1","name":"Aylık"}]}})")));
        QVERIFY(refused.onError);
        QCOMPARE(refused.personName, QStringLiteral("Mehmet"));
        QCOMPARE(refused.turnstileName, QStringLiteral("Arka"));
        QCOMPARE(refused.errorMessage, QStringLiteral("Paket yok"));
        QVERIFY(refused.packageName.isEmpty());
        QVERIFY(!refused.createdAt.isValid());
    }

    void wireHelpers()
    {
        QCOMPARE(encodeQuery({{"a", "1"}, {"b", std::nullopt}, {"c", QString()}, {"d e", "ş&"}}),
                 QStringLiteral("a=1&b&c=&d%20e=%C5%9F%26"));
        QCOMPARE(withQuery(QStringLiteral("x?to-proxy=1"), {{"k", "v"}}),
                 QStringLiteral("x?to-proxy=1&k=v"));
        QCOMPARE(withQuery(QStringLiteral("x"), {}), QStringLiteral("x"));
        QCOMPARE(withId(QStringLiteral("sil/"), QStringLiteral("a/b c")),
                 QStringLiteral("sil/a%2Fb%20c"));
        QCOMPARE(isoText(QDateTime(QDate(2026, 3, 1), QTime(23, 59, 59, 999))),
                 QStringLiteral("2026-03-01T23:59:59.999"));
        QCOMPARE(isoText(QDateTime(QDate(2026, 3, 1), QTime(6, 0), Qt::UTC)),
                 QStringLiteral("2026-03-01T06:00:00.000Z"));
        QCOMPARE(isoText(QDateTime()), QString());
    }
};

QTEST_MAIN(TestTurnikeApi)
#include "tst_turnike_api.moc"
