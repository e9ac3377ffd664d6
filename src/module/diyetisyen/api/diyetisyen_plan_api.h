#pragma once

// The nutrition plan and body measurement clients. Every call answers the request layer's
// RestResult as it came; none throws or shows a message, the page decides.

#include "core/api/api_request.h"
#include "core/model/ordered_json.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace diyetisyen {

//! Module path "diyetisyen/beslenme/plan": a member's nutrition plans.
class DiyetisyenProfilPlanApi : public core::ApiRequest
{
public:
    //! GET "profil-planlar/<member>": the member's plans as records.
    QCoro::Task<core::RestResult> profilPlanlari(QString memberId);
    //! GET "profil-plan/<plan>": {plan, planGroups, ogunler, items, baslamaOlcum, bitisOlcum}.
    QCoro::Task<core::RestResult> profilPlanDetay(QString planId);
    //! GET "profil-yeni-plan-hazirla/<member>": {olcumler, aktifPlanlar, gender, age}.
    QCoro::Task<core::RestResult> profilPlanHazirla(QString memberId);
    //! POST "profil-yeni-plan-kaydet" with the 21-key creation body: {objectId}.
    QCoro::Task<core::RestResult> profilPlanOlustur(core::OrderedJsonObject body);
    //! PATCH "profil-plan-guncelle/<plan>" with the 12-key update body.
    QCoro::Task<core::RestResult> profilPlanGuncelle(core::OrderedJsonObject body, QString planId);
    //! POST "profil-plan-besin-ekle" {planId, foodId, definedItems [{ogunId, groupId, portionId,
    //! amount}]}, the amount as text.
    QCoro::Task<core::RestResult> planBesinEkle(QJsonArray definedItems, QString foodId,
                                                QString planId);
    //! PATCH "profil-plan-besin-guncelle" {definedItems [{itemId, portionId, amount}]}.
    QCoro::Task<core::RestResult> planBesinGuncelle(QJsonArray definedItems);
    //! DELETE "profil-plan-besin-cikart" with "itemIdList" repeated in the query.
    QCoro::Task<core::RestResult> planBesinSil(QStringList itemIds);
    //! POST "profil-plan-grup-ekle" {planId, grupAdi: ""}.
    QCoro::Task<core::RestResult> planGrupEkle(QString planId);
    //! POST "profil-plan-oncesine-grup-ekle" {planId, groupId, sira}.
    QCoro::Task<core::RestResult> oncesineGunEkle(QString groupId, QString planId, int sira);
    //! POST "profil-plan-sonrasina-grup-ekle" {planId, groupId, sira}.
    QCoro::Task<core::RestResult> sonrakinaGunEkle(QString groupId, QString planId, int sira);
    //! DELETE "profil-plan-grup-sil" with planId and groupId as the query.
    QCoro::Task<core::RestResult> planGrubuSil(QString groupId, QString planId);
    //! DELETE "profil-plan-iptal/<plan>", nothing in the query.
    QCoro::Task<core::RestResult> profilPlanIptal(QString planId);
    //! GET "profil-plan-tamamla-hazirla/<plan>": {olcumler}.
    QCoro::Task<core::RestResult> profilPlanTamamlaHazirla(QString planId);
    //! POST "profil-plan-tamamla/<plan>" {olcumId, mesaj, kilo (text), puan (number)}.
    QCoro::Task<core::RestResult> profilPlanTamamla(QString kilo, QString mesaj, QString olcumId,
                                                    QString planId, double puan);
    //! PATCH "profil-plan-baslama-tarih-degistir/<plan>" {startDate}.
    QCoro::Task<core::RestResult> profilPlanBaslamaDegistir(QString planId, QString startDate);
};

//! Module path "diyetisyen": a member's body measurements.
class VucutOlcumleriProvider : public core::ApiRequest
{
public:
    //! GET "olcum/list/<member>": the measurements as the raw "results" list.
    QCoro::Task<core::RestResult> getOlcumler(QString memberId);
    //! POST "olcum/ekle/<member>" with the measurement body.
    QCoro::Task<core::RestResult> addOlcum(QString memberId, QJsonObject body);
    //! PUT "olcum/guncelle/<measurement>" with the measurement body.
    QCoro::Task<core::RestResult> updateOlcum(QString olcumId, QJsonObject body);
    //! DELETE "olcum/sil/<measurement>".
    QCoro::Task<core::RestResult> deleteOlcum(QString olcumId);
};

} // namespace diyetisyen
