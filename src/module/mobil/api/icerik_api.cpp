/*
 * Forwards the list, create, update and delete calls for one content path to the request layer;
 * the methods return that layer's task without awaiting it, so no result is examined here.
 */
#include "module/mobil/api/icerik_api.h"

namespace mobil {

QCoro::Task<core::RestResult> IcerikApi::liste()
{
    return get(m_path, QStringLiteral("liste"));
}

QCoro::Task<core::RestResult> IcerikApi::ekle(core::OrderedJsonObject body)
{
    return postOrdered(m_path, QStringLiteral("ekle"), std::move(body));
}

QCoro::Task<core::RestResult> IcerikApi::guncelle(QString id, core::OrderedJsonObject body)
{
    return patchOrdered(m_path, QStringLiteral("guncelle/") + id, std::move(body));
}

QCoro::Task<core::RestResult> IcerikApi::sil(QString id)
{
    return del(m_path, QStringLiteral("sil/") + id);
}

} // namespace mobil
