#pragma once

// The CRM home's request classes: `CrmApi` ("crm": the dashboard), `HistoryApi` ("crm/history":
// the CRM journal and a member's wall), `CrmAnalizApi` ("crm/analiz": the performance analysis)
// and `CrmTemsilciApi` ("crm/temsilci": the sales representatives). A value the caller does not
// have goes as null; nothing throws for a refused call except `getSatisTemsilcileri`, whose
// callers expect the server's message thrown.

#include "core/api/api_request.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <optional>

namespace crm {

class CrmApi : public core::ApiRequest
{
public:
    QCoro::Task<core::RestResult> dashboard(std::optional<QString> branch,
                                            std::optional<QString> ownerId);

private:
    const QString m_module = QStringLiteral("crm");
};

class HistoryApi : public core::ApiRequest
{
public:
    //! `branch`: one branch id or a JSON list of ids (the report's branch choice).
    QCoro::Task<core::RestResult> allHistory(std::optional<QString> branch, int limit, int skip);
    QCoro::Task<core::RestResult> getHistoryWall(QString userId);

private:
    const QString m_module = QStringLiteral("crm/history");
};

class CrmAnalizApi : public core::ApiRequest
{
public:
    struct Query
    {
        std::optional<QString> branch;
        std::optional<QString> startDate;
        std::optional<QString> endDate;
        int limit = 0;
        int skip = 0;
        std::optional<QString> staffId;
    };
    QCoro::Task<core::RestResult> performansAnalizi(Query query);

private:
    const QString m_module = QStringLiteral("crm/analiz");
};

class CrmTemsilciApi : public core::ApiRequest
{
public:
    //! Throws core::ApiException with the server's message when refused.
    QCoro::Task<core::RestResult> getSatisTemsilcileri();

private:
    const QString m_module = QStringLiteral("crm/temsilci");
};

} // namespace crm
