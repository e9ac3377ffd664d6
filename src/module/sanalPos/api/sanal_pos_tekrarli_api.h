#pragma once

// `SanalPosTekrarliOdemeApi`, module path "sanalpos/tekrarli-odeme": the recurring card
// payments. Each call hands the request layer's result back as it came; a plan's code or a
// member's id goes into the path as one percent-encoded segment, an empty one sends nothing and
// fails. Card data travels only in the bodies of "kaydet" and "kart-ekle" (the request log
// redacts its keys); a card's token to remove travels in the body of "kart-sil".

#include "core/api/api_request.h"
#include "core/model/ordered_json.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QString>

namespace sanalPos {

class SanalPosTekrarliOdemeApi : public core::ApiRequest
{
public:
    //! GET "hazirlik/<memberId>": "poslar", the POS accounts of the member's branch.
    QCoro::Task<core::RestResult> hazirlik(QString memberId);
    //! GET "kayitli-kartlar" ?userId, sanalPosId: the member's saved cards at the account.
    QCoro::Task<core::RestResult> kayitliKartlar(QString memberId, QString sanalPosId);
    //! POST "kaydet/<posId>/<memberId>" with a body of `planGovdesi`.
    QCoro::Task<core::RestResult> kaydet(core::OrderedJsonObject body, QString posId,
                                         QString memberId);
    QCoro::Task<core::RestResult> aktifTekrarliOdemeler();
    QCoro::Task<core::RestResult> tamamlananTekrarliOdemeler();
    QCoro::Task<core::RestResult> hataliTekrarliOdemeler();
    QCoro::Task<core::RestResult> iptalTekrarliOdemeler();
    //! GET "profil-list/<memberId>".
    QCoro::Task<core::RestResult> profilTekrarliOdemeler(QString memberId);
    //! GET "hepsini-sorgula": every plan checked again; the reply is not read.
    QCoro::Task<core::RestResult> hepsiniSorgula();
    //! GET "tekrarli-odeme-detay/<code>": "detay" and "kayitliKartlar".
    QCoro::Task<core::RestResult> durumSorgula(QString code);
    //! POST "kart-ekle/<code>" with a body of `kartEkleGovdesi`.
    QCoro::Task<core::RestResult> tekrarKartEkle(QString code, core::OrderedJsonObject body);
    //! DELETE "kart-sil/<code>" with the body {"kartToken"}.
    QCoro::Task<core::RestResult> tekrarKartSil(QString code, QString kartToken);
    //! DELETE "iptal/<code>".
    QCoro::Task<core::RestResult> iptal(QString code);
};

} // namespace sanalPos
