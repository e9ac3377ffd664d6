#pragma once

// The figures of the accounting home page ("muhasebe"); the result comes back unchanged.

#include "core/api/api_request.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QString>

namespace muhasebe {

class MuhasebeHomeApi : public core::ApiRequest
{
public:
    static inline const QString kModulePath = QStringLiteral("muhasebe");

    //! GET "home-page": "taslakFatura", "onaydakiTeklif", "faturalandirilmamisSiparisler",
    //! "aktifSiparisSayisi".
    QCoro::Task<core::RestResult> getHomeContent();
};

} // namespace muhasebe
