#pragma once

#include <QDebug>
#include <QLoggingCategory>

namespace core {

//! A log stream into `category`, for the body of a coroutine: the same line qCWarning(category)
//! writes, with the category's filter applied. qCDebug and its kin declare a guard of a type in
//! Qt's unnamed namespace, and a coroutine keeps every local in its frame, so a member
//! coroutine built in a unity batch would carry a type without linkage.
QDebug logDebug(QMessageLogger::CategoryFunction category);
QDebug logInfo(QMessageLogger::CategoryFunction category);
QDebug logWarning(QMessageLogger::CategoryFunction category);

} // namespace core
