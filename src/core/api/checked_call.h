#pragma once

// The checked form of a server call, as the clients that throw use it: a success comes back as
// it came, a refusal is written to the client's log and thrown as core::ApiException with its
// message, and whatever is thrown on the way is written once more and thrown on.

#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QLoggingCategory>
#include <QString>
#include <optional>

namespace core {

//! The log lines of one call: its failure line and its error line (each followed by the
//! message; an empty error line writes none), and the info line written on success (none when
//! empty).
struct CallLines
{
    QString failure;
    QString error;
    QString success = {};
};

//! How one client's checked calls write and fail.
struct CallChecks
{
    //! The client's own category ("stravon.kayipesya.api").
    QMessageLogger::CategoryFunction category;
    //! The message a refusal without one is thrown with; unset: "islem_basarisiz_oldu" from the
    //! catalogue.
    std::optional<QString> fallback = std::nullopt;
    //! False when a refusal is written after its failure line only, not once more after the
    //! error line as anything else thrown on the way.
    bool refusalAsError = true;
};

//! `task`'s result when it reports success (then `lines.success`, if any, as an info line);
//! otherwise writes `lines.failure` and the message as a warning and throws core::ApiException
//! with the message. What is thrown on the way, that refusal included unless
//! `checks.refusalAsError` is false, is written as a warning after `lines.error` and thrown on.
QCoro::Task<RestResult> checkedCall(CallChecks checks, QCoro::Task<RestResult> task,
                                    CallLines lines);

//! A call that is not sent (an empty identifier), failing as a refusal with `message` does;
//! unset: "islem_basarisiz_oldu" from the catalogue.
QCoro::Task<RestResult> notSent(CallChecks checks, CallLines lines,
                                std::optional<QString> message = std::nullopt);

} // namespace core
