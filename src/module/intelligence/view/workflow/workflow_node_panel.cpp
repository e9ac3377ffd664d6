/*
 * Edits a private copy of one canvas node, whose settings live in a JSON config object. Showing a
 * node copies it, gathers what the controls need from the graph, and builds a new body of widgets
 * to suit the node's type. An edit produces a new config from the current one or from scratch and
 * passes it through one common step, which stores it, emits the node and rebuilds the body where
 * other controls depend on the value. The graph is not written here: changes, deletions and
 * closing leave as signals. Controls receive their starting values before their signals are
 * connected, so building a body emits no change.
 */
#include "module/intelligence/view/workflow/workflow_node_panel.h"

#include "core/i18n/lang.h"
#include "module/intelligence/view/workflow/cron_pattern_selector.h"
#include "module/intelligence/view/workflow/workflow_canvas.h"
#include "module/intelligence/view/workflow/workflow_template_field.h"
#include "module/usersearch/public/user_select_popup.h"
#include "template/icon/material_icon.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace intelligence::workflow {

using core::Lang;
using core::RuleOperator;

namespace {

// The colour is written into the style sheet when the label is made, so a changed look shows here
// only after the body is built again. The parent owns the label.
QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-weight:600;color:%1;margin-top:8px;")
                             .arg(WorkflowLook::current().mutedText.name()));
    return label;
}

// Turns the text of a payload field into the JSON stored for it; payloadText does the reverse when
// the field is built. Types other than number and the two list types keep the text exactly as
// typed, spaces included.
QJsonValue payloadValue(core::WorkflowPayloadType type, const QString &text)
{
    if (type == core::WorkflowPayloadType::number) {
        bool ok = false;
        // The C locale makes the stored number independent of the user's language. " 12.5 " gives
        // 12.5, while an empty text or a lone "-" gives null, so a half-typed number is stored as
        // no value rather than as 0.
        const double number = QLocale::c().toDouble(text.trimmed(), &ok);
        return ok ? QJsonValue(number) : QJsonValue(QJsonValue::Null);
    }
    if (type == core::WorkflowPayloadType::stringList ||
        type == core::WorkflowPayloadType::multiSelect) {
        QJsonArray list;
        // Blank parts are dropped, so "a, ,b," becomes ["a","b"] and an empty text becomes an
        // empty array. A comma cannot be part of an entry, because it splits the entry in two.
        for (const QString &part : text.split(u',')) {
            if (!part.trimmed().isEmpty())
                list.append(part.trimmed());
        }
        return list;
    }
    return text;
}

QString payloadText(const QJsonValue &value)
{
    // Fifteen significant digits keep ordinary decimals as they were typed: 0.1 comes back as
    // "0.1", without the rounding tail a longer output could show. Null and missing values reach
    // the last line and give an empty text.
    if (value.isDouble())
        return QLocale::c().toString(value.toDouble(), 'g', 15);
    if (value.isArray()) {
        QStringList parts;
        // Entries that are not strings come out as empty text. The separator ", " survives the way
        // back, since payloadValue trims the parts it splits.
        for (const QJsonValue &part : value.toArray())
            parts.append(part.toString());
        return parts.join(QStringLiteral(", "));
    }
    return value.toString();
}

} // namespace

QString operatorCode(RuleOperator op)
{
    // These codes are saved in the rules and looked up again when a condition is shown, so
    // changing one makes rules saved with it fall back to the placeholder operator. There is no
    // default branch; a value outside the enumerators gives an empty string.
    switch (op) {
    case RuleOperator::equals:
        return QStringLiteral("eq");
    case RuleOperator::notEquals:
        return QStringLiteral("neq");
    case RuleOperator::contains:
        return QStringLiteral("contains");
    case RuleOperator::startsWith:
        return QStringLiteral("startsWith");
    case RuleOperator::greaterThan:
        return QStringLiteral("gt");
    case RuleOperator::lessThan:
        return QStringLiteral("lt");
    case RuleOperator::greaterOrEq:
        return QStringLiteral("gte");
    case RuleOperator::lessOrEq:
        return QStringLiteral("lte");
    case RuleOperator::before:
        return QStringLiteral("before");
    case RuleOperator::after:
        return QStringLiteral("after");
    }
    return {};
}

QString operatorSign(RuleOperator op)
{
    switch (op) {
    case RuleOperator::equals:
        return QStringLiteral("==");
    case RuleOperator::notEquals:
        return QStringLiteral("!=");
    case RuleOperator::greaterThan:
        return QStringLiteral(">");
    case RuleOperator::lessThan:
        return QStringLiteral("<");
    case RuleOperator::greaterOrEq:
        return QStringLiteral(">=");
    case RuleOperator::lessOrEq:
        return QStringLiteral("<=");
    // These four have no short sign, so they leave the switch and are listed under their stored
    // code, such as "startsWith".
    case RuleOperator::contains:
    case RuleOperator::startsWith:
    case RuleOperator::before:
    case RuleOperator::after:
        break;
    }
    return operatorCode(op);
}

QList<core::TriggerValue> eventFields(const CanvasNode *eventNode)
{
    // The result is an empty list when there is no event node, when nothing is chosen yet, or when
    // the stored key is not in the catalogue. Conditions then offer only the placeholder field,
    // and action texts get no field names.
    if (!eventNode)
        return {};
    const QJsonObject &config = eventNode->config;
    // Only "cron" selects the schedule catalogue. Any other kind, a missing one included, is read
    // as an ordinary event.
    if (config.value(QStringLiteral("kind")).toString() == u"cron") {
        const core::FlowCrone *crone =
            core::WorkflowManager::findCrone(config.value(QStringLiteral("croneEvent")).toString());
        return crone ? crone->values : QList<core::TriggerValue>();
    }
    const core::FlowEvent *event =
        core::WorkflowManager::findEvent(config.value(QStringLiteral("eventType")).toString());
    return event ? event->values : QList<core::TriggerValue>();
}

WorkflowNodePanel::WorkflowNodePanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("workflowNodePanel"));
    // The outer layout stays for the life of the panel and holds the body that rebuild replaces.
    new QVBoxLayout(this);
}

// Takes a snapshot: later changes to the graph do not reach the panel until this is called again.
// The event fields, connections and titles are refreshed only here, whereas rebuild works from the
// stored copies.
void WorkflowNodePanel::showNode(const CanvasNode &node, const WorkflowGraph &graph)
{
    m_node = node;
    m_eventFields = eventFields(graph.eventNode());
    m_connections.clear();
    m_nodeTitles.clear();
    for (const NodeConnection &connection : graph.connections()) {
        if (connection.from == node.id || connection.to == node.id)
            m_connections.append(connection);
    }
    // Titles are gathered for the whole graph, so both ends of a connection can be named. A node
    // without a label goes by the title of its type.
    for (const CanvasNode &other : graph.nodes())
        m_nodeTitles.insert(other.id,
                            other.label.isEmpty() ? nodeTypeTitle(other.type) : other.label);
    rebuild();
}

// The new config is stored before the signal goes out, so listeners and the rebuild see the same
// state. Pass rebuildAfter when the edit alters which controls or choices exist; leave it false
// for typing, since a rebuild replaces the field being edited and loses its focus and cursor.
void WorkflowNodePanel::change(const QJsonObject &config, bool rebuildAfter)
{
    m_node.config = config;
    emit nodeChanged(m_node);
    if (rebuildAfter)
        rebuild();
}

void WorkflowNodePanel::rebuild()
{
    // A rebuild may come from a control of the old body, inside its own signal.
    if (m_body) {
        // The old body lives on until control returns to the event loop. Hiding it at once takes
        // it out of the layout's space, so the old and new bodies are not seen together.
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = new QWidget(this);
    layout()->addWidget(m_body);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(12, 12, 12, 12);

    auto *top = new QHBoxLayout;
    // A schedule is not a node type of its own but an event node whose kind is "cron", so the
    // title needs both tests.
    const bool cron = m_node.type == CanvasNodeType::event &&
                      m_node.config.value(QStringLiteral("kind")).toString() == u"cron";
    auto *icon = new QLabel(m_body);
    icon->setObjectName(QStringLiteral("panelTypeIcon"));
    icon->setPixmap(
        tmpl::MaterialIcon::pixmap(nodeTypeGlyph(m_node), nodeTypeColour(m_node.type), 20));
    top->addWidget(icon);
    auto *title = new QLabel(
        cron ? Lang::txt(QStringLiteral("wf_cron_trigger")) : nodeTypeTitle(m_node.type), m_body);
    title->setStyleSheet(QStringLiteral("font-size:16px;font-weight:700;color:%1;")
                             .arg(nodeTypeColour(m_node.type).name()));
    top->addWidget(title, 1);
    auto *close = new QPushButton(QStringLiteral("✕"), m_body);
    close->setObjectName(QStringLiteral("panelClose"));
    close->setFixedWidth(32);
    connect(close, &QPushButton::clicked, this, &WorkflowNodePanel::closeRequested);
    top->addWidget(close);
    column->addLayout(top);

    column->addWidget(heading(Lang::txt(QStringLiteral("etiket")), m_body));
    auto *label = new QLineEdit(m_node.label, m_body);
    label->setObjectName(QStringLiteral("nodeLabel"));
    // The label sits beside the config in the node, so this edit bypasses change and emits the
    // node itself.
    connect(label, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_node.label = text;
        emit nodeChanged(m_node);
    });
    column->addWidget(label);

    switch (m_node.type) {
    case CanvasNodeType::event:
        buildEvent(column);
        break;
    case CanvasNodeType::condition:
        buildCondition(column);
        break;
    case CanvasNodeType::wait:
        buildWait(column);
        break;
    case CanvasNodeType::action:
        buildAction(column);
        break;
    }
    buildConnections(column);
    // The event node gets no delete button, so the panel cannot ask for its removal. For other
    // nodes the button only emits the id; taking the node out is up to the receiver.
    if (m_node.id != kEventNodeId) {
        auto *remove = new QPushButton(Lang::txt(QStringLiteral("wf_delete_node")), m_body);
        remove->setObjectName(QStringLiteral("deleteNode"));
        // Red on its own outline, readable in either theme.
        remove->setStyleSheet(QStringLiteral("QPushButton{color:#EF4444;background:transparent;"
                                             "border:1px solid #EF4444;border-radius:6px;"
                                             "padding:5px;}"));
        connect(remove, &QPushButton::clicked, this, [this] { emit deleteRequested(m_node.id); });
        column->addWidget(remove);
    }
    column->addStretch();
}

void WorkflowNodePanel::buildEvent(QVBoxLayout *column)
{
    const QJsonObject config = m_node.config;
    const bool cron = config.value(QStringLiteral("kind")).toString() == u"cron";
    column->addWidget(heading(Lang::txt(QStringLiteral("wf_trigger_type")), m_body));
    auto *kind = new QComboBox(m_body);
    kind->setObjectName(QStringLiteral("eventKind"));
    kind->addItem(Lang::txt(QStringLiteral("h_event")), QStringLiteral("trigger"));
    kind->addItem(Lang::txt(QStringLiteral("h_cronPattern")), QStringLiteral("cron"));
    kind->setCurrentIndex(cron ? 1 : 0);
    // The new config holds nothing but the kind, which drops the old event or schedule together
    // with its pattern and payloads. Connecting after setCurrentIndex matters: otherwise selecting
    // "cron" while building would call change, which rebuilds, which selects it again without end.
    connect(kind, &QComboBox::currentIndexChanged, this, [this, kind] {
        change({{QStringLiteral("kind"), kind->currentData().toString()}}, true);
    });
    column->addWidget(kind);
    column->addWidget(heading(cron ? Lang::txt(QStringLiteral("wf_scheduled_trigger"))
                                   : Lang::txt(QStringLiteral("h_event")),
                              m_body));
    auto *choice = new QComboBox(m_body);
    choice->setObjectName(QStringLiteral("eventChoice"));
    choice->addItem(cron ? Lang::txt(QStringLiteral("wf_pick_schedule"))
                         : Lang::txt(QStringLiteral("wf_pick_event")),
                    QString());
    const QString chosen =
        config.value(cron ? QStringLiteral("croneEvent") : QStringLiteral("eventType")).toString();
    if (cron) {
        for (const core::FlowCrone &crone : core::WorkflowManager::crons())
            choice->addItem(catalogueText(crone.name), crone.croneEvent);
    } else {
        for (const core::FlowEvent &event : core::WorkflowManager::evets())
            choice->addItem(catalogueText(event.name), event.eventType);
    }
    // findData gives -1 for a key that has left the catalogue, and max turns that into 0, the
    // placeholder. The stored key stays in the config until the user picks something else.
    choice->setCurrentIndex(std::max(0, choice->findData(chosen)));
    connect(choice, &QComboBox::currentIndexChanged, this, [this, choice, cron] {
        const QString key = choice->currentData().toString();
        // Built from scratch, so nothing belonging to the previous choice is carried over. The
        // module is copied from the catalogue entry beside the key; for the placeholder no entry
        // is found and the module becomes null.
        QJsonObject next{{QStringLiteral("kind"), cron ? "cron" : "trigger"}};
        if (cron) {
            const core::FlowCrone *crone = core::WorkflowManager::findCrone(key);
            next.insert(QStringLiteral("croneEvent"), key);
            next.insert(QStringLiteral("croneModule"),
                        crone ? QJsonValue(crone->croneModule) : QJsonValue());
            // The pattern and the payloads belong to one particular schedule, whose limit and
            // payload keys differ from the next one's, so both start empty after a new choice.
            next.insert(QStringLiteral("cronePattern"), QJsonValue());
            next.insert(QStringLiteral("payloads"), QJsonObject());
        } else {
            const core::FlowEvent *event = core::WorkflowManager::findEvent(key);
            next.insert(QStringLiteral("eventType"), key);
            next.insert(QStringLiteral("eventModule"),
                        event ? QJsonValue(event->eventModule) : QJsonValue());
        }
        change(next, true);
    });
    column->addWidget(choice);
    if (!cron)
        return;
    // The pattern selector needs the limit of the chosen schedule, and the value fields need its
    // payload list, so neither is built until a known schedule is selected.
    const core::FlowCrone *crone = core::WorkflowManager::findCrone(chosen);
    if (!crone)
        return;
    column->addWidget(heading(Lang::txt(QStringLiteral("h_cronPattern")), m_body));
    auto *selector = new CronPatternSelector(
        crone->limit, config.value(QStringLiteral("cronePattern")).toString(), m_body);
    connect(selector, &CronPatternSelector::changed, this, [this](const QString &pattern) {
        QJsonObject next = m_node.config;
        next.insert(QStringLiteral("cronePattern"), pattern);
        change(next);
    });
    column->addWidget(selector);
    if (crone->payloads.isEmpty())
        return;
    column->addWidget(heading(Lang::txt(QStringLiteral("wf_values")), m_body));
    const QJsonObject payloads = config.value(QStringLiteral("payloads")).toObject();
    for (const core::WorkflowPayload &payload : crone->payloads) {
        column->addWidget(new QLabel(catalogueText(payload.key), m_body));
        auto *edit = new QLineEdit(payloadText(payloads.value(payload.key)), m_body);
        edit->setObjectName(QStringLiteral("payload_") + payload.key);
        edit->setLayoutDirection(Qt::LeftToRight);
        if (payload.type == core::WorkflowPayloadType::number)
            edit->setValidator(new QDoubleValidator(edit));
        // The payload is captured by copy, so the handler does not depend on the catalogue entry
        // later. The nested object is taken out, changed and put back, because toObject returns a
        // value and not a view into the config. Without a rebuild the field keeps the typed text
        // even while the stored value is null.
        connect(edit, &QLineEdit::textEdited, this, [this, payload](const QString &text) {
            QJsonObject next = m_node.config;
            QJsonObject values = next.value(QStringLiteral("payloads")).toObject();
            values.insert(payload.key, payloadValue(payload.type, text));
            next.insert(QStringLiteral("payloads"), values);
            change(next);
        });
        column->addWidget(edit);
    }
}

void WorkflowNodePanel::buildCondition(QVBoxLayout *column)
{
    column->addWidget(heading(Lang::txt(QStringLiteral("wf_conditions")), m_body));
    auto *logic = new QComboBox(m_body);
    logic->setObjectName(QStringLiteral("conditionLogic"));
    logic->addItem(Lang::txt(QStringLiteral("wf_logic_and")), QStringLiteral("AND"));
    logic->addItem(Lang::txt(QStringLiteral("wf_logic_or")), QStringLiteral("OR"));
    // The comparison serves as the index: false is 0 for AND and true is 1 for OR. A missing or
    // unknown logic therefore shows AND.
    logic->setCurrentIndex(
        m_node.config.value(QStringLiteral("logic")).toString(QStringLiteral("AND")) == u"OR");
    connect(logic, &QComboBox::currentIndexChanged, this, [this, logic] {
        QJsonObject next = m_node.config;
        next.insert(QStringLiteral("logic"), logic->currentData().toString());
        change(next);
    });
    column->addWidget(logic);
    const QJsonArray rules = m_node.config.value(QStringLiteral("conditions")).toArray();
    for (qsizetype i = 0; i < rules.size(); ++i) {
        const QJsonObject rule = rules.at(i).toObject();
        auto *row = new QHBoxLayout;
        auto *field = new QComboBox(m_body);
        field->setObjectName(QStringLiteral("ruleField%1").arg(i));
        field->addItem(Lang::txt(QStringLiteral("wf_rule_field")), QString());
        // Stays empty when the rule has no field or names one the event does not deliver. The
        // operator list then holds only its placeholder, as the operators on offer depend on the
        // field's type.
        std::optional<core::TriggerValueType> type;
        for (const core::TriggerValue &value : std::as_const(m_eventFields)) {
            field->addItem(value.key, value.key);
            // With duplicate keys the first one decides the type, matching findData, which also
            // selects the first entry.
            if (!type && value.key == rule.value(QStringLiteral("field")).toString())
                type = value.type;
        }
        field->setCurrentIndex(
            std::max(0, field->findData(rule.value(QStringLiteral("field")).toString())));
        auto *op = new QComboBox(m_body);
        op->setObjectName(QStringLiteral("ruleOperator%1").arg(i));
        op->addItem(Lang::txt(QStringLiteral("wf_rule_operator")), QString());
        if (type) {
            for (RuleOperator candidate : core::operatorsFor(*type))
                op->addItem(operatorSign(candidate), operatorCode(candidate));
        }
        op->setCurrentIndex(
            std::max(0, op->findData(rule.value(QStringLiteral("operator")).toString())));
        auto *value = new QLineEdit(rule.value(QStringLiteral("value")).toString(), m_body);
        value->setObjectName(QStringLiteral("ruleValue%1").arg(i));
        auto *remove = new QPushButton(QStringLiteral("✕"), m_body);
        remove->setFixedWidth(28);
        row->addWidget(field, 3);
        row->addWidget(op, 2);
        row->addWidget(value, 3);
        row->addWidget(remove);
        column->addLayout(row);
        // Writes one whole rule back into the current config. The index was captured when the row
        // was built and rows are not renumbered, so an index beyond the present list is ignored
        // instead of being written.
        const auto setRule = [this, i](const QJsonObject &changed, bool rebuildAfter) {
            QJsonObject next = m_node.config;
            QJsonArray list = next.value(QStringLiteral("conditions")).toArray();
            if (i >= list.size())
                return;
            list.replace(i, changed);
            next.insert(QStringLiteral("conditions"), list);
            change(next, rebuildAfter);
        };
        connect(field, &QComboBox::currentIndexChanged, this, [field, setRule] {
            // A new field clears the operator and the value.
            setRule({{QStringLiteral("field"), field->currentData().toString()},
                     {QStringLiteral("operator"), QJsonValue()},
                     {QStringLiteral("value"), QString()}},
                    true);
        });
        // Starts from the rule as it now stands, so a value typed since the row was built is kept.
        // If the index is out of range, at gives an undefined value and an empty object, and
        // setRule then drops the edit.
        connect(op, &QComboBox::currentIndexChanged, this, [this, i, op, setRule] {
            QJsonObject rule =
                m_node.config.value(QStringLiteral("conditions")).toArray().at(i).toObject();
            rule.insert(QStringLiteral("operator"), op->currentData().toString());
            setRule(rule, false);
        });
        connect(value, &QLineEdit::textEdited, this, [this, i, setRule](const QString &text) {
            QJsonObject rule =
                m_node.config.value(QStringLiteral("conditions")).toArray().at(i).toObject();
            rule.insert(QStringLiteral("value"), text);
            setRule(rule, false);
        });
        // Removal shifts the rules behind it: with three rules, deleting index 1 moves the rule at
        // 2 down to 1. The remaining rows still hold their old indexes, so the rebuild is
        // required.
        connect(remove, &QPushButton::clicked, this, [this, i] {
            QJsonObject next = m_node.config;
            QJsonArray list = next.value(QStringLiteral("conditions")).toArray();
            list.removeAt(i);
            next.insert(QStringLiteral("conditions"), list);
            change(next, true);
        });
    }
    auto *add = new QPushButton(Lang::txt(QStringLiteral("wf_add_condition")), m_body);
    add->setObjectName(QStringLiteral("addRule"));
    connect(add, &QPushButton::clicked, this, [this] {
        QJsonObject next = m_node.config;
        QJsonArray list = next.value(QStringLiteral("conditions")).toArray();
        // The null field and operator select the placeholders in the new row, which the rebuild
        // adds at the end of the list.
        list.append(QJsonObject{{QStringLiteral("field"), QJsonValue()},
                                {QStringLiteral("operator"), QJsonValue()},
                                {QStringLiteral("value"), QString()}});
        next.insert(QStringLiteral("conditions"), list);
        change(next, true);
    });
    column->addWidget(add);
}

void WorkflowNodePanel::buildWait(QVBoxLayout *column)
{
    column->addWidget(heading(Lang::txt(QStringLiteral("sure")), m_body));
    auto *row = new QHBoxLayout;
    auto *duration = new QSpinBox(m_body);
    duration->setObjectName(QStringLiteral("waitDuration"));
    duration->setRange(0, 100000);
    // A missing duration, or one that is not a whole number, shows as 1, and the spin box limits
    // the rest to its range. What is shown this way is not written to the config until the user
    // changes it.
    duration->setValue(m_node.config.value(QStringLiteral("duration")).toInt(1));
    auto *unit = new QComboBox(m_body);
    unit->setObjectName(QStringLiteral("waitUnit"));
    unit->addItem(Lang::txt(QStringLiteral("wf_minute")), QStringLiteral("minutes"));
    unit->addItem(Lang::txt(QStringLiteral("wf_hour")), QStringLiteral("hours"));
    unit->addItem(Lang::txt(QStringLiteral("katalog_gun")), QStringLiteral("days"));
    // A missing unit shows as hours, but an unknown one gives -1 from findData and so lands on
    // index 0, minutes.
    unit->setCurrentIndex(std::max(
        0, unit->findData(
               m_node.config.value(QStringLiteral("unit")).toString(QStringLiteral("hours")))));
    row->addWidget(duration, 1);
    row->addWidget(unit, 1);
    column->addLayout(row);
    connect(duration, &QSpinBox::valueChanged, this, [this](int value) {
        QJsonObject next = m_node.config;
        next.insert(QStringLiteral("duration"), value);
        change(next);
    });
    connect(unit, &QComboBox::currentIndexChanged, this, [this, unit] {
        QJsonObject next = m_node.config;
        next.insert(QStringLiteral("unit"), unit->currentData().toString());
        change(next);
    });
}

void WorkflowNodePanel::buildAction(QVBoxLayout *column)
{
    column->addWidget(heading(Lang::txt(QStringLiteral("islem")), m_body));
    auto *choice = new QComboBox(m_body);
    choice->setObjectName(QStringLiteral("actionChoice"));
    choice->addItem(Lang::txt(QStringLiteral("wf_pick_action")), QString());
    for (const core::WorkflowActionManager &action : core::WorkflowManager::actions())
        choice->addItem(catalogueText(action.actionName), action.actionName);
    const QString chosen = m_node.config.value(QStringLiteral("actionName")).toString();
    choice->setCurrentIndex(std::max(0, choice->findData(chosen)));
    connect(choice, &QComboBox::currentIndexChanged, this, [this, choice] {
        const QString name = choice->currentData().toString();
        const core::WorkflowActionManager *action = core::WorkflowManager::findAction(name);
        // Unlike a new event choice, this keeps the other keys of the config and replaces only the
        // action's own three. The parameters are emptied because their keys belong to the previous
        // action.
        QJsonObject next = m_node.config;
        next.insert(QStringLiteral("actionName"), name);
        next.insert(QStringLiteral("actionModule"),
                    action ? QJsonValue(action->actionModule) : QJsonValue());
        next.insert(QStringLiteral("params"), QJsonObject());
        change(next, true);
    });
    column->addWidget(choice);
    const core::WorkflowActionManager *action = core::WorkflowManager::findAction(chosen);
    if (!action)
        return;
    QStringList fieldNames;
    for (const core::TriggerValue &value : std::as_const(m_eventFields))
        fieldNames.append(value.key);
    const QJsonObject params = m_node.config.value(QStringLiteral("params")).toObject();
    for (const core::TriggerValue &param : action->values) {
        // The star only marks a required parameter; an empty one is still stored as it is.
        column->addWidget(heading(catalogueText(param.key) + (param.required ? " *" : ""), m_body));
        auto *field = new TemplateTextField(params.value(param.key).toString(), fieldNames,
                                            TemplateTextField::isMultiline(param.key), m_body);
        field->setObjectName(QStringLiteral("param_") + param.key);
        // Shared by the text field and the staff picker. It copies the key rather than referring
        // to the loop variable, which is gone by the time the user edits.
        const auto setParam = [this, key = param.key](const QString &text) {
            QJsonObject next = m_node.config;
            QJsonObject values = next.value(QStringLiteral("params")).toObject();
            values.insert(key, text);
            next.insert(QStringLiteral("params"), values);
            change(next);
        };
        connect(field, &TemplateTextField::changed, this, setParam);
        column->addWidget(field);
        if (param.userValue) {
            auto *button = new QPushButton(Lang::txt(QStringLiteral("wf_pick_staff")), m_body);
            button->setObjectName(QStringLiteral("pickUser_") + param.key);
            auto *pick = new usersearch::UserSelectPopup(
                button,
                [this, setParam](const core::ServerRecord &user) {
                    // Stores the picked user's object id as the parameter's text. setParam does
                    // not touch the text field, so the rebuild is what makes the id visible there.
                    setParam(user.objectId());
                    rebuild();
                },
                Lang::txt(QStringLiteral("wf_pick_staff_title")), m_body);
            column->addWidget(pick);
        }
    }
}

void WorkflowNodePanel::buildConnections(QVBoxLayout *column)
{
    if (m_connections.isEmpty())
        return;
    column->addWidget(heading(Lang::txt(QStringLiteral("wf_connections")), m_body));
    for (const NodeConnection &connection : std::as_const(m_connections)) {
        auto *row = new QHBoxLayout;
        // Only the two outputs of a condition get a suffix, the text for "evet" or "hayir" in
        // brackets after the source's title; connections from other ports show just the two
        // titles.
        const QString port = connection.fromPort == OutputPort::condTrue
                                 ? QStringLiteral(" (") + Lang::txt(QStringLiteral("evet")) + u')'
                             : connection.fromPort == OutputPort::condFalse
                                 ? QStringLiteral(" (") + Lang::txt(QStringLiteral("hayir")) + u')'
                                 : QString();
        row->addWidget(new QLabel(m_nodeTitles.value(connection.from) + port +
                                      QStringLiteral(" → ") + m_nodeTitles.value(connection.to),
                                  m_body),
                       1);
        auto *remove = new QPushButton(QStringLiteral("✕"), m_body);
        remove->setObjectName(QStringLiteral("deleteConnection_") + connection.id);
        remove->setFixedWidth(28);
        // The row stays in place after a click, since the stored connections change only when
        // showNode runs again. The id is copied for the handler, so it does not depend on the
        // list.
        connect(remove, &QPushButton::clicked, this,
                [this, id = connection.id] { emit connectionDeleteRequested(id); });
        row->addWidget(remove);
        column->addLayout(row);
    }
}

} // namespace intelligence::workflow
