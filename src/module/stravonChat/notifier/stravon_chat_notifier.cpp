/*
 * Drives the chat: it loads the inbox and conversations, sends, deletes and marks messages, and
 * applies pushed events to the two list models. Server work goes through the callables in m_calls,
 * and each coroutine checks after its await whether its result still applies before it touches a
 * member. Opening a conversation, closing it and paging back share the m_conversation counter, so
 * a newer step outdates an older reply. setWebSocket connects the object to pushes and to
 * ChatPresence, through which several notifiers on one socket keep their unread counts in step;
 * dispose undoes both.
 */
#include "module/stravonChat/notifier/stravon_chat_notifier.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/session/account_model.h"
#include "core/websocket/websocket_notifier.h"
#include "module/stravonChat/api/stravon_chat_api.h"
#include "module/stravonChat/notifier/chat_presence.h"
#include "module/stravonChat/stravonChat_constants.h"
#include "page/message_dialog.h"

#include <QJsonArray>
#include <QSet>
#include <QUuid>
#include <memory>

namespace stravonChat {

namespace {

const QString kChatObjectId = QStringLiteral("objectId");

// Outside the coroutines: the logging macros' locals must not end up in their frames.
void logFailure(const char *what, const core::CallOutcome &outcome)
{
    qCInfo(lcChat).noquote() << QStringLiteral("[Chat] %1 failed: %2")
                                    .arg(QString::fromLatin1(what),
                                         outcome.failureText(QStringLiteral("?")));
}

//! The failure a retry panel shows: the reply, or the text of what the call threw.
core::RestResult failureOf(const core::CallOutcome &outcome)
{
    // A thrown call has no reply to show, so its text is wrapped as a failed result and the panel
    // handles one type.
    if (!outcome.thrown)
        return outcome.result;
    return core::RestResult::failure(*outcome.thrown);
}

// Builds the map form that ChatModel::hasAttachment looks for, so a message just sent shows its
// file without being loaded again.
QJsonObject attachmentOf(const core::ServerRecord &file)
{
    QJsonObject map;
    for (const QString &key : {kChatObjectId, QStringLiteral("fileName"), QStringLiteral("type"),
                               QStringLiteral("mimeType")})
        map.insert(key, file.get(key));
    return map;
}

} // namespace

// Each callable holds a share of the one api object, which therefore lives as long as any copy of
// them, including the copies the coroutines take.
StravonChatNotifier::Calls StravonChatNotifier::serverCalls()
{
    auto api = std::make_shared<StravonChatApi>();
    return {
        .loadInbox = [api] { return api->loadInbox(); },
        .loadMessages = [api](QString partner) { return api->loadMessages(std::move(partner)); },
        .loadOlderMessages =
            [api](QString partner, QDateTime last) {
                return api->loadOlderMessages(partner, last);
            },
        .sendMessage =
            [api](QString partner, QString text, std::optional<QString> file) {
                return api->sendMessage(std::move(partner), std::move(text), std::move(file));
            },
        .readedMessage = [api](QString partner,
                               QStringList ids) { return api->readedMessage(partner, ids); },
        .deleteMessage = [api](QString id) { return api->deleteMesessage(std::move(id)); },
    };
}

// The random part makes the listener id unique to each instance, so two notifiers on one socket
// keep separate subscriptions and presence entries although they listen to the same key.
StravonChatNotifier::StravonChatNotifier(Calls calls, QObject *parent)
    : core::BaseNotifier(parent)
    , m_calls(std::move(calls))
    , m_listenerId(QString(kChatBoxKey) + u'-' + QUuid::createUuid().toString(QUuid::Id128))
{
    m_messages.setOwnId(core::AccountService::getId());
}

StravonChatNotifier::~StravonChatNotifier()
{
    dispose();
}

void StravonChatNotifier::setWebSocket(core::WebSocketNotifier &socket)
{
    // Leaves the earlier socket first, so a second call does not keep the old subscription or
    // signal connection.
    dispose();
    m_socket = &socket;
    // The socket holds this callback, so it goes through a guarded pointer and does nothing once
    // the notifier is gone.
    const QPointer<StravonChatNotifier> self(this);
    socket.subscribeWithId(m_listenerId, kChatBoxKey, [self](const QJsonValue &value) {
        if (self)
            self->onPush(value);
    });
    m_presence = &ChatPresence::of(socket);
    // A conversation may have been opened before the socket was set; the others learn of it here.
    m_presence->setOpen(m_listenerId, selectedPartner ? selectedPartner->partnerId : QString());
    connect(m_presence, &ChatPresence::messagesRead, this,
            [this](const QString &by, const QString &partnerId, int count) {
                // The announcing notifier also receives its own signal. markRead lowers its count
                // itself, so reacting here would subtract the same messages twice.
                if (by != m_listenerId)
                    lowerUnread(partnerId, count);
            });
}

// Can run repeatedly, as from setWebSocket and then the destructor: the pointers are cleared, so a
// second run finds nothing to undo. The presence entry is removed as well, or other notifiers
// would go on treating the conversation as open and not count its pushes.
void StravonChatNotifier::dispose()
{
    if (m_presence) {
        m_presence->setOpen(m_listenerId, {});
        disconnect(m_presence, nullptr, this, nullptr);
    }
    m_presence.clear();
    if (m_socket)
        m_socket->unsubscribeWithId(m_listenerId);
    m_socket.clear();
}

void StravonChatNotifier::lowerUnread(const QString &partnerId, int count)
{
    if (const int row = m_partners.rowOf(partnerId); row >= 0) {
        ChatPartnerModel partner = m_partners.at(row);
        // Stops at 0, since the messages marked may outnumber those the row counted: 2 unread less
        // 5 marked gives 0.
        partner.unreadCount = std::max(0, partner.unreadCount - count);
        m_partners.update(row, partner);
    }
    notifyListeners();
}

QDateTime StravonChatNotifier::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

QCoro::Task<> StravonChatNotifier::loadInbox()
{
    // Each load takes a new number; when two overlap, the reply of the earlier one is dropped at
    // the `latest` check.
    const quint64 request = m_inboxLoads.next();
    const Calls calls = m_calls;
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_inboxLoads, request, [calls] { return calls.loadInbox(); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!outcome.latest)
        co_return;
    if (outcome.ok()) {
        QList<ChatPartnerModel> rows;
        for (const QJsonValue &item :
             outcome.result.result.toObject().value(QStringLiteral("items")).toArray()) {
            if (item.isObject())
                rows.append(partnerFromInboxItem(item.toObject()));
        }
        m_partners.setItems(std::move(rows));
        m_inboxFailure.reset();
    } else {
        // The rows already listed stay as they were; only the failure is recorded for display.
        logFailure("inbox", outcome);
        m_inboxFailure = failureOf(outcome);
    }
    setLoadingStatus(false);
}

QCoro::Task<> StravonChatNotifier::startChat(ChatPartnerModel partner)
{
    return openConversation(std::move(partner));
}

QCoro::Task<> StravonChatNotifier::starDirectChat(ChatPartnerModel partner)
{
    m_directChat = true;
    return openConversation(std::move(partner));
}

// Opens the selected partner again from the start, and does nothing when none is selected. The
// partner is passed by value because openConversation assigns selectedPartner itself.
QCoro::Task<> StravonChatNotifier::reloadConversation()
{
    if (!selectedPartner)
        co_return;
    QCoro::Task<> opening = openConversation(*selectedPartner);
    co_await std::move(opening);
}

QCoro::Task<> StravonChatNotifier::openConversation(ChatPartnerModel partner)
{
    // Outdates any opening or older page still on its way, so a slow reply for partner A cannot
    // fill the list after B was opened.
    const quint64 request = m_conversation.next();
    selectedPartner = partner;
    if (m_presence)
        m_presence->setOpen(m_listenerId, partner.partnerId);
    m_messages.clear();
    m_loadingMessages = true;
    m_loadingOlder = false;
    // Without this reset, reopening a conversation with the same earliest message would make
    // loadOlderMessages think that page was already asked for.
    m_lastOlderDate.reset();
    m_sending = false;
    m_conversationFailure.reset();
    notifyListeners();

    const Calls calls = m_calls;
    const QString partnerId = partner.partnerId;
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_conversation, request,
                              [calls, partnerId] { return calls.loadMessages(partnerId); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!outcome.latest)
        co_return;

    // Collects the messages addressed to this user and not yet read; it stays empty when the load
    // failed, so no mark is sent then.
    QStringList toMark;
    if (outcome.ok()) {
        const QString me = core::AccountService::getId();
        // Taken once for the whole page, so all messages without a readable time share the same
        // one.
        const QDateTime receivedAt = now();
        QList<ChatModel> loaded;
        for (const QJsonValue &item : outcome.result.results) {
            if (!item.isObject())
                continue;
            LoadedMessage message = messageFromJson(item.toObject(), me, receivedAt);
            if (message.toMarkRead)
                toMark.append(message.model.objectId);
            loaded.append(std::move(message.model));
        }
        // isOwn compares with this id, so it is set before the rows come in and they are judged
        // against the current account.
        m_messages.setOwnId(me);
        m_messages.setItems(std::move(loaded));
    } else {
        logFailure("conversation", outcome);
        m_conversationFailure = failureOf(outcome);
    }
    // Started without waiting, so the conversation appears at once and a failed mark is only
    // logged.
    if (!toMark.isEmpty())
        core::fireAndForget(markRead(partnerId, toMark, ReadAnnounced::toOthers), "chat read mark");
    m_loadingMessages = false;
    setLoadingStatus(false);
    emit focusRequested();
    scrollToBottom();
}

void StravonChatNotifier::closeMessage()
{
    // Replies for the closed conversation are now outdated and leave the cleared list alone. A
    // send in progress does not use this counter and still completes.
    m_conversation.invalidate();
    selectedPartner.reset();
    if (m_presence)
        m_presence->setOpen(m_listenerId, {});
    m_messages.clear();
    m_loadingMessages = false;
    m_loadingOlder = false;
    m_sending = false;
    m_lastOlderDate.reset();
    m_conversationFailure.reset();
    notifyListeners();
}

QCoro::Task<> StravonChatNotifier::sendMessage()
{
    const QString text = messageController.text();
    // A file may go without text and text without a file, but one of them is needed.
    if (!selectedPartner || (text.isEmpty() && !uploadedFile))
        co_return;
    // Partner, text and file are copied before the await, because the user can switch
    // conversations or edit the input while the call runs.
    const ChatPartnerModel partner = *selectedPartner;
    const std::optional<core::ServerRecord> file = uploadedFile;
    const std::optional<QString> fileId =
        file ? std::optional<QString>(file->objectId()) : std::nullopt;

    m_sending = true;
    notifyListeners();
    messageController.clear();

    const Calls calls = m_calls;
    // Uses awaitCall rather than the latest-only form: a message sent to A must still update A's
    // inbox row after the user has moved on to B.
    QCoro::Task<core::CallOutcome> waiting = core::awaitCall(this, [calls, partner, text, fileId] {
        return calls.sendMessage(partner.partnerId, text, fileId);
    });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!outcome.ownerAlive)
        co_return;

    // Decides whether the reply may touch the open conversation. If another partner is selected by
    // now, only the inbox row changes and no bubble is added.
    const bool stillOpen = selectedPartner && selectedPartner->partnerId == partner.partnerId;
    if (outcome.ok()) {
        const QJsonObject reply = outcome.result.result.toObject();
        ChatPartnerModel sent = stillOpen ? *selectedPartner : partner;
        sent.message = text;
        sent.objectId = reply.value(kChatObjectId).toString();
        if (stillOpen)
            selectedPartner = sent;
        // A listed partner keeps its place, unread count and time, and only the last message
        // changes; an unlisted one becomes the first row.
        if (const int row = m_partners.rowOf(partner.partnerId); row >= 0) {
            ChatPartnerModel listed = m_partners.at(row);
            listed.message = sent.message;
            listed.objectId = sent.objectId;
            m_partners.update(row, listed);
        } else {
            appendModel(sent);
        }
        if (stillOpen) {
            ChatModel message;
            message.objectId = reply.value(kChatObjectId).toString();
            message.sourceUserId = reply.value(QStringLiteral("sourceUserId")).toString();
            message.message = reply.value(QStringLiteral("message")).toString();
            message.createdAt = chatTime(reply.value(QStringLiteral("createdAt"))).value_or(now());
            message.targetReaded = false;
            if (file)
                message.file = attachmentOf(*file);
            // The list may already hold a message with this id, and it must appear once.
            if (!m_messages.contains(message.objectId))
                m_messages.append(message);
        }
        uploadedFile.reset();
    } else {
        // Nothing typed is lost: the text and the waiting file stay for another try.
        if (messageController.text().isEmpty())
            messageController.setText(text);
        logFailure("send", outcome);
        core::MessageDialog::show(QVariant(outcome.failureText()));
    }
    emit focusRequested();
    m_sending = false;
    notifyListeners();
    scrollToBottom();
}

// None leaves a file that is already waiting in place; fileUploadedCancel is the way to drop it.
void StravonChatNotifier::fileUploaded(std::optional<core::ServerRecord> file)
{
    if (!file)
        return;
    uploadedFile = std::move(file);
    notifyListeners();
}

void StravonChatNotifier::fileUploadedCancel()
{
    uploadedFile.reset();
    notifyListeners();
}

QCoro::Task<> StravonChatNotifier::loadOlderMessages()
{
    if (m_loadingOlder || m_messages.isEmpty() || !selectedPartner)
        co_return;
    const std::optional<QDateTime> reference = m_messages.earliestCreatedAt();
    // An older page is asked for once per earliest time. If a reply brings nothing new, the
    // earliest time stays the same and the next call ends here instead of asking for the same page
    // again.
    if (!reference || (m_lastOlderDate && *m_lastOlderDate == *reference))
        co_return;
    m_loadingOlder = true;
    m_lastOlderDate = reference;
    notifyListeners();

    const QString partnerId = selectedPartner->partnerId;
    // Takes its number from the counter openConversation and closeMessage use, so either of them
    // outdates this page while it is on its way.
    const quint64 conversation = m_conversation.next();
    const Calls calls = m_calls;
    const QDateTime lastDate = *reference;
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_conversation, conversation, [calls, partnerId, lastDate] {
            return calls.loadOlderMessages(partnerId, lastDate);
        });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!outcome.latest)
        co_return;

    QStringList toMark;
    if (outcome.ok()) {
        const QString me = core::AccountService::getId();
        const QDateTime receivedAt = now();
        // The reply is newest first; each goes in front of the ones before it.
        QList<ChatModel> older;
        QSet<QString> seen;
        for (const QJsonValue &item : outcome.result.results) {
            if (!item.isObject())
                continue;
            LoadedMessage message = messageFromJson(item.toObject(), me, receivedAt);
            // Refers into `message`, so every use of `id` has to come before the move into
            // `older`.
            const QString &id = message.model.objectId;
            // Skips messages already loaded and repeats within the reply. With 9 loaded, a reply
            // of 9, 8, 8, 7 leaves 7, 8 to insert, oldest first.
            if (m_messages.contains(id) || seen.contains(id))
                continue;
            seen.insert(id);
            if (message.toMarkRead)
                toMark.append(id);
            older.prepend(std::move(message.model));
        }
        // Inserted in one step, as the model's prepend expects time order; unlike after opening,
        // the view is not scrolled to the bottom.
        m_messages.prepend(older);
    } else {
        logFailure("older messages", outcome);
    }
    m_loadingOlder = false;
    notifyListeners();
    if (!toMark.isEmpty())
        core::fireAndForget(markRead(partnerId, toMark, ReadAnnounced::toOthers), "chat read mark");
}

// For a message read the moment it is pushed; the other notifiers are not told.
QCoro::Task<> StravonChatNotifier::messageReaded(QString partnerId, QStringList ids)
{
    return markRead(std::move(partnerId), std::move(ids), ReadAnnounced::no);
}

// Counts change only after the server accepted the mark, so a failure leaves the unread numbers
// standing. The number subtracted is the length of `ids`: 3 ids take a row from 5 to 2.
QCoro::Task<> StravonChatNotifier::markRead(QString partnerId, QStringList ids,
                                            ReadAnnounced announced)
{
    const Calls calls = m_calls;
    QCoro::Task<core::CallOutcome> waiting = core::awaitCall(
        this, [calls, partnerId, ids] { return calls.readedMessage(partnerId, ids); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!outcome.ownerAlive)
        co_return;
    if (!outcome.ok()) {
        logFailure("read mark", outcome);
        co_return;
    }
    // Messages that were unread when another state loaded its inbox: read now for it too. A
    // pushed message read at once was never counted by the others (see onPush).
    if (announced == ReadAnnounced::toOthers && m_presence)
        m_presence->announceRead(m_listenerId, partnerId, int(ids.size()));
    lowerUnread(partnerId, int(ids.size()));
}

// The message leaves the list only once the server confirms. The inbox row is not touched here;
// onPush clears its text on a deleted event.
QCoro::Task<> StravonChatNotifier::deleteMessage(QString id)
{
    const Calls calls = m_calls;
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitCall(this, [calls, id] { return calls.deleteMessage(id); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!outcome.ownerAlive)
        co_return;
    if (outcome.ok())
        m_messages.removeById(id);
    else
        logFailure("delete", outcome);
    notifyListeners();
}

// Puts the partner in the first row; one already listed moves there with the new values.
void StravonChatNotifier::appendModel(const ChatPartnerModel &partner)
{
    m_partners.prepend(partner);
    notifyListeners();
}

// Applies one pushed event to the models. A chat event goes either to the inbox row or to the open
// conversation, depending on whether its sender is the selected partner.
void StravonChatNotifier::onPush(const QJsonValue &value)
{
    const ChatPush push = chatPushOf(value);
    const QJsonObject &data = push.data;
    switch (push.kind) {
    case ChatPush::Kind::chat: {
        const QString source = data.value(QStringLiteral("sourceUserId")).toString();
        const QString id = data.value(kChatObjectId).toString();
        if (!selectedPartner || selectedPartner->partnerId != source) {
            // Open in another chat state (a member chat dialog), which reads it as it comes:
            // the row moves up with it but does not count it as unread.
            const int unread =
                m_presence && m_presence->isOpenElsewhere(source, m_listenerId) ? 0 : 1;
            const int row = m_partners.rowOf(source);
            ChatPartnerModel partner;
            if (row < 0) {
                partner.partnerId = source;
                partner.nameSurname = data.value(QStringLiteral("senderUserName")).toString();
                partner.unreadCount = unread;
                const QJsonValue avatar = data.value(QStringLiteral("avatarUrl"));
                if (avatar.isString())
                    partner.avatarUrl = avatar.toString();
                partner.createdAt = chatTime(data.value(QStringLiteral("createdAt")));
            } else {
                // A copy is needed: `at` returns a reference into the model, and prepend below
                // changes that model. Name and avatar carry over from the listed row.
                partner = m_partners.at(row);
                // A row at 2 goes to 3, or stays at 2 when another notifier has the conversation
                // open.
                partner.unreadCount += unread;
                partner.createdAt =
                    chatTime(data.value(QStringLiteral("createdAt"))).value_or(now());
            }
            partner.objectId = id;
            partner.message = data.value(QStringLiteral("message")).toString();
            m_partners.prepend(partner);
        } else if (!m_messages.contains(id)) {
            ChatModel message;
            message.objectId = id;
            message.sourceUserId = source;
            message.message = data.value(QStringLiteral("message")).toString();
            message.file = data.value(QStringLiteral("file"));
            message.createdAt = chatTime(data.value(QStringLiteral("createdAt"))).value_or(now());
            m_messages.append(message);
            // Marking needs an id, so a message without one is shown but not reported as read.
            if (!id.isEmpty())
                core::fireAndForget(messageReaded(source, {id}), "chat read mark");
            scrollToBottom();
        }
        break;
    }
    case ChatPush::Kind::read: {
        const QStringList ids = readIdsOf(data);
        // The read marks belong to the open conversation only when its partner is the one who
        // read; otherwise the event changes nothing.
        if (!ids.isEmpty() && selectedPartner &&
            selectedPartner->partnerId == data.value(QStringLiteral("readedUserId")).toString()) {
            for (const QString &id : ids)
                m_messages.setReaded(id);
        }
        break;
    }
    case ChatPush::Kind::deleted: {
        const QString id = data.value(kChatObjectId).toString();
        m_messages.removeById(id);
        // The empty check matters because a row can hold an empty objectId, which an event without
        // an id would otherwise match. The row itself stays listed, with its message text and id
        // cleared.
        if (const int row = m_partners.rowOfLastMessage(id); row >= 0 && !id.isEmpty()) {
            ChatPartnerModel partner = m_partners.at(row);
            partner.message.clear();
            partner.objectId.reset();
            m_partners.update(row, partner);
        }
        break;
    }
    case ChatPush::Kind::other:
        // Leaves without notifying, since an unknown event changed nothing.
        return;
    }
    notifyListeners();
}

} // namespace stravonChat
