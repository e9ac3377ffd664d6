#pragma once

// How the kit's models follow a new list of rows without a reset: rows told apart by a key (a
// record's id, a group's heading) go, move and come in steps a view can follow, so a rename or a
// delete keeps the scroll position, the current card and the selection.

#include <QList>
#include <QString>
#include <functional>

namespace recordlist {

//! What a model does for each step, its storage changed between the begin and end of the
//! step's signals. Rows are the model's own at the time of the step.
struct RowSteps
{
    //! Rows `first` to `last` go.
    std::function<void(int first, int last)> remove;
    //! Row `from` goes before row `before` (as `beginMoveRows` counts; never `from` or
    //! `from + 1`).
    std::function<void(int from, int before)> move;
    //! The rows take a new order at once (many moves): row `i` of the new order is row
    //! `order[i]` of the old.
    std::function<void(const QList<int> &order)> reorder;
    //! Rows `first` to `last` of the new list come, at those rows.
    std::function<void(int first, int last)> insert;
};

//! Leads a model from the rows keyed `before` to the rows keyed `after` through `steps`: the
//! rows that go (from the last), the moves that put the others in the new order (the fewest:
//! the rows outside the longest run already in order), or one new order where the moves would
//! be many, then the rows that come (from the first). What stays under its key is the model's
//! to compare. False, and no step taken, when a key is empty or stands twice in either list:
//! the rows cannot be told apart.
bool followKeys(const QList<QString> &before, const QList<QString> &after, const RowSteps &steps);

//! Runs of consecutive rows among `rows` (ascending), as first and last row.
QList<std::pair<int, int>> rowRuns(const QList<int> &rows);

} // namespace recordlist
