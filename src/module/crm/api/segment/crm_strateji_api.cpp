#include "module/crm/api/segment/crm_strateji_api.h"

#include "core/api/wire_query.h"
#include "module/crm/api/segment/crm_strict_call.h"

namespace crm {

QCoro::Task<core::RestResult> CrmStratejiApi::getStratejiler()
{
    return strictCall(get(m_module, QStringLiteral("strateji/list")),
                      {.failure = QStringLiteral("Stratejiler getirme hatası: "),
                       .error = QStringLiteral("Stratejiler API hatası: ")});
}

QCoro::Task<core::RestResult> CrmStratejiApi::stratejiEkle(StratejiFields strateji)
{
    const QString name = strateji.name.trimmed();
    return strictCall(
        postOrdered(m_module, QStringLiteral("strateji/ekle"), stratejiBody(strateji)),
        {.success = QStringLiteral("Strateji başarıyla eklendi: ") + name,
         .failure = QStringLiteral("Strateji ekleme hatası: "),
         .error = QStringLiteral("Strateji ekleme API hatası: ")});
}

QCoro::Task<core::RestResult> CrmStratejiApi::stratejiGuncelle(QString id, StratejiFields strateji)
{
    return strictCall(patchOrdered(m_module, core::withId(QStringLiteral("strateji/guncelle/"), id),
                                   stratejiBody(strateji)),
                      {.success = QStringLiteral("Strateji başarıyla güncellendi: ") + id,
                       .failure = QStringLiteral("Strateji güncelleme hatası: "),
                       .error = QStringLiteral("Strateji güncelleme API hatası: ")});
}

QCoro::Task<core::RestResult> CrmStratejiApi::stratejiSil(QString id)
{
    return strictCall(del(m_module, core::withId(QStringLiteral("strateji/sil/"), id)),
                      {.success = QStringLiteral("Strateji başarıyla silindi: ") + id,
                       .failure = QStringLiteral("Strateji silme hatası: "),
                       .error = QStringLiteral("Strateji silme API hatası: ")});
}

} // namespace crm
