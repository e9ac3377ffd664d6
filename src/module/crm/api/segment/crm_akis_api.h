#pragma once

// The question-and-answer flows of module path "crm": the list, a new flow, one flow with its
// items ("akis/detay/<id>") and a new item. Strict: a refused call throws core::ApiException
// with the server's message (crm_strict_call.h). Flows and items are never changed or deleted.

#include "core/api/api_request.h"
#include "core/model/rest_result.h"
#include "module/crm/model/segment/segment_bodies.h"

#include <QCoroTask>

namespace crm {

class CrmAkisApi : public core::ApiRequest
{
public:
    //! The flow headers are the envelope's "results".
    QCoro::Task<core::RestResult> getAkislar();
    QCoro::Task<core::RestResult> akisEkle(QString name, QString type);
    //! The envelope's "result" is {"detay", "kalemler"} (CrmAkisDetayModel).
    QCoro::Task<core::RestResult> getAkisDetay(QString akisId);
    //! The seven keys of akisKalemBody(), in order.
    QCoro::Task<core::RestResult> akisKalemEkle(QString akisId, AkisKalemFields kalem);

private:
    const QString m_module = QStringLiteral("crm");
};

} // namespace crm
