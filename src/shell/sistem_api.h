#pragma once

#include "core/api/api_request.h"

namespace shell {

//! The calls of the module path "sistem" that the start-up pages make.
class SistemApi : public core::ApiRequest
{
public:
    QCoro::Task<core::RestResult> sistemHazirla()
    {
        return post(QStringLiteral("sistem"), QStringLiteral("ilk-kullanim-hazirla"));
    }
    QCoro::Task<core::RestResult> okunmayanDuyuruAl()
    {
        return get(QStringLiteral("sistem"), QStringLiteral("okunmayan-duyurular"));
    }
    QCoro::Task<core::RestResult> duyuruOkundu(QString id)
    {
        return post(QStringLiteral("sistem"), QStringLiteral("duyuru-okundu"),
                    QJsonObject{{QStringLiteral("id"), id}});
    }
};

} // namespace shell
