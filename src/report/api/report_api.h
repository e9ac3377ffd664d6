#pragma once

#include "core/api/api_request.h"

namespace report {

//! Report queries. Their answers can be large; the request layer reads a large answer on a
//! worker thread, so the interface thread never stalls on it, and gives its usual messages,
//! failover and HTTP status (`RestResult::httpStatus`) for whatever went wrong.
class ReportApi : public core::ApiRequest
{
public:
    //! GET on a module path and endpoint with query parameters; a null parameter is left out.
    QCoro::Task<core::RestResult> getReport(QString module, QString path, QJsonObject query = {});
};

} // namespace report
