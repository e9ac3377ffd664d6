#pragma once

// The questions a record-list page asks before a change (a delete, a card action, a save, an
// add from another list), and the delete after a yes.

#include "page/record_list/card_actions.h"
#include "page/record_list/record_form_look.h"

#include <QCoroTask>
#include <QJsonObject>
#include <optional>

class QWidget;

namespace recordlist {

struct Descriptor;
class RecordListPage;

//! Asks `question` in the app's confirmation over `over` (in the error colours when
//! `destructive`): true for a yes, false for a no or a confirmation gone with its window.
QCoro::Task<bool> askQuestion(QWidget *over, SaveQuestion question, bool destructive = false);

//! The kit's delete confirmation for `record` (`Descriptor::deletion`), with "iptal" to cancel.
SaveQuestion deleteQuestionFor(const Descriptor &descriptor, const QJsonObject &record);

//! Asks `question` over `page` for a user who may change its records; a yes deletes `record`
//! through the page's notifier, which tells the outcome.
QCoro::Task<> askThenRemove(RecordListPage &page, QJsonObject record, SaveQuestion question);

//! What a card action's handler calls for a change of `record` the kit sends: asks `question`
//! over `page` (none: nothing is asked), and a yes sends `call` through the page's notifier,
//! which tells the outcome and applies or reloads.
QCoro::Task<> askThenAct(RecordListPage &page, QJsonObject record,
                         std::optional<SaveQuestion> question, ActionCall call);

} // namespace recordlist
