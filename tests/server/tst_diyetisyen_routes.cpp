// The dietitian's stand-in routes ("diyetisyen", "diyetisyen/beslenme/besin",
// "diyetisyen/beslenme/blog"): who may read and write, the food kept under the client's read
// keys, every refusal of a food writing nothing, system foods left alone, lookup names that
// must differ and lookups in use, branch assignment only by managers and only for dietitians.
#include "support/route_refusals.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QTest>
#include <functional>

using namespace testsupport;

namespace {

// Used to look into the store directly, so that what a request left behind is checked without
// trusting another route's answer.
const QString kDemo = StandinFixture::kDemoAccountNo;

// A body the add route accepts, built anew at each call so that a test may change its copy freely.
// It uses the keys a client writes, such as "itemName" and "porsiyonlar";
// foodIsKeptUnderTheReadKeys expects them back as "name" and "portions".
QJsonObject foodBody()
{
    // Some values are chosen for what must become of them: the blanks round the name are to be
    // trimmed, "12,5" is to be read as 12.5, and the empty name of the second portion is to be
    // filled from its unit. A nutrient of 0.0 is accepted, whereas foodRefusals shows that a
    // portion amount of 0 is not.
    return {
        {"seker", 1.0},
        {"lif", 2.0},
        {"doymusYag", 0.5},
        {"transYag", 0.0},
        {"vitamins", QJsonObject{{"c", 12.0}}},
        {"minerals", QJsonObject{{"iron", 2.5}}},
        {"itemName", " Test çorbası "},
        {"isDietFood", true},
        {"showMobileBanner", false},
        {"description", "Sıcak"},
        {"portionAmount", 0.0},
        {"preparationTime", 15.0},
        {"carbohydrate", 18.0},
        {"protein", 7.5},
        {"calori", 120.0},
        {"fat", 3.0},
        {"categoryId", "besinKatCorba"},
        {"porsiyonlar",
         QJsonArray{
             QJsonObject{{"porsiyonId", "porsiyonKase"}, {"birim", "250"}, {"name", "Kase"}},
             QJsonObject{{"porsiyonId", "porsiyonYemekKasigi"}, {"birim", "12,5"}, {"name", ""}}}},
        {"selectedDietTypes", QJsonArray{"vegan"}},
        {"selectedCuisineTypes", QJsonArray{"turkish"}},
        {"suitableForGoals", QJsonArray{"kilo_verme"}},
        {"selectedMealTypes", QJsonArray{"lunch"}},
        {"contraindicatedHealthConditions", QJsonArray{"gout"}},
        {"uyari", ""},
        {"alerjenler", QJsonArray{"celery"}}};
}

struct FoodRefusal
{
    const char *name;
    // Edits the body in place and is given a fresh foodBody() for each case.
    std::function<void(QJsonObject &)> change;
    // Words expected in the error. All the cases end in 400, so the text is what ties a refusal to
    // the intended check.
    QString text;
};

// Food additions the routes refuse, each a change of a good body.
QList<RouteRefusal> foodRefusals()
{
    // The cases are built once, but the function is called for the data rows and again for each
    // run of the test. Both have to see the same list, so nothing in a case may depend on the time
    // or on the store.
    static const QList<FoodRefusal> cases{
        {"blank name", [](QJsonObject &b) { b["itemName"] = "   "; }, "Besin adı"},
        {"unknown category", [](QJsonObject &b) { b["categoryId"] = "yok"; }, "kategori"},
        {"no portion", [](QJsonObject &b) { b["porsiyonlar"] = QJsonArray(); }, "porsiyon"},
        {"unknown unit",
         [](QJsonObject &b) {
             // The amount is a good one, so the unknown unit is the one thing to refuse.
             b["porsiyonlar"] = QJsonArray{QJsonObject{{"porsiyonId", "yok"}, {"birim", "1"}}};
         },
         "Porsiyon birimi"},
        {"amount of letters",
         [](QJsonObject &b) {
             b["porsiyonlar"] =
                 QJsonArray{QJsonObject{{"porsiyonId", "porsiyonKase"}, {"birim", "abc"}}};
         },
         "Porsiyon miktarı"},
        {"zero amount",
         [](QJsonObject &b) {
             // The unit exists and the text reads as a number; it is refused because an amount has
             // to be above zero.
             b["porsiyonlar"] =
                 QJsonArray{QJsonObject{{"porsiyonId", "porsiyonKase"}, {"birim", "0"}}};
         },
         "Porsiyon miktarı"},
        {"negative nutrient", [](QJsonObject &b) { b["fat"] = -1.0; }, "eksi"},
        {"nutrient as text", [](QJsonObject &b) { b["calori"] = "12"; }, "sayı"},
        {"negative vitamin",
         [](QJsonObject &b) {
             // The vitamins sit in an object of their own, so this shows that the check of
             // negative values reaches inside it.
             b["vitamins"] = QJsonObject{{"c", -2.0}};
         },
         "Vitamin"},
    };
    QList<RouteRefusal> refusals;
    for (const FoodRefusal &refusal : cases) {
        // Made inside the loop so that the change of one case does not carry over into the next.
        QJsonObject body = foodBody();
        refusal.change(body);
        refusals.append(
            {{refusal.name, "POST", "diyetisyen/beslenme/besin/ekle", body}, 400, refusal.text});
    }
    return refusals;
}

} // namespace

// All slots share one server, and Qt Test runs them in the order in which they are declared.
// seededCatalogue compares exact counts of the seed and must stay first: lookupsInUseStay deletes
// a seeded unit for good, after which the seven units would be six. The foods, categories and the
// meal that other slots add are deleted by those slots again, while the two staff records of
// branchAssignment stay.
class TestDiyetisyenRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;

    // Counts in the store itself, so it shows what was written whatever the route answered.
    qint64 foods() const { return m_standin->store().count(kDemo, QStringLiteral("Besin")); }

private slots:
    void initTestCase() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }
    void cleanupTestCase() { m_standin.reset(); }

    void seededCatalogue()
    {
        // The counts in this slot are those of the seed, so a food, category, unit, meal or blog
        // entry added to the seed may have to be followed here.
        QCOMPARE(foods(), 60);
        const HttpResult prepared =
            m_admin.sendNow("GET", "diyetisyen/beslenme/besin/kayit-hazirla");
        QCOMPARE(prepared.status, 200);
        const QJsonObject result = prepared.json["result"].toObject();
        QCOMPARE(result["kategoriler"].toArray().size(), 7);
        QVERIFY(result["kategoriler"].toArray().first().toObject().contains("__className"));
        QCOMPARE(result["porsiyonlar"].toArray().size(), 7);
        const HttpResult soups =
            m_admin.sendNow("GET", "diyetisyen/beslenme/besin/kategoriden-besinler/besinKatCorba");
        QCOMPARE(soups.json["results"].toArray().size(), 7);
        // The search text is "ÇORBA" in percent-encoded UTF-8. Written in capitals, with a letter
        // outside ASCII, it has to find seven foods, as many as the soup category holds.
        const HttpResult search =
            m_admin.sendNow("GET", "diyetisyen/beslenme/besin/besin-ara?str=%C3%87ORBA");
        QCOMPARE(search.json["results"].toArray().size(), 7);
        const HttpResult meals = m_admin.sendNow("GET", "diyetisyen/beslenme/ogun/list");
        QCOMPARE(meals.json["results"].toArray().size(), 6);
        const HttpResult blog =
            m_admin.sendNow("GET", "diyetisyen/beslenme/blog/beslenme-blog?limit=2&skip=0");
        // Two rows on the page but three in total: "totalCount" counts the whole list and not the
        // page.
        QCOMPARE(blog.json["result"]["items"].toArray().size(), 2);
        QCOMPARE(blog.json["result"]["totalCount"].toInt(), 3);
    }

    void guards_data()
    {
        // The order of the callers is the order of the lines in the status table below, so a
        // caller added or moved here needs its line there too.
        const QList<RouteCaller> callers{
            RouteCaller::holding("nothing", {}),
            RouteCaller::holdingKey("foods", "diyetisyen-besinDuzenle"),
            RouteCaller::holdingKey("categories", "diyetisyen-besinKategorileriDuzenle"),
            RouteCaller::holdingKey("blog", "diyetisyen-beslenmeBlogDuzenle"),
            RouteCaller::holdingKey("whole module", "diyetisyen-full"),
            RouteCaller::holdingKey("other module", "antreman-full")};
        // read, food write, category write, blog read
        const QList<QList<int>> statuses{{200, 403, 403, 403}, {200, 200, 403, 403},
                                         {200, 403, 200, 403}, {200, 403, 403, 200},
                                         {200, 200, 200, 200}, {200, 403, 403, 403}};
        QList<RouteRight> rights;
        for (qsizetype c = 0; c < callers.size(); ++c) {
            // The cases share one server: each caller's category has a name of its own.
            const QList<RouteRequest> requests{
                {"categories", "GET", "diyetisyen/beslenme/kategori/list"},
                {"food add", "POST", "diyetisyen/beslenme/besin/ekle", foodBody()},
                {"category add",
                 "POST",
                 "diyetisyen/beslenme/kategori/ekle",
                 {{"name", QString("Kategori " + callers.at(c).name)}}},
                {"blog", "GET", "diyetisyen/beslenme/blog/beslenme-blog"}};
            for (qsizetype r = 0; r < requests.size(); ++r)
                rights << RouteRight{callers.at(c), requests.at(r), statuses.at(c).at(r)};
        }
        addRouteRightsRows(rights);
    }
    // An added food is stored, and whoever may add one may remove it; an added category goes
    // again for the next case.
    void guards()
    {
        // Has to be counted before the request is sent, as the check below expects exactly one
        // food more.
        const qint64 before = foods();
        HttpResult reply;
        m_standin->checkRouteRight(&reply);
        // The columns of the current row are read again here: "fields" describes the caller's
        // staff record, "path" tells what was asked for.
        QFETCH(QJsonObject, fields);
        QFETCH(QString, path);
        // A refused request has added nothing that would have to be taken back.
        if (reply.status != 200)
            return;
        // The reply is not const here, unlike in the other tests. as_const selects the reading
        // operator, since operator[] on a changeable QJsonObject inserts a key that is missing.
        const QString id = std::as_const(reply).json["result"]["objectId"].toString();
        // The two reading requests match neither branch and leave nothing to undo. The removal of
        // the food goes through a new client with the caller's own fields, so it tests the same
        // right a second time.
        if (path.endsWith(QStringLiteral("besin/ekle"))) {
            QCOMPARE(foods(), before + 1);
            QCOMPARE(m_standin->clientOf({{}, fields})
                         ->sendNow("DELETE", "diyetisyen/beslenme/besin/sil/" + id)
                         .status,
                     200);
        } else if (path.endsWith(QStringLiteral("kategori/ekle"))) {
            // Sent as administrator, because this is tidying up and not part of the rights under
            // test.
            QCOMPARE(m_admin.sendNow("DELETE", "diyetisyen/beslenme/kategori/sil/" + id).status,
                     200);
        }
    }

    void foodIsKeptUnderTheReadKeys()
    {
        const HttpResult added =
            m_admin.sendNow("POST", "diyetisyen/beslenme/besin/ekle", foodBody());
        // Prints the server's answer when the status is wrong, since the reason for a refusal is
        // in the body.
        QVERIFY2(added.status == 200, added.body.constData());
        const QJsonObject food = added.json["result"].toObject();
        QCOMPARE(food["name"].toString(), QStringLiteral("Test çorbası"));
        QVERIFY(!food.contains("itemName"));
        QCOMPARE(food["dietTypes"].toArray(), QJsonArray{"vegan"});
        // The longest change of name: the body sent this list as
        // "contraindicatedHealthConditions".
        QCOMPARE(food["healthConditions"].toArray(), QJsonArray{"gout"});
        // The body does not send this flag, so the route sets it. The update and the removal below
        // depend on it, as systemFoodsStayAsTheyAre shows 403 for a food without it.
        QCOMPARE(food["customFood"].toBool(), true);
        const QJsonArray portions = food["portions"].toArray();
        QCOMPARE(portions.size(), 2);
        QCOMPARE(portions[0]["portionId"].toString(), QStringLiteral("porsiyonKase"));
        // Amounts arrive as text and are kept as numbers: "250" becomes 250.0 and, with its
        // decimal comma, "12,5" becomes 12.5.
        QCOMPARE(portions[0]["amount"].toDouble(), 250.0);
        QCOMPARE(portions[1]["amount"].toDouble(), 12.5);
        // Sent with an empty name, so this one is taken from the unit "porsiyonYemekKasigi".
        QCOMPARE(portions[1]["name"].toString(), QStringLiteral("Yemek kaşığı"));
        // No id was sent with the portions; the server gives each one its own.
        QVERIFY(!portions[0]["id"].toString().isEmpty());
        // An update keeps the ids of the portions that stay.
        QJsonObject changed = foodBody();
        changed["itemName"] = "Yeni ad";
        // The changed body still carries no portion ids, so the route itself has to recognise the
        // portions that stayed.
        const HttpResult updated = m_admin.sendNow(
            "PATCH", "diyetisyen/beslenme/besin/guncelle/" + food["objectId"].toString(), changed);
        QCOMPARE(updated.status, 200);
        QCOMPARE(updated.json["result"]["portions"][0]["id"], portions[0]["id"]);
        QCOMPARE(updated.json["result"]["name"].toString(), QStringLiteral("Yeni ad"));
        QCOMPARE(
            m_admin
                .sendNow("DELETE", "diyetisyen/beslenme/besin/sil/" + food["objectId"].toString())
                .status,
            200);
    }

    // The rows and the cases come from the same function, so a case added to foodRefusals is run
    // without any change here.
    void foodRefusalsWriteNothing_data() { addRouteRefusalRows(foodRefusals()); }
    void foodRefusalsWriteNothing() { checkRouteRefusal(*m_standin, foodRefusals()); }

    void systemFoodsStayAsTheyAre()
    {
        // besin001 is a system food of the seed (no "customFood").
        const HttpResult changed =
            m_admin.sendNow("PATCH", "diyetisyen/beslenme/besin/guncelle/besin001", foodBody());
        // The administrator is refused as well, and with a body that is good for an addition, so
        // the 403 rests on the food and not on the caller's rights or the values sent.
        QCOMPARE(changed.status, 403);
        QVERIFY(changed.json["error"].toString().contains("Sistem besinleri"));
        QCOMPARE(m_admin.sendNow("DELETE", "diyetisyen/beslenme/besin/sil/besin001").status, 403);
        QVERIFY(m_standin->store().get(kDemo, "Besin", "besin001"));
        // besin003 is the club's own.
        QVERIFY(m_standin->store().get(kDemo, "Besin", "besin003")->fields["customFood"].toBool());
    }

    void lookupNames()
    {
        // Categories, units and meals share one form of address, so the last part of the path is
        // enough to choose among them.
        const auto post = [this](const QString &path, const QJsonObject &body) {
            return m_admin.sendNow("POST", "diyetisyen/beslenme/" + path + "/ekle", body);
        };
        QCOMPARE(post("kategori", {{"name", "  "}}).status, 400);
        // The blanks round the name must not let a second "sebzeler" in; the answer has to say
        // "zaten var", already there.
        const HttpResult twice = post("kategori", {{"name", " sebzeler "}});
        QCOMPARE(twice.status, 400);
        QVERIFY(twice.json["error"].toString().contains("zaten var"));
        // The Turkish dotted capital is its own letter: "İ" folds to "i".
        QCOMPARE(post("porsiyon", {{"name", "ADET"}}).status, 400);
        QCOMPARE(post("ogun", {{"name", "Brunch"}, {"sira", "iki"}}).status, 400);
        // Succeeds although "Brunch" was sent just before with a bad "sira": as names must differ,
        // this shows that the refused request kept nothing.
        const HttpResult meal = post("ogun", {{"name", "Brunch"}, {"sira", 7}});
        QCOMPARE(meal.status, 200);
        // Sent as "sira" and read back as "row", a change of key like those of the foods.
        QCOMPARE(meal.json["result"]["row"].toInt(), 7);
        const QString id = meal.json["result"]["objectId"].toString();
        // The name of another meal is refused on an update too, not just on an addition.
        QCOMPARE(m_admin
                     .sendNow("PATCH", "diyetisyen/beslenme/ogun/guncelle/" + id,
                              {{"name", "Kahvaltı"}, {"sira", 1}})
                     .status,
                 400);
        QCOMPARE(m_admin.sendNow("DELETE", "diyetisyen/beslenme/ogun/sil/" + id).status, 200);
    }

    void lookupsInUseStay()
    {
        // seededCatalogue finds seven foods in this category, so it is in use and the removal must
        // be answered with a conflict, 409.
        const HttpResult category =
            m_admin.sendNow("DELETE", "diyetisyen/beslenme/kategori/sil/besinKatCorba");
        QCOMPARE(category.status, 409);
        QVERIFY(category.json["error"].toString().contains("silinemez"));
        QCOMPARE(m_admin.sendNow("DELETE", "diyetisyen/beslenme/porsiyon/sil/porsiyonGram").status,
                 409);
        // The refusal alone is not enough: the category must still be in the store afterwards.
        QVERIFY(m_standin->store().get(kDemo, "BesinKategori", "besinKatCorba"));
        // A unit no food uses goes.
        QCOMPARE(
            m_admin.sendNow("DELETE", "diyetisyen/beslenme/porsiyon/sil/porsiyonCayBardagi").status,
            200);
    }

    void branchAssignment()
    {
        const standin::Record dietitian = m_standin->store().create(
            kDemo, "_User", {{"isStaff", true}, {"isDietician", true}, {"username", "diyet.test"}});
        // Differs from the dietitian in lacking "isDietician", and both are staff, so the refusal
        // below can be put down to that flag.
        const standin::Record trainer = m_standin->store().create(
            kDemo, "_User", {{"isStaff", true}, {"username", "egitmen.test"}});
        // The client is a parameter because the first call is about who may assign; the later ones
        // go through the administrator.
        const auto assign = [this](StandinClient &client, const QString &user,
                                   const QString &branch) {
            return client.sendNow("POST", "diyetisyen/sube-ekle",
                                  {{"userId", user}, {"branchId", branch}});
        };
        // Holds the key of the whole module and is still refused: assigning a branch is a
        // manager's right that no "diyetisyen" key used here brings.
        const auto staff =
            m_standin->newStaffClient({{"authorities", QJsonObject{{"diyetisyen-full", true}}}});
        QCOMPARE(assign(*staff, dietitian.objectId, "subeMerkez").status, 403);
        const HttpResult refused = assign(m_admin, trainer.objectId, "subeMerkez");
        QCOMPARE(refused.status, 400);
        QVERIFY(refused.json["error"].toString().contains("diyetisyen değil"));
        // An unknown branch gives 404, while a user of the wrong kind gives 400.
        QCOMPARE(assign(m_admin, dietitian.objectId, "subeYok").status, 404);
        QCOMPARE(assign(m_admin, dietitian.objectId, "subeMerkez").status, 200);
        // Assigning the same branch again is no error and must not add a second entry, which the
        // list below shows.
        QCOMPARE(assign(m_admin, dietitian.objectId, "subeMerkez").status, 200);
        QCOMPARE(assign(m_admin, dietitian.objectId, "subeAtashr").status, 200);
        // Reads the record from the store at each call, so it shows the state after the latest
        // request. The user must exist, as the result of get() is used unchecked.
        const auto held = [this, &dietitian] {
            QStringList branches;
            for (const QJsonValue entry : m_standin->store()
                                              .get(kDemo, "_User", dietitian.objectId)
                                              ->fields["diyetisyenSubeler"]
                                              .toArray())
                branches.append(entry["branchId"].toString());
            return branches;
        };
        // The branches stand in the order of assignment, the repeated one once, and the unknown
        // "subeYok" left no trace. The extra parentheses keep the comma inside the braces from
        // splitting the macro's arguments.
        QCOMPARE(held(), (QStringList{"subeMerkez", "subeAtashr"}));
        // The removal names the user and the branch in the query, where the assignment sends them
        // in the body.
        QCOMPARE(m_admin
                     .sendNow("DELETE", "diyetisyen/sube-sil?userId=" + dietitian.objectId +
                                            "&branchId=subeMerkez")
                     .status,
                 200);
        // The other branch has to stay, so the removal takes out one entry and does not clear the
        // list.
        QCOMPARE(held(), QStringList{"subeAtashr"});
    }
};

// Creates a QCoreApplication, which gives the requests an event loop to wait on and needs no
// display.
QTEST_GUILESS_MAIN(TestDiyetisyenRoutes)
#include "tst_diyetisyen_routes.moc"
