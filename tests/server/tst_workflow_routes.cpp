// The workflow routes of the stand-in ("intelligence/workflow/*"): who may use each route, the
// stored row of a save, start and stop setting only "active", refusals (a document the
// catalogue does not know, too deep or too large, the fixed workflow) that write nothing, and
// the stand-in's copy of the catalogue against the client's registry.

#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/module/module_manager.h"
#include "core/module/workflow_manager.h"
#include "standin/record_store.h"
#include "standin/workflow_catalogue.h"
#include "support/route_refusals.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"
#include "support/store_fingerprint.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace testsupport;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;

// The defaults give a document that save accepts with 200. A refusal row changes one thing in it,
// so the expected error can only come from that change.
QJsonObject triggerDocument(QJsonArray children = {}, const QString &eventType = "create_customer")
{
    return {{"name", "Hoş geldin"},
            {"event", QJsonObject{{"kind", "trigger"},
                                  {"x", 2400.0},
                                  {"y", 2350.0},
                                  {"children", children},
                                  {"eventType", eventType},
                                  {"eventModule", "musteri"}}}};
}

// The pattern has six fields with the seconds first: "0 30 14 * * *" is every day at 14:30:00. The
// default key is one the catalogue knows, so a row that passes only a pattern is refused for the
// pattern alone. Keep the "crone" spelling of the keys, since the routes read them in this form.
QJsonObject scheduleDocument(const QString &pattern, const QString &key = "borc_hatirlatma")
{
    return {{"name", "Borç"},
            {"event", QJsonObject{{"kind", "cron"},
                                  {"children", QJsonArray()},
                                  {"croneEvent", key},
                                  {"croneModule", "finans"},
                                  {"cronePattern", pattern},
                                  {"payloads", QJsonObject{{"balance_limit", 100}}}}}};
}

// A leaf step without a "children" key, so it also shows that the key may be left out.
QJsonObject action(const QString &name)
{
    return {{"type", "action"}, {"config", QJsonObject{{"actionName", name}}}};
}

// Puts the child one level deeper. Calling it on its own result builds a chain of any depth.
QJsonObject waitOver(const QJsonObject &child)
{
    return {{"type", "wait"},
            {"config", QJsonObject{{"duration", 1}}},
            {"children", QJsonArray{child}}};
}

// The routes look for the document under "workflow"; the first two refusal rows show that a
// missing key or a text in its place answers 400.
QJsonObject body(const QJsonObject &document)
{
    return {{"workflow", document}};
}

// Documents the routes refuse, with a text of each error.
QList<RouteRefusal> refusals()
{
    const QString save = QStringLiteral("intelligence/workflow/save");
    // Points at a seeded workflow that may be edited, so a refused update is due to the document
    // and not to the id.
    const QString update = QStringLiteral("intelligence/workflow/update/workflowHosgeldin");
    QJsonObject deep = action("send_sms");
    // One action inside 64 waits makes 65 levels, one more than the 64 named in the error.
    for (int i = 0; i < 64; ++i)
        deep = waitOver(deep);
    QJsonObject large = triggerDocument();
    QJsonArray padding;
    // 20 texts of 60000 one-byte characters make 1200000 bytes, which is over 1 MB whether that is
    // counted as 1000000 or 1048576.
    for (int i = 0; i < 20; ++i)
        padding.append(QString(60000, u'a'));
    // The padding sits beside "name" and "event" and leaves both valid, so size is the only ground
    // for refusal.
    large.insert("padding", padding);
    QJsonObject badKind = triggerDocument();
    // insert() replaces the whole "event" object, so the event keys of the default document are
    // gone too.
    badKind.insert("event", QJsonObject{{"kind", "webhook"}});
    // Each entry holds the request, the expected status and a part of the error text. A wrong
    // shape or size answers 400, content that the catalogue or the once-a-day rule rejects 422, a
    // fixed workflow 409 and an unknown id 404. The list is built anew by the data function and by
    // the test, so it must come out the same on each call.
    return {
        {{"no document", "POST", save}, 400, "nesne olmalı"},
        {{"document a text", "POST", save, {{"workflow", "{}"}}}, 400, "nesne olmalı"},
        {{"unknown kind", "POST", save, body(badKind)}, 422, "Bilinmeyen tetik türü"},
        {{"unknown event", "POST", save, body(triggerDocument({}, "eski_olay"))},
         422,
         "Bilinmeyen tetik: \"eski_olay\""},
        {{"unknown schedule", "POST", save, body(scheduleDocument("0 0 9 * * *", "her_an"))},
         422,
         "Bilinmeyen zamanlanmış tetik"},
        {{"every minute", "POST", save, body(scheduleDocument("0 * * * * *"))},
         422,
         "günde bir kez"},
        // Minute 30 of every hour: not in the refused list, and still not once a day.
        {{"every hour at half past", "POST", save, body(scheduleDocument("0 30 * * * *"))},
         422,
         "günde bir kez"},
        {{"a week day", "POST", save, body(scheduleDocument("0 0 9 * * 1"))}, 422, "günde bir kez"},
        {{"unknown node type", "POST", save,
          body(triggerDocument({QJsonObject{{"type", "robot"}}}))},
         422,
         "Bilinmeyen adım türü"},
        {{"unknown action, nested", "PATCH", update,
          body(triggerDocument({waitOver(action("send_fax"))}))},
         422,
         "Bilinmeyen işlem: \"send_fax\""},
        {{"children not a list", "POST", save,
          body(triggerDocument({QJsonObject{{"type", "wait"}, {"children", "x"}}}))},
         400,
         "liste olmalı"},
        {{"65 levels", "POST", save, body(triggerDocument({deep}))}, 400, "64 adım"},
        {{"over 1 MB", "POST", save, body(large)}, 400, "1 MB"},
        {{"fixed workflow not updated", "PATCH",
          "intelligence/workflow/update/workflowStaffReminding", body(triggerDocument())},
         409,
         "düzenlenemez"},
        {{"fixed workflow not deleted", "DELETE",
          "intelligence/workflow/delete/workflowStaffReminding"},
         409,
         "silinemez"},
        {{"update of an unknown workflow", "PATCH", "intelligence/workflow/update/yok",
          body(triggerDocument())},
         404,
         "Akış bulunamadı."},
    };
}

} // namespace

class TestWorkflowRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    // Set up by init() together with the fixture. cleanup() drops only the fixture, so the client
    // is of use only inside a test.
    StandinClient m_admin;

    // Reads the demo account's record straight from the store, past the routes. A missing record
    // gives an empty object, which is how the delete check recognises that the row is gone.
    QJsonObject stored(const QString &id)
    {
        const auto record = m_standin->store().get(kDemo, QStringLiteral("Workflow"), id);
        return record ? record->fields : QJsonObject();
    }

private slots:
    // QTest runs this before every data row as well, and skips the test body when the check here
    // fails.
    void init() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }
    void cleanup() { m_standin.reset(); }

    void callersTakeTheirRights_data()
    {
        // The last three routes end in 409 or 404 for a caller who has the right. They show that
        // rights are checked first: a caller without them gets 403 and learns nothing about the
        // workflow.
        const QList<RouteRequest> routes{
            {"list", "GET", "intelligence/workflow/get-list?limit=10&skip=0"},
            {"save", "POST", "intelligence/workflow/save", body(triggerDocument())},
            {"update", "PATCH", "intelligence/workflow/update/workflowHosgeldin",
             body(triggerDocument())},
            {"start", "POST", "intelligence/workflow/start/workflowHosgeldin"},
            {"stop", "POST", "intelligence/workflow/stop/workflowBorcHatirlatma"},
            {"delete", "DELETE", "intelligence/workflow/delete/workflowHosgeldin"},
            {"update fixed", "PATCH", "intelligence/workflow/update/workflowStaffReminding",
             body(triggerDocument())},
            {"delete fixed", "DELETE", "intelligence/workflow/delete/workflowStaffReminding"},
            {"start unknown", "POST", "intelligence/workflow/start/yok"},
        };
        // One line of statuses per caller and one column per route, both in the order given above:
        // 6 callers by 9 routes make 54 rows. A new route needs a number in each of the six lines.
        // The view right opens the list alone, the edit right opens the list too, and the dataset
        // rights of the same module open nothing here.
        addRouteRightsRows(
            {RouteCaller::admin(), RouteCaller::holding("no right", {}),
             RouteCaller::holding("view", {{"intelligence-workflowView", true}}),
             RouteCaller::holding("edit", {{"intelligence-workflowEdit", true}}),
             RouteCaller::holding("module's full right", {{"intelligence-full", true}}),
             RouteCaller::holding("dataset rights", {{"intelligence-datasetView", true},
                                                     {"intelligence-datasetEdit", true}})},
            routes,
            {{200, 200, 200, 200, 200, 200, 409, 409, 404},
             {403, 403, 403, 403, 403, 403, 403, 403, 403},
             {200, 403, 403, 403, 403, 403, 403, 403, 403},
             {200, 200, 200, 200, 200, 200, 409, 409, 404},
             {200, 200, 200, 200, 200, 200, 409, 409, 404},
             {403, 403, 403, 403, 403, 403, 403, 403, 403}});
    }
    // Since each row has its own fixture, the row that deletes workflowHosgeldin does not take it
    // away from the rows that update or start it.
    void callersTakeTheirRights() { m_standin->checkRouteRight(); }

    void refusalsWriteNothing_data() { addRouteRefusalRows(refusals()); }
    void refusalsWriteNothing() { checkRouteRefusal(*m_standin, refusals()); }

    void savedRowCarriesTheListKeys()
    {
        QJsonObject document = scheduleDocument("0 30 14 * * *");
        const HttpResult saved =
            m_admin.sendNow("POST", "intelligence/workflow/save", body(document));
        QCOMPARE(saved.status, 200);
        // If the answer carried no id, stored() would find nothing and the first comparison below
        // would fail.
        const QString id = saved.json.value("result").toObject().value("objectId").toString();
        QJsonObject row = stored(id);
        // The row repeats kind, key, pattern and name from the document as fields of its own, and
        // keeps the whole document unchanged in "workflowData".
        QCOMPARE(row.value("type").toString(), QStringLiteral("cron"));
        QCOMPARE(row.value("event").toString(), QStringLiteral("borc_hatirlatma"));
        QCOMPARE(row.value("cronPattern").toString(), QStringLiteral("0 30 14 * * *"));
        QCOMPARE(row.value("name").toString(), QStringLiteral("Borç"));
        QCOMPARE(row.value("workflowData").toObject(), document);
        // The fallback is the opposite of the expected value, so a missing "active" key fails here
        // and does not pass as false.
        QCOMPARE(row.value("active").toBool(true), false);
        QVERIFY(row.value("editable").toBool() && row.value("removable").toBool());

        // Start and stop change "active" only; an update keeps it.
        QCOMPARE(m_admin.sendNow("POST", "intelligence/workflow/start/" + id).status, 200);
        QCOMPARE(stored(id).value("active").toBool(), true);
        // Replaces a schedule by a trigger while the workflow is active: "type" and "event" must
        // follow the new document, and "active" must stay.
        const HttpResult updated =
            m_admin.sendNow("PATCH", "intelligence/workflow/update/" + id, body(triggerDocument()));
        QCOMPARE(updated.status, 200);
        row = stored(id);
        QCOMPARE(row.value("active").toBool(), true);
        QCOMPARE(row.value("type").toString(), QStringLiteral("trigger"));
        QCOMPARE(row.value("event").toString(), QStringLiteral("create_customer"));
        QCOMPARE(m_admin.sendNow("POST", "intelligence/workflow/stop/" + id).status, 200);
        // The expected row is the one read before the stop with a single field changed. Comparing
        // whole rows catches any other field that stop might touch.
        row.insert("active", false);
        QCOMPARE(stored(id), row);
        QCOMPARE(m_admin.sendNow("DELETE", "intelligence/workflow/delete/" + id).status, 200);
        QVERIFY(stored(id).isEmpty());
    }

    void listAnswersTheSeedAndAGeneratedWorkflow()
    {
        const HttpResult list = m_admin.sendNow("GET", "intelligence/workflow/get-list");
        QCOMPARE(list.status, 200);
        const QJsonArray items = list.json.value("result").toObject().value("items").toArray();
        QStringList names;
        for (const QJsonValue &item : items)
            names.append(item.toObject().value("objectId").toString());
        // The order counts as well as the names, because the lists are compared position by
        // position.
        QCOMPARE(names, QStringList({"workflowHosgeldin", "workflowBorcHatirlatma",
                                     "workflowStaffReminding"}));
        QCOMPARE(list.json.value("result").toObject().value("totalCount").toInt(), 3);

        const HttpResult generated =
            m_admin.sendNow("GET", "intelligence/workflow/get-list?generate=500");
        QCOMPARE(generated.status, 200);
        // The generated workflow is expected at the end of the list, behind the seeded ones.
        const QJsonObject row =
            generated.json.value("result").toObject().value("items").toArray().last().toObject();
        QCOMPARE(row.value("editable").toBool(true), false);
        // A missing key yields an undefined value and then an empty array, so a wrong structure
        // fails at the size check. 250 waits with one child each make the 500 steps asked for.
        const QJsonArray waits = row.value("workflowData")["event"]["children"].toArray();
        QCOMPARE(waits.size(), 250);
        QCOMPARE(waits.first()["children"].toArray().size(), 1);
        QCOMPARE(m_admin.sendNow("GET", "intelligence/workflow/get-list?generate=5000").status,
                 400);
    }

    void anotherClubsWorkflowIsNotFound()
    {
        // Created directly in the store under another account number. It is editable and
        // removable, so the fixed-workflow refusal with 409 cannot hide the 404 expected below.
        const standin::Record other = m_standin->store().create(
            QStringLiteral("999999"), QStringLiteral("Workflow"),
            {{"name", "Başka kulüp"}, {"active", false}, {"editable", true}, {"removable", true}});
        // Taken after the foreign record exists; taken earlier, the record itself would count as a
        // change.
        const StoreFingerprint fingerprint(m_standin->databasePath());
        const QByteArray before = fingerprint.take();
        // All four requests carry the same valid document, although only update needs one, so the
        // 404 must come from the id.
        for (const auto &[verb, path] : {std::pair{"POST", "start/"},
                                         {"POST", "stop/"},
                                         {"DELETE", "delete/"},
                                         {"PATCH", "update/"}}) {
            QCOMPARE(
                m_admin
                    .sendNow(verb,
                             "intelligence/workflow/" + QString::fromLatin1(path) + other.objectId,
                             body(triggerDocument()))
                    .status,
                404);
        }
        QCOMPARE(fingerprint.take(), before);
    }

    // The stand-in builds no client code, so it keeps its own copy of the catalogue; the copy
    // must name exactly what the client's modules register, in their order.
    void catalogueCopyMatchesTheClientsRegistry()
    {
        // Keeps the preferences of this run in a temporary folder. The path is set before the
        // modules are registered, so what they read or write stays there.
        QTemporaryDir home;
        core::AppContext::reset();
        core::AppContext::instance().preferencesPath = home.filePath(QStringLiteral("prefs.ini"));
        app::appendModules();
        core::ModuleManager::prepare(app::runOptions()); // the base module comes last
        using namespace standin::workflowcatalogue;
        QList<Entry> clientEvents;
        for (const core::FlowEvent &event : core::WorkflowManager::evets())
            clientEvents.append({event.eventModule, event.eventType});
        QList<Entry> clientSchedules;
        // Schedules are compared with their payload keys, events and actions by module and key
        // only. The patterns below are not judged right or wrong here: both sides must give the
        // same answer for each, including the last one, which has five fields and not six.
        for (const core::FlowCrone &crone : core::WorkflowManager::crons()) {
            QStringList payloads;
            for (const core::WorkflowPayload &payload : crone.payloads)
                payloads.append(payload.key);
            clientSchedules.append({crone.croneModule, crone.croneEvent, payloads});
            // The limit's rule is copied too.
            for (const QString &pattern :
                 {QStringLiteral("0 0 9 * * *"), QStringLiteral("0 30 * * * *"),
                  QStringLiteral("0 0 9 * * 1"), QStringLiteral("0 */5 * * * *"),
                  QStringLiteral("0 0 9 * *")})
                QCOMPARE(isPatternAllowed(pattern), crone.limit.isPatternAllowed(pattern));
        }
        QList<Entry> clientActions;
        for (const core::WorkflowActionManager &action : core::WorkflowManager::actions())
            clientActions.append({action.actionModule, action.actionName});
        // Turns an entry into one line: module "a", key "b" and payloads "x" and "y" become "a/b
        // x,y". On a mismatch QCOMPARE can then name the first differing index and print both
        // lines.
        const auto text = [](const QList<Entry> &entries) {
            QStringList lines;
            for (const Entry &entry : entries)
                lines.append(entry.module + u'/' + entry.key + u' ' + entry.payloads.join(u','));
            return lines;
        };
        QCOMPARE(text(events()), text(clientEvents));
        QCOMPARE(text(schedules()), text(clientSchedules));
        QCOMPARE(text(actions()), text(clientActions));
        core::AppContext::reset();
    }
};

// Creates the application object and runs the slots. The include below is needed because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestWorkflowRoutes)
#include "tst_workflow_routes.moc"
