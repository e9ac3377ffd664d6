/*
 * Declares the logging category under which report code writes its messages.
 */
#pragma once

#include <QLoggingCategory>

namespace report {
Q_DECLARE_LOGGING_CATEGORY(lcReport)
}
