#pragma once

// The checked paths of the trainer-assistant client: a failed result is logged under
// "stravon.tavelo.api" and raised as `core::ApiException` with its message. Lines name the
// operation and the server's message only, never reply data.

#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QLoggingCategory>
#include <QString>

namespace tavelo {

Q_DECLARE_LOGGING_CATEGORY(lcTavelo)

//! The console texts of one checked operation; an empty success text logs nothing on success.
struct ApiLog
{
    QString failure;
    QString error;
    QString success = {};
};

//! Path R: the successful result, else the failure line, the error line and the raised message.
QCoro::Task<core::RestResult> checkedRead(QCoro::Task<core::RestResult> pending, ApiLog log);
//! Path W: as `checkedRead`, logging the success line first on success.
QCoro::Task<core::RestResult> checkedWrite(QCoro::Task<core::RestResult> pending, ApiLog log);

} // namespace tavelo
