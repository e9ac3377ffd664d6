// The CRM home over the stand-in: the lead board and its filters, a member's leads, revenue
// items (won and active leads only, the member's unattached lines, no line twice, a repeated
// request attaching once), the distribution's pools (whole day counts), the dashboard's day
// split by the server's calendar, the history report and wall, the performance analysis and the
// representatives; every route behind its page's key.

#include "standin/standin_server.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace testsupport;
using namespace standin;

namespace {

// The account whose records count() and the tests read and change directly in the store.
const QString kDemo = StandinFixture::kDemoAccountNo;

// An aggregate, so a request can be written in braces at the call; the default body lets a GET or
// DELETE leave it out.
struct Call
{
    QByteArray verb;
    QString path;
    QJsonObject body = {};
};

// Adds one entry for each row in the order of the reply, so a comparison with a list checks order
// and number too. A row without `key` adds an empty text. `key` is there because lists name their
// ids differently, such as "orderItemId" or "leadId".
QStringList idsOf(const QJsonArray &rows, const char *key = "objectId")
{
    QStringList ids;
    for (const QJsonValue &row : rows)
        ids.append(row.toObject().value(QLatin1String(key)).toString());
    return ids;
}

} // namespace

class TestCrmHomeRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    // The fixture and this client live for the whole class, not for one test. Qt Test runs the
    // functions in the order they are declared, so what one of them writes is still there for
    // those after it.
    StandinClient m_admin;

    QUrl url(const QString &path) const { return m_standin->tenantUrl(path); }
    // An empty idempotency key is the ordinary case; revenueItemsAttachAndDetach() passes one to
    // send the same request twice.
    HttpResult send(StandinClient &client, const Call &call, const QByteArray &idempotencyKey = {})
    {
        return client.sendNow(call.verb, url(call.path), call.body, idempotencyKey);
    }
    HttpResult send(const Call &call, const QByteArray &idempotencyKey = {})
    {
        return send(m_admin, call, idempotencyKey);
    }
    // Drops the status: a refused request gives an empty object, and the failure then shows in the
    // values the test compares.
    QJsonObject result(const Call &call)
    {
        const HttpResult reply = send(call);
        return reply.json.value("result").toObject();
    }
    // Counts in the store and not through a route, so a record written in spite of a refusal is
    // noticed even if no list shows it.
    qint64 count(const QString &className) { return m_standin->store().count(kDemo, className); }

private slots:
    void initTestCase() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }

    void boardFiltersAndNextTask()
    {
        // The text "null" in a filter means no filter: the branch's leads still come, although no
        // lead has an owner of that name.
        QJsonObject board = result({"GET", "crm/lead/get-lead-pano?branchId=subeMerkez&ownerId=null"
                                           "&categoryId=null&sourceId=null"});
        QCOMPARE(board.value("statusList").toArray().size(), 7);
        const QJsonArray items = board.value("items").toArray();
        const QStringList merkez = idsOf(items);
        QVERIFY(merkez.contains("crmLeadYeni"));
        QVERIFY(!merkez.contains("crmLeadIletisim")); // Ataşehir
        // The card's task is the lead's earliest pending one.
        for (const QJsonValue &row : items) {
            // The lead is known to be in the list from the check above, so this comparison does
            // run.
            if (row.toObject().value("objectId").toString() == u"crmLeadYeni")
                QCOMPARE(row.toObject().value("action").toObject().value("dueDate").toString(),
                         QStringLiteral("2026-01-05T16:00:00.000Z"));
        }
        // Category and owner hold together, and with no branch given exactly one lead is left.
        board = result({"GET", "crm/lead/get-lead-pano?categoryId=leadSicak&ownerId=temsilciKdk1"});
        QCOMPARE(idsOf(board.value("items").toArray()), QStringList{"crmLeadYeni"});
        // Removed leads are nowhere; a lead without a status comes as it is stored.
        board = result({"GET", "crm/lead/get-lead-pano"});
        const QStringList all = idsOf(board.value("items").toArray());
        QVERIFY(!all.contains("crmLeadSilinmis"));
        QVERIFY(all.contains("crmLeadDurumsuz"));

        // The branch narrows the staff offered to the board: a representative of Ataşehir is
        // there, one of the other branch is not.
        const QJsonObject init = result({"GET", "crm/lead/init-lead-pano?branchId=subeAtashr"});
        QVERIFY(idsOf(init.value("staffList").toArray()).contains("temsilciAts1"));
        QVERIFY(!idsOf(init.value("staffList").toArray()).contains("temsilciKdk1"));
        QCOMPARE(init.value("sources").toArray().size(), 6); // three of the lead settings' seed
        QCOMPARE(init.value("categories").toArray().size(), 5);
    }

    void profileLeadsOfAMember()
    {
        const HttpResult reply = send({"GET", "crm/lead/profile-leads/musteri002"});
        QCOMPARE(reply.status, 200);
        const QStringList ids = idsOf(reply.json.value("results").toArray());
        QCOMPARE(ids.size(), 2);
        QVERIFY(ids.contains("crmLeadYeni") && ids.contains("crmLeadKaybedildi"));
    }

    void revenueItemsAttachAndDetach()
    {
        const QString lead = QStringLiteral("crmLeadKazanildi");
        // The starting point of the sums below: one attached line worth 18,000.
        QJsonObject dashboard = result({"GET", "crm/lead/ciro/dashboard/" + lead});
        QCOMPARE(dashboard.value("total").toDouble(), 18000.0);
        QCOMPARE(dashboard.value("orders").toArray().size(), 1);
        // Offered: the member's lines not attached anywhere; another member's never.
        HttpResult offered = send({"GET", "crm/lead/ciro/get-un-appended-items/" + lead});
        // Compares the order of the offered lines as well as their number. The line already
        // attached to this lead is not among them.
        QCOMPARE(idsOf(offered.json.value("results").toArray(), "orderItemId"),
                 (QStringList{"satisKalemDolap", "satisKalemIcecek", "satisKalemPt"}));

        // An attached line, another member's line and an unknown one are refused whole.
        const qint64 before = count("LeadCiroKalem");
        // "satisKalemPt" is free and "satisKalemYillik" is attached already. The free one must not
        // be attached on its own, which the count after the refusals proves.
        QCOMPARE(send({"POST",
                       "crm/lead/ciro/add-item/" + lead,
                       {{"orderItemsIdList", QJsonArray{"satisKalemPt", "satisKalemYillik"}}}})
                     .status,
                 409);
        QCOMPARE(send({"POST",
                       "crm/lead/ciro/add-item/" + lead,
                       {{"orderItemsIdList", QJsonArray{QStringLiteral("satisKalemBaska")}}}})
                     .status,
                 404);
        // The line is free, so this 409 comes from naming it twice in one request.
        QCOMPARE(send({"POST",
                       "crm/lead/ciro/add-item/" + lead,
                       {{"orderItemsIdList", QJsonArray{"satisKalemPt", "satisKalemPt"}}}})
                     .status,
                 409);
        // One count covers all three refusals, since each of them must leave the number as it was.
        QCOMPARE(count("LeadCiroKalem"), before);

        // A repeated request with the same key attaches once.
        const Call add{"POST",
                       "crm/lead/ciro/add-item/" + lead,
                       {{"orderItemsIdList", QJsonArray{"satisKalemPt", "satisKalemIcecek"}}}};
        QCOMPARE(send(add, "ciro-ekle-1").status, 200);
        // The lines are attached by now, so without the key this request would meet the 409 seen
        // above. With the key it answers 200 again, and the count grows by 2, not by 4.
        QCOMPARE(send(add, "ciro-ekle-1").status, 200);
        QCOMPARE(count("LeadCiroKalem"), before + 2);
        dashboard = result({"GET", "crm/lead/ciro/dashboard/" + lead});
        // 18 000 + 4 500 + 256,50, summed in kuruş.
        QCOMPARE(dashboard.value("total").toDouble(), 22756.5);

        // remove-item takes the id of the attachment, not of the order line, and the dashboard is
        // where that id is found; the line is recognised by its name.
        QString attached;
        for (const QJsonValue &row : dashboard.value("orders").toArray()) {
            if (row.toObject().value("itemName").toString() == u"PT 10 seans")
                attached = row.toObject().value("objectId").toString();
        }
        QCOMPARE(send({"DELETE", "crm/lead/ciro/remove-item/" + attached}).status, 200);
        // One of the two new lines stays attached to the lead for the tests that follow, which is
        // why later checks of the revenue use a lower bound.
        QCOMPARE(count("LeadCiroKalem"), before + 1);
        // The detached line is offered again. Its id is read from "objectId" this time, where the
        // first look at this list used "orderItemId".
        offered = send({"GET", "crm/lead/ciro/get-un-appended-items/" + lead});
        QVERIFY(idsOf(offered.json.value("results").toArray()).contains("satisKalemPt"));
    }

    // Each row changes one field of the same won lead, and each change alone must close it to
    // attaching and detaching.
    void revenueOnlyOnWonActiveLeads_data()
    {
        QTest::addColumn<QJsonObject>("change");
        QTest::newRow("inactive") << QJsonObject{{"isActive", false}};
        QTest::newRow("lost") << QJsonObject{{"status", "lost"}};
        QTest::newRow("removed") << QJsonObject{{"remove", true}};
    }
    void revenueOnlyOnWonActiveLeads()
    {
        QFETCH(QJsonObject, change);
        const QString lead = QStringLiteral("crmLeadKazanildi");
        // Read before the change, because its fields give the values to put back at the end.
        const auto stored = m_standin->store().get(kDemo, "CrmLead", lead);
        QVERIFY(stored);
        m_standin->store().update(kDemo, "CrmLead", lead, change);
        const qint64 before = count("LeadCiroKalem");
        QCOMPARE(send({"POST",
                       "crm/lead/ciro/add-item/" + lead,
                       {{"orderItemsIdList", QJsonArray{QStringLiteral("satisKalemDolap")}}}})
                     .status,
                 409);
        // This is the attachment the lead is seeded with. It exists, so the 409 is about the state
        // of the lead and not about an unknown id.
        QCOMPARE(send({"DELETE", "crm/lead/ciro/remove-item/ciroKazanildiYillik"}).status, 409);
        QCOMPARE(count("LeadCiroKalem"), before);
        // Writes back only the fields named in `change`. The server is shared, and both the next
        // row and the route checks at the end use this lead again.
        QJsonObject restore;
        for (auto it = change.begin(); it != change.end(); ++it)
            restore.insert(it.key(), stored->fields.value(it.key()));
        m_standin->store().update(kDemo, "CrmLead", lead, restore);
    }

    void distributionPools()
    {
        // "pasifGun" may be left empty, while an empty "gun" is refused further down.
        QJsonObject pools =
            result({"GET", "crm/lead/lead-dagit-init/subeMerkez?gun=365&pasifGun="});
        // Counts the pool's rows by segment; operator[] starts a segment not yet seen at 0.
        QMap<QString, int> segments;
        for (const QJsonValue &row : pools.value("havuz").toArray())
            ++segments[row.toObject().value("segmentTipi").toString()];
        QCOMPARE(segments.value("potansiyel"), 3);
        QCOMPARE(segments.value("pasif"), 2);
        QCOMPARE(segments.value("azalan"), 2); // 400 days left is beyond 365
        QCOMPARE(idsOf(pools.value("temsilciler").toArray(), "userId"),
                 QStringList{"temsilciKdk1"});
        // The total must agree with its parts: one new and one lost lead make 2.
        const QJsonObject kadikoy = pools.value("temsilciler").toArray().first().toObject();
        QCOMPARE(kadikoy.value("new").toInt(), 1);
        QCOMPARE(kadikoy.value("lost").toInt(), 1);
        QCOMPARE(kadikoy.value("total").toInt(), 2);
        // Other day counts narrow the pools: with "gun" at 15 instead of 365 "azalan" falls from 2
        // to 1, and with "pasifGun" at 100 "pasif" falls from 2 to 1.
        pools = result({"GET", "crm/lead/lead-dagit-init/subeMerkez?gun=15&pasifGun=100"});
        // Needed before counting again, or the second count would add to the first and give 3
        // instead of 1.
        segments.clear();
        for (const QJsonValue &row : pools.value("havuz").toArray())
            ++segments[row.toObject().value("segmentTipi").toString()];
        QCOMPARE(segments.value("pasif"), 1);
        QCOMPARE(segments.value("azalan"), 1);

        // Letters, a fraction and an empty value are refused, not rounded or read as 0. In the
        // third query "gun" is valid, so its 400 comes from "pasifGun".
        for (const char *query : {"gun=abc", "gun=12.5", "gun=30&pasifGun=x", "gun="})
            QCOMPARE(send({"GET", QStringLiteral("crm/lead/lead-dagit-init/subeMerkez?") +
                                      QLatin1String(query)})
                         .status,
                     400);
        // The day count is valid here, so the 404 is for the branch.
        QCOMPARE(send({"GET", "crm/lead/lead-dagit-init/yokSube?gun=30"}).status, 404);
    }

    void dashboardSplitsTheDay()
    {
        const QJsonObject board = result({"GET", "crm/dashboard?branch=null&ownerId=null"});
        const QStringList overdue = idsOf(board.value("overDueTask").toArray());
        QVERIFY(overdue.contains("crmLeadNitelikli")); // due yesterday
        QVERIFY(overdue.contains("crmLeadYeni"));      // due in January
        const QStringList soon = idsOf(board.value("todayAndTomorrowTask").toArray());
        QVERIFY(soon.contains("crmLeadPazarlik")); // today 23:59
        QVERIFY(soon.contains("crmLeadTeklif"));   // tomorrow 09:00
        QVERIFY(!soon.contains("crmLeadNitelikli"));
        for (const QJsonValue &row : board.value("todayAndTomorrowTask").toArray()) {
            // The due time is turned into local time before its date is taken, because the split
            // follows calendar days and not spans of 24 hours. A task due today at 23:59 gives 0
            // and one due tomorrow at 09:00 gives 1, whatever the hour of the run.
            const QDateTime due = QDateTime::fromString(
                row.toObject().value("taskDueDate").toString(), Qt::ISODateWithMs);
            const qint64 days = QDate::currentDate().daysTo(due.toLocalTime().date());
            QVERIFY(days == 0 || days == 1);
        }
        // Musteri002 and musteri007 are in the club and have open leads.
        const QStringList facility = idsOf(board.value("tesistekiLeadler").toArray(), "leadId");
        QVERIFY(facility.contains("crmLeadYeni") && facility.contains("crmLeadPazarlik"));
        QVERIFY(board.value("uzayanLeadler").toObject().value("toplamSayi").toInt() >= 2);
        QCOMPARE(board.value("buAyLeadSayilari").toObject().keys().size(), 8);
        // A lower bound, because a line attached by an earlier test adds to the seeded 18,000.
        QVERIFY(board.value("ciroBilgisi").toObject().value("allTimeApprovedCiro").toDouble() >=
                18000);

        // With branch and owner both set, the one task due tomorrow is left, and nothing overdue
        // comes from the other branch.
        const QJsonObject atasehir =
            result({"GET", "crm/dashboard?branch=subeAtashr&ownerId=temsilciAts1"});
        QCOMPARE(idsOf(atasehir.value("todayAndTomorrowTask").toArray()),
                 QStringList{"crmLeadTeklif"});
        QVERIFY(atasehir.value("overDueTask").toArray().isEmpty());
    }

    void historyReportPagesAndWall()
    {
        // totalCount is the number of all matching entries, 5, although the page holds 2.
        QJsonObject page = result({"GET", "crm/history/list?limit=2&skip=0&branch=null"});
        QCOMPARE(page.value("totalCount").toInt(), 5);
        QCOMPARE(idsOf(page.value("items").toArray()),
                 (QStringList{"gecmisArama1", "gecmisArama2"}));
        // Skipping 4 of 5 leaves one entry, so the last page is shorter than its limit.
        page = result({"GET", "crm/history/list?limit=2&skip=4"});
        QCOMPARE(idsOf(page.value("items").toArray()), QStringList{"gecmisNot1"});
        const QJsonObject first = result({"GET", "crm/history/list?limit=1&skip=0"})
                                      .value("items")
                                      .toArray()
                                      .first()
                                      .toObject();
        QCOMPARE(first.value("customername").toString(), QStringLiteral("Zeynep Kaya"));
        QCOMPARE(first.value("arama").toObject().value("customerResult").toString(),
                 QStringLiteral("olumlu"));
        // One branch, or a JSON list of branches.
        page = result({"GET", "crm/history/list?limit=50&skip=0&branch=subeAtashr"});
        QCOMPARE(idsOf(page.value("items").toArray()), QStringList{"gecmisIkisi"});
        // The JSON list has brackets and quotes, so it is percent-encoded before it goes into the
        // query. Both branches together give all 5 entries, against the single one of Ataşehir
        // above.
        page = result({"GET", QStringLiteral("crm/history/list?limit=50&skip=0&branch=") +
                                  QUrl::toPercentEncoding(R"(["subeAtashr","subeMerkez"])")});
        QCOMPARE(page.value("totalCount").toInt(), 5);
        // The list parses as JSON but holds a number, and it is refused as a whole: the valid
        // branch beside it does not make the request pass.
        QCOMPARE(send({"GET", QStringLiteral("crm/history/list?branch=") +
                                  QUrl::toPercentEncoding(R"(["subeMerkez",3])")})
                     .status,
                 400);

        const HttpResult wall = send({"GET", "crm/history/wall/musteri001"});
        QCOMPARE(idsOf(wall.json.value("results").toArray()),
                 (QStringList{"gecmisArama1", "gecmisGorusme1", "gecmisNot1"}));
        // A member without history gets an empty wall.
        QVERIFY(
            send({"GET", "crm/history/wall/profilBos"}).json.value("results").toArray().isEmpty());
    }

    void performanceAndRepresentatives()
    {
        QJsonObject page =
            result({"GET", "crm/analiz/performans-analiz?staffId=null&limit=50&skip=0"});
        QCOMPARE(page.value("totalCount").toInt(), 4);
        // The representative and the branch filter together, and the order of the two rows is
        // checked as well.
        page = result({"GET", "crm/analiz/performans-analiz?staffId=temsilciAts1&limit=50&skip=0"
                              "&branch=subeAtashr"});
        QCOMPARE(idsOf(page.value("items").toArray()),
                 (QStringList{"perfGecYenileme", "perfEski"}));
        QCOMPARE(page.value("items").toArray().first().toObject().value("orderTotal").toDouble(),
                 3250.5);
        // One day ago, in UTC. The text ends in "Z" and has no "+" of an offset, which a query
        // would read as a space, so it can be appended as it is.
        const QString since =
            QDateTime::currentDateTimeUtc().addDays(-1).toString(Qt::ISODateWithMs);
        page = result({"GET", "crm/analiz/performans-analiz?limit=50&skip=0&startDate=" + since});
        // One of the four rows counted above is older than a day and falls out.
        QCOMPARE(page.value("totalCount").toInt(), 3);

        const HttpResult reps = send({"GET", "crm/temsilci/satis-temsilcileri"});
        QStringList representatives = idsOf(reps.json.value("results").toArray());
        // Sorted so that the check covers who is listed and not the order in which the route lists
        // them.
        representatives.sort();
        QCOMPARE(representatives, (QStringList{"temsilciAts1", "temsilciAts2", "temsilciKdk1"}));
    }

    void eachRouteAsksItsPageKey_data()
    {
        // Each request has to be valid in itself, as the caller with the right key must get 200;
        // that is why the pools row carries a day count. The keys are written without the "crm-"
        // that the loop puts in front.
        const QList<std::pair<RouteRequest, QString>> routes{
            {{"board", "GET", "crm/lead/get-lead-pano"}, "leadKanbanoard"},
            {{"board init", "GET", "crm/lead/init-lead-pano"}, "leadKanbanoard"},
            {{"profile", "GET", "crm/lead/profile-leads/musteri001"}, "profileLeads"},
            {{"pools", "GET", "crm/lead/lead-dagit-init/subeMerkez?gun=30"}, "leadDagit"},
            {{"revenue", "GET", "crm/lead/ciro/dashboard/crmLeadKazanildi"}, "leadCiro"},
            {{"offered", "GET", "crm/lead/ciro/get-un-appended-items/crmLeadKazanildi"},
             "leadCiroAddItem"},
            {{"dashboard", "GET", "crm/dashboard"}, "homeContent"},
            {{"history", "GET", "crm/history/list"}, "crmHistory"},
            {{"wall", "GET", "crm/history/wall/musteri001"}, "takiptekiMusteriler"},
            {{"analysis", "GET", "crm/analiz/performans-analiz"}, "performansAnaliz"},
            {{"representatives", "GET", "crm/temsilci/satis-temsilcileri"}, "satisTemsilcileri"},
        };
        QList<RouteRight> rights;
        // Each of the 11 routes gives three rows, 33 in all: its own key opens it, the home key
        // alone is refused with 403, and a caller without a session gets 401. The home key shows
        // that being let into the CRM does not open its pages.
        for (const auto &[route, key] : routes) {
            rights << RouteRight{RouteCaller::holdingKey("its key", "crm-" + key), route, 200}
                   << RouteRight{RouteCaller::holdingKey("the home key", "crm-home"), route, 403}
                   << RouteRight{RouteCaller::nobody(), route, 401};
        }
        addRouteRightsRows(rights);
    }
    void eachRouteAsksItsPageKey() { m_standin->checkRouteRight(); }

    void revenueChangesAskTheirKeys_data()
    {
        // This key opens the revenue dashboard, as the rows above show, but neither change to it.
        // The line named here is still free and the attachment still in place, so the 403 is for
        // the missing key and not for the state of the records.
        const RouteCaller viewer = RouteCaller::holdingKey("the revenue key", "crm-leadCiro");
        addRouteRightsRows({
            {viewer,
             {"add item",
              "POST",
              "crm/lead/ciro/add-item/crmLeadKazanildi",
              {{"orderItemsIdList", QJsonArray{QStringLiteral("satisKalemDolap")}}}},
             403},
            {viewer,
             {"remove item", "DELETE", "crm/lead/ciro/remove-item/ciroKazanildiYillik"},
             403},
        });
    }
    void revenueChangesAskTheirKeys() { m_standin->checkRouteRight(); }
};

// As in the other route tests, the moc output follows the class because its Q_OBJECT is in a .cpp;
// no GUI application is created.
QTEST_GUILESS_MAIN(TestCrmHomeRoutes)
#include "tst_crm_home_routes.moc"
