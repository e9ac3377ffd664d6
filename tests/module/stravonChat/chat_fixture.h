/*
 * Chat calls made through the table from calls() are logged in `sent` and answered with whatever
 * reply the matching field holds at that moment, after passing one shared hold. A test fills the
 * reply fields, drives the code that owns the table, then checks the log with count() or of(). The
 * free functions build the JSON for those replies and for pushed values, and pressRetry() finds a
 * button by its translated text.
 */
#pragma once

// Shared by the chat module's tests: chat calls answered by the test (each call recorded with
// its arguments, any answer held back on request) and a few records.

#include "core/i18n/lang.h"
#include "module/stravonChat/notifier/stravon_chat_notifier.h"
#include "support/answer_hold.h"
#include "widget/button/s_button.h"
#include "widget/display/shrink_label.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <QTest>

namespace chattest {

using stravonChat::StravonChatNotifier;

//! One recorded call: its name and its arguments as texts.
struct Sent
{
    // One of the texts given in calls(): "inbox", "messages", "older", "send", "read" or "delete".
    QString call;
    QStringList args;
};

// The lambdas from calls() keep a bare pointer to this object, so it must stay in place and
// outlive whatever holds them.
class FakeChat
{
public:
    // Replies are copied when a call is made: changing a field later affects the next call, not an
    // answer already held back.
    core::RestResult inbox = core::RestResult::ok();
    core::RestResult messages = core::RestResult::ok();
    core::RestResult older = core::RestResult::ok();
    core::RestResult send = core::RestResult::ok();
    core::RestResult read = core::RestResult::ok();
    core::RestResult remove = core::RestResult::ok();
    // Shared by all six calls, so holding is not tied to a call name.
    testsupport::AnswerHold hold;
    QList<Sent> sent;

    // The match is exact, so a misspelt name gives 0, just like a call that was not made.
    int count(const QString &call) const
    {
        int n = 0;
        for (const Sent &s : sent)
            n += s.call == call;
        return n;
    }
    // Returns copies in call order; calls made later do not appear in a list already taken.
    QList<Sent> of(const QString &call) const
    {
        QList<Sent> found;
        for (const Sent &s : sent) {
            if (s.call == call)
                found.append(s);
        }
        return found;
    }

    StravonChatNotifier::Calls calls()
    {
        // Designated initializers must follow the order in which Calls declares its members.
        return {
            .loadInbox = [this] { return answer(QStringLiteral("inbox"), {}, inbox); },
            .loadMessages =
                [this](QString partner) {
                    return answer(QStringLiteral("messages"), {partner}, messages);
                },
            .loadOlderMessages =
                [this](QString partner, QDateTime last) {
                    return answer(QStringLiteral("older"),
                                  {partner, last.toString(Qt::ISODateWithMs)}, older);
                },
            .sendMessage =
                [this](QString partner, QString text, std::optional<QString> file) {
                    // A missing file is logged as "<null>", which keeps it distinct from an empty
                    // file text.
                    return answer(QStringLiteral("send"),
                                  {partner, text, file ? *file : QStringLiteral("<null>")}, send);
                },
            .readedMessage =
                [this](QString partner, QStringList ids) {
                    // The partner comes first, then the ids: partner p with m1 and m2 logs {p, m1,
                    // m2}.
                    return answer(QStringLiteral("read"), QStringList{partner} + ids, read);
                },
            .deleteMessage =
                [this](QString id) { return answer(QStringLiteral("delete"), {id}, remove); },
        };
    }

private:
    static QCoro::Task<core::RestResult> ready(core::RestResult result) { co_return result; }
    // Not a coroutine itself, so the call is logged at once, even when its answer is then held.
    QCoro::Task<core::RestResult> answer(const QString &call, QStringList args,
                                         core::RestResult result)
    {
        sent.append({call, args});
        return hold.pass(ready(std::move(result)));
    }
};

// The inbox is read from `result.items`, unlike listReply(), which fills `results`.
inline core::RestResult inboxReply(const QJsonArray &items)
{
    core::RestResult result = core::RestResult::ok();
    result.result = QJsonObject{{QStringLiteral("items"), items}};
    return result;
}

inline core::RestResult listReply(const QJsonArray &results)
{
    core::RestResult result = core::RestResult::ok();
    result.results = results;
    return result;
}

// An empty `last` makes objectId a JSON null, not an empty string.
inline QJsonObject inboxItem(const QString &partner, int unread, const QString &last = {})
{
    return {{QStringLiteral("objectId"), last.isEmpty() ? QJsonValue() : QJsonValue(last)},
            {QStringLiteral("partnerId"), partner},
            {QStringLiteral("message"), QStringLiteral("son mesaj")},
            {QStringLiteral("unreadCount"), unread},
            {QStringLiteral("nameSurname"), QString(QStringLiteral("Üye ") + partner)},
            {QStringLiteral("createdAt"), QStringLiteral("2026-03-01T10:00:00.000Z")}};
}

//! A message of a conversation page.
inline QJsonObject message(const QString &id, const QString &from, const QString &to, bool readed,
                           const QString &createdAt = QStringLiteral("2026-03-01T10:00:00.000Z"))
{
    // Messages share one default time, so a test that depends on order must pass createdAt.
    return {{QStringLiteral("objectId"), id},
            {QStringLiteral("sourceUserId"), from},
            {QStringLiteral("targetUserId"), to},
            {QStringLiteral("message"), QString(QStringLiteral("metin ") + id)},
            {QStringLiteral("file"), QJsonValue()},
            {QStringLiteral("targetReaded"), readed},
            {QStringLiteral("readed"), readed},
            {QStringLiteral("createdAt"), createdAt}};
}

//! A pushed chat value.
inline QJsonObject push(const QString &event, const QJsonObject &data)
{
    return {{QStringLiteral("module"), event}, {QStringLiteral("value"), data}};
}

// Addressed to "u1" and stamped 11:00, an hour after the default time of message().
inline QJsonObject chatPushData(const QString &id, const QString &from,
                                const QString &text = QStringLiteral("selam"))
{
    return {{QStringLiteral("objectId"), id},
            {QStringLiteral("sourceUserId"), from},
            {QStringLiteral("targetUserId"), QStringLiteral("u1")},
            {QStringLiteral("message"), text},
            {QStringLiteral("file"), QJsonValue()},
            {QStringLiteral("createdAt"), QStringLiteral("2026-03-01T11:00:00.000Z")},
            {QStringLiteral("senderUserName"), QStringLiteral("Yeni Üye")},
            {QStringLiteral("avatarUrl"), QJsonValue()}};
}

//! Presses the "tekrar_dene" button inside `panel`; false when there is none.
inline bool pressRetry(QWidget *panel)
{
    const QString label = core::Lang::txt(QStringLiteral("tekrar_dene"));
    // Hidden buttons match too; returning right after the first click avoids touching buttons the
    // click may have deleted.
    for (widget::SButton *button : panel->findChildren<widget::SButton *>()) {
        if (button->label() && button->label()->text() == label) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    }
    return false;
}

} // namespace chattest
