#pragma once

// The member QR login codes' and the member app sessions' client: module path
// "stravon-panel/stravon". Every call answers the request layer's RestResult as it came; none
// throws or shows a message, the page decides.

#include "core/api/api_request.h"
#include "core/model/ordered_json.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QLatin1StringView>
#include <QString>
#include <optional>

namespace stravon {

namespace path {
//! The member QR codes and the member app sessions.
inline constexpr QLatin1StringView stravonPanelStravon{"stravon-panel/stravon"};
} // namespace path

//! What a QR login code definition sends.
struct QrTanimRequest
{
    //! The chosen bank account and cash register; none travels as null.
    std::optional<QString> hesapId;
    std::optional<QString> kasaId;
    //! The price field's text, trimmed, exactly as typed or preset ("50,00").
    QString price;
    //! "nakit", "kk" or "eft".
    QString sourceType;
    //! The price is collected now.
    bool tahsilEdildi = false;
    //! The code is given free of charge.
    bool ucretsiz = false;
    QString memberId;
};

class StravonApi : public core::ApiRequest
{
public:
    //! GET "init-user-qr/<member id>": the member, the branch and its QR product, the rights
    //! left, the earlier definitions and the payment sources.
    QCoro::Task<core::RestResult> initCreateCustomer(QString memberId);
    //! POST "qr-tanimla/<member id>" with `qrTanimBody`; the result map's "qr" is the code.
    //! The object's idempotency key, when set, travels with it.
    QCoro::Task<core::RestResult> qrTanimla(QrTanimRequest request);
    //! GET "online-oturumlar/<member id>": the member's open app sessions as records.
    QCoro::Task<core::RestResult> loadSessions(QString memberId);

    //! The body of a definition, keys in the order the server's peers send them:
    //! "tahsilEdildi", "sourceType", "kasaId", "hesapId", "price", "ucretsiz".
    static core::OrderedJsonObject qrTanimBody(const QrTanimRequest &request);
};

} // namespace stravon
