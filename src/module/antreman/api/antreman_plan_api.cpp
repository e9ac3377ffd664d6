/*
 * Builds and sends the requests that read, create, change, copy and delete training plans. The
 * editing client picks its module path once, in its constructor, and uses it for every later call,
 * so the same methods serve member plans and templates; the other two clients have a fixed path
 * each. A method that needs ids in its path tests them all first and returns planMissingId() if
 * one is missing, then builds the endpoint and body and awaits the request. The helpers at the top
 * keep bodies, two-id paths and paging alike across the methods.
 */
#include "module/antreman/api/antreman_plan_api.h"

#include "core/api/wire_query.h"
#include "core/i18n/lang.h"

namespace antreman {

namespace {

// Returns a complete failed result, so a caller can co_return it directly without wrapping a
// message.
core::RestResult planMissingId()
{
    return core::RestResult::failure(core::Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
}

// Shared by the methods that create, rename or copy something, so the name is sent under the same
// key in each. The name is neither trimmed nor tested for being empty.
core::OrderedJsonObject planNameBody(const QString &name)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), name);
    return body;
}

// Joins the two ids with a slash, the inner withId placing the first and the outer one the second:
// "plan-grup-hareketleri/" with "p1" and "g2" gives "plan-grup-hareketleri/p1/g2". Both are plain
// strings, so the compiler will not notice if plan and group are swapped; callers pass the plan
// first.
QString planTwoIds(const QString &prefix, const QString &first, const QString &second)
{
    return core::withId(core::withId(prefix, first) + QLatin1Char('/'), second);
}

// The parameters come as limit, skip but go out as skip, limit. Both are qint64, so a swapped call
// would still compile: limit 30 and skip 60 must give skip=60, limit=30.
core::WireQuery planPageQuery(qint64 limit, qint64 skip)
{
    return {{QStringLiteral("skip"), QString::number(skip)},
            {QStringLiteral("limit"), QString::number(limit)}};
}

} // namespace

// The comparison is exact and case-sensitive, so "Profil" or an empty mode selects the template
// path. The choice is made once; editing the other kind of plan takes another object.
AntremanDuzenlemeApi::AntremanDuzenlemeApi(const QString &mode)
    : m_moduleName(mode == kModeProfil ? QStringLiteral("antreman/profil")
                                       : QStringLiteral("antreman/sablon"))
{}

QCoro::Task<core::RestResult> AntremanDuzenlemeApi::getPlanInfo(QString planId)
{
    if (core::idMissing(planId))
        co_return planMissingId();
    co_return co_await get(m_moduleName, core::withId(QStringLiteral("antreman-plani/"), planId));
}

QCoro::Task<core::RestResult> AntremanDuzenlemeApi::getWorkoutGroups(QString planId)
{
    if (core::idMissing(planId))
        co_return planMissingId();
    co_return co_await get(m_moduleName, core::withId(QStringLiteral("plan-gruplari/"), planId));
}

QCoro::Task<core::RestResult> AntremanDuzenlemeApi::getGrupHareketleri(QString planId,
                                                                       QString groupId)
{
    // Both ids are tested before the path is built, since an empty one would leave a gap between
    // the slashes and the address would no longer name a group within a plan.
    if (core::idMissing(planId) || core::idMissing(groupId))
        co_return planMissingId();
    co_return co_await get(m_moduleName,
                           planTwoIds(QStringLiteral("plan-grup-hareketleri/"), planId, groupId));
}

QCoro::Task<core::RestResult> AntremanDuzenlemeApi::createWorkoutGroup(QString planId, QString name)
{
    if (core::idMissing(planId))
        co_return planMissingId();
    core::OrderedJsonObject body = planNameBody(name);
    co_return co_await postOrdered(
        m_moduleName, core::withId(QStringLiteral("plan-grup-olustur/"), planId), std::move(body));
}

QCoro::Task<core::RestResult> AntremanDuzenlemeApi::addExerciseToGroup(QString planId,
                                                                       QString groupId,
                                                                       core::OrderedJsonObject body)
{
    // The test comes before the body is moved into the request, so a missing id ends the call with
    // nothing sent.
    if (core::idMissing(planId) || core::idMissing(groupId))
        co_return planMissingId();
    co_return co_await postOrdered(
        m_moduleName, planTwoIds(QStringLiteral("plan-grup-hareket-ekle/"), planId, groupId),
        std::move(body));
}

QCoro::Task<core::RestResult> AntremanDuzenlemeApi::updateExercise(QString rowId,
                                                                   core::OrderedJsonObject body)
{
    // A row is addressed by its own id alone, here and in deleteExercise; only adding a row needs
    // the plan and the group.
    if (core::idMissing(rowId))
        co_return planMissingId();
    co_return co_await patchOrdered(
        m_moduleName, core::withId(QStringLiteral("plan-grup-hareket-guncelle/"), rowId),
        std::move(body));
}

// The path holds no id, so there is nothing to test: which rows move, and where to, has to be told
// entirely by the body.
QCoro::Task<core::RestResult>
AntremanDuzenlemeApi::updateExerciseOrder(core::OrderedJsonObject rows)
{
    co_return co_await postOrdered(m_moduleName, QStringLiteral("plan-grup-hareket-sira-guncelle"),
                                   std::move(rows));
}

QCoro::Task<core::RestResult> AntremanDuzenlemeApi::deleteExercise(QString rowId)
{
    if (core::idMissing(rowId))
        co_return planMissingId();
    co_return co_await del(m_moduleName,
                           core::withId(QStringLiteral("plan-grup-hareket-sil/"), rowId));
}

QCoro::Task<core::RestResult> AntremanDuzenlemeApi::deleteWorkoutGroup(QString groupId)
{
    if (core::idMissing(groupId))
        co_return planMissingId();
    co_return co_await del(m_moduleName, core::withId(QStringLiteral("plan-grup-sil/"), groupId));
}

QCoro::Task<core::RestResult> AntremanDuzenlemeApi::updateGroupName(QString groupId, QString name)
{
    // Renaming and deleting a group need only the group's id, while copying it also needs the
    // plan's id in the path.
    if (core::idMissing(groupId))
        co_return planMissingId();
    core::OrderedJsonObject body = planNameBody(name);
    co_return co_await patchOrdered(m_moduleName,
                                    core::withId(QStringLiteral("plan-grup-ad-degistir/"), groupId),
                                    std::move(body));
}

QCoro::Task<core::RestResult> AntremanDuzenlemeApi::planGrupKopyala(QString planId, QString groupId,
                                                                    QString name)
{
    if (core::idMissing(planId) || core::idMissing(groupId))
        co_return planMissingId();
    // The body holds only the name for the copy; the group to be copied is given by the path.
    core::OrderedJsonObject body = planNameBody(name);
    co_return co_await postOrdered(
        m_moduleName, planTwoIds(QStringLiteral("plan-grup-kopyala/"), planId, groupId),
        std::move(body));
}

QCoro::Task<core::RestResult> AntremanDuzenlemeApi::planGuncelle(QString planId,
                                                                 core::OrderedJsonObject body)
{
    if (core::idMissing(planId))
        co_return planMissingId();
    co_return co_await patchOrdered(
        m_moduleName, core::withId(QStringLiteral("plan-guncelle/"), planId), std::move(body));
}

QCoro::Task<core::RestResult> AntremanDuzenlemeApi::planSil(QString planId)
{
    if (core::idMissing(planId))
        co_return planMissingId();
    co_return co_await del(m_moduleName, core::withId(QStringLiteral("plan-sil/"), planId));
}

QCoro::Task<core::RestResult> AntremanDuzenlemeApi::planKopyala(QString planId, QString name,
                                                                std::optional<QString> type)
{
    if (core::idMissing(planId))
        co_return planMissingId();
    core::OrderedJsonObject body = planNameBody(name);
    // Both arms are made QJsonValue so that the conditional has one type and an absent type
    // becomes an explicit JSON null. Copying with only the name "B" sends
    // {"name":"B","type":null}.
    body.insert(QStringLiteral("type"), type ? QJsonValue(*type) : QJsonValue(QJsonValue::Null));
    co_return co_await postOrdered(
        m_moduleName, core::withId(QStringLiteral("plan-kopyala/"), planId), std::move(body));
}

QString AntremanProfilePlanApi::modulePath()
{
    return QStringLiteral("antreman/profil");
}

QCoro::Task<core::RestResult> AntremanProfilePlanApi::getAntremanPlnalari(QString memberId)
{
    if (core::idMissing(memberId))
        co_return planMissingId();
    co_return co_await get(modulePath(),
                           core::withId(QStringLiteral("antreman-planlari/"), memberId));
}

QCoro::Task<core::RestResult> AntremanProfilePlanApi::sablonPlanlar()
{
    // The template list is asked for under this class's "antreman/profil" path, not under
    // "antreman/sablon", and without a member id.
    co_return co_await get(modulePath(), QStringLiteral("sablon-planlar"));
}

QCoro::Task<core::RestResult>
AntremanProfilePlanApi::createWorkoutPlan(QString memberId, core::OrderedJsonObject body)
{
    // The member is named only by the path, so without the id the request would not say whom the
    // plan is for.
    if (core::idMissing(memberId))
        co_return planMissingId();
    co_return co_await postOrdered(
        modulePath(), core::withId(QStringLiteral("plan-olustur/"), memberId), std::move(body));
}

QString AntremanSablonPlanApi::modulePath()
{
    return QStringLiteral("antreman/sablon");
}

// Paging is left to the caller: limit and skip are passed on without a range check, and the next
// page is asked for by raising skip by limit. mobilSablonlar works the same way on its own
// endpoint.
QCoro::Task<core::RestResult> AntremanSablonPlanApi::ozelSablonlar(qint64 limit, qint64 skip)
{
    co_return co_await get(modulePath(), core::withQuery(QStringLiteral("ozel-antreman-planlari"),
                                                         planPageQuery(limit, skip)));
}

QCoro::Task<core::RestResult> AntremanSablonPlanApi::mobilSablonlar(qint64 limit, qint64 skip)
{
    co_return co_await get(modulePath(), core::withQuery(QStringLiteral("mobil-antreman-planlari"),
                                                         planPageQuery(limit, skip)));
}

QCoro::Task<core::RestResult>
AntremanSablonPlanApi::createOzelSablonPlan(core::OrderedJsonObject body)
{
    // The same word as in createWorkoutPlan, but under "antreman/sablon" and with no id after it,
    // as a template has no member.
    co_return co_await postOrdered(modulePath(), QStringLiteral("plan-olustur"), std::move(body));
}

QCoro::Task<core::RestResult>
AntremanSablonPlanApi::createMobilSablonPlan(core::OrderedJsonObject body)
{
    co_return co_await postOrdered(modulePath(), QStringLiteral("mobil-plan-olustur"),
                                   std::move(body));
}

} // namespace antreman
