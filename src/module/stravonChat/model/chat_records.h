#pragma once

// The chat's two records and every reading of the server's chat formats: inbox items, messages
// of a conversation page, the send reply and the pushed events; and the time texts of the
// inbox rows and the bubbles. Pure functions, so the fuzz harness and the tests read exactly
// what the screens read.

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <optional>

namespace stravonChat {

//! One message of a conversation.
struct ChatModel
{
    QString objectId;
    QString sourceUserId;
    QString message;
    //! Absent, a text or a map; only a map is an attachment.
    QJsonValue file;
    //! Local time.
    QDateTime createdAt;
    bool targetReaded = false;

    bool hasAttachment() const { return file.isObject(); }
    //! The attachment map; empty without one.
    QJsonObject attachment() const { return file.toObject(); }
    //! The attachment's "fileName"; empty without one.
    QString attachmentName() const;
};

//! One row of the inbox: a partner with the last message exchanged.
struct ChatPartnerModel
{
    QString partnerId;
    QString nameSurname;
    std::optional<QString> objectId;
    QString message;
    int unreadCount = 0;
    std::optional<QString> avatarUrl;
    //! Local time.
    std::optional<QDateTime> createdAt;
};

//! A date-time text of the server as local time; none when absent, null or unreadable.
std::optional<QDateTime> chatTime(const QJsonValue &value);

//! An inbox item ("items" of the inbox reply): "unreadCount" a number or a numeric text, absent
//! or unreadable as 0, never below 0.
ChatPartnerModel partnerFromInboxItem(const QJsonObject &item);
//! A partner picked from the member search: "objectId", "nameSurname", "avatarUrl".
ChatPartnerModel partnerFromUser(const QJsonObject &user);

//! A message of a conversation page, and whether the signed-in user still has to mark it read
//! ("readed" false or absent, "targetUserId" the user). A message without a readable time takes
//! `receivedAt`, so every bubble has one.
struct LoadedMessage
{
    ChatModel model;
    bool toMarkRead = false;
};
LoadedMessage messageFromJson(const QJsonObject &json, const QString &myId,
                              const QDateTime &receivedAt);

//! "lastDate" of an older page: ISO 8601 to the millisecond, "Z" only for a UTC time; any other
//! zone is written as local time.
QString lastDateText(const QDateTime &time);

//! A pushed chat value: {"module": event, "value": data}.
struct ChatPush
{
    enum class Kind { chat, read, deleted, other };
    Kind kind = Kind::other;
    QJsonObject data;
};
ChatPush chatPushOf(const QJsonValue &value);
//! The identifiers of a "chat-read-message" push ("messages"; absent counts as empty, entries
//! that are not texts are skipped).
QStringList readIdsOf(const QJsonObject &data);

//! The time and date texts of an inbox row.
struct RowTimeTexts
{
    QString time;
    QString date;
    friend bool operator==(const RowTimeTexts &, const RowTimeTexts &) = default;
};
RowTimeTexts rowTimeTexts(const std::optional<QDateTime> &createdAt, const QDateTime &now);
//! The time text of a bubble: "HH:mm" today, else "dd-MM HH:mm" this year, else
//! "dd-MM-yyyy HH:mm".
QString bubbleTimeText(const QDateTime &createdAt, const QDateTime &now);

} // namespace stravonChat
