#pragma once

// The read-only parts of the plan detail page, built afresh from the page state at each
// change: the info tab and the sidebar (summary, the chosen day's and the plan's totals, the
// actions).

#include <QColor>
#include <QString>
#include <functional>

class QWidget;

namespace diyetisyen {

class PlanDetayState;

//! Tab 0: personal data, health conditions, diet, activity, preferences, notes.
QWidget *planInfoTab(const PlanDetayState &state);

struct PlanSidebarActions
{
    std::function<void()> edit;
    std::function<void()> cancel;
    std::function<void()> complete;
    std::function<void()> startDate;
    std::function<void()> print;
};
//! The sidebar of a loaded plan.
QWidget *planSidebar(PlanDetayState &state, const PlanSidebarActions &actions);

//! A small card: a bold title with an icon in `color`, then `content`.
QWidget *planCard(const QString &title, const QString &icon, const QColor &color, QWidget *content);

} // namespace diyetisyen
