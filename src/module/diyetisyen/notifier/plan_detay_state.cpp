#include "module/diyetisyen/notifier/plan_detay_state.h"

#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "page/message_dialog.h"

#include <QFutureWatcher>
#include <QJsonArray>
#include <QPointer>
#include <QtConcurrentRun>
#include <tuple>

Q_LOGGING_CATEGORY(lcDiyetisyenPlan, "stravon.diyetisyen.plan")

namespace diyetisyen {

using core::Lang;

namespace {

QList<QJsonObject> pdObjects(const QJsonValue &list)
{
    QList<QJsonObject> objects;
    const QJsonArray array = list.toArray();
    objects.reserve(array.size());
    for (const QJsonValue entry : array) {
        if (entry.isObject())
            objects.append(entry.toObject());
    }
    return objects;
}

std::optional<QJsonObject> pdRecord(const QJsonValue &value)
{
    return value.isObject() ? std::optional<QJsonObject>(value.toObject()) : std::nullopt;
}

QString pdId(const QJsonObject &record)
{
    return record.value(QStringLiteral("objectId")).toString();
}

enum PdChange { PdAdd, PdBefore, PdAfter, PdDelete };

} // namespace

PlanDetayState::PlanDetayState(QString planId, QObject *parent)
    : QObject(parent)
    , m_planId(std::move(planId))
{}

const QJsonObject *PlanDetayState::selectedGroup() const
{
    const int index = selectedGroupIndex();
    return index < 0 ? nullptr : &m_groups.at(index);
}

int PlanDetayState::selectedGroupIndex() const
{
    if (m_selectedGroupId.isNull())
        return -1;
    for (int i = 0; i < m_groups.size(); ++i) {
        if (pdId(m_groups.at(i)) == m_selectedGroupId)
            return i;
    }
    return -1;
}

void PlanDetayState::selectGroup(const QString &groupId)
{
    m_selectedGroupId = groupId;
    computeGroupTotals();
    emit changed();
}

void PlanDetayState::selectTab(int tab)
{
    m_tab = tab;
    emit changed();
}

void PlanDetayState::toggleExpanded(const QString &itemId)
{
    if (!m_expanded.remove(itemId))
        m_expanded.insert(itemId);
    emit changed();
}

void PlanDetayState::toggleGroupDetails()
{
    m_showGroupDetails = !m_showGroupDetails;
    emit changed();
}

void PlanDetayState::togglePlanDetails()
{
    m_showPlanDetails = !m_showPlanDetails;
    emit changed();
}

void PlanDetayState::setLoading(bool loading)
{
    m_loading = loading;
    emit changed();
}

void PlanDetayState::takePlanTotals() const
{
    if (!m_planTotals.isValid())
        return;
    std::tie(m_planTarget, m_planActual) = m_planTotals.result();
    m_planTotals = {};
}

const PlanAnalysis &PlanDetayState::analysis() const
{
    if (m_analysisWork.isValid()) {
        m_analysis = m_analysisWork.result();
        m_analysisWork = {};
    }
    return m_analysis;
}

void PlanDetayState::computeGroupTotals()
{
    const QJsonObject *group = selectedGroup();
    if (!group) {
        m_groupTarget = {};
        m_groupActual = {};
        return;
    }
    std::tie(m_groupTarget, m_groupActual) = plannedAndConsumed(m_itemsByGroup.value(pdId(*group)));
}

QCoro::Task<> PlanDetayState::load()
{
    const quint64 request = m_loads.next();
    QPointer<PlanDetayState> self(this);
    const QString id = m_planId;
    QCoro::Task<core::CallOutcome> waiting = core::awaitLatestCall(
        this, m_loads, request, [this, id] { return m_api.profilPlanDetay(id); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!self || !outcome.latest)
        co_return;
    if (!outcome.ok()) {
        m_loading = false;
        m_error = outcome.failureNotice();
        emit changed();
        co_return;
    }
    applyDetail(outcome.result.result.toObject());
}

void PlanDetayState::applyDetail(const QJsonObject &result)
{
    // A long plan's totals walk thousands of items: a worker sums them, from the reply's own
    // list and before anything else is read here, so that the sum runs beside the rest of this
    // reading. The sums are the same as summed here, in the same order.
    m_planTotals = QtConcurrent::run([items = result.value(QStringLiteral("items"))] {
        return plannedAndConsumed(pdObjects(items));
    });
    m_plan = pdRecord(result.value(QStringLiteral("plan")));
    const QJsonObject plan = m_plan.value_or(QJsonObject());
    m_removed = plan.value(QStringLiteral("remove")).toBool(false);
    m_completed = plan.value(QStringLiteral("isComplated")).toBool(false);
    m_daily = plan.value(QStringLiteral("gunlukPlan")).toBool(false);
    m_groups = pdObjects(result.value(QStringLiteral("planGroups")));
    m_ogunler = pdObjects(result.value(QStringLiteral("ogunler")));
    m_items = pdObjects(result.value(QStringLiteral("items")));
    // Each day's items once per load: a day switch and its totals read only that day's.
    m_itemsByGroup.clear();
    // The server sends a day's items together: the day's list is looked up again only when the
    // day changes.
    QString lastGroup;
    QList<QJsonObject> *lastItems = nullptr;
    for (const QJsonObject &item : std::as_const(m_items)) {
        const auto found = item.constFind(QLatin1StringView("groupId"));
        QString group = found != item.constEnd() ? found->toString() : QString();
        if (!lastItems || group != lastGroup) {
            lastItems = &m_itemsByGroup[group];
            lastGroup = std::move(group);
        }
        lastItems->append(item);
    }
    m_baslama = pdRecord(result.value(QStringLiteral("baslamaOlcum")));
    m_bitis = pdRecord(result.value(QStringLiteral("bitisOlcum")));
    // The chosen day is kept by its identifier and read from this load, so an insertion next
    // to it sends the day's present position.
    if (selectedGroupIndex() < 0)
        m_selectedGroupId = m_groups.isEmpty() ? QString() : pdId(m_groups.first());
    if (!m_plan)
        m_selectedGroupId.clear();
    // The analysis tab's counts walk the same items; they are ready when the tab is chosen.
    m_analysisWork = QtConcurrent::run(
        [items = m_items, groups = m_groups] { return planAnalysis(items, groups); });
    computeGroupTotals();
    m_loadedOnce = true;
    // The page shows the load once the plan's totals are summed: built before, its sidebar
    // waited for them, holding the interface thread for the rest of the sum. Meanwhile what was
    // shown stays (the spinner of a first load).
    const quint64 applied = ++m_applied;
    using Totals = std::pair<NutrientTotals, NutrientTotals>;
    auto *summed = new QFutureWatcher<Totals>(this);
    connect(summed, &QFutureWatcher<Totals>::finished, this, [this, summed, applied] {
        summed->deleteLater();
        // A later load shows itself once its own totals are in.
        if (applied != m_applied)
            return;
        m_loading = false;
        emit changed();
    });
    summed->setFuture(m_planTotals);
}

QCoro::Task<bool> PlanDetayState::addDay()
{
    return dayChange(PdAdd);
}

QCoro::Task<bool> PlanDetayState::insertDayBefore()
{
    return dayChange(PdBefore);
}

QCoro::Task<bool> PlanDetayState::insertDayAfter()
{
    return dayChange(PdAfter);
}

QCoro::Task<bool> PlanDetayState::deleteDay()
{
    return dayChange(PdDelete);
}

QCoro::Task<bool> PlanDetayState::dayChange(int which)
{
    const QJsonObject *group = selectedGroup();
    if (which != PdAdd && !group)
        co_return false;
    const QString groupId = group ? pdId(*group) : QString();
    const int sira = group ? group->value(QStringLiteral("sira")).toInt(1) : 1;
    const QString planId = m_planId;
    QPointer<PlanDetayState> self(this);
    setLoading(true);
    QCoro::Task<core::CallOutcome> waiting = core::awaitCall(
        this, [this, which, groupId, planId, sira]() -> QCoro::Task<core::RestResult> {
            switch (which) {
            case PdBefore:
                return m_api.oncesineGunEkle(groupId, planId, sira);
            case PdAfter:
                return m_api.sonrakinaGunEkle(groupId, planId, sira);
            case PdDelete:
                return m_api.planGrubuSil(groupId, planId);
            default:
                return m_api.planGrupEkle(planId);
            }
        });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!self)
        co_return outcome.ok();
    if (!outcome.ok()) {
        core::MessageDialog::show(outcome.failureNotice());
        setLoading(false);
        co_return false;
    }
    core::MessageDialog::show(Lang::txt(which == PdDelete ? QStringLiteral("gun_silindi")
                                                          : QStringLiteral("gun_eklendi")),
                              core::MessageDialogType::success);
    QCoro::Task<> reloading = load();
    co_await std::move(reloading);
    co_return true;
}

QCoro::Task<bool> PlanDetayState::cancelPlan()
{
    QPointer<PlanDetayState> self(this);
    const QString planId = m_planId;
    setLoading(true);
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitCall(this, [this, planId] { return m_api.profilPlanIptal(planId); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!outcome.ok()) {
        core::MessageDialog::show(outcome.failureNotice());
        if (self)
            setLoading(false);
        co_return false;
    }
    core::MessageDialog::show(Lang::txt(QStringLiteral("plan_iptal_edildi")),
                              core::MessageDialogType::success);
    co_return true;
}

} // namespace diyetisyen
