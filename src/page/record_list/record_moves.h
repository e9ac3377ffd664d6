#pragma once

// A drag's move of records within a list or from one list to another, shown at once and sent
// through the receiving list's `Calls::reorder`.

#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QPointer>
#include <QStringList>

namespace recordlist {

class RecordListNotifier;

//! Moves the records `ids` of `from` before row `row` of `to` (a row of `to` as it stands before
//! the move; `from` and `to` the same list for a new order): both lists show the move at once,
//! then `to`'s `Calls::reorder` sends `to`'s new order. A refusal is told and puts every card
//! back where it stood; where a list's records changed meanwhile (a reload), both load again
//! instead. Gives the call's result (a failure without a text when there was nothing to move
//! or no call).
QCoro::Task<core::RestResult> moveRecords(QPointer<RecordListNotifier> from,
                                          QPointer<RecordListNotifier> to, QStringList ids,
                                          int row);
//! `moveRecords` on its own, for a drop that cannot wait for the server's answer.
void startMove(QPointer<RecordListNotifier> from, QPointer<RecordListNotifier> to, QStringList ids,
               int row);

} // namespace recordlist
