/*
 * Turns a report kind and one shared filter set into a GET: the kind picks the endpoint and the
 * query keys, and core::withQuery joins them. The header's named getters go through `query`, so a
 * report's address and parameters are changed in the two switches. `streamPipline` uses the same
 * two functions, so the streamed and the plain pipeline send the same query.
 */
#include "module/crm/api/lead/lead_report_api.h"

#include "report/model/core_report_model.h"

namespace crm {

namespace {

using Item = core::WireQueryItem;

// A missing moment and an invalid QDateTime both give no value, so a bad date goes out like an
// unset filter and never reaches isoText.
std::optional<QString> lrIso(const std::optional<QDateTime> &moment)
{
    if (!moment || !moment->isValid())
        return std::nullopt;
    return report::CoreReportModel::isoText(*moment);
}

} // namespace

QString leadReportEndpoint(LeadReportKind kind)
{
    switch (kind) {
    case LeadReportKind::activeLeads:
        return QStringLiteral("get-active-leads");
    case LeadReportKind::unassignedLeads:
        return QStringLiteral("get-atanmamis-leads");
    case LeadReportKind::targetPool:
        return QStringLiteral("hedef-musteriler");
    case LeadReportKind::tasks:
        return QStringLiteral("get-lead-task-report");
    case LeadReportKind::overdueTasks:
        return QStringLiteral("get-lead-task-over-due-report");
    case LeadReportKind::pipeline:
        return QStringLiteral("get-pipline");
    case LeadReportKind::newLeads:
        return QStringLiteral("get-new-leads");
    case LeadReportKind::wonLeads:
        return QStringLiteral("get-won-leads");
    case LeadReportKind::lostLeads:
        return QStringLiteral("get-lost-leads");
    case LeadReportKind::removedLeads:
        return QStringLiteral("get-removed-leads");
    // Leaves the switch for the return below it. A new kind without its own case would end there
    // too and ask for the interactions report.
    case LeadReportKind::interactions:
        break;
    }
    return QStringLiteral("get-temsilci-etkilesim");
}

core::WireQuery leadReportQuery(LeadReportKind kind, const LeadReportFilters &f)
{
    // The items are built up front and each kind's list picks from them. A filter missing from the
    // list is dropped silently, such as an owner for unassignedLeads or a date range for
    // activeLeads.
    const Item limit{QStringLiteral("limit"), QString::number(f.limit)};
    const Item skip{QStringLiteral("skip"), QString::number(f.skip)};
    const Item branch{QStringLiteral("branch"), f.branch};
    const Item owner{QStringLiteral("ownerId"), f.ownerId};
    const Item category{QStringLiteral("categoryId"), f.categoryId};
    const Item source{QStringLiteral("sourceId"), f.sourceId};
    const Item start{QStringLiteral("startDate"), lrIso(f.start)};
    const Item end{QStringLiteral("expiryDate"), lrIso(f.end)};
    switch (kind) {
    case LeadReportKind::activeLeads:
    case LeadReportKind::newLeads:
    case LeadReportKind::removedLeads:
        return {limit, skip, branch, owner, category, source};
    case LeadReportKind::wonLeads:
    case LeadReportKind::lostLeads:
        return {limit, skip, branch, owner, category, source, start, end};
    case LeadReportKind::unassignedLeads:
        return {limit, skip, branch, category, source};
    // The day filters depend on their flags, not on holding a value, while durum goes even without
    // a choice. With sendGun false and pasifGun "30" the keys are limit, skip, branch, durum,
    // pasifGun.
    case LeadReportKind::targetPool: {
        core::WireQuery query{limit, skip, branch, {QStringLiteral("durum"), f.durum}};
        if (f.sendGun)
            query.append({QStringLiteral("gun"), f.gun});
        if (f.sendPasifGun)
            query.append({QStringLiteral("pasifGun"), f.pasifGun});
        return query;
    }
    // The keys of the won and lost reports, but with the range in front; the order is part of the
    // query, so the lists stay separate.
    case LeadReportKind::tasks:
    case LeadReportKind::overdueTasks:
        return {start, end, limit, skip, branch, owner, category, source};
    // These two share the list after the switch, the only one that carries `type`.
    case LeadReportKind::pipeline:
    case LeadReportKind::interactions:
        break;
    }
    return {
        {QStringLiteral("type"), f.type}, limit, skip, branch, owner, category, source, start, end};
}

QCoro::Task<core::RestResult> LeadReportApi::query(LeadReportKind kind, LeadReportFilters filters)
{
    return getReport(modulePath(),
                     core::withQuery(leadReportEndpoint(kind), leadReportQuery(kind, filters)));
}

QCoro::Task<report::CompactReply> LeadReportApi::streamPipline(LeadReportFilters filters)
{
    // Each row is kept as its JSON text and read when it is shown: the pipeline's rows carry
    // nested records and a free text each, which the parsed form would build for every row.
    return streamReport(modulePath(),
                        core::withQuery(leadReportEndpoint(LeadReportKind::pipeline),
                                        leadReportQuery(LeadReportKind::pipeline, filters)),
                        {}, report::RowForm::text);
}

} // namespace crm
