#pragma once

#include <QByteArray>
#include <QJsonValue>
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

//! JSON for a log line, compact, with the values of secret keys replaced by "<redacted>" at every
//! depth (objects inside objects and lists): keys holding token, password, secret, authorization
//! or sifre, and card data (the card number, its expiry, its security code and the holder's name:
//! "CARDPAN", "CARDEXPIRY", "CVV", "NAMEONCARD", ...), whatever their letters' case. Every log
//! line that carries a body or a payload goes through here.
QString redactedJson(const QJsonValue &value);
//! A body for the payload log: redactedJson() of it, or a note of the size when it is not JSON.
QString redactedBody(const QByteArray &body);

} // namespace core
