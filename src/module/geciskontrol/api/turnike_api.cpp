#include "module/geciskontrol/api/turnike_api.h"

#include "core/api/checked_call.h"
#include "core/model/ordered_json.h"
#include "module/geciskontrol/api/geciskontrol_wire.h"
#include "module/geciskontrol/geciskontrol_constants.h"
#include "module/geciskontrol/model/turnike_record.h"

#include <QJsonArray>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTurnikeApi, "stravon.geciskontrol.api")

namespace geciskontrol {

namespace {

// An operation that throws on failure: success logs its line (if any) and hands the result
// back; a failure logs its line and raises its message, which is logged once more as the error.
const core::CallChecks kTurnikeChecks{lcTurnikeApi};

const QString kApiIdMissing = QStringLiteral("Kayıt numarası boş olduğu için istek gönderilmedi.");

QCoro::Task<core::RestResult> apiRefused(QString message)
{
    co_return core::RestResult::failure(std::move(message));
}

// The body of add and change: the update token goes as the empty text when none is given.
core::OrderedJsonObject apiTurnikeBody(const QString &name, const QString &token,
                                       const QString &branch,
                                       const std::optional<QString> &updateToken)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), name);
    body.insert(QStringLiteral("token"), token);
    body.insert(QStringLiteral("branch"), branch);
    body.insert(QStringLiteral("updateToken"), updateToken.value_or(QString()));
    return body;
}

core::OrderedJsonObject apiPair(const char *firstKey, const QJsonValue &first,
                                const char *secondKey, const QJsonValue &second)
{
    core::OrderedJsonObject body;
    body.insert(QString::fromLatin1(firstKey), first);
    body.insert(QString::fromLatin1(secondKey), second);
    return body;
}

const WireQuery kApiNullBranch{{QStringLiteral("branch"), std::nullopt}};

WireQuery apiPassQuery(const QString &requestId, const QString &secureCode)
{
    return {{QStringLiteral("requestId"), requestId}, {QStringLiteral("secureCode"), secureCode}};
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Turnstiles

QCoro::Task<core::RestResult> TurnstileApi::getTurnikeler()
{
    QCoro::Task<core::RestResult> request = core::checkedCall(
        kTurnikeChecks, get(QString(path::gecisKontrol), QStringLiteral("turnikeler")),
        {QStringLiteral("Turnike listesi getirme hatası: "),
         QStringLiteral("Turnike listesi API hatası: ")});
    core::RestResult result = co_await std::move(request);
    result.result = turnstileList(result.result, TurnikeGeneration::v3);
    co_return result;
}

QCoro::Task<TurnikeListResult> TurnstileApi::getAllTurnstile()
{
    QCoro::Task<core::RestResult> request =
        get(QString(path::gecisKontrol), withQuery(QStringLiteral("turnikeler"), kApiNullBranch));
    const core::RestResult result = co_await std::move(request);
    TurnikeListResult list;
    if (!result.success)
        list.failure = result;
    else
        list.turnikeler = mergeTurnstiles(result.result);
    co_return list;
}

QCoro::Task<core::RestResult> TurnstileApi::komutVerilebilirTurnikeler()
{
    return get(QString(path::gecisKontrol),
               withQuery(QStringLiteral("komut-verilebilir-turnikeler"), kApiNullBranch));
}

QCoro::Task<core::RestResult> TurnstileApi::turnikeEkle(QString name, QString token, QString branch,
                                                        std::optional<QString> updateToken)
{
    return core::checkedCall(kTurnikeChecks,
                             postOrdered(QString(path::turnstile), QStringLiteral("ekle"),
                                         apiTurnikeBody(name, token, branch, updateToken)),
                             {QStringLiteral("Turnike ekleme hatası: "),
                              QStringLiteral("Turnike ekleme API hatası: "),
                              QStringLiteral("Turnike başarıyla eklendi: ") + name});
}

QCoro::Task<core::RestResult> TurnstileApi::turnikeGuncelle(QString id, QString name, QString token,
                                                            QString branch,
                                                            std::optional<QString> updateToken)
{
    core::CallLines log{QStringLiteral("Turnike güncelleme hatası: "),
                        QStringLiteral("Turnike güncelleme API hatası: "),
                        QStringLiteral("Turnike başarıyla güncellendi: ") + name};
    if (idMissing(id))
        return core::notSent(kTurnikeChecks, std::move(log), kApiIdMissing);
    return core::checkedCall(kTurnikeChecks,
                             patchOrdered(QString(path::gecisKontrol),
                                          withId(QStringLiteral("turnike-guncelle/"), id),
                                          apiTurnikeBody(name, token, branch, updateToken)),
                             std::move(log));
}

QCoro::Task<core::RestResult> TurnstileApi::turnikeAyarGuncelle(QJsonObject ayarlar, QString id)
{
    if (idMissing(id))
        return apiRefused(kApiIdMissing);
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("ayarlar"), ayarlar);
    return patchOrdered(QString(path::turnstile), withId(QStringLiteral("ayar-guncelle/"), id),
                        std::move(body));
}

QCoro::Task<core::RestResult> TurnstileApi::turnikeSil(QString id)
{
    core::CallLines log{QStringLiteral("Turnike silme hatası: "),
                        QStringLiteral("Turnike silme API hatası: "),
                        QStringLiteral("Turnike başarıyla silindi: ") + id};
    if (idMissing(id))
        return core::notSent(kTurnikeChecks, std::move(log), kApiIdMissing);
    return core::checkedCall(
        kTurnikeChecks,
        del(QString(path::gecisKontrol), withId(QStringLiteral("turnike-sil/"), id)),
        std::move(log));
}

// ---------------------------------------------------------------------------------------------
// Commands and passes

QCoro::Task<core::RestResult> TurnstileApi::turnstileCommandV1(QString command, QString turnstileId)
{
    return postOrdered(QString(path::stravon), QStringLiteral("turnstile/add-v1-command"),
                       apiPair("turnstileId", turnstileId, "command", command));
}

QCoro::Task<core::RestResult> TurnstileApi::turnstileCommandV3(QString command, QString turnstileId)
{
    return postOrdered(QString(path::stravon), QStringLiteral("turnstile/add-command"),
                       apiPair("turnstileId", turnstileId, "command", command));
}

QCoro::Task<core::RestResult> TurnstileApi::turnstileUserCommandV1(QString deviceId, QString userId)
{
    return postOrdered(QString(path::stravon), QStringLiteral("turnstile/add-v1-command-user"),
                       apiPair("userId", userId, "deviceId", deviceId));
}

QCoro::Task<core::RestResult> TurnstileApi::turnstileUserCommandV3(QString deviceId, QString userId)
{
    return postOrdered(QString(path::stravon), QStringLiteral("turnstile/add-command-user"),
                       apiPair("userId", userId, "deviceId", deviceId));
}

QCoro::Task<core::RestResult> TurnstileApi::turnstilePass(QString id, QString requestId,
                                                          QString secureCode)
{
    if (idMissing(id))
        return apiRefused(kApiIdMissing);
    return get(QString(path::mobile),
               withQuery(withId(QStringLiteral("turnstile-pass/"), id),
                         apiPassQuery(requestId, secureCode)),
               {}, {}, true);
}

QCoro::Task<core::RestResult> TurnstileApi::turnstilePassV1(QString id, QString requestId,
                                                            QString secureCode)
{
    if (idMissing(id))
        return apiRefused(kApiIdMissing);
    const QString endpoint =
        withId(QStringLiteral("turnstile-pass-v1/"), id) + QStringLiteral("?to-proxy=1");
    return get(QString(path::mobile), withQuery(endpoint, apiPassQuery(requestId, secureCode)), {},
               {}, true);
}

QCoro::Task<core::RestResult> TurnstileApi::icerideDisaridaDurumDegistir(bool isInside,
                                                                         QString userId)
{
    return postOrdered(QString(path::gecisKontrol), QStringLiteral("icerde-durum-degistir"),
                       apiPair("userId", userId, "isInside", isInside));
}

// ---------------------------------------------------------------------------------------------
// Pass blocks

QCoro::Task<core::RestResult> TurnstileApi::getGecisEngellemeleri(QString userId)
{
    core::CallLines log{QStringLiteral("Geçiş engellemeleri getirme hatası: "),
                        QStringLiteral("Geçiş engellemeleri API hatası: "),
                        QStringLiteral("Geçiş engellemeleri başarıyla getirildi")};
    if (idMissing(userId))
        return core::notSent(kTurnikeChecks, std::move(log), kApiIdMissing);
    return core::checkedCall(
        kTurnikeChecks,
        get(QString(path::gecisKontrol), withId(QStringLiteral("gecis-engellemeleri/"), userId)),
        std::move(log));
}

QCoro::Task<core::RestResult> TurnstileApi::profilGecisEngelle(std::optional<QString> branch,
                                                               QString message, QString userId)
{
    if (idMissing(userId))
        return apiRefused(kApiIdMissing);
    return postOrdered(QString(path::gecisKontrol),
                       withId(QStringLiteral("gecis-engelleme-ekle/"), userId),
                       apiPair("message", message, "branch",
                               branch ? QJsonValue(*branch) : QJsonValue(QJsonValue::Null)));
}

QCoro::Task<core::RestResult> TurnstileApi::profilGecisEngelKaldir(QString id)
{
    if (idMissing(id))
        return apiRefused(kApiIdMissing);
    return del(QString(path::gecisKontrol), withId(QStringLiteral("gecis-engelleme-kaldir/"), id),
               QJsonObject{{QStringLiteral("message"), QStringLiteral("İptal edildi")}});
}

} // namespace geciskontrol
