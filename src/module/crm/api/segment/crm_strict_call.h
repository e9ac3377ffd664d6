#pragma once

// The one way the segment, strategy and flow clients call the server (core::checkedCall with
// kSegmentChecks): a refused call writes its failure line, then its error line, and throws
// core::ApiException with the server's message ("null" where the request layer left none), so
// a caller never holds a failed result.

#include "core/api/checked_call.h"

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcCrmSegment)

namespace crm {

inline const core::CallChecks kSegmentChecks{.category = lcCrmSegment,
                                             .fallback = QStringLiteral("null")};

//! Writes one warning line of the area's category (a coroutine's frame cannot hold the
//! logging statement's own holder).
void warnSegmentLine(const QString &line);

} // namespace crm
