/*
 * Turns the server's chat JSON into the records the chat works with, and times into the texts that
 * rows and bubbles show. Every reader takes loosely typed input: a field that is absent or of the
 * wrong kind becomes an empty text, a none or a default instead of an error. Both partner readers
 * and the message reader build on the small helpers at the top, and times pass through chatTime,
 * which absorbs parse failures. The functions share no mutable state; the current time and the
 * user's id come in as arguments.
 */
#include "module/stravonChat/model/chat_records.h"

#include "template/template.h"

#include <QJsonArray>
#include <cmath>

namespace stravonChat {

namespace {

const QString kObjectId = QStringLiteral("objectId");
const QString kMessage = QStringLiteral("message");
const QString kCreatedAt = QStringLiteral("createdAt");
const QString kAvatarUrl = QStringLiteral("avatarUrl");
const QString kNameSurname = QStringLiteral("nameSurname");

// Keeps "absent" apart from "empty": null, a number or a missing key gives none, while "" stays a
// present, empty text.
std::optional<QString> optionalText(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// Numbers and numeric texts take the same path, and fractions are cut off: 2.7 gives 2, " 3 "
// gives 3, 0.9 and "abc" give 0.
int unreadCountOf(const QJsonValue &value)
{
    double count = 0;
    if (value.isDouble()) {
        count = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        count = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            count = 0;
    }
    if (!std::isfinite(count) || count < 1)
        return 0;
    // Capped before the cast, because converting a double outside int's range is undefined: 5e9
    // becomes 1000000000.
    return count > 1e9 ? 1'000'000'000 : int(count);
}

QString format(const QDateTime &time, const QString &pattern)
{
    return tmpl::Template::getDate(QVariant(time), pattern);
}

} // namespace

QString ChatModel::attachmentName() const
{
    return attachment().value(QStringLiteral("fileName")).toString();
}

std::optional<QDateTime> chatTime(const QJsonValue &value)
{
    if (!value.isString() || value.toString().isEmpty())
        return std::nullopt;
    // A text the parser rejects by throwing and one it turns into an invalid time both end in the
    // same none, so callers have a single case to handle.
    try {
        std::optional<QDateTime> time = tmpl::Template::toDate(value);
        if (time && time->isValid())
            return time;
    } catch (const tmpl::DateFormatError &) {
    }
    return std::nullopt;
}

ChatPartnerModel partnerFromInboxItem(const QJsonObject &item)
{
    ChatPartnerModel partner;
    partner.partnerId = item.value(QStringLiteral("partnerId")).toString();
    partner.nameSurname = item.value(kNameSurname).toString();
    partner.objectId = optionalText(item, kObjectId);
    partner.message = item.value(kMessage).toString();
    partner.unreadCount = unreadCountOf(item.value(QStringLiteral("unreadCount")));
    partner.avatarUrl = optionalText(item, kAvatarUrl);
    partner.createdAt = chatTime(item.value(kCreatedAt));
    return partner;
}

// The user's own "objectId" becomes the partner's id here; in an inbox item that key is the last
// message's. The record's objectId therefore stays none, with no message, no time and an unread
// count of 0.
ChatPartnerModel partnerFromUser(const QJsonObject &user)
{
    ChatPartnerModel partner;
    partner.partnerId = user.value(kObjectId).toString();
    partner.nameSurname = user.value(kNameSurname).toString();
    partner.avatarUrl = optionalText(user, kAvatarUrl);
    return partner;
}

LoadedMessage messageFromJson(const QJsonObject &json, const QString &myId,
                              const QDateTime &receivedAt)
{
    LoadedMessage loaded;
    ChatModel &model = loaded.model;
    model.objectId = json.value(kObjectId).toString();
    model.sourceUserId = json.value(QStringLiteral("sourceUserId")).toString();
    model.message = json.value(kMessage).toString();
    model.file = json.value(QStringLiteral("file"));
    model.targetReaded = json.value(QStringLiteral("targetReaded")).toBool(false);
    model.createdAt = chatTime(json.value(kCreatedAt)).value_or(receivedAt);
    // The identifier must be present because the read mark is sent by id, and an empty `myId` must
    // not match a message whose "targetUserId" is missing, which also reads as "".
    loaded.toMarkRead = !json.value(QStringLiteral("readed")).toBool(false) && !myId.isEmpty() &&
                        json.value(QStringLiteral("targetUserId")).toString() == myId &&
                        !model.objectId.isEmpty();
    return loaded;
}

QString lastDateText(const QDateTime &time)
{
    if (time.timeSpec() == Qt::UTC)
        return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// A value that is not an object reads as an empty one, so it ends as Kind::other with empty data.
ChatPush chatPushOf(const QJsonValue &value)
{
    ChatPush push;
    const QJsonObject outer = value.toObject();
    const QString event = outer.value(QStringLiteral("module")).toString();
    push.data = outer.value(QStringLiteral("value")).toObject();
    if (event == u"chat")
        push.kind = ChatPush::Kind::chat;
    else if (event == u"chat-read-message")
        push.kind = ChatPush::Kind::read;
    else if (event == u"chat-deleted")
        push.kind = ChatPush::Kind::deleted;
    return push;
}

QStringList readIdsOf(const QJsonObject &data)
{
    QStringList ids;
    for (const QJsonValue &id : data.value(QStringLiteral("messages")).toArray()) {
        if (id.isString())
            ids.append(id.toString());
    }
    return ids;
}

// The date stays empty for a message of today and both texts stay empty without a valid time. The
// year appears only above 365 days, so a count of exactly 365 still gives "dd-MM".
RowTimeTexts rowTimeTexts(const std::optional<QDateTime> &createdAt, const QDateTime &now)
{
    if (!createdAt || !createdAt->isValid())
        return {};
    const QDateTime local = createdAt->toLocalTime();
    const QString time = format(local, QStringLiteral("HH:mm"));
    if (local.date() == now.toLocalTime().date())
        return {time, QString()};
    const qint64 days = tmpl::Template::betweenTwoDay(local, now);
    return {time,
            format(local, days > 365 ? QStringLiteral("dd-MM-yyyy") : QStringLiteral("dd-MM"))};
}

QString bubbleTimeText(const QDateTime &createdAt, const QDateTime &now)
{
    // Days are compared in local time: 22:30 UTC seen at UTC+3 is 01:30 of the next day and counts
    // as that day.
    const QDateTime local = createdAt.toLocalTime();
    const QDate today = now.toLocalTime().date();
    const QString time = format(local, QStringLiteral("HH:mm"));
    if (local.date() == today)
        return time;
    // The calendar year decides here, not the number of days as in rowTimeTexts: a message of 31
    // December read on 1 January already shows its year.
    const QString date =
        format(local, local.date().year() == today.year() ? QStringLiteral("dd-MM")
                                                          : QStringLiteral("dd-MM-yyyy"));
    return date + u' ' + time;
}

} // namespace stravonChat
