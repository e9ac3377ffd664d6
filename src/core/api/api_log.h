#pragma once

#include <QByteArray>
#include <QLoggingCategory>

namespace core {

//! REST calls: statuses, paths and failure kinds; never headers, tokens or bodies.
Q_DECLARE_LOGGING_CATEGORY(lcApi)
//! Request and response bodies, secrets redacted. Debug only and off by default: bodies carry
//! member data.
Q_DECLARE_LOGGING_CATEGORY(lcApiPayload)
//! The failover manager's decisions ("[ApiFailover] ", "[Failover] ").
Q_DECLARE_LOGGING_CATEGORY(lcFailover)
//! The internet check ("[InternetChecker] "): probe results and the status. Debug only, so off
//! by default; QT_LOGGING_RULES="stravon.internet.debug=true" shows them.
Q_DECLARE_LOGGING_CATEGORY(lcInternet)

//! A body for the payload log: JSON with the values of secret-looking keys (token, password,
//! secret, authorization) replaced, or a note of the size when the body is not JSON.
QString redactedBody(const QByteArray &body);

} // namespace core
