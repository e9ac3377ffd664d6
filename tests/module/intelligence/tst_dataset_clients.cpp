// The dataset clients on the wire: each operation's method, address, query and body keys in
// their order, the document's own key order kept inside "payload", and ids encoded in the path.
#include "dataset_fixture.h"
#include "module/intelligence/public/dataset/dataset_api.h"
#include "support/client_wire_test.h"

#include <QtTest>

using namespace intelligence::dataset;
using namespace testsupport;

// Checks the requests that DatasetApi and DatasetBuilderApi produce, in two ways. A table of calls
// compares each request's method, address, query and body keys with expected values, while a
// second test reads the raw bytes of a save, where key order is still visible. Both depend on the
// recording that init() switches on.
class TstDatasetClients : public ClientWireTest
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function, and a failure here keeps that function from
    // running without a recorder.
    void init() { QVERIFY(recordCalls()); }

    // Each row holds a label, the call to make, then the expected method, path, query and body
    // keys. The id "a/b" must arrive as "a%2Fb", since a bare slash would split it into two path
    // segments. The "crm run" row passes 0 and 0 yet still expects "limit" and "skip", so zeros
    // are sent, not dropped.
    void everyOperationOnTheWire()
    {
        const QJsonObject document{{"table", "members"}};
        core::OrderedJsonObject ordered;
        ordered.insert(QStringLiteral("table"), QStringLiteral("members"));
        checkOnTheWire({
            {"schema",
             [] { return DatasetApi().getSchemas(); },
             "GET",
             "intelligence/dataset/schema",
             "",
             {}},
            {"list",
             [] { return DatasetApi().getDatasetList(10, 20); },
             "GET",
             "intelligence/dataset/list",
             "limit=10&skip=20",
             {}},
            {"save", [ordered] { return DatasetApi().saveReport("A", ordered); }, "POST",
             "intelligence/dataset/save", "", keys({"name", "payload"})},
            {"update", [ordered] { return DatasetApi().updateReport("a/b", "A", ordered); },
             "PATCH", "intelligence/dataset/update/a%2Fb", "", keys({"name", "payload"})},
            {"delete",
             [] { return DatasetApi().deleteReport("d1"); },
             "DELETE",
             "intelligence/dataset/delete/d1",
             "",
             {}},
            {"run", [document] { return DatasetApi().execReport(50, 100, document); }, "POST",
             "intelligence/dataset/exec-report", "", keys({"sqlJson", "limit", "skip"})},
            {"crm schema",
             [] { return DatasetBuilderApi().getSchemas(); },
             "GET",
             "crm/dataset/schema",
             "",
             {}},
            {"crm run", [document] { return DatasetBuilderApi().execReport(0, 0, document); },
             "POST", "crm/dataset/exec-report", "", keys({"sqlJson", "limit", "skip"})},
        });
    }

    void savedDocumentKeepsItsOrderInsideThePayload()
    {
        // Emptied first so the three sizes below are the whole object the literal match expects.
        DatasetQuery query = datasetfixture::richQuery();
        query.columnSizes.clear();
        query.columnSizes.set(QStringLiteral("z"), report::TableSize(1));
        query.columnSizes.set(QStringLiteral("a"), report::TableSize(2));
        query.columnSizes.set(QStringLiteral("m"), report::TableSize(3));
        const RecordedCall call =
            sent(DatasetApi().saveReport("Sıralı", savedQueryJson(query, intelligenceFlavour())));
        // Raw bytes are needed because QJsonObject sorts its keys: z, a, m would read back as a,
        // m, z.
        const QByteArray text = call.rawBody;
        QVERIFY2(
            text.contains(
                R"("columnSizes":{"z":{"size":1,"minSize":null},"a":{"size":2,"minSize":null},"m":{"size":3,"minSize":null}})"),
            text.constData());
        QVERIFY(text.indexOf("\"table\"") < text.indexOf("\"columns\""));
        // If "sqlJson" were sent as a string, toObject() would give an empty object and the
        // comparison below would fail.
        const QJsonObject sqlJson =
            sent(DatasetApi().execReport(1, 0, QJsonObject{{"table", "members"}}))
                .body.value("sqlJson")
                .toObject();
        QCOMPARE(sqlJson.value("table").toString(), QStringLiteral("members"));
    }
};

QTEST_MAIN(TstDatasetClients)
#include "tst_dataset_clients.moc"
