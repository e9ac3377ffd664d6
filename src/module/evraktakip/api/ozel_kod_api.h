#pragma once

// The special-code client, on the module path "evraktakip". A reply that reports no success is
// written to the log with the call's failure line and fails with the server's message
// (core::ApiException); any failure that leaves a call is written once more with the call's
// error line. An identifier that goes into a path is percent-encoded as one segment; an empty
// one sends nothing and fails.

#include "core/api/api_request.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace evraktakip {

class OzelKodApi : public core::ApiRequest
{
public:
    //! GET "ozelkod/list", "limit" and "skip" as decimal texts, each only when given. The page's
    //! codes are the reply's "results", the removed ones ("remove": true) among them.
    QCoro::Task<core::RestResult> getOzelKodlar(std::optional<int> limit = std::nullopt,
                                                std::optional<int> skip = std::nullopt);
    //! POST "ozelkod/ekle" {"name"}.
    QCoro::Task<core::RestResult> ozelKodEkle(QString name);
    //! PATCH "ozelkod/guncelle/<id>" {"name"}.
    QCoro::Task<core::RestResult> ozelKodGuncelle(QString name, QString id);
    //! DELETE "ozelkod/sil/<id>".
    QCoro::Task<core::RestResult> ozelKodSil(QString id);
};

} // namespace evraktakip
