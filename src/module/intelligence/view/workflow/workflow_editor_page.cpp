#include "module/intelligence/view/workflow/workflow_editor_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/intelligence/view/workflow/workflow_canvas.h"
#include "module/intelligence/view/workflow/workflow_node_panel.h"
#include "page/awaited_save.h"
#include "widget/dialog/template_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace intelligence::workflow {

using core::Lang;

namespace {

QPushButton *toolButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

WorkflowEditorPage::WorkflowEditorPage(std::optional<QJsonObject> workflow, QWidget *parent)
    : QWidget(parent)
    , m_workflow(std::move(workflow))
{
    setObjectName(QStringLiteral("workflowEditorPage"));
    if (m_workflow) {
        LoadedWorkflow loaded =
            loadWorkflowDocument(m_workflow->value(QStringLiteral("workflowData")).toObject());
        m_graph = std::move(loaded.graph);
        m_name = loaded.name;
    } else {
        m_graph.addEventNode(kEventNodePosition, {{QStringLiteral("kind"), "trigger"}});
        m_name = kDefaultWorkflowName;
    }
    m_opened = workflowDocument(m_graph, m_name).toJson();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *toolbar = new QWidget(this);
    toolbar->setObjectName(QStringLiteral("workflowToolbar"));
    toolbar->setStyleSheet(QStringLiteral("#workflowToolbar{background:white;"
                                          "border-bottom:1px solid #E5E7EB;}"));
    auto *tools = new QHBoxLayout(toolbar);
    tools->setContentsMargins(8, 6, 8, 6);
    auto *back = toolButton(QStringLiteral("←"), QStringLiteral("workflowBack"), toolbar);
    back->setFixedWidth(36);
    connect(back, &QPushButton::clicked, this, [this] { core::fireAndForget(leave(), "leave"); });
    tools->addWidget(back);
    m_nameEdit = new QLineEdit(m_name, toolbar);
    m_nameEdit->setObjectName(QStringLiteral("workflowName"));
    m_nameEdit->setMaximumWidth(260);
    connect(m_nameEdit, &QLineEdit::textEdited, this, &WorkflowEditorPage::setName);
    tools->addWidget(m_nameEdit);
    tools->addSpacing(12);
    const struct
    {
        CanvasNodeType type;
        const char *name;
    } adds[] = {{CanvasNodeType::condition, "addCondition"},
                {CanvasNodeType::wait, "addWait"},
                {CanvasNodeType::action, "addAction"}};
    for (const auto &add : adds) {
        auto *button = toolButton(QStringLiteral("+ ") + nodeTypeTitle(add.type),
                                  QString::fromLatin1(add.name), toolbar);
        button->setStyleSheet(
            QStringLiteral("color:%1;font-weight:600;").arg(nodeTypeColour(add.type).name()));
        connect(button, &QPushButton::clicked, this, [this, type = add.type] { addNode(type); });
        m_addButtons.append(button);
        tools->addWidget(button);
    }
    tools->addStretch();
    auto *zoomIn = toolButton(QStringLiteral("+"), QStringLiteral("zoomIn"), toolbar);
    zoomIn->setToolTip(Lang::txt(QStringLiteral("wf_zoom_in")));
    auto *zoomOut = toolButton(QStringLiteral("−"), QStringLiteral("zoomOut"), toolbar);
    zoomOut->setToolTip(Lang::txt(QStringLiteral("wf_zoom_out")));
    auto *centre = toolButton(QStringLiteral("◎"), QStringLiteral("centre"), toolbar);
    centre->setToolTip(Lang::txt(QStringLiteral("wf_centre")));
    for (QPushButton *button : {zoomIn, zoomOut, centre}) {
        button->setFixedWidth(36);
        tools->addWidget(button);
    }
    m_saveButton =
        toolButton(Lang::txt(QStringLiteral("kaydet")), QStringLiteral("workflowSave"), toolbar);
    m_saveButton->setStyleSheet(
        QStringLiteral("background:#6366F1;color:white;padding:6px 16px;border-radius:6px;"));
    connect(m_saveButton, &QPushButton::clicked, this,
            [this] { core::fireAndForget(saveFromButton(), "workflow save"); });
    tools->addWidget(m_saveButton);
    column->addWidget(toolbar);

    auto *middle = new QHBoxLayout;
    middle->setSpacing(0);
    m_canvas = new WorkflowCanvas(this);
    middle->addWidget(m_canvas, 1);
    m_panelArea = new QScrollArea(this);
    m_panelArea->setWidgetResizable(true);
    m_panelArea->setFixedWidth(380);
    m_panel = new WorkflowNodePanel;
    m_panelArea->setWidget(m_panel);
    m_panelArea->hide();
    middle->addWidget(m_panelArea);
    column->addLayout(middle, 1);

    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("workflowBottomBar"));
    bottom->setFixedHeight(30);
    bottom->setStyleSheet(QStringLiteral("#workflowBottomBar{background:white;"
                                         "border-top:1px solid #E5E7EB;}"));
    auto *bar = new QHBoxLayout(bottom);
    bar->setContentsMargins(12, 0, 12, 0);
    m_counts = new QLabel(bottom);
    m_counts->setObjectName(QStringLiteral("workflowCounts"));
    m_counts->setStyleSheet(QStringLiteral("color:#6B7280;font-size:10px;"));
    bar->addWidget(m_counts);
    bar->addStretch();
    auto *hint = new QLabel(Lang::txt(QStringLiteral("wf_editor_hint")), bottom);
    hint->setStyleSheet(QStringLiteral("color:#9CA3AF;font-size:9px;"));
    bar->addWidget(hint);
    column->addWidget(bottom);

    connect(zoomIn, &QPushButton::clicked, this, [this] { m_canvas->zoomBy(1.2); });
    connect(zoomOut, &QPushButton::clicked, this, [this] { m_canvas->zoomBy(0.8); });
    connect(centre, &QPushButton::clicked, this, [this] { m_canvas->centerOnNode(); });
    connect(m_canvas, &WorkflowCanvas::nodeSelected, this, &WorkflowEditorPage::select);
    connect(m_canvas, &WorkflowCanvas::selectionCleared, this, [this] { select({}); });
    connect(m_canvas, &WorkflowCanvas::nodeMoved, this, [this](const QString &id, QPointF at) {
        if (m_graph.moveNode(id, at))
            m_canvas->nodeChanged(id);
    });
    connect(m_canvas, &WorkflowCanvas::connectRequested, this,
            [this](const QString &from, OutputPort port, const QString &to) {
                connectNodes(from, port, to);
            });
    connect(m_panel, &WorkflowNodePanel::nodeChanged, this, &WorkflowEditorPage::nodeEdited);
    connect(m_panel, &WorkflowNodePanel::closeRequested, this, [this] { select({}); });
    connect(m_panel, &WorkflowNodePanel::deleteRequested, this, &WorkflowEditorPage::deleteNode);
    connect(m_panel, &WorkflowNodePanel::connectionDeleteRequested, this,
            &WorkflowEditorPage::deleteConnection);

    m_canvas->setGraph(&m_graph);
    refreshBars();
    QTimer::singleShot(0, this, [this] { m_canvas->centerOnNode(); });
}

void WorkflowEditorPage::resizeEvent(QResizeEvent *event)
{
    // A narrow window leaves the canvas more than half of its width.
    m_panelArea->setFixedWidth(width() < 900 ? 300 : 380);
    QWidget::resizeEvent(event);
}

void WorkflowEditorPage::refreshBars()
{
    bool hasEvent = false;
    if (const CanvasNode *event = m_graph.eventNode()) {
        const bool cron = event->config.value(QStringLiteral("kind")).toString() == u"cron";
        hasEvent =
            !event->config.value(cron ? QStringLiteral("croneEvent") : QStringLiteral("eventType"))
                 .toString()
                 .isEmpty();
    }
    for (QPushButton *button : std::as_const(m_addButtons))
        button->setEnabled(hasEvent);
    m_addButtons.first()->setProperty("hasEvent", hasEvent);
    m_saveButton->setEnabled(!m_saving);
    m_counts->setText(Lang::txt(
        QStringLiteral("wf_counts"),
        {{QStringLiteral("nodes"), QString::number(m_graph.nodes().size())},
         {QStringLiteral("connections"), QString::number(m_graph.connections().size())}}));
}

void WorkflowEditorPage::showNotice(const QString &text, bool error)
{
    emit notice(text);
    widget::Template::showToastAlert(
        this, text,
        {.type = error ? QStringLiteral("alert") : QStringLiteral("warning"),
         .useTranslate = false});
}

void WorkflowEditorPage::graphChanged()
{
    m_canvas->setGraph(&m_graph);
    if (const CanvasNode *selected = m_graph.node(m_canvas->selectedId()))
        m_panel->showNode(*selected, m_graph);
    else
        select({});
    refreshBars();
}

void WorkflowEditorPage::select(const QString &id)
{
    m_canvas->setSelectedId(id);
    const CanvasNode *node = m_graph.node(id);
    m_panelArea->setVisible(node != nullptr);
    if (node)
        m_panel->showNode(*node, m_graph);
}

void WorkflowEditorPage::setName(const QString &name)
{
    m_name = name;
    if (m_nameEdit->text() != name)
        m_nameEdit->setText(name);
}

void WorkflowEditorPage::nodeEdited(const CanvasNode &node)
{
    const bool eventChoice = node.id == kEventNodeId;
    if (!m_graph.updateNode(node))
        return;
    if (eventChoice) {
        // The event's fields decide what the other nodes may read: their validity follows.
        m_graph.revalidate();
        m_canvas->setGraph(&m_graph);
    } else {
        m_canvas->nodeChanged(node.id);
    }
    refreshBars();
}

void WorkflowEditorPage::addNode(CanvasNodeType type)
{
    if (!m_addButtons.first()->property("hasEvent").toBool()) {
        showNotice(Lang::txt(QStringLiteral("wf_need_event")), false);
        select(kEventNodeId);
        return;
    }
    const QPointF base = m_canvas->canvasPoint(QPointF(300, 200));
    const QPointF offset((m_random.generateDouble() - 0.5) * 80,
                         (m_random.generateDouble() - 0.5) * 80);
    m_graph.addNode(type, base + offset, {}, startingConfig(type));
    graphChanged();
}

ConnectResult WorkflowEditorPage::connectNodes(const QString &from, OutputPort port,
                                               const QString &to)
{
    const ConnectResult result = m_graph.connect(from, port, to);
    if (result == ConnectResult::added)
        graphChanged();
    else if (const QString text = connectRefusalText(result); !text.isEmpty())
        showNotice(text, true);
    return result;
}

void WorkflowEditorPage::deleteNode(const QString &id)
{
    if (m_graph.deleteNode(id))
        graphChanged();
}

void WorkflowEditorPage::deleteConnection(const QString &id)
{
    if (m_graph.deleteConnection(id))
        graphChanged();
}

bool WorkflowEditorPage::hasChanges() const
{
    return workflowDocument(m_graph, m_name).toJson() != m_opened;
}

QCoro::Task<bool> WorkflowEditorPage::save()
{
    if (m_saving)
        co_return false;
    const QStringList invalid = m_graph.invalidIds();
    if (!invalid.isEmpty()) {
        showNotice(Lang::txt(QStringLiteral("wf_invalid_nodes"),
                             {{QStringLiteral("count"), QString::number(invalid.size())}}),
                   true);
        select(invalid.first());
        co_return false;
    }
    const core::OrderedJsonObject document = workflowDocument(m_graph, m_name);
    const std::optional<QString> id =
        m_workflow
            ? std::optional<QString>(m_workflow->value(QStringLiteral("objectId")).toString())
            : std::nullopt;
    QPointer<WorkflowEditorPage> self(this);
    // One request at a time: the button stays off until it has answered.
    const core::SaveBusy busy{[this](bool on) {
        m_saving = on;
        refreshBars();
    }};
    QCoro::Task<std::optional<core::RestResult>> saving =
        core::awaitedSave(this, busy, [this, document, id]() -> QCoro::Task<core::RestResult> {
            if (id)
                return m_api.updateWorkflow(*id, document);
            return m_api.saveWorkflow(document);
        });
    const std::optional<core::RestResult> result = co_await std::move(saving);
    if (!self || !result)
        co_return false;
    m_opened = workflowDocument(m_graph, m_name).toJson();
    core::Navigator::popFrom(this, true);
    co_return true;
}

QCoro::Task<> WorkflowEditorPage::saveFromButton()
{
    co_await save();
}

QCoro::Task<> WorkflowEditorPage::leave()
{
    QPointer<WorkflowEditorPage> self(this);
    if (hasChanges()) {
        widget::ConfirmOptions ask;
        ask.title = Lang::txt(QStringLiteral("wf_unsaved_title"));
        ask.description = Lang::txt(QStringLiteral("wf_unsaved_text"));
        ask.destructive = true;
        QCoro::Task<bool> asking = widget::Template::confirmDialog(this, {}, ask);
        const bool confirmed = co_await std::move(asking);
        if (!self || !confirmed)
            co_return;
    }
    core::Navigator::popFrom(this);
}

} // namespace intelligence::workflow
