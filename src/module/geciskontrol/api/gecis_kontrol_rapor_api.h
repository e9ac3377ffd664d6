#pragma once

// The entry-control report client, module path "geciskontrol/report": the absence report. It
// completes with the request layer's result, failed or not, and throws nothing.

#include "core/api/api_request.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace geciskontrol {

class GecisKontrolRaporApi : public core::ApiRequest
{
public:
    GecisKontrolRaporApi() = default;

    //! GET "devamsizliklar" ?branch&dayCount&status&limit&skip&maxDay: the members absent for
    //! at least `dayCount` days and, unless `maxDay` is none (sent as the bare key), at most
    //! `maxDay`; `status` "hepsi", "aktif" or "pasif". `branch` none sends the bare key.
    QCoro::Task<core::RestResult> devamsizliklar(std::optional<QString> branch, int dayCount,
                                                 int limit, std::optional<int> maxDay, int skip,
                                                 QString status);
};

} // namespace geciskontrol
