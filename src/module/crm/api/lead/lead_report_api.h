#pragma once

// `LeadReportApi` (module path "crm/lead/report"): the lead reports' queries. Each operation
// sends one GET whose query parameters go out in the report's own order (`leadReportQuery`), a
// filter without a choice as its bare key, and completes with the RestResult as it comes back;
// nothing throws for a refused call. The pipeline at page size "all" is read while it arrives
// into compact rows (`streamPipline`). Every report page owns its own instance.

#include "core/api/wire_query.h"
#include "report/api/report_api.h"

#include <QDateTime>
#include <optional>

namespace crm {

//! Which lead report a query is for; each has its own endpoint and parameters.
enum class LeadReportKind {
    activeLeads,
    unassignedLeads,
    targetPool,
    tasks,
    overdueTasks,
    pipeline,
    interactions,
    newLeads,
    wonLeads,
    lostLeads,
    removedLeads,
};

//! The report's endpoint below "crm/lead/report/".
QString leadReportEndpoint(LeadReportKind kind);

//! What the lead reports send. A filter without a choice is none.
struct LeadReportFilters
{
    qint64 limit = 0;
    qint64 skip = 0;
    std::optional<QString> branch;
    std::optional<QString> ownerId;
    std::optional<QString> categoryId;
    std::optional<QString> sourceId;
    //! The activity type (pipeline and interactions).
    std::optional<QString> type;
    //! The report's range, local times sent without a zone.
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;
    //! The target pool's segment and day filters; a day filter the page does not show is not
    //! sent at all (`sendGun`, `sendPasifGun` false), so it cannot narrow the pool unseen.
    std::optional<QString> durum;
    std::optional<QString> gun;
    std::optional<QString> pasifGun;
    bool sendGun = true;
    bool sendPasifGun = true;
};

//! The query of `kind`, keys in the report's order.
core::WireQuery leadReportQuery(LeadReportKind kind, const LeadReportFilters &filters);

class LeadReportApi : public report::ReportApi
{
public:
    static QString modulePath() { return QStringLiteral("crm/lead/report"); }

    QCoro::Task<core::RestResult> query(LeadReportKind kind, LeadReportFilters filters);
    QCoro::Task<core::RestResult> getActiveLeads(LeadReportFilters filters)
    {
        return query(LeadReportKind::activeLeads, std::move(filters));
    }
    QCoro::Task<core::RestResult> getAtanmamisLeads(LeadReportFilters filters)
    {
        return query(LeadReportKind::unassignedLeads, std::move(filters));
    }
    QCoro::Task<core::RestResult> musteriHavuzu(LeadReportFilters filters)
    {
        return query(LeadReportKind::targetPool, std::move(filters));
    }
    QCoro::Task<core::RestResult> taskReport(LeadReportFilters filters)
    {
        return query(LeadReportKind::tasks, std::move(filters));
    }
    QCoro::Task<core::RestResult> taskOverDueReport(LeadReportFilters filters)
    {
        return query(LeadReportKind::overdueTasks, std::move(filters));
    }
    QCoro::Task<core::RestResult> getPipline(LeadReportFilters filters)
    {
        return query(LeadReportKind::pipeline, std::move(filters));
    }
    QCoro::Task<core::RestResult> getTemsilciEtkilesim(LeadReportFilters filters)
    {
        return query(LeadReportKind::interactions, std::move(filters));
    }
    QCoro::Task<core::RestResult> getNewLeads(LeadReportFilters filters)
    {
        return query(LeadReportKind::newLeads, std::move(filters));
    }
    QCoro::Task<core::RestResult> getWonLeads(LeadReportFilters filters)
    {
        return query(LeadReportKind::wonLeads, std::move(filters));
    }
    QCoro::Task<core::RestResult> getLostLeads(LeadReportFilters filters)
    {
        return query(LeadReportKind::lostLeads, std::move(filters));
    }
    QCoro::Task<core::RestResult> getRemovedLeads(LeadReportFilters filters)
    {
        return query(LeadReportKind::removedLeads, std::move(filters));
    }
    //! The pipeline read into compact rows while it arrives (page size "all"), each row kept as
    //! its JSON text until it is read.
    QCoro::Task<report::CompactReply> streamPipline(LeadReportFilters filters);
};

} // namespace crm
