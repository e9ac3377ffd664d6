/*
 * Sends the segment requests, each wrapped in core::checkedCall with the shared kSegmentChecks and
 * the operation's own log texts. Adding and changing share segmentBody(), so both send the same
 * document shape. The methods are plain functions that return checkedCall's task; the result or
 * the exception reaches whoever awaits it.
 */
#include "module/crm/api/segment/crm_segment_api.h"

#include "core/api/wire_query.h"
#include "module/crm/api/segment/crm_strict_call.h"
#include "module/crm/model/segment/segment_bodies.h"

namespace crm {

QCoro::Task<core::RestResult> CrmSegmentApi::getSegmentler()
{
    // Reading passes no success text; the three writing calls do.
    return core::checkedCall(kSegmentChecks, get(m_module, QStringLiteral("musteri-segment/liste")),
                             {.failure = QStringLiteral("Segmentler getirme hatası: "),
                              .error = QStringLiteral("Segmentler API hatası: ")});
}

QCoro::Task<core::RestResult> CrmSegmentApi::segmentEkle(QString name, QString description)
{
    // The success line carries the name, as this method is given no id to report.
    return core::checkedCall(kSegmentChecks,
                             postOrdered(m_module, QStringLiteral("musteri-segment/ekle"),
                                         segmentBody(name, description)),
                             {.failure = QStringLiteral("Segment ekleme hatası: "),
                              .error = QStringLiteral("Segment ekleme API hatası: "),
                              .success = QStringLiteral("Segment başarıyla eklendi: ") + name});
}

QCoro::Task<core::RestResult> CrmSegmentApi::segmentGuncelle(QString id, QString name,
                                                             QString description)
{
    // The id travels only in the path, not in the body, and core::withId encodes it: "a/b" stays
    // one segment as "a%2Fb".
    return core::checkedCall(
        kSegmentChecks,
        patchOrdered(m_module, core::withId(QStringLiteral("musteri-segment/guncelle/"), id),
                     segmentBody(name, description)),
        {.failure = QStringLiteral("Segment güncelleme hatası: "),
         .error = QStringLiteral("Segment güncelleme API hatası: "),
         .success = QStringLiteral("Segment başarıyla güncellendi: ") + id});
}

QCoro::Task<core::RestResult> CrmSegmentApi::segmentSil(QString id)
{
    return core::checkedCall(
        kSegmentChecks, del(m_module, core::withId(QStringLiteral("musteri-segment/sil/"), id)),
        {.failure = QStringLiteral("Segment silme hatası: "),
         .error = QStringLiteral("Segment silme API hatası: "),
         .success = QStringLiteral("Segment başarıyla silindi: ") + id});
}

} // namespace crm
