#pragma once

// Limits of waits for work that is slow by nature (tens of thousands of rows made, sent and
// parsed): an instrumented build (scripts/sanitize) runs several times slower, and ctest hands
// each test the factor its time-out was multiplied by.

#include <QtGlobal>
#include <chrono>

namespace testsupport {

//! The factor ctest multiplies the test's time-out by (STRAVON_TEST_TIMEOUT_SCALE), at least 1.
inline int timeScale()
{
    const int scale = qEnvironmentVariableIntValue("STRAVON_TEST_TIMEOUT_SCALE");
    return scale > 0 ? scale : 1;
}

//! `limit` in milliseconds, multiplied by timeScale().
inline int scaledLimit(std::chrono::milliseconds limit)
{
    return int(limit.count()) * timeScale();
}

} // namespace testsupport
