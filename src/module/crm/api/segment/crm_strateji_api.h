#pragma once

// The strategies of module path "crm": list ("strateji/list"), add, change and delete. Strict: a
// refused call throws core::ApiException with the server's message (crm_strict_call.h).

#include "core/api/api_request.h"
#include "core/model/rest_result.h"
#include "module/crm/model/segment/segment_bodies.h"

#include <QCoroTask>

namespace crm {

class CrmStratejiApi : public core::ApiRequest
{
public:
    //! The strategies are the envelope's "results".
    QCoro::Task<core::RestResult> getStratejiler();
    //! The body of stratejiBody(): trimmed texts, every goal row, null dates.
    QCoro::Task<core::RestResult> stratejiEkle(StratejiFields strateji);
    QCoro::Task<core::RestResult> stratejiGuncelle(QString id, StratejiFields strateji);
    QCoro::Task<core::RestResult> stratejiSil(QString id);

private:
    const QString m_module = QStringLiteral("crm");
};

} // namespace crm
