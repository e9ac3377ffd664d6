#pragma once

#include "core/model/server_record.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace core {

//! The outcome of one server call: what the envelope carried, or why there is none.
struct RestResult
{
    bool success = false;
    QJsonObject map;                 // the whole envelope object, when the body was one
    std::optional<ServerRecord> result;
    QList<ServerRecord> results;
    QJsonArray list;                 // a raw list body
    QByteArray body;                 // the raw body as received
    QString message;
    int statusCode = 0;
    bool connectionError = false;

    static RestResult ok() { RestResult r; r.success = true; return r; }
    static RestResult failure(QString message, int statusCode = 0)
    {
        RestResult r;
        r.message = std::move(message);
        r.statusCode = statusCode;
        return r;
    }
};

} // namespace core
