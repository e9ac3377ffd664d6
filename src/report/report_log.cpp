#include "report/report_log.h"

namespace report {
Q_LOGGING_CATEGORY(lcReport, "stravon.report")
}
