#pragma once

#include "core/api/api_request.h"

#include <QDateTime>
#include <QJsonObject>
#include <optional>

namespace brinvale {

//! The arguments of a log query; the dates are local date-times.
struct LogQuery
{
    std::optional<QString> branch;
    std::optional<QDateTime> endDate;
    qint64 limit = 0;
    qint64 skip = 0;
    std::optional<QDateTime> startDate;
};

//! The session logs on module path "session" and the club's staff users.
class BrinvaleOturumLogApi : public core::ApiRequest
{
public:
    //! GET "oturum-loglari": the club's session events.
    QCoro::Task<core::RestResult> getOturumLoglari(LogQuery query,
                                                   std::optional<QString> username = {});
    //! GET "oturum-loglarim": the signed-in user's own session events.
    QCoro::Task<core::RestResult> getOturumLoglarim(LogQuery query,
                                                    std::optional<QString> username = {});
    //! GET "stravon-panel/staff" "user-list": the club's staff users.
    QCoro::Task<core::RestResult> getUserList();

    //! The parameters of both log queries: "limit", "skip", "username" and "branch" when not
    //! empty, "startDate" and "expiryDate" when given (local time, no zone designator).
    static QJsonObject parameters(const LogQuery &query, const std::optional<QString> &username);
};

//! The permission-change log on module path "sistem".
class BrinvaleYetkiLogApi : public core::ApiRequest
{
public:
    //! GET "yetki-log".
    QCoro::Task<core::RestResult> getYetkiLoglari(LogQuery query,
                                                  std::optional<QString> roleName = {});
    //! "limit", "skip", "roleName" and "branch" when not empty, the dates when given.
    static QJsonObject parameters(const LogQuery &query, const std::optional<QString> &roleName);
};

//! The notices for authorised staff on module path "sistem".
class BrinvaleYetkiliBildirimleriLogApi : public core::ApiRequest
{
public:
    //! GET "bilgilendirmeler"; the reply's result map goes to the debug log.
    QCoro::Task<core::RestResult> getYetkiliBildirimleri(LogQuery query);
    //! Always the five keys "limit", "skip", "branch", "expiryDate" and "startDate"; an absent
    //! branch or date is null (sent as an empty value).
    static QJsonObject parameters(const LogQuery &query);
};

} // namespace brinvale
