// VIP customers, the loyalty reports, the blacklist and customer tags over the stand-in: who may
// call each route, every refusal writing nothing, the VIP list read and changed by member, the
// blacklist's removals kept as history and dropped from the profile's warnings, a tag save
// replacing the whole set (other kinds as sent), the tag pool and its customers, and the loyal
// and risky thresholds.

#include "standin/standin_server.h"
#include "support/sadakat_seed.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QTest>

using namespace testsupport;

namespace {

// Gives one string per row, in the order of the reply, so a caller can compare the list as a
// whole. A row without the key, or with a value that is not text, adds an empty string instead of
// being skipped, which keeps positions in step with the rows.
QStringList column(const QJsonArray &rows, const char *key)
{
    QStringList values;
    for (const QJsonValue &row : rows)
        values.append(row.toObject().value(QLatin1String(key)).toString());
    return values;
}

// Returns the first row whose text under the key equals the value exactly, case included. With no
// match the object is empty, so a caller that reads on from it gets an undefined value and its
// comparison fails there. Searching for an empty value would also match a row that lacks the key.
QJsonObject rowWhere(const QJsonArray &rows, const char *key, const QString &value)
{
    for (const QJsonValue &row : rows) {
        if (row.toObject().value(QLatin1String(key)).toString() == value)
            return row.toObject();
    }
    return {};
}

// A body the VIP routes accept: the level lies within 0 to 5. The rights rows need a valid one, so
// that a 403 can come from the caller's keys and a 200 is possible with the right key.
const QJsonObject kVipBody{{"message", "Not"}, {"vipLevel", 3}};
const QJsonObject kTagBody{
    {"etiketler", QJsonArray{QJsonObject{{"type", "hobi"}, {"value", "Yüzme"}}}}};

} // namespace

class TestCrmSadakatRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;

    HttpResult send(const QByteArray &verb, const QString &path, const QJsonObject &body = {})
    {
        return m_admin.sendNow(verb, path, body);
    }
    // Unwraps the "result" object of a GET. A status other than 200 is logged but does not fail
    // the test here; the caller's next comparison does that, and the warning then shows why.
    // Replies that carry a list under "results" have to be read through send() instead.
    QJsonObject result(const QString &path)
    {
        const HttpResult reply = send("GET", path);
        if (reply.status != 200)
            qWarning() << path << reply.status << reply.body;
        return reply.json["result"].toObject();
    }

private slots:
    void init()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        QString seedError;
        QVERIFY2(seedSadakatClub(m_standin->store(), &seedError), qPrintable(seedError));
        m_standin->signInAdmin(m_admin);
    }
    void cleanup() { m_standin.reset(); }

    // Qt Test calls a _data function before init(), so m_standin is empty here and the rows may
    // hold plain data alone. Each row pairs a caller with a request and the status expected; the
    // same request is listed under a caller without the key and under one with it, to show that
    // the key makes the difference.
    void callersAndRoutes_data()
    {
        // A filter without a value, such as satisTemsilciId or branch here, is sent but narrows
        // nothing: the same query later returns the full total of 64.
        const QString vipList = "crm/vip/liste?limit=50&skip=0&satisTemsilciId&branch";
        const QString loyal = "crm/sadakat/sadik-musteriler?limit=50&skip=0&whereType=AND"
                              "&haftalik&yenileme&branch";
        const QString risky = "crm/sadakat/riskli-musteriler?limit=50&skip=0&whereType=AND"
                              "&haftalik&abonelikKosul=hepsi&branch";
        const QJsonObject entry{{"userId", "musteri001"}, {"reason", "Sebep"}};
        const RouteCaller none = RouteCaller::holding("no key", {});
        // The key doubles as the caller's name, so a failing row shows which key was held.
        const auto holding = [](const char *key) { return RouteCaller::holdingKey(key, key); };
        const RouteCaller full = holding("crm-full");
        const RouteCaller vipReader = holding("crm-vipMusteriler");
        const RouteCaller entryReader = holding("crm-profileKaraliste");
        const RouteCaller entryWriter = holding("crm-karaListeDuzenle");
        // musteri002 is not a VIP customer in the seed and vipUye01 is. Swapping them would turn
        // the expected 200 of the make row into 409 and that of the change row into 404.
        const RouteRequest vipMake{"vip make", "POST", "crm/vip/tanimla/musteri002", kVipBody};
        const RouteRequest vipChange{"vip change", "PATCH", "crm/vip/guncelle/vipUye01", kVipBody};
        const RouteRequest entries{"member's entries", "GET", "crm/black-list/profile/vipUye03"};
        const RouteRequest addEntry{"add entry", "POST", "crm/black-list/add", entry};
        const RouteRequest removeEntry{"remove entry", "DELETE", "crm/black-list/remove/karaVip03"};
        const RouteRequest saveTags{"save tags", "PUT", "crm/musteri-etiketler/guncelle/vipUye01",
                                    kTagBody};
        // Reading and writing are separate keys: crm-vipMusteriler opens the VIP list but not make
        // or remove, and crm-profileKaraliste reads a member's entries but cannot add or remove
        // one. crm-full opens the VIP change, yet not the loyal, risky or blacklist reports, which
        // answer it with 403.
        addRouteRightsRows({
            {none, {"vip list", "GET", vipList}, 403},
            {vipReader, {"vip list", "GET", vipList}, 200},
            {vipReader, vipMake, 403},
            {holding("crm-vipMusteriTanimlaGuncelleSil"), vipMake, 200},
            {none, vipChange, 403},
            {full, vipChange, 200},
            {vipReader, {"vip remove", "DELETE", "crm/vip/iptal/vipUye01"}, 403},
            {full, {"loyal", "GET", loyal}, 403},
            {full, {"risky", "GET", risky}, 403},
            {full, {"blacklist report", "GET", "crm/black-list/liste?limit=50&skip=0&branch"}, 403},
            {none, entries, 403},
            {entryReader, entries, 200},
            {entryReader, addEntry, 403},
            {entryWriter, addEntry, 200},
            {entryReader, removeEntry, 403},
            {entryWriter, removeEntry, 200},
            {none, {"member's tags", "GET", "crm/musteri-etiketler/liste/vipUye01"}, 403},
            {none, saveTags, 403},
            {holding("crm-etikettenMusteriler"), saveTags, 200},
            {none, {"tag pool", "GET", "crm/musteri-etiketler/etiket-havuzu"}, 403},
            {none,
             {"tag customers", "GET",
              "crm/musteri-etiketler/etiketlerden-musteriler?etiket=Pilates&limit=30&skip=0"},
             403},
        });
    }
    // Passes no arguments, as the caller, request and expected status come from the current data
    // row.
    void callersAndRoutes() { m_standin->checkRouteRight(); }

    void refusalsWriteNothing_data()
    {
        // With the admin as caller, rights cannot be the cause of a refusal, so each status below
        // comes from the body, the query or the stored state.
        const RouteCaller admin = RouteCaller::admin(QString()); // rows named by their requests
        // Takes QJsonValue for both fields so that a row can send a level the route must refuse,
        // such as 2.5.
        const auto vip = [](QJsonValue message, QJsonValue level) {
            return QJsonObject{{"message", message}, {"vipLevel", level}};
        };
        // The target is a member who could be made VIP; with one who already is, a bad body might
        // be hidden behind the 409.
        const QString make = "crm/vip/tanimla/musteri002";
        const auto tags = [](QJsonArray list) { return QJsonObject{{"etiketler", list}}; };
        const QString save = "crm/musteri-etiketler/guncelle/vipUye01";
        // Ends in an ampersand because the rows append the remaining parameters, one of them wrong
        // in each row.
        const QString loyal = "crm/sadakat/sadik-musteriler?limit=50&skip=0&branch&";
        // The statuses follow one scheme: 400 for a bad value, 404 for an unknown member or entry,
        // 409 for a clash with what is stored. A member who exists but is not VIP counts as 404 on
        // change and removal. Tags are compared trimmed and folded within their kind, so " YUZME "
        // repeats "Yüzme" under hobi and the save is refused.
        addRouteRightsRows({
            {admin, {"level above five", "POST", make, vip("N", 6)}, 400},
            {admin, {"level below zero", "POST", make, vip("N", -1)}, 400},
            {admin, {"level not whole", "POST", make, vip("N", 2.5)}, 400},
            {admin, {"blank note", "POST", make, vip("  ", 2)}, 400},
            {admin, {"overlong note", "POST", make, vip(QString(1001, u'x'), 2)}, 400},
            {admin, {"member already VIP", "POST", "crm/vip/tanimla/vipUye01", vip("N", 2)}, 409},
            {admin, {"unknown member made VIP", "POST", "crm/vip/tanimla/yok", vip("N", 2)}, 404},
            {admin,
             {"change of a member who is not VIP", "PATCH", "crm/vip/guncelle/musteri002",
              vip("N", 2)},
             404},
            {admin,
             {"removal of a member who is not VIP", "DELETE", "crm/vip/iptal/musteri002"},
             404},
            {admin,
             {"blank reason", "POST", "crm/black-list/add",
              QJsonObject{{"userId", "musteri001"}, {"reason", "   "}}},
             400},
            {admin,
             {"overlong reason", "POST", "crm/black-list/add",
              QJsonObject{{"userId", "musteri001"}, {"reason", QString(1001, u'x')}}},
             400},
            {admin,
             {"entry for an unknown member", "POST", "crm/black-list/add",
              QJsonObject{{"userId", "yok"}, {"reason", "Sebep"}}},
             404},
            {admin, {"removal of an unknown entry", "DELETE", "crm/black-list/remove/yok"}, 404},
            {admin,
             {"removal of a lifted entry", "DELETE", "crm/black-list/remove/karaVip04Eski"},
             409},
            {admin, {"entries of an unknown member", "GET", "crm/black-list/profile/yok"}, 404},
            {admin,
             {"blank tag", "PUT", save, tags({QJsonObject{{"type", "hobi"}, {"value", " "}}})},
             400},
            {admin,
             {"blank kind", "PUT", save, tags({QJsonObject{{"type", ""}, {"value", "Koşu"}}})},
             400},
            {admin,
             {"tag repeated in its kind, folded", "PUT", save,
              tags({QJsonObject{{"type", "hobi"}, {"value", "Yüzme"}},
                    QJsonObject{{"type", "hobi"}, {"value", " YUZME "}}})},
             400},
            {admin, {"tags not a list", "PUT", save, QJsonObject{{"etiketler", "Yüzme"}}}, 400},
            {admin,
             {"tags of an unknown member", "PUT", "crm/musteri-etiketler/guncelle/yok", kTagBody},
             404},
            {admin,
             {"tag customers without a tag", "GET",
              "crm/musteri-etiketler/etiketlerden-musteriler?etiket=&limit=30&skip=0"},
             400},
            {admin,
             {"whereType outside its options", "GET", loyal + "whereType=XOR&haftalik&yenileme"},
             400},
            {admin,
             {"haftalik outside its options", "GET", loyal + "whereType=AND&haftalik=8&yenileme"},
             400},
            {admin,
             {"yenileme outside its options", "GET", loyal + "whereType=AND&haftalik&yenileme=x"},
             400},
            {admin,
             {"abonelikKosul outside its options", "GET",
              "crm/sadakat/riskli-musteriler?limit=50&skip=0&whereType=AND&haftalik"
              "&abonelikKosul=hic&branch"},
             400},
        });
    }
    void refusalsWriteNothing()
    {
        HttpResult reply;
        // Also hands back the reply, so that the error body can be checked on top of the status.
        m_standin->checkRouteRight(&reply);
        QCOMPARE(reply.json["success"], QJsonValue(false));
    }

    void vipListChangedByMember()
    {
        QJsonObject page = result("crm/vip/liste?limit=50&skip=0&satisTemsilciId&branch");
        // Kept for the later check that making one member VIP raises the count by exactly one.
        const int total = page["totalCount"].toInt();
        QCOMPARE(total, 64); // the demo's four and the fixture's sixty
        QCOMPARE(page["items"].toArray().size(), 50);
        // The second page holds what the first left over: 64 - 50 = 14.
        QCOMPARE(result("crm/vip/liste?limit=50&skip=50&satisTemsilciId&branch")["items"]
                     .toArray()
                     .size(),
                 14);
        const QJsonArray ofRepresentative =
            result("crm/vip/liste?limit=100&skip=0&satisTemsilciId=temsilciKdk1&branch")["items"]
                .toArray();
        // Without this check the loop below would pass on an empty list and prove nothing about
        // the filter.
        QVERIFY(!ofRepresentative.isEmpty());
        for (const QJsonValue &row : ofRepresentative)
            QCOMPARE(row["temsilciadi"].toString(), QStringLiteral("Nazlı Güneş"));
        QCOMPARE(
            result("crm/vip/liste?limit=100&skip=0&satisTemsilciId&branch=subeAtashr")["totalCount"]
                .toInt(),
            32); // 30 of the fixture, listeIrmak and musteri003

        const HttpResult made = send("POST", "crm/vip/tanimla/musteri002", kVipBody);
        QCOMPARE(made.status, 200);
        QCOMPARE(made.json["result"]["customername"], QJsonValue("Emre Şahin"));
        // A limit of 1 cuts the items but not totalCount, which still covers the whole list: 65
        // with one row returned.
        page = result("crm/vip/liste?limit=1&skip=0&satisTemsilciId&branch");
        QCOMPARE(page["totalCount"].toInt(), total + 1);
        QCOMPARE(page["items"][0]["userId"], QJsonValue("musteri002")); // newest first
        // Zero is the lowest level accepted, as -1 is refused, so it must be stored as a real
        // value and not be taken for a missing one.
        QCOMPARE(
            send("PATCH", "crm/vip/guncelle/musteri002", {{"message", "Yeni"}, {"vipLevel", 0}})
                .json["result"]
                .toObject()["vipLevel"],
            QJsonValue(0));
        QCOMPARE(send("DELETE", "crm/vip/iptal/musteri002").status, 200);
        // The change that would have worked a moment ago now finds no VIP record, which shows that
        // the removal took effect and did more than answer 200.
        QCOMPARE(send("PATCH", "crm/vip/guncelle/musteri002", kVipBody).status, 404);
    }

    void blacklistKeepsLiftedEntriesAsHistory()
    {
        QJsonArray rows = result("crm/black-list/liste?limit=50&skip=0&branch")["items"].toArray();
        // Both entries are in the store, one active and one lifted; the report lists the active
        // one alone.
        QVERIFY(column(rows, "objectId").contains("karaVip04"));
        QVERIFY(!column(rows, "objectId").contains("karaVip04Eski"));
        QCOMPARE(rowWhere(rows, "objectId", "karaVip04")["branch"]
                     .toObject()["branchName"]
                     .toString()
                     .isEmpty(),
                 false);
        // The same report narrowed to another branch must drop the entry, so the branch filter is
        // applied to the rows.
        QVERIFY(!column(result("crm/black-list/liste?limit=50&skip=0&branch=subeMerkez")["items"]
                            .toArray(),
                        "objectId")
                     .contains("karaVip04"));

        // The reason is sent with spaces around it and comes back trimmed. Length and blankness
        // are refused in the rows above.
        const HttpResult added =
            send("POST", "crm/black-list/add", {{"userId", "vipUye05"}, {"reason", " Borç "}});
        QCOMPARE(added.status, 200);
        const QString id = added.json["result"]["objectId"].toString();
        QCOMPARE(added.json["result"]["reason"], QJsonValue("Borç"));
        QCOMPARE(added.json["result"]["createdusername"].toString().isEmpty(), false);
        // One entry in the warnings of the profile means this member had none active before, so
        // the empty list after the removal is down to this entry.
        QCOMPARE(result("musteri/user/vipUye05")["karaliste"].toArray().size(), 1);

        QCOMPARE(send("DELETE", "crm/black-list/remove/" + id).status, 200);
        // Read through send(), since this route puts its list under "results".
        const QJsonArray entries =
            send("GET", "crm/black-list/profile/vipUye05").json["results"].toArray();
        // The removal marks the entry and dates it instead of deleting it, so the member's own
        // list still holds one row while the profile's warnings become empty.
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0]["remove"], QJsonValue(true));
        QVERIFY(!entries[0]["removeDate"].toString().isEmpty());
        QCOMPARE(result("musteri/user/vipUye05")["karaliste"].toArray(), QJsonArray());
        // A second removal finds the entry but sees it already lifted, hence 409 and not the 404
        // of an unknown id.
        QCOMPARE(send("DELETE", "crm/black-list/remove/" + id).status, 409);
    }

    void tagSaveReplacesTheWholeSet()
    {
        const QString path = "crm/musteri-etiketler/liste/vipUye01";
        QCOMPARE(column(send("GET", path).json["results"].toArray(), "etiketTipi"),
                 (QStringList{"hobi", "ilgialani", "muzik"}));
        // "Koşu" appears under two kinds on purpose: the check for repeats works within one kind,
        // so this set is valid.
        const QJsonArray set{QJsonObject{{"type", "hobi"}, {"value", "Koşu"}},
                             QJsonObject{{"type", "ilgialani"}, {"value", "Koşu"}},
                             QJsonObject{{"type", "muzik"}, {"value", "Caz"}}};
        QCOMPARE(
            send("PUT", "crm/musteri-etiketler/guncelle/vipUye01", {{"etiketler", set}}).status,
            200);
        const QJsonArray stored = send("GET", path).json["results"].toArray();
        // Matching the complete lists, order included, proves that the earlier tags are gone and
        // nothing was merged.
        QCOMPARE(column(stored, "etiket"), (QStringList{"Koşu", "Koşu", "Caz"}));
        QCOMPARE(column(stored, "etiketTipi"), (QStringList{"hobi", "ilgialani", "muzik"}));
        // An empty list is a valid save and clears the member's tags; a value that is not a list
        // gets 400.
        QCOMPARE(
            send("PUT", "crm/musteri-etiketler/guncelle/vipUye01", {{"etiketler", QJsonArray()}})
                .status,
            200);
        QCOMPARE(send("GET", path).json["results"].toArray(), QJsonArray());
    }

    void tagPoolAndItsCustomers()
    {
        const HttpResult pool = send("GET", "crm/musteri-etiketler/etiket-havuzu");
        QCOMPARE(pool.status, 200);
        const QJsonArray items = pool.json["result"]["items"].toArray();
        QCOMPARE(items[0]["etiket"], QJsonValue("Pilates")); // most used first
        QCOMPARE(items[0]["musteriSayisi"], QJsonValue(40));
        // The request names no limit, and the total has to equal the rows returned, so the pool
        // arrives whole. The cast gives QCOMPARE two operands of the same type.
        QCOMPARE(pool.json["result"]["totalCount"].toInt(), int(items.size()));
        QCOMPARE(rowWhere(items, "etiket", "Yüzme")["musteriSayisi"], QJsonValue(2));
        // rowWhere() compares exactly, so this finds a kind stored in capitals and shows that the
        // pool does not rewrite it to "hobi".
        QVERIFY(!rowWhere(items, "etiketTipi", "HOBI").isEmpty());

        // The tag is spelled with a dotted capital İ and swapped case, yet must find the customers
        // of "Pilates", so the search folds Turkish letters too.
        const QString customers = "crm/musteri-etiketler/etiketlerden-musteriler?etiket=pİLATES";
        QJsonObject page = result(customers + "&limit=30&skip=30&branch");
        QCOMPARE(page["totalCount"].toInt(), 40);
        // 40 customers less the 30 skipped leave 10, below the limit of 30.
        QCOMPARE(page["items"].toArray().size(), 10);
        // The key has to be present with a null value; leaving it out would fail here.
        QVERIFY(page["items"][0].toObject().contains("takipData"));
        QVERIFY(page["items"][0]["takipData"].isNull());
        QCOMPARE(result(customers + "&limit=30&skip=0&branch=subeMerkez")["totalCount"].toInt(),
                 20);
    }

    void loyalAndRiskyThresholds_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("members");
        const QString loyal = "crm/sadakat/sadik-musteriler?limit=50&skip=0&branch&";
        const QString risky = "crm/sadakat/riskli-musteriler?limit=50&skip=0&branch&";
        // An empty yenileme sets no condition, so with AND the weekly count decides alone.
        QTest::newRow("loyal, weekly 3 and more") << loyal + "whereType=AND&haftalik=3&yenileme"
                                                  << QStringList{"sadakatUlke", "sadakatYerel"};
        // This row and the next send the same thresholds and differ in whereType alone. OR finds
        // both members and AND finds neither, so each of them meets exactly one of the two
        // conditions.
        QTest::newRow("loyal, weekly 7 or 3 renewals")
            << loyal + "whereType=OR&haftalik=7&yenileme=3"
            << QStringList{"sadakatUlke", "sadakatYerel"};
        QTest::newRow("loyal, weekly 7 and 3 renewals")
            << loyal + "whereType=AND&haftalik=7&yenileme=3" << QStringList{};
        // Both risky rows use the same weekly limit, so abonelikKosul is what separates the
        // passive member from the active one.
        QTest::newRow("risky, passive") << risky + "whereType=AND&haftalik=1&abonelikKosul=pasif"
                                        << QStringList{"sadakatYabanci"};
        QTest::newRow("risky, active, weekly 1 or less")
            << risky + "whereType=AND&haftalik=1&abonelikKosul=aktif" << QStringList{"sadakatBos"};
    }
    void loyalAndRiskyThresholds()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, members);
        QStringList found;
        // column() returns its own list of strings, so the loop does not depend on the temporary
        // reply it was built from.
        for (const QString &id : column(result(query)["items"].toArray(), "userId")) {
            // The reports may also hold customers from outside this seed; the prefix limits the
            // comparison to the members made for these thresholds.
            if (id.startsWith(QLatin1String("sadakat")))
                found.append(id);
        }
        // Sorted because the order of the report is not under test. The expected lists must
        // therefore be written in ascending order, as with sadakatUlke before sadakatYerel.
        found.sort();
        QCOMPARE(found, members);
    }
};

// Q_OBJECT stands in a .cpp file, so the moc output has to be included at the end, after the class
// it refers to.
QTEST_MAIN(TestCrmSadakatRoutes)
#include "tst_crm_sadakat_routes.moc"
