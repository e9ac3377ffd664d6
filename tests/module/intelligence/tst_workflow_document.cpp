// The workflow graph and its stored document: the reader's defaults and ids, the writer's keys
// per node type, a round trip, each node's validity against a small catalogue, the connection
// rules (a cycle refused), and the canvas geometry (drop target, curve offset, zoom).
#include "core/app_context.h"
#include "core/module/workflow_manager.h"
#include "module/intelligence/view/workflow/workflow_graph.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace intelligence::workflow;
using core::TriggerValueType;
using core::WorkflowManager;

namespace {

// Goes through the JSON text into a QJsonObject, which sorts its keys. Good for checking values;
// order has to be checked on the ordered document or its text.
QJsonObject plain(const core::OrderedJsonObject &document)
{
    return QJsonDocument::fromJson(document.toJson()).object();
}

// The workflow's name is dropped again here, so any text would do for it.
QJsonObject eventOf(const WorkflowGraph &graph)
{
    return plain(workflowDocument(graph, QStringLiteral("A"))).value("event").toObject();
}

// Its event type is the one initTestCase() registers under "musteri", so the writer can look up
// the module.
WorkflowGraph triggerGraph()
{
    WorkflowGraph graph;
    graph.addEventNode(kEventNodePosition, {{"kind", "trigger"}, {"eventType", "create_customer"}});
    return graph;
}

} // namespace

Q_DECLARE_METATYPE(QJsonObject)

class TstWorkflowDocument : public QObject
{
    Q_OBJECT

private slots:
    // Fills the catalogue that the writer and the validity rules look things up in; it runs once,
    // before the first test. The third argument of tv() marks a parameter as required:
    // send_notification needs both of its own, while list_action can do without "note". Names the
    // tests use but that are not added here, such as "eski_islem", stand for entries a stored
    // document still has and the catalogue does not.
    void initTestCase()
    {
        core::AppContext::reset();
        WorkflowManager::addEvent("musteri", "create_customer",
                                  {core::tv("userId", TriggerValueType::string),
                                   core::tv("nameSurname", TriggerValueType::string)});
        WorkflowManager::addAction("notification", "send_notification",
                                   {core::tv("userId", TriggerValueType::string, true),
                                    core::tv("message", TriggerValueType::string, true)});
        WorkflowManager::addAction("test", "list_action",
                                   {core::tv("targets", TriggerValueType::stringList, true),
                                    core::tv("note", TriggerValueType::string)});
        // The payload is marked as required, which the row with an empty balance_limit relies on.
        WorkflowManager::addCrone("finans", "borc_hatirlatma",
                                  {core::WorkflowPayload{"balance_limit", true}}, {});
    }
    void cleanupTestCase() { core::AppContext::reset(); }

    void readerDefaultsAndIds()
    {
        // An empty document still loads: it gets a default name and one event node of kind
        // "trigger" at the default position.
        const LoadedWorkflow empty = loadWorkflowDocument({});
        QCOMPARE(empty.name, QStringLiteral("Yeni Workflow"));
        QCOMPARE(empty.graph.nodes().size(), 1);
        QCOMPARE(empty.graph.eventNode()->position, QPointF(2400, 2350));
        QCOMPARE(empty.graph.eventNode()->config, QJsonObject({{"kind", "trigger"}}));

        // A type the reader does not know. It is read as an action, and since an action has no
        // children, the wait inside it is dropped.
        const QJsonObject stray{{"type", "robot"},
                                {"children", QJsonArray{QJsonObject{{"type", "wait"}}}}};
        const QJsonObject wait{{"type", "wait"},
                               {"children", QJsonArray{QJsonObject{{"type", "action"}}}}};
        // The null eventModule and the key "unknown" must both be missing from the loaded config.
        // The empty object among the children has no type at all and becomes an action too.
        const QJsonObject document{
            {"name", "Kayıt"},
            {"event", QJsonObject{{"kind", "trigger"},
                                  {"eventType", "create_customer"},
                                  {"eventModule", QJsonValue::Null},
                                  {"unknown", 1},
                                  {"children", QJsonArray{wait, QJsonObject{}, stray}}}}};
        const LoadedWorkflow loaded = loadWorkflowDocument(document);
        QCOMPARE(loaded.name, QStringLiteral("Kayıt"));
        QCOMPARE(loaded.graph.eventNode()->config,
                 QJsonObject({{"kind", "trigger"}, {"eventType", "create_customer"}}));
        const QList<CanvasNode> &nodes = loaded.graph.nodes();
        // The event, the wait, the action under the wait, the empty object and the robot make
        // five.
        QCOMPARE(nodes.size(), 5); // the robot's own children are not read
        const struct
        {
            QString id;
            CanvasNodeType type;
            QPointF position;
        } expected[] = {
            {"event", CanvasNodeType::event, {2400, 2350}},
            {"n1", CanvasNodeType::wait, {2440, 2620}},
            {"n3", CanvasNodeType::action, {2480, 2740}},
            {"n5", CanvasNodeType::action, {2520, 2860}},
            {"n7", CanvasNodeType::action, {2560, 2980}},
        };
        // The ids skip even numbers because each connection takes a number from the same counter
        // right after its node: n1 is the wait, n2 its connection, n3 the next node. Nodes without
        // a stored position step by 40 across and 120 down, from (2440, 2620) to (2480, 2740) and
        // so on.
        for (qsizetype i = 0; i < nodes.size(); ++i) {
            QCOMPARE(nodes.at(i).id, expected[i].id);
            QCOMPARE(nodes.at(i).type, expected[i].type);
            QCOMPARE(nodes.at(i).position, expected[i].position);
        }
        const QList<NodeConnection> &connections = loaded.graph.connections();
        // One connection for each node apart from the event.
        QCOMPARE(connections.size(), 4);
        QCOMPARE(connections.at(0).id, QStringLiteral("n2"));
        // The wait's own child comes before the wait's next sibling, so the document is read depth
        // first.
        QCOMPARE(connections.at(1).from, QStringLiteral("n1"));
        QCOMPARE(connections.at(1).to, QStringLiteral("n3"));
        // Numbering goes on after a load.
        WorkflowGraph graph = loaded.graph;
        // n1 to n8 went to four nodes and four connections. A counter that began again would hand
        // out an id already in use.
        QCOMPARE(graph.uid(), QStringLiteral("n9"));
    }

    void writerKeysPerNodeType()
    {
        WorkflowGraph graph = triggerGraph();
        const QString condition = graph.addNode(CanvasNodeType::condition, {1, 2}, "Koşul",
                                                startingConfig(CanvasNodeType::condition));
        const QString wait =
            graph.addNode(CanvasNodeType::wait, {3, 4}, {}, startingConfig(CanvasNodeType::wait));
        // Added without label or config, to see what the writer puts out for a bare node.
        const QString action = graph.addNode(CanvasNodeType::action, {5, 6});
        const QString gone = graph.addNode(CanvasNodeType::action, {7, 8});
        // Connected in this order, which is the order of the entries read back from "children"
        // below: condition, wait, action.
        for (const QString &id : {condition, wait, action, gone})
            QCOMPARE(graph.connect(kEventNodeId, OutputPort::out, id), ConnectResult::added);
        QVERIFY(graph.deleteNode(gone));

        const core::OrderedJsonObject written = workflowDocument(graph, "Ad");
        QCOMPARE(written.keys(), QStringList({"name", "event"}));
        const QJsonObject event = plain(written).value("event").toObject();
        const QJsonArray children = event.value("children").toArray();
        QCOMPARE(children.size(), 3); // the deleted target leaves no empty entry
        const QJsonObject conditionObject = children.at(0).toObject();
        // Compared as a QJsonValue, because toArray() would give an empty array for a missing key
        // as well. An unconnected condition has to write both of its lists.
        QCOMPARE(conditionObject.value("trueChildren"), QJsonValue(QJsonArray()));
        QCOMPARE(conditionObject.value("falseChildren"), QJsonValue(QJsonArray()));
        QVERIFY(!conditionObject.contains("children"));
        QCOMPARE(conditionObject.value("label").toString(), QStringLiteral("Koşul"));
        QCOMPARE(conditionObject.value("x").toDouble(), 1.0);
        QCOMPARE(children.at(1).toObject().value("children"), QJsonValue(QJsonArray()));
        const QJsonObject actionObject = children.at(2).toObject();
        // An empty config is still written as an empty object and not left out.
        QCOMPARE(actionObject.value("config"), QJsonValue(QJsonObject()));
        // Actions end a branch, so none of the three child lists may appear on one.
        for (const char *key : {"children", "trueChildren", "falseChildren"})
            QVERIFY(!actionObject.contains(key));
        // The event's module comes from the catalogue, not from its config.
        QCOMPARE(event.value("eventModule").toString(), QStringLiteral("musteri"));
        QVERIFY(!event.contains("croneEvent"));
    }

    void eventKeysByKind_data()
    {
        QTest::addColumn<QJsonObject>("config");
        QTest::addColumn<QJsonObject>("expected"); // the event object without x, y, children
        // "old" is not in the catalogue, so there is no module to look up and the stored "eski"
        // must survive. Without this, saving an older workflow would lose its module.
        QTest::newRow("unknown event keeps its module")
            << QJsonObject{{"kind", "trigger"}, {"eventType", "old"}, {"eventModule", "eski"}}
            << QJsonObject{{"kind", "trigger"}, {"eventType", "old"}, {"eventModule", "eski"}};
        // A missing kind counts as a trigger. The two unset keys are written as null, which is not
        // the same as leaving them out.
        QTest::newRow("no kind, nothing chosen: the keys as null")
            << QJsonObject{}
            << QJsonObject{{"kind", "trigger"},
                           {"eventType", QJsonValue::Null},
                           {"eventModule", QJsonValue::Null}};
        // The leftover eventType belongs to the other kind and must disappear, while croneModule
        // comes from the catalogue and payloads is added as an empty object.
        QTest::newRow("schedule without payloads") << QJsonObject{{"kind", "cron"},
                                                                  {"croneEvent", "borc_hatirlatma"},
                                                                  {"cronePattern", "0 0 9 * * *"},
                                                                  {"eventType", "create_customer"}}
                                                   << QJsonObject{{"kind", "cron"},
                                                                  {"croneEvent", "borc_hatirlatma"},
                                                                  {"croneModule", "finans"},
                                                                  {"cronePattern", "0 0 9 * * *"},
                                                                  {"payloads", QJsonObject()}};
    }
    void eventKeysByKind()
    {
        QFETCH(QJsonObject, config);
        QFETCH(QJsonObject, expected);
        WorkflowGraph graph;
        graph.addEventNode({10, 20}, config);
        QJsonObject event = eventOf(graph);
        // take() removes each key as it checks it, so what is left can be compared whole and any
        // unexpected key fails the test.
        QCOMPARE(event.take("x").toDouble(), 10.0);
        QCOMPARE(event.take("y").toDouble(), 20.0);
        QCOMPARE(event.take("children"), QJsonValue(QJsonArray()));
        QCOMPARE(event, expected);
    }

    // Builds a graph with both condition ports and one shared node, writes it, loads the text and
    // writes it again. The stored form is a tree, so a graph with a shared node comes back with
    // copies, and it is the text that has to be stable, not the graph.
    void roundTripKeepsTheDocument()
    {
        WorkflowGraph graph = triggerGraph();
        const QString condition = graph.addNode(
            CanvasNodeType::condition, {2400, 2500}, "K",
            {{"conditions", QJsonArray{QJsonObject{{"field", "userId"}, {"operator", "eq"}}}},
             {"logic", "OR"}});
        const QString first = graph.addNode(CanvasNodeType::action, {2300, 2700}, {},
                                            {{"actionName", "send_notification"}});
        const QString second = graph.addNode(CanvasNodeType::wait, {2500, 2700}, {},
                                             {{"duration", 2}, {"unit", "days"}});
        const QString shared = graph.addNode(CanvasNodeType::action, {2500, 2900});
        graph.connect(kEventNodeId, OutputPort::out, condition);
        // The wait is connected before `first`, although `first` was added earlier and lies
        // further left, so neither creation order nor position can account for the order checked
        // below.
        graph.connect(condition, OutputPort::condTrue, second);
        graph.connect(condition, OutputPort::condTrue, first); // a port keeps its order
        graph.connect(condition, OutputPort::condFalse, shared);
        graph.connect(second, OutputPort::out, shared); // reached twice: written twice

        const QByteArray text = workflowDocument(graph, "Tur").toJson();
        const QJsonObject event = plain(workflowDocument(graph, "Tur")).value("event").toObject();
        const QJsonObject conditionObject = event.value("children")[0].toObject();
        // Entry 0 is the wait and entry 1 the action, as connected.
        QCOMPARE(conditionObject.value("trueChildren")[0]["type"].toString(),
                 QStringLiteral("wait"));
        QCOMPARE(conditionObject.value("trueChildren")[1]["type"].toString(),
                 QStringLiteral("action"));
        QCOMPARE(conditionObject.value("falseChildren").toArray().size(), 1);
        QCOMPARE(conditionObject.value("trueChildren")[0]["children"].toArray().size(), 1);

        const LoadedWorkflow loaded = loadWorkflowDocument(QJsonDocument::fromJson(text).object());
        QCOMPARE(loaded.name, QStringLiteral("Tur"));
        // Five nodes went in. The shared action hangs under the condition's false port and under
        // the wait, so six come out.
        QCOMPARE(loaded.graph.nodes().size(), 6); // the shared node, once under each parent
        // Byte equality covers key order, positions, labels and configs in one comparison.
        QCOMPARE(workflowDocument(loaded.graph, loaded.name).toJson(), text);
    }

    void validity_data()
    {
        // The node type travels as an int and is cast back in the test, so the enum needs no
        // metatype of its own.
        QTest::addColumn<int>("type");
        QTest::addColumn<QJsonObject>("config");
        QTest::addColumn<int>("incoming");
        QTest::addColumn<bool>("valid");
        const int event = int(CanvasNodeType::event);
        const int condition = int(CanvasNodeType::condition);
        const int action = int(CanvasNodeType::action);
        const int wait = int(CanvasNodeType::wait);
        // Takes a QJsonValue so that a row can pass text as well as a number for the list
        // parameter.
        const auto listParams = [](QJsonValue targets) {
            return QJsonObject{{"actionName", "list_action"},
                               {"params", QJsonObject{{"targets", targets}}}};
        };
        // A complete schedule. The three variants below copy it and change one key each, so a
        // failing row points at that key.
        const QJsonObject schedule{{"kind", "cron"},
                                   {"croneEvent", "borc_hatirlatma"},
                                   {"cronePattern", "0 0 9 * * *"},
                                   {"payloads", QJsonObject{{"balance_limit", 100}}}};
        QJsonObject everyMinute = schedule;
        everyMinute.insert("cronePattern", "0 * * * * *");
        QJsonObject emptyPayload = schedule;
        emptyPayload.insert("payloads", QJsonObject{{"balance_limit", ""}});
        QJsonObject blankPattern = schedule;
        blankPattern.insert("cronePattern", "  ");

        // No kind is given, which counts as a trigger. The event needs no incoming connection,
        // unlike the nodes in the later rows.
        QTest::newRow("trigger chosen") << event << QJsonObject{{"eventType", "x"}} << 0 << true;
        QTest::newRow("trigger not chosen")
            << event << QJsonObject{{"kind", "trigger"}} << 0 << false;
        QTest::newRow("schedule complete") << event << schedule << 0 << true;
        // The pattern is neither empty nor blank, so it is refused for what it says: the same
        // schedule with "0 0 9 * * *" is accepted above.
        QTest::newRow("schedule's pattern refused") << event << everyMinute << 0 << false;
        QTest::newRow("schedule's payload empty") << event << emptyPayload << 0 << false;
        QTest::newRow("schedule's pattern blank") << event << blankPattern << 0 << false;
        // With no catalogue entry there are no payloads to ask for, and even "x" passes as a
        // pattern. A stored schedule that has left the catalogue therefore stays valid.
        QTest::newRow("unknown schedule: key and pattern enough")
            << event << QJsonObject{{"kind", "cron"}, {"croneEvent", "eski"}, {"cronePattern", "x"}}
            << 0 << true;
        // The entry itself is empty: the rule counts the entries and does not look inside them.
        QTest::newRow("condition with an entry")
            << condition << QJsonObject{{"conditions", QJsonArray{QJsonObject{}}}} << 1 << true;
        QTest::newRow("condition without an entry")
            << condition << startingConfig(CanvasNodeType::condition) << 1 << false;
        // The same config as the next row, which is valid with one incoming connection, so the
        // connection alone decides.
        QTest::newRow("wait, unconnected")
            << wait << startingConfig(CanvasNodeType::wait) << 0 << false;
        QTest::newRow("wait one hour") << wait << startingConfig(CanvasNodeType::wait) << 1 << true;
        QTest::newRow("wait zero") << wait << QJsonObject{{"duration", 0}} << 1 << false;
        QTest::newRow("wait missing duration") << wait << QJsonObject{} << 1 << false;
        QTest::newRow("action without a name") << action << QJsonObject{} << 1 << false;
        // Required parameters are known only from the catalogue, so an action that is not in it
        // passes with its name alone.
        QTest::newRow("action not in the catalogue")
            << action << QJsonObject{{"actionName", "eski_islem"}} << 1 << true;
        // "userId" is filled and "message" is missing; one missing required parameter is enough to
        // refuse the node.
        QTest::newRow("action's required parameter missing")
            << action
            << QJsonObject{{"actionName", "send_notification"},
                           {"params", QJsonObject{{"userId", "u1"}}}}
            << 1 << false;
        QTest::newRow("action complete")
            << action
            << QJsonObject{{"actionName", "send_notification"},
                           {"params", QJsonObject{{"userId", "u1"}, {"message", "{{x}}"}}}}
            << 1 << true;
        // The text "[]" is not blank, yet it is a JSON list without entries, so the required list
        // counts as missing. "a,b" and ["a"] both give entries, and the number 3 is refused
        // because the value has to be text.
        QTest::newRow("list: empty JSON list") << action << listParams("[]") << 1 << false;
        QTest::newRow("list: blanks") << action << listParams("   ") << 1 << false;
        QTest::newRow("list: comma text") << action << listParams("a,b") << 1 << true;
        QTest::newRow("list: JSON list") << action << listParams(R"(["a"])") << 1 << true;
        QTest::newRow("list: not text") << action << listParams(3) << 1 << false;
    }
    void validity()
    {
        QFETCH(int, type);
        QFETCH(QJsonObject, config);
        QFETCH(int, incoming);
        QFETCH(bool, valid);
        // Built by hand without a graph, which is why the number of incoming connections is passed
        // in separately.
        const CanvasNode node{"n1", CanvasNodeType(type), {}, {}, config};
        QCOMPARE(isNodeValid(node, incoming), valid);
    }

    void graphKeepsValidityCurrent()
    {
        WorkflowGraph graph = triggerGraph();
        const QString wait =
            graph.addNode(CanvasNodeType::wait, {}, {}, startingConfig(CanvasNodeType::wait));
        const QString action =
            graph.addNode(CanvasNodeType::action, {}, {}, {{"actionName", "eski_islem"}});
        // Both configs are good enough, so the missing connection is what makes them invalid. The
        // ids come in the order in which the nodes were added.
        QCOMPARE(graph.invalidIds(), QStringList({wait, action}));
        graph.connect(kEventNodeId, OutputPort::out, wait);
        graph.connect(wait, OutputPort::out, action);
        QVERIFY(graph.invalidIds().isEmpty());
        // A copy is changed and handed back through updateNode(), which is what brings the list of
        // invalid ids up to date.
        CanvasNode changed = *graph.node(wait);
        changed.config.insert("duration", 0);
        QVERIFY(graph.updateNode(changed));
        // The action stays valid although its parent is not: a node is judged by its own config
        // and by having a connection, not by the state of what leads to it.
        QCOMPARE(graph.invalidIds(), QStringList({wait}));
        // Deleting a parent leaves its child unconnected, so invalid.
        QVERIFY(graph.deleteNode(wait));
        QCOMPARE(graph.invalidIds(), QStringList({action}));
        // Both connections touched the deleted wait, one on each side, and both went with it.
        QVERIFY(graph.connections().isEmpty());
        // The event is the root of the stored document, so deleting it is refused.
        QVERIFY(!graph.deleteNode(kEventNodeId));
    }

    void connectionRules()
    {
        WorkflowGraph graph = triggerGraph();
        const QString condition = graph.addNode(CanvasNodeType::condition, {});
        const QString wait = graph.addNode(CanvasNodeType::wait, {});
        const QString action = graph.addNode(CanvasNodeType::action, {});
        QCOMPARE(graph.connect(kEventNodeId, OutputPort::out, condition), ConnectResult::added);
        QCOMPARE(graph.connect(condition, OutputPort::condTrue, wait), ConnectResult::added);
        // The same source, port and target as the line above. The next line shows that the other
        // port to the same target counts as a new connection.
        QCOMPARE(graph.connect(condition, OutputPort::condTrue, wait), ConnectResult::duplicate);
        QCOMPARE(graph.connect(condition, OutputPort::condFalse, wait), ConnectResult::added);
        QCOMPARE(graph.connect(wait, OutputPort::out, kEventNodeId), ConnectResult::eventTarget);
        QCOMPARE(graph.connect(wait, OutputPort::out, wait), ConnectResult::sameNode);
        // An action has no output at all, and a condition has only its true and false ports, so
        // both of these sources are unknown ends.
        QCOMPARE(graph.connect(action, OutputPort::out, wait), ConnectResult::unknownEnd);
        QCOMPARE(graph.connect(condition, OutputPort::out, action), ConnectResult::unknownEnd);
        // Back to an ancestor: refused, with a message, and the document still ends.
        QCOMPARE(graph.connect(wait, OutputPort::out, condition), ConnectResult::cycle);
        QVERIFY(!connectRefusalText(ConnectResult::cycle).isEmpty());
        // Three attempts were added so far; the refused ones must leave nothing behind.
        QCOMPARE(graph.connections().size(), 3);
        // The true and the false port both lead to the wait, and each counts.
        QCOMPARE(graph.incomingCount(wait), 2);
        QCOMPARE(graph.connect(wait, OutputPort::out, action), ConnectResult::added);
        // The action now has two parents, the wait and the condition. That is no cycle, since
        // nothing leads from it back up.
        QCOMPARE(graph.connect(condition, OutputPort::condFalse, action), ConnectResult::added);
        const QJsonObject event = eventOf(graph);
        QCOMPARE(event.value("children")[0]["falseChildren"].toArray().size(), 2);
    }

    void dropTargetFirstWithinThirty()
    {
        // A node's input point lies 105 to the right of its position at the same height, so the
        // three points are (105, 0), (105, 100) and (115, 100).
        QList<CanvasNode> nodes{
            {kEventNodeId, CanvasNodeType::event, {0, 0}, {}, {}},
            {"n1", CanvasNodeType::action, {0, 100}, {}, {}},
            {"n2", CanvasNodeType::action, {10, 100}, {}, {}},
        };
        // Exactly on the event's input point and still no target; n1, the nearest other one, is
        // 100 away.
        QCOMPARE(dropTarget(nodes, {105, 0}), QString()); // never the event
        // 29 below n1's point, which is inside the limit.
        QCOMPARE(dropTarget(nodes, {105, 129}), QStringLiteral("n1"));
        // 5 away from both points, so the order of the list decides and not the distance.
        QCOMPARE(dropTarget(nodes, {110, 100}), QStringLiteral("n1")); // both near: the first
        QCOMPARE(dropTarget(nodes, {105, 130}), QString());            // 30 units: no target
        // 29.5 from n2 but about 31.2 from n1, because the 10 across counts too; the first node is
        // passed over and the second is taken.
        QCOMPARE(dropTarget(nodes, {115, 129.5}), QStringLiteral("n2"));
    }

    void geometry()
    {
        // The offset is 0.35 of the vertical distance, held between 50 and 140. A distance of 40
        // would give 14 and is raised to 50, 200 gives 70, and 1000 would give 350 and is cut to
        // 140.
        QCOMPARE(curveOffset({0, 0}, {0, 40}), 50.0);
        QCOMPARE(curveOffset({0, 0}, {0, 200}), 70.0);
        QCOMPARE(curveOffset({0, 0}, {0, 1000}), 140.0);
        QTransform view;
        for (int i = 0; i < 3; ++i)
            view = zoomedAround(view, 1.2);
        // Three steps of 1.2 multiply to 1.728. A tolerance is used because the repeated
        // multiplication rounds.
        QVERIFY(qAbs(viewScale(view) - 1.728) < 1e-9);
        // The point being zoomed around must map to itself after several steps as well, or the
        // canvas would drift under the user.
        QCOMPARE(view.map(QPointF(300, 250)), QPointF(300, 250));
        const CanvasNode condition{"n1", CanvasNodeType::condition, {100, 200}, {}, {}};
        // The two ports lie 46.2 to the left and right of the input point's x of 205, both 116
        // below the node's top edge.
        QCOMPARE(condition.outputPortPos(OutputPort::condTrue), QPointF(158.8, 316));
        QCOMPARE(condition.outputPortPos(OutputPort::condFalse), QPointF(251.2, 316));
        QCOMPARE(condition.inputPoint(), QPointF(205, 200));
    }
};

QTEST_MAIN(TstWorkflowDocument)
#include "tst_workflow_document.moc"
