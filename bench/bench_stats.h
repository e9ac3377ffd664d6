#pragma once

// Figures shared by the benchmarks: the two sides of a ratio measured in turns, their medians,
// and the printed verdicts against the goals.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace benchsupport {

//! Ratios of the large side against the small one stay at or under this unless a bench says.
inline constexpr double kRatioGoal = 2.0;
//! The interface thread's longest stall stays under this.
inline constexpr long long kStallGoalMs = 50;

//! What a bench's default sizes are multiplied by: STRAVON_BENCH_SCALE (a whole number, 1 when
//! unset or not a number of at least 1), so that growth can be measured at 10 and 100 times the
//! usual data: `STRAVON_BENCH_SCALE=10 bench_...`.
inline int sizeScale()
{
    static const int scale = [] {
        const char *text = std::getenv("STRAVON_BENCH_SCALE");
        const int value = text ? std::atoi(text) : 1;
        return value >= 1 ? value : 1;
    }();
    return scale;
}

//! A default size multiplied by `sizeScale()`.
inline int scaled(int size)
{
    return size * sizeScale();
}

//! A bench's size named `name`: the environment's STRAVON_BENCH_<name> when it holds a whole
//! number of at least 1 (`STRAVON_BENCH_LARGE=1000000 bench_...`), else `fallback` multiplied by
//! `sizeScale()`. scripts/bench passes the environment on, so any size can be set there.
inline int benchSize(const char *name, int fallback)
{
    const std::string variable = std::string("STRAVON_BENCH_") + name;
    if (const char *text = std::getenv(variable.c_str())) {
        const int value = std::atoi(text);
        if (value >= 1)
            return value;
    }
    return scaled(fallback);
}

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

//! The medians of a ratio's two sides.
struct SideMedians
{
    double smallMs = 0;
    double largeMs = 0;

    //! False when a side never ran (the benchmark failed or was filtered out): nothing to judge.
    bool measured() const { return smallMs > 0 && largeMs > 0; }
    double ratio() const { return largeMs / smallMs; }
};

//! How `takeTurns` reports: the counters' names, and what one side's figure is multiplied by
//! for the iteration's time (the count of operations when a side returns the time of one).
struct TurnCounters
{
    const char *small = "small_ms";
    const char *large = "large_ms";
    double perIteration = 1;
};

//! Runs `small` and then `large` once in every iteration of `state`, each returning its
//! milliseconds, so that drift of the machine falls on both sides alike. A side may skip the
//! state with an error when its result is wrong. Returns the medians, also set as counters.
inline SideMedians takeTurns(benchmark::State &state, const std::function<double()> &small,
                             const std::function<double()> &large,
                             const TurnCounters &counters = {})
{
    std::vector<double> smallTimes;
    std::vector<double> largeTimes;
    for (auto _ : state) {
        smallTimes.push_back(small());
        largeTimes.push_back(large());
        state.SetIterationTime((smallTimes.back() + largeTimes.back()) * counters.perIteration /
                               1000.0);
    }
    const SideMedians medians{median(smallTimes), median(largeTimes)};
    state.counters[counters.small] = medians.smallMs;
    state.counters[counters.large] = medians.largeMs;
    return medians;
}

//! What a side measures in two steps: the opening, then a second step on what it opened.
struct TwoSteps
{
    double firstMs = 0;
    double secondMs = 0;
};

struct TwoStepMedians
{
    SideMedians first;
    SideMedians second;
};

//! `takeTurns` for sides measured in two steps; the counters are "small_<first>_ms",
//! "large_<first>_ms", "small_<second>_ms" and "large_<second>_ms".
inline TwoStepMedians takeTurnsInTwoSteps(benchmark::State &state,
                                          const std::function<TwoSteps()> &small,
                                          const std::function<TwoSteps()> &large,
                                          const std::string &first, const std::string &second)
{
    std::vector<double> smallFirst, largeFirst, smallSecond, largeSecond;
    for (auto _ : state) {
        const TwoSteps a = small();
        const TwoSteps b = large();
        smallFirst.push_back(a.firstMs);
        smallSecond.push_back(a.secondMs);
        largeFirst.push_back(b.firstMs);
        largeSecond.push_back(b.secondMs);
        state.SetIterationTime((a.firstMs + a.secondMs + b.firstMs + b.secondMs) / 1000.0);
    }
    const TwoStepMedians medians{{median(smallFirst), median(largeFirst)},
                                 {median(smallSecond), median(largeSecond)}};
    state.counters["small_" + first + "_ms"] = medians.first.smallMs;
    state.counters["large_" + first + "_ms"] = medians.first.largeMs;
    state.counters["small_" + second + "_ms"] = medians.second.smallMs;
    state.counters["large_" + second + "_ms"] = medians.second.largeMs;
    return medians;
}

//! `value` as printf's "%.*f" writes it, for a figure inside a printed line.
inline std::string decimals(double value, int places)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    return text;
}

//! Runs the registered benchmarks inside an `App` (a QCoreApplication or QApplication made
//! first, as benchmark flags come after Qt's), with one `Bench` made for them and reachable
//! through `current` while they run.
template <typename App, typename Bench> void runInApp(int argc, char **argv, Bench *&current)
{
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        Bench bench;
        current = &bench;
        benchmark::RunSpecifiedBenchmarks();
        current = nullptr;
    }
    benchmark::Shutdown();
}

inline const char *verdict(bool ok)
{
    return ok ? "OK" : "OVER";
}

//! One row of the table scripts/bench prints, written as a line of its own:
//! "@figure<TAB>figure<TAB>sizes<TAB>baseline<TAB>goal<TAB>median<TAB>OK|OVER". Every verdict a
//! bench prints goes through here, so the script reads all of them.
struct TableRow
{
    std::string figure;
    std::string sizes;    //!< the sizes measured, "-" when the figure has none
    std::string baseline; //!< what the figure is measured against
    std::string goal;     //!< for example "<= 2.00" or "< 50 ms"
    std::string median;   //!< the figure measured (a ratio, or milliseconds)
};

inline void tableRow(const TableRow &row, bool ok)
{
    auto field = [](const std::string &text) { return text.empty() ? std::string("-") : text; };
    std::printf("@figure\t%s\t%s\t%s\t%s\t%s\t%s\n", field(row.figure).c_str(),
                field(row.sizes).c_str(), field(row.baseline).c_str(), field(row.goal).c_str(),
                field(row.median).c_str(), verdict(ok));
}

//! Prints "\n<what>: <small> <items> x ms, <large> <items> y ms" with `decimals` places.
inline void printMedians(const std::string &what, const std::string &items, int small, int large,
                         const SideMedians &medians, int decimals = 2)
{
    std::printf("\n%s: %d %s %.*f ms, %d %s %.*f ms\n", what.c_str(), small, items.c_str(),
                decimals, medians.smallMs, large, items.c_str(), decimals, medians.largeMs);
}

//! Prints "ratio <what> = r (goal: at most g) OK|OVER" and its table row (`figure`, `sizes`
//! and `baseline` there; `what` when no figure is named); true when within the goal.
inline bool printRatio(const std::string &what, double ratio, double goal, const TableRow &row = {})
{
    const bool ok = ratio <= goal;
    std::printf("ratio %s = %.2f (goal: at most %.2f) %s\n", what.c_str(), ratio, goal,
                verdict(ok));
    TableRow filled = row;
    if (filled.figure.empty())
        filled.figure = what;
    filled.goal = "<= " + decimals(goal, 2);
    filled.median = decimals(ratio, 2);
    tableRow(filled, ok);
    return ok;
}

//! Prints "ratio <large> / <small><unit> = r (goal: at most g) OK|OVER"; true when within it.
//! The table row names the figure (`figure`, else "growth"), the sizes and, as the baseline,
//! the same work at the smaller size with its milliseconds.
inline bool printRatio(int small, int large, double smallMs, double largeMs,
                       double goal = kRatioGoal, const std::string &unit = {},
                       const std::string &figure = {})
{
    const std::string sizes = std::to_string(large) + " / " + std::to_string(small) + unit;
    TableRow row;
    row.figure = figure.empty() ? std::string("growth") : figure;
    row.sizes = sizes;
    row.baseline = "same at " + std::to_string(small) + " (" + decimals(smallMs, 2) + " ms)";
    return printRatio(sizes, largeMs / smallMs, goal, row);
}

inline bool printRatio(int small, int large, const SideMedians &medians, double goal = kRatioGoal,
                       const std::string &unit = {})
{
    return printRatio(small, large, medians.smallMs, medians.largeMs, goal, unit);
}

//! Prints the medians' line and the ratio's line after it; true when within the goal.
inline bool printSides(const std::string &what, const std::string &items, int small, int large,
                       const SideMedians &medians, int decimals = 2, double goal = kRatioGoal,
                       const std::string &unit = {})
{
    printMedians(what, items, small, large, medians, decimals);
    return printRatio(small, large, medians, goal, unit);
}

//! For a list's two steps (the first paint after its rows came, the paint after scrolling to its
//! end), prints "\nfirst paint: <small> <items> x ms, <large> <items> y ms, ratio r", the same
//! line for "paint after scrolling to the end" and "goal: at most g each OK|OVER"; true when
//! both ratios are within `goal`.
inline bool printPaintAndEnd(const std::string &items, int small, int large,
                             const TwoStepMedians &medians, double goal)
{
    const double first = medians.first.ratio();
    const double end = medians.second.ratio();
    std::printf("\nfirst paint: %d %s %.3f ms, %d %s %.3f ms, ratio %.2f\n", small, items.c_str(),
                medians.first.smallMs, large, items.c_str(), medians.first.largeMs, first);
    std::printf("paint after scrolling to the end: %d %s %.3f ms, %d %s %.3f ms, ratio %.2f\n",
                small, items.c_str(), medians.second.smallMs, large, items.c_str(),
                medians.second.largeMs, end);
    const bool ok = first <= goal && end <= goal;
    std::printf("goal: at most %.2f each %s\n", goal, verdict(ok));
    const std::string sizes = std::to_string(large) + " / " + std::to_string(small) + " " + items;
    tableRow({"first paint", sizes, "same at " + std::to_string(small), "<= " + decimals(goal, 2),
              decimals(first, 2)},
             first <= goal);
    tableRow({"paint at the end", sizes, "same at " + std::to_string(small),
              "<= " + decimals(goal, 2), decimals(end, 2)},
             end <= goal);
    return ok;
}

//! Prints "<what> <ms> ms (goal: under 50 ms) OK|OVER<tail>"; true when under the goal.
inline bool printStall(const std::string &what, long long ms, const std::string &tail = {})
{
    const bool ok = ms < kStallGoalMs;
    std::printf("%s %lld ms (goal: under %lld ms) %s%s\n", what.c_str(), ms, kStallGoalMs,
                verdict(ok), tail.c_str());
    tableRow(
        {what, "-", "-", "< " + std::to_string(kStallGoalMs) + " ms", std::to_string(ms) + " ms"},
        ok);
    return ok;
}

//! Prints "<what>: <ms> ms (goal: under 50) OK|OVER<tail>"; true when under the goal.
inline bool printStallAfter(const std::string &what, long long ms, const std::string &tail = {})
{
    const bool ok = ms < kStallGoalMs;
    std::printf("%s: %lld ms (goal: under %lld) %s%s\n", what.c_str(), ms, kStallGoalMs,
                verdict(ok), tail.c_str());
    tableRow(
        {what, "-", "-", "< " + std::to_string(kStallGoalMs) + " ms", std::to_string(ms) + " ms"},
        ok);
    return ok;
}

} // namespace benchsupport
