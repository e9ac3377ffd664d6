/*
 * Reads and extends the flows under "akis/", each method handing one request to core::checkedCall
 * with the checks in kSegmentChecks. A refused call therefore ends in an exception, not in a
 * failed result to inspect. The two methods that add something also give a success text; the two
 * reads do not.
 */
#include "module/crm/api/segment/crm_akis_api.h"

#include "core/api/wire_query.h"
#include "module/crm/api/segment/crm_strict_call.h"

namespace crm {

QCoro::Task<core::RestResult> CrmAkisApi::getAkislar()
{
    return core::checkedCall(kSegmentChecks, get(m_module, QStringLiteral("akis/liste")),
                             {.failure = QStringLiteral("Akışlar getirme hatası: "),
                              .error = QStringLiteral("Akışlar API hatası: ")});
}

QCoro::Task<core::RestResult> CrmAkisApi::akisEkle(QString name, QString type)
{
    // name goes before type in the body, as in the parameters. Both are QString, so a swap would
    // compile and also put the type into the success text.
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), name);
    body.insert(QStringLiteral("type"), type);
    return core::checkedCall(kSegmentChecks,
                             postOrdered(m_module, QStringLiteral("akis/ekle"), body),
                             {.failure = QStringLiteral("Akış ekleme hatası: "),
                              .error = QStringLiteral("Akış ekleme API hatası: "),
                              .success = QStringLiteral("Akış başarıyla eklendi: ") + name});
}

QCoro::Task<core::RestResult> CrmAkisApi::getAkisDetay(QString akisId)
{
    return core::checkedCall(kSegmentChecks,
                             get(m_module, core::withId(QStringLiteral("akis/detay/"), akisId)),
                             {.failure = QStringLiteral("Akış detay getirme hatası: "),
                              .error = QStringLiteral("Akış detay API hatası: ")});
}

// The flow is named only in the path: akisId "7" posts to "akis/kalem-ekle/7" with the body that
// `akisKalemBody` makes of the fields. The success text is fixed and names neither the flow nor
// the new item.
QCoro::Task<core::RestResult> CrmAkisApi::akisKalemEkle(QString akisId, AkisKalemFields kalem)
{
    return core::checkedCall(kSegmentChecks,
                             postOrdered(m_module,
                                         core::withId(QStringLiteral("akis/kalem-ekle/"), akisId),
                                         akisKalemBody(kalem)),
                             {.failure = QStringLiteral("Akış kalem ekleme hatası: "),
                              .error = QStringLiteral("Akış kalem ekleme API hatası: "),
                              .success = QStringLiteral("Akış kalemi başarıyla eklendi")});
}

} // namespace crm
