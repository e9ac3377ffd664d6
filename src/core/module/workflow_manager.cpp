/*
 * Keeps the catalogue of events, actions, schedules and workflows, and defines which comparisons
 * and schedule patterns they allow. The add methods append to lists inside the shared AppContext,
 * and the list getters and find methods read those same lists, so a registration is visible as
 * soon as it is made. Nothing is removed or checked for duplicates here, and each find method
 * scans from the front, so the earliest registration of a key is the one found.
 */
#include "core/module/workflow_manager.h"

#include "core/app_context.h"

namespace core {

// The text is part of the stored form and can differ from the enumerator, as "bool" does for
// boolean. The switch has no default, which lets a compiler warn about an enumerator without a
// name; a value outside the enum gives an empty string.
QString triggerValueTypeName(TriggerValueType type)
{
    switch (type) {
    case TriggerValueType::boolean:
        return QStringLiteral("bool");
    case TriggerValueType::number:
        return QStringLiteral("number");
    case TriggerValueType::string:
        return QStringLiteral("string");
    case TriggerValueType::stringList:
        return QStringLiteral("stringList");
    case TriggerValueType::date:
        return QStringLiteral("date");
    }
    return {};
}

QString ruleOperatorName(RuleOperator op)
{
    switch (op) {
    case RuleOperator::equals:
        return QStringLiteral("equals");
    case RuleOperator::notEquals:
        return QStringLiteral("notEquals");
    case RuleOperator::contains:
        return QStringLiteral("contains");
    case RuleOperator::startsWith:
        return QStringLiteral("startsWith");
    case RuleOperator::greaterThan:
        return QStringLiteral("greaterThan");
    case RuleOperator::lessThan:
        return QStringLiteral("lessThan");
    case RuleOperator::greaterOrEq:
        return QStringLiteral("greaterOrEq");
    case RuleOperator::lessOrEq:
        return QStringLiteral("lessOrEq");
    case RuleOperator::before:
        return QStringLiteral("before");
    case RuleOperator::after:
        return QStringLiteral("after");
    }
    return {};
}

// The order of each list is the order the caller receives. Dates use before and after in place of
// the numeric comparisons, and a string list can only be tested for containing a value.
QList<RuleOperator> operatorsFor(TriggerValueType type)
{
    using R = RuleOperator;
    switch (type) {
    case TriggerValueType::boolean:
        return {R::equals, R::notEquals};
    case TriggerValueType::number:
        return {R::equals, R::notEquals, R::greaterThan, R::lessThan, R::greaterOrEq, R::lessOrEq};
    case TriggerValueType::string:
        return {R::equals, R::notEquals, R::contains, R::startsWith};
    case TriggerValueType::stringList:
        return {R::contains};
    case TriggerValueType::date:
        return {R::equals, R::before, R::after};
    }
    return {};
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const QStringList &CroneLimit::defaultRefusedPatterns()
{
    static const QStringList patterns = {
        QStringLiteral("* * * * * *"),    QStringLiteral("0 * * * * *"),
        QStringLiteral("0 */5 * * * *"),  QStringLiteral("0 */10 * * * *"),
        QStringLiteral("0 */15 * * * *"), QStringLiteral("0 */30 * * * *"),
        QStringLiteral("0 0 * * * *"),    QStringLiteral("0 0 */2 * * *"),
        QStringLiteral("0 0 */3 * * *"),  QStringLiteral("0 0 */6 * * *"),
        QStringLiteral("0 0 */12 * * *"),
    };
    return patterns;
}

CroneLimit CroneLimit::dailyWithRefusedList()
{
    return CroneLimit{CroneLimitType::oncePerDay, defaultRefusedPatterns()};
}

namespace {
// A once-a-day pattern names one second (0), one minute and one hour, every day of every month.
// A "*" in the minute or hour field would run it every minute or every hour, so it is refused too.
bool isDailyPattern(const QString &pattern)
{
    // Splitting on a single blank keeps empty parts, so a doubled blank gives seven fields and the
    // pattern is refused. "0 30 9 * * *" gives exactly six and passes all the checks below.
    const QStringList fields = pattern.split(u' ');
    if (fields.size() != 6)
        return false;
    if (fields.at(0) != u"0")
        return false;
    for (int i : {1, 2}) {
        const QString &field = fields.at(i);
        if (field.isEmpty() || field.contains(u'*') || field.contains(u','))
            return false;
    }
    for (int i : {3, 4, 5}) {
        if (fields.at(i) != u"*")
            return false;
    }
    return true;
}
} // namespace

bool CroneLimit::isPatternAllowed(const QString &pattern) const
{
    if (refusedPatterns.contains(pattern))
        return false;
    if (type == CroneLimitType::oncePerDay)
        return isDailyPattern(pattern);
    return true;
}

const QList<FlowEvent> &WorkflowManager::evets()
{
    return AppContext::instance().workflow.events;
}
const QList<WorkflowActionManager> &WorkflowManager::actions()
{
    return AppContext::instance().workflow.actions;
}
const QList<FlowCrone> &WorkflowManager::crons()
{
    return AppContext::instance().workflow.crons;
}
const QList<Workflow> &WorkflowManager::workflows()
{
    return AppContext::instance().workflow.workflows;
}

// The key fills both the name and the event type, and findEvent compares the event type. The
// braces fill the fields in declaration order, so reordering the QString members of FlowEvent
// would still compile but mix up their values.
void WorkflowManager::addEvent(const QString &module, const QString &key,
                               QList<TriggerValue> values)
{
    AppContext::instance().workflow.events.append(FlowEvent{module, key, key, std::move(values)});
}

void WorkflowManager::addAction(const QString &module, const QString &actionName,
                                QList<TriggerValue> values)
{
    AppContext::instance().workflow.actions.append(
        WorkflowActionManager{module, actionName, std::move(values)});
}

void WorkflowManager::addCrone(const QString &module, const QString &key,
                               QList<WorkflowPayload> payloads, QList<TriggerValue> values)
{
    AppContext::instance().workflow.crons.append(FlowCrone{module, key, key, std::move(payloads),
                                                           CroneLimit::dailyWithRefusedList(),
                                                           std::move(values)});
}

void WorkflowManager::addWorkflow(const QString &name)
{
    AppContext::instance().workflow.workflows.append(Workflow{name});
}

// The pointer refers to an element inside the shared list. A later addEvent may move the elements,
// so use the pointer before registering more; the same holds for findCrone and findAction with
// their own lists.
const FlowEvent *WorkflowManager::findEvent(const QString &key)
{
    for (const FlowEvent &event : evets()) {
        if (event.eventType == key)
            return &event;
    }
    return nullptr;
}

const FlowCrone *WorkflowManager::findCrone(const QString &key)
{
    for (const FlowCrone &crone : crons()) {
        if (crone.croneEvent == key)
            return &crone;
    }
    return nullptr;
}

const WorkflowActionManager *WorkflowManager::findAction(const QString &actionName)
{
    for (const WorkflowActionManager &action : actions()) {
        if (action.actionName == actionName)
            return &action;
    }
    return nullptr;
}

} // namespace core
