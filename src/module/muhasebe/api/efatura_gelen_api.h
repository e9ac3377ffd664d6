#pragma once

// Incoming e-invoices ("muhasebe/efatura/gelen"): one invoice's detail and the commercial
// answer to it. Results come back unchanged, failed results included; an empty identifier
// sends nothing and fails.

#include "core/api/api_request.h"
#include "core/model/rest_result.h"
#include "media/pdf/pdf_download.h"

#include <QCoroTask>
#include <QString>

namespace muhasebe {

class EFaturaGelenApi : public core::ApiRequest
{
public:
    static inline const QString kModulePath = QStringLiteral("muhasebe/efatura/gelen");

    //! GET "gelen-fatura-detay/<id>": "fatura".
    QCoro::Task<core::RestResult> gelenEFaturaDetay(QString gelenFaturaId);
    //! POST "ticari-fatura-cevap" {"id", "cevap": "Kabul"}.
    QCoro::Task<core::RestResult> gelenEFaturaOnayla(QString gelenFaturaId);
    //! POST "ticari-fatura-cevap" {"id", "cevap": "Red"}.
    QCoro::Task<core::RestResult> gelenEFaturaReddet(QString gelenFaturaId);
    //! GET "pdf/<objectId>/<id>" with the session's headers (never a bare address).
    QCoro::Task<media::PdfBytes> pdfIndir(QString gelenFaturaId, QString id);

private:
    QCoro::Task<core::RestResult> cevapla(QString gelenFaturaId, QString cevap);
};

} // namespace muhasebe
