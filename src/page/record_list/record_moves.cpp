/*
 * Moves records within a list or between two, showing the new order first and asking the server
 * afterwards. Both lists are recorded before anything changes, the new order is built on copies,
 * and arrange shows it before the receiving list's reorder call is awaited. A refusal puts the
 * recorded lists back, or reloads if what is shown has changed since. The lists are held by
 * QPointer because either can be destroyed during the wait, so they are checked again after it.
 */
#include "page/record_list/record_moves.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "page/record_list/record_list_notifier.h"

#include <algorithm>

namespace recordlist {

using core::RestResult;

namespace {

QStringList idsOf(const QList<QJsonObject> &records)
{
    QStringList ids;
    ids.reserve(records.size());
    for (const QJsonObject &record : records)
        ids.append(idOf(record));
    return ids;
}

} // namespace

QCoro::Task<RestResult> moveRecords(QPointer<RecordListNotifier> from,
                                    QPointer<RecordListNotifier> to, QStringList ids, int row)
{
    if (!from || !to || !to->calls().reorder)
        co_return RestResult::failure(QString());
    const bool within = from == to;
    const LoadedRecords fromBefore = from->loaded();
    const LoadedRecords toBefore = to->loaded();

    // The moved records leave their rows, last first; a row before the drop's place moves the
    // place up by one within the same list.
    QList<qsizetype> rows;
    // Ids the list does not hold and ids given twice are dropped here, so each row is taken out
    // once at most.
    for (const QString &id : std::as_const(ids)) {
        const qsizetype at = fromBefore.rowOf(id);
        if (at >= 0 && !rows.contains(at))
            rows.append(at);
    }
    if (rows.isEmpty())
        co_return RestResult::failure(QString());
    QList<QJsonObject> left = fromBefore.list();
    QList<QJsonObject> moved;
    for (const qsizetype at : std::as_const(rows)) {
        moved.append(left.at(at));
        if (within && at < row)
            --row;
    }
    // Removing from the highest row down keeps the remaining numbers valid: with rows 1 and 3,
    // taking out 3 first leaves row 1 where it was.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    for (const qsizetype at : std::as_const(rows))
        left.removeAt(at);
    QList<QJsonObject> joined = within ? left : toBefore.list();
    // A row past the end appends and a negative one inserts at the front: 9 becomes 4 in a list of
    // four.
    row = std::clamp(row, 0, int(joined.size()));
    for (qsizetype i = 0; i < moved.size(); ++i)
        joined.insert(row + i, moved.at(i));
    // A drop that changes nothing counts as success, without a repaint of the list or a call to
    // the server.
    if (within && idsOf(joined) == idsOf(fromBefore.list()))
        co_return RestResult::ok();

    if (!within)
        from->arrange(LoadedRecords(std::move(left)));
    to->arrange(LoadedRecords(joined));
    // Read back after arranging, to be compared with the lists once the reply is there; a
    // difference means something else changed them during the wait.
    const LoadedRecords fromArranged = from->loaded();
    const LoadedRecords toArranged = to->loaded();
    // Copied out, so that the lambda owns both the function and the order and does not reach
    // through the list.
    const auto call = to->calls().reorder;
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitCall(to, [call, order = idsOf(joined)] { return call(order); });
    const core::CallOutcome reply = co_await std::move(waiting);
    RestResult result = reply.thrown ? RestResult::failure(*reply.thrown) : reply.result;
    if (!to || reply.ok())
        co_return result;
    to->tell(reply.failureNotice(), true);
    // Back where they stood, unless a load showed the server's records meanwhile: then what
    // the server holds now is shown.
    const bool untouched = to->loaded() == toArranged && (!from || from->loaded() == fromArranged);
    if (!untouched) {
        core::fireAndForget(to->reload(), "record list after a refused move");
        // Within one list both pointers are the same, and the check avoids loading it twice.
        if (from && !within)
            core::fireAndForget(from->reload(), "record list after a refused move");
        co_return result;
    }
    if (from && !within)
        from->arrange(fromBefore);
    to->arrange(toBefore);
    co_return result;
}

void startMove(QPointer<RecordListNotifier> from, QPointer<RecordListNotifier> to, QStringList ids,
               int row)
{
    // The lambda captures nothing and takes its values as parameters: a coroutine keeps its
    // parameters in its frame, while captures would die with the temporary lambda at the first
    // suspension.
    core::fireAndForget(
        [](QPointer<RecordListNotifier> from, QPointer<RecordListNotifier> to, QStringList ids,
           int row) -> QCoro::Task<> {
            QCoro::Task<RestResult> moving =
                moveRecords(std::move(from), std::move(to), std::move(ids), row);
            co_await std::move(moving);
        }(std::move(from), std::move(to), std::move(ids), row),
        "record move");
}

} // namespace recordlist
