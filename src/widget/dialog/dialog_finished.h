#pragma once

#include <QCoroTask>
#include <QDialog>

namespace widget {

//! Waits until `dialog` finishes and gives its result code. A dialog destroyed before it finished
//! (its window or page closed under it) counts as rejected: the waiting coroutine then resumes on
//! a later turn of the event loop, never inside the destruction, and finds its own guards (a
//! QPointer to its page) already cleared. A null dialog is rejected at once.
QCoro::Task<int> dialogFinished(QDialog *dialog);

} // namespace widget
