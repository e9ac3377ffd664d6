/*
 * Defines the area's logging category and writes warning lines to it.
 */
#include "module/crm/api/segment/crm_strict_call.h"

Q_LOGGING_CATEGORY(lcCrmSegment, "stravon.crm.segment")

namespace crm {

void warnSegmentLine(const QString &line)
{
    qCWarning(lcCrmSegment).noquote() << line;
}

} // namespace crm
