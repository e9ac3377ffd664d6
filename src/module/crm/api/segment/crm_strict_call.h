#pragma once

// The one way the segment, strategy and flow clients call the server: a refused call writes its
// failure line, then its error line, and throws core::ApiException with the server's message
// ("null" where the request layer left none), so a caller never holds a failed result.

#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcCrmSegment)

namespace crm {

//! The console lines of one operation; an empty `success` writes none.
struct StrictTexts
{
    QString success = {};
    QString failure = {};
    QString error = {};
};

//! Writes one warning line of the area's category (a coroutine's frame cannot hold the
//! logging statement's own holder).
void warnSegmentLine(const QString &line);

QCoro::Task<core::RestResult> strictCall(QCoro::Task<core::RestResult> pending, StrictTexts texts);

} // namespace crm
