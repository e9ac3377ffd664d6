#include "module/abonelik/api/abonelik_kategoriler_api.h"

#include "module/abonelik/api/abonelik_api.h"

namespace abonelik {

namespace {

QCoro::Task<core::RestResult> categoryEmptyId()
{
    co_return core::RestResult::failure(
        QStringLiteral("Kayıt numarası boş olduğu için istek gönderilmedi."));
}

} // namespace

QCoro::Task<core::RestResult> AbonelikKategorilerApi::getKategoriler()
{
    return get(path::kategori, QStringLiteral("liste"));
}

QCoro::Task<core::RestResult> AbonelikKategorilerApi::createKategori(QString name)
{
    return postOrdered(path::kategori, QStringLiteral("ekle"), wire::categoryBody(name));
}

QCoro::Task<core::RestResult> AbonelikKategorilerApi::updateKategori(QString categoryId,
                                                                     QString name)
{
    if (categoryId.trimmed().isEmpty())
        return categoryEmptyId();
    return patchOrdered(path::kategori, endpointWithIds(QStringLiteral("guncelle"), {categoryId}),
                        wire::categoryBody(name));
}

QCoro::Task<core::RestResult> AbonelikKategorilerApi::deleteKategori(QString categoryId)
{
    if (categoryId.trimmed().isEmpty())
        return categoryEmptyId();
    return del(path::kategori, endpointWithIds(QStringLiteral("sil"), {categoryId}));
}

} // namespace abonelik
