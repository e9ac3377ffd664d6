#pragma once

// The calendar's loads prepared on a pool: the work of a reply (reading, grouping, measuring)
// runs there and comes back to the interface thread only while its load is the latest. Users
// link Qt Concurrent.

#include "core/async/latest_request.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <functional>
#include <memory>
#include <optional>

namespace widget {

//! Lets go of `value` on `pool`: a month of records takes a while to free.
template <class T> void freeOnPool(QThreadPool *pool, T value)
{
    const auto held = std::make_shared<T>(std::move(value));
    const QFuture<void> freeing = QtConcurrent::run(pool, [held] { *held = T{}; });
    Q_UNUSED(freeing)
}

//! Runs `prepare` on `pool` and hands its result back on the interface thread, or nothing when
//! `owner` went or a later request of `loads` began meanwhile; a dropped result is freed on the
//! pool, where it was made.
template <class Result>
QCoro::Task<std::optional<Result>> prepareLatest(QObject *owner, const core::LatestRequest &loads,
                                                 quint64 request, QThreadPool *pool,
                                                 std::function<Result()> prepare)
{
    const QPointer<QObject> alive(owner);
    Result result = co_await QtConcurrent::run(pool, std::move(prepare));
    if (!alive || !loads.isCurrent(request)) {
        freeOnPool(pool, std::move(result));
        co_return std::nullopt;
    }
    co_return std::optional<Result>(std::move(result));
}

} // namespace widget
