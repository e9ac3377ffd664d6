#pragma once

#include "core/api/api_request.h"

namespace report {

//! Report queries whose answers can be large: the envelope is parsed on a worker thread, so
//! the interface thread never stalls on a big reply. Transport failures take the request
//! layer's usual path (messages and failover).
class ReportApi : public core::ApiRequest
{
public:
    //! GET on a module path and endpoint with query parameters; the answer as a `RestResult`.
    QCoro::Task<core::RestResult> getReport(QString module, QString path, QJsonObject query = {});
};

} // namespace report
