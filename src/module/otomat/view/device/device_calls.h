#pragma once

// What the machine pages share about their server calls.

#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QJsonValue>

namespace otomat {

//! A record value as text: texts as they are, numbers as written (an id given as digits), none
//! as empty.
QString recordText(const QJsonValue &value);

//! A server function's outcome as a request result: its value on success; the refusal's
//! message (core::ApiException) as a failed result, so that it is told as the server's answer.
QCoro::Task<core::RestResult> functionResult(QCoro::Task<QJsonValue> call);

} // namespace otomat
