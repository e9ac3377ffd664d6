#pragma once

// The virtual POS clients. Every page makes its own instance and keeps it as long as it lives;
// each call hands the request layer's result back as it came and never throws for a refusal.
//
// - `SanalPosApi`, module path "sanalpos": the POS accounts, the bank accounts they pay out
//   into, the transaction statement and the POS log.
// - `SanalPosLinkApi`, module path "sanalpos/link": the payment links.
//
// An identifier that goes into a path is percent-encoded as one segment; an empty one sends
// nothing and fails. A POS account's merchant password and secure key travel only in the
// bodies of "ekle" and "guncelle" and are never logged.

#include "core/api/api_request.h"
#include "core/model/ordered_json.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <optional>

namespace sanalPos {

//! The statement's and the log's paging and dates; a date that is not set goes as the bare key.
struct RaporSorgusu
{
    qint64 limit = 30;
    qint64 skip = 0;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> expiryDate;
};

class SanalPosApi : public core::ApiRequest
{
public:
    //! GET "list": the club's POS accounts (never with their secrets).
    QCoro::Task<core::RestResult> sanalPoslar();
    //! POST "ekle" with a body of `posEkleGovdesi`.
    QCoro::Task<core::RestResult> sanalPosEkle(core::OrderedJsonObject body);
    //! PATCH "guncelle/<id>" with a body of `posGuncelleGovdesi`.
    QCoro::Task<core::RestResult> sanalPosGuncelle(QString id, core::OrderedJsonObject body);
    //! GET "banka-hesaplari".
    QCoro::Task<core::RestResult> bankaHesaplari();
    //! GET "dokum" ?sanalPosId (the empty text for every account), limit, skip, startDate,
    //! expiryDate.
    QCoro::Task<core::RestResult> dokum(QString sanalPosId, RaporSorgusu sorgu);
    //! GET "loglar" ?limit, skip, startDate, expiryDate.
    QCoro::Task<core::RestResult> loglar(RaporSorgusu sorgu);
};

class SanalPosLinkApi : public core::ApiRequest
{
public:
    //! GET "hazirlik/<memberId>": "poslar", the POS accounts of the member's branch.
    QCoro::Task<core::RestResult> hazirlik(QString memberId);
    //! POST "olustur" with a body of `linkGovdesi`.
    QCoro::Task<core::RestResult> linkOlustur(core::OrderedJsonObject body);
    //! GET "list": the waiting links.
    QCoro::Task<core::RestResult> linkler();
    //! GET "gecersiz-list": the expired and cancelled links.
    QCoro::Task<core::RestResult> gecersizLinkler();
    //! GET "tamamlanan-list": the paid links.
    QCoro::Task<core::RestResult> tamamlananLinkler();
    //! DELETE "iptal/<id>".
    QCoro::Task<core::RestResult> iptal(QString id);
};

} // namespace sanalPos
