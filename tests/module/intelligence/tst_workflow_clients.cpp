// The workflow client on the wire: each operation's method, address, query and body keys, the
// document inside "workflow" in the order it was written, ids encoded in the path.
#include "module/intelligence/api/workflow/workflow_api.h"
#include "module/intelligence/view/workflow/workflow_graph.h"
#include "support/client_wire_test.h"

#include <QtTest>

using namespace intelligence::workflow;
using namespace testsupport;

class TstWorkflowClients : public ClientWireTest
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and skips the function when the check in here
    // fails.
    void init() { QVERIFY(recordCalls()); }

    void everyOperationOnTheWire()
    {
        core::OrderedJsonObject document;
        document.insert(QStringLiteral("name"), QStringLiteral("Akış"));
        // Each row holds a label, the call, then the expected method, path, query and body keys.
        // getFlowList(25, 50) must give limit=25 and skip=50, and the slash in "w/1" must become
        // %2F or the id would split into two path segments.
        checkOnTheWire({
            {"list",
             [] { return WorkflowApi().getFlowList(25, 50); },
             "GET",
             "intelligence/workflow/get-list",
             "limit=25&skip=50",
             {}},
            {"save", [document] { return WorkflowApi().saveWorkflow(document); }, "POST",
             "intelligence/workflow/save", "", keys({"workflow"})},
            {"update", [document] { return WorkflowApi().updateWorkflow("w/1", document); },
             "PATCH", "intelligence/workflow/update/w%2F1", "", keys({"workflow"})},
            {"start",
             [] { return WorkflowApi().startWorkflow("w1"); },
             "POST",
             "intelligence/workflow/start/w1",
             "",
             {}},
            {"stop",
             [] { return WorkflowApi().stopWorkflow("w1"); },
             "POST",
             "intelligence/workflow/stop/w1",
             "",
             {}},
            {"delete",
             [] { return WorkflowApi().deleteWorkflow("w1"); },
             "DELETE",
             "intelligence/workflow/delete/w1",
             "",
             {}},
        });
    }

    void documentGoesOutInItsWrittenOrder()
    {
        WorkflowGraph graph;
        graph.addEventNode(kEventNodePosition, {{"kind", "trigger"}, {"eventType", "x"}});
        const QString wait = graph.addNode(CanvasNodeType::wait, {2400, 2500}, "Bekle",
                                           startingConfig(CanvasNodeType::wait));
        graph.connect(kEventNodeId, OutputPort::out, wait);
        // The raw bytes are kept because QJsonObject sorts its keys; parsing the body would lose
        // the very order under test.
        const RecordedCall call = sent(WorkflowApi().saveWorkflow(workflowDocument(graph, "A")));
        const QByteArray text = call.rawBody;
        // Sorted keys would put "event" ahead of "name", so this prefix fails as soon as the order
        // is lost.
        QVERIFY2(text.startsWith(R"({"workflow":{"name":"A","event":{"kind":"trigger","x":2400)"),
                 text.constData());
        QVERIFY2(text.contains(R"("children":[{"type":"wait","label":"Bekle","config":)"),
                 text.constData());
        // indexOf() gives -1 for a missing key. The check above proves that "children" is there,
        // and a missing "eventType" would make this comparison false.
        QVERIFY(text.indexOf("\"children\"") < text.indexOf("\"eventType\""));
    }
};

QTEST_MAIN(TstWorkflowClients)
#include "tst_workflow_clients.moc"
