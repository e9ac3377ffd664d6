#pragma once

// `PlanDetayState`: the one owner of a loaded nutrition plan on its detail page. The tabs, the
// day bar and the sidebar rebuild from it; every change they make ends in a full reload. The
// totals are worked out once per load (and per chosen day), never while painting.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "module/diyetisyen/api/diyetisyen_plan_api.h"
#include "module/diyetisyen/model/plan_rules.h"
#include "module/diyetisyen/model/plan_work.h"

#include <QCoroTask>
#include <QFuture>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QSet>
#include <QString>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcDiyetisyenPlan)

namespace diyetisyen {

class PlanDetayState final : public QObject
{
    Q_OBJECT
public:
    enum Tab { InfoTab = 0, ContentTab = 1, AnalysisTab = 2, ResultsTab = 3 };

    explicit PlanDetayState(QString planId, QObject *parent = nullptr);

    const QString &planId() const { return m_planId; }
    const std::optional<QJsonObject> &plan() const { return m_plan; }
    const QList<QJsonObject> &planGroups() const { return m_groups; }
    const QList<QJsonObject> &ogunler() const { return m_ogunler; }
    const QList<QJsonObject> &items() const { return m_items; }
    //! The items of one day group, in the plan's order (kept per load).
    QList<QJsonObject> itemsOfGroup(const QString &groupId) const
    {
        return m_itemsByGroup.value(groupId);
    }
    const std::optional<QJsonObject> &baslamaOlcum() const { return m_baslama; }
    const std::optional<QJsonObject> &bitisOlcum() const { return m_bitis; }
    bool isLoading() const { return m_loading; }
    bool loadedOnce() const { return m_loadedOnce; }
    const std::optional<QString> &errorMessage() const { return m_error; }
    bool isDaily() const { return m_daily; }
    bool isRemoved() const { return m_removed; }
    bool isCompleted() const { return m_completed; }
    //! Neither completed nor cancelled: days and foods may change.
    bool isOpen() const { return !m_removed && !m_completed; }

    //! The chosen day as the latest load has it; none while no day is chosen.
    const QJsonObject *selectedGroup() const;
    int selectedGroupIndex() const;
    void selectGroup(const QString &groupId);

    int selectedTab() const { return m_tab; }
    void selectTab(int tab);

    bool isExpanded(const QString &itemId) const { return m_expanded.contains(itemId); }
    const QSet<QString> &expandedItems() const { return m_expanded; }
    void toggleExpanded(const QString &itemId);
    bool showGroupDetails() const { return m_showGroupDetails; }
    bool showPlanDetails() const { return m_showPlanDetails; }
    void toggleGroupDetails();
    void togglePlanDetails();

    //! The totals of the last load: the whole plan, and the chosen day.
    //! The whole plan's totals: a worker sums them from the load while the page builds the rest.
    const NutrientTotals &planTarget() const
    {
        takePlanTotals();
        return m_planTarget;
    }
    const NutrientTotals &planActual() const
    {
        takePlanTotals();
        return m_planActual;
    }
    //! The analysis tab's figures of the last load, counted by a worker beside the totals.
    const PlanAnalysis &analysis() const;
    const NutrientTotals &groupTarget() const { return m_groupTarget; }
    const NutrientTotals &groupActual() const { return m_groupActual; }

    //! Reloads the plan; of overlapping loads only the latest is applied, and what is shown
    //! stays until it answers.
    QCoro::Task<> load();
    //! Takes a detail reply's result map as the plan on show (what a successful load does); the
    //! load ends, and `changed` is emitted, once a worker has summed the plan's totals.
    void applyDetail(const QJsonObject &result);
    //! Shows the page-wide progress until the next load or `setLoading(false)`.
    void setLoading(bool loading);

    //! The day operations (the page asks before adding and deleting): each shows its outcome
    //! and, on success, reloads.
    QCoro::Task<bool> addDay();
    QCoro::Task<bool> insertDayBefore();
    QCoro::Task<bool> insertDayAfter();
    QCoro::Task<bool> deleteDay();
    //! Cancels the plan; true when the server accepted (the page then closes).
    QCoro::Task<bool> cancelPlan();

    DiyetisyenProfilPlanApi &api() { return m_api; }

signals:
    void changed();

private:
    QCoro::Task<bool> dayChange(int which);
    void computeGroupTotals();

    QString m_planId;
    DiyetisyenProfilPlanApi m_api;
    core::LatestRequest m_loads;
    std::optional<QJsonObject> m_plan;
    QList<QJsonObject> m_groups;
    QList<QJsonObject> m_ogunler;
    QList<QJsonObject> m_items;
    QHash<QString, QList<QJsonObject>> m_itemsByGroup;
    std::optional<QJsonObject> m_baslama;
    std::optional<QJsonObject> m_bitis;
    QString m_selectedGroupId;
    int m_tab = InfoTab;
    QSet<QString> m_expanded;
    bool m_showGroupDetails = false;
    bool m_showPlanDetails = false;
    bool m_daily = false;
    bool m_removed = false;
    bool m_completed = false;
    bool m_loading = true;
    bool m_loadedOnce = false;
    //! Counts the replies taken; only the last one's totals end the load.
    quint64 m_applied = 0;
    std::optional<QString> m_error;
    //! Waits for the worker's sums of the last load, once.
    void takePlanTotals() const;
    mutable QFuture<std::pair<NutrientTotals, NutrientTotals>> m_planTotals;
    mutable NutrientTotals m_planTarget;
    mutable NutrientTotals m_planActual;
    mutable QFuture<PlanAnalysis> m_analysisWork;
    mutable PlanAnalysis m_analysis = planAnalysis({}, {});
    NutrientTotals m_groupTarget;
    NutrientTotals m_groupActual;
};

} // namespace diyetisyen
