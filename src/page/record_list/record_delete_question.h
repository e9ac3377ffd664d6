#pragma once

// The question asked before a record of a record-list page is deleted, and the delete after a
// yes.

#include "page/record_list/record_form_look.h"

#include <QCoroTask>
#include <QJsonObject>

namespace recordlist {

struct Descriptor;
class RecordListPage;

//! The kit's delete confirmation for `record` (`Descriptor::deletion`), with "iptal" to cancel.
SaveQuestion deleteQuestionFor(const Descriptor &descriptor, const QJsonObject &record);

//! Asks `question` over `page` for a user who may change its records; a yes deletes `record`
//! through the page's notifier, which tells the outcome.
QCoro::Task<> askThenRemove(RecordListPage &page, QJsonObject record, SaveQuestion question);

} // namespace recordlist
