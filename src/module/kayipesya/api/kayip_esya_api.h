#pragma once

// The lost-property client, on the module path "kayipesya". A reply that reports no success is
// written to the log with the call's failure line and fails with the server's message
// (core::ApiException); any failure that leaves a call is written once more with the call's
// error line. The notice's id goes into the update's path percent-encoded as one segment; an
// empty one sends nothing and fails.

#include "core/api/api_request.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace kayipesya {

class KayipEsyaApi : public core::ApiRequest
{
public:
    //! GET "ilanlar": "branch" always (the key alone when none), "limit" and "skip", and "type"
    //! only when given and not empty. The reply's result map holds "items" and "totalCount" and
    //! the branch's counts.
    QCoro::Task<core::RestResult> getIlanlar(int limit, int skip,
                                             std::optional<QString> branch = std::nullopt,
                                             std::optional<QString> type = std::nullopt);
    //! POST "ilan-ekle" {type, description, dosyaId}; no id is sent as null.
    QCoro::Task<core::RestResult> ilanEkle(QString description, std::optional<QString> dosyaId,
                                           QString type);
    //! PATCH "ilan-guncelle/<id>" {type, description, dosyaId, branch, teslimAlanKisiAdi,
    //! teslimNotu}, every key present, a missing value as null.
    QCoro::Task<core::RestResult> ilanGuncelle(std::optional<QString> branch, QString description,
                                               std::optional<QString> dosyaId, QString id,
                                               std::optional<QString> teslimAlanKisiAdi,
                                               std::optional<QString> teslimNotu, QString type);
};

} // namespace kayipesya
