#pragma once

// The members' app announcements ("stravon-panel/duyuru") and slides ("stravon-panel/slayt"):
// one client over either path. Pass-through: every call completes with the request layer's
// RestResult, successful or not.

#include "core/api/api_request.h"
#include "core/model/ordered_json.h"
#include "core/model/rest_result.h"

#include <QCoroTask>

namespace mobil {

class IcerikApi : public core::ApiRequest
{
public:
    explicit IcerikApi(QString path)
        : m_path(std::move(path))
    {}

    //! GET "liste".
    QCoro::Task<core::RestResult> liste();
    //! POST "ekle".
    QCoro::Task<core::RestResult> ekle(core::OrderedJsonObject body);
    //! PATCH "guncelle/<id>".
    QCoro::Task<core::RestResult> guncelle(QString id, core::OrderedJsonObject body);
    //! DELETE "sil/<id>".
    QCoro::Task<core::RestResult> sil(QString id);

private:
    QString m_path;
};

} // namespace mobil
