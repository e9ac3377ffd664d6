#pragma once

// The document reports' client on the module path "evraktakip": documents missing a file,
// document alerts and expired documents. Each query goes out in the order "limit", "skip",
// "name" (only when not empty), "branch" (only when not empty), "startDate", "endDate" (local
// ISO 8601 without a zone, only when given); the result comes back as it came.

#include "core/api/api_request.h"
#include "core/api/wire_query.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QDateTime>
#include <optional>

namespace evraktakip {

//! What a report query carries beside the page.
struct RaporQuery
{
    std::optional<QString> name;
    std::optional<QString> branchId;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
};

//! The query of one page of a report, in its wire order.
core::WireQuery raporQuery(qint64 limit, qint64 skip, const RaporQuery &query);

class EvrakTakipRaporApi : public core::ApiRequest
{
public:
    //! GET "dosyasi-eksik-evraklar".
    QCoro::Task<core::RestResult> getDosyasiEksikEvraklar(qint64 limit, qint64 skip,
                                                          RaporQuery query = RaporQuery());
    //! GET "evrak-uyarilari".
    QCoro::Task<core::RestResult> getEvrakUyarilari(qint64 limit, qint64 skip,
                                                    RaporQuery query = RaporQuery());
    //! GET "suresi-dolan-evraklar".
    QCoro::Task<core::RestResult> getSuresiDolanEvraklar(qint64 limit, qint64 skip,
                                                         RaporQuery query = RaporQuery());

private:
    QCoro::Task<core::RestResult> report(const char *endpoint, qint64 limit, qint64 skip,
                                         const RaporQuery &query);
};

} // namespace evraktakip
