#pragma once

#include "core/api/api_request.h"

#include <QJsonObject>
#include <QLoggingCategory>

namespace brinvale {

Q_DECLARE_LOGGING_CATEGORY(lcRfid)

//! The member RFID card tab's server client, module path "stravon-panel/stravon". Each call
//! returns the result when the server reports success; otherwise it logs the message and throws
//! it as `core::ApiException`. No log line carries a card number.
class BrinvaleProfileRfidApi : public core::ApiRequest
{
public:
    //! The member's card state, the card product, the movements and the payment sources.
    QCoro::Task<core::RestResult> initUserRfid(QString userId);
    //! Defines a card for the member; `body` holds "rfidNumber", "price", "kasaId", "hesapId",
    //! "sourceType" and "tahsilEdildi".
    QCoro::Task<core::RestResult> tanimlaRfidKart(QString userId, QJsonObject body);
    //! Cancels the member's card.
    QCoro::Task<core::RestResult> iptalRfidKart(QString userId);
};

//! The club's card movements for the movements report, module path "stravon-panel".
class RfidHareketleriApi : public core::ApiRequest
{
public:
    //! GET "stravon/rfid-kart-hareketleri" with "limit", "skip", "branch" and "gender"; an absent
    //! branch or gender travels as null.
    QCoro::Task<core::RestResult> getRfidHareketleri(std::optional<QString> branch,
                                                     std::optional<QString> gender, qint64 limit,
                                                     qint64 skip);
    //! The query of that call.
    static QJsonObject query(const std::optional<QString> &branch,
                             const std::optional<QString> &gender, qint64 limit, qint64 skip);
};

} // namespace brinvale
