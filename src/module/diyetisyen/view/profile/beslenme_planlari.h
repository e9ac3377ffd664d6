#pragma once

// `BeslenmePlanlari`: a member's nutrition plans in three tabs (active, history, cancelled), a
// card per plan that opens its detail page, and the button for a new plan. The list reloads
// after a detail page or the creation form closes; of overlapping loads the latest wins, and
// the shown plans stay until it answers.

#include "core/async/latest_request.h"
#include "core/model/server_record.h"
#include "module/diyetisyen/api/diyetisyen_plan_api.h"
#include "module/diyetisyen/model/plan_rules.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace diyetisyen {

class BeslenmePlanlari final : public QWidget
{
    Q_OBJECT
public:
    explicit BeslenmePlanlari(core::ServerRecord member, QWidget *parent = nullptr);

    const PlanTabs &plans() const { return m_plans; }
    bool isLoading() const { return m_loading; }
    int selectedTab() const { return m_tab; }
    void selectTab(int tab);
    QList<QWidget *> cards() const { return m_cards; }
    QWidget *addButton() const { return m_add; }
    QWidget *emptyView() const { return m_empty; }
    QList<QWidget *> tabButtons() const { return m_tabButtons; }

    QCoro::Task<> load();
    //! Opens the creation form and reloads when it closes.
    QCoro::Task<> openCreation();
    //! Opens the plan of `card` on its detail page and reloads when it closes.
    QCoro::Task<> openPlan(QString planId);

private:
    void rebuild();
    QWidget *planCard(const core::ServerRecord &plan);

    core::ServerRecord m_member;
    DiyetisyenProfilPlanApi m_api;
    core::LatestRequest m_loads;
    PlanTabs m_plans;
    bool m_loading = true;
    int m_tab = 0;
    QVBoxLayout *m_layout;
    QWidget *m_body = nullptr;
    QList<QWidget *> m_cards;
    QList<QWidget *> m_tabButtons;
    QWidget *m_add = nullptr;
    QWidget *m_empty = nullptr;
};

} // namespace diyetisyen
