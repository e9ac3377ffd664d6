// The training plan clients on the wire: every operation's method, path under the module path of
// its mode, query and body keys in order; a copy without a type sends "type" null; an empty
// identifier bound for a path sends nothing. Against the stand-in: a member plan made from a
// template reads back with the template's days.

#include "module/antreman/api/antreman_plan_api.h"
#include "module/antreman/model/plan_document.h"
#include "support/client_wire_test.h"

#include <QJsonArray>
#include <QTest>
#include <functional>

using core::RestResult;
using namespace antreman;
using testsupport::awaitOutcome;
using testsupport::RecordedCall;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::WireOperation;

namespace {

// A sample exercise row shared by the add and update operations. Only two of the row's optional
// values are filled in, and the expected body keys are just those two between "hareketId" and
// "sira".
core::OrderedJsonObject rowBodyOf()
{
    return rowBody(QStringLiteral("h1"), false, {.setSayisi = "3", .tekrarSayisi = "12"}, 1).body;
}

// The editing operations of `api`, whose paths start with `path`.
QList<WireOperation> editing(AntremanDuzenlemeApi &api, const QString &path)
{
    // Each entry holds a name, the call, the method, the path, the query and the body keys in the
    // order they are sent. The calls capture the client by reference, so it must outlive the list.
    // In "getGrupHareketleri" the identifier "g/1" must arrive as "g%2F1"; a bare slash would
    // split it into two path segments.
    return {
        {"getPlanInfo",
         [&api] { return api.getPlanInfo("p1"); },
         "GET",
         path + "antreman-plani/p1",
         "",
         {}},
        {"getWorkoutGroups",
         [&api] { return api.getWorkoutGroups("p1"); },
         "GET",
         path + "plan-gruplari/p1",
         "",
         {}},
        {"getGrupHareketleri",
         [&api] { return api.getGrupHareketleri("p1", "g/1"); },
         "GET",
         path + "plan-grup-hareketleri/p1/g%2F1",
         "",
         {}},
        {"createWorkoutGroup",
         [&api] { return api.createWorkoutGroup("p1", "A"); },
         "POST",
         path + "plan-grup-olustur/p1",
         "",
         {"name"}},
        {"addExerciseToGroup",
         [&api] { return api.addExerciseToGroup("p1", "g1", rowBodyOf()); },
         "POST",
         path + "plan-grup-hareket-ekle/p1/g1",
         "",
         {"hareketId", "setSayisi", "tekrarSayisi", "sira"}},
        {"updateExercise",
         [&api] { return api.updateExercise("r1", rowBodyOf()); },
         "PATCH",
         path + "plan-grup-hareket-guncelle/r1",
         "",
         {"hareketId", "setSayisi", "tekrarSayisi", "sira"}},
        {"updateExerciseOrder",
         [&api] {
             // The identifiers are given in their new order, r2 before r1. Here only the "rows"
             // key is compared; the positions inside are checked in editingOnTheWire().
             return api.updateExerciseOrder(orderBody({"r2", "r1"}));
         },
         "POST",
         path + "plan-grup-hareket-sira-guncelle",
         "",
         {"rows"}},
        {"deleteExercise",
         [&api] { return api.deleteExercise("r1"); },
         "DELETE",
         path + "plan-grup-hareket-sil/r1",
         "",
         {}},
        {"deleteWorkoutGroup",
         [&api] { return api.deleteWorkoutGroup("g1"); },
         "DELETE",
         path + "plan-grup-sil/g1",
         "",
         {}},
        {"updateGroupName",
         [&api] { return api.updateGroupName("g1", "B"); },
         "PATCH",
         path + "plan-grup-ad-degistir/g1",
         "",
         {"name"}},
        {"planGrupKopyala",
         [&api] { return api.planGrupKopyala("p1", "g1", "C"); },
         "POST",
         path + "plan-grup-kopyala/p1/g1",
         "",
         {"name"}},
        {"planGuncelle",
         [&api] {
             // The order of the arguments is not the order on the wire: "3" is passed ahead of the
             // level and the goal, but "haftadaKacGun" is sent after "hedef" and "seviye".
             return api.planGuncelle("p1", planInfoBody(true, "A", "3", seviyeList().first(),
                                                        hedefList().first(), std::nullopt)
                                               .body);
         },
         "PATCH",
         path + "plan-guncelle/p1",
         "",
         {"name", "hedef", "seviye", "haftadaKacGun", "cinsiyet"}},
        {"planSil", [&api] { return api.planSil("p1"); }, "DELETE", path + "plan-sil/p1", "", {}},
        {"planKopyala",
         [&api] { return api.planKopyala("p1", "D"); },
         "POST",
         path + "plan-kopyala/p1",
         "",
         {"name", "type"}},
    };
}

// Runs one client call to its end and gives its result. The checks sit in a lambda because QVERIFY
// expands to a plain return, which a function returning a value cannot contain.
RestResult run(QCoro::Task<RestResult> task)
{
    const auto outcome = awaitOutcome(std::move(task));
    [&] {
        QVERIFY2(outcome.finished, "no answer in time");
        QVERIFY(!outcome.thrown);
    }();
    // A call that gave no value becomes a failed result, so callers can read it without a further
    // check. A timeout cannot pass as an expected refusal, because the lambda has already recorded
    // the test as failed.
    return outcome.value.value_or(RestResult::failure(QStringLiteral("no answer")));
}

} // namespace

class TestAntremanPlanApi : public testsupport::ClientWireTest
{
    Q_OBJECT

private slots:
    void editingOnTheWire_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("path");
        QTest::newRow("member plan") << "profil"
                                     << "antreman/profil/";
        QTest::newRow("template") << "sablon"
                                  << "antreman/sablon/";
        // Only "profil" selects the member path. An unknown mode such as "x" is not refused but
        // goes to the template path.
        QTest::newRow("any other mode") << "x"
                                        << "antreman/sablon/";
    }
    void editingOnTheWire()
    {
        QFETCH(QString, mode);
        QFETCH(QString, path);
        // Recording has to be on before the first client call, since both the operation checks and
        // the route count below read what it collected.
        QVERIFY(recordCalls());
        AntremanDuzenlemeApi api(mode);
        checkOnTheWire(editing(api, path));
        // The key has to be present and null, so leaving it out of the body would fail here.
        const RecordedCall copy = sent(api.planKopyala("p1", "D"));
        QVERIFY(copy.body.contains("type") && copy.body.value("type").isNull());
        const RecordedCall mobile = sent(api.planKopyala("p1", "D", "mobile"));
        QCOMPARE(mobile.body.value("type").toString(), QStringLiteral("mobile"));
        const RecordedCall order = sent(api.updateExerciseOrder(orderBody({"r2", "r1"})));
        // Positions start at 1 and follow the order given: r2, r1 becomes [{"r2": 1}, {"r1": 2}].
        // Each row has its own object, so the array keeps the sequence.
        QCOMPARE(order.body.value("rows").toArray(),
                 (QJsonArray{QJsonObject{{"r2", 1}}, QJsonObject{{"r1", 2}}}));

        // The number of recorded calls is taken before the refusals and compared after them. A
        // failed result alone would not show that nothing was sent.
        const int before = routes().count();
        QVERIFY(!run(api.getGrupHareketleri("p1", QString())).success);
        // An identifier of blanks is refused just like an empty one.
        QVERIFY(!run(api.deleteExercise(QStringLiteral(" "))).success);
        QVERIFY(!run(api.planSil(QString())).success);
        QCOMPARE(routes().count(), before);
    }

    void listsAndCreationOnTheWire()
    {
        QVERIFY(recordCalls());
        // The temporary client lives until the end of the full expression, and sent() completes
        // the call within it. Keeping the task and awaiting it in a later statement would outlive
        // the client.
        RecordedCall call = sent(AntremanProfilePlanApi().getAntremanPlnalari("m1"));
        QCOMPARE(call.path, QStringLiteral("antreman/profil/antreman-planlari/m1"));
        call = sent(AntremanProfilePlanApi().sablonPlanlar());
        QCOMPARE(call.path, QStringLiteral("antreman/profil/sablon-planlar"));
        call = sent(AntremanProfilePlanApi().createWorkoutPlan("m1", {}));
        QCOMPARE(call.path, QStringLiteral("antreman/profil/plan-olustur/m1"));
        // The limit comes first in the call and the skip second, while the query has them the
        // other way round: (30, 60) is sent as "skip=60&limit=30".
        call = sent(AntremanSablonPlanApi().ozelSablonlar(30, 60));
        QCOMPARE(call.path, QStringLiteral("antreman/sablon/ozel-antreman-planlari"));
        QCOMPARE(call.query, QStringLiteral("skip=60&limit=30"));
        // Zeros are sent like other numbers; neither parameter is dropped from the query.
        call = sent(AntremanSablonPlanApi().mobilSablonlar(0, 0));
        QCOMPARE(call.path, QStringLiteral("antreman/sablon/mobil-antreman-planlari"));
        QCOMPARE(call.query, QStringLiteral("skip=0&limit=0"));
        call = sent(AntremanSablonPlanApi().createOzelSablonPlan({}));
        QCOMPARE(call.path, QStringLiteral("antreman/sablon/plan-olustur"));
        call = sent(AntremanSablonPlanApi().createMobilSablonPlan({}));
        QCOMPARE(call.path, QStringLiteral("antreman/sablon/mobil-plan-olustur"));
    }

    void memberPlanFromTemplate()
    {
        auto app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(app->isReady(), qPrintable(app->errorString()));
        NewPlanForm form;
        form.name = QStringLiteral("Yeni plan");
        form.yas = QStringLiteral("30");
        form.haftadaKacGun = QStringLiteral("3");
        form.seviye = seviyeList().first();
        form.hedef = hedefList().last();
        form.startDate = QDate::currentDate();
        form.expiryDate = QDate::currentDate().addDays(30);
        form.sablonPlanId = QStringLiteral("sablonKuvvet");
        const RestResult created = run(
            AntremanProfilePlanApi().createWorkoutPlan("musteri001", newPlanBody(form, true).body));
        QVERIFY2(created.success, qPrintable(created.messageOr({})));
        // The new plan's identifier is taken from the reply, and each later read of the plan uses
        // it.
        const QString planId = created.result.toObject().value("objectId").toString();
        AntremanDuzenlemeApi api(QStringLiteral("profil"));
        const RestResult days = run(api.getWorkoutGroups(planId));
        // Also guards the next step: a wrong size ends the test here, before first() is called on
        // a list that might be empty.
        QCOMPARE(days.results.size(), 1);
        const RestResult rows = run(api.getGrupHareketleri(
            planId, days.results.first().toObject().value("objectId").toString()));
        // The rows belong to the copied day, found by the identifier the new plan gave it and not
        // by the template's own.
        QCOMPARE(rows.results.size(), 3);
        QCOMPARE(run(api.getPlanInfo(planId)).result.toObject().value("cinsiyet").toString(),
                 QStringLiteral("kadin"));
        // A template is no member plan.
        QVERIFY(!run(api.getPlanInfo(QStringLiteral("sablonKuvvet"))).success);
    }
};

// No widgets are used, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestAntremanPlanApi)
#include "tst_antreman_plan_api.moc"
