#pragma once

// The training module's three server clients, one per module path: "antreman" (dashboard
// counts, muscle groups, exercises, the exercise update), "antreman/rapor" (the plan reports)
// and "antreman/antrenor" (a trainer's branches). Every operation hands the request layer's
// result back unchanged, successful or not; none logs or throws. Queries go out in the order
// listed, inside the endpoint. An identifier that would go into a path and is empty sends
// nothing and fails. A call in flight does not need the object to stay alive.

#include "core/api/api_request.h"
#include "core/model/ordered_json.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <optional>

namespace antreman {

class AntremanApi : public core::ApiRequest
{
public:
    //! GET "home-page" ?branch (bare when no branch is selected).
    QCoro::Task<core::RestResult> getAntremanHome(std::optional<QString> branch);
    QCoro::Task<core::RestResult> getKasGruplari();
    //! POST "kas-grubu-ekle" {"name"}.
    QCoro::Task<core::RestResult> kasGrubuEkle(QString name);
    //! PATCH "kas-grubu-guncelle/<id>" {"name"}.
    QCoro::Task<core::RestResult> kasGrubuGuncelle(QString id, QString name);
    QCoro::Task<core::RestResult> kasGrubuSil(QString id);
    //! The group's system exercises (the library).
    QCoro::Task<core::RestResult> sistemHareketler(QString groupId);
    //! The group's exercises (the plan editor's picker).
    QCoro::Task<core::RestResult> getKasGrubuHareketleri(QString groupId);
    //! GET "hareket-ara" ?str.
    QCoro::Task<core::RestResult> hareketAra(QString text);
    QCoro::Task<core::RestResult> hareketEkle(core::OrderedJsonObject exercise);
    QCoro::Task<core::RestResult> hareketGuncelle(QString id, core::OrderedJsonObject exercise);
    //! GET "update-antremanlar".
    QCoro::Task<core::RestResult> hareketDbGuncelle();

    static QString modulePath();
};

//! The paging and filters of one plan report query.
struct RaporQuery
{
    qint64 limit = 30;
    qint64 skip = 0;
    //! One branch id or a JSON list of ids, as the report's branch filter gives it.
    std::optional<QString> branch{};
    std::optional<QDateTime> startDate{};
    std::optional<QDateTime> expiryDate{};
};

class AntremanRaporApi : public core::ApiRequest
{
public:
    //! GET "hic-plan-almamislar" ?skip&limit[&branch].
    QCoro::Task<core::RestResult> getHicPlanAlmamislar(RaporQuery query);
    //! GET "plani-bitenler" ?skip&limit[&branch].
    QCoro::Task<core::RestResult> getPlaniBitenler(RaporQuery query);
    //! GET "son-verilen-planlar" ?skip&limit[&startDate][&expiryDate][&branch].
    QCoro::Task<core::RestResult> getSonVerilenPlanlar(RaporQuery query);

    static QString modulePath();
};

class AntrenorApi : public core::ApiRequest
{
public:
    //! POST "sube-ekle" {"userId", "branchId"}.
    QCoro::Task<core::RestResult> antrenorSubeEkle(QString userId, QString branchId);
    //! DELETE "sube-sil" ?userId&branchId.
    QCoro::Task<core::RestResult> antrenorSubeSil(QString userId, QString branchId);

    static QString modulePath();
};

//! A report query's text of a date: local time, milliseconds, no zone.
QString raporDateText(const QDateTime &value);

} // namespace antreman
