#pragma once

// The side panel of the selected node: its label, its type's settings (the event or schedule
// with its pattern and payloads, the rules of a condition, a wait's duration, an action and its
// parameters as template texts), its connections with a delete button each, and deleting the
// node. Built when the selection changes; every edit changes the node at once (no apply step)
// and the panel stays as it is while the user types.

#include "core/module/workflow_manager.h"
#include "module/intelligence/view/workflow/workflow_graph.h"

#include <QHash>
#include <QWidget>

class QVBoxLayout;

namespace intelligence::workflow {

//! The stored code of a rule operator ("eq", "neq", "gt" …) and the sign the list shows.
QString operatorCode(core::RuleOperator op);
QString operatorSign(core::RuleOperator op);

class WorkflowNodePanel final : public QWidget
{
    Q_OBJECT
public:
    explicit WorkflowNodePanel(QWidget *parent = nullptr);

    //! Builds the panel for `node` of `graph`.
    void showNode(const CanvasNode &node, const WorkflowGraph &graph);
    const CanvasNode &node() const { return m_node; }

signals:
    void nodeChanged(const intelligence::workflow::CanvasNode &node);
    void deleteRequested(const QString &id);
    void connectionDeleteRequested(const QString &id);
    void closeRequested();

private:
    void rebuild();
    void change(const QJsonObject &config, bool rebuildAfter = false);
    void buildEvent(QVBoxLayout *layout);
    void buildCondition(QVBoxLayout *layout);
    void buildWait(QVBoxLayout *layout);
    void buildAction(QVBoxLayout *layout);
    void buildConnections(QVBoxLayout *layout);

    CanvasNode m_node;
    //! The event's fields a condition or an action may read.
    QList<core::TriggerValue> m_eventFields;
    QList<NodeConnection> m_connections;
    QHash<QString, QString> m_nodeTitles;
    QWidget *m_body = nullptr;
};

//! The fields the event node's choice delivers: the schedule's or the event's.
QList<core::TriggerValue> eventFields(const CanvasNode *eventNode);

} // namespace intelligence::workflow
