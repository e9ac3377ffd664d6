#pragma once

// The full-screen editor of one workflow: the toolbar (back, name, add a node, zoom, centre,
// save), the canvas, the selected node's panel at its side and the bottom bar with the counts.
// Opened on a stored workflow (its record, with "objectId" and "workflowData") or empty. Saving
// refuses invalid nodes (they are red), goes through awaitedSave (one request at a time) and
// closes the editor once stored; leaving with changes asks first.

#include "module/intelligence/api/workflow/workflow_api.h"
#include "module/intelligence/view/workflow/workflow_graph.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace intelligence::workflow {

class WorkflowCanvas;
class WorkflowNodePanel;

class WorkflowEditorPage final : public QWidget
{
    Q_OBJECT
public:
    explicit WorkflowEditorPage(std::optional<QJsonObject> workflow, QWidget *parent = nullptr);

    const WorkflowGraph &graph() const { return m_graph; }
    const QString &name() const { return m_name; }
    WorkflowCanvas *canvas() const { return m_canvas; }
    WorkflowNodePanel *panel() const { return m_panel; }
    bool isSaving() const { return m_saving; }
    //! The generator of a new node's offset; a test seeds it.
    void seedOffsets(quint32 seed) { m_random.seed(seed); }

    //! Adds a node near the canvas point under viewport point (300, 200); without an event it
    //! says so and selects the event node instead.
    void addNode(CanvasNodeType type);
    void select(const QString &id);
    void setName(const QString &name);
    //! Draws a connection; a refusal with a reason is said.
    ConnectResult connectNodes(const QString &from, OutputPort port, const QString &to);
    void deleteNode(const QString &id);
    void deleteConnection(const QString &id);
    //! Saves when every node is valid; true when stored (the editor then closes with true).
    QCoro::Task<bool> save();
    //! Whether the document differs from the one opened.
    bool hasChanges() const;
    //! The back button: asks when there are changes, closes without a result.
    QCoro::Task<> leave();

signals:
    //! Said in a message bar (a test reads it).
    void notice(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<> saveFromButton();
    void graphChanged();
    void nodeEdited(const CanvasNode &node);
    void showNotice(const QString &text, bool error);
    void refreshBars();
    //! The toolbar's "choose an event first" while there is none, where the toolbar has room.
    void showEventHint();
    //! The bars' colours and icons in the active theme.
    void applyLook();

    std::optional<QJsonObject> m_workflow;
    WorkflowApi m_api;
    WorkflowGraph m_graph;
    QString m_name;
    QByteArray m_opened;
    bool m_saving = false;
    QRandomGenerator m_random{QRandomGenerator::securelySeeded()};

    QWidget *m_toolbar;
    QLineEdit *m_nameEdit;
    QLabel *m_pencil;
    QList<QPushButton *> m_addButtons;
    QList<QPushButton *> m_iconButtons;
    QLabel *m_eventHint;
    QPushButton *m_saveButton;
    QLabel *m_saveIcon;
    QWidget *m_saveSpinner;
    WorkflowCanvas *m_canvas;
    QScrollArea *m_panelArea;
    WorkflowNodePanel *m_panel;
    QWidget *m_bottomBar;
    QLabel *m_counts;
    QLabel *m_barHint;
};

} // namespace intelligence::workflow
