#pragma once

// The club's order statuses ("muhasebe/siparis-durum"): each a name with a position "sira".
// Every call returns the request layer's result unchanged.

#include "core/api/api_request.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QString>

namespace muhasebe {

class SiparisDurumlariApi : public core::ApiRequest
{
public:
    static inline const QString kModulePath = QStringLiteral("muhasebe/siparis-durum");

    //! GET "liste".
    QCoro::Task<core::RestResult> getSiparisDurumlari();
    //! POST "ekle" {"name", "sira"}.
    QCoro::Task<core::RestResult> createSiparisDurumu(QString name, int sira);
    //! PATCH "guncelle/<id>" {"name", "sira"}.
    QCoro::Task<core::RestResult> updateSiparisDurumu(QString name, QString durumId, int sira);
    //! DELETE "sil/<id>".
    QCoro::Task<core::RestResult> deleteSiparisDurumu(QString durumId);
};

} // namespace muhasebe
