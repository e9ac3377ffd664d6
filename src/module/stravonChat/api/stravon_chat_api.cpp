/*
 * Turns each chat operation into one request under kApiPath, using the get, post and del of the
 * base class. Identifiers go through segment() into the path, while message texts and id lists
 * travel in a JSON body. The class keeps no state between calls.
 */
#include "module/stravonChat/api/stravon_chat_api.h"

#include "module/stravonChat/model/chat_records.h"
#include "module/stravonChat/stravonChat_constants.h"

#include <QJsonArray>
#include <QUrl>

namespace stravonChat {

namespace {

// Encodes reserved characters too, so an id such as "a/b" becomes "a%2Fb" and stays one path
// segment. The encoded bytes are plain ASCII, so the Latin-1 conversion loses nothing.
QString segment(const QString &id)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

} // namespace

QCoro::Task<core::RestResult> StravonChatApi::loadInbox()
{
    return get(kApiPath, QStringLiteral("inbox"));
}

QCoro::Task<core::RestResult> StravonChatApi::loadMessages(QString partnerId)
{
    return get(kApiPath, QStringLiteral("load-message/") + segment(partnerId));
}

QCoro::Task<core::RestResult> StravonChatApi::loadOlderMessages(QString partnerId,
                                                                QDateTime lastDate)
{
    return get(kApiPath, QStringLiteral("load-older-message/") + segment(partnerId),
               {{QStringLiteral("lastDate"), lastDateText(lastDate)}});
}

QJsonObject StravonChatApi::sendBody(const QString &text, const std::optional<QString> &fileId)
{
    // Only a missing optional becomes null; an optional holding an empty text is sent as that
    // empty text.
    return {
        {QStringLiteral("message"), text},
        {QStringLiteral("fileId"), fileId ? QJsonValue(*fileId) : QJsonValue(QJsonValue::Null)}};
}

QCoro::Task<core::RestResult> StravonChatApi::sendMessage(QString partnerId, QString text,
                                                          std::optional<QString> fileId)
{
    return post(kApiPath, QStringLiteral("send-message/") + segment(partnerId),
                sendBody(text, fileId));
}

QCoro::Task<core::RestResult> StravonChatApi::readedMessage(QString partnerId, QStringList ids)
{
    // All ids go out in one request; an empty list is sent as an empty array.
    return post(kApiPath, QStringLiteral("message-read/") + segment(partnerId),
                QJsonObject{{QStringLiteral("messages"), QJsonArray::fromStringList(ids)}});
}

QCoro::Task<core::RestResult> StravonChatApi::deleteMesessage(QString id)
{
    return del(kApiPath, QStringLiteral("message-delete/") + segment(id));
}

} // namespace stravonChat
