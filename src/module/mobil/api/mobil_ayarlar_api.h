#pragma once

// The members' app feature switches. Module path "stravon-panel/mobile". Pass-through: every
// call completes with the request layer's RestResult, successful or not.

#include "core/api/api_request.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QJsonObject>

namespace mobil {

class MobilAyarlarApi : public core::ApiRequest
{
public:
    //! GET "app-config": the club's values, server key to boolean, under "result".
    QCoro::Task<core::RestResult> getMobilAyarlari();
    //! GET "app-config-fields": every key's description, under "result".
    QCoro::Task<core::RestResult> getMobilAyarlariDefaults();
    //! PATCH "app-config-update" with one key and its value.
    QCoro::Task<core::RestResult> updateMobilAyarlari(QJsonObject changes);
};

} // namespace mobil
