#pragma once

// The main module's customers client: module path "stravon-panel/customer". The customers
// module has a client of the same name with other calls; each lives in its module's namespace.

#include "core/api/api_request.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace stravon {

class CustomerApi : public core::ApiRequest
{
public:
    static inline const QString kModulePath = QStringLiteral("stravon-panel/customer");

    //! `modulePath` is the customers' (another only in benchmarks).
    explicit CustomerApi(QString modulePath = kModulePath)
        : m_modulePath(std::move(modulePath))
    {}

    //! GET "antrenorlerden-musteriler" ?limit&skip&branch&coachId&customerType, in that order:
    //! one page of members with their coaches. `branch` is the report's branch choice (a bare
    //! "branch" without one); `coachId` goes out as the empty text for every coach, never left
    //! out; `customerType` is "all", "musteri" or "potansiyel". Never throws.
    QCoro::Task<core::RestResult> getAntronorlerdenMusteriler(std::optional<QString> branch,
                                                              QString coachId, QString customerType,
                                                              qint64 limit, qint64 skip);

private:
    QString m_modulePath;
};

} // namespace stravon
