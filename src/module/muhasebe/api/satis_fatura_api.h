#pragma once

// The sales and draft invoice lists of the invoice reports ("muhasebe/fatura"), one page at a
// time for the report framework. The result comes back unchanged, failed results included.

#include "core/api/api_request.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QString>

namespace muhasebe {

class SatisFaturaApi : public core::ApiRequest
{
public:
    static inline const QString kModulePath = QStringLiteral("muhasebe/fatura");

    //! GET "satis-faturalari" ?limit&skip&branch.
    QCoro::Task<core::RestResult> getSatisFaturalari(QString branchId, int limit, int skip);
    //! GET "taslak-satis-faturalari" ?limit&skip&branch.
    QCoro::Task<core::RestResult> getTaslakSatisFaturalari(QString branchId, int limit, int skip);

private:
    QCoro::Task<core::RestResult> page(QString endpoint, QString branchId, int limit, int skip);
};

} // namespace muhasebe
