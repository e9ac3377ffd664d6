#pragma once

// The question asked before a record of a record-list page is deleted, and the delete after a
// yes.

#include "page/record_list/record_form_look.h"

#include <QCoroTask>
#include <QJsonObject>

class QWidget;

namespace recordlist {

struct Descriptor;
class RecordListPage;

//! The kit's delete confirmation for `record` (`Descriptor::deletion`), with "iptal" to cancel.
SaveQuestion deleteQuestionFor(const Descriptor &descriptor, const QJsonObject &record);

//! Asks `question` in the confirmation dialog over `window` (`destructive`: its confirm in the
//! danger colour); true for a yes.
QCoro::Task<bool> askSaveQuestion(QWidget *window, SaveQuestion question, bool destructive);

//! Asks `question` over `page` for a user who may change its records; a yes deletes `record`
//! through the page's notifier, which tells the outcome.
QCoro::Task<> askThenRemove(RecordListPage &page, QJsonObject record, SaveQuestion question);

} // namespace recordlist
