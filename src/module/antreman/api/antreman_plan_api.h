#pragma once

// The training plan clients. `AntremanDuzenlemeApi` edits one plan, its days and rows, under
// "antreman/profil" (a member's plan) or "antreman/sablon" (a template), chosen by the editor's
// mode; `AntremanProfilePlanApi` lists and creates a member's plans; `AntremanSablonPlanApi`
// lists and creates templates. Every operation hands the request layer's result back as it came;
// an identifier bound for a path that is empty sends nothing and fails.

#include "core/api/api_request.h"
#include "core/model/ordered_json.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace antreman {

//! The editor's two modes.
inline constexpr QLatin1StringView kModeProfil{"profil"};
inline constexpr QLatin1StringView kModeSablon{"sablon"};

class AntremanDuzenlemeApi : public core::ApiRequest
{
public:
    //! "antreman/profil" for the mode "profil", "antreman/sablon" for any other.
    explicit AntremanDuzenlemeApi(const QString &mode);

    const QString &moduleName() const { return m_moduleName; }

    QCoro::Task<core::RestResult> getPlanInfo(QString planId);
    QCoro::Task<core::RestResult> getWorkoutGroups(QString planId);
    QCoro::Task<core::RestResult> getGrupHareketleri(QString planId, QString groupId);
    QCoro::Task<core::RestResult> createWorkoutGroup(QString planId, QString name);
    QCoro::Task<core::RestResult> addExerciseToGroup(QString planId, QString groupId,
                                                     core::OrderedJsonObject body);
    QCoro::Task<core::RestResult> updateExercise(QString rowId, core::OrderedJsonObject body);
    QCoro::Task<core::RestResult> updateExerciseOrder(core::OrderedJsonObject rows);
    QCoro::Task<core::RestResult> deleteExercise(QString rowId);
    QCoro::Task<core::RestResult> deleteWorkoutGroup(QString groupId);
    QCoro::Task<core::RestResult> updateGroupName(QString groupId, QString name);
    QCoro::Task<core::RestResult> planGrupKopyala(QString planId, QString groupId, QString name);
    QCoro::Task<core::RestResult> planGuncelle(QString planId, core::OrderedJsonObject body);
    QCoro::Task<core::RestResult> planSil(QString planId);
    //! "type" is sent in every case, null unless given.
    QCoro::Task<core::RestResult> planKopyala(QString planId, QString name,
                                              std::optional<QString> type = std::nullopt);

private:
    QString m_moduleName;
};

class AntremanProfilePlanApi : public core::ApiRequest
{
public:
    //! GET "antreman-planlari/<memberId>": the member's plans.
    QCoro::Task<core::RestResult> getAntremanPlnalari(QString memberId);
    //! GET "sablon-planlar": the templates a member plan may start from.
    QCoro::Task<core::RestResult> sablonPlanlar();
    //! POST "plan-olustur/<memberId>" with the creation body.
    QCoro::Task<core::RestResult> createWorkoutPlan(QString memberId, core::OrderedJsonObject body);

    static QString modulePath();
};

class AntremanSablonPlanApi : public core::ApiRequest
{
public:
    //! GET "ozel-antreman-planlari" ?skip&limit.
    QCoro::Task<core::RestResult> ozelSablonlar(qint64 limit, qint64 skip);
    //! GET "mobil-antreman-planlari" ?skip&limit.
    QCoro::Task<core::RestResult> mobilSablonlar(qint64 limit, qint64 skip);
    QCoro::Task<core::RestResult> createOzelSablonPlan(core::OrderedJsonObject body);
    QCoro::Task<core::RestResult> createMobilSablonPlan(core::OrderedJsonObject body);

    static QString modulePath();
};

} // namespace antreman
