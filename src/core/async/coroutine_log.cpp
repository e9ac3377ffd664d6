/*
 * Each function returns the stream of a temporary QMessageLogger, so the line is written when the
 * caller's QDebug is destroyed.
 */
#include "core/async/coroutine_log.h"

namespace core {

QDebug logDebug(QMessageLogger::CategoryFunction category)
{
    return QMessageLogger().debug(category);
}

QDebug logInfo(QMessageLogger::CategoryFunction category)
{
    return QMessageLogger().info(category);
}

QDebug logWarning(QMessageLogger::CategoryFunction category)
{
    return QMessageLogger().warning(category);
}

} // namespace core
