#pragma once

// Waits that are not sleeps. Wait for what should happen with QTRY_VERIFY / QTRY_COMPARE,
// QSignalSpy::wait or awaitWithin (await_within.h); expectNothingFor says what should not;
// laidOut (widget_waits.h) lets a widget just shown or rebuilt finish its layout.

#include <QTest>
#include <chrono>

namespace testsupport {

//! For checks that something must NOT happen (a second request, a late reply replacing rows):
//! runs the event loop for `period` and returns true when `happened()` stayed false throughout.
//! It returns false as soon as `happened()` turns true, so a fault fails at once; a passing
//! check always waits the whole period, so keep it short (tens of milliseconds, 200 at most).
//!
//!     QVERIFY(expectNothingFor(100ms, [&] { return requests() > 1; }));
template <typename Happened>
[[nodiscard]] bool expectNothingFor(std::chrono::milliseconds period, Happened happened)
{
    return !QTest::qWaitFor(happened, int(period.count()));
}

} // namespace testsupport
