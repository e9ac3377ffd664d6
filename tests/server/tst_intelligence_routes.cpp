// The dataset routes of the stand-in ("intelligence/dataset/*", "crm/dataset/*"): who may use
// each route, a saved document answered in the key order it was sent in, refusals that write
// nothing, and runs that return only what the document asks of the caller's club.

#include "standin/record_store.h"
#include "support/route_refusals.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"
#include "support/store_fingerprint.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace testsupport;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;

QJsonObject membersDocument(const QString &alias = QStringLiteral("email"))
{
    return {{"table", "members"},
            {"columns", QJsonArray{QJsonObject{{"name", "email"},
                                               {"table", "members"},
                                               {"tableAlias", "main_members"},
                                               {"alias", alias}}}}};
}

QJsonObject run(const QJsonObject &document, int limit = 50)
{
    return {{"sqlJson", document}, {"limit", limit}, {"skip", 0}};
}

} // namespace

class TestIntelligenceRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;

    QJsonObject seededPayload(const QString &id)
    {
        const auto record = m_standin->store().get(kDemo, QStringLiteral("DatesetReport"), id);
        return record ? QJsonDocument::fromJson(
                            record->fields.value(QStringLiteral("payload")).toString().toUtf8())
                            .object()
                      : QJsonObject();
    }

    QList<RouteRefusal> refusedSaves()
    {
        const QString save = QStringLiteral("intelligence/dataset/save");
        return {
            {{"blank name", "POST", save,
              QJsonObject{{"name", "  "}, {"payload", membersDocument()}}},
             400,
             "Rapor adı boş olamaz."},
            {{"payload a text", "POST", save, QJsonObject{{"name", "A"}, {"payload", "{}"}}},
             400,
             "nesne"},
            {{"payload over an unlisted table", "POST", save,
              QJsonObject{{"name", "A"}, {"payload", QJsonObject{{"table", "_Session"}}}}},
             422,
             "Tablo tanımlı değil: _Session"},
            {{"payload with a quoted alias", "POST", save,
              QJsonObject{{"name", "A"}, {"payload", membersDocument("a\" FROM records --")}}},
             422,
             "Geçersiz kolon takma adı"},
            {{"update of an unknown dataset", "PATCH", "intelligence/dataset/update/yok",
              QJsonObject{{"name", "A"}}},
             404,
             "Veri seti bulunamadı."},
            {{"update with a payload that does not compile", "PATCH",
              "intelligence/dataset/update/datasetUyeListesi",
              QJsonObject{
                  {"payload", QJsonObject{{"table", "members"}, {"columns", QJsonArray()}}}}},
             422,
             "Kolon seçilmedi."},
            {{"delete of an unknown dataset", "DELETE", "intelligence/dataset/delete/yok"},
             404,
             "Veri seti bulunamadı."},
        };
    }

private slots:
    void init() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }
    void cleanup() { m_standin.reset(); }

    void callersTakeTheirRights_data()
    {
        const QJsonObject saved{{"name", "Deneme"}, {"payload", membersDocument()}};
        addRouteRightsRows(
            {RouteCaller::admin(), RouteCaller::holding("no right", {}),
             RouteCaller::holding("view", {{"intelligence-datasetView", true}}),
             RouteCaller::holding("edit", {{"intelligence-datasetEdit", true}}),
             RouteCaller::holding("module's full right", {{"intelligence-full", true}}),
             RouteCaller::holding("crm's full right", {{"crm-full", true}})},
            {
                {"schema", "GET", "intelligence/dataset/schema"},
                {"list", "GET", "intelligence/dataset/list?limit=10&skip=0"},
                {"save", "POST", "intelligence/dataset/save", saved},
                {"update", "PATCH", "intelligence/dataset/update/datasetUyeListesi", saved},
                {"delete", "DELETE", "intelligence/dataset/delete/datasetUyeListesi"},
                {"run", "POST", "intelligence/dataset/exec-report", run(membersDocument())},
                {"crm schema", "GET", "crm/dataset/schema"},
                {"crm run", "POST", "crm/dataset/exec-report", run(membersDocument())},
            },
            {{200, 200, 200, 200, 200, 200, 200, 200},
             {403, 403, 403, 403, 403, 403, 403, 403},
             {200, 200, 403, 403, 403, 200, 403, 403},
             {403, 403, 200, 200, 200, 403, 403, 403},
             {200, 200, 200, 200, 200, 200, 403, 403},
             {403, 403, 403, 403, 403, 403, 200, 200}});
    }
    void callersTakeTheirRights() { m_standin->checkRouteRight(); }

    void refusedSavesWriteNothing_data() { addRouteRefusalRows(refusedSaves()); }
    void refusedSavesWriteNothing() { checkRouteRefusal(*m_standin, refusedSaves()); }

    void anotherClubsDatasetIsNotFound()
    {
        const standin::Record other = m_standin->store().create(
            QStringLiteral("999999"), QStringLiteral("DatesetReport"),
            {{"name", "Başka kulüp"},
             {"payload", QString::fromUtf8(QJsonDocument(membersDocument()).toJson())}});
        const StoreFingerprint fingerprint(m_standin->databasePath());
        const QByteArray before = fingerprint.take();
        QCOMPARE(m_admin
                     .sendNow("PATCH", "intelligence/dataset/update/" + other.objectId,
                              {{"name", "Benim"}})
                     .status,
                 404);
        QCOMPARE(m_admin.sendNow("DELETE", "intelligence/dataset/delete/" + other.objectId).status,
                 404);
        QCOMPARE(fingerprint.take(), before);
        const HttpResult list =
            m_admin.sendNow("GET", "intelligence/dataset/list?limit=100&skip=0");
        QVERIFY(!list.body.contains("Başka kulüp"));
    }

    // The document is answered as the text it was sent in: Qt's reader would sort its keys.
    void savedPayloadKeepsItsKeyOrder()
    {
        const QByteArray payload =
            R"({"table":"members","columns":[{"name":"email","table":"members","tableAlias":"main_members","alias":"z"},)"
            R"({"name":"gender","table":"members","tableAlias":"main_members","alias":"a"},)"
            R"({"name":"phone","table":"members","tableAlias":"main_members","alias":"m"}],)"
            R"("columnSizes":{"z":{"size":100,"minSize":null},"a":{"size":0,"minSize":120},"m":{"size":80,"minSize":null}}})";
        const QByteArray body = R"({"name":"Sıralı","payload":)" + payload + "}";
        const HttpResult saved = QCoro::waitFor(m_admin.sendBody(
            "POST", m_standin->tenantUrl("intelligence/dataset/save"), "application/json", body));
        QCOMPARE(saved.status, 200);
        const QByteArray savedPayload = QByteArray(R"("payload":)") + payload;
        QVERIFY2(saved.body.contains(savedPayload), saved.body.constData());
        const QString id = saved.json.value("result").toObject().value("objectId").toString();
        QVERIFY(!id.isEmpty());
        const HttpResult list =
            m_admin.sendNow("GET", "intelligence/dataset/list?limit=100&skip=0");
        QCOMPARE(list.status, 200);
        QVERIFY(list.body.contains(payload));
        const QJsonObject result = list.json.value("result").toObject();
        QCOMPARE(result.value("totalCount").toInt(), result.value("items").toArray().size());
        // A later rename keeps the document as it was.
        const HttpResult renamed =
            m_admin.sendNow("PATCH", "intelligence/dataset/update/" + id, {{"name", "Yeni ad"}});
        QCOMPARE(renamed.status, 200);
        QVERIFY(renamed.body.contains(payload));
    }

    void seededJoinFilterGroupRuns()
    {
        const QJsonObject document = seededPayload(QStringLiteral("datasetPaketSube"));
        QVERIFY(!document.isEmpty());
        const HttpResult reply =
            m_admin.sendNow("POST", "intelligence/dataset/exec-report", run(document, 100));
        QVERIFY2(reply.status == 200, reply.body.constData());
        const QJsonObject result = reply.json.value("result").toObject();
        QCOMPARE(result.value("columns").toArray(),
                 QJsonArray({"packName", "branchId_name", "price"}));
        const QJsonArray items = result.value("items").toArray();
        QCOMPARE(result.value("totalCount").toInt(), items.size());
        // The same figures straight from the store: active or passive, not cancelled, summed
        // and counted per branch name.
        QMap<QString, QPair<int, double>> expected;
        QHash<QString, QString> branchNames;
        for (const standin::Record &branch :
             m_standin->store().list(kDemo, "Sube", {.limit = 1000}))
            branchNames.insert(branch.objectId, branch.fields.value("name").toString());
        for (const standin::Record &pack :
             m_standin->store().list(kDemo, "GymUserPackets", {.limit = 100000})) {
            const QString status = pack.fields.value("status").toString();
            if (pack.fields.value("cancel").toBool() || (status != "aktif" && status != "pasif"))
                continue;
            auto &entry = expected[branchNames.value(pack.fields.value("branchId").toString())];
            entry.first += pack.fields.contains("packName") ? 1 : 0;
            entry.second += pack.fields.value("price").toDouble();
        }
        QCOMPARE(items.size(), expected.size());
        QStringList order;
        for (const QJsonValue &item : items) {
            const QJsonObject row = item.toObject();
            const QString branch = row.value("branchId_name").toString();
            order.append(branch);
            QCOMPARE(row.value("packName").toInt(), expected.value(branch).first);
            QCOMPARE(row.value("price").toDouble(), expected.value(branch).second);
        }
        QStringList sorted = order;
        sorted.sort();
        QCOMPARE(order, sorted);
    }

    // Another club's members, and a value written to break out of a quoted text, come back as
    // nothing and as data.
    void runsReadOnlyTheCallersClubAndBindValues()
    {
        const QString trick = QStringLiteral("x'); DROP TABLE records;--");
        m_standin->store().create(kDemo, "_User",
                                  {{"nameSurname", trick}, {"email", "kendi@ornek.com"}});
        m_standin->store().create("999999", "_User",
                                  {{"nameSurname", trick}, {"email", "baska@ornek.com"}});
        m_standin->store().create(
            kDemo, "_User",
            {{"nameSurname", trick}, {"email", "personel@ornek.com"}, {"isStaff", true}});
        QJsonObject document = membersDocument();
        document.insert("filters",
                        QJsonArray{QJsonObject{
                            {"operator", "and"},
                            {"filters", QJsonArray{QJsonObject{
                                            {"column", QJsonObject{{"name", "nameSurname"},
                                                                   {"table", "members"},
                                                                   {"tableAlias", "main_members"}}},
                                            {"operator", "equals"},
                                            {"value", trick}}}},
                            {"groups", QJsonArray()}}});
        const HttpResult reply =
            m_admin.sendNow("POST", "intelligence/dataset/exec-report", run(document));
        QVERIFY2(reply.status == 200, reply.body.constData());
        const QJsonArray items = reply.json.value("result").toObject().value("items").toArray();
        QCOMPARE(items, QJsonArray({QJsonObject{{"email", "kendi@ornek.com"}}}));
        QVERIFY(m_standin->store().count(kDemo, "Sube") > 0);
    }

    void everyRowComesAsAStream()
    {
        const HttpResult page =
            m_admin.sendNow("POST", "intelligence/dataset/exec-report", run(membersDocument(), 2));
        QCOMPARE(page.json.value("result").toObject().value("items").toArray().size(), 2);
        const int total = page.json.value("result").toObject().value("totalCount").toInt();
        QVERIFY(total > 2);
        const HttpResult all =
            m_admin.sendNow("POST", "intelligence/dataset/exec-report", run(membersDocument(), 0));
        QCOMPARE(all.status, 200);
        const QJsonObject result = all.json.value("result").toObject();
        QCOMPARE(result.value("items").toArray().size(), total);
        QCOMPARE(result.value("totalCount").toInt(), total);
        QCOMPARE(result.value("columns").toArray(), QJsonArray({"email"}));
        QCOMPARE(m_admin
                     .sendNow("POST", "intelligence/dataset/exec-report",
                              QJsonObject{{"sqlJson", membersDocument()}, {"limit", -1}})
                     .status,
                 400);
    }

    // The builders' harder cases: a table of 400 columns that points at itself and at a table
    // without "objectId", and descriptions on some tables; the self-join runs.
    void schemaCarriesTheBuildersHarderCases()
    {
        const HttpResult schema = m_admin.sendNow("GET", "intelligence/dataset/schema");
        QCOMPARE(schema.status, 200);
        const QJsonArray tables = schema.json.value("result").toObject().value("data").toArray();
        QJsonObject measurements;
        QJsonObject rooms;
        int described = 0;
        for (const QJsonValue &table : tables) {
            const QJsonObject map = table.toObject();
            if (map.value("table") == QLatin1String("measurements"))
                measurements = map;
            if (map.value("table") == QLatin1String("rooms"))
                rooms = map;
            described += map.contains("description") ? 1 : 0;
        }
        QCOMPARE(measurements.value("columns").toArray().size(), 400);
        QVERIFY(described >= 2 && described < tables.size());
        QCOMPARE(measurements.value("columns")
                     .toArray()
                     .at(2)
                     .toObject()
                     .value("pointer")
                     .toObject()
                     .value("table"),
                 QJsonValue("measurements"));
        for (const QJsonValue &column : rooms.value("columns").toArray())
            QVERIFY(column.toObject().value("name") != QLatin1String("objectId"));

        const auto side = [](const char *alias, const char *column) {
            return QJsonObject{
                {"table", "measurements"}, {"tableAlias", alias}, {"column", column}};
        };
        const QJsonObject selfJoin{
            {"table", "measurements"},
            {"columns", QJsonArray{QJsonObject{{"name", "m010"},
                                               {"table", "measurements"},
                                               {"tableAlias", "main_measurements"},
                                               {"alias", "now"}},
                                   QJsonObject{{"name", "m010"},
                                               {"table", "measurements"},
                                               {"tableAlias", "t_previousid_measurements"},
                                               {"alias", "before"}}}},
            {"joins",
             QJsonArray{QJsonObject{
                 {"type", "left"},
                 {"table", "measurements"},
                 {"alias", "t_previousid_measurements"},
                 {"on", QJsonObject{{"left", side("main_measurements", "previousId")},
                                    {"right", side("t_previousid_measurements", "objectId")}}}}}}};
        const HttpResult ran =
            m_admin.sendNow("POST", "intelligence/dataset/exec-report", run(selfJoin));
        QVERIFY2(ran.status == 200, ran.body.constData());
    }

    void crmSchemaOffersTargetColumns()
    {
        const HttpResult crm = m_admin.sendNow("GET", "crm/dataset/schema");
        const HttpResult intelligence = m_admin.sendNow("GET", "intelligence/dataset/schema");
        QCOMPARE(crm.status, 200);
        QVERIFY(crm.body.contains("targetColumns"));
        QVERIFY(!intelligence.body.contains("targetColumns"));
        for (const QByteArray &secret :
             {QByteArray("password"), QByteArray("token"), QByteArray("Hash")})
            QVERIFY(!intelligence.body.contains(secret));
    }
};

QTEST_GUILESS_MAIN(TestIntelligenceRoutes)
#include "tst_intelligence_routes.moc"
