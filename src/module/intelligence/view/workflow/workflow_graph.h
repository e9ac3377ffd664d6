#pragma once

// A workflow as the editor holds it: one event node, condition, wait and action nodes, and the
// connections that leave a node's output port for another node. The graph keeps id indexes, the
// count of connections into each node and each node's validity, recomputed whenever the graph
// changes (never while painting). The server stores the graph as a tree document: the event on
// top, under each node and port the nodes that port leads to (workflowDocument and
// loadWorkflowDocument below).

#include "core/model/ordered_json.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QString>
#include <QTransform>
#include <optional>

namespace intelligence::workflow {

enum class CanvasNodeType { event, condition, action, wait };
enum class OutputPort { out, condTrue, condFalse };

//! The names the document uses ("event", "condition", "action", "wait"; "out", "condTrue",
//! "condFalse").
QString nodeTypeName(CanvasNodeType type);
std::optional<CanvasNodeType> nodeTypeFromName(const QString &name);
QString portName(OutputPort port);

inline const QString kEventNodeId = QStringLiteral("event");
inline const QString kDefaultWorkflowName = QStringLiteral("Yeni Workflow");
//! Where a new editor puts its event node.
constexpr QPointF kEventNodePosition{2400.0, 2350.0};
//! A card's width in canvas units; its height is cardHeight.
constexpr double kCardWidth = 210.0;

struct CanvasNode
{
    QString id;
    CanvasNodeType type = CanvasNodeType::action;
    //! The card's top-left corner in canvas units.
    QPointF position;
    QString label;
    QJsonObject config;

    //! 116 for a condition card, 82 for the others.
    double cardHeight() const;
    //! The ports a connection may leave from: none for an action.
    QList<OutputPort> ports() const;
    QPointF outputPortPos(OutputPort port) const;
    //! Where every connection into the node ends: the top centre of its card.
    QPointF inputPoint() const { return position + QPointF(kCardWidth / 2, 0); }
};

struct NodeConnection
{
    QString id;
    QString from;
    QString to;
    OutputPort fromPort = OutputPort::out;
};

//! What a connection request came to.
enum class ConnectResult {
    added,
    //! The source or the target is not in the graph, or the source has no such port.
    unknownEnd,
    sameNode,
    //! The event node starts the workflow and is never a target.
    eventTarget,
    //! The same source, port and target are joined already.
    duplicate,
    //! The target leads back to the source: the stored tree would have no end.
    cycle,
};
//! The user's message for a refusal; empty for `added`, and for the refusals the canvas ends
//! silently (a drop on the node itself).
QString connectRefusalText(ConnectResult result);

//! The starting config of a node added in the editor.
QJsonObject startingConfig(CanvasNodeType type);

class WorkflowGraph
{
public:
    const QList<CanvasNode> &nodes() const { return m_nodes; }
    const QList<NodeConnection> &connections() const { return m_connections; }
    const CanvasNode *node(const QString &id) const;
    //! The event node; null only in a graph that has none yet.
    const CanvasNode *eventNode() const { return node(kEventNodeId); }
    int incomingCount(const QString &id) const { return m_incoming.value(id); }
    bool isValid(const QString &id) const { return m_valid.value(id); }
    //! The invalid nodes' ids in node order.
    QStringList invalidIds() const;

    //! "n" and the next number; nodes and connections share the counter.
    QString uid();
    //! The event node of an empty graph.
    void addEventNode(QPointF position, QJsonObject config);
    //! Appends a node of any type but `event`; returns its id.
    QString addNode(CanvasNodeType type, QPointF position, QString label = {},
                    QJsonObject config = {});
    //! Replaces the node of the same id (its type stays); false when there is none.
    bool updateNode(const CanvasNode &node);
    //! Moves a node without touching anything validity reads.
    bool moveNode(const QString &id, QPointF position);
    //! Removes a node and its connections; the event node stays.
    bool deleteNode(const QString &id);
    bool deleteConnection(const QString &id);
    ConnectResult canConnect(const QString &from, OutputPort port, const QString &to) const;
    ConnectResult connect(const QString &from, OutputPort port, const QString &to);
    //! Recomputes every node's validity; for a change the graph does not see (the catalogue).
    void revalidate();

private:
    void reindex();
    bool leadsTo(const QString &from, const QString &to) const;

    QList<CanvasNode> m_nodes;
    QList<NodeConnection> m_connections;
    QHash<QString, qsizetype> m_index;
    QHash<QString, int> m_incoming;
    QHash<QString, bool> m_valid;
    int m_uidCounter = 0;
};

//! Whether a node may be saved: the event by its kind, every other node only with a
//! connection into it and its type's settings complete (checked against the catalogue).
bool isNodeValid(const CanvasNode &node, int incomingCount);

//! The stored document of the graph: {"name", "event": {"kind", "x", "y", "children", ...}}.
//! A node reached twice is written twice; a node already on the path being written is not
//! written again below itself.
core::OrderedJsonObject workflowDocument(const WorkflowGraph &graph, const QString &name);

struct LoadedWorkflow
{
    WorkflowGraph graph;
    //! The document's "name", else `kDefaultWorkflowName`.
    QString name;
};
//! The graph of a stored document, ids numbered afresh in document order.
LoadedWorkflow loadWorkflowDocument(const QJsonObject &document);

// The canvas geometry the view and its tests share.

//! The first node but the event whose input point lies under 30 units from `point`, or empty.
QString dropTarget(const QList<CanvasNode> &nodes, QPointF point);
//! The control offset of a connection's curve: 0.35 × the distance, kept within 50 … 140.
double curveOffset(QPointF start, QPointF end);
//! The view matrix (canvas units to viewport pixels) scaled by `factor` around the canvas point
//! (300, 250), which keeps its place on the screen.
QTransform zoomedAround(const QTransform &view, double factor);
//! The zoom of a view matrix: the length of its first column.
double viewScale(const QTransform &view);

} // namespace intelligence::workflow
