#pragma once

// What the benches of pages and lists share: an offscreen application with the theme and a
// signed-in administrator around the benchmark run, waiting for the layout to catch up, and the
// printed ratio against its goal.

#include "support/signed_in_app.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

namespace benchsupport {

//! Ratios of the large side against the small one stay at or under this.
inline constexpr double kRatioGoal = 2.0;

//! Runs the registered benchmarks offscreen, themed, with an administrator signed in locally;
//! `inside` runs first in that context (modules to register, the bench object to make) and
//! `RunSpecifiedBenchmarks` after it unless `inside` runs them itself (then it returns true).
inline void runSignedInBenchmarks(int argc, char **argv, const std::function<bool()> &inside = {})
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        ThemeFixture theme;
        testsupport::SignedInApp signedIn(
            {.staff = testsupport::Staff::admin(), .freshContext = false});
        if (!inside || !inside())
            benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
}

//! Turns the event loop until `done` answers true or `limitMs` passed; the answer of `done`.
inline bool spinUntil(const std::function<bool()> &done, int limitMs = 10'000)
{
    QElapsedTimer limit;
    limit.start();
    while (!done() && limit.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

//! Prints "ratio large / small = r (goal: at most 2.00) OK|OVER"; true when within the goal.
inline bool printRatio(int small, int large, double smallMs, double largeMs)
{
    const double ratio = largeMs / smallMs;
    const bool ok = ratio <= kRatioGoal;
    std::printf("ratio %d / %d = %.2f (goal: at most %.2f) %s\n", large, small, ratio, kRatioGoal,
                ok ? "OK" : "OVER");
    return ok;
}

} // namespace benchsupport
