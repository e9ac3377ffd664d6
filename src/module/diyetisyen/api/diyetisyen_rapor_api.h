#pragma once

// The clients of the dietitian's seven reports: the plan reports on
// "diyetisyen/beslenme/rapor" and the measurement reports on "diyetisyen/olcum/rapor". Every
// operation is one GET whose large answers are parsed off the interface thread.

#include "report/api/report_api.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace diyetisyen {

class DiyetisyenPlanRaporApi final : public report::ReportApi
{
public:
    QCoro::Task<core::RestResult> verilenPlanlar(std::optional<QString> branch, qint64 limit,
                                                 qint64 skip, std::optional<QString> startDate,
                                                 std::optional<QString> expiryDate);
    QCoro::Task<core::RestResult> aktifPlaniOlanlar(std::optional<QString> branch, qint64 limit,
                                                    qint64 skip);
    QCoro::Task<core::RestResult> planiBitenler(std::optional<QString> branch, qint64 limit,
                                                qint64 skip);
    QCoro::Task<core::RestResult> hicPlanAlmamislar(std::optional<QString> branch, qint64 limit,
                                                    qint64 skip);
};

class OlcumRaporApi final : public report::ReportApi
{
public:
    QCoro::Task<core::RestResult> alinanOlcumler(std::optional<QString> branch, qint64 limit,
                                                 qint64 skip, std::optional<QString> startDate,
                                                 std::optional<QString> expiryDate);
    QCoro::Task<core::RestResult> hicOlcumAlmamislar(std::optional<QString> branch, qint64 limit,
                                                     qint64 skip);
    //! Always asks for the members not measured for 30 days.
    QCoro::Task<core::RestResult> olcumZamaniGelenler(std::optional<QString> branch, qint64 limit,
                                                      qint64 skip);
};

//! The query of a report: "limit", "skip", then "branch", the dates and "duration" where given
//! (a value that is none is left out).
QJsonObject raporQuery(qint64 limit, qint64 skip, const std::optional<QString> &branch,
                       const std::optional<QString> &startDate = std::nullopt,
                       const std::optional<QString> &expiryDate = std::nullopt,
                       std::optional<int> duration = std::nullopt);

} // namespace diyetisyen
