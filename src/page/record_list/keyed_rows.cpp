#include "page/record_list/keyed_rows_p.h"

#include <QHash>
#include <algorithm>
#include <numeric>
#include <vector>

namespace recordlist {

namespace {

//! Beyond this many single moves the rows take their new order at once: a view lays its rows
//! out again for every move, and once for a new order.
constexpr int kMostMoves = 4;

//! The row of each key; false when a key is empty or stands twice.
bool indexKeys(const QList<QString> &keys, QHash<QString, int> &rows)
{
    rows.reserve(keys.size());
    for (int row = 0; row < int(keys.size()); ++row) {
        const QString &key = keys.at(row);
        if (key.isEmpty() || rows.contains(key))
            return false;
        rows.insert(key, row);
    }
    return true;
}

//! Which of `values` belong to their longest increasing run (not necessarily adjacent).
std::vector<bool> longestIncreasing(const QList<int> &values)
{
    const qsizetype count = values.size();
    // ends[k]: the position of the smallest value that ends a run of k + 1.
    QList<qsizetype> ends;
    QList<qsizetype> previous(count, -1);
    for (qsizetype i = 0; i < count; ++i) {
        const auto at =
            std::lower_bound(ends.begin(), ends.end(), values.at(i),
                             [&values](int end, int value) { return values.at(end) < value; });
        const auto length = at - ends.begin();
        if (length > 0)
            previous[i] = ends.at(length - 1);
        if (at == ends.end())
            ends.append(i);
        else
            *at = i;
    }
    std::vector<bool> kept(size_t(count), false);
    for (qsizetype i = ends.isEmpty() ? -1 : ends.last(); i >= 0; i = previous.at(i))
        kept[size_t(i)] = true;
    return kept;
}

} // namespace

QList<std::pair<int, int>> rowRuns(const QList<int> &rows)
{
    QList<std::pair<int, int>> runs;
    for (const int row : rows) {
        if (!runs.isEmpty() && runs.last().second + 1 == row)
            runs.last().second = row;
        else
            runs.append({row, row});
    }
    return runs;
}

bool followKeys(const QList<QString> &before, const QList<QString> &after, const RowSteps &steps)
{
    QHash<QString, int> afterRows;
    QHash<QString, int> beforeRows;
    if (!indexKeys(after, afterRows) || !indexKeys(before, beforeRows))
        return false;

    // The rows that go, from the last run, so that the earlier rows keep their numbers.
    QList<int> gone;
    // The new row of each row that stays, in the current order.
    QList<int> target;
    target.reserve(before.size());
    for (int row = 0; row < int(before.size()); ++row) {
        const auto found = afterRows.constFind(before.at(row));
        if (found == afterRows.cend())
            gone.append(row);
        else
            target.append(*found);
    }
    const QList<std::pair<int, int>> goneRuns = rowRuns(gone);
    for (auto run = goneRuns.crbegin(); run != goneRuns.crend(); ++run)
        steps.remove(run->first, run->second);

    // The rows that stay, in the new order: those outside the longest run already in order
    // move, each before the first settled row that follows it.
    std::vector<bool> settled = longestIncreasing(target);
    const auto moving = qsizetype(std::count(settled.cbegin(), settled.cend(), false));
    if (moving > kMostMoves) {
        QList<int> order(target.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(),
                  [&target](int a, int b) { return target.at(a) < target.at(b); });
        steps.reorder(order);
    } else if (moving > 0) {
        QList<int> movers;
        for (int row = 0; row < int(target.size()); ++row) {
            if (!settled.at(size_t(row)))
                movers.append(target.at(row));
        }
        std::sort(movers.begin(), movers.end());
        for (const int wanted : std::as_const(movers)) {
            const int from = int(target.indexOf(wanted));
            int before = int(target.size());
            for (int row = 0; row < int(target.size()); ++row) {
                if (settled.at(size_t(row)) && target.at(row) > wanted) {
                    before = row;
                    break;
                }
            }
            if (before != from && before != from + 1)
                steps.move(from, before);
            const int to = before > from ? before - 1 : before;
            target.move(from, to);
            settled.erase(settled.begin() + from);
            settled.insert(settled.begin() + to, true);
        }
    }

    // The rows that come, from the first run: the rows before each run are the new list's.
    QList<int> come;
    for (int row = 0; row < int(after.size()); ++row) {
        if (!beforeRows.contains(after.at(row)))
            come.append(row);
    }
    for (const auto &run : rowRuns(come))
        steps.insert(run.first, run.second);
    return true;
}

} // namespace recordlist
