#pragma once

#include "core/module/app_module.h"

#include <QCoroTask>
#include <QLoggingCategory>

namespace core {

//! Start-up and first-screen lines ("Module startUpFunctionSync error: ", decode errors).
Q_DECLARE_LOGGING_CATEGORY(lcStartup)

//! Calls every module's `sessionCheckSent` in module order; an error is logged and does not
//! stop the others.
void runSessionCheckSentHooks();

//! Starts every module's `startUpFunctionSync` in module order without waiting for one before
//! the next, then waits for all; a module's error is logged and does not stop the others.
QCoro::Task<> runStartUpFunctionsSync(Context context, RestResult session);

//! Calls every module's `startUpFunctionSync` in module order, each awaited before the next;
//! an error is logged as its text.
QCoro::Task<> runStartUpFunctionsSyncInOrder(Context context, RestResult session);

//! Starts every module's `startUpFunctionAsync` in module order, awaiting none; errors are logged
//! with `errorPrefix` in front.
void runStartUpFunctionsAsync(Context context, const QString &errorPrefix);

} // namespace core
