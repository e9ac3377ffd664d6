#pragma once

// The licence-plate client, on the module path "plakatakip". A reply that reports no success is
// written to the log with the call's failure line and fails with the server's message
// (core::ApiException); any failure that leaves a call is written once more with the call's
// error line. Every value that goes into a path (a plate "34 abc 12", "../x", a member's or a
// record's id) is percent-encoded as one segment.

#include "core/api/api_request.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace plaka {

class PlakaApi : public core::ApiRequest
{
public:
    //! GET "liste" with "limit" and "skip", and "branch" only when given (its value unchanged).
    QCoro::Task<core::RestResult> getPlakaList(int limit, int skip,
                                               std::optional<QString> branch = std::nullopt);
    //! POST "ekle/<member>" ("ekle" alone without a member) {"plaka"}: the plate lower-cased.
    QCoro::Task<core::RestResult> plakaEkle(QString plaka, QString userId);
    //! GET "sorgula/<plate>", the plate as given.
    QCoro::Task<core::RestResult> plakaSorgula(QString plaka);
    //! DELETE "sil/<id>"; an empty id sends nothing and fails.
    QCoro::Task<core::RestResult> plakaSil(QString id);
};

} // namespace plaka
