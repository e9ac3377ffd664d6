// The lead settings' lookups and the lead reports over the stand-in: each lookup's body rules
// and mappings (a social source's platform as "code", a reason's name as "reasonName" beside
// its "statusKey"), refusals that write nothing, lookups a lead uses kept; each report's
// refusals, what it selects, and the pipeline at page size "all" streamed whole.

#include "standin/standin_server.h"
#include "support/day_boundary.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QTest>

using namespace testsupport;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;

QStringList idsOf(const QJsonArray &rows, const char *key = "objectId")
{
    QStringList ids;
    for (const QJsonValue &row : rows)
        ids.append(row.toObject().value(QLatin1String(key)).toString());
    return ids;
}

} // namespace

class TestCrmLeadSettingsRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;

    HttpResult send(const QByteArray &verb, const QString &path, const QJsonObject &body = {})
    {
        return m_admin.sendNow(verb, m_standin->tenantUrl(path), body);
    }
    QJsonArray items(const QString &path)
    {
        const HttpResult reply = send("GET", path);
        if (reply.status != 200)
            qWarning() << path << reply.body;
        return reply.json.value("result").toObject().value("items").toArray();
    }
    qint64 count(const QString &className) { return m_standin->store().count(kDemo, className); }

private slots:
    void initTestCase() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }

    void lookupRefusalsWriteNothing_data()
    {
        const RouteCaller admin = RouteCaller::admin(QString()); // rows named by their requests
        const QByteArray post = "POST", patch = "PATCH", remove = "DELETE";
        addRouteRightsRows({
            {admin,
             {"source of a blank name", post, "crm/lead/source/add",
              QJsonObject{{"name", "   "}, {"isSocial", false}}},
             400},
            {admin,
             {"social source without a platform", post, "crm/lead/source/add",
              QJsonObject{{"name", "Insta"}, {"isSocial", true}, {"socialCode", QJsonValue()}}},
             400},
            {admin,
             {"social source of no platform", post, "crm/lead/source/add",
              QJsonObject{{"name", "Insta"}, {"isSocial", true}, {"socialCode", "myspace"}}},
             400},
            {admin,
             {"platform another source holds", post, "crm/lead/source/add",
              QJsonObject{{"name", "FB 2"}, {"isSocial", true}, {"socialCode", "facebook"}}},
             409},
            {admin,
             {"platform taken over by an edit", patch, "crm/lead/source/update/kaynakWeb",
              QJsonObject{{"name", "Web"}, {"isSocial", true}, {"socialCode", "facebook"}}},
             409},
            {admin, {"source a lead uses", remove, "crm/lead/source/delete/kaynakWeb"}, 409},
            {admin,
             {"category of a blank name", post, "crm/lead/category/add", QJsonObject{{"name", ""}}},
             400},
            {admin, {"category a lead uses", remove, "crm/lead/category/delete/leadSicak"}, 409},
            {admin,
             {"reason without a status", post, "crm/lead/status-reason/add",
              QJsonObject{{"name", "Aradı"}}},
             400},
            {admin,
             {"reason of an unknown status", post, "crm/lead/status-reason/add",
              QJsonObject{{"name", "Aradı"}, {"statusKey", "new"}}},
             400},
            {admin,
             {"reason of a blank name", post, "crm/lead/status-reason/add",
              QJsonObject{{"name", " "}, {"statusKey", "won"}}},
             400},
            {admin,
             {"playbook of a blank name", post, "crm/lead/playbook/add",
              QJsonObject{{"description", "<p>x</p>"}}},
             400},
            {admin,
             {"template of an unknown type", post, "crm/lead/action-template/add",
              QJsonObject{{"name", "Ara"}, {"actionType", "status_change"}}},
             400},
            {admin,
             {"edit of an unknown template", patch, "crm/lead/action-template/update/nope",
              QJsonObject{{"name", "Ara"}}},
             404},
        });
    }

    void lookupRefusalsWriteNothing() { m_standin->checkRouteRight(); }

    // A social source's platform goes in as "socialCode" and comes back as "code"; the source
    // that holds a platform may keep it; clearing the tick clears the platform.
    void sourceKeepsItsPlatform()
    {
        const HttpResult added = send("POST", "crm/lead/source/add",
                                      {{"name", "  Instagram hesabı "},
                                       {"branchId", QJsonValue()},
                                       {"isSocial", true},
                                       {"socialCode", "instagram"}});
        QCOMPARE(added.status, 200);
        const QJsonObject source = added.json["result"].toObject();
        QCOMPARE(source["name"].toString(), QStringLiteral("Instagram hesabı"));
        QCOMPARE(source["code"].toString(), QStringLiteral("instagram"));
        QVERIFY(!source.contains("socialCode"));
        const QString id = source["objectId"].toString();
        const QString update = QStringLiteral("crm/lead/source/update/") + id;
        QCOMPARE(send("PATCH", update,
                      {{"name", "Instagram"}, {"isSocial", true}, {"socialCode", "instagram"}})
                     .status,
                 200);
        QCOMPARE(send("POST", "crm/lead/source/add",
                      {{"name", "İkinci"}, {"isSocial", true}, {"socialCode", "instagram"}})
                     .status,
                 409);
        const HttpResult cleared = send(
            "PATCH", update, {{"name", "Instagram"}, {"isSocial", false}, {"socialCode", "x"}});
        QCOMPARE(cleared.status, 200);
        QCOMPARE(cleared.json["result"].toObject()["isSocial"], QJsonValue(false));
        QCOMPARE(cleared.json["result"].toObject()["code"], QJsonValue(QJsonValue::Null));
        QCOMPARE(send("DELETE", QStringLiteral("crm/lead/source/delete/") + id).status, 200);
    }

    // A reason's "name" is stored as "reasonName" and its status where the lead detail's
    // "get-status-reasons" finds it.
    void reasonReachesTheLeadDetail()
    {
        const HttpResult added = send(
            "POST", "crm/lead/status-reason/add",
            {{"name", " Geri arayacak "}, {"statusKey", "contacted"}, {"branchId", QJsonValue()}});
        QCOMPARE(added.status, 200);
        const QJsonObject reason = added.json["result"].toObject();
        QCOMPARE(reason["reasonName"].toString(), QStringLiteral("Geri arayacak"));
        QCOMPARE(reason["statusKey"].toString(), QStringLiteral("contacted"));
        const QJsonArray reasons =
            send("GET", "crm/lead/get-status-reasons/contacted").json["results"].toArray();
        QVERIFY(idsOf(reasons).contains(reason["objectId"].toString()));
        const QJsonArray listed =
            send("GET", "crm/lead/status-reason/list").json["results"].toArray();
        for (const QJsonValue &row : listed)
            QCOMPARE(row["statusKey"], row["status"]);
    }

    void playbookAndTemplateRoundTrip()
    {
        const QString html = QStringLiteral("<h3>Karşılama</h3><p><b>Hoş</b> geldiniz</p>");
        const HttpResult playbook =
            send("POST", "crm/lead/playbook/add",
                 {{"name", "Karşılama"}, {"code", QJsonValue()}, {"description", html}});
        QCOMPARE(playbook.status, 200);
        QCOMPARE(playbook.json["result"].toObject()["description"].toString(), html);
        const HttpResult untyped = send("POST", "crm/lead/action-template/add",
                                        {{"name", "Serbest"}, {"actionType", QJsonValue()}});
        QCOMPARE(untyped.status, 200);
        QCOMPARE(untyped.json["result"].toObject()["actionType"], QJsonValue(QJsonValue::Null));
    }

    void reportRefusals_data()
    {
        QTest::addColumn<QString>("path");
        const QStringList endpoints{
            "get-active-leads",      "get-atanmamis-leads",           "hedef-musteriler",
            "get-lead-task-report",  "get-lead-task-over-due-report", "get-pipline",
            "get-temsilci-etkilesim"};
        const QStringList everywhere{"limit=-1", "limit=1.5", "skip=abc", "branch=%5Bx",
                                     "branch=%5B1%5D"};
        for (const QString &endpoint : endpoints) {
            for (const QString &query : everywhere)
                QTest::newRow(qPrintable(endpoint + u' ' + query)) << endpoint + u'?' + query;
        }
        const QStringList leadReports{"get-active-leads", "get-lead-task-report",
                                      "get-lead-task-over-due-report", "get-pipline",
                                      "get-temsilci-etkilesim"};
        for (const QString &endpoint : leadReports) {
            for (const char *query : {"ownerId=nope", "categoryId=nope", "sourceId=nope",
                                      "startDate=yarin", "expiryDate=2026-13-40T00:00:00"})
                QTest::newRow(qPrintable(endpoint + u' ' + QLatin1String(query)))
                    << endpoint + u'?' + QLatin1String(query);
        }
        QTest::newRow("unassigned unknown source")
            << QStringLiteral("get-atanmamis-leads?sourceId=x");
        QTest::newRow("pipeline unknown type") << QStringLiteral("get-pipline?type=xyz");
        QTest::newRow("interactions unknown type")
            << QStringLiteral("get-temsilci-etkilesim?type=call");
        for (const char *query :
             {"durum=yeni", "gun=0", "gun=366", "gun=abc", "pasifGun=-1", "pasifGun=1.5"})
            QTest::newRow(qPrintable(QStringLiteral("pool ") + QLatin1String(query)))
                << QStringLiteral("hedef-musteriler?") + QLatin1String(query);
    }

    void reportRefusals()
    {
        QFETCH(QString, path);
        const HttpResult reply = send("GET", QStringLiteral("crm/lead/report/") + path);
        QVERIFY2(reply.status == 400 || reply.status == 403, reply.body.constData());
        QVERIFY(!reply.json.value("error").toString().isEmpty());
    }

    void openLeadReports()
    {
        const QStringList active = idsOf(items("crm/lead/report/get-active-leads?limit=0"));
        QVERIFY(active.contains("crmLeadYeni"));
        QVERIFY(active.contains("crmLeadSahipsizBostanci"));
        for (const char *closed : {"crmLeadKazanildi", "crmLeadKaybedildi", "crmLeadSilinmis"})
            QVERIFY2(!active.contains(closed), closed);
        const QJsonArray unassigned = items("crm/lead/report/get-atanmamis-leads?limit=0");
        for (const QJsonValue &row : unassigned)
            QVERIFY(row["ownerId"].toString().isEmpty());
        QVERIFY(idsOf(unassigned).contains("crmLeadSahipsiz"));
        QCOMPARE(idsOf(items("crm/lead/report/get-atanmamis-leads?branch=subeBostnc&"
                             "categoryId=leadKurumsal&sourceId=kaynakFuar")),
                 QStringList{"crmLeadSahipsizBostanci"});
        const QJsonObject row =
            items("crm/lead/report/get-active-leads?ownerId=temsilciKdk1&branch=subeMerkez")
                .first()
                .toObject();
        QCOMPARE(row["ownername"].toString(), QStringLiteral("Nazlı Güneş"));
        QVERIFY(row["branch"].toObject().contains("branchName"));
        QCOMPARE(items("crm/lead/report/get-active-leads?limit=1&skip=1").size(), 1);
    }

    void taskReports()
    {
        stayClearOfMidnight();
        const QDate today = QDate::currentDate();
        const QString range = QStringLiteral("startDate=%1T00:00:00.000&expiryDate=%1T23:59:59.999")
                                  .arg(today.toString(Qt::ISODate));
        const QJsonArray tasks = items(
            QStringLiteral("crm/lead/report/get-lead-task-report?branch=subeMerkez&") + range);
        QCOMPARE(idsOf(tasks, "taskId"), QStringList{"gorevBugunZiyaret"});
        // As the client sends it: the clock's colons encoded, empty filters as bare keys.
        QCOMPARE(idsOf(items(QStringLiteral("crm/lead/report/get-lead-task-report?startDate=%1"
                                            "T00%3A00%3A00.000&expiryDate=%1T23%3A59%3A59.000&"
                                            "limit=30&skip=0&branch=subeMerkez&ownerId&categoryId&"
                                            "sourceId")
                                 .arg(today.toString(Qt::ISODate))),
                       "taskId"),
                 QStringList{"gorevBugunZiyaret"});
        const QJsonObject task = tasks.first().toObject();
        QCOMPARE(task["objectId"].toString(), QStringLiteral("crmLeadPazarlik"));
        QCOMPARE(task["taskStatus"].toString(), QStringLiteral("pending"));
        QCOMPARE(task["activityType"].toString(), QStringLiteral("visit"));
        QVERIFY(!task["taskCreatedAt"].toString().isEmpty());
        // Overdue: pending and due before now, soonest first; the completed and the future
        // ones are not.
        const QJsonArray overdue =
            items("crm/lead/report/get-lead-task-over-due-report?branch=subeMerkez");
        QCOMPARE(idsOf(overdue, "taskId"), (QStringList{"gorevYeniArama", "gorevDunArama"}));
        QVERIFY(items("crm/lead/report/get-lead-task-over-due-report?branch=subeAtashr&limit=0")
                    .isEmpty());
        // A task's linked activity gives its date and call result.
        const QString linked = QStringLiteral("gorevYeniArama");
        m_standin->store().update(kDemo, "LeadAction", linked, {{"activityId", "aktYeniArama"}});
        const QJsonObject call =
            items("crm/lead/report/get-lead-task-over-due-report?branch=subeMerkez")
                .first()
                .toObject();
        QCOMPARE(call["result"].toString(), QStringLiteral("callback_requested"));
        QVERIFY(!call["activityDate"].toString().isEmpty());
        m_standin->store().update(kDemo, "LeadAction", linked, {{"activityId", QJsonValue()}});
    }

    void pipelineStreamsEveryActivity()
    {
        const QString query = QStringLiteral("crm/lead/report/get-pipline?branch=subeBostnc");
        const HttpResult whole = send("GET", query + QStringLiteral("&limit=0"));
        QCOMPARE(whole.status, 200);
        const QJsonObject result = whole.json["result"].toObject();
        const QJsonArray rows = result["items"].toArray();
        QCOMPARE(result["totalCount"].toInt(), rows.size());
        QSet<QString> types;
        for (const QJsonValue &row : rows)
            types.insert(row["activityType"].toString());
        QCOMPARE(types.size(), 32);
        // The pages together are the whole, newest first.
        QJsonArray paged;
        for (int skip = 0; skip < rows.size(); skip += 10) {
            const QJsonArray page = items(query + QStringLiteral("&limit=10&skip=%1").arg(skip));
            for (const QJsonValue &row : page)
                paged.append(row);
        }
        QCOMPARE(idsOf(paged, "activityId"), idsOf(rows, "activityId"));
        const QJsonArray calls = items(query + QStringLiteral("&type=call_out&limit=0"));
        QVERIFY(!calls.isEmpty());
        for (const QJsonValue &row : calls)
            QCOMPARE(row["activityType"].toString(), QStringLiteral("call_out"));
        const QJsonArray changes = items(query + QStringLiteral("&type=status_change"));
        QCOMPARE(changes.first()["newStatus"].toString(), QStringLiteral("qualified"));
        // A range that ends before the seed holds nothing.
        QVERIFY(items(query + QStringLiteral("&expiryDate=2000-01-01T00:00:00.000")).isEmpty());
    }

    void interactionsGatherPerLead()
    {
        const QJsonArray rows =
            items("crm/lead/report/get-temsilci-etkilesim?branch=subeBostnc&limit=0");
        QStringList leads = idsOf(rows, "leadId");
        QCOMPARE(QSet<QString>(leads.begin(), leads.end()).size(), leads.size());
        int activities = 0;
        for (const QJsonValue &row : rows)
            activities += row["activities"].toArray().size();
        QCOMPARE(activities, items("crm/lead/report/get-pipline?branch=subeBostnc&limit=0").size());
        const QJsonArray calls =
            items("crm/lead/report/get-temsilci-etkilesim?branch=subeBostnc&type=call_in");
        QCOMPARE(calls.size(), 1);
        const QJsonObject call = calls.first()["activities"].toArray().first().toObject();
        QVERIFY(!call["result"].toString().isEmpty());
        QVERIFY(!call["createdAt"].toString().isEmpty());
    }

    void targetPoolSegments()
    {
        const auto segmentsOf = [this](const QString &query) {
            QMap<QString, int> segments;
            for (const QJsonValue &row : items(
                     QStringLiteral("crm/lead/report/hedef-musteriler?branch=subeMerkez&limit=0&") +
                     query))
                ++segments[row["segmentTipi"].toString()];
            return segments;
        };
        // The report's first query: 30 days left, any passive time.
        QMap<QString, int> first = segmentsOf("gun=30&pasifGun=");
        QCOMPARE(first.value("azalan"), 2); // 400 days left is beyond 30
        QCOMPARE(first.value("pasif"), 2);
        QCOMPARE(first.value("potansiyel"), 3);
        QCOMPARE(segmentsOf("durum=pasif&pasifGun=100"), (QMap<QString, int>{{"pasif", 1}}));
        QCOMPARE(segmentsOf("durum=azalan").value("azalan"), 3);
        QJsonObject row;
        for (const QJsonValue &candidate :
             items("crm/lead/report/hedef-musteriler?branch=subeAtashr&durum=azalan"))
            if (candidate["temsilciId"].toString() == u"temsilciKdk1")
                row = candidate.toObject();
        QCOMPARE(row["temcilsiadi"].toString(), QStringLiteral("Nazlı Güneş"));
        QCOMPARE(row["kalanGun"].toInt(), 25);
        QVERIFY(!row["expiryDate"].toString().isEmpty());
        QVERIFY(!row["branchName"].toString().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCrmLeadSettingsRoutes)
#include "tst_crm_lead_settings_routes.moc"
