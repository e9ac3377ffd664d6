#pragma once

// The package campaigns client. Module path "stravon-panel/abonelik-kampanya". Pass-through: every
// operation completes with the request layer's RestResult, successful or not, and throws
// nothing. An empty campaign id sends nothing and completes with a failed result.

#include "core/api/api_request.h"
#include "core/model/rest_result.h"
#include "module/abonelik/api/abonelik_wire.h"

#include <QCoroTask>
#include <QString>

namespace abonelik {

//! The package campaigns client. A call in flight does not need the object to stay alive.
class AbonelikKampanyalariApi : public core::ApiRequest
{
public:
    AbonelikKampanyalariApi() = default;

    //! GET "list".
    QCoro::Task<core::RestResult> getKampanyalar();
    //! POST "ekle" with the campaign body (wire::campaignBody).
    QCoro::Task<core::RestResult> createKampanya(CampaignFields fields);
    //! PATCH "guncelle/<campaignId>" with the campaign body.
    QCoro::Task<core::RestResult> updateKampanya(QString campaignId, CampaignFields fields);
    //! DELETE "sil/<campaignId>".
    QCoro::Task<core::RestResult> deleteKampanya(QString campaignId);
};

} // namespace abonelik
