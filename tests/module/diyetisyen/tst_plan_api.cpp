// The nutrition plan and body measurement clients on the wire: each call's method, path, query
// and body keys, the values' forms (amounts as text, "puan" a number, "grupAdi" empty), a
// refusal handed back as a failure, no request for a missing path identifier; then the plan
// client against the stand-in.
#include "module/diyetisyen/api/diyetisyen_plan_api.h"
#include "module/diyetisyen/model/plan_form.h"
#include "support/client_wire_test.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QTest>
#include <functional>

using namespace diyetisyen;
using testsupport::RecordedCall;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

// Prefix of every plan path in the table below. The measurement calls live under diyetisyen/olcum/
// instead, so their rows spell the whole path out.
const QString kPaBase = QStringLiteral("diyetisyen/beslenme/plan/");

// One row per client call: a label, a callable that makes the call, then the expected method,
// path, query and body keys. The calls are wrapped in lambdas so that building the table sends
// nothing; a request starts only when a row's callable is run. A new client method needs its own
// row here to be covered.
QList<testsupport::WireOperation> paOperations()
{
    // The food rows capture these two arrays by value. They are locals, and the lambdas run after
    // this function has returned, so a capture by reference would dangle.
    const QJsonArray added{
        QJsonObject{{"ogunId", "m1"}, {"groupId", "g1"}, {"portionId", "p1"}, {"amount", "2.5"}}};
    const QJsonArray changed{QJsonObject{{"itemId", "i1"}, {"portionId", "p1"}, {"amount", "1.5"}}};
    return {
        {"plans",
         [] { return DiyetisyenProfilPlanApi().profilPlanlari("u1"); },
         "GET",
         kPaBase + "profil-planlar/u1",
         "",
         {}},
        {"detail",
         [] { return DiyetisyenProfilPlanApi().profilPlanDetay("p1"); },
         "GET",
         kPaBase + "profil-plan/p1",
         "",
         {}},
        {"prepare",
         [] { return DiyetisyenProfilPlanApi().profilPlanHazirla("u1"); },
         "GET",
         kPaBase + "profil-yeni-plan-hazirla/u1",
         "",
         {}},
        {"create",
         [] {
             // An untouched form must still yield all 21 keys listed for this row, so blank fields
             // are sent rather than dropped. The user id goes into the body here, not into the
             // path.
             PlanFormValues v = emptyPlanForm();
             return DiyetisyenProfilPlanApi().profilPlanOlustur(creationBody(v, "u1"));
         },
         "POST",
         kPaBase + "profil-yeni-plan-kaydet",
         "",
         {"name",          "gunlukPlan", "startDate",    "userId",           "olcumId",
          "age",           "gender",     "height",       "weight",           "targetWeight",
          "goal",          "mealCount",  "durationSays", "dietType",         "cuisinePreference",
          "activityLevel", "jobType",    "waterIntake",  "healthConditions", "preferences",
          "description"}},
        {"update",
         [] {
             // The plan given here holds nothing but a name, yet 12 keys are expected. Keys that
             // belong to creation alone, such as startDate, userId, olcumId and mealCount, are not
             // among them. The plan id travels in the path.
             return DiyetisyenProfilPlanApi().profilPlanGuncelle(
                 updateBody(updateFormFromPlan({{"name", "x"}})), "p1");
         },
         "PATCH",
         kPaBase + "profil-plan-guncelle/p1",
         "",
         {"name", "gunlukPlan", "targetWeight", "goal", "dietType", "cuisinePreference",
          "activityLevel", "jobType", "waterIntake", "healthConditions", "preferences",
          "description"}},
        {"add food",
         [added] { return DiyetisyenProfilPlanApi().planBesinEkle(added, "f1", "p1"); },
         "POST",
         kPaBase + "profil-plan-besin-ekle",
         "",
         {"definedItems", "foodId", "planId"}},
        {"change food",
         [changed] { return DiyetisyenProfilPlanApi().planBesinGuncelle(changed); },
         "PATCH",
         kPaBase + "profil-plan-besin-guncelle",
         "",
         {"definedItems"}},
        {"remove food",
         [] {
             // A list of ids becomes one itemIdList parameter per id, in the order given, and not
             // a single joined value.
             return DiyetisyenProfilPlanApi().planBesinSil({"i1", "i2"});
         },
         "DELETE",
         kPaBase + "profil-plan-besin-cikart",
         "itemIdList=i1&itemIdList=i2",
         {}},
        {"add day",
         [] { return DiyetisyenProfilPlanApi().planGrupEkle("p1"); },
         "POST",
         kPaBase + "profil-plan-grup-ekle",
         "",
         {"grupAdi", "planId"}},
        {"day before",
         [] { return DiyetisyenProfilPlanApi().oncesineGunEkle("g1", "p1", 2); },
         "POST",
         kPaBase + "profil-plan-oncesine-grup-ekle",
         "",
         {"groupId", "planId", "sira"}},
        {"day after",
         [] { return DiyetisyenProfilPlanApi().sonrakinaGunEkle("g1", "p1", 2); },
         "POST",
         kPaBase + "profil-plan-sonrasina-grup-ekle",
         "",
         {"groupId", "planId", "sira"}},
        {"delete day",
         [] { return DiyetisyenProfilPlanApi().planGrubuSil("g1", "p1"); },
         "DELETE",
         kPaBase + "profil-plan-grup-sil",
         "groupId=g1&planId=p1",
         {}},
        {"cancel",
         [] { return DiyetisyenProfilPlanApi().profilPlanIptal("p1"); },
         "DELETE",
         kPaBase + "profil-plan-iptal/p1",
         "",
         {}},
        {"prepare completion",
         [] { return DiyetisyenProfilPlanApi().profilPlanTamamlaHazirla("p1"); },
         "GET",
         kPaBase + "profil-plan-tamamla-hazirla/p1",
         "",
         {}},
        {"complete",
         [] { return DiyetisyenProfilPlanApi().profilPlanTamamla("76,5", "", "o1", "p1", 4.5); },
         "POST",
         kPaBase + "profil-plan-tamamla/p1",
         "",
         {"kilo", "mesaj", "olcumId", "puan"}},
        {"start date",
         [] { return DiyetisyenProfilPlanApi().profilPlanBaslamaDegistir("p1", "2026-01-30"); },
         "PATCH",
         kPaBase + "profil-plan-baslama-tarih-degistir/p1",
         "",
         {"startDate"}},
        {"measurements",
         [] { return VucutOlcumleriProvider().getOlcumler("u1"); },
         "GET",
         "diyetisyen/olcum/list/u1",
         "",
         {}},
        {"add measurement",
         [] {
             // The user id is part of the path, so the body holds just the keys of the map passed
             // in.
             return VucutOlcumleriProvider().addOlcum("u1", {{"boy", "170"}});
         },
         "POST",
         "diyetisyen/olcum/ekle/u1",
         "",
         {"boy"}},
        {"change measurement",
         [] {
             // Unlike adding, a change is addressed by the measurement's own id (o1) and not by
             // the user's (u1).
             return VucutOlcumleriProvider().updateOlcum("o1", {{"boy", "170"}});
         },
         "PUT",
         "diyetisyen/olcum/guncelle/o1",
         "",
         {"boy"}},
        {"delete measurement",
         [] { return VucutOlcumleriProvider().deleteOlcum("o1"); },
         "DELETE",
         "diyetisyen/olcum/sil/o1",
         "",
         {}},
    };
}

} // namespace

// The first test looks at the requests themselves through recorded calls and prepared answers; the
// second sends the same client's calls to a running server and checks what comes back.
class TestPlanApi : public testsupport::ClientWireTest
{
    Q_OBJECT

private slots:
    // The ordinary calls come first and the failure answer is set up after them, so that the wire
    // checks do not run against a refusal.
    void everyCallOnTheWire()
    {
        // Recording has to be in place before the first call, since everything below reads what
        // was recorded.
        QVERIFY(recordCalls());
        checkOnTheWire(paOperations());
        // The table names body keys but not their values, so the value forms that matter are
        // checked on separate calls from here on. The comparison is with an empty string: a null
        // or an absent grupAdi would not be equal to it.
        const RecordedCall day = sent(DiyetisyenProfilPlanApi().planGrupEkle("p1"));
        QCOMPARE(day.body["grupAdi"], QJsonValue(QString()));
        const RecordedCall done =
            sent(DiyetisyenProfilPlanApi().profilPlanTamamla(" 76 ", "m", "o1", "p1", 4.5));
        // JSON types are strict here: a score sent as the text "4.5" would fail isDouble(), and a
        // weight sent as the number 76 would fail isString().
        QVERIFY(done.body["puan"].isDouble());
        QVERIFY(done.body["kilo"].isString());
        const RecordedCall food = sent(DiyetisyenProfilPlanApi().planBesinEkle(
            {QJsonObject{{"ogunId", "m"}, {"groupId", "g"}, {"portionId", "p"}, {"amount", "2.5"}}},
            "f", "p1"));
        // QJsonValue compares type as well as content, so the number 2.5 would not match the text
        // "2.5".
        QCOMPARE(food.body["definedItems"][0]["amount"], QJsonValue("2.5"));
        // A refusal comes back as a failure with the server's text.
        routes().answerFailure("Plan bulunamadı");
        // The refusal has to arrive as an ordinary result whose success flag is false, with the
        // call itself finished.
        const auto refused =
            testsupport::awaitOutcome(DiyetisyenProfilPlanApi().profilPlanDetay("p1"));
        QVERIFY(refused.finished && refused.value && !refused.value->success);
        // value_or turns an absent message into an empty text, so that case shows up as a failed
        // comparison instead of reading an empty optional.
        QCOMPARE(refused.value->message.value_or(QString()), QStringLiteral("Plan bulunamadı"));
        // No identifier for the path: nothing is sent.
        const int before = routes().count();
        // Both forms of a missing identifier are tried: a lone blank here and an empty text below.
        // Each must come back as a failure, and the unchanged call count shows that neither
        // reached the wire.
        QVERIFY(!testsupport::awaitOutcome(DiyetisyenProfilPlanApi().profilPlanDetay(" "))
                     .value->success);
        QVERIFY(
            !testsupport::awaitOutcome(VucutOlcumleriProvider().deleteOlcum("")).value->success);
        QCOMPARE(routes().count(), before);
    }

    // The counts and ids used here belong to the data the server starts with, so a change to that
    // data has to be matched here.
    void againstTheStandin()
    {
        StandinFixture standin;
        QVERIFY2(standin.start(), qPrintable(standin.errorString()));
        auto app = SignedInApp::withServer(standin, Staff::admin(),
                                           {.userId = StandinFixture::kAdminUserId});
        QVERIFY2(app->isReady(), qPrintable(app->errorString()));
        const auto plans =
            testsupport::awaitOutcome(DiyetisyenProfilPlanApi().profilPlanlari("musteri002"));
        QVERIFY(plans.value && plans.value->success);
        QCOMPARE(plans.value->items.size(), 3);
        // Checks that the list entries come back as BeslenmePlan objects, not merely that there
        // are three of them.
        QCOMPARE(plans.value->items.first().className(), QStringLiteral("BeslenmePlan"));
        const auto detail =
            testsupport::awaitOutcome(DiyetisyenProfilPlanApi().profilPlanDetay("planEmreAktif"));
        QVERIFY(detail.value && detail.value->success);
        QCOMPARE(detail.value->result["planGroups"].toArray().size(), 3);
        // Adding a day changes the plan, so this comes after its three day groups were counted.
        const auto before = testsupport::awaitOutcome(
            DiyetisyenProfilPlanApi().oncesineGunEkle("planEmreAktifG2", "planEmreAktif", 2));
        QVERIFY(before.value && before.value->success);
        // The id is not blank, so the request does go out and the refusal is the server's own.
        // Only one word of its message is compared, which leaves the rest of the wording free.
        const auto refused =
            testsupport::awaitOutcome(DiyetisyenProfilPlanApi().profilPlanIptal("yok"));
        QVERIFY(refused.value && !refused.value->success);
        QVERIFY(refused.value->message.value_or(QString()).contains("bulunamadı"));
    }
};

QTEST_MAIN(TestPlanApi)
#include "tst_plan_api.moc"
