#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QThreadPool>
#include <utility>

namespace report {

//! Rows taken out of a reply's "items", with their id index; built on a worker thread for
//! large replies so that the interface thread only swaps lists.
struct PreparedRows
{
    QList<QJsonObject> rows;
    QHash<QString, int> rowById;

    static PreparedRows fromArray(const QJsonArray &items);
    //! The rows alone, for a caller that looks none up by id (an export).
    static QList<QJsonObject> objectsOf(const QJsonArray &items);
    static QHash<QString, int> indexOf(const QList<QJsonObject> &rows, int from = 0);
};

//! Below this many rows a reply is handled in place: a worker hop costs more than it saves. From
//! a few hundred rows on, the rows and the page's digest of them held the interface for a turn of
//! 10-35 ms on a busy machine.
inline constexpr qsizetype kWorkerRowThreshold = 500;

//! Lets `value` die on a worker thread. Freeing a parsed reply of many thousand rows takes a
//! noticeable time, which the interface thread must not spend; the counted references of Qt's
//! containers make the hand-over safe as long as the caller keeps no copy.
template <typename T> void releaseOnWorker(T &&value)
{
    QThreadPool::globalInstance()->start(
        [doomed = std::move(value)]() mutable { [[maybe_unused]] T gone = std::move(doomed); });
}

} // namespace report
