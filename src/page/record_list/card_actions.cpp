/*
 * Keeps a record card's actions with their rules and answers which ones to offer for a given
 * record. `applyRights` stores the outcome of each right in `held`, and the queries read that
 * stored value, so it has to run again after rights change.
 */
#include "page/record_list/card_actions.h"

#include "core/session/account_model.h"

#include <QAction>
#include <QVariant>
#include <algorithm>

namespace recordlist {

ActionRight holding(QString module, QString permission)
{
    // The right is checked on each call of the returned function, not when the rule is made.
    return [module = std::move(module), permission = std::move(permission)] {
        return !core::AccountService::yetkiHatasi(module, permission);
    };
}

ActionRight anyone()
{
    return [] { return true; };
}

void CardActions::add(QAction *action, ActionRule rule)
{
    // Null and already listed actions are ignored, so the first rule given for an action stays.
    if (!action || entryOf(action))
        return;
    m_entries.append({action, std::move(rule)});
}

void CardActions::applyRights(bool mayChange)
{
    // A rule without its own right follows `mayChange`.
    for (Entry &entry : m_entries)
        entry.held = entry.rule.right ? entry.rule.right() : mayChange;
}

QList<QAction *> CardActions::all() const
{
    QList<QAction *> actions;
    actions.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        actions.append(entry.action.data());
    return actions;
}

bool CardActions::anyHeld() const
{
    return std::any_of(m_entries.cbegin(), m_entries.cend(), [](const Entry &entry) {
        return entry.held && entry.action && entry.action->isVisible();
    });
}

const CardActions::Entry *CardActions::entryOf(const QAction *action) const
{
    for (const Entry &entry : m_entries) {
        // A null argument matches nothing, not even an entry whose action is null, so `offers` can
        // use the found entry's action without a check.
        if (action && entry.action == action)
            return &entry;
    }
    return nullptr;
}

bool CardActions::offers(const QAction *action, const QJsonObject &record) const
{
    const Entry *entry = entryOf(action);
    // The record is tested last, and a rule without `offered` accepts every record.
    return entry && entry->held && entry->action->isVisible() &&
           (!entry->rule.offered || entry->rule.offered(record));
}

QList<QAction *> CardActions::offeredFor(const QJsonObject &record) const
{
    QList<QAction *> actions;
    for (const Entry &entry : m_entries) {
        if (offers(entry.action, record))
            actions.append(entry.action.data());
    }
    return actions;
}

QString CardActions::icon(const QAction *action) const
{
    const Entry *entry = entryOf(action);
    return entry ? entry->rule.icon : QString();
}

QJsonObject recordOf(const QAction *action)
{
    return action ? action->data().toJsonObject() : QJsonObject();
}

void triggerOn(QAction *action, const QJsonObject &record)
{
    if (!action || !action->isEnabled())
        return;
    // The record must be set before the trigger, because slots run from it read the record through
    // `recordOf`.
    action->setData(record);
    action->trigger();
}

} // namespace recordlist
