#pragma once

// The questions a record-list page asks before a change (a delete, a card action, a save, an
// add from another list).

#include "page/record_list/record_form_look.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

class QWidget;

namespace recordlist {

//! Asks `question` in the app's confirmation over `over` (in the error colours when
//! `destructive`): true for a yes, false for a no or a confirmation gone with its window.
QCoro::Task<bool> askQuestion(QWidget *over, SaveQuestion question, bool destructive = false);

//! The kit's delete confirmation in `look` (`Descriptor::deletion`) for `record`, named `name`,
//! with "iptal" to cancel.
SaveQuestion deleteQuestionFor(const DeleteLook &look, const QString &name,
                               const QJsonObject &record);

} // namespace recordlist
