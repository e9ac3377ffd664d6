#pragma once

// What the benches of report pages share: waiting for a query to end and the branch state of a
// club's every branch.

#include "report/notifier/report_notifier.h"
#include "widget/branch/branch_notifier.h"
#include "widget_bench.h"

#include <optional>

namespace benchsupport {

//! Turns the event loop until the report's query has ended (ready and no longer loading), for
//! `limitMs` at the most; whether it did.
inline bool settleReport(report::ReportNotifier &engine, int limitMs = 600'000)
{
    return spinUntil([&engine] { return engine.ready && !engine.loading; }, limitMs);
}

//! No branch listed and none chosen: a report page over it asks for every branch.
inline void everyBranch(widget::BranchNotifier &branches)
{
    branches.setTesisler({});
    branches.presetTesis(std::nullopt);
}

} // namespace benchsupport
