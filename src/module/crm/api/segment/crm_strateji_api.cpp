/*
 * Sends the strategy requests through core::checkedCall with kSegmentChecks, so they share the
 * failure handling and the log category of the segment calls. Adding and changing both build their
 * document with stratejiBody(), and the id of a changed or deleted strategy goes into the path.
 * Each method returns checkedCall's task without awaiting it itself.
 */
#include "module/crm/api/segment/crm_strateji_api.h"

#include "core/api/wire_query.h"
#include "module/crm/api/segment/crm_strict_call.h"

namespace crm {

QCoro::Task<core::RestResult> CrmStratejiApi::getStratejiler()
{
    return core::checkedCall(kSegmentChecks, get(m_module, QStringLiteral("strateji/list")),
                             {.failure = QStringLiteral("Stratejiler getirme hatası: "),
                              .error = QStringLiteral("Stratejiler API hatası: ")});
}

QCoro::Task<core::RestResult> CrmStratejiApi::stratejiEkle(StratejiFields strateji)
{
    // Trimmed here for the success line only; stratejiBody() still receives the untouched fields
    // and trims for itself. A name typed as " Yaz " is logged as "Yaz".
    const QString name = strateji.name.trimmed();
    return core::checkedCall(
        kSegmentChecks,
        postOrdered(m_module, QStringLiteral("strateji/ekle"), stratejiBody(strateji)),
        {.failure = QStringLiteral("Strateji ekleme hatası: "),
         .error = QStringLiteral("Strateji ekleme API hatası: "),
         .success = QStringLiteral("Strateji başarıyla eklendi: ") + name});
}

QCoro::Task<core::RestResult> CrmStratejiApi::stratejiGuncelle(QString id, StratejiFields strateji)
{
    // The success line names the id, which stays the same even when this very call changes the
    // strategy's name.
    return core::checkedCall(kSegmentChecks,
                             patchOrdered(m_module,
                                          core::withId(QStringLiteral("strateji/guncelle/"), id),
                                          stratejiBody(strateji)),
                             {.failure = QStringLiteral("Strateji güncelleme hatası: "),
                              .error = QStringLiteral("Strateji güncelleme API hatası: "),
                              .success = QStringLiteral("Strateji başarıyla güncellendi: ") + id});
}

QCoro::Task<core::RestResult> CrmStratejiApi::stratejiSil(QString id)
{
    return core::checkedCall(kSegmentChecks,
                             del(m_module, core::withId(QStringLiteral("strateji/sil/"), id)),
                             {.failure = QStringLiteral("Strateji silme hatası: "),
                              .error = QStringLiteral("Strateji silme API hatası: "),
                              .success = QStringLiteral("Strateji başarıyla silindi: ") + id});
}

} // namespace crm
