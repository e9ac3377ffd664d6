/*
 * Turns each nutrition plan and body measurement operation into one HTTP request, made with the
 * verbs of core::ApiRequest. Plan calls go under the path that dpPlan() gives, measurement calls
 * under path::diyetisyen. Where an id is part of the endpoint, core::idMissing tests it first and
 * dpNoRecord() answers in place of the request; ids that travel in the body or the query are sent
 * as given. The methods are plain functions that hand back the task of the request, and the two
 * classes hold no fields of their own.
 */
#include "module/diyetisyen/api/diyetisyen_plan_api.h"

#include "core/api/wire_query.h"
#include "core/i18n/lang.h"
#include "module/diyetisyen/diyetisyen_constants.h"

namespace diyetisyen {

namespace {

// An identifier missing from a path would address another endpoint: nothing is sent.
QCoro::Task<core::RestResult> dpNoRecord()
{
    // co_return makes this a coroutine, so the failure comes as a task just like the answer of a
    // real request and the page awaits both in the same way. The message is looked up at each
    // call.
    co_return core::RestResult::failure(core::Lang::txt(QStringLiteral("kayit_bulunamadi")));
}

QString dpPlan()
{
    return QString(path::plan);
}

} // namespace

QCoro::Task<core::RestResult> DiyetisyenProfilPlanApi::profilPlanlari(QString memberId)
{
    if (core::idMissing(memberId))
        return dpNoRecord();
    return get(dpPlan(), core::withId(QStringLiteral("profil-planlar/"), memberId));
}

QCoro::Task<core::RestResult> DiyetisyenProfilPlanApi::profilPlanDetay(QString planId)
{
    if (core::idMissing(planId))
        return dpNoRecord();
    return get(dpPlan(), core::withId(QStringLiteral("profil-plan/"), planId));
}

QCoro::Task<core::RestResult> DiyetisyenProfilPlanApi::profilPlanHazirla(QString memberId)
{
    if (core::idMissing(memberId))
        return dpNoRecord();
    return get(dpPlan(), core::withId(QStringLiteral("profil-yeni-plan-hazirla/"), memberId));
}

QCoro::Task<core::RestResult>
DiyetisyenProfilPlanApi::profilPlanOlustur(core::OrderedJsonObject body)
{
    // The body goes on as the caller built it: no key is added or checked here. It is moved, so
    // the parameter must not be read after this line.
    return postOrdered(dpPlan(), QStringLiteral("profil-yeni-plan-kaydet"), std::move(body));
}

QCoro::Task<core::RestResult>
DiyetisyenProfilPlanApi::profilPlanGuncelle(core::OrderedJsonObject body, QString planId)
{
    if (core::idMissing(planId))
        return dpNoRecord();
    // The body is moved on only when the request is made; with a missing planId it is dropped
    // unsent.
    return patchOrdered(dpPlan(), core::withId(QStringLiteral("profil-plan-guncelle/"), planId),
                        std::move(body));
}

// planId and foodId are body fields, so the endpoint stays the same whatever they hold and no id
// test is made. Both are QString and foodId comes first: swapped arguments still compile.
QCoro::Task<core::RestResult> DiyetisyenProfilPlanApi::planBesinEkle(QJsonArray definedItems,
                                                                     QString foodId, QString planId)
{
    return post(dpPlan(), QStringLiteral("profil-plan-besin-ekle"),
                QJsonObject{{QStringLiteral("planId"), planId},
                            {QStringLiteral("foodId"), foodId},
                            {QStringLiteral("definedItems"), definedItems}});
}

QCoro::Task<core::RestResult> DiyetisyenProfilPlanApi::planBesinGuncelle(QJsonArray definedItems)
{
    return patch(dpPlan(), QStringLiteral("profil-plan-besin-guncelle"),
                 QJsonObject{{QStringLiteral("definedItems"), definedItems}});
}

QCoro::Task<core::RestResult> DiyetisyenProfilPlanApi::planBesinSil(QStringList itemIds)
{
    core::WireQuery query;
    // One pair per id under the same key, which a QJsonObject could not hold. The ids "a" and "b"
    // give two itemIdList entries in list order; an empty list adds none and the request is still
    // made.
    for (const QString &id : itemIds)
        query.append({QStringLiteral("itemIdList"), id});
    return del(dpPlan(), core::withQuery(QStringLiteral("profil-plan-besin-cikart"), query));
}

QCoro::Task<core::RestResult> DiyetisyenProfilPlanApi::planGrupEkle(QString planId)
{
    // A default QString becomes an empty JSON string, so grupAdi is present as "" and not as null.
    return post(
        dpPlan(), QStringLiteral("profil-plan-grup-ekle"),
        QJsonObject{{QStringLiteral("planId"), planId}, {QStringLiteral("grupAdi"), QString()}});
}

QCoro::Task<core::RestResult> DiyetisyenProfilPlanApi::oncesineGunEkle(QString groupId,
                                                                       QString planId, int sira)
{
    // sira is passed on unchanged. The endpoint alone tells this call from sonrakinaGunEkle, whose
    // body has the same keys.
    return post(dpPlan(), QStringLiteral("profil-plan-oncesine-grup-ekle"),
                QJsonObject{{QStringLiteral("planId"), planId},
                            {QStringLiteral("groupId"), groupId},
                            {QStringLiteral("sira"), sira}});
}

QCoro::Task<core::RestResult> DiyetisyenProfilPlanApi::sonrakinaGunEkle(QString groupId,
                                                                        QString planId, int sira)
{
    return post(dpPlan(), QStringLiteral("profil-plan-sonrasina-grup-ekle"),
                QJsonObject{{QStringLiteral("planId"), planId},
                            {QStringLiteral("groupId"), groupId},
                            {QStringLiteral("sira"), sira}});
}

QCoro::Task<core::RestResult> DiyetisyenProfilPlanApi::planGrubuSil(QString groupId, QString planId)
{
    // Unlike profilPlanIptal, which puts its id in the path, this call names the group by key and
    // value pairs, so neither id is tested first.
    return del(
        dpPlan(), QStringLiteral("profil-plan-grup-sil"),
        QJsonObject{{QStringLiteral("planId"), planId}, {QStringLiteral("groupId"), groupId}});
}

QCoro::Task<core::RestResult> DiyetisyenProfilPlanApi::profilPlanIptal(QString planId)
{
    if (core::idMissing(planId))
        return dpNoRecord();
    return del(dpPlan(), core::withId(QStringLiteral("profil-plan-iptal/"), planId));
}

QCoro::Task<core::RestResult> DiyetisyenProfilPlanApi::profilPlanTamamlaHazirla(QString planId)
{
    if (core::idMissing(planId))
        return dpNoRecord();
    return get(dpPlan(), core::withId(QStringLiteral("profil-plan-tamamla-hazirla/"), planId));
}

QCoro::Task<core::RestResult>
DiyetisyenProfilPlanApi::profilPlanTamamla(QString kilo, QString mesaj, QString olcumId,
                                           QString planId, double puan)
{
    if (core::idMissing(planId))
        return dpNoRecord();
    // Only planId is tested, being the one id in the path; olcumId, mesaj and kilo go into the
    // body even when empty. kilo stays text while puan is a JSON number, so a change of either
    // parameter type changes what goes over the wire. The four strings stand side by side in the
    // signature and the compiler cannot tell them apart.
    return post(dpPlan(), core::withId(QStringLiteral("profil-plan-tamamla/"), planId),
                QJsonObject{{QStringLiteral("olcumId"), olcumId},
                            {QStringLiteral("mesaj"), mesaj},
                            {QStringLiteral("kilo"), kilo},
                            {QStringLiteral("puan"), puan}});
}

QCoro::Task<core::RestResult> DiyetisyenProfilPlanApi::profilPlanBaslamaDegistir(QString planId,
                                                                                 QString startDate)
{
    if (core::idMissing(planId))
        return dpNoRecord();
    // startDate is sent as the text given, neither parsed nor checked here, so its format is up to
    // the caller.
    return patch(dpPlan(),
                 core::withId(QStringLiteral("profil-plan-baslama-tarih-degistir/"), planId),
                 QJsonObject{{QStringLiteral("startDate"), startDate}});
}

QCoro::Task<core::RestResult> VucutOlcumleriProvider::getOlcumler(QString memberId)
{
    if (core::idMissing(memberId))
        return dpNoRecord();
    return get(QString(path::diyetisyen), core::withId(QStringLiteral("olcum/list/"), memberId));
}

QCoro::Task<core::RestResult> VucutOlcumleriProvider::addOlcum(QString memberId, QJsonObject body)
{
    if (core::idMissing(memberId))
        return dpNoRecord();
    return post(QString(path::diyetisyen), core::withId(QStringLiteral("olcum/ekle/"), memberId),
                std::move(body));
}

QCoro::Task<core::RestResult> VucutOlcumleriProvider::updateOlcum(QString olcumId, QJsonObject body)
{
    if (core::idMissing(olcumId))
        return dpNoRecord();
    // The path names the measurement, not the member: this takes an olcumId where addOlcum takes a
    // memberId, and both are plain QString.
    return put(QString(path::diyetisyen), core::withId(QStringLiteral("olcum/guncelle/"), olcumId),
               std::move(body));
}

QCoro::Task<core::RestResult> VucutOlcumleriProvider::deleteOlcum(QString olcumId)
{
    if (core::idMissing(olcumId))
        return dpNoRecord();
    return del(QString(path::diyetisyen), core::withId(QStringLiteral("olcum/sil/"), olcumId));
}

} // namespace diyetisyen
