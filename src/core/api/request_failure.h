#pragma once

// For report queries that read their answer themselves (a reply streamed into compact rows):
// the request layer's address of a query and its reading of a failed request, so that such a
// query fails exactly as every verb does; and the same for a server function's answer.

#include "core/api/http_transport.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QUrl>
#include <functional>

namespace core {

//! `address` with `query` appended as the verbs send it: a list value becomes one key=value
//! pair per element, the key repeated; a null value is sent as an empty value.
QUrl requestUrl(const QString &address, const QJsonObject &query);

//! The result of a request that failed in transport or was refused with a status outside
//! 200..299, as every verb gives it: the failure told to the failover, then the user's message
//! for its kind (a refusal's from the server's "error"), its HTTP status and whether it is a
//! connection failure; or, when failover has just switched to the backup server, what `retry`
//! gives (none: never asked again). `where` names the call in the log.
QCoro::Task<RestResult> failedRequest(TransportError error, QString where,
                                      std::function<QCoro::Task<RestResult>()> retry);

//! The result of a server function whose request failed in transport or was refused with a
//! status outside 200..299, as `ProviderController::function` gives it: a refusal's body as
//! received is the message, any other failure has none. `where` names the call in the log.
RestResult failedFunction(const TransportError &error, const QString &where);

//! The result of a server function's answer of `status` with `body`, as
//! `ProviderController::function` gives it: the envelope's "success", "result" and "results";
//! a status other than 200, an empty body, a body that is no JSON or no envelope fail without
//! a message. `where` names the call in the log.
RestResult readFunctionReply(int status, const QByteArray &body, const QString &where);

} // namespace core
