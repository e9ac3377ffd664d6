#pragma once

// The further actions on a record-list page's cards: `QAction`s the page adds with the rule of
// which records offer them and who may use them. The cards paint them as buttons, a card's menu
// lists them, and a press triggers the action with the card's record in its data.

#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

class QAction;

namespace recordlist {

//! Who may use a card action; asked at every build of the list, as the page's permission is.
using ActionRight = std::function<bool()>;

//! The users who hold `permission` of `module`.
ActionRight holding(QString module, QString permission);
//! Every user who sees the page, whether he may change it or not.
ActionRight anyone();

//! Where and for whom a card action is offered.
struct ActionRule
{
    //! The glyph of its button on the card (a Material icon's name).
    QString icon{};
    //! Whether a record offers it; unset: every record.
    std::function<bool(const QJsonObject &record)> offered{};
    //! Who sees it; unset: those who may change the page's records.
    ActionRight right{};
};

//! The card actions of one page, in the order it added them. An action shows on a card when its
//! user holds its right, the record offers it and the action is visible; a disabled one is
//! painted dimmed and does nothing when pressed.
class CardActions
{
public:
    void add(QAction *action, ActionRule rule);
    //! Asks every action's right again; `mayChange`: whether the user may change the page.
    void applyRights(bool mayChange);

    //! Every action, in its order (those gone since are null).
    QList<QAction *> all() const;
    //! True when the user holds the right of at least one action.
    bool anyHeld() const;
    //! Whether the card of `record` shows `action` to this user.
    bool offers(const QAction *action, const QJsonObject &record) const;
    //! The actions the card of `record` shows this user, in their order.
    QList<QAction *> offeredFor(const QJsonObject &record) const;
    //! The glyph of `action`'s button; empty for an action not added here.
    QString icon(const QAction *action) const;

private:
    struct Entry
    {
        QPointer<QAction> action;
        ActionRule rule;
        bool held = false;
    };
    const Entry *entryOf(const QAction *action) const;

    QList<Entry> m_entries;
};

//! The record whose card triggered `action`: read it in the action's handler, before any wait.
QJsonObject recordOf(const QAction *action);
//! Triggers `action` with `record` in its data (`recordOf`); nothing when it is disabled.
void triggerOn(QAction *action, const QJsonObject &record);

//! A change a card action sends for a record, and what its outcome tells (translation keys, or
//! texts told as written; an empty failure text tells the server's message alone).
struct ActionCall
{
    std::function<QCoro::Task<core::RestResult>()> call{};
    QString doneKey{};
    QString failedKey{};
};

} // namespace recordlist
