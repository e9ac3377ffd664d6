// What the two session clients put on the wire, against a recording peer: queries in their key
// order with empty values left out, fixed body values, null occurrence keys, the refusal paths
// (R/W raise and log, P and the session client hand back), the report pages and the breakdown
// without its record identifier, which sends nothing.
#include "module/tavelo/api/seans_api.h"
#include "module/tavelo/api/tavelo_api.h"
#include "support/client_wire_test.h"
#include "support/log_capture.h"

#include <QJsonArray>
#include <QTest>
#include <memory>

using namespace tavelo;
using testsupport::awaitOutcome;
using testsupport::RecordedCall;

// Runs the two clients against the recording peer, one case per group of calls. Each case builds
// its own client and reads either the request that sent() captured or the result that
// awaitOutcome() collected. An answer chosen through routes() holds for the calls after it until
// another is chosen, so a case sets it before the call it is meant for.
class TestTaveloApi : public testsupport::ClientWireTest
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each case and skips the case when the check here fails, so no
    // client is called without a recorder in place.
    void init() { QVERIFY(recordCalls()); }

    void calendarAndFilters()
    {
        TaveloApi api;
        RecordedCall call = sent(api.getDersler({}));
        QCOMPARE(call.path, QStringLiteral("tavelo/takvim/seanslar"));
        QCOMPARE(call.query, QString());
        // Designated initializers must follow the order in which the fields are declared. The null
        // coachId is the one that has to vanish from the query.
        call = sent(api.getDersler({.branch = "b1",
                                    .coachId = QString(),
                                    .odaId = "o1",
                                    .startDate = "2025-03-14T09:00:00.000",
                                    .endDate = "2025-03-29T09:00:00.000",
                                    .gosterim = "aktif"}));
        // The colons of the times are percent-encoded, while their dashes and dots go out as they
        // are.
        QCOMPARE(call.query,
                 QStringLiteral("branch=b1&odaId=o1&startDate=2025-03-14T09%3A00%3A00."
                                "000&endDate=2025-03-29T09%3A00%3A00.000&gosterim=aktif"));
        // The branch value "hepsi" is not sent as a filter: it gives the same empty query as a
        // null branch does for the rooms below.
        QCOMPARE(sent(api.getAntrenorler(QStringLiteral("hepsi"))).query, QString());
        QCOMPARE(sent(api.getOdalar(QString())).query, QString());
        call = sent(api.getAntrenorler(QStringLiteral("b1")));
        QCOMPARE(call.path, QStringLiteral("tavelo/antrenorler"));
        QCOMPARE(call.query, QStringLiteral("branch=b1"));
        QCOMPARE(sent(api.getSubeler()).path, QStringLiteral("branch"));
        QCOMPARE(sent(api.getHizmetler("k1")).path, QStringLiteral("tavelo/hizmet/liste/k1"));
    }

    void fixedBodyValues()
    {
        TaveloApi api;
        // With no branches given, the key still goes out as an empty string. QJsonValue(QString())
        // is a string value, not a JSON null, unlike the branch of hizmetEkle below.
        RecordedCall call = sent(api.kategoriEkle("Yoga", "grup", true, {}));
        QCOMPARE(call.bodyKeys, (QStringList{"name", "type", "showOnline", "branch"}));
        QCOMPARE(call.body.value("branch"), QJsonValue(QString()));
        call = sent(api.hizmetEkle("k1", {.name = "Reformer"}));
        // A missing key would read as undefined, for which isNull() is false, so this also proves
        // that the key is present.
        QVERIFY(call.body.value("branch").isNull());
        QVERIFY(call.body.value("mazeretSaat").isNull());
        call = sent(api.odaEkle("Salon", "b1", true));
        // The raw text is searched because the flag has to travel as the number 1, not as true.
        QVERIFY(call.rawBody.contains("\"ayniAndaTekSeans\":1"));
        // Only the title is set, yet all 23 keys are sent; the loops below pin the values of 13 of
        // them.
        call = sent(api.rutinDersOlustur({.title = "Sabah"}));
        QCOMPARE(call.bodyKeys.size(), 23);
        for (const char *key : {"isOnline", "useCreditNow", "gelmeyenMazeretVarsaKullan",
                                "autoClosed", "autoUseCredit", "mobilMazeret"})
            QCOMPARE(call.body.value(key), QJsonValue(true));
        for (const char *key : {"useCategoryPack", "mobileJoin"})
            QCOMPARE(call.body.value(key), QJsonValue(false));
        for (const char *key : {"mobileJoinMinClock", "mobileJoinMaxClock", "mobilMazeretLimit",
                                "description", "studio_id"})
            QCOMPARE(call.body.value(key), QJsonValue(QString()));
    }

    void checkedPathsRaiseAndLog()
    {
        TaveloApi api;
        routes().answerFailure(QStringLiteral("Kategori kullanımda"));
        testsupport::LogCapture log;
        // One refusal raises the server's message unchanged and logs it twice, under two different
        // prefixes.
        const auto refused = awaitOutcome(api.kategoriSil("k1"));
        QVERIFY(refused.finished);
        QCOMPARE(refused.thrown, QStringLiteral("Kategori kullanımda"));
        QVERIFY(log.contains("Kategori silme hatası: Kategori kullanımda"));
        QVERIFY(log.contains("Kategori silme API hatası: Kategori kullanımda"));
        // P hands the refusal back unchanged.
        const auto passed = awaitOutcome(api.rutinDersGuncelle("r1", {}));
        // QVERIFY leaves the case on failure, so the value is read only when nothing was thrown.
        QVERIFY(!passed.thrown);
        QVERIFY(!passed.value->success);
        QCOMPARE(passed.value->message, QStringLiteral("Kategori kullanımda"));

        routes().answerSuccess();
        // Emptied so that the success line can only come from the next call.
        log.clear();
        QVERIFY(!awaitOutcome(api.kategoriSil("k1")).thrown);
        QVERIFY(log.contains("Kategori başarıyla silindi: k1"));
    }

    void occurrenceKeys()
    {
        SeansApi api;
        // A one-off session has an id and a day but no weeklyId, which must reach the body as null
        // rather than be dropped. The day is written with milliseconds and no zone: 18:30 becomes
        // 18:30:00.000.
        const SeansKimlik oneOff{.id = "s1", .day = QDateTime(QDate(2025, 3, 4), QTime(18, 30))};
        RecordedCall call = sent(api.katildiYap("m1", oneOff));
        QCOMPARE(call.path, QStringLiteral("tavelo/seans/katildi-yap"));
        QCOMPARE(call.bodyKeys, (QStringList{"customerId", "id", "weeklyId", "day"}));
        QVERIFY(call.body.value("weeklyId").isNull());
        QCOMPARE(call.body.value("day").toString(), QStringLiteral("2025-03-04T18:30:00.000"));
        call = sent(api.mazeretEkle("m1", oneOff, "hasta"));
        QCOMPARE(call.body.value("mesaj").toString(), QStringLiteral("hasta"));
        // The caller never passes isFreeExec, nor refund below; the client adds both as true.
        QCOMPARE(call.body.value("isFreeExec"), QJsonValue(true));
        call = sent(api.derstenCikart("m1", oneOff));
        QCOMPARE(call.body.value("refund"), QJsonValue(true));
        call = sent(api.dersIptal(oneOff, "kapalı"));
        QCOMPARE(call.bodyKeys, (QStringList{"id", "weeklyId", "day", "message"}));
        call = sent(api.getSeansDetay({.weeklyId = "w1"}));
        // Unlike the calendar filters, empty occurrence keys stay in the query as bare names
        // without an equals sign.
        QCOMPARE(call.query, QStringLiteral("id&weeklyId=w1&day"));
        call = sent(api.getYeniSeansHazirla("b1", "c1", true));
        // The query order is not the argument order: the flag passed last comes first, and the
        // coach precedes the branch.
        QCOMPARE(call.query, QStringLiteral("isPt=true&coachId=c1&branchId=b1"));
        call = sent(api.seansGuncelle(oneOff, {.userLimit = 8}));
        QCOMPARE(call.method, QByteArray("PATCH"));
        // One changed field still sends the full set of 11 keys.
        QCOMPARE(call.bodyKeys.size(), 11);
        QCOMPARE(call.body.value("userLimit").toInt(), 8);

        routes().answerFailure(QStringLiteral("Kontenjan dolu"));
        const auto refused = awaitOutcome(api.katilimciEkle("m2", oneOff));
        QVERIFY(!refused.thrown);
        QCOMPARE(refused.value->message, QStringLiteral("Kontenjan dolu"));
    }

    void reports()
    {
        TaveloApi api;
        const ReportPage page{0, 0, "2025-03-01T00:00:00.000", "2025-03-31T23:59:59.999"};
        RecordedCall call = sent(api.getDemoKatilimciRaporu(page));
        QCOMPARE(call.path, QStringLiteral("tavelo/report/demo-katilimcilar"));
        // Zero counts as a value, so limit and skip are sent even when both are 0.
        QVERIFY(call.query.startsWith(QStringLiteral("limit=0&skip=0&startDate=")));
        call = sent(api.getAntrenorSeansKatilimciRaporu("seansDokum", page));
        QCOMPARE(call.path,
                 QStringLiteral("tavelo/report/antrenor-seans-katilimci-dokumu/seansDokum"));

        // This case has already sent requests, so the count is compared with its value just before
        // the call, not with zero.
        const int before = routes().count();
        const auto missing = awaitOutcome(api.getAntrenorSeansKatilimciRaporu(QString(), page));
        QVERIFY(missing.thrown);
        QCOMPARE(routes().count(), before);
    }
};

QTEST_MAIN(TestTaveloApi)
#include "tst_tavelo_api.moc"
