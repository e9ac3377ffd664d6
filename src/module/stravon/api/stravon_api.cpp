/*
 * Each call checks the member id first and answers with a failed result when it is missing;
 * otherwise it appends the id to the endpoint and hands the request to the base client. The
 * definition call also builds an ordered JSON body from its request.
 */
#include "module/stravon/api/stravon_api.h"

#include "core/api/wire_query.h"
#include "core/i18n/lang.h"

#include <QJsonValue>

namespace stravon {

namespace {

// A member without an identifier would address another endpoint: nothing is sent.
QCoro::Task<core::RestResult> stravonApiNoMember()
{
    // Being a coroutine, this gives callers the same awaitable result as a real request, so they
    // handle a missing id like any other failure.
    co_return core::RestResult::failure(core::Lang::txt(QStringLiteral("qr_uye_bilgisi_eksik")));
}

QJsonValue stravonApiOptionalId(const std::optional<QString> &id)
{
    // An explicit null keeps the key in the body when no account or register is chosen.
    return id ? QJsonValue(*id) : QJsonValue(QJsonValue::Null);
}

} // namespace

QCoro::Task<core::RestResult> StravonApi::initCreateCustomer(QString memberId)
{
    if (core::idMissing(memberId))
        return stravonApiNoMember();
    return get(QString(path::stravonPanelStravon),
               core::withId(QStringLiteral("init-user-qr/"), memberId));
}

QCoro::Task<core::RestResult> StravonApi::qrTanimla(QrTanimRequest request)
{
    if (core::idMissing(request.memberId))
        return stravonApiNoMember();
    return postOrdered(QString(path::stravonPanelStravon),
                       core::withId(QStringLiteral("qr-tanimla/"), request.memberId),
                       qrTanimBody(request));
}

QCoro::Task<core::RestResult> StravonApi::loadSessions(QString memberId)
{
    if (core::idMissing(memberId))
        return stravonApiNoMember();
    return get(QString(path::stravonPanelStravon),
               core::withId(QStringLiteral("online-oturumlar/"), memberId));
}

core::OrderedJsonObject StravonApi::qrTanimBody(const QrTanimRequest &request)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("tahsilEdildi"), request.tahsilEdildi);
    body.insert(QStringLiteral("sourceType"), request.sourceType);
    body.insert(QStringLiteral("kasaId"), stravonApiOptionalId(request.kasaId));
    body.insert(QStringLiteral("hesapId"), stravonApiOptionalId(request.hesapId));
    // The price stays text: " 50,00 " goes out as "50,00", with its decimal comma and no
    // conversion to a number.
    body.insert(QStringLiteral("price"), request.price.trimmed());
    body.insert(QStringLiteral("ucretsiz"), request.ucretsiz);
    return body;
}

} // namespace stravon
