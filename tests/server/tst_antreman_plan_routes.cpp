// The training plan routes ("antreman/profil", "antreman/sablon"): each path sees only its own
// kind of plan, a day's rows are numbered 1..n after every write, an order must name exactly one
// day's rows, refusals write nothing, a member plan takes its template's days, copies land in
// the right list, deletions keep the plan with "remove", and each path has its own permission.
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QTest>

using namespace testsupport;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;
// Both route families carry the same endpoint names, so helpers and cases pass one of these
// prefixes as the base. The trailing slash belongs to the prefix; endpoint names are appended
// without a leading one.
const QString kProfil = QStringLiteral("antreman/profil/");
const QString kSablon = QStringLiteral("antreman/sablon/");

// The set count is a QJsonValue so that refusal cases can send 4.5, letters or null through the
// same helper. Repetitions are text, since a range such as "8-12" is sent too. "sira" and
// "agirlik" are left out; a case that needs them inserts them.
QJsonObject rowBody(const QString &exercise, const QJsonValue &sets, const QString &reps)
{
    return {{"hareketId", exercise}, {"setSayisi", sets}, {"tekrarSayisi", reps}};
}

// A complete body that the routes accept as it stands: "mobil-plan-olustur" answers 200 to it.
// Refusal cases change one key of it, so a 400 can be laid to that key alone.
QJsonObject infoBody()
{
    return {{"name", "Yeni"},
            {"hedef", "kas yapma"},
            {"seviye", "orta"},
            {"haftadaKacGun", 3},
            {"cinsiyet", "hepsi"}};
}

} // namespace

// The slots share one fixture and its store, and Qt Test runs them in the order they are declared,
// so what one slot writes stays for the next. Slots that write therefore work on a day or plan of
// their own, or take counts beforehand and compare with those. A new slot that changes
// sablonKuvvet must leave its name and the rows of gunKuvvetA as refusalsWriteNothing() expects
// them.
class TestAntremanPlanRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;

    // The status is not looked at: a refusal, or a reply without "results", comes back as an empty
    // array. Callers have to check a size or known content, since an empty result alone does not
    // show that the route answered.
    QJsonArray results(const QString &path)
    {
        const HttpResult reply = m_admin.sendNow("GET", path);
        return reply.json.value("results").toArray();
    }
    //! The row ids of a day in their order, and their "sira" values.
    QStringList order(const QString &base, const QString &plan, const QString &day)
    {
        // A wrong number adds a marker that equals no id, so one comparison with a plain id list
        // checks both the order and the numbering. A "sira" that is not a number reads as 0 and is
        // marked as well.
        QStringList ids;
        int expected = 1;
        for (const QJsonValue &row : results(base + "plan-grup-hareketleri/" + plan + "/" + day)) {
            ids.append(row["objectId"].toString());
            // The expected number advances on a mismatch too, so each row is held against its own
            // place. Rows numbered 1, 3, 3 give one marker, after the second id.
            if (row["sira"].toInt() != expected++)
                ids.append(QStringLiteral("<gap>"));
        }
        return ids;
    }
    qint64 count(const QString &className) const
    {
        return m_standin->store().count(kDemo, className);
    }

private slots:
    // When this check fails, Qt Test runs none of the test slots, so they may use the fixture and
    // the admin client without checking them.
    void initTestCase() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }
    void cleanupTestCase() { m_standin.reset(); }

    // Staff users open the same profile as members: their plan list is a list, not a refusal.
    void staffUsersHavePlanLists()
    {
        const HttpResult staff =
            m_admin.sendNow("GET", kProfil + "antreman-planlari/" + StandinFixture::kStaffUserId);
        QCOMPARE(staff.status, 200);
        // The type is checked on the raw reply, because results() would turn a missing "results"
        // into an empty list and hide the difference. An unknown user gets 404 instead, so an
        // empty list still means a known person without plans.
        QVERIFY(staff.json.value("results").isArray());
        QCOMPARE(m_admin.sendNow("GET", kProfil + "antreman-planlari/yok0000000").status, 404);
    }

    void eachPathSeesItsOwnKind()
    {
        QCOMPARE(m_admin.sendNow("GET", kProfil + "antreman-plani/planZeynep").status, 200);
        // Both ids exist; what is wrong is the path they are asked under. The answer is 404, as
        // for an id that does not exist.
        QCOMPARE(m_admin.sendNow("GET", kProfil + "antreman-plani/sablonKuvvet").status, 404);
        QCOMPARE(m_admin.sendNow("GET", kSablon + "antreman-plani/planZeynep").status, 404);
        QCOMPARE(m_admin.sendNow("GET", kSablon + "plan-grup-hareketleri/sablonKuvvet/gunZeynepA")
                     .status,
                 404);
        // These two deletions name a row or a day and no plan, so the kind has to be found from
        // the plan the row or day belongs to. Without that step, one path could delete the other's
        // rows.
        QCOMPARE(m_admin.sendNow("DELETE", kSablon + "plan-grup-hareket-sil/gunZeynepAS1").status,
                 404);
        QCOMPARE(m_admin.sendNow("DELETE", kProfil + "plan-grup-sil/gunTamA").status, 404);
        const HttpResult day =
            m_admin.sendNow("GET", kProfil + "plan-grup-hareketleri/planZeynep/gunZeynepA");
        const QJsonArray rows = day.json["results"].toArray();
        QCOMPARE(rows.size(), 5);
        // The exercise comes nested in the row, and its muscle group nested in the exercise, so
        // one reply is enough to show the day.
        QCOMPARE(rows[0]["hareket"]["name"].toString(), QStringLiteral("Squat"));
        QCOMPARE(rows[0]["hareket"]["kasgrubu"]["name"].toString(), QStringLiteral("Bacak"));
        const QJsonArray days = results(kProfil + "plan-gruplari/planZeynep");
        QCOMPARE(days.size(), 3);
        QCOMPARE(days[2]["name"].toString(), QStringLiteral("Cuma"));
    }

    // The slot works on a new day, so the seeded days keep their rows. With the three added rows
    // called A, B and C, the expected order goes from A B C, through an edit to place 1 that
    // changes nothing, to B C A after the edit to place 4, C A B after the reorder, and C B after
    // A is deleted. Each step starts from the one before, so the steps cannot be swapped.
    void rowsStayNumberedThroughEveryWrite()
    {
        const HttpResult day = m_admin.sendNow("POST", kSablon + "plan-grup-olustur/sablonEsneklik",
                                               {{"name", " Sabah "}});
        QCOMPARE(day.status, 200);
        const QString dayId = day.json.value("result")["objectId"].toString();
        // The name was sent with blanks around it and must come back trimmed.
        QCOMPARE(day.json.value("result")["name"].toString(), QStringLiteral("Sabah"));
        const QString add = kSablon + "plan-grup-hareket-ekle/sablonEsneklik/" + dayId;
        QStringList ids;
        for (const char *exercise : {"hareket13", "hareket14", "hareket15"}) {
            QJsonObject body = rowBody(exercise, 3, "12");
            // ids holds the rows added so far, so its size plus one is the next free place: 1, 2,
            // then 3.
            body.insert("sira", ids.size() + 1);
            const HttpResult added = m_admin.sendNow("POST", add, body);
            QCOMPARE(added.status, 200);
            ids.append(added.json.value("result")["objectId"].toString());
        }
        QCOMPARE(order(kSablon, "sablonEsneklik", dayId), ids);

        // An edit that names its own place stays there; one past the end moves to the end.
        QJsonObject edit = rowBody("hareket13", 4, "10");
        edit.insert("sira", 1);
        QCOMPARE(
            m_admin.sendNow("PATCH", kSablon + "plan-grup-hareket-guncelle/" + ids[0], edit).status,
            200);
        QCOMPARE(order(kSablon, "sablonEsneklik", dayId), ids);
        edit.insert("sira", 4);
        QCOMPARE(
            m_admin.sendNow("PATCH", kSablon + "plan-grup-hareket-guncelle/" + ids[0], edit).status,
            200);
        QCOMPARE(order(kSablon, "sablonEsneklik", dayId), (QStringList{ids[1], ids[2], ids[0]}));

        // Each entry is an object with a single key, the row id, whose value is the new place.
        // Together the entries name the three rows of the day once each.
        const QJsonArray reorder{QJsonObject{{ids[2], 1}}, QJsonObject{{ids[0], 2}},
                                 QJsonObject{{ids[1], 3}}};
        QCOMPARE(
            m_admin
                .sendNow("POST", kSablon + "plan-grup-hareket-sira-guncelle", {{"rows", reorder}})
                .status,
            200);
        QCOMPARE(order(kSablon, "sablonEsneklik", dayId), (QStringList{ids[2], ids[0], ids[1]}));

        // The deleted row stands in the middle, so the last row has to move from 3 to 2. If it
        // kept its number, order() would add a marker.
        QCOMPARE(m_admin.sendNow("DELETE", kSablon + "plan-grup-hareket-sil/" + ids[0]).status,
                 200);
        QCOMPARE(order(kSablon, "sablonEsneklik", dayId), (QStringList{ids[2], ids[1]}));

        // An edit that empties the weight clears it.
        QJsonObject weighted = rowBody("hareket15", 3, "8-12");
        weighted.insert("agirlik", "12,5");
        m_admin.sendNow("PATCH", kSablon + "plan-grup-hareket-guncelle/" + ids[2], weighted);
        // The first row is read because ids[2] leads the day since the reorder. The edit carried
        // no "sira", so this also shows that an edit without a place leaves the row where it was.
        // The weight comes back as the text that was sent, comma included.
        QCOMPARE(results(kSablon + "plan-grup-hareketleri/sablonEsneklik/" + dayId)[0]
                     .toObject()
                     .value("agirlik")
                     .toString(),
                 QStringLiteral("12,5"));
        // rowBody() has no "agirlik" key, so here a missing key is what empties the weight. The
        // check after it wants the key gone from the row, not just an empty text.
        m_admin.sendNow("PATCH", kSablon + "plan-grup-hareket-guncelle/" + ids[2],
                        rowBody("hareket15", 3, "8"));
        QVERIFY(!results(kSablon + "plan-grup-hareketleri/sablonEsneklik/" + dayId)[0]
                     .toObject()
                     .contains("agirlik"));
    }

    void refusalsWriteNothing_data()
    {
        const RouteCaller admin = RouteCaller::admin(QString()); // rows named by their requests
        QList<RouteRight> rows;
        const QString add = kSablon + "plan-grup-hareket-ekle/sablonKuvvet/gunKuvvetA";
        // A fraction must be refused, not cut down to 4 sets. Letters, null and 0 follow as the
        // other values that are no usable count.
        rows.append({admin, {"sets 4.5", "POST", add, rowBody("hareket13", 4.5, "5")}, 400});
        rows.append({admin, {"sets letters", "POST", add, rowBody("hareket13", "dört", "5")}, 400});
        rows.append(
            {admin, {"sets null", "POST", add, rowBody("hareket13", QJsonValue::Null, "5")}, 400});
        rows.append({admin, {"sets 0", "POST", add, rowBody("hareket13", 0, "5")}, 400});
        rows.append({admin, {"no repetitions", "POST", add, rowBody("hareket13", 3, " ")}, 400});
        // Built by hand because rowBody() always puts in sets and repetitions, which this body
        // must lack along with the duration.
        rows.append({admin,
                     {"timed without duration", "POST", add,
                      QJsonObject{{"hareketId", "hareket26"}, {"mola", "30"}}},
                     400});
        rows.append({admin, {"unknown exercise", "POST", add, rowBody("yok", 3, "5")}, 400});
        // The plan and the day both exist, but gunTamA belongs to sablonTamVucut. The pair in the
        // path is wrong, hence 404, while the unknown exercise in the body above is a 400.
        rows.append({admin,
                     {"day of another plan", "POST",
                      kSablon + "plan-grup-hareket-ekle/sablonKuvvet/gunTamA",
                      rowBody("hareket13", 3, "5")},
                     404});
        rows.append({admin,
                     {"blank day name", "POST", kSablon + "plan-grup-olustur/sablonKuvvet",
                      QJsonObject{{"name", "  "}}},
                     400});
        rows.append({admin,
                     {"blank rename", "PATCH", kSablon + "plan-grup-ad-degistir/gunKuvvetA",
                      QJsonObject{{"name", ""}}},
                     400});
        const QString info = kSablon + "plan-guncelle/sablonKuvvet";
        // Each call starts from a fresh infoBody() and replaces one value, so the cases do not
        // build on one another.
        const auto changed = [](const char *key, const QJsonValue &value) {
            QJsonObject body = infoBody();
            body.insert(key, value);
            return body;
        };
        rows.append({admin, {"blank plan name", "PATCH", info, changed("name", " ")}, 400});
        rows.append({admin, {"goal label", "PATCH", info, changed("hedef", "kilo_verme")}, 400});
        // The level is compared with its case: "orta" is accepted in infoBody(), "ORTA" is not.
        rows.append({admin, {"level outside", "PATCH", info, changed("seviye", "ORTA")}, 400});
        // 0 and 8 lie just outside the seven days of a week, one at each end.
        rows.append({admin, {"days 0", "PATCH", info, changed("haftadaKacGun", 0)}, 400});
        rows.append({admin, {"days 8", "PATCH", info, changed("haftadaKacGun", 8)}, 400});
        rows.append(
            {admin,
             {"template without gender", "PATCH", info, changed("cinsiyet", QJsonValue::Null)},
             400});
        rows.append({admin,
                     {"copy without name", "POST", kSablon + "plan-kopyala/sablonKuvvet",
                      QJsonObject{{"name", " "}, {"type", QJsonValue::Null}}},
                     400});
        const QString order = kSablon + "plan-grup-hareket-sira-guncelle";
        // Pairs in a list, not a map, keep the entries in the order written and let a case repeat
        // a place or leave a row out.
        const auto orderOf = [](QList<QPair<const char *, QJsonValue>> entries) {
            QJsonArray rows;
            for (const auto &[id, place] : entries)
                rows.append(QJsonObject{{id, place}});
            return QJsonObject{{"rows", rows}};
        };
        rows.append({admin, {"order empty", "POST", order, orderOf({})}, 400});
        // The day has three rows and all of them are named once, in unbroken sequence; the start
        // at 0 instead of 1 is the one thing wrong.
        rows.append({admin,
                     {"order from 0", "POST", order,
                      orderOf({{"gunKuvvetAS1", 0}, {"gunKuvvetAS2", 1}, {"gunKuvvetAS3", 2}})},
                     400});
        // The places 1 and 2 are in order, but the third row is not named. Accepting this would
        // leave its number undecided.
        rows.append({admin,
                     {"order missing a row", "POST", order,
                      orderOf({{"gunKuvvetAS1", 1}, {"gunKuvvetAS2", 2}})},
                     400});
        rows.append({admin,
                     {"order twice one place", "POST", order,
                      orderOf({{"gunKuvvetAS1", 1}, {"gunKuvvetAS2", 1}, {"gunKuvvetAS3", 3}})},
                     400});
        // The count and the places 1 to 3 are right, so a check of numbers alone would pass it.
        // The ids have to be held against the rows of one day.
        rows.append({admin,
                     {"order of two days", "POST", order,
                      orderOf({{"gunKuvvetAS1", 1}, {"gunKuvvetAS2", 2}, {"gunTamAS1", 3}})},
                     400});
        // The same ids and places would be a full order under the template path, so the 404 comes
        // from the path alone.
        rows.append(
            {admin,
             {"order under the other path", "POST", kProfil + "plan-grup-hareket-sira-guncelle",
              orderOf({{"gunKuvvetAS1", 1}, {"gunKuvvetAS2", 2}, {"gunKuvvetAS3", 3}})},
             404});
        const QString create = kProfil + "plan-olustur/musteri001";
        // One object serves the three cases below and is changed between them, so each fault must
        // be mended before the next is set. It starts with an end date before the start date; if
        // that stayed, "age 0" would get its 400 for the dates.
        QJsonObject plan{{"name", "Plan"},
                         {"yas", 30},
                         {"hedef", "kas yapma"},
                         {"seviye", "orta"},
                         {"cinsiyet", "kadin"},
                         {"haftadaKacGun", 3},
                         {"description", ""},
                         {"startDate", "2026-03-01T00:00:00.000"},
                         {"expiryDate", "2026-02-01T00:00:00.000"},
                         {"bel_rahatsiz", 0},
                         {"diz_rahatsiz", 0},
                         {"omuz_rahatsiz", 0},
                         {"kalp_rahatsiz", 0},
                         {"hamile", 0},
                         {"sablonPlanId", QJsonValue::Null}};
        rows.append({admin, {"start after end", "POST", create, plan}, 400});
        plan.insert("expiryDate", "2026-04-01T00:00:00.000");
        plan.insert("yas", 0);
        rows.append({admin, {"age 0", "POST", create, plan}, 400});
        plan.insert("yas", 30);
        plan.insert("sablonPlanId", "sablonMobilEvde");
        rows.append({admin, {"mobile template for a member", "POST", create, plan}, 404});
        addRouteRightsRows(rows);
    }
    void refusalsWriteNothing()
    {
        // The slot runs once per data row and takes its own snapshot each time, so a write shows
        // up at the request that caused it. The plan's name is read as well, because the refused
        // plan edits would change that and not the rows.
        const QStringList before = order(kSablon, "sablonKuvvet", "gunKuvvetA");
        // A failed check inside this helper returns from the helper only, so the comparisons below
        // still run and report a write.
        m_standin->checkRouteRight();
        QCOMPARE(order(kSablon, "sablonKuvvet", "gunKuvvetA"), before);
        QCOMPARE(m_admin.sendNow("GET", kSablon + "antreman-plani/sablonKuvvet")
                     .json.value("result")["name"]
                     .toString(),
                 QStringLiteral("Kuvvet 5x5"));
    }

    void memberPlanStartsFromTemplate()
    {
        // The start and end dates are the same here, which is allowed; only an end before the
        // start is refused. The name is again sent with blanks around it.
        const HttpResult created = m_admin.sendNow("POST", kProfil + "plan-olustur/musteri002",
                                                   {{"name", " Kuvvet "},
                                                    {"yas", 41},
                                                    {"hedef", "kas yapma"},
                                                    {"seviye", "orta"},
                                                    {"cinsiyet", "erkek"},
                                                    {"haftadaKacGun", 3},
                                                    {"description", "Not"},
                                                    {"startDate", "2026-03-01T00:00:00.000"},
                                                    {"expiryDate", "2026-03-01T00:00:00.000"},
                                                    {"bel_rahatsiz", 1},
                                                    {"diz_rahatsiz", 0},
                                                    {"omuz_rahatsiz", 0},
                                                    {"kalp_rahatsiz", 0},
                                                    {"hamile", 0},
                                                    {"sablonPlanId", "sablonTamVucut"}});
        QCOMPARE(created.status, 200);
        const QString planId = created.json.value("result")["objectId"].toString();
        const QJsonArray days = results(kProfil + "plan-gruplari/" + planId);
        QCOMPARE(days.size(), 2);
        QCOMPARE(days[1]["name"].toString(), QStringLiteral("B Günü"));
        // The day id is taken from the new plan's own list. Rows found under it were copied along
        // with the day.
        QCOMPARE(results(kProfil + "plan-grup-hareketleri/" + planId + "/" +
                         days[0]["objectId"].toString())
                     .size(),
                 4);
        // The template keeps its own days.
        QCOMPARE(order(kSablon, "sablonTamVucut", "gunTamA").size(), 4);
        bool listed = false;
        for (const QJsonValue &plan : results(kProfil + "antreman-planlari/musteri002"))
            listed = listed || plan["objectId"].toString() == planId;
        QVERIFY(listed);

        // Deleting keeps the plan, marked, and takes it off the member's list.
        QCOMPARE(m_admin.sendNow("DELETE", kProfil + "plan-sil/" + planId).status, 200);
        QVERIFY(m_admin.sendNow("GET", kProfil + "antreman-plani/" + planId)
                    .json.value("result")["remove"]
                    .toBool());
        for (const QJsonValue &plan : results(kProfil + "antreman-planlari/musteri002"))
            QVERIFY(plan["objectId"].toString() != planId);
        // A member plan's gender may stay as created.
        QJsonObject info = infoBody();
        // With the key left out the edit passes, whereas a null gender is refused for a template.
        // The edit also renames planZeynep to "Yeni" for the rest of the run.
        info.remove("cinsiyet");
        QCOMPARE(m_admin.sendNow("PATCH", kProfil + "plan-guncelle/planZeynep", info).status, 200);
    }

    void templatesAreListedCreatedAndCopied()
    {
        const HttpResult custom =
            m_admin.sendNow("GET", kSablon + "ozel-antreman-planlari?skip=0&limit=2");
        QCOMPARE(custom.json.value("result")["items"].toArray().size(), 2);
        // Totals are taken before anything is created, and later checks add to them, so the number
        // of seeded templates may change without breaking the slot.
        const int customCount = custom.json.value("result")["totalCount"].toInt();
        const int mobileCount =
            m_admin.sendNow("GET", kSablon + "mobil-antreman-planlari?skip=0&limit=0")
                .json.value("result")["totalCount"]
                .toInt();
        // A limit of 0 sets no limit: the items returned must be as many as the total.
        QCOMPARE(m_admin.sendNow("GET", kSablon + "mobil-antreman-planlari?skip=0&limit=0")
                     .json.value("result")["items"]
                     .toArray()
                     .size(),
                 mobileCount);

        QCOMPARE(m_admin.sendNow("POST", kSablon + "mobil-plan-olustur", infoBody()).status, 200);
        QCOMPARE(m_admin
                     .sendNow("POST", kSablon + "plan-kopyala/sablonYagYakim",
                              {{"name", "Yağ Yakımı Mobil"}, {"type", "mobile"}})
                     .status,
                 200);
        // A null type puts the copy in the custom list, "mobile" in the mobile one. The totals
        // below expect two more mobile templates, one created and one copied, and one more custom
        // one.
        QCOMPARE(m_admin
                     .sendNow("POST", kSablon + "plan-kopyala/sablonYagYakim",
                              {{"name", "Yağ Yakımı 2"}, {"type", QJsonValue::Null}})
                     .status,
                 200);
        QCOMPARE(m_admin.sendNow("GET", kSablon + "mobil-antreman-planlari?skip=0&limit=0")
                     .json.value("result")["totalCount"]
                     .toInt(),
                 mobileCount + 2);
        const HttpResult after =
            m_admin.sendNow("GET", kSablon + "ozel-antreman-planlari?skip=0&limit=0");
        QCOMPARE(after.json.value("result")["totalCount"].toInt(), customCount + 1);
        QString copyId;
        for (const QJsonValue &row : after.json.value("result")["items"].toArray()) {
            // The new copy is found by its name, which differs from that of the mobile copy made
            // just before. Its one day and three rows show that the content was copied, not only
            // the plan's own fields.
            if (row["name"].toString() == QStringLiteral("Yağ Yakımı 2"))
                copyId = row["objectId"].toString();
        }
        const QJsonArray days = results(kSablon + "plan-gruplari/" + copyId);
        QCOMPARE(days.size(), 1);
        QCOMPARE(order(kSablon, copyId, days[0]["objectId"].toString()).size(), 3);
    }

    void permissions_data()
    {
        // The table at the end has one line per caller and one column per request, in the order
        // both are listed here. The third line, 403 403 200 200, is the holder of the member plan
        // key: refused on both template requests, admitted on both member requests. A new request
        // needs a new value in every line.
        addRouteRightsRows(
            {RouteCaller::holding("nothing", {}),
             RouteCaller::holdingKey("templates", "antreman-sablonDuzenle"),
             RouteCaller::holdingKey("member plans", "antreman-profilAntremanProgrami"),
             RouteCaller::holdingKey("whole module", "antreman-full")},
            {{"template group",
              "POST",
              kSablon + "plan-grup-olustur/sablonKuvvet",
              {{"name", "X"}}},
             {"template list", "GET", kSablon + "ozel-antreman-planlari?skip=0&limit=30"},
             {"member's plans", "GET", kProfil + "antreman-planlari/musteri001"},
             {"rename member's group",
              "PATCH",
              kProfil + "plan-grup-ad-degistir/gunZeynepC",
              {{"name", "Cuma"}}}},
            {{403, 403, 403, 403},
             {200, 200, 403, 403},
             {403, 403, 200, 200},
             {200, 200, 200, 200}});
    }
    void permissions() { m_standin->checkRouteRight(); }
};

// The guiless main creates a QCoreApplication, so the test needs no display. The moc include after
// it is needed because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestAntremanPlanRoutes)
#include "tst_antreman_plan_routes.moc"
