#include "module/brinvale/api/brinvale_profile_rfid_api.h"

#include "core/api/checked_call.h"
#include "module/brinvale/brinvale_kart_constants.h"

#include <QJsonDocument>

namespace brinvale {

Q_LOGGING_CATEGORY(lcRfid, "stravon.brinvale.rfid")

namespace {

using core::RestResult;

// A call's result when it succeeded; otherwise its failure line and the message are logged and
// the message thrown, and every error that passes through is logged with its error line.
const core::CallChecks kRfidChecks{lcRfid};

// Outside the coroutines: a logging category's guard must not live in a coroutine frame.
void rfidLogResultMap(const QJsonObject &map)
{
    qCDebug(lcRfid).noquote() << QString::fromUtf8(
        QJsonDocument(map).toJson(QJsonDocument::Compact));
}

QJsonValue rfidOrNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

} // namespace

QCoro::Task<RestResult> BrinvaleProfileRfidApi::initUserRfid(QString userId)
{
    const QString path = QStringLiteral("init-user-rfid/") + userId;
    return core::checkedCall(
        kRfidChecks, get(kRfidModulePath, path),
        {QStringLiteral("RFID init hatası: "), QStringLiteral("RFID init API hatası: ")});
}

QCoro::Task<RestResult> BrinvaleProfileRfidApi::tanimlaRfidKart(QString userId, QJsonObject body)
{
    const QString path = QStringLiteral("rfid-kart-tanimla/") + userId;
    return core::checkedCall(
        kRfidChecks, post(kRfidModulePath, path, body),
        {QStringLiteral("RFID tanımlama hatası: "), QStringLiteral("RFID tanımlama API hatası: ")});
}

QCoro::Task<RestResult> BrinvaleProfileRfidApi::iptalRfidKart(QString userId)
{
    const QString path = QStringLiteral("rfid-kart-iptal/") + userId;
    return core::checkedCall(
        kRfidChecks, del(kRfidModulePath, path),
        {QStringLiteral("RFID iptal hatası: "), QStringLiteral("RFID iptal API hatası: ")});
}

QJsonObject RfidHareketleriApi::query(const std::optional<QString> &branch,
                                      const std::optional<QString> &gender, qint64 limit,
                                      qint64 skip)
{
    return {{QStringLiteral("limit"), limit},
            {QStringLiteral("skip"), skip},
            {QStringLiteral("branch"), rfidOrNull(branch)},
            {QStringLiteral("gender"), rfidOrNull(gender)}};
}

QCoro::Task<RestResult> RfidHareketleriApi::getRfidHareketleri(std::optional<QString> branch,
                                                               std::optional<QString> gender,
                                                               qint64 limit, qint64 skip)
{
    const QJsonObject parameters = query(branch, gender, limit, skip);
    const QString path = QStringLiteral("stravon/rfid-kart-hareketleri");
    RestResult result = co_await get(kPanelModulePath, path, parameters);
    // The result map holds masked card numbers only.
    rfidLogResultMap(result.result.toObject());
    co_return result;
}

} // namespace brinvale
