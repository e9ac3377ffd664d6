#pragma once

#include <QCoroTask>
#include <QTest>
#include <chrono>
#include <memory>
#include <optional>

namespace testsupport {

namespace detail {
template <typename T>
QCoro::Task<> storeResult(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> out)
{
    *out = co_await std::move(task);
}
} // namespace detail

//! Runs the event loop until the task completes or `limit` has passed; empty on time-out, so a
//! hung request fails the test instead of hanging it.
template <typename T>
std::optional<T> awaitWithin(QCoro::Task<T> task,
                             std::chrono::milliseconds limit = std::chrono::seconds(20))
{
    auto out = std::make_shared<std::optional<T>>();
    auto running = detail::storeResult(std::move(task), out);
    const bool done = QTest::qWaitFor([&out] { return out->has_value(); }, int(limit.count()));
    Q_UNUSED(done) // the empty optional says it
    return *out;
}

} // namespace testsupport
