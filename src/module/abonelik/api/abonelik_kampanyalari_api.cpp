#include "module/abonelik/api/abonelik_kampanyalari_api.h"

#include "module/abonelik/api/abonelik_api.h"

namespace abonelik {

namespace {

QCoro::Task<core::RestResult> campaignEmptyId()
{
    co_return core::RestResult::failure(
        QStringLiteral("Kayıt numarası boş olduğu için istek gönderilmedi."));
}

} // namespace

QCoro::Task<core::RestResult> AbonelikKampanyalariApi::getKampanyalar()
{
    return get(path::kampanya, QStringLiteral("list"));
}

QCoro::Task<core::RestResult> AbonelikKampanyalariApi::createKampanya(CampaignFields fields)
{
    return postOrdered(path::kampanya, QStringLiteral("ekle"), wire::campaignBody(fields));
}

QCoro::Task<core::RestResult> AbonelikKampanyalariApi::updateKampanya(QString campaignId,
                                                                      CampaignFields fields)
{
    if (campaignId.trimmed().isEmpty())
        return campaignEmptyId();
    return patchOrdered(path::kampanya, endpointWithIds(QStringLiteral("guncelle"), {campaignId}),
                        wire::campaignBody(fields));
}

QCoro::Task<core::RestResult> AbonelikKampanyalariApi::deleteKampanya(QString campaignId)
{
    if (campaignId.trimmed().isEmpty())
        return campaignEmptyId();
    return del(path::kampanya, endpointWithIds(QStringLiteral("sil"), {campaignId}));
}

} // namespace abonelik
