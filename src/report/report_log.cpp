#include "report/report_log.h"

namespace report {
// Debug lines (report start-up traces) are off unless QT_LOGGING_RULES turns them on.
Q_LOGGING_CATEGORY(lcReport, "stravon.report", QtInfoMsg)
} // namespace report
