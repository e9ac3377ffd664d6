#pragma once

// What the tests of the record-list kit and of the pages built on it share: how long a page's
// answer may take, a notice as the tests record it (its text, and whether it reports a
// failure), and a call that answers at once with a result the test chose.

#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QString>
#include <utility>

namespace testsupport {

//! How long, in milliseconds, a kit page's load or save may take in a test.
constexpr int kLimit = 10000;

//! A notice as the tests record it: the text and whether it reports a failure.
using Notice = std::pair<QString, bool>;

//! A call that answers `result` at once.
inline QCoro::Task<core::RestResult> reply(core::RestResult result)
{
    co_return result;
}

} // namespace testsupport
