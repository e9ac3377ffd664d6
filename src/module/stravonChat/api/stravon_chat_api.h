#pragma once

#include "core/api/api_request.h"

#include <QDateTime>
#include <QStringList>
#include <optional>

namespace stravonChat {

//! The chat's server client under the module path "chat". Every call answers the request's
//! result unchanged and never throws for a refusal; identifiers in paths are percent-encoded.
class StravonChatApi : public core::ApiRequest
{
public:
    //! GET "inbox": "items" of the result map.
    QCoro::Task<core::RestResult> loadInbox();
    //! GET "load-message/<partner>": the newest page, oldest first, in "results".
    QCoro::Task<core::RestResult> loadMessages(QString partnerId);
    //! GET "load-older-message/<partner>" with "lastDate" (`lastDateText`): newest first.
    QCoro::Task<core::RestResult> loadOlderMessages(QString partnerId, QDateTime lastDate);
    //! POST "send-message/<partner>" with "message" and "fileId" (null without a file).
    QCoro::Task<core::RestResult> sendMessage(QString partnerId, QString text,
                                              std::optional<QString> fileId);
    //! POST "message-read/<partner>" with "messages".
    QCoro::Task<core::RestResult> readedMessage(QString partnerId, QStringList ids);
    //! DELETE "message-delete/<id>".
    QCoro::Task<core::RestResult> deleteMesessage(QString id);

    //! The body of a send: "fileId" is JSON null, never an empty text, without a file.
    static QJsonObject sendBody(const QString &text, const std::optional<QString> &fileId);
};

} // namespace stravonChat
