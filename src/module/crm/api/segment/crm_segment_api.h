#pragma once

// The customer segments of module path "crm": list, add, change and delete. Strict: a refused
// call throws core::ApiException with the server's message (crm_strict_call.h).

#include "core/api/api_request.h"
#include "core/model/rest_result.h"

#include <QCoroTask>

namespace crm {

class CrmSegmentApi : public core::ApiRequest
{
public:
    //! The segments are the envelope's "results".
    QCoro::Task<core::RestResult> getSegmentler();
    //! `name` and `description` go as given (the page trims them), "description" "" when empty.
    QCoro::Task<core::RestResult> segmentEkle(QString name, QString description);
    QCoro::Task<core::RestResult> segmentGuncelle(QString id, QString name, QString description);
    QCoro::Task<core::RestResult> segmentSil(QString id);

private:
    const QString m_module = QStringLiteral("crm");
};

} // namespace crm
