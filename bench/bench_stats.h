#pragma once

// Figures shared by the benchmarks.

#include <algorithm>
#include <chrono>
#include <vector>

namespace benchsupport {

//! Milliseconds since `since`.
inline double elapsedMs(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
        .count();
}

//! The median of per-run times (0 for none). Ratios take the two sides' medians from runs that
//! took turns in one benchmark, so that drift of the machine falls on both alike.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace benchsupport
