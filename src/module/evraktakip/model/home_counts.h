#pragma once

// The home page's three report totals: each is asked on its own and fails on its own.

#include "core/model/rest_result.h"

#include <QString>
#include <optional>

namespace evraktakip {

//! One counter of the home page.
struct HomeCount
{
    enum class State { loading, loaded, failed };
    State state = State::loading;
    qint64 total = 0;
    //! Why it failed, for the retry's tooltip.
    QString failure;
};

//! The reply of a report asked for its total: "totalCount" of its result map, a whole number
//! (0 when missing); a reply without success, or a total that is no whole number, fails.
HomeCount homeCountOf(const core::RestResult &reply);
//! What the counter shows: "0" while loading, the total once loaded, "-" when it failed.
QString homeCountText(const HomeCount &count);

} // namespace evraktakip
