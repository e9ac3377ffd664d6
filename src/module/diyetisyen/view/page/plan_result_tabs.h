#pragma once

// The analysis tab (how far the member followed the plan: counts, the consumption pie, planned
// against consumed calories and macros per day, the foods not eaten) and the results tab of a
// completed plan (score, end weight, note, start against end measurement), built from the
// page state with the toolkit's chart kit.

class QWidget;

namespace diyetisyen {

class PlanDetayState;

QWidget *planAnalysisTab(const PlanDetayState &state);
QWidget *planResultsTab(const PlanDetayState &state);

} // namespace diyetisyen
