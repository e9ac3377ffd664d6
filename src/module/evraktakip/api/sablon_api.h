#pragma once

// The template and template-item client, on the module path "evraktakip". A reply that
// reports no success is written to the log and fails with the server's message
// (core::ApiException). An identifier that goes into a path is percent-encoded as one segment;
// an empty one sends nothing and fails. Bodies go out with their keys in a fixed order.

#include "core/api/api_request.h"
#include "core/model/ordered_json.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace evraktakip {

//! What an item's add and update send.
struct KalemValues
{
    QString name;
    //! None: not given (an add sends null, an update leaves it out); "" empties it.
    std::optional<QString> description;
    int alertDayCount = 0;
    int expiryDayCount = 0;
    //! None: no special code (sent as null).
    std::optional<QString> ozelKodId;
};

//! An add's body: "name", "description", "alertDayCount", "expiryDayCount", "ozelKodId", always
//! all five, null for what is not given.
core::OrderedJsonObject kalemEkleBody(const KalemValues &values);
//! An update's body: "name", "alertDayCount", "expiryDayCount", "description" only when given
//! (an emptied one as ""), then "ozelKodId" always (null for none).
core::OrderedJsonObject kalemGuncelleBody(const KalemValues &values);

class SablonApi : public core::ApiRequest
{
public:
    //! GET "sablon/list": "limit", "skip" (decimal texts) and "search" (only when not empty),
    //! each only when given.
    QCoro::Task<core::RestResult> getSablonlar(std::optional<int> limit = std::nullopt,
                                               std::optional<int> skip = std::nullopt,
                                               std::optional<QString> search = std::nullopt);
    //! POST "sablon/ekle" {"name", "description" only when given and not empty}.
    QCoro::Task<core::RestResult> sablonEkle(QString name,
                                             std::optional<QString> description = std::nullopt);
    //! PATCH "sablon/guncelle/<id>" {"name", "description" only when given}.
    QCoro::Task<core::RestResult> sablonGuncelle(QString id, QString name,
                                                 std::optional<QString> description = std::nullopt);
    //! DELETE "sablon/sil/<id>".
    QCoro::Task<core::RestResult> sablonSil(QString id);
    //! GET "sablon/kalemler/<sablonId>".
    QCoro::Task<core::RestResult> getSablonKalemleri(QString sablonId);
    //! POST "sablon/kalem/ekle/<sablonId>" (`kalemEkleBody`).
    QCoro::Task<core::RestResult> sablonKalemEkle(QString sablonId, KalemValues values);
    //! PATCH "sablon/kalem/guncelle/<kalemId>" (`kalemGuncelleBody`).
    QCoro::Task<core::RestResult> sablonKalemGuncelle(QString kalemId, KalemValues values);
    //! DELETE "sablon/kalem/sil/<kalemId>".
    QCoro::Task<core::RestResult> sablonKalemSil(QString kalemId);
};

} // namespace evraktakip
