#pragma once

// The state behind every chat screen: the inbox rows, the open conversation and its messages,
// the text being typed, a file waiting to be sent, paging towards older messages, read marks
// and the pushes of "chatbox". Each screen owns one; each subscribes under its own listener id
// and removes only that one, so closing a member chat dialog leaves an open inbox listening.
// The states of one socket share a ChatPresence: a message read in one is not unread in another.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/page/base_notifier.h"
#include "module/stravonChat/model/chat_list_models.h"
#include "widget/model/text_controller.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonValue>
#include <QPointer>
#include <functional>
#include <optional>

namespace core {
class WebSocketNotifier;
}

namespace stravonChat {

class ChatPresence;

class StravonChatNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    using Call = std::function<QCoro::Task<core::RestResult>()>;
    //! What the state talks to: the server's chat calls unless a test or a benchmark replaces
    //! them.
    struct Calls
    {
        std::function<QCoro::Task<core::RestResult>()> loadInbox;
        std::function<QCoro::Task<core::RestResult>(QString partnerId)> loadMessages;
        std::function<QCoro::Task<core::RestResult>(QString partnerId, QDateTime lastDate)>
            loadOlderMessages;
        std::function<QCoro::Task<core::RestResult>(QString partnerId, QString text,
                                                    std::optional<QString> fileId)>
            sendMessage;
        std::function<QCoro::Task<core::RestResult>(QString partnerId, QStringList ids)>
            readedMessage;
        std::function<QCoro::Task<core::RestResult>(QString id)> deleteMessage;
    };
    static Calls serverCalls();

    explicit StravonChatNotifier(Calls calls = serverCalls(), QObject *parent = nullptr);
    //! Removes its own push listener.
    ~StravonChatNotifier() override;

    //! The text of the message box.
    widget::TextController messageController;
    //! A file already uploaded, waiting to go with the next message.
    std::optional<core::ServerRecord> uploadedFile;
    //! The open conversation.
    std::optional<ChatPartnerModel> selectedPartner;

    ChatPartnerListModel &partners() { return m_partners; }
    ChatMessageListModel &messages() { return m_messages; }

    bool isDialogMode() const { return m_dialogMode; }
    bool isDirectChat() const { return m_directChat; }
    bool isSending() const { return m_sending; }
    bool isLoadingOlder() const { return m_loadingOlder; }
    bool isLoadingMessages() const { return m_loadingMessages; }
    std::optional<QDateTime> lastOlderDate() const { return m_lastOlderDate; }
    //! The failure of the last inbox load, shown with its retry; none after a success.
    const std::optional<core::RestResult> &inboxFailure() const { return m_inboxFailure; }
    //! The failure of the open conversation's load; none after a success.
    const std::optional<core::RestResult> &conversationFailure() const
    {
        return m_conversationFailure;
    }

    //! Subscribes this state's own listener under "chatbox".
    void setWebSocket(core::WebSocketNotifier &socket);
    //! The id of this state's listener under "chatbox".
    const QString &listenerId() const { return m_listenerId; }
    void setDialogMode(bool dialogMode) { m_dialogMode = dialogMode; }

    QCoro::Task<> loadInbox();
    QCoro::Task<> startChat(ChatPartnerModel partner);
    QCoro::Task<> starDirectChat(ChatPartnerModel partner);
    //! Loads the open conversation again (its retry).
    QCoro::Task<> reloadConversation();
    void closeMessage();
    QCoro::Task<> sendMessage();
    void fileUploaded(std::optional<core::ServerRecord> file);
    void fileUploadedCancel();
    QCoro::Task<> loadOlderMessages();
    QCoro::Task<> messageReaded(QString partnerId, QStringList ids);
    QCoro::Task<> deleteMessage(QString id);
    bool issetPartner(const QString &partnerId) const { return m_partners.rowOf(partnerId) >= 0; }
    void appendModel(const ChatPartnerModel &partner);
    //! Asks the conversation view to scroll to the end after the next frame.
    void scrollToBottom() { emit scrollToBottomRequested(); }

    //! What a value pushed under "chatbox" does.
    void onPush(const QJsonValue &value);
    //! Removes the listener; the state stays usable but hears no more pushes.
    void dispose();

    //! The clock of pushed messages without a time; tests fix it.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

signals:
    void scrollToBottomRequested();
    //! The message box should take the focus if it can.
    void focusRequested();

private:
    //! Whether the other chat states hear of a read mark: those of opening a conversation and
    //! of older pages, not those of a pushed message (the others never counted it).
    enum class ReadAnnounced { no, toOthers };

    QCoro::Task<> openConversation(ChatPartnerModel partner);
    QCoro::Task<> markRead(QString partnerId, QStringList ids, ReadAnnounced announced);
    void lowerUnread(const QString &partnerId, int count);
    QDateTime now() const;

    Calls m_calls;
    ChatPartnerListModel m_partners;
    ChatMessageListModel m_messages;
    QPointer<core::WebSocketNotifier> m_socket;
    QPointer<ChatPresence> m_presence;
    QString m_listenerId;
    bool m_dialogMode = false;
    bool m_directChat = false;
    bool m_sending = false;
    bool m_loadingOlder = false;
    bool m_loadingMessages = false;
    std::optional<QDateTime> m_lastOlderDate;
    std::optional<core::RestResult> m_inboxFailure;
    std::optional<core::RestResult> m_conversationFailure;
    core::LatestRequest m_inboxLoads;
    //! Opening, closing and switching conversations: a reply for another one is dropped.
    core::LatestRequest m_conversation;
    std::function<QDateTime()> m_clock;
};

} // namespace stravonChat
