#pragma once

#include "core/model/server_record.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace core {

//! The outcome of one server call: what the envelope carried, or why there is none.
//! A call is successful only when `success` is true; `statusCode` 200 alone says only that an
//! envelope arrived.
struct RestResult
{
    //! The envelope's "success".
    bool success = false;
    //! The envelope's "result"; the empty map when it was absent or null.
    QJsonValue result = QJsonObject();
    //! The envelope's "result" as a record, when it is an object with a "__className".
    std::optional<ServerRecord> resultObject;
    //! The elements of "results" that carry a "__className", in order.
    QList<ServerRecord> items;
    //! The envelope's "results" as received; empty when absent or null.
    QJsonArray results;
    //! The whole body of a parsed envelope.
    QJsonValue rawData = QJsonObject();
    //! The body as it arrived, for what parsing drops (the order of a map's keys, see
    //! jsonKeyOrder); only when the call asked for it (ApiRequest::setKeepsReplyText).
    QByteArray replyText;
    //! The text to show the user when the call failed.
    std::optional<QString> message;
    //! The HTTP status of a response in 200..299 that arrived; 0 otherwise.
    int statusCode = 0;
    //! The HTTP status of whatever response arrived, a refusal's (401, 403, 500) included; 0
    //! when none arrived. A caller tells a refused request from a lost one by it.
    int httpStatus = 0;
    //! True when the call failed before the request reached the server (could not connect or
    //! the connection timed out); only such a failure may be retried on the backup server.
    bool isConnectionError = false;

    //! Writes `rawData` as JSON to the payload debug log ("stravon.api.payload", off by
    //! default), in lines of at most 2048 characters.
    void dumpResult() const;

    //! The message, or `fallback` when the result carries none.
    QString messageOr(const QString &fallback) const { return message.value_or(fallback); }

    //! A success with every other field at its default.
    static RestResult ok()
    {
        RestResult r;
        r.success = true;
        return r;
    }
    //! A failure carrying a message for the user.
    static RestResult failure(QString message)
    {
        RestResult r;
        r.message = std::move(message);
        return r;
    }
};

} // namespace core
