// The follow-up and call routes of the stand-in ("crm/takip/*", the state catalogue, the outcome
// lists and the pool, "crm/dilek-oneri/liste", "crm/arama/*", "staff/list"): a customer followed,
// given a state and released into the cancelled list; every refusal, writing nothing; names
// compared Turkish-folded; the outcome and call lists filtered as their reports ask; a note on a
// target stored as a call with an empty outcome.

#include "standin/standin_server.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QSet>
#include <QTest>

using namespace testsupport;
using namespace standin;

namespace {

// One request in the shape the tests write it: a braced list such as {"GET", path} turns straight
// into a Call, which keeps a long run of requests readable. The path is relative to the tenant;
// send() makes the full URL from it.
struct Call
{
    QByteArray verb;
    QString path;
    // Left out for reads and for the DELETE calls, which then pass an empty object on to the
    // client.
    QJsonObject body = {};
};

// Takes one key from every row, in row order. A missing or non-string value becomes an empty
// string instead of being dropped, so the result is as long as the input and comparing it with a
// list checks order and count as well as content.
QStringList field(const QJsonArray &rows, const char *key)
{
    QStringList values;
    for (const QJsonValue &row : rows)
        values.append(row.toObject().value(QLatin1String(key)).toString());
    return values;
}

} // namespace

class TestCrmTakipRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;

    HttpResult send(StandinClient &client, const Call &call)
    {
        return client.sendNow(call.verb, m_standin->tenantUrl(call.path), call.body);
    }
    HttpResult send(const Call &call) { return send(m_admin, call); }
    // Unwraps the "result.items" shape that the paged lists share. A reply other than 200 does not
    // fail the test here; it is logged with its path, status and body, and the caller gets an
    // empty array if the reply carries no items. Look for that warning first when a list is
    // unexpectedly empty. Lists that answer under "results" need send() instead.
    QJsonArray items(const QString &path)
    {
        const HttpResult reply = send({"GET", path});
        if (reply.status != 200)
            qWarning() << path << reply.status << reply.body;
        return reply.json.value("result").toObject().value("items").toArray();
    }

private slots:
    // Qt Test calls this before every test function and before every data row, so rows cannot see
    // one another's writes. A failure here skips the test itself.
    void init() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }
    void cleanup() { m_standin.reset(); }

    // Follow a pool customer, give the follow-up a state, release it: it is listed as
    // cancelled and can no longer be changed.
    void followStateRelease()
    {
        // The customer is named by id in the path and the follower by id in the body. The state is
        // sent blank, which must be accepted and stored as no state at all; the detail read below
        // checks that the key is absent, not empty.
        QCOMPARE(send({"POST",
                       "crm/takip/ekle/musteriPano02",
                       {{"takipPersonelId", "temsilciKdk1"}, {"takipDurumu", ""}}})
                     .status,
                 200);
        HttpResult detail = send({"GET", "crm/takip/takip-detay/musteriPano02"});
        QCOMPARE(detail.status, 200);
        // The follow-up sits beside the list of representatives in one reply. It shows the
        // follower by name although the request gave an id.
        const QJsonObject takip = detail.json.value("result").toObject().value("takip").toObject();
        QCOMPARE(takip.value("takippersoneli").toString(), QStringLiteral("Nazlı Güneş"));
        QVERIFY(!takip.contains("takipDurumId"));
        QVERIFY(!detail.json.value("result").toObject().value("temsilciler").toArray().isEmpty());
        // Following, reading the detail and releasing go by the customer's id, but a state change
        // goes by the follow-up's own id. It is kept here because the detail no longer gives it
        // after the release.
        const QString takipId = takip.value("objectId").toString();

        QCOMPARE(send({"PATCH",
                       "crm/takip/takip-durumunu-guncelle/" + takipId,
                       {{"durumId", "durumCagri"}}})
                     .status,
                 200);
        // Stays an empty object when the customer is not in the list, so the comparisons after the
        // loop then fail on an empty string.
        QJsonObject listed;
        // "branch" and "staffId" stand in the query without a value, which must mean no filter:
        // the customer still has to be found.
        for (const QJsonValue &row : items("crm/takip/liste?limit=50&skip=0&branch&staffId"))
            if (row.toObject().value("userId").toString() == QLatin1String("musteriPano02"))
                listed = row.toObject();
        // The state was set by its id, durumCagri, and the list must give it back as its display
        // name.
        QCOMPARE(listed.value("takipdurumadi").toString(), QStringLiteral("Çağrı bekliyor"));
        QCOMPARE(listed.value("customername").toString(), QStringLiteral("Onur Bayrak"));

        QCOMPARE(send({"DELETE", "crm/takip/iptal/musteriPano02"}).status, 200);
        // The release has to take the customer out of the active list and put it in the cancelled
        // one, so both lists are read.
        QVERIFY(!field(items("crm/takip/liste"), "userId").contains("musteriPano02"));
        QVERIFY(field(items("crm/takip/iptal-edilen-takipler?limit=50&skip=0&branch"), "userId")
                    .contains("musteriPano02"));
        // The same follow-up id as before the release. The answer is 409 and not 404, since the
        // record still exists and has merely ended.
        QCOMPARE(send({"PATCH",
                       "crm/takip/takip-durumunu-guncelle/" + takipId,
                       {{"durumId", "durumTeklif"}}})
                     .status,
                 409);
        // The detail route still answers for a released customer, but with an empty "takip", just
        // as if nobody followed them.
        detail = send({"GET", "crm/takip/takip-detay/musteriPano02"});
        QVERIFY(detail.json.value("result").toObject().value("takip").toObject().isEmpty());
    }

    void refusalsWriteNothing_data()
    {
        const RouteCaller admin = RouteCaller::admin(QString()); // rows named by their requests
        // A body that is valid in itself. The rows that share it are therefore refused because of
        // the customer in the path: 404 for an unknown one, 409 for one already followed.
        const QJsonObject follower{{"takipPersonelId", "userAdmin1"}, {"takipDurumu", ""}};
        // Each row gives the caller, then the request (label, verb, path, body), then the status.
        // An unknown id gives 404, whether it stands in the path or, like a state or a target
        // member, in the body. A clash with stored data gives 409: a name in use, an ended
        // follow-up, a state still in use. Blank or malformed input gives 400, and so does a
        // follower who is no staff. In the last two rows "%5B1" decodes to "[1", which does not
        // parse, and "%5B1%5D" to "[1]", a list that holds no ids.
        addRouteRightsRows({
            {admin, {"follow of an unknown customer", "POST", "crm/takip/ekle/yok", follower}, 404},
            {admin,
             {"follower who is no staff", "POST", "crm/takip/ekle/musteri001",
              QJsonObject{{"takipPersonelId", "musteri002"}, {"takipDurumu", ""}}},
             400},
            {admin,
             {"customer already followed", "POST", "crm/takip/ekle/musteriPano01", follower},
             409},
            {admin, {"release of one not followed", "DELETE", "crm/takip/iptal/musteri001"}, 409},
            {admin, {"release of an unknown customer", "DELETE", "crm/takip/iptal/yok"}, 404},
            {admin,
             {"state of an unknown follow-up", "PATCH", "crm/takip/takip-durumunu-guncelle/yok",
              QJsonObject{{"durumId", "durumCagri"}}},
             404},
            {admin,
             {"state of an ended follow-up", "PATCH",
              "crm/takip/takip-durumunu-guncelle/takipIptal1",
              QJsonObject{{"durumId", "durumCagri"}}},
             409},
            {admin,
             {"unknown state", "PATCH", "crm/takip/takip-durumunu-guncelle/takipDefne",
              QJsonObject{{"durumId", "yok"}}},
             404},
            {admin,
             {"blank state name", "POST", "crm/takip/takip-durum-olustur",
              QJsonObject{{"name", "   "}}},
             400},
            {admin,
             {"state name in use, other case and letters", "POST", "crm/takip/takip-durum-olustur",
              QJsonObject{{"name", "ŞUBE ZİYARETİ"}}},
             409},
            {admin,
             {"rename to a name in use", "PATCH", "crm/takip/takip-durum-guncelle/durumCagri",
              QJsonObject{{"name", "cevap VERMEDİ"}}},
             409},
            {admin,
             {"rename of an unknown state", "PATCH", "crm/takip/takip-durum-guncelle/yok",
              QJsonObject{{"name", "Yeni"}}},
             404},
            {admin,
             {"state a follow-up is in", "DELETE", "crm/takip/takip-durum-sil/durumIlkGorusme"},
             409},
            {admin,
             {"blank group name", "POST", "crm/arama/liste-grup-olustur",
              QJsonObject{{"name", ""}}},
             400},
            {admin,
             {"group name in use", "POST", "crm/arama/liste-grup-olustur",
              QJsonObject{{"name", "yeni üyeler"}}},
             409},
            {admin,
             {"target of an unknown group", "POST", "crm/arama/hedef-ekle/yok",
              QJsonObject{{"users", QJsonArray{"musteri003"}}}},
             404},
            {admin,
             {"unknown member as target", "POST", "crm/arama/hedef-ekle/grupYeniUyeler",
              QJsonObject{{"users", QJsonArray{"yok"}}}},
             404},
            {admin,
             {"member already in the group", "POST", "crm/arama/hedef-ekle/grupYeniUyeler",
              QJsonObject{{"users", QJsonArray{"musteri001"}}}},
             409},
            {admin,
             {"no member", "POST", "crm/arama/hedef-ekle/grupYeniUyeler",
              QJsonObject{{"users", QJsonArray{}}}},
             400},
            {admin, {"removal of an unknown target", "DELETE", "crm/arama/hedef-sil/yok"}, 404},
            {admin,
             {"blank note", "POST", "crm/arama/ekle/hedefAyse",
              QJsonObject{{"status", ""}, {"message", "  "}}},
             400},
            {admin,
             {"note on an unknown target", "POST", "crm/arama/ekle/yok",
              QJsonObject{{"status", ""}, {"message", "Not"}}},
             404},
            {admin, {"a branch list that is no list", "GET", "crm/takip/liste?branch=%5B1"}, 400},
            {admin,
             {"a branch list of numbers", "GET", "crm/arama/olumlu-aramalar?branch=%5B1%5D"},
             400},
        });
    }

    // Hands the current row to the fixture, which holds the shared check.
    void refusalsWriteNothing() { m_standin->checkRouteRight(); }

    // "İnci" and "inci" are one name, for states and groups alike; a renamed state keeps its
    // own name free.
    void namesCompareTurkishFolded()
    {
        // In Turkish the small form of "İ" is "i". Plain Unicode lower-casing gives "i" plus a
        // combining dot instead, so without Turkish folding the second name would count as new and
        // be accepted.
        QCOMPARE(send({"POST", "crm/takip/takip-durum-olustur", {{"name", "İnci"}}}).status, 200);
        QCOMPARE(send({"POST", "crm/takip/takip-durum-olustur", {{"name", "inci"}}}).status, 409);
        // The name check has to leave out the state being renamed, or saving a state under its own
        // name would give 409.
        QCOMPARE(send({"PATCH",
                       "crm/takip/takip-durum-guncelle/durumTeklif",
                       {{"name", "Teklif Verildi"}}})
                     .status,
                 200);
        // "İnci" is already a state by now and is still accepted as a group, so the two kinds are
        // checked for duplicates separately.
        QCOMPARE(send({"POST", "crm/arama/liste-grup-olustur", {{"name", "İnci"}}}).status, 200);
        QCOMPARE(send({"POST", "crm/arama/liste-grup-olustur", {{"name", "inci"}}}).status, 409);
        // The state catalogue answers with a top-level "results", unlike the group list read next
        // through items().
        const HttpResult states = send({"GET", "crm/takip/takip-durumlari?staffId"});
        QVERIFY(field(states.json.value("results").toArray(), "name").contains("İnci"));
        QVERIFY(
            field(items("crm/arama/listeler?limit=100&skip=0&branch"), "name").contains("İnci"));
        // A state no follow-up is in can go.
        QCOMPARE(send({"DELETE", "crm/takip/takip-durum-sil/durumCevapsiz"}).status, 200);
    }

    void outcomeListsAsTheirReportsAsk()
    {
        const QJsonArray won = items("crm/takip/kazanilan-musteriler?limit=30&skip=0&branch");
        // Comparing the whole list of ids also proves that no other follow-up counts as won.
        QCOMPARE(field(won, "objectId"), QStringList{"takipKazanilan1"});
        const QJsonObject row = won.first().toObject();
        // The customer's name lies on the row itself, the follower's in a nested "staff" object.
        QCOMPARE(row.value("uname").toString(), QStringLiteral("Emre Şahin"));
        QCOMPARE(row.value("staff").toObject().value("nameSurname").toString(),
                 QStringLiteral("Ayşe Yılmaz"));
        QCOMPARE(row.value("message").toString(), QStringLiteral("Yıllık pakete geçti."));
        // Another representative and a start date in 2100 each have to filter out the one won row;
        // the first read shows that it is there without them.
        QVERIFY(items("crm/takip/kazanilan-musteriler?staffId=temsilciKdk1").isEmpty());
        QVERIFY(
            items("crm/takip/kazanilan-musteriler?startDate=2100-01-01T00:00:00.000").isEmpty());
        // A branch may come as a plain id or as a JSON list: "%5B%22subeAtashr%22%5D" decodes to
        // ["subeAtashr"]. The first form finds nothing in subeMerkez, the second finds the loss in
        // subeAtashr.
        QVERIFY(items("crm/takip/kaybedilen-musteriler?branch=subeMerkez").isEmpty());
        QCOMPARE(items("crm/takip/kaybedilen-musteriler?branch=%5B%22subeAtashr%22%5D")
                     .first()
                     .toObject()
                     .value("message")
                     .toString(),
                 QStringLiteral("Fiyatı yüksek buldu."));

        // The pool (the follow-up seed's entries and the lead settings' three): each entry with its
        // segment, the followed ones with their follow-up.
        const QJsonArray pool = items("crm/takip/hedef-musteri-havuzu?limit=100&skip=0&branch");
        // The limit of 100 is well above the total, so this counts the whole pool and not one
        // page.
        QCOMPARE(pool.size(), 14);
        for (const QJsonValue &entry : pool) {
            const QJsonObject e = entry.toObject();
            // Compares two booleans, so it fails both when a followed customer lacks "takipData"
            // and when any other entry carries it.
            QCOMPARE(e.contains("takipData"),
                     e.value("userId").toString() == QLatin1String("musteriPano01") ||
                         e.value("userId").toString() == QLatin1String("musteriPano03") ||
                         e.value("userId").toString() == QLatin1String("musteriPano05"));
        }
        QCOMPARE(items("crm/takip/hedef-musteri-havuzu?branch=subeAtashr").size(), 6);
    }

    void callListsSplitByOutcome()
    {
        // The outcome codes that count as positive. A code outside this set in the positive list
        // fails the test and is printed by name.
        const QSet<QString> positive{"tesise_gelecek", "randevulasildi", "ilgilendi", "olumlu"};
        const QJsonArray good = items("crm/arama/olumlu-aramalar?limit=50&skip=0");
        QCOMPARE(good.size(), 5);
        for (const QString &code : field(good, "arama_durumu"))
            QVERIFY2(positive.contains(code), qPrintable(code));
        const QJsonArray bad = items("crm/arama/olumsuz-aramalar?limit=50&skip=0");
        // With 5 positive and 6 negative calls out of 12, one call is in neither list as long as
        // none is in both. A call without an outcome must therefore not be forced into one of the
        // two.
        QCOMPARE(bad.size(), 6);
        QCOMPARE(items("crm/arama/tum-aramalar?limit=50&skip=0").size(), 12);
        // Times as they were written, with and without a zone.
        const QStringList times = field(good, "createdAt");
        // Compared as text, so the route may not convert either form: one ends in "Z" with
        // milliseconds, the other has neither.
        QVERIFY(times.contains("2026-12-29T07:30:00.000Z"));
        QVERIFY(times.contains("2026-12-29T10:15:00"));
        QCOMPARE(items("crm/arama/olumlu-aramalar?branch=subeAtashr").size(), 1);
        // The caller and the customer come by name; a call without a caller has none.
        for (const QJsonValue &call : good) {
            const QJsonObject c = call.toObject();
            // The "arayan" key must be absent, not empty, for the one call without a caller, and
            // present on the others. The customer's name is required on all of them.
            QCOMPARE(c.contains("arayan"),
                     c.value("objectId").toString() != QLatin1String("aramaArayansiz"));
            QVERIFY(!c.value("uname").toString().isEmpty());
        }
    }

    void noteAndTargets()
    {
        // The note is posted to the target's id in the group, not to the customer's.
        QCOMPARE(send({"POST", "crm/arama/ekle/hedefOnur", {{"status", ""}, {"message", "Arandı"}}})
                     .status,
                 200);
        const QJsonArray entries = items("crm/arama/liste/grupYeniUyeler?limit&skip&branch");
        // The order is checked as well, because the next lines read the target with the new note
        // by its position, 2.
        QCOMPARE(field(entries, "listItemId"),
                 (QStringList{"hedefAyse", "hedefEmre", "hedefOnur"}));
        QCOMPARE(entries.at(2).toObject().value("lastMessage").toString(),
                 QStringLiteral("Arandı"));
        QVERIFY(!entries.at(2).toObject().value("lastCallAt").toString().isEmpty());
        const QJsonArray all = items("crm/arama/tum-aramalar?limit=50&skip=0");
        // The note was written last and must come first in the list of all calls.
        QCOMPARE(all.first().toObject().value("message").toString(), QStringLiteral("Arandı"));
        // An absent key would pass here too, since it reads as an empty string and a null QString
        // equals an empty one.
        QCOMPARE(all.first().toObject().value("arama_durumu").toString(), QString());

        // The table above gets 409 for this same member in grupYeniUyeler, so being a target is
        // checked within each group and not across groups.
        QCOMPARE(
            send(
                {"POST", "crm/arama/hedef-ekle/grupInaktif", {{"users", QJsonArray{"musteri001"}}}})
                .status,
            200);
        // The seeded target and the one just added. After the seeded one is removed by its target
        // id, only the new customer may be left.
        QCOMPARE(items("crm/arama/liste/grupInaktif").size(), 2);
        QCOMPARE(send({"DELETE", "crm/arama/hedef-sil/hedefIrmak"}).status, 200);
        QCOMPARE(field(items("crm/arama/liste/grupInaktif"), "customerId"),
                 QStringList{"musteri001"});
        QCOMPARE(items("crm/arama/liste/grupYeniUyeler?branch=subeAtashr").size(), 0);
    }

    void wishesAndStaff()
    {
        const QJsonArray wishes = items("crm/dilek-oneri/liste?limit=30&skip=0&branch");
        // The order is part of the check; the two lines that follow pick rows by position and
        // expect the key to be missing altogether, not blank.
        QCOMPARE(field(wishes, "objectId"),
                 (QStringList{"dilekHavuz", "dilekOtopark", "dilekBos", "dilekSilinen"}));
        QVERIFY(!wishes.at(2).toObject().contains("message"));
        QVERIFY(!wishes.at(3).toObject().contains("customername"));
        QCOMPARE(items("crm/dilek-oneri/liste?branch=subeAtashr").size(), 1);

        const HttpResult staff = send({"GET", "staff/list"});
        QCOMPARE(staff.status, 200);
        const QJsonArray rows = staff.json.value("results").toArray();
        QVERIFY(field(rows, "objectId").contains("temsilciKdk1"));
        QVERIFY(!field(rows, "objectId").contains("musteri001"));
        // Staff and members must be told apart in the reply, and no row may let the stored
        // password hash through.
        for (const QJsonValue &row : rows)
            QVERIFY(!row.toObject().contains("passwordHash"));
    }

    // The reads each take their report's key; the writes are in the access table.
    void readsTakeTheirKeys_data()
    {
        // One pair for each route and key. A route that serves two screens appears twice, such as
        // the states with the editor's key and with the dialog's, because either key alone has to
        // open it. A key can open several routes too: crm-takipEkleme opens both the detail and
        // the staff list.
        const QList<std::pair<RouteRequest, const char *>> routes{
            {{"followed", "GET", "crm/takip/liste"}, "crm-takiptekiMusteriler"},
            {{"won", "GET", "crm/takip/kazanilan-musteriler"}, "crm-kazanilanMusteriler"},
            {{"lost", "GET", "crm/takip/kaybedilen-musteriler"}, "crm-kaybedilenMusteriler"},
            {{"cancelled", "GET", "crm/takip/iptal-edilen-takipler"}, "crm-birakilanTakipler"},
            {{"pool", "GET", "crm/takip/hedef-musteri-havuzu"}, "crm-musteriHavuzu"},
            {{"states, editor", "GET", "crm/takip/takip-durumlari"}, "crm-takipDurumlari"},
            {{"states, dialog", "GET", "crm/takip/takip-durumlari"}, "crm-takibinDurumunuGuncelle"},
            {{"detail", "GET", "crm/takip/takip-detay/musteri001"}, "crm-takipEkleme"},
            {{"wishes", "GET", "crm/dilek-oneri/liste"}, "crm-dilekOneriler"},
            {{"groups", "GET", "crm/arama/listeler"}, "crm-aramaListeGruplari"},
            {{"groups, report", "GET", "crm/arama/listeler"}, "crm-aramaListeleri"},
            {{"entries", "GET", "crm/arama/liste/grupYeniUyeler"}, "crm-aramaListeleri"},
            {{"positive", "GET", "crm/arama/olumlu-aramalar"}, "crm-olumluAramalar"},
            {{"negative", "GET", "crm/arama/olumsuz-aramalar"}, "crm-olumsuzAramalar"},
            {{"all", "GET", "crm/arama/tum-aramalar"}, "crm-tumAramalar"},
            {{"staff", "GET", "staff/list"}, "crm-takipEkleme"},
        };
        QList<RouteRight> rights;
        for (const auto &[route, key] : routes) {
            // Two rows for each pair: staff without any key get 403, and staff holding just this
            // key get 200. The 16 pairs make 32 rows. The second row would fail if the route asked
            // for a further key.
            rights << RouteRight{{"bare staff", {}}, route, 403}
                   << RouteRight{RouteCaller::holdingKey("its key", key), route, 200};
        }
        addRouteRightsRows(rights);
    }

    void readsTakeTheirKeys() { m_standin->checkRouteRight(); }
};

// Supplies main() with an application object and runs the private slots. The .moc include after it
// is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestCrmTakipRoutes)
#include "tst_crm_takip_routes.moc"
