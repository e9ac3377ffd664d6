/*
 * Keeps the editor's node graph consistent under edits and converts it to and from the nested
 * document that is stored. WorkflowGraph holds lookup tables beside its node and connection lists:
 * position by id, incoming count and validity. Appending a node or connection updates just the
 * entries it touches, while removals and the event node rebuild them all through reindex. Validity
 * comes from isNodeValid, which weighs a node's config and incoming count against the catalogue in
 * core::WorkflowManager. Loading replays the document through addNode and connect, parents first,
 * so a loaded graph obeys the same connection rules as a drawn one. Writing walks the connections
 * down from the event node.
 */
#include "module/intelligence/view/workflow/workflow_graph.h"

#include "core/i18n/lang.h"
#include "core/module/workflow_manager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLineF>
#include <QMultiHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace intelligence::workflow {

using core::Lang;

namespace {

// Deeper stored trees are not read: the server keeps documents within this depth.
constexpr int kWorkflowMaxDepth = 64;

// A number, a boolean, null and a missing key all read as empty text, so callers treat a value of
// the wrong type as not filled in.
QString configText(const QJsonObject &config, const QString &key)
{
    const QJsonValue value = config.value(key);
    return value.isString() ? value.toString() : QString();
}

bool hasText(const QJsonObject &config, const QString &key)
{
    return !configText(config, key).isEmpty();
}

// A config without a kind counts as "trigger", so an event node added with an empty config is
// checked and written as a trigger.
QString eventKind(const QJsonObject &config)
{
    const QString kind = configText(config, QStringLiteral("kind"));
    return kind.isEmpty() ? QStringLiteral("trigger") : kind;
}

// Only undefined, null, empty text and an empty array count as missing. The number 0 and the
// boolean false are real answers and pass.
bool payloadFilled(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return false;
    if (value.isString())
        return !value.toString().isEmpty();
    if (value.isArray())
        return !value.toArray().isEmpty();
    return true;
}

// A cron event needs its croneEvent, a pattern the catalogue entry allows and every payload that
// entry lists. Every other kind needs just an eventType.
bool eventValid(const QJsonObject &config)
{
    if (eventKind(config) != u"cron")
        return hasText(config, QStringLiteral("eventType"));
    const QString croneEvent = configText(config, QStringLiteral("croneEvent"));
    const QString pattern = configText(config, QStringLiteral("cronePattern"));
    if (croneEvent.isEmpty() || pattern.trimmed().isEmpty())
        return false;
    const core::FlowCrone *crone = core::WorkflowManager::findCrone(croneEvent);
    // An event the catalogue does not know cannot be checked further, so it stays valid and a
    // stored workflow that uses it can still be saved.
    if (!crone)
        return true;
    if (!crone->limit.isPatternAllowed(pattern))
        return false;
    const QJsonObject payloads = config.value(QStringLiteral("payloads")).toObject();
    // all_of is true for an empty range, so an entry without payloads passes here.
    return std::all_of(crone->payloads.begin(), crone->payloads.end(),
                       [&](const core::WorkflowPayload &payload) {
                           return payloadFilled(payloads.value(payload.key));
                       });
}

//! A required list parameter: neither the text of an empty JSON list nor blanks.
bool listTextFilled(const QString &text)
{
    // The text may be a JSON array or plain text. "[]" is refused and "["a"]" accepted as arrays;
    // "a, b" does not parse and is accepted as text that is not blank; three spaces are refused.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error == QJsonParseError::NoError && document.isArray())
        return !document.array().isEmpty();
    return !text.trimmed().isEmpty();
}

// Checks the required parameters of the chosen action. An action name missing from the catalogue
// passes, as an unknown cron event does.
bool actionValid(const QJsonObject &config)
{
    const QString actionName = configText(config, QStringLiteral("actionName"));
    if (actionName.isEmpty())
        return false;
    const core::WorkflowActionManager *action = core::WorkflowManager::findAction(actionName);
    if (!action)
        return true;
    const QJsonObject params = config.value(QStringLiteral("params")).toObject();
    for (const core::TriggerValue &param : action->values) {
        if (!param.required)
            continue;
        // Parameters are expected as text: a required one stored as a number or an array reads as
        // empty here and makes the node invalid.
        const QString text = configText(params, param.key);
        if (text.isEmpty())
            return false;
        if (param.type == core::TriggerValueType::stringList && !listTextFilled(text))
            return false;
    }
    return true;
}

} // namespace

QString nodeTypeName(CanvasNodeType type)
{
    switch (type) {
    case CanvasNodeType::event:
        return QStringLiteral("event");
    case CanvasNodeType::condition:
        return QStringLiteral("condition");
    case CanvasNodeType::action:
        return QStringLiteral("action");
    case CanvasNodeType::wait:
        return QStringLiteral("wait");
    }
    return {};
}

// Searches through nodeTypeName, so both directions share one set of names. The match is exact and
// case-sensitive; "Wait" gives nullopt.
std::optional<CanvasNodeType> nodeTypeFromName(const QString &name)
{
    for (CanvasNodeType type : {CanvasNodeType::event, CanvasNodeType::condition,
                                CanvasNodeType::action, CanvasNodeType::wait}) {
        if (nodeTypeName(type) == name)
            return type;
    }
    return std::nullopt;
}

QString portName(OutputPort port)
{
    switch (port) {
    case OutputPort::out:
        return QStringLiteral("out");
    case OutputPort::condTrue:
        return QStringLiteral("condTrue");
    case OutputPort::condFalse:
        return QStringLiteral("condFalse");
    }
    return {};
}

double CanvasNode::cardHeight() const
{
    return type == CanvasNodeType::condition ? 116.0 : 82.0;
}

// canConnect refuses a source port missing from this list, so the empty list of an action is what
// makes it the end of a path.
QList<OutputPort> CanvasNode::ports() const
{
    switch (type) {
    case CanvasNodeType::condition:
        return {OutputPort::condTrue, OutputPort::condFalse};
    case CanvasNodeType::action:
        return {};
    case CanvasNodeType::event:
    case CanvasNodeType::wait:
        break;
    }
    return {OutputPort::out};
}

// Ports sit on the card's bottom edge. The two condition ports mirror each other around the
// centre: 58.8 from the left and 210 - 151.2 = 58.8 from the right. For a condition at (100, 200),
// condTrue is at (158.8, 316). The port is not checked against ports().
QPointF CanvasNode::outputPortPos(OutputPort port) const
{
    const double y = position.y() + cardHeight();
    switch (port) {
    case OutputPort::condTrue:
        return {position.x() + 58.8, y};
    case OutputPort::condFalse:
        return {position.x() + 151.2, y};
    case OutputPort::out:
        break;
    }
    return {position.x() + kCardWidth / 2, y};
}

QString connectRefusalText(ConnectResult result)
{
    switch (result) {
    case ConnectResult::eventTarget:
        return Lang::txt(QStringLiteral("wf_err_to_event"));
    case ConnectResult::duplicate:
        return Lang::txt(QStringLiteral("wf_err_duplicate"));
    case ConnectResult::cycle:
        return Lang::txt(QStringLiteral("wf_err_cycle"));
    case ConnectResult::added:
    case ConnectResult::unknownEnd:
    case ConnectResult::sameNode:
        break;
    }
    return {};
}

// A new condition starts with an empty list and stays invalid until one is added. A new wait
// already has a positive duration, so it lacks only a connection into it.
QJsonObject startingConfig(CanvasNodeType type)
{
    switch (type) {
    case CanvasNodeType::condition:
        return {{QStringLiteral("conditions"), QJsonArray()}, {QStringLiteral("logic"), "AND"}};
    case CanvasNodeType::wait:
        return {{QStringLiteral("duration"), 1}, {QStringLiteral("unit"), "hours"}};
    case CanvasNodeType::event:
    case CanvasNodeType::action:
        break;
    }
    return {};
}

bool isNodeValid(const CanvasNode &node, int incomingCount)
{
    if (node.type == CanvasNodeType::event)
        return eventValid(node.config);
    // A node nothing leads to would never be written, because the document is built by following
    // connections from the event node.
    if (incomingCount < 1)
        return false;
    switch (node.type) {
    case CanvasNodeType::condition: {
        const QJsonValue conditions = node.config.value(QStringLiteral("conditions"));
        return conditions.isArray() && !conditions.toArray().isEmpty();
    }
    case CanvasNodeType::wait:
        // Going through QVariant accepts a duration stored as a number or as numeric text: 2 and
        // "2" both pass. A missing or unreadable value becomes 0 and fails.
        return node.config.value(QStringLiteral("duration")).toVariant().toDouble() > 0;
    case CanvasNodeType::action:
    case CanvasNodeType::event:
        break;
    }
    return actionValid(node.config);
}

// The pointer refers into m_nodes. Do not keep it across a call that adds or removes nodes, since
// the list may move its elements.
const CanvasNode *WorkflowGraph::node(const QString &id) const
{
    const auto it = m_index.constFind(id);
    return it == m_index.cend() ? nullptr : &m_nodes.at(*it);
}

QStringList WorkflowGraph::invalidIds() const
{
    QStringList ids;
    for (const CanvasNode &node : m_nodes) {
        if (!m_valid.value(node.id))
            ids.append(node.id);
    }
    return ids;
}

// The counter only goes up and is not reset on deletion, so an id is not reused within a graph. A
// node added first is "n1", and a connection made next is "n2".
QString WorkflowGraph::uid()
{
    return QStringLiteral("n") + QString::number(++m_uidCounter);
}

// Does nothing when the event node exists, which keeps it unique. Prepending shifts the position
// of every other node, hence the full reindex.
void WorkflowGraph::addEventNode(QPointF position, QJsonObject config)
{
    if (node(kEventNodeId))
        return;
    m_nodes.prepend(CanvasNode{kEventNodeId, CanvasNodeType::event, position, {}, config});
    reindex();
}

QString WorkflowGraph::addNode(CanvasNodeType type, QPointF position, QString label,
                               QJsonObject config)
{
    // The event node has a fixed id and comes only from addEventNode; a request for a second one
    // becomes an action.
    if (type == CanvasNodeType::event)
        type = CanvasNodeType::action;
    const QString id = uid();
    m_nodes.append(CanvasNode{id, type, position, std::move(label), std::move(config)});
    // Appending moves no other node, so one new index entry is enough. The count passed below is 0
    // because nothing can lead to a fresh id, so the node starts invalid until connect reaches it.
    m_index.insert(id, m_nodes.size() - 1);
    m_valid.insert(id, isNodeValid(m_nodes.last(), 0));
    return id;
}

// Copies position, label and config but not the type, since existing connections depend on the
// ports the type offers. Only this node is checked again, because validity does not depend on a
// neighbour's config.
bool WorkflowGraph::updateNode(const CanvasNode &changed)
{
    const auto it = m_index.constFind(changed.id);
    if (it == m_index.cend())
        return false;
    CanvasNode &node = m_nodes[*it];
    node.position = changed.position;
    node.label = changed.label;
    node.config = changed.config;
    m_valid.insert(node.id, isNodeValid(node, incomingCount(node.id)));
    return true;
}

bool WorkflowGraph::moveNode(const QString &id, QPointF position)
{
    const auto it = m_index.constFind(id);
    if (it == m_index.cend())
        return false;
    m_nodes[*it].position = position;
    return true;
}

bool WorkflowGraph::deleteNode(const QString &id)
{
    if (id == kEventNodeId || !m_index.contains(id))
        return false;
    m_nodes.removeAt(m_index.value(id));
    // Connections on both sides go, so none is left with an end that node() cannot find. The nodes
    // that were targets may lose their last incoming connection and turn invalid, which reindex
    // works out.
    m_connections.removeIf([&](const NodeConnection &connection) {
        return connection.from == id || connection.to == id;
    });
    reindex();
    return true;
}

bool WorkflowGraph::deleteConnection(const QString &id)
{
    if (m_connections.removeIf([&](const NodeConnection &c) { return c.id == id; }) == 0)
        return false;
    reindex();
    return true;
}

// Depth-first search along the connections with an explicit stack. The seen set visits a node once
// even where branches meet again. When from equals to, the answer is true.
bool WorkflowGraph::leadsTo(const QString &from, const QString &to) const
{
    QMultiHash<QString, QString> next;
    for (const NodeConnection &connection : m_connections)
        next.insert(connection.from, connection.to);
    QSet<QString> seen{from};
    QList<QString> pending{from};
    while (!pending.isEmpty()) {
        const QString current = pending.takeLast();
        if (current == to)
            return true;
        // QMultiHash keeps the entries of one key next to each other, so the walk ends at the
        // first different key.
        for (auto it = next.constFind(current); it != next.cend() && it.key() == current; ++it) {
            if (!seen.contains(it.value())) {
                seen.insert(it.value());
                pending.append(it.value());
            }
        }
    }
    return false;
}

ConnectResult WorkflowGraph::canConnect(const QString &from, OutputPort port,
                                        const QString &to) const
{
    const CanvasNode *source = node(from);
    const CanvasNode *target = node(to);
    // This test must come first: the checks below dereference target.
    if (!source || !target || !source->ports().contains(port))
        return ConnectResult::unknownEnd;
    if (from == to)
        return ConnectResult::sameNode;
    // Tested before the cycle check so that a connection back to the event gets its own message,
    // even where it would also close a loop.
    if (target->type == CanvasNodeType::event)
        return ConnectResult::eventTarget;
    for (const NodeConnection &connection : m_connections) {
        // The port is part of the comparison: both ports of a condition may lead to the same node.
        if (connection.from == from && connection.to == to && connection.fromPort == port)
            return ConnectResult::duplicate;
    }
    // A new connection closes a loop exactly when the target already reaches the source. With a to
    // b to c in place, joining c to a finds the path from a to c and is refused.
    if (leadsTo(to, from))
        return ConnectResult::cycle;
    return ConnectResult::added;
}

ConnectResult WorkflowGraph::connect(const QString &from, OutputPort port, const QString &to)
{
    const ConnectResult result = canConnect(from, port, to);
    if (result != ConnectResult::added)
        return result;
    m_connections.append(NodeConnection{uid(), from, to, port});
    // operator[] starts a missing count at 0. Only the target's incoming count changes, so only
    // its validity is computed again.
    const int incoming = ++m_incoming[to];
    m_valid.insert(to, isNodeValid(*node(to), incoming));
    return result;
}

void WorkflowGraph::revalidate()
{
    for (const CanvasNode &node : m_nodes)
        m_valid.insert(node.id, isNodeValid(node, incomingCount(node.id)));
}

// Rebuilds the lookup tables from the two lists. The incoming counts must be ready before
// revalidate, which reads them; clearing m_valid first drops the entries of deleted nodes.
void WorkflowGraph::reindex()
{
    m_index.clear();
    for (qsizetype i = 0; i < m_nodes.size(); ++i)
        m_index.insert(m_nodes.at(i).id, i);
    m_incoming.clear();
    for (const NodeConnection &connection : m_connections)
        ++m_incoming[connection.to];
    m_valid.clear();
    revalidate();
}

namespace {

// Turns the graph into nested objects by recursion between children and nodeObject. It keeps a
// reference to the graph, which must outlive it.
class DocumentWriter
{
public:
    explicit DocumentWriter(const WorkflowGraph &graph)
        : m_graph(graph)
    {}

    QList<core::OrderedJsonObject> children(const QString &parentId, OutputPort port)
    {
        QList<core::OrderedJsonObject> list;
        // m_path holds the nodes from the event down to the current parent, not every node written
        // so far. Removing the parent at the end lets a node shared by two branches appear under
        // both.
        m_path.insert(parentId);
        for (const NodeConnection &connection : m_graph.connections()) {
            if (connection.from != parentId || connection.fromPort != port)
                continue;
            const CanvasNode *node = m_graph.node(connection.to);
            // A connection to a node already on this path would repeat the path forever.
            if (!node || m_path.contains(node->id))
                continue;
            list.append(nodeObject(*node));
        }
        m_path.remove(parentId);
        return list;
    }

private:
    // Ids are left out, as nesting alone records the connections. Only conditions have two child
    // lists, and an action has none.
    core::OrderedJsonObject nodeObject(const CanvasNode &node)
    {
        core::OrderedJsonObject object;
        object.insert(QStringLiteral("type"), nodeTypeName(node.type));
        object.insert(QStringLiteral("label"), node.label);
        object.insert(QStringLiteral("config"), node.config);
        object.insert(QStringLiteral("x"), node.position.x());
        object.insert(QStringLiteral("y"), node.position.y());
        if (node.type == CanvasNodeType::condition) {
            object.insert(QStringLiteral("trueChildren"), children(node.id, OutputPort::condTrue));
            object.insert(QStringLiteral("falseChildren"),
                          children(node.id, OutputPort::condFalse));
        } else if (node.type != CanvasNodeType::action) {
            object.insert(QStringLiteral("children"), children(node.id, OutputPort::out));
        }
        return object;
    }

    const WorkflowGraph &m_graph;
    QSet<QString> m_path;
};

// Writes a missing setting as an explicit null, so its key is still present in the document.
// loadWorkflowDocument skips nulls, so the setting is absent again after loading.
QJsonValue orNull(const QJsonObject &config, const QString &key)
{
    const QJsonValue value = config.value(key);
    return value.isUndefined() ? QJsonValue(QJsonValue::Null) : value;
}

// Adds each item before its children, because connect needs the parent in the graph. An unknown or
// missing type is read as an action, and children are followed only for conditions and waits.
void loadChildren(WorkflowGraph &graph, const QJsonArray &list, const QString &parentId,
                  OutputPort port, int depth)
{
    // The event's own children are depth 1, so 64 levels below the event are read and anything
    // deeper is dropped.
    if (depth > kWorkflowMaxDepth)
        return;
    for (const QJsonValue &value : list) {
        const QJsonObject item = value.toObject();
        const CanvasNodeType type = nodeTypeFromName(item.value(QStringLiteral("type")).toString())
                                        .value_or(CanvasNodeType::action);
        // Items without coordinates are staggered by the number of nodes so far, so they do not
        // land on one spot. With only the event loaded, n is 1 and the item goes to (2440, 2620).
        const double n = double(graph.nodes().size());
        const QPointF position(item.value(QStringLiteral("x")).toDouble(2400.0 + 40.0 * n),
                               item.value(QStringLiteral("y")).toDouble(2500.0 + 120.0 * n));
        const QString id =
            graph.addNode(type, position, item.value(QStringLiteral("label")).toString(),
                          item.value(QStringLiteral("config")).toObject());
        graph.connect(parentId, port, id);
        if (type == CanvasNodeType::condition) {
            loadChildren(graph, item.value(QStringLiteral("trueChildren")).toArray(), id,
                         OutputPort::condTrue, depth + 1);
            loadChildren(graph, item.value(QStringLiteral("falseChildren")).toArray(), id,
                         OutputPort::condFalse, depth + 1);
        } else if (type == CanvasNodeType::wait) {
            loadChildren(graph, item.value(QStringLiteral("children")).toArray(), id,
                         OutputPort::out, depth + 1);
        }
    }
}

} // namespace

// Writes the event with its settings and the tree below it. Settings of the other kind are left
// out: a cron event is stored without eventType, a trigger without croneEvent.
core::OrderedJsonObject workflowDocument(const WorkflowGraph &graph, const QString &name)
{
    const CanvasNode *eventNode = graph.eventNode();
    const QJsonObject config = eventNode ? eventNode->config : QJsonObject();
    const QString kind = eventKind(config);
    DocumentWriter writer(graph);
    core::OrderedJsonObject event;
    event.insert(QStringLiteral("kind"), kind);
    event.insert(QStringLiteral("x"), eventNode ? eventNode->position.x() : kEventNodePosition.x());
    event.insert(QStringLiteral("y"), eventNode ? eventNode->position.y() : kEventNodePosition.y());
    event.insert(QStringLiteral("children"), writer.children(kEventNodeId, OutputPort::out));
    if (kind == u"cron") {
        const QJsonValue croneEvent = orNull(config, QStringLiteral("croneEvent"));
        const core::FlowCrone *crone = core::WorkflowManager::findCrone(croneEvent.toString());
        event.insert(QStringLiteral("croneEvent"), croneEvent);
        // The catalogue's module wins over the one in the config; the stored value is kept only
        // when the catalogue does not know the event.
        event.insert(QStringLiteral("croneModule"),
                     crone ? QJsonValue(crone->croneModule)
                           : orNull(config, QStringLiteral("croneModule")));
        event.insert(QStringLiteral("cronePattern"),
                     orNull(config, QStringLiteral("cronePattern")));
        event.insert(QStringLiteral("payloads"),
                     config.value(QStringLiteral("payloads")).toObject());
    } else {
        const QJsonValue eventType = orNull(config, QStringLiteral("eventType"));
        const core::FlowEvent *found = core::WorkflowManager::findEvent(eventType.toString());
        event.insert(QStringLiteral("eventType"), eventType);
        event.insert(QStringLiteral("eventModule"),
                     found ? QJsonValue(found->eventModule)
                           : orNull(config, QStringLiteral("eventModule")));
    }
    core::OrderedJsonObject document;
    document.insert(QStringLiteral("name"), name);
    document.insert(QStringLiteral("event"), event);
    return document;
}

LoadedWorkflow loadWorkflowDocument(const QJsonObject &document)
{
    LoadedWorkflow loaded;
    // The default stands in only for an absent key. A name that is present but not text loads as
    // an empty string.
    loaded.name = document.contains(QStringLiteral("name"))
                      ? document.value(QStringLiteral("name")).toString()
                      : kDefaultWorkflowName;
    const QJsonObject event = document.value(QStringLiteral("event")).toObject();
    QJsonObject config{{QStringLiteral("kind"),
                        event.value(QStringLiteral("kind")).toString(QStringLiteral("trigger"))}};
    for (const char *key :
         {"eventType", "eventModule", "croneEvent", "croneModule", "cronePattern", "payloads"}) {
        const QJsonValue value = event.value(QLatin1String(key));
        if (!value.isUndefined() && !value.isNull())
            config.insert(QLatin1String(key), value);
    }
    // The event node has to exist before its children load, since connect refuses a source it
    // cannot find.
    loaded.graph.addEventNode(QPointF(event.value(QStringLiteral("x")).toDouble(2400.0),
                                      event.value(QStringLiteral("y")).toDouble(2350.0)),
                              config);
    loadChildren(loaded.graph, event.value(QStringLiteral("children")).toArray(), kEventNodeId,
                 OutputPort::out, 1);
    return loaded;
}

// Where several input points are in reach, the first in list order wins, not the nearest. A
// distance of exactly 30 is a miss.
QString dropTarget(const QList<CanvasNode> &nodes, QPointF point)
{
    for (const CanvasNode &node : nodes) {
        if (node.type == CanvasNodeType::event)
            continue;
        if (QLineF(node.inputPoint(), point).length() < 30.0)
            return node.id;
    }
    return {};
}

// Examples: a distance of 100 gives 35, raised to 50; 200 gives 70; 500 gives 175, cut to 140.
double curveOffset(QPointF start, QPointF end)
{
    return std::clamp(0.35 * QLineF(start, end).length(), 50.0, 140.0);
}

QTransform zoomedAround(const QTransform &view, double factor)
{
    // QTransform products apply from left to right: move (300, 250) to the origin, scale, move
    // back, then apply the old view. With factor 2, canvas point (310, 250) lands where (320, 250)
    // was. Putting view first would zoom around a viewport point instead.
    return QTransform::fromTranslate(-300, -250) * QTransform::fromScale(factor, factor) *
           QTransform::fromTranslate(300, 250) * view;
}

double viewScale(const QTransform &view)
{
    // Using both m11 and m12 gives the length of the transformed x unit vector, which holds even
    // if the view is rotated.
    return std::hypot(view.m11(), view.m12());
}

} // namespace intelligence::workflow
