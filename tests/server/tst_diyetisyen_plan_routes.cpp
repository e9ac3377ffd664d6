// The nutrition plan and body measurement stand-in routes: who may call them, a plan composed
// from a member's measurement (days × meal kinds × a protein, a carbohydrate and a fat source,
// contraindicated foods passed over) whose days meet the member's energy and macronutrient
// targets, refusals that write nothing, day insertion and removal keeping the order, settings,
// cancellation and read-only completed plans.
#include "support/route_refusals.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QTest>
#include <array>
#include <cmath>
#include <functional>

using namespace testsupport;

namespace {

// The account whose store the tests read and write directly, next to the HTTP calls that m_admin
// sends.
const QString kDemo = StandinFixture::kDemoAccountNo;
// Ends with a slash, so route names are appended to it bare. The measurement routes lie outside
// this prefix and are written out in full.
const QString kPlan = QStringLiteral("diyetisyen/beslenme/plan/");

// A request the creation route accepts, for a member who has one measurement and no active plan.
// The refusal table and both composing tests start from it and change only what they are about, so
// a value that stops being valid here fails them all. durationSays travels as a text, unlike the
// other numbers.
QJsonObject creationBody()
{
    QJsonObject health;
    health["hypertension"] = false;
    // The condition that creationComposesTheDays looks for: no food of the composed plan may list
    // "gout". The false entry above is a known key that is switched off.
    health["gout"] = true;
    return {{"name", "Kerem planı"},
            {"gunlukPlan", true},
            {"startDate", "2026-12-15 11:00:00.000"},
            {"userId", "musteri006"},
            {"olcumId", "olcumKerem01"},
            {"age", 38},
            {"gender", "man"},
            {"height", 176.0},
            {"weight", 79.0},
            {"targetWeight", 75.5},
            {"goal", "kilo_verme"},
            {"mealCount", 0},
            {"durationSays", "3"},
            {"dietType", QJsonValue::Null},
            {"cuisinePreference", "turkish"},
            {"activityLevel", "moderate"},
            {"jobType", QJsonValue::Null},
            {"waterIntake", QJsonValue::Null},
            {"healthConditions", health},
            {"preferences", QJsonObject{{"quick_meals", true}}},
            {"description", ""}};
}

// One row of the table below: a label, an edit of the good body, and the status and text expected
// of the refusal.
struct Refusal
{
    const char *name;
    // Edits the body in place. It is given a copy, so it may replace or add keys freely.
    std::function<void(QJsonObject &)> change;
    int status;
    QString text;
};

// Plan creations the routes refuse, each a change of a good body.
QList<RouteRefusal> creationRefusals()
{
    // Static, so the table is built once although this function is called from the data function
    // and again from the test function. The age, height, weight and duration cases lie just
    // outside a limit, such as 9 and 121 for the age.
    static const QList<Refusal> cases{
        {"blank name", [](QJsonObject &b) { b["name"] = "   "; }, 400, "Plan adı"},
        {"age 9", [](QJsonObject &b) { b["age"] = 9; }, 400, "Yaş"},
        {"age 121", [](QJsonObject &b) { b["age"] = 121; }, 400, "Yaş"},
        {"height 99.5", [](QJsonObject &b) { b["height"] = 99.5; }, 400, "Boy"},
        {"weight 300.5", [](QJsonObject &b) { b["weight"] = 300.5; }, 400, "Kilo"},
        {"unknown goal", [](QJsonObject &b) { b["goal"] = "ucmak"; }, 400, "goal"},
        {"unknown condition",
         [](QJsonObject &b) {
             // Replaces the whole object, gout included, so the unknown key is the sole reason for
             // a refusal.
             b["healthConditions"] = QJsonObject{{"vampir", true}};
         },
         400, "healthConditions"},
        {"duration 31", [](QJsonObject &b) { b["durationSays"] = "31"; }, 400, "süresi"},
        {"duration 0", [](QJsonObject &b) { b["durationSays"] = "0"; }, 400, "süresi"},
        {"start date", [](QJsonObject &b) { b["startDate"] = "15.12.2026"; }, 400, "tarihi"},
        {"another member's measurement", [](QJsonObject &b) { b["olcumId"] = "olcumEmre01"; }, 404,
         "Ölçüm"},
        {"a staff user", [](QJsonObject &b) { b["userId"] = "userStaff1"; }, 404, "Üye"},
        {"an active plan",
         [](QJsonObject &b) {
             // The measurement changes along with the member. With olcumKerem01 left in place the
             // body would name another member's measurement, which is a 404 of its own, and the
             // 409 for the active plan would not be what is tested.
             b["userId"] = "musteri002";
             b["olcumId"] = "olcumEmre03";
         },
         409, "aktif"},
        {"target weight text", [](QJsonObject &b) { b["targetWeight"] = "72,5"; }, 400,
         "Hedef kilo"},
    };
    QList<RouteRefusal> refusals;
    for (const Refusal &refusal : cases) {
        // A fresh body for each case keeps the changes from adding up, so every refusal has
        // exactly one cause.
        QJsonObject body = creationBody();
        refusal.change(body);
        refusals.append({{refusal.name, "POST", kPlan + "profil-yeni-plan-kaydet", body},
                         refusal.status,
                         refusal.text});
    }
    return refusals;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and they share one server with
// its data, so a test sees what earlier ones left. seededPlans must come before the tests that
// change planEmreAktif; guards has to leave that plan active for preparation;
// foodsAddedChangedAndRemoved works on the days daysKeepTheirOrder leaves behind. Tests that
// create a plan for musteri006 cancel it again, because a member with an active plan is refused a
// second one.
class TestDiyetisyenPlanRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    // Sends the requests as an administrator. What a route answers is seen through this client,
    // what was really written through m_standin->store().
    StandinClient m_admin;

    // Counts the records of a class over the whole account, not for one plan or member. Callers
    // therefore take the number before a request and compare the difference afterwards.
    qint64 count(const char *className) const
    {
        return m_standin->store().count(kDemo, QString::fromLatin1(className));
    }
    // Asks the server anew on every call, so the result shows the state after the latest change.
    // The status is not checked here: a reply without a result gives an empty object, and the
    // caller's comparison then fails.
    QJsonObject detail(const QString &planId)
    {
        const HttpResult reply = m_admin.sendNow("GET", kPlan + "profil-plan/" + planId);
        return reply.json["result"].toObject();
    }
    // The ids of a plan's days in the order the reply lists them. The day tests take this order as
    // the order of the plan, so it must not be sorted here.
    QStringList dayIds(const QString &planId)
    {
        QStringList ids;
        for (const QJsonValue group : detail(planId)["planGroups"].toArray())
            ids.append(group["objectId"].toString());
        return ids;
    }

private slots:
    // When this check fails, Qt Test runs none of the test functions, so they may use m_standin
    // and m_admin without testing them first.
    void initTestCase() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }
    void cleanupTestCase() { m_standin.reset(); }

    void seededPlans()
    {
        const HttpResult list = m_admin.sendNow("GET", kPlan + "profil-planlar/musteri002");
        QCOMPARE(list.status, 200);
        const QJsonArray plans = list.json["results"].toArray();
        // The list holds the completed and the cancelled plan as well as the active one, which
        // comes first.
        QCOMPARE(plans.size(), 3);
        QCOMPARE(plans[0]["objectId"].toString(), QStringLiteral("planEmreAktif"));
        const QJsonObject done = detail("planEmreBiten");
        QCOMPARE(done["plan"]["isComplated"].toBool(), true);
        QCOMPARE(done["baslamaOlcum"]["objectId"].toString(), QStringLiteral("olcumEmre01"));
        QCOMPARE(done["bitisOlcum"]["objectId"].toString(), QStringLiteral("olcumEmre02"));
        QCOMPARE(done["planGroups"].toArray().size(), 3);
        // Six meals against three days: the meals belong to the plan and are shared by its days.
        // An item is tied to a day by its groupId.
        QCOMPARE(done["ogunler"].toArray().size(), 6);
        // The loop gathers what the items report, and the checks after it ask for at least one
        // "ok", one "no" and one extra consumption. An empty item list would pass the loop but
        // fail there.
        QStringList reports;
        bool extra = false;
        for (const QJsonValue item : done["items"].toArray()) {
            reports.append(item["customerStatus"].toString());
            extra = extra || item["isExtraTuketim"].toBool();
            QVERIFY(!item["besin"]["name"].toString().isEmpty());
            QVERIFY(item["porsiyon"]["amount"].toDouble() > 0);
            QVERIFY(item["portions"].toArray().size() > 0);
        }
        QVERIFY(reports.contains("ok") && reports.contains("no"));
        QVERIFY(extra);
        // Cancelling marks a plan with "remove" and keeps the record, so its detail can still be
        // read.
        QVERIFY(detail("planEmreIptal").value("plan")["remove"].toBool());
    }

    void guards_data()
    {
        // The last list is a table with a row per caller and a column per route, in the order
        // given above it. The third row, for example, reads 403, 403, 403, 200: the measurement
        // key opens the measurement list but none of the plan routes. A caller or route added here
        // needs its row or column of statuses too.
        addRouteRightsRows({RouteCaller::holding("nothing", {}),
                            RouteCaller::holdingKey("plans", "diyetisyen-profilBeslenmePlan"),
                            RouteCaller::holdingKey("measurements", "diyetisyen-profilOlcum"),
                            RouteCaller::holdingKey("whole module", "diyetisyen-full"),
                            RouteCaller::holdingKey("other module", "antreman-full")},
                           {{"member's plans", "GET", kPlan + "profil-planlar/musteri002"},
                            {"plan", "GET", kPlan + "profil-plan/planEmreAktif"},
                            {"plan cancel", "DELETE", kPlan + "profil-plan-iptal/planEmreAktif"},
                            {"measurements", "GET", "diyetisyen/olcum/list/musteri002"}},
                           {{403, 403, 403, 403},
                            {200, 200, 200, 403},
                            {403, 403, 403, 200},
                            {200, 200, 200, 200},
                            {403, 403, 403, 403}});
    }
    // The cases share one server: a cancelled plan is made active again for the next.
    void guards()
    {
        // Filled with the answer to the row's request, so that the code below can tell whether the
        // plan was really cancelled.
        HttpResult reply;
        m_standin->checkRouteRight(&reply);
        QFETCH(QByteArray, verb);
        // Just an allowed DELETE has changed anything; a 403 leaves the plan alone. Without the
        // repair the next caller allowed to cancel would get a 409 for a plan already cancelled,
        // and preparation would find no active plan. All three fields have to be set back
        // together.
        if (verb == "DELETE" && reply.status == 200)
            QVERIFY(m_standin->store()
                        .update(kDemo, "BeslenmePlan", "planEmreAktif",
                                {{"remove", false}, {"isActive", true}, {"status", "active"}})
                        .has_value());
    }

    // Body values were stored as sent, a height of 1e308 and a weight of -1 included: each is
    // held to a human range (decimals with a point or a comma), refused naming its key.
    void measurementValuesStayInAHumanRange_data()
    {
        // The column is a QJsonValue so that a row can send the same quantity as a number or as a
        // text; the route takes both.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("refusal"); // empty: stored
        // The limits themselves are allowed: 300 passes here, as does a weight of 700 below.
        QTest::newRow("height at the top") << "boy" << QJsonValue("300") << "";
        QTest::newRow("weight with a comma") << "kilo" << QJsonValue("64,5") << "";
        QTest::newRow("weight as a number") << "kilo" << QJsonValue(700) << "";
        // An empty text means "not measured" and skips the range check, although 5 is the least a
        // waist may have. The weight is different: measurements() shows an empty one refused.
        QTest::newRow("waist not measured") << "bel" << QJsonValue("") << "";
        QTest::newRow("fat ratio of nothing") << "yagOran" << QJsonValue("0") << "";
        QTest::newRow("height of 1e308")
            << "boy" << QJsonValue(1e308) << "\"boy\" 30 ile 300 arasında olmalıdır.";
        // The same quantity as in the row above gets another refusal. As a number it is read and
        // found too large; as a text in exponent form it is not accepted as a number at all.
        QTest::newRow("height of 1e308 as a text")
            << "boy" << QJsonValue("1e308") << "Ölçüm değeri okunamadı: boy";
        QTest::newRow("weight of -1")
            << "kilo" << QJsonValue(-1) << "\"kilo\" 1 ile 700 arasında olmalıdır.";
        QTest::newRow("weight of -1 as a text")
            << "kilo" << QJsonValue("-1") << "\"kilo\" 1 ile 700 arasında olmalıdır.";
        QTest::newRow("weight of half a kilo")
            << "kilo" << QJsonValue(0.5) << "\"kilo\" 1 ile 700 arasında olmalıdır.";
        QTest::newRow("waist in words")
            << "bel" << QJsonValue("seksen") << "Ölçüm değeri okunamadı: bel";
        // The comma is read as a decimal point first, giving 400.5, which is then half a
        // centimetre over the limit.
        QTest::newRow("waist of 4 m")
            << "bel" << QJsonValue("400,5") << "\"bel\" 5 ile 400 arasında olmalıdır.";
        QTest::newRow("fat ratio above all")
            << "yagOran" << QJsonValue(100.1) << "\"yagOran\" 0 ile 100 arasında olmalıdır.";
        QTest::newRow("body mass index of 1e9")
            << "bmi" << QJsonValue("1000000000") << "\"bmi\" 1 ile 500 arasında olmalıdır.";
    }
    void measurementValuesStayInAHumanRange()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, refusal);
        // A member of its own, so that no other case sees these measurements.
        static int members = 0;
        // Qt Test calls this function once per data row, and the static counter lives on between
        // the calls, giving olcumAralik1, olcumAralik2 and so on. The name serves as object id
        // too, so it must be new each time.
        const QString member = QStringLiteral("olcumAralik%1").arg(++members);
        // Written straight to the store. The record is marked as a member and not as staff,
        // because the measurement routes answer 404 for a staff user.
        m_standin->store().create(kDemo, "_User",
                                  {{"tip", "musteri"},
                                   {"isStaff", false},
                                   {"nameSurname", member},
                                   {"branchId", "subeMerkez"}},
                                  member);
        const QString add = "diyetisyen/olcum/ekle/" + member;
        const QString list = "diyetisyen/olcum/list/" + member;
        // A good measurement comes first: it gives the update route a record to work on and the
        // list something that a refused update could damage.
        QJsonObject body{{"aciklama", ""}, {"boy", "170"}, {"kilo", "64.5"}, {"bel", "80"}};
        const HttpResult stored = m_admin.sendNow("POST", add, body);
        QVERIFY2(stored.status == 200, stored.body.constData());
        const QString id = stored.json["result"]["objectId"].toString();
        // The whole reply is kept as text, so that a change to any field the list shows is noticed
        // later, not just one to the field under test.
        const QString before = QString::fromUtf8(m_admin.sendNow("GET", list).body);

        // Replaces the key where the good body has it, such as "boy", and adds it where it does
        // not, such as "yagOran". The remaining values stay valid, so the outcome depends on this
        // one.
        body.insert(key, value);
        // Taken after the good measurement was stored, so a refused add must leave exactly this
        // number.
        const qint64 measurements = count("VucutOlcum");
        const HttpResult added = m_admin.sendNow("POST", add, body);
        // The same body goes to both routes, since adding and updating must keep the same limits
        // and use the same words.
        const HttpResult updated = m_admin.sendNow("PUT", "diyetisyen/olcum/guncelle/" + id, body);
        if (refusal.isEmpty()) {
            QVERIFY2(added.status == 200, added.body.constData());
            // An accepted value comes back as it was sent, type included: "64,5" stays a text with
            // a comma and 700 stays a number. A refused update has no such value in its reply, so
            // the next line covers its success as well.
            QCOMPARE(added.json["result"][key], value);
            QCOMPARE(updated.json["result"][key], value);
            return;
        }
        for (const HttpResult &reply : {added, updated}) {
            QCOMPARE(reply.status, 400);
            QCOMPARE(reply.json["error"].toString(), refusal);
        }
        // The count shows that the refused add stored nothing, and the list text below that the
        // refused update left the first measurement as it was.
        QCOMPARE(count("VucutOlcum"), measurements);
        QCOMPARE(QString::fromUtf8(m_admin.sendNow("GET", list).body), before);
    }

    // Follows one measurement from adding through changing to removal. The member has none at
    // first, so the list sizes 1 and 0 can be checked as they are.
    void measurements()
    {
        const QJsonObject body{{"aciklama", "Yeni"},
                               {"olcumTarih", "2026-12-16T08:00:00.000"},
                               {"boy", "170"},
                               {"kilo", "64,5"},
                               {"bmi", QJsonValue::Null},
                               {"bel", ""}};
        const HttpResult added = m_admin.sendNow("POST", "diyetisyen/olcum/ekle/musteri001", body);
        QVERIFY2(added.status == 200, added.body.constData());
        const QString id = added.json["result"]["objectId"].toString();
        QCOMPARE(added.json["result"]["kilo"].toString(), QStringLiteral("64,5"));
        // The note is sent as "aciklama" and comes back as "description", so the two names have to
        // be kept apart here.
        QCOMPARE(added.json["result"]["description"].toString(), QStringLiteral("Yeni"));
        const HttpResult list = m_admin.sendNow("GET", "diyetisyen/olcum/list/musteri001");
        QCOMPARE(list.json["results"].toArray().size(), 1);
        QJsonObject changed = body;
        // The weight is required: emptied, it is refused, while the empty "bel" in the same body
        // is accepted.
        changed["kilo"] = "";
        QCOMPARE(m_admin.sendNow("PUT", "diyetisyen/olcum/guncelle/" + id, changed).status, 400);
        changed["kilo"] = "63";
        QCOMPARE(m_admin.sendNow("PUT", "diyetisyen/olcum/guncelle/" + id, changed)
                     .json.value("result")["kilo"],
                 QJsonValue("63"));
        // Files go as stored files' ids and come back as their records; an id the club's
        // storage does not hold is refused.
        changed["dosya1"] = "dosyaKurallar1";
        // Null stands for "no file" and is no unknown id, so it passes and comes back as null.
        changed["dosya2"] = QJsonValue::Null;
        const HttpResult withFile =
            m_admin.sendNow("PUT", "diyetisyen/olcum/guncelle/" + id, changed);
        QCOMPARE(withFile.json["result"]["dosya1"]["__className"].toString(),
                 QStringLiteral("Storage"));
        QVERIFY(withFile.json["result"]["dosya2"].isNull());
        // The list has to give the file's record too, not the bare id that was sent.
        QCOMPARE(m_admin.sendNow("GET", "diyetisyen/olcum/list/musteri001")
                     .json["results"][0]["dosya1"]["fileName"],
                 QJsonValue("private/100200/klasorDuyuru/demo-kurallar.pdf"));
        changed["dosya2"] = "dosyaYok";
        QCOMPARE(m_admin.sendNow("PUT", "diyetisyen/olcum/guncelle/" + id, changed).status, 400);
        // The body is good, so the 404 is due to the user alone: a staff user is not a member who
        // can be measured.
        QCOMPARE(m_admin.sendNow("POST", "diyetisyen/olcum/ekle/userStaff1", body).status, 404);
        QCOMPARE(m_admin.sendNow("DELETE", "diyetisyen/olcum/sil/" + id).status, 200);
        QCOMPARE(m_admin.sendNow("GET", "diyetisyen/olcum/list/musteri001")
                     .json["results"]
                     .toArray()
                     .size(),
                 0);
    }

    void preparation()
    {
        // This member has one active plan, which is what the "an active plan" refusal relies on.
        const QJsonObject emre =
            m_admin.sendNow("GET", kPlan + "profil-yeni-plan-hazirla/musteri002")
                .json["result"]
                .toObject();
        QCOMPARE(emre["olcumler"].toArray().size(), 3);
        QCOMPARE(emre["aktifPlanlar"].toArray().size(), 1);
        QCOMPARE(emre["gender"].toString(), QStringLiteral("man"));
        QVERIFY(emre["age"].toInt() > 30);
        // The state creationBody() needs: one measurement to start from and no active plan. The
        // composing tests below cancel their plans to keep it that way.
        const QJsonObject kerem =
            m_admin.sendNow("GET", kPlan + "profil-yeni-plan-hazirla/musteri006")
                .json["result"]
                .toObject();
        QCOMPARE(kerem["olcumler"].toArray().size(), 1);
        QCOMPARE(kerem["aktifPlanlar"].toArray().size(), 0);
    }

    // The list is built anew here and in the test function; both times it holds the same cases in
    // the same order.
    void creationRefusalsWriteNothing_data() { addRouteRefusalRows(creationRefusals()); }
    void creationRefusalsWriteNothing() { checkRouteRefusal(*m_standin, creationRefusals()); }

    // A composed day holds the member's targets: the resting energy of the Mifflin–St Jeor
    // equation times the activity factor (once), times the goal's share, split 20 % protein,
    // 50 % carbohydrate (4 kcal/g) and 30 % fat (9 kcal/g). Worked out by hand per row.
    void composedDaysMeetTheTargets_data()
    {
        // How to read the sums below, on the first row: 620 is 10 × 62 kg, 1031.25 is 6.25 × 165
        // cm, 150 is 5 × 30 years, and the last term is −161 for a woman and +5 for a man. A goal
        // that keeps the weight has the share 1 and does not appear in the sum.
        QTest::addColumn<QString>("gender");
        QTest::addColumn<double>("weight");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("activity");
        QTest::addColumn<QString>("goal");
        // What one day should hold: energy in kcal, the three nutrients in grams. They are written
        // out as results, so that the test does not repeat the server's formula and share its
        // mistakes.
        QTest::addColumn<double>("kcal");
        QTest::addColumn<double>("protein");
        QTest::addColumn<double>("carbohydrate");
        QTest::addColumn<double>("fat");
        // 620 + 1031.25 − 150 − 161 = 1340.25; × 1.2 = 1608.3 kcal (not 4,419: the factor once,
        // the foods' real values); 1608.3 × 0.2 / 4 = 80.4 g; × 0.5 / 4 = 201.0 g; × 0.3 / 9 = 53.6
        // g.
        QTest::newRow("sedentary woman keeping her weight")
            << "woman" << 62.0 << 165.0 << 30 << "sedentary"
            << "kilo_koruma" << 1608.3 << 80.4 << 201.0 << 53.6;
        // 790 + 1100 − 190 + 5 = 1705; × 1.55 = 2642.75; × 0.85 = 2246.3 kcal; 112.3, 280.8, 74.9
        // g.
        QTest::newRow("moderately active man losing weight")
            << "man" << 79.0 << 176.0 << 38 << "moderate"
            << "kilo_verme" << 2246.3 << 112.3 << 280.8 << 74.9;
        // 700 + 1125 − 110 + 5 = 1720; × 1.725 = 2967; × 1.10 = 3263.7 kcal; 163.2, 408.0, 108.8 g.
        QTest::newRow("active young man building muscle")
            << "man" << 70.0 << 180.0 << 22 << "active"
            << "kas_kazanimi" << 3263.7 << 163.2 << 408.0 << 108.8;
        // 950 + 1156.25 − 250 + 5 = 1861.25; × 1.375 = 2559.2 kcal; 128.0, 319.9, 85.3 g.
        QTest::newRow("lightly active man, healthy living")
            << "man" << 95.0 << 185.0 << 50 << "light"
            << "saglikli_yasam" << 2559.2 << 128.0 << 319.9 << 85.3;
        // 580 + 1050 − 135 − 161 = 1334; × 1.9 = 2534.6; × 0.9 = 2281.1 kcal; 114.1, 285.1, 76.0 g.
        QTest::newRow("extremely active woman losing slowly")
            << "woman" << 58.0 << 168.0 << 27 << "extreme"
            << "yavas_saglikli_kilo_verme" << 2281.1 << 114.1 << 285.1 << 76.0;
        // 500 + 968.75 − 300 − 161 = 1007.75; × 1.2 = 1209.3; × 0.8 = 967.4 is below the resting
        // energy, so 1007.75 kcal; 50.4, 126.0, 33.6 g.
        QTest::newRow("a fast loss stops at the resting energy")
            << "woman" << 50.0 << 155.0 << 60 << "sedentary"
            << "hizli_kilo_verme" << 1007.75 << 50.4 << 126.0 << 33.6;
    }

    void composedDaysMeetTheTargets()
    {
        QFETCH(QString, gender);
        QFETCH(double, weight);
        QFETCH(double, height);
        QFETCH(int, age);
        QFETCH(QString, activity);
        QFETCH(QString, goal);
        QFETCH(double, kcal);
        QFETCH(double, protein);
        QFETCH(double, carbohydrate);
        QFETCH(double, fat);
        // The member, the measurement and the gout condition stay those of the good body. The
        // targets must follow the values sent here, not those of the stored measurement.
        QJsonObject body = creationBody();
        body["gender"] = gender;
        body["weight"] = weight;
        body["height"] = height;
        body["age"] = age;
        body["activityLevel"] = activity;
        body["goal"] = goal;
        // Two days, because each day has to meet the targets by itself; a plan that is right only
        // in total would fail.
        body["durationSays"] = "2";
        const HttpResult created = m_admin.sendNow("POST", kPlan + "profil-yeni-plan-kaydet", body);
        QVERIFY2(created.status == 200, created.body.constData());
        const QString id = created.json["result"]["objectId"].toString();
        const QJsonObject plan = detail(id);
        // Sums per day, keyed by the day's id, in the order energy, protein, carbohydrate, fat.
        // The checks below use these positions.
        QHash<QString, std::array<double, 4>> days;
        for (const QJsonValue item : plan["items"].toArray()) {
            // The first item of a day creates its entry with all four sums at zero. The reference
            // is used before another entry can be added, which could move the entries.
            std::array<double, 4> &sums = days[item["groupId"].toString()];
            sums[0] += item["calori"].toDouble();
            sums[1] += item["protein"].toDouble();
            sums[2] += item["carbohydrate"].toDouble();
            sums[3] += item["fat"].toDouble();
        }
        // Fails when a day has no items, since it then gets no entry, and also when items carry a
        // day id that does not belong.
        QCOMPARE(days.size(), 2);
        for (const std::array<double, 4> &day : std::as_const(days)) {
            // Whole grams per item leave a little over or under; energy, protein and fat are
            // what the amounts are solved for.
            const auto near = [](double got, double want, double share) {
                // The allowed gap is a share of the target but at least 2, because rounding weighs
                // more on small amounts. For 53.6 g of fat, 3 % would be 1.6 g, so 2 g applies;
                // for 1608.3 kcal, 2 % gives about 32 kcal.
                return std::abs(got - want) <= std::max(want * share, 2.0);
            };
            QVERIFY2(near(day[0], kcal, 0.02), qPrintable(QString::number(day[0])));
            QVERIFY2(near(day[1], protein, 0.03), qPrintable(QString::number(day[1])));
            QVERIFY2(near(day[3], fat, 0.03), qPrintable(QString::number(day[3])));
            // Carbohydrate follows: the foods' measured energy is not exactly 4/4/9 per gram.
            QVERIFY2(near(day[2], carbohydrate, 0.15), qPrintable(QString::number(day[2])));
        }
        // Frees the member for the next row, which would otherwise be refused with 409.
        QCOMPARE(m_admin.sendNow("DELETE", kPlan + "profil-plan-iptal/" + id).status, 200);
    }

    void creationComposesTheDays()
    {
        const HttpResult created =
            m_admin.sendNow("POST", kPlan + "profil-yeni-plan-kaydet", creationBody());
        QVERIFY2(created.status == 200, created.body.constData());
        const QString id = created.json["result"]["objectId"].toString();
        const QJsonObject plan = detail(id);
        QCOMPARE(plan["plan"]["customerId"].toString(), QStringLiteral("musteri006"));
        // The text "3" from the request is stored as a number.
        QCOMPARE(plan["plan"]["durationDays"].toInt(), 3);
        // The request has a blank between date and time; the stored form has a "T". The comparison
        // is by text, so the form matters as much as the moment.
        QCOMPARE(plan["plan"]["startDate"].toString(), QStringLiteral("2026-12-15T11:00:00.000"));
        // The last day counts as part of the plan: start plus days less one, so 15 + 3 − 1 = 17
        // December.
        QCOMPARE(plan["plan"]["expiryDate"].toString(), QStringLiteral("2026-12-17T11:00:00.000"));
        // The request said 0, which leaves the number to the server: all six meal kinds are used.
        QCOMPARE(plan["plan"]["mealCount"].toInt(), 6);
        QCOMPARE(plan["baslamaOlcum"]["objectId"].toString(), QStringLiteral("olcumKerem01"));
        QCOMPARE(plan["planGroups"].toArray().size(), 3);
        const QJsonArray items = plan["items"].toArray();
        // Days × meals × sources per meal (protein, carbohydrate, fat), 54 items in all.
        QCOMPARE(items.size(), 3 * 6 * 3);
        for (const QJsonValue item : items) {
            const QString food = item["besin"]["objectId"].toString();
            // A food lists the conditions it is unsuitable for. This is read from the store and
            // not from the reply, so the check does not depend on what the route chooses to show.
            const QJsonArray conditions =
                m_standin->store().get(kDemo, "Besin", food)->fields["healthConditions"].toArray();
            QVERIFY2(!conditions.contains("gout"), qPrintable(food));
            // Nutrients are those of the portion's grams, vitamins stay per 100 g.
            const double grams = item["porsiyon"]["amount"].toDouble() * item["amount"].toDouble();
            const auto stored = m_standin->store().get(kDemo, "Besin", food);
            // The stored value is per 100 g and the result is rounded to one decimal. Dividing by
            // 10 before rounding and by 10 after does both: 33 kcal and 125 g give 412.5, rounded
            // to 413, hence 41.3 kcal.
            QCOMPARE(item["calori"].toDouble(),
                     std::round(stored->fields["calori"].toDouble() * grams / 10.0) / 10.0);
            QCOMPARE(item["vitamins"], stored->fields["vitamins"]);
        }
        // The member now has an active plan.
        const HttpResult again =
            m_admin.sendNow("POST", kPlan + "profil-yeni-plan-kaydet", creationBody());
        // The same body that was just accepted is refused now, so the plan created above is the
        // cause.
        QCOMPARE(again.status, 409);
        QVERIFY(m_admin.sendNow("DELETE", kPlan + "profil-plan-iptal/" + id).status == 200);
    }

    void daysKeepTheirOrder()
    {
        const QString plan = QStringLiteral("planEmreAktif");
        QStringList days = dayIds(plan);
        QCOMPARE(days.size(), 3);
        // The day is followed by its id, because its position changes with each day inserted
        // before it.
        const QString second = days[1];
        // Before the second day, twice: each new day lands right before it.
        for (int round = 0; round < 2; ++round) {
            // "sira" is the day's present position counted from 1, so it is worked out anew in
            // each round: 2 at first, then 3 once a day has been put in front of it.
            const HttpResult added =
                m_admin.sendNow("POST", kPlan + "profil-plan-oncesine-grup-ekle",
                                {{"planId", plan},
                                 {"groupId", second},
                                 {"sira", dayIds(plan).indexOf(second) + 1}});
            QCOMPARE(added.status, 200);
        }
        days = dayIds(plan);
        QCOMPARE(days.size(), 5);
        // The order is now first, new, new, second, third, which puts the second day at index 3.
        QCOMPARE(days.indexOf(second), 3);
        // After the first day, then an appended one.
        QCOMPARE(m_admin
                     .sendNow("POST", kPlan + "profil-plan-sonrasina-grup-ekle",
                              {{"planId", plan}, {"groupId", days[0]}, {"sira", 1}})
                     .status,
                 200);
        // With an empty name the day is named after its position, as the loop below checks.
        QCOMPARE(m_admin
                     .sendNow("POST", kPlan + "profil-plan-grup-ekle",
                              {{"planId", plan}, {"grupAdi", ""}})
                     .status,
                 200);
        const QJsonObject after = detail(plan);
        const QJsonArray groups = after["planGroups"].toArray();
        // Three seeded days, two put before the second, one after the first and one at the end.
        QCOMPARE(groups.size(), 7);
        for (int i = 0; i < groups.size(); ++i) {
            // Positions run from 1 without gaps, and the names follow them, so inserting a day
            // renames the days behind it.
            QCOMPARE(groups[i]["sira"].toInt(), i + 1);
            QCOMPARE(groups[i]["name"].toString(),
                     QString::number(i + 1) + QStringLiteral(". Gün"));
        }
        QCOMPARE(after["plan"]["durationDays"].toInt(), 7);
        // The end moves with the number of days. By the same rule as for a new plan, seven days
        // from the 15th end on the 21st.
        QCOMPARE(after["plan"]["expiryDate"].toString(), QStringLiteral("2026-12-21T00:00:00.000"));
        // Deleting twice removes the days and their items, the rest keeps its order.
        const QStringList before = dayIds(plan);
        // Taken after the insertions, so the difference below is due to the deletions alone.
        const qint64 items = count("BeslenmePlanItem");
        // Index 4 is right both times. The seeded second and third day stand at 4 and 5; once the
        // first of them is gone, the other moves up to 4. The ids are therefore fetched again in
        // each round.
        for (int round = 0; round < 2; ++round)
            QCOMPARE(m_admin
                         .sendNow("DELETE", kPlan + "profil-plan-grup-sil?planId=" + plan +
                                                "&groupId=" + dayIds(plan).at(4))
                         .status,
                     200);
        QStringList expected = before;
        // Done twice for the same reason: the local list closes up just as the plan does.
        expected.removeAt(4);
        expected.removeAt(4);
        QCOMPARE(dayIds(plan), expected);
        QCOMPARE(count("BeslenmePlanItem"), items - 36); // the seeded second and third day
        // A day of another plan is not found.
        QCOMPARE(m_admin
                     .sendNow("DELETE", kPlan + "profil-plan-grup-sil?planId=" + plan +
                                            "&groupId=planEmreBitenG1")
                     .status,
                 404);
    }

    void foodsAddedChangedAndRemoved()
    {
        const QString plan = QStringLiteral("planEmreAktif");
        // daysKeepTheirOrder has left five days here. The first two are used, so this test needs
        // at least that many.
        const QStringList days = dayIds(plan);
        const QJsonArray meals = detail(plan)["ogunler"].toArray();
        // The expected nutrients are worked out from this stored food and not from fixed numbers,
        // so changed seed values do not break the test.
        const auto food = m_standin->store().get(kDemo, "Besin", "besin001");
        const QString portion = food->fields["portions"][1]["id"].toString();
        QJsonArray places;
        // Two days by three meals make six places for one food, sent in a single request. The
        // amount is a text with a comma, read as 2.5.
        for (int d = 0; d < 2; ++d) {
            for (int m = 0; m < 3; ++m)
                places.append(QJsonObject{{"ogunId", meals[m]["objectId"]},
                                          {"groupId", days[d]},
                                          {"portionId", portion},
                                          {"amount", "2,5"}});
        }
        const qint64 items = count("BeslenmePlanItem");
        // Refusals write nothing: a portion of another food, an amount that is no positive number,
        // a day of another plan.
        QJsonArray wrong = places;
        // The faulty place is the last of six. A route that wrote while still checking would
        // already have stored five items, which the count below would show.
        wrong[5] = QJsonObject{{"ogunId", meals[0]["objectId"]},
                               {"groupId", days[0]},
                               {"portionId", "bp002a"},
                               {"amount", "1"}};
        QCOMPARE(m_admin
                     .sendNow("POST", kPlan + "profil-plan-besin-ekle",
                              {{"planId", plan}, {"foodId", "besin001"}, {"definedItems", wrong}})
                     .status,
                 400);
        for (const char *amount : {"abc", "0", "-1", " "}) {
            QJsonArray bad = places;
            // toObject() returns a copy, so the changed place has to be written back into the
            // array. Here the fault comes first in the list.
            QJsonObject slot = bad[0].toObject();
            slot["amount"] = amount;
            bad[0] = slot;
            QCOMPARE(m_admin
                         .sendNow("POST", kPlan + "profil-plan-besin-ekle",
                                  {{"planId", plan}, {"foodId", "besin001"}, {"definedItems", bad}})
                         .status,
                     400);
        }
        QJsonArray foreign = places;
        // A day that belongs to another plan counts as not found, 404, while a wrong portion or
        // amount is a 400.
        foreign[2] = QJsonObject{{"ogunId", meals[0]["objectId"]},
                                 {"groupId", "planEmreBitenG1"},
                                 {"portionId", portion},
                                 {"amount", "1"}};
        QCOMPARE(m_admin
                     .sendNow("POST", kPlan + "profil-plan-besin-ekle",
                              {{"planId", plan}, {"foodId", "besin001"}, {"definedItems", foreign}})
                     .status,
                 404);
        // One count after all six refused requests covers them together.
        QCOMPARE(count("BeslenmePlanItem"), items);
        const HttpResult added =
            m_admin.sendNow("POST", kPlan + "profil-plan-besin-ekle",
                            {{"planId", plan}, {"foodId", "besin001"}, {"definedItems", places}});
        QVERIFY2(added.status == 200, added.body.constData());
        QCOMPARE(count("BeslenmePlanItem"), items + 6);
        QStringList ids;
        for (const QJsonValue item : detail(plan)["items"].toArray()) {
            // Picks out the new items by food and amount. The amount is needed too, because the
            // plan may hold this food already in another quantity.
            if (item["besin"]["objectId"] == QJsonValue("besin001") &&
                item["amount"].toDouble() == 2.5) {
                ids.append(item["objectId"].toString());
                // 2.5 portions of 200 g: the nutrients of 500 g.
                QCOMPARE(item["calori"].toDouble(),
                         std::round(food->fields["calori"].toDouble() * 5 * 10) / 10.0);
            }
        }
        // The ids have separate uses from here on: the first three are changed, the fourth and
        // fifth removed, the sixth stays.
        QCOMPARE(ids.size(), 6);
        // Changed with two of its other occurrences: nutrients follow the new amount and portion.
        QJsonArray changed;
        for (int i = 0; i < 3; ++i)
            changed.append(QJsonObject{{"itemId", ids[i]},
                                       {"portionId", food->fields["portions"][0]["id"]},
                                       {"amount", "150"}});
        // The request names no plan; the items themselves lead to it. That is why the state of the
        // plan has to be checked for each item, as the 409 below shows.
        QCOMPARE(
            m_admin
                .sendNow("PATCH", kPlan + "profil-plan-besin-guncelle", {{"definedItems", changed}})
                .status,
            200);
        const auto first = m_standin->store().get(kDemo, "BeslenmePlanItem", ids[0]);
        // 150 portions of one gram.
        QCOMPARE(first->fields["amount"].toDouble(), 150.0);
        // 150 g is 1.5 times the stored 100 g value; multiplying by 10 and dividing after the
        // rounding keeps one decimal.
        QCOMPARE(first->fields["calori"].toDouble(),
                 std::round(food->fields["calori"].toDouble() * 1.5 * 10) / 10.0);
        // An item of a completed plan is not changed or removed; a removal of several is all or
        // none.
        QCOMPARE(
            m_admin
                .sendNow("PATCH", kPlan + "profil-plan-besin-guncelle",
                         {{"definedItems", QJsonArray{QJsonObject{{"itemId", "planEmreBitenG1M1I1"},
                                                                  {"portionId", portion},
                                                                  {"amount", "1"}}}}})
                .status,
            409);
        // The first item could be removed, the second belongs to a completed plan. Putting the
        // good one first shows that nothing is deleted before every item has been checked.
        QCOMPARE(m_admin
                     .sendNow("DELETE", kPlan + "profil-plan-besin-cikart?itemIdList=" + ids[3] +
                                            "&itemIdList=planEmreBitenG1M1I1")
                     .status,
                 409);
        QVERIFY(m_standin->store().get(kDemo, "BeslenmePlanItem", ids[3]).has_value());
        QCOMPARE(m_admin
                     .sendNow("DELETE", kPlan + "profil-plan-besin-cikart?itemIdList=" + ids[3] +
                                            "&itemIdList=" + ids[4])
                     .status,
                 200);
        // Six added and two removed leave four more than at the start.
        QCOMPARE(count("BeslenmePlanItem"), items + 4);
    }

    void completionAndStartDate()
    {
        // A plan that started a week ago, with a measurement of its member since.
        QJsonObject fields = m_standin->store().get(kDemo, "BeslenmePlan", "planEmreAktif")->fields;
        // Dates are counted from today, since completion depends on whether the plan has begun. A
        // fixed date would make the test pass or fail with the calendar.
        const QDateTime start = QDateTime(QDate::currentDate().addDays(-7), QTime(0, 0));
        // The copy gets another member, so his measurements are the ones that count and
        // planEmreAktif is not affected.
        fields["customerId"] = "musteri003";
        fields["startDate"] = start.toString("yyyy-MM-ddTHH:mm:ss.zzz");
        fields["expiryDate"] = start.addDays(2).toString("yyyy-MM-ddTHH:mm:ss.zzz");
        // Written straight to the store, because the test needs a plan already under way with an
        // exact start and end.
        m_standin->store().create(kDemo, "BeslenmePlan", fields, "planTamamla");
        // Taken three days after the start, four days ago, so it can close the plan.
        m_standin->store().create(
            kDemo, "VucutOlcum",
            {{"userId", "musteri003"},
             {"boy", "165"},
             {"kilo", "61"},
             {"olcumTarih", start.addDays(3).toString("yyyy-MM-ddTHH:mm:ss.zzz")}},
            "olcumTamam");
        // Of the same member but 30 days before the start. It must be neither offered nor accepted
        // for completing the plan.
        m_standin->store().create(
            kDemo, "VucutOlcum",
            {{"userId", "musteri003"},
             {"boy", "165"},
             {"kilo", "63"},
             {"olcumTarih", start.addDays(-30).toString("yyyy-MM-ddTHH:mm:ss.zzz")}},
            "olcumEski");
        const QJsonArray offered =
            m_admin.sendNow("GET", kPlan + "profil-plan-tamamla-hazirla/planTamamla")
                .json.value("result")["olcumler"]
                .toArray();
        QCOMPARE(offered.size(), 1);
        QCOMPARE(offered[0]["objectId"].toString(), QStringLiteral("olcumTamam"));
        const QString path = kPlan + "profil-plan-tamamla/planTamamla";
        QCOMPARE(
            m_admin
                .sendNow("POST", path,
                         {{"olcumId", "olcumEski"}, {"mesaj", ""}, {"kilo", "61"}, {"puan", 4.5}})
                .status,
            404);
        // A measurement of another member gets the same 404 as one that is too old.
        QCOMPARE(
            m_admin
                .sendNow("POST", path,
                         {{"olcumId", "olcumEmre02"}, {"mesaj", ""}, {"kilo", "61"}, {"puan", 4.5}})
                .status,
            404);
        // A score of 4.7 is refused although it lies between scores that are in use; 3.5 is
        // accepted further down.
        QCOMPARE(
            m_admin
                .sendNow("POST", path,
                         {{"olcumId", "olcumTamam"}, {"mesaj", ""}, {"kilo", "61"}, {"puan", 4.7}})
                .status,
            400);
        // Zero is no score either. With the measurement valid now, the score is what is refused.
        QCOMPARE(
            m_admin
                .sendNow("POST", path,
                         {{"olcumId", "olcumTamam"}, {"mesaj", ""}, {"kilo", "61"}, {"puan", 0.0}})
                .status,
            400);
        QCOMPARE(
            m_admin
                .sendNow(
                    "POST", path,
                    {{"olcumId", "olcumTamam"}, {"mesaj", ""}, {"kilo", "altmış"}, {"puan", 4.5}})
                .status,
            400);
        // The start date moves the end with it; a text in neither form is refused.
        QCOMPARE(m_admin
                     .sendNow("PATCH", kPlan + "profil-plan-baslama-tarih-degistir/planTamamla",
                              {{"startDate", "01.01.2026"}})
                     .status,
                 400);
        // A date without a time is the second form the route takes; it stands for midnight.
        const QString moved = start.addDays(-1).toString("yyyy-MM-dd");
        QCOMPARE(m_admin
                     .sendNow("PATCH", kPlan + "profil-plan-baslama-tarih-degistir/planTamamla",
                              {{"startDate", moved}})
                     .status,
                 200);
        // The distance from start to end is kept: the end was two days after the old start, and
        // with the start one day earlier it lies one day after it.
        QCOMPARE(detail("planTamamla").value("plan")["expiryDate"].toString(),
                 start.addDays(1).toString("yyyy-MM-ddT00:00:00.000"));
        // That this succeeds also shows that none of the refused attempts above completed the
        // plan.
        const HttpResult done = m_admin.sendNow(
            "POST", path,
            {{"olcumId", "olcumTamam"}, {"mesaj", "İyi"}, {"kilo", "60,5"}, {"puan", 3.5}});
        QVERIFY2(done.status == 200, done.body.constData());
        const QJsonObject plan = detail("planTamamla").value("plan").toObject();
        QCOMPARE(plan["isComplated"].toBool(), true);
        QCOMPARE(plan["score"].toDouble(), 3.5);
        // "60,5" was sent as a text and is stored as the number 60.5.
        QCOMPARE(plan["complateWeight"].toDouble(), 60.5);
        QCOMPARE(detail("planTamamla").value("bitisOlcum")["objectId"].toString(),
                 QStringLiteral("olcumTamam"));
        // The body is acceptable in itself, so the 409 comes from the plan being completed
        // already.
        QCOMPARE(
            m_admin
                .sendNow("POST", path,
                         {{"olcumId", "olcumTamam"}, {"mesaj", ""}, {"kilo", "61"}, {"puan", 4.5}})
                .status,
            409);
        // Completion before the start is refused.
        fields["startDate"] =
            QDateTime::currentDateTime().addDays(2).toString("yyyy-MM-ddTHH:mm:ss.zzz");
        // A further member again, so the plan just completed plays no part.
        fields["customerId"] = "musteri004";
        m_standin->store().create(kDemo, "BeslenmePlan", fields, "planYarin");
        // The measurement id is a made-up one, yet the answer is 409 and not 404: the start is
        // checked before the measurement is looked up.
        QCOMPARE(m_admin
                     .sendNow("POST", kPlan + "profil-plan-tamamla/planYarin",
                              {{"olcumId", "x"}, {"mesaj", ""}, {"kilo", "61"}, {"puan", 4.5}})
                     .status,
                 409);
    }

    void settingsAndReadOnlyPlans()
    {
        // The blanks around the name are there on purpose: the saved name must come back without
        // them.
        QJsonObject body{{"name", " Yeni ad "},
                         {"gunlukPlan", true},
                         {"targetWeight", 80.5},
                         {"goal", "kilo_koruma"},
                         {"dietType", QJsonValue::Null},
                         {"cuisinePreference", "turkish"},
                         {"activityLevel", "light"},
                         {"jobType", "office"},
                         {"waterIntake", 2.0},
                         {"healthConditions", QJsonObject{{"hypertension", true}}},
                         {"preferences", QJsonObject{}},
                         {"description", "Not"}};
        const HttpResult saved =
            m_admin.sendNow("PATCH", kPlan + "profil-plan-guncelle/planEmreAktif", body);
        QVERIFY2(saved.status == 200, saved.body.constData());
        QCOMPARE(detail("planEmreAktif").value("plan")["name"].toString(),
                 QStringLiteral("Yeni ad"));
        QCOMPARE(detail("planEmreAktif").value("plan")["goal"].toString(),
                 QStringLiteral("kilo_koruma"));
        // A code the plan already holds passes although the tables lack it.
        m_standin->store().update(kDemo, "BeslenmePlan", "planEmreAktif",
                                  {{"jobType", "astronaut"}});
        // The code sent equals the one just written to the store. Without this exception a plan
        // holding an old code could not be saved at all, even when another setting is changed.
        body["jobType"] = "astronaut";
        QCOMPARE(
            m_admin.sendNow("PATCH", kPlan + "profil-plan-guncelle/planEmreAktif", body).status,
            200);
        // In neither the tables nor the plan, so the exception does not apply.
        body["jobType"] = "pilot";
        QCOMPARE(
            m_admin.sendNow("PATCH", kPlan + "profil-plan-guncelle/planEmreAktif", body).status,
            400);
        // Back to a known code, so that the refusals in the loop are due to the state of the plans
        // and not to the body.
        body["jobType"] = "office";
        // Completed and cancelled plans stay as they are.
        for (const char *plan : {"planEmreBiten", "planEmreIptal"}) {
            const QString id = QString::fromLatin1(plan);
            QCOMPARE(m_admin.sendNow("PATCH", kPlan + "profil-plan-guncelle/" + id, body).status,
                     409);
            QCOMPARE(
                m_admin.sendNow("POST", kPlan + "profil-plan-grup-ekle", {{"planId", id}}).status,
                409);
            // The first day's id is the plan's id with "G1" added, so the request names a day of
            // that very plan and the 409 is due to the plan's state.
            QCOMPARE(m_admin
                         .sendNow("DELETE", kPlan + "profil-plan-grup-sil?planId=" + id +
                                                "&groupId=" + id + "G1")
                         .status,
                     409);
        }
        // The refused changes have left the seeded name as it was.
        QCOMPARE(detail("planEmreBiten").value("plan")["name"].toString(),
                 QStringLiteral("Ekim başlangıç planı"));
        // A second cancellation is a conflict, not a silent success.
        QCOMPARE(m_admin.sendNow("DELETE", kPlan + "profil-plan-iptal/planEmreIptal").status, 409);
        QCOMPARE(m_admin.sendNow("GET", kPlan + "profil-plan/yokBoyle").status, 404);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file has to be included
// below because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestDiyetisyenPlanRoutes)
#include "tst_diyetisyen_plan_routes.moc"
