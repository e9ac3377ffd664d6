#pragma once

// The turnstile client: the club's turnstiles (list, add, change, delete, settings), commands to
// a turnstile, a member's pass through a chosen turnstile, the member's inside flag, pass blocks
// on a member and the member-app pass of the desk's QR scanner. Module paths
// "stravon-gecis-kontrol", "stravon/turnstile", "stravon" (commands) and "stravon-mobile" (the
// member-app pass, on the direct address).
//
// `getTurnikeler`, `turnikeEkle`, `turnikeGuncelle`, `turnikeSil` and `getGecisEngellemeleri`
// complete with a successful result or throw `core::ApiException` with the server's message
// (logged under "stravon.geciskontrol.api": the failure line, then the error line). The others
// complete with the request layer's result, successful or not, and throw nothing. An empty
// identifier that would go into a path sends nothing: a failed result (or the exception) says so.
// A call in flight does not need the object to stay alive.

#include "core/api/api_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace geciskontrol {

//! The merged turnstile list, or why there is none.
struct TurnikeListResult
{
    //! v1 devices labelled "<name> (V1)", then v3 devices labelled by their name.
    QList<core::ServerRecord> turnikeler;
    //! The failed request; none on success. A filter shows it with a retry instead of offering
    //! no turnstile as if the club had none.
    std::optional<core::RestResult> failure;

    bool failed() const { return failure.has_value(); }
};

//! The staff command words, the same for both device generations.
namespace komut {
inline constexpr QLatin1StringView tekCiftYonAc{"tek_cift_yon_ac"};
inline constexpr QLatin1StringView giris{"giris"};
inline constexpr QLatin1StringView cikis{"cikis"};
inline constexpr QLatin1StringView girisSerbest{"giris_serbest"};
inline constexpr QLatin1StringView cikisSerbest{"cikis_serbest"};
inline constexpr QLatin1StringView girisCikisKilitle{"giris_cikis_kilitle"};
inline constexpr QLatin1StringView girisCikisSerbest{"giris_cikis_serbest"};
inline constexpr QLatin1StringView restart{"restart"};
} // namespace komut

//! The turnstile client. Every page, panel, notifier or hook that needs it owns its own.
class TurnstileApi : public core::ApiRequest
{
public:
    TurnstileApi() = default;

    // Turnstiles

    //! GET "turnikeler": the result with its value replaced by the reply's "v3" list (raw maps;
    //! the empty list when missing). Throws on failure.
    QCoro::Task<core::RestResult> getTurnikeler();
    //! GET "turnikeler" ?branch (null): the merged v1/v3 list; a failed request is reported in
    //! `failure`, never as an empty club.
    QCoro::Task<TurnikeListResult> getAllTurnstile();
    //! GET "komut-verilebilir-turnikeler" ?branch (null): the result as received; its map holds
    //! the "v1" and "v3" lists of the turnstiles that may be commanded.
    QCoro::Task<core::RestResult> komutVerilebilirTurnikeler();
    //! POST "stravon/turnstile" "ekle" {"name", "token", "branch", "updateToken"}; no update
    //! token sends the empty text. Throws on failure.
    QCoro::Task<core::RestResult> turnikeEkle(QString name, QString token, QString branch,
                                              std::optional<QString> updateToken = {});
    //! PATCH "turnike-guncelle/<id>" {"name", "token", "branch", "updateToken"}. Throws on
    //! failure.
    QCoro::Task<core::RestResult> turnikeGuncelle(QString id, QString name, QString token,
                                                  QString branch,
                                                  std::optional<QString> updateToken = {});
    //! PATCH "stravon/turnstile" "ayar-guncelle/<id>" {"ayarlar": the caller's settings map}.
    QCoro::Task<core::RestResult> turnikeAyarGuncelle(QJsonObject ayarlar, QString id);
    //! DELETE "turnike-sil/<id>". Throws on failure.
    QCoro::Task<core::RestResult> turnikeSil(QString id);

    // Commands and passes

    //! POST "stravon" "turnstile/add-v1-command" {"turnstileId", "command"}.
    QCoro::Task<core::RestResult> turnstileCommandV1(QString command, QString turnstileId);
    //! POST "stravon" "turnstile/add-command" {"turnstileId", "command"}.
    QCoro::Task<core::RestResult> turnstileCommandV3(QString command, QString turnstileId);
    //! POST "stravon" "turnstile/add-v1-command-user" {"userId", "deviceId"}: the member through
    //! the v1 device whose "objectId" is `deviceId`.
    QCoro::Task<core::RestResult> turnstileUserCommandV1(QString deviceId, QString userId);
    //! POST "stravon" "turnstile/add-command-user" {"userId", "deviceId"}: the member through the
    //! v3 device whose "token" is `deviceId`.
    QCoro::Task<core::RestResult> turnstileUserCommandV3(QString deviceId, QString userId);
    //! GET "stravon-mobile" "turnstile-pass/<id>" ?requestId&secureCode on the direct address
    //! (the server base without its API path).
    QCoro::Task<core::RestResult> turnstilePass(QString id, QString requestId, QString secureCode);
    //! GET "stravon-mobile" "turnstile-pass-v1/<id>?to-proxy=1&requestId&secureCode", direct.
    QCoro::Task<core::RestResult> turnstilePassV1(QString id, QString requestId,
                                                  QString secureCode);
    //! POST "icerde-durum-degistir" {"userId", "isInside"}: `isInside` is the new state.
    QCoro::Task<core::RestResult> icerideDisaridaDurumDegistir(bool isInside, QString userId);

    // Pass blocks on a member

    //! GET "gecis-engellemeleri/<userId>": the member's pass blocks. Throws on failure.
    QCoro::Task<core::RestResult> getGecisEngellemeleri(QString userId);
    //! POST "gecis-engelleme-ekle/<userId>" {"message", "branch"}; no branch sends null (a
    //! block of every branch).
    QCoro::Task<core::RestResult> profilGecisEngelle(std::optional<QString> branch, QString message,
                                                     QString userId);
    //! DELETE "gecis-engelleme-kaldir/<id>" ?message=İptal edildi.
    QCoro::Task<core::RestResult> profilGecisEngelKaldir(QString id);
};

} // namespace geciskontrol
