#include "module/intelligence/view/workflow/workflow_editor_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/intelligence/view/workflow/workflow_canvas.h"
#include "module/intelligence/view/workflow/workflow_node_panel.h"
#include "page/awaited_save.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_spinner.h"
#include "widget/display/divider.h"

#include <QFrame>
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

QPushButton *toolButton(const QString &icon, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    button->setFixedSize(34, 34);
    button->setIconSize(QSize(20, 20));
    button->setProperty("glyph", icon);
    return button;
}

QString rgba(QColor colour, double alpha)
{
    colour.setAlphaF(alpha);
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alphaF(), 0, 'f', 2);
}

//! The divider between the toolbar's groups: 26 high, its colour (the outline at 30 %) from the
//! toolbar's style sheet, so that it follows the theme.
QFrame *toolbarDivider(QWidget *parent)
{
    QFrame *line =
        widget::divider(parent, widget::DividerLook().vertical().framedLine().styledByName(
                                    QStringLiteral("workflowDivider")));
    line->setFixedHeight(26);
    return line;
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
    toolbar->setFixedHeight(54);
    toolbar->setAttribute(Qt::WA_StyledBackground);
    m_toolbar = toolbar;
    auto *tools = new QHBoxLayout(toolbar);
    tools->setContentsMargins(8, 6, 8, 6);
    tools->setSpacing(4);
    auto *back = toolButton(QStringLiteral("arrow_back"), QStringLiteral("workflowBack"), toolbar);
    connect(back, &QPushButton::clicked, this, [this] { core::fireAndForget(leave(), "leave"); });
    tools->addWidget(back);
    m_nameEdit = new QLineEdit(m_name, toolbar);
    m_nameEdit->setObjectName(QStringLiteral("workflowName"));
    m_nameEdit->setPlaceholderText(Lang::txt(QStringLiteral("workflow_adi")));
    // 160 wide where there is room; a narrow window takes from it.
    m_nameEdit->setMinimumWidth(90);
    m_nameEdit->setMaximumWidth(160);
    m_nameEdit->setFrame(false);
    QFont nameFont = m_nameEdit->font();
    nameFont.setPixelSize(14);
    nameFont.setBold(true);
    m_nameEdit->setFont(nameFont);
    // A long name shows its beginning until the field is used.
    m_nameEdit->setCursorPosition(0);
    connect(m_nameEdit, &QLineEdit::textEdited, this, &WorkflowEditorPage::setName);
    tools->addWidget(m_nameEdit);
    m_pencil = new QLabel(toolbar);
    tools->addWidget(m_pencil);
    tools->addSpacing(6);
    tools->addWidget(toolbarDivider(toolbar));
    tools->addSpacing(6);
    const struct
    {
        CanvasNodeType type;
        const char *name;
    } adds[] = {{CanvasNodeType::condition, "addCondition"},
                {CanvasNodeType::action, "addAction"},
                {CanvasNodeType::wait, "addWait"}};
    for (const auto &add : adds) {
        auto *button = new QPushButton(nodeTypeTitle(add.type), toolbar);
        button->setObjectName(QString::fromLatin1(add.name));
        button->setCursor(Qt::PointingHandCursor);
        const QColor colour = nodeTypeColour(add.type);
        QIcon icon;
        icon.addPixmap(tmpl::MaterialIcon::pixmap(nodeTypeGlyph(add.type), colour, 13),
                       QIcon::Normal);
        QColor faded = colour;
        faded.setAlphaF(0.35);
        icon.addPixmap(tmpl::MaterialIcon::pixmap(nodeTypeGlyph(add.type), faded, 13),
                       QIcon::Disabled);
        button->setIcon(icon);
        button->setIconSize(QSize(13, 13));
        // While no event is chosen the buttons stand at 35 % and do not react.
        button->setStyleSheet(
            QStringLiteral("QPushButton{color:%1;background:%2;border:1px solid %3;"
                           "border-radius:8px;padding:4px 10px;font-size:10px;font-weight:600;}"
                           "QPushButton:disabled{color:%4;background:%5;border-color:%6;}")
                .arg(colour.name(), rgba(colour, 0.07), rgba(colour, 0.2), rgba(colour, 0.35),
                     rgba(colour, 0.025), rgba(colour, 0.07)));
        connect(button, &QPushButton::clicked, this, [this, type = add.type] { addNode(type); });
        m_addButtons.append(button);
        tools->addWidget(button);
    }
    m_eventHint = new QLabel(Lang::txt(QStringLiteral("wf_toolbar_event_hint")), toolbar);
    m_eventHint->setObjectName(QStringLiteral("workflowEventHint"));
    m_eventHint->setStyleSheet(QStringLiteral("color:#F59E0B;font-size:10px;"));
    // Never what keeps a window wide: it goes when the toolbar is narrow (showEventHint).
    m_eventHint->setMinimumWidth(1);
    tools->addSpacing(6);
    tools->addWidget(m_eventHint);
    tools->addStretch();
    auto *zoomIn = toolButton(QStringLiteral("zoom_in"), QStringLiteral("zoomIn"), toolbar);
    zoomIn->setToolTip(Lang::txt(QStringLiteral("wf_zoom_in")));
    auto *zoomOut = toolButton(QStringLiteral("zoom_out"), QStringLiteral("zoomOut"), toolbar);
    zoomOut->setToolTip(Lang::txt(QStringLiteral("wf_zoom_out")));
    auto *centre =
        toolButton(QStringLiteral("center_focus_strong"), QStringLiteral("centre"), toolbar);
    centre->setToolTip(Lang::txt(QStringLiteral("wf_centre")));
    m_iconButtons = {back, zoomIn, zoomOut, centre};
    for (QPushButton *button : {zoomIn, zoomOut, centre})
        tools->addWidget(button);
    tools->addSpacing(4);
    tools->addWidget(toolbarDivider(toolbar));
    tools->addSpacing(4);
    m_saveButton = new QPushButton(Lang::txt(QStringLiteral("kaydet")), toolbar);
    m_saveButton->setObjectName(QStringLiteral("workflowSave"));
    m_saveButton->setCursor(Qt::PointingHandCursor);
    m_saveButton->setStyleSheet(QStringLiteral(
        "QPushButton{background:#10B981;color:white;font-weight:600;padding:7px 16px 7px 36px;"
        "border-radius:8px;border:none;}QPushButton:disabled{background:#34D399;}"));
    // The save icon, or the turning spinner while the request runs, at the button's left.
    auto *saveFace = new QHBoxLayout(m_saveButton);
    saveFace->setContentsMargins(14, 0, 0, 0);
    m_saveIcon = new QLabel(m_saveButton);
    m_saveIcon->setPixmap(tmpl::MaterialIcon::pixmap(QStringLiteral("save"), Qt::white, 16));
    m_saveIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    saveFace->addWidget(m_saveIcon);
    m_saveSpinner = new widget::BusySpinner(
        16, widget::BusySpinner::Look{.penWidth = 2, .colour = Qt::white}, m_saveButton);
    m_saveSpinner->setObjectName(QStringLiteral("workflowSaving"));
    m_saveSpinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_saveSpinner->hide();
    saveFace->addWidget(m_saveSpinner);
    saveFace->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Its own size, not the layout's: the face only sits inside the padding.
    m_saveButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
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
    bottom->setAttribute(Qt::WA_StyledBackground);
    m_bottomBar = bottom;
    auto *bar = new QHBoxLayout(bottom);
    bar->setContentsMargins(12, 0, 12, 0);
    m_counts = new QLabel(bottom);
    m_counts->setObjectName(QStringLiteral("workflowCounts"));
    bar->addWidget(m_counts);
    bar->addStretch();
    m_barHint = new QLabel(Lang::txt(QStringLiteral("wf_editor_hint")), bottom);
    bar->addWidget(m_barHint);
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
    applyLook();
    connect(&tmpl::ActiveTheme::instance(), &tmpl::ActiveTheme::changed, this,
            &WorkflowEditorPage::applyLook);
    refreshBars();
    QTimer::singleShot(0, this, [this] { m_canvas->centerOnNode(); });
}

void WorkflowEditorPage::applyLook()
{
    const WorkflowLook look = WorkflowLook::current();
    const QString text = look.text.name();
    m_toolbar->setStyleSheet(
        QStringLiteral("#workflowToolbar{background:%1;"
                       "border-bottom:1px solid %2;}"
                       "#workflowName{background:transparent;color:%3;}"
                       "#workflowDivider{color:%4;}")
            .arg(look.bar.name(), look.barLine.name(), text, rgba(look.mutedText, 0.3)));
    m_bottomBar->setStyleSheet(
        QStringLiteral("#workflowBottomBar{background:%1;border-top:1px solid %2;}")
            .arg(look.bar.name(), look.barLine.name()));
    m_counts->setStyleSheet(QStringLiteral("color:%1;font-size:10px;").arg(rgba(look.text, 0.5)));
    m_barHint->setStyleSheet(QStringLiteral("color:%1;font-size:9px;").arg(rgba(look.text, 0.25)));
    m_pencil->setPixmap(tmpl::MaterialIcon::pixmap(QStringLiteral("edit"), look.mutedText, 16));
    for (QPushButton *button : std::as_const(m_iconButtons))
        button->setIcon(
            tmpl::MaterialIcon::icon(button->property("glyph").toString(), look.text, 20));
}

void WorkflowEditorPage::resizeEvent(QResizeEvent *event)
{
    // A narrow window leaves the canvas more than half of its width.
    m_panelArea->setFixedWidth(width() < 900 ? 300 : 380);
    showEventHint();
    QWidget::resizeEvent(event);
}

void WorkflowEditorPage::showEventHint()
{
    // A narrow toolbar has no room for it; the hint under the event's card says the same.
    m_eventHint->setVisible(!m_addButtons.first()->property("hasEvent").toBool() && width() >= 900);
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
    showEventHint();
    m_saveButton->setEnabled(!m_saving);
    m_saveButton->setText(
        Lang::txt(m_saving ? QStringLiteral("kaydediliyor") : QStringLiteral("kaydet")));
    m_saveIcon->setVisible(!m_saving);
    m_saveSpinner->setVisible(m_saving);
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
