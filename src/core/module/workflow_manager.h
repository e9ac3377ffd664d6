#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace core {

enum class TriggerValueType { boolean, number, string, stringList, date };
//! How a schedule's payload is entered: the catalogue registers `number` only.
enum class WorkflowPayloadType { string, number, select, multiSelect, stringList };
enum class CroneLimitType { oncePerDay, any };
enum class RuleOperator {
    equals,
    notEquals,
    contains,
    startsWith,
    greaterThan,
    lessThan,
    greaterOrEq,
    lessOrEq,
    before,
    after
};

//! The name a type carries in a stored workflow ("bool", "number", ...).
QString triggerValueTypeName(TriggerValueType type);
QString ruleOperatorName(RuleOperator op);
//! The comparisons the editor offers for a value of `type`.
QList<RuleOperator> operatorsFor(TriggerValueType type);

struct TriggerValue
{
    bool required = false;
    bool userValue = false;
    QString key;
    TriggerValueType type = TriggerValueType::string;
    bool eventOnly = false;
    std::optional<QString> hint = {};
};

struct WorkflowPayload
{
    QString key;
    bool required = false;
    WorkflowPayloadType type = WorkflowPayloadType::number;
};

//! Which schedule patterns a scheduled trigger accepts.
struct CroneLimit
{
    CroneLimitType type = CroneLimitType::oncePerDay;
    QStringList refusedPatterns;

    //! The limit every schedule of the client carries: once a day, with the frequent patterns
    //! refused.
    static CroneLimit dailyWithRefusedList();
    static const QStringList &defaultRefusedPatterns();

    bool isPatternAllowed(const QString &pattern) const;
};

struct FlowEvent
{
    QString eventModule;
    QString name;
    QString eventType;
    QList<TriggerValue> values;
};

struct WorkflowActionManager
{
    QString actionModule;
    QString actionName;
    QList<TriggerValue> values;
};

struct FlowCrone
{
    QString croneModule;
    QString name;
    QString croneEvent;
    QList<WorkflowPayload> payloads;
    CroneLimit limit;
    QList<TriggerValue> values;
};

struct Workflow
{
    QString name;
};

//! The building blocks of workflows that module constructors register at start.
class WorkflowManager
{
public:
    static const QList<FlowEvent> &evets();
    static const QList<WorkflowActionManager> &actions();
    static const QList<FlowCrone> &crons();
    static const QList<Workflow> &workflows();

    //! An event whose key equals its name, as every registration gives it.
    static void addEvent(const QString &module, const QString &key, QList<TriggerValue> values);
    static void addAction(const QString &module, const QString &actionName,
                          QList<TriggerValue> values);
    //! A schedule with its own copy of the daily limit.
    static void addCrone(const QString &module, const QString &key, QList<WorkflowPayload> payloads,
                         QList<TriggerValue> values);
    static void addWorkflow(const QString &name);

    //! The editor's look-ups: the first event or schedule whose key, or action whose name, is
    //! the given text; null when there is none.
    static const FlowEvent *findEvent(const QString &key);
    static const FlowCrone *findCrone(const QString &key);
    static const WorkflowActionManager *findAction(const QString &actionName);
};

//! Shorthands for the value tables of the registrations.
inline TriggerValue tv(QString key, TriggerValueType type, bool required = false)
{
    return TriggerValue{required, false, std::move(key), type, false, std::nullopt};
}

} // namespace core
