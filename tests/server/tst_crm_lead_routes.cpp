// The CRM lead workspace over the stand-in ("crm/lead", "crm/lead/action", and the session's
// reminder count): the seeded detail, each route's own permission key, refusals that write
// nothing (unknown lead, closed or removed lead, unknown status, short note without a reason,
// owner outside the candidates, files of no stored name, a second open lead, a task without a
// date), and every change writing its timeline entry.

#include "standin/standin_server.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QTest>

using namespace testsupport;
using namespace standin;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;

struct Call
{
    QByteArray verb;
    QString path;
    QJsonObject body = {};
};

} // namespace

class TestCrmLeadRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;

    QUrl url(const QString &path) const { return m_standin->tenantUrl(path); }
    HttpResult send(StandinClient &client, const Call &call)
    {
        return client.sendNow(call.verb, url(call.path), call.body);
    }
    HttpResult send(const Call &call) { return send(m_admin, call); }
    qint64 activities() { return m_standin->store().count(kDemo, QStringLiteral("LeadActivity")); }
    QJsonObject lead(const QString &id)
    {
        const auto record = m_standin->store().get(kDemo, QStringLiteral("CrmLead"), id);
        return record ? record->fields : QJsonObject();
    }

private slots:
    void initTestCase() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }

    void detailOfTheSeededLead()
    {
        const HttpResult reply = send({"GET", "crm/lead/get-info/crmLeadYeni"});
        QCOMPARE(reply.status, 200);
        const QJsonObject result = reply.json.value("result").toObject();
        const QJsonObject lead = result.value("lead").toObject();
        QCOMPARE(lead.value("customername").toString(), QStringLiteral("Emre Şahin"));
        QCOMPARE(lead.value("category").toObject().value("name").toString(),
                 QStringLiteral("Sıcak"));
        QCOMPARE(lead.value("ownername").toString(), QStringLiteral("Nazlı Güneş"));
        QCOMPARE(result.value("actions").toArray().size(), 4);
        QCOMPARE(result.value("activities").toArray().size(), 6);
        // The whole flow holds the member's other lead too.
        QVERIFY(result.value("allActivities").toArray().size() > 6);
        QCOMPARE(result.value("socialChannels").toArray().size(), 3);
        QCOMPARE(result.value("playbooks").toArray().size(), 2);
        // Newest first.
        QCOMPARE(result.value("activities").toArray().first().toObject().value("activityType"),
                 QStringLiteral("owner_change"));
        QCOMPARE(send({"GET", "crm/lead/get-info/nope"}).status, 404);
    }

    void sessionCarriesTheReminderCount()
    {
        const HttpResult reply = send({"GET", "session/become"});
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.json.value("result").toObject().value("hatirlatmaSayisi").toInt(-1), 2);
    }

    void refusalsWriteNothing_data()
    {
        const RouteCaller admin = RouteCaller::admin(QString()); // rows named by their requests
        const QString thirty(30, u'x');
        addRouteRightsRows({
            {admin,
             {"unknown status", "PATCH", "crm/lead/update-status/crmLeadYeni",
              QJsonObject{{"status", "converted"}, {"reasonMessage", thirty}}},
             400},
            {admin,
             {"short note, no reason", "PATCH", "crm/lead/update-status/crmLeadYeni",
              QJsonObject{
                  {"status", "qualified"},
                  {"reasonId", QJsonValue()},
                  {"reasonMessage", QString(QString(29, u'x') + QStringLiteral("      "))}}},
             400},
            {admin,
             {"reason of another status", "PATCH", "crm/lead/update-status/crmLeadYeni",
              QJsonObject{{"status", "won"}, {"reasonId", "sebepRakip"}, {"reasonMessage", ""}}},
             400},
            {admin,
             {"closed lead", "PATCH", "crm/lead/update-status/crmLeadKazanildi",
              QJsonObject{{"status", "contacted"}, {"reasonMessage", thirty}}},
             409},
            {admin, {"removed lead", "DELETE", "crm/lead/delete/crmLeadSilinmis"}, 409},
            {admin,
             {"owner not a candidate", "PATCH", "crm/lead/owner-degistir/crmLeadYeni",
              QJsonObject{{"ownerId", "musteri001"}}},
             400},
            {admin,
             {"file of no stored name", "POST", "crm/lead/not-ekle/crmLeadYeni",
              QJsonObject{{"not", "Not"}, {"files", QJsonArray{"../../etc/passwd"}}}},
             400},
            {admin,
             {"empty note", "POST", "crm/lead/not-ekle/crmLeadYeni",
              QJsonObject{{"not", "   "}, {"files", QJsonArray{}}}},
             400},
            {admin,
             {"second open lead", "POST", "crm/lead/create-lead",
              QJsonObject{{"branchId", "subeMerkez"},
                          {"userId", "musteri002"},
                          {"categoryId", "leadSicak"}}},
             409},
            {admin,
             {"template without date", "POST", "crm/lead/create-lead",
              QJsonObject{{"branchId", "subeMerkez"},
                          {"userId", "musteri007"},
                          {"categoryId", "leadSicak"},
                          {"actionId", "sablonArama"},
                          {"actionDate", ""}}},
             400},
            {admin,
             {"task without date", "POST", "crm/lead/action/create-action/crmLeadYeni",
              QJsonObject{{"description", "x"}, {"dueDate", ""}}},
             400},
            {admin,
             {"completed task", "POST", "crm/lead/action/complete-action/gorevYeniTamam"},
             409},
            {admin,
             {"unknown kind", "POST", "crm/lead/iletisime-gecildi/crmLeadYeni",
              QJsonObject{{"type", "meeting"}, {"payload", QJsonObject{}}}},
             400},
            {admin,
             {"active switch of an open lead", "PATCH",
              "crm/lead/status-active-status-change/crmLeadYeni", QJsonObject{{"status", true}}},
             409},
        });
    }

    void refusalsWriteNothing() { m_standin->checkRouteRight(); }

    void eachRouteAsksItsOwnKey_data()
    {
        const RouteCaller clerk = RouteCaller::holdingKey("the note key", "crm-leadAddNote");
        addRouteRightsRows({
            {clerk,
             {"note",
              "POST",
              "crm/lead/not-ekle/crmLeadIletisim",
              {{"not", "Yeni not"}, {"files", QJsonArray{}}}},
             200},
            {clerk,
             {"status",
              "PATCH",
              "crm/lead/update-status/crmLeadIletisim",
              {{"status", "qualified"}, {"reasonMessage", QString(40, u'x')}}},
             403},
            {clerk, {"delete", "DELETE", "crm/lead/delete/crmLeadIletisim"}, 403},
            {RouteCaller::holdingKey("the whole module", "crm-full"),
             {"owner change", "GET", "crm/lead/owner-degisim-hazirla/crmLeadIletisim"},
             200},
            {RouteCaller::nobody(), {"info", "GET", "crm/lead/get-info/crmLeadIletisim"}, 401},
        });
    }
    void eachRouteAsksItsOwnKey() { m_standin->checkRouteRight(); }

    void changesWriteTheTimeline()
    {
        const qint64 before = activities();
        // A lead, its first task, a call logged for it, the task completed, the lead won.
        HttpResult reply = send({"POST",
                                 "crm/lead/create-lead",
                                 {{"branchId", "subeMerkez"},
                                  {"userId", "musteri007"},
                                  {"ownerId", "userAdmin1"},
                                  {"categoryId", "leadSicak"},
                                  {"sourceId", QJsonValue()},
                                  {"priority", ""},
                                  {"description", "Yeni"},
                                  {"actionId", "sablonArama"},
                                  {"actionDate", "2030-01-02T10:00:00.000"},
                                  {"actionDescription", "Ara"},
                                  {"sourceDetail", ""}}});
        QCOMPARE(reply.status, 200);
        const QString id = reply.json.value("result").toObject().value("objectId").toString();
        QCOMPARE(activities(), before + 2);
        reply = send({"GET", "crm/lead/get-info/" + id});
        const QJsonArray tasks = reply.json.value("result").toObject().value("actions").toArray();
        QCOMPARE(tasks.size(), 1);
        const QString taskId = tasks.first().toObject().value("objectId").toString();
        QCOMPARE(send({"POST",
                       "crm/lead/iletisime-gecildi/" + id,
                       {{"type", "call_out"},
                        {"payload", QJsonObject{{"result", "answered"}}},
                        {"note", "Konuştuk"},
                        {"taskId", taskId}}})
                     .status,
                 200);
        QCOMPARE(send({"POST", "crm/lead/action/complete-action/" + taskId, {}}).status, 200);
        QCOMPARE(send({"PATCH",
                       "crm/lead/update-status/" + id,
                       {{"status", "won"}, {"reasonId", "sebepFiyatUygun"}, {"reasonMessage", ""}}})
                     .status,
                 200);
        QCOMPARE(activities(), before + 5);
        reply = send({"GET", "crm/lead/get-info/" + id});
        const QJsonObject result = reply.json.value("result").toObject();
        QCOMPARE(result.value("lead").toObject().value("status").toString(), QStringLiteral("won"));
        QCOMPARE(result.value("lead").toObject().value("statusReasonName").toString(),
                 QStringLiteral("Fiyat uygun bulundu"));
        const QJsonObject task = result.value("actions").toArray().first().toObject();
        QCOMPARE(task.value("status").toString(), QStringLiteral("completed"));
        QVERIFY(!task.value("activityId").toString().isEmpty());
        QCOMPARE(result.value("activities").toArray().first().toObject().value("activityType"),
                 QStringLiteral("status_change"));
        // Closed: further changes are refused, the active switch is not.
        QCOMPARE(send({"POST",
                       "crm/lead/action/create-action/" + id,
                       {{"dueDate", "2030-01-02T10:00:00.000"}}})
                     .status,
                 409);
        QCOMPARE(send({"PATCH", "crm/lead/status-active-status-change/" + id, {{"status", false}}})
                     .status,
                 200);
    }

    void prepareReportsTheOpenLead()
    {
        HttpResult reply = send(
            {"GET",
             "crm/lead/lead-prepare?branchId=subeMerkez&userId=musteri002&categoryId=leadSicak"});
        QCOMPARE(reply.status, 200);
        QJsonObject result = reply.json.value("result").toObject();
        QCOMPARE(result.value("aktifLead").toObject().value("objectId").toString(),
                 QStringLiteral("crmLeadYeni"));
        QVERIFY(!result.value("staffList").toArray().isEmpty());
        QCOMPARE(result.value("actions").toArray().size(),
                 5); // with the lead settings' e-mail template
        reply = send(
            {"GET", "crm/lead/lead-prepare?branchId=subeMerkez&userId=musteri002&categoryId=null"});
        QVERIFY(reply.json.value("result").toObject().value("aktifLead").isNull());
    }
};

QTEST_MAIN(TestCrmLeadRoutes)
#include "tst_crm_lead_routes.moc"
