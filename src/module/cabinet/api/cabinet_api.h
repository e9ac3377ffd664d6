#pragma once

// The locker clients. `CabinetApi` (module path "cabinet"): the panels of the home page, a
// panel's doors and the door commands. `CabinetPanelApi` ("cabinet/panel"): panels, their
// settings, locks, the v1-to-v3 conversion, and (on "musteri" and "cabinet") the member groups
// and the rental. `CabinetRaporApi` ("cabinet"): the command logs.
//
// Every operation sends one request and hands the request layer's result back as it came; none
// throws for a refusal. An identifier that goes into a path is percent-encoded; an empty one
// sends nothing and answers a failed result. Security codes and tokens travel only in bodies and
// are never logged.

#include "core/api/api_request.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QStringList>
#include <optional>

namespace cabinet {

class CabinetApi : public core::ApiRequest
{
public:
    //! GET "paneller" ?branchId (always null): result "v1" and "v3" lists of panel maps.
    QCoro::Task<core::RestResult> getKontrolPanelleri();
    //! GET "panel-kapaklari/<panelId>": result "items", the panel's doors.
    QCoro::Task<core::RestResult> getPanelKapaklari(QString panelId);
    //! POST "kapak-musteriye-tanimla/<kapakId>" {"customerId"}.
    QCoro::Task<core::RestResult> setKapak(QString kapakId, QString customerId);
    //! POST "kapak-ac/<kapakId>".
    QCoro::Task<core::RestResult> openKapak(QString kapakId);
    //! POST "kapak-bosalt/<kapakId>".
    QCoro::Task<core::RestResult> emptyKapak(QString kapakId);
    //! POST "dolap-kiralama-iptal" {"kilitId"}.
    QCoro::Task<core::RestResult> kiralamaIptal(QString kilitId);
};

//! The lock fields of a create or a system change (`panelId` or `kilitId` besides).
struct KilitAlanlari
{
    std::optional<QString> userGroupId;
    //! Leaves "userGroupId" out, so a system change keeps the lock's stored group.
    bool keepStoredGroup = false;
    QString secureCode;
    std::optional<QString> gender; //!< "woman", "man" or none (all genders)
    QString sira;
    QString number;
    QString name;
    QString code;
    QString cardCode;
    bool showDirect = false;
    bool isRentable = false;
    bool isVip = false;
};

//! The everyday lock fields of an edit and of the bulk update.
struct KilitDurum
{
    std::optional<QString> gender;
    bool showDirect = false;
    bool isRentable = false;
    bool isBroken = false;
    bool isVip = false;
    //! None leaves "userGroupId" out of the body, so the server keeps the stored group; a
    //! value (an id, or a null JSON value for no group) sends it.
    std::optional<QJsonValue> userGroupId;
};

class CabinetPanelApi : public core::ApiRequest
{
public:
    //! GET "liste" ?branch.
    QCoro::Task<core::RestResult> getKontrolPanelleri(std::optional<QString> branch);
    //! POST "add" {"branchId", "name", "token", "secureCode", "data"}.
    QCoro::Task<core::RestResult> panelEkle(QString branchId, QString name, QString token,
                                            QString secureCode, QJsonObject data);
    //! PATCH "edit/<id>" {"branchId", "name", "token", ["secureCode"], "data": null}: an empty
    //! security code is left out, so the stored one stays.
    QCoro::Task<core::RestResult> panelGuncelle(QString id, QString branchId, QString name,
                                                QString token, QString secureCode);
    //! DELETE "remove/<id>".
    QCoro::Task<core::RestResult> panelSil(QString id);
    //! PATCH "ayar-guncelle/<id>" {"data"}.
    QCoro::Task<core::RestResult> panelAyarGuncelle(QString id, QJsonObject data);
    //! GET "kilitler/<panelId>".
    QCoro::Task<core::RestResult> getKilitler(QString panelId);
    //! POST "kilit-ekle": the lock fields with "panelId".
    QCoro::Task<core::RestResult> kilitEkle(QString panelId, KilitAlanlari fields);
    //! PATCH "kilit-guncelle" {"kilitId", "gender", "showDirect", "isRentable", "isBroken",
    //! "isVip", "userGroupId"}.
    QCoro::Task<core::RestResult> kilitGuncelle(QString kilitId, KilitDurum state);
    //! PATCH "kilit-sistem-guncelle": the lock fields with "kilitId", and "isBroken".
    QCoro::Task<core::RestResult> kilitSistemGuncelle(QString kilitId, KilitAlanlari fields,
                                                      bool isBroken);
    //! PATCH "kilit-toplu-guncelle" {"kilitler", ...the everyday fields}.
    QCoro::Task<core::RestResult> kilitTopluGuncelle(QStringList kilitler, KilitDurum state);
    //! DELETE "kilit-sil/<id>".
    QCoro::Task<core::RestResult> kilitSil(QString id);
    //! DELETE "toplu-kilit-sil" ?kilitler (a JSON list).
    QCoro::Task<core::RestResult> toplukilitSil(QStringList kilitler);
    //! GET "v1-to-v3-hazirla".
    QCoro::Task<core::RestResult> v1ToV3Hazirla();
    //! POST "v1-to-v3" {"oldDeviceId"}.
    QCoro::Task<core::RestResult> v1ToV3(QString oldDeviceId);
    //! GET "musteri" "gruplar/list".
    QCoro::Task<core::RestResult> musteriGruplari();
    //! GET "cabinet" "dolap-kirala-hazirla" ?kilitId.
    QCoro::Task<core::RestResult> kiralamaHazirla(QString kilitId);
    //! POST "cabinet" "dolap-kirala" with the body the rental form built.
    QCoro::Task<core::RestResult> dolapKirala(core::OrderedJsonObject body);

    //! The bodies, exposed for the tests of what goes out.
    static core::OrderedJsonObject kilitBody(const QString &idKey, const QString &id,
                                             const KilitAlanlari &fields);
    static core::OrderedJsonObject durumBody(const KilitDurum &state);
};

class CabinetRaporApi : public core::ApiRequest
{
public:
    //! GET "panel-komut-listesi" ?limit&skip&branch&startDate&endDate.
    QCoro::Task<core::RestResult> getPanelKomutListesi(int limit, int skip,
                                                       std::optional<QString> branch,
                                                       QDateTime startDate, QDateTime endDate);
    //! GET "panel-profil-komut-listesi/<memberId>" ?limit&skip&startDate&endDate.
    QCoro::Task<core::RestResult> getPanelProfilKomutListesi(QString memberId, int limit, int skip,
                                                             QDateTime startDate,
                                                             QDateTime endDate);
};

//! "<endpoint><id>" with the id percent-encoded.
QString withId(QLatin1StringView endpoint, const QString &id);

} // namespace cabinet
