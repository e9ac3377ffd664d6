#pragma once

// `WebFormApi` (module path "crm/web-form"): the club's public lead-capture forms. Each
// operation hands its request to the request layer and completes with the RestResult as it
// comes back; nothing throws for a refused call. Documents go in their keys' order, the form's
// id percent-encoded as one path segment. Every page owns its own instance.

#include "core/api/api_request.h"
#include "core/model/ordered_json.h"
#include "core/model/rest_result.h"

#include <QCoroTask>

namespace crm {

class WebFormApi : public core::ApiRequest
{
public:
    static QString modulePath() { return QStringLiteral("crm/web-form"); }

    //! One page of the stored forms ("liste", `limit` then `skip`).
    QCoro::Task<core::RestResult> formlar(qint64 limit, qint64 skip);
    //! The lead categories, sources and the club's custom fields a new form offers.
    QCoro::Task<core::RestResult> yeniFormHazila();
    QCoro::Task<core::RestResult> yeniFormKaydet(core::OrderedJsonObject document);
    //! An empty id sends nothing: it would address another endpoint.
    QCoro::Task<core::RestResult> webFormGuncelle(QString id, core::OrderedJsonObject document);
};

} // namespace crm
