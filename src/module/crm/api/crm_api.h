#pragma once

// The CRM home's request classes: `CrmApi` ("crm": the dashboard), `HistoryApi` ("crm/history":
// the CRM journal and a member's wall), `CrmAnalizApi` ("crm/analiz": the performance analysis)
// and `CrmTemsilciApi` ("crm/temsilci": the sales representatives). A value the caller does not
// have goes as null; nothing throws for a refused call except the representatives' strict calls,
// whose callers expect the server's message thrown.

#include "core/api/api_request.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QStringList>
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

//! The sales representatives. Strict calls (marked) write their two console lines and throw
//! core::ApiException with the server's message when refused; the others hand the result back
//! whatever it says. An empty identifier that would go into a path sends nothing and fails.
class CrmTemsilciApi : public core::ApiRequest
{
public:
    //! Strict: every representative of the club in "results".
    QCoro::Task<core::RestResult> getSatisTemsilcileri();
    //! The representatives serving `branchId` (every one without a branch) in the items.
    QCoro::Task<core::RestResult> getSubeTemsilcileri(std::optional<QString> branchId);
    //! Strict: a page of the representative's customers ("items", "totalCount").
    QCoro::Task<core::RestResult> getTemsilciMusterileri(QString temsilciId, int limit = 50,
                                                         int skip = 0);
    //! Strict: marks `userId` a representative of `branchIds`.
    QCoro::Task<core::RestResult> temsilciTanimla(QStringList branchIds, QString userId);
    //! Strict: takes the representative mark away.
    QCoro::Task<core::RestResult> temsilciKaldir(QString temsilciId);
    QCoro::Task<core::RestResult> temsilciSubeTanimla(QString branchId, QString temsilciId);
    QCoro::Task<core::RestResult> temsilciSubeIptal(QString branchId, QString temsilciId);
    //! "result": {"temsilciler": offered representatives, "temsilciId": the current one}.
    QCoro::Task<core::RestResult> profilTemsilciDegisimHazirla(QString memberId);
    QCoro::Task<core::RestResult> profilTemsilciDegitir(QString memberId, QString temsilciId,
                                                        bool aktifLeadAktar);

private:
    const QString m_module = QStringLiteral("crm/temsilci");
};

} // namespace crm
