/*
 * Builds the query of each dietitian report in one place and hands it to getReport together with a
 * module path and an endpoint. Plan reports go to path::planRapor and measurement reports to
 * path::olcumRapor. A filter that a report does not offer is simply not passed to raporQuery,
 * whose defaults then keep its key out of the request.
 */
#include "module/diyetisyen/api/diyetisyen_rapor_api.h"

#include "module/diyetisyen/diyetisyen_constants.h"

#include <QJsonObject>

namespace diyetisyen {

// Only an optional without a value drops its key; one that holds an empty string is still sent.
// With limit 50, skip 100 and a branch of "b1" the result is limit, skip and branch, with no date
// or duration key.
QJsonObject raporQuery(qint64 limit, qint64 skip, const std::optional<QString> &branch,
                       const std::optional<QString> &startDate,
                       const std::optional<QString> &expiryDate, std::optional<int> duration)
{
    // limit and skip are put in without a test, so a zero or negative value goes out as it is.
    // QJsonObject orders its keys itself, so the order of the inserts below has no effect.
    QJsonObject query{{QStringLiteral("limit"), limit}, {QStringLiteral("skip"), skip}};
    if (duration)
        query.insert(QStringLiteral("duration"), *duration);
    if (branch)
        query.insert(QStringLiteral("branch"), *branch);
    if (startDate)
        query.insert(QStringLiteral("startDate"), *startDate);
    if (expiryDate)
        query.insert(QStringLiteral("expiryDate"), *expiryDate);
    return query;
}

QCoro::Task<core::RestResult>
DiyetisyenPlanRaporApi::verilenPlanlar(std::optional<QString> branch, qint64 limit, qint64 skip,
                                       std::optional<QString> startDate,
                                       std::optional<QString> expiryDate)
{
    // The two dates are neighbours of the same type here and in raporQuery, so keep the start
    // before the expiry: a swap compiles.
    return getReport(QString(path::planRapor), QStringLiteral("verilen-planlar"),
                     raporQuery(limit, skip, branch, startDate, expiryDate));
}

QCoro::Task<core::RestResult>
DiyetisyenPlanRaporApi::aktifPlaniOlanlar(std::optional<QString> branch, qint64 limit, qint64 skip)
{
    // The dates are left to their defaults, so this report is narrowed by branch and page only.
    return getReport(QString(path::planRapor), QStringLiteral("aktif-planlar"),
                     raporQuery(limit, skip, branch));
}

QCoro::Task<core::RestResult> DiyetisyenPlanRaporApi::planiBitenler(std::optional<QString> branch,
                                                                    qint64 limit, qint64 skip)
{
    return getReport(QString(path::planRapor), QStringLiteral("plani-bitenler"),
                     raporQuery(limit, skip, branch));
}

QCoro::Task<core::RestResult>
DiyetisyenPlanRaporApi::hicPlanAlmamislar(std::optional<QString> branch, qint64 limit, qint64 skip)
{
    return getReport(QString(path::planRapor), QStringLiteral("hic-plan-almamislar"),
                     raporQuery(limit, skip, branch));
}

QCoro::Task<core::RestResult> OlcumRaporApi::alinanOlcumler(std::optional<QString> branch,
                                                            qint64 limit, qint64 skip,
                                                            std::optional<QString> startDate,
                                                            std::optional<QString> expiryDate)
{
    return getReport(QString(path::olcumRapor), QStringLiteral("alinan-olcumler"),
                     raporQuery(limit, skip, branch, startDate, expiryDate));
}

QCoro::Task<core::RestResult> OlcumRaporApi::hicOlcumAlmamislar(std::optional<QString> branch,
                                                                qint64 limit, qint64 skip)
{
    return getReport(QString(path::olcumRapor), QStringLiteral("hic-olcum-almamislar"),
                     raporQuery(limit, skip, branch));
}

QCoro::Task<core::RestResult> OlcumRaporApi::olcumZamaniGelenler(std::optional<QString> branch,
                                                                 qint64 limit, qint64 skip)
{
    // duration is the last parameter, so both dates must be given as std::nullopt to reach it. The
    // fixed 30 is sent with every call, and no other report here sends a duration.
    return getReport(QString(path::olcumRapor), QStringLiteral("olcum-zamani-gelenler"),
                     raporQuery(limit, skip, branch, std::nullopt, std::nullopt, 30));
}

} // namespace diyetisyen
