#pragma once

#include <QCoroTask>
#include <QLoggingCategory>

namespace core {

Q_DECLARE_LOGGING_CATEGORY(lcAsync)

//! Runs a task nobody awaits; an exception it throws is logged instead of ending the program.
void fireAndForget(QCoro::Task<> task, const char *what);

} // namespace core
