#pragma once

// What the special-code and template clients do with a reply: a success comes back as it came;
// a reply without success is written to the log and fails with its message.

#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QString>

namespace evraktakip {

//! The log lines of one call: its failure line and its error line (each followed by the
//! message), and the line written on success (none when empty).
struct CallLines
{
    QString failure;
    QString error;
    QString success = {};
};

//! `task`'s result when it reports success; otherwise writes `lines.failure` and the message
//! and throws core::ApiException with the message. Every failure that leaves is written once
//! more after `lines.error`.
QCoro::Task<core::RestResult> checkedCall(QCoro::Task<core::RestResult> task, CallLines lines);
//! A call that is not sent (an empty identifier), failing as a refusal does.
QCoro::Task<core::RestResult> notSent(CallLines lines);

} // namespace evraktakip
