// Module path "crm/lead/ciro": the sale lines kept as a won lead's revenue. A line is one of the
// lead member's sale lines ("CrmSatisKalemi", whole kuruş) and is attached to at most one lead;
// attaching and detaching need a won lead that is still active, and run in one write behind the
// request's idempotency key, so a repeated request attaches nothing twice.

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/crm_lead_shared.h"
#include "standin/texts.h"

#include <QJsonArray>
#include <QSet>
#include <algorithm>

namespace standin {
namespace crm {
namespace {

//! Revenue changes only on a won lead that is active and not removed.
void crRequireRevenueOpen(const Record &lead)
{
    const QJsonObject &f = lead.fields;
    // Checked first so that a removed lead is answered with its own text, even when it was won and
    // active.
    if (f.value(QStringLiteral("remove")).toBool(false))
        throw Refusal(409, texts::leadRemoved());
    // Both conditions must hold, and a lead stored without isActive counts as inactive. A lead won
    // and later deactivated therefore keeps its lines but takes no change.
    if (f.value(QStringLiteral("status")).toString() != u"won" ||
        !f.value(QStringLiteral("isActive")).toBool(false))
        throw Refusal(409, QStringLiteral("Ciro yalnızca kazanılmış ve aktif bir lead'e "
                                          "eklenebilir."));
}

// Collects the sale line ids attached to any lead, not just the current one. That is what keeps a
// line on at most one lead: unattached hides these ids and addItems refuses them.
QSet<QString> crAttachedLines(const RequestContext &context)
{
    QSet<QString> attached;
    for (const Record &item : crmAll(context, kCiroItemClass))
        attached.insert(item.fields.value(QStringLiteral("orderItemId")).toString());
    return attached;
}

// The keys the attached and the unattached lists have in common. Money is stored in whole kuruş
// and turned into lira here, on the way out; a missing amount of money reads as 0.
QJsonObject crLineFields(const Record &line)
{
    const QJsonObject &f = line.fields;
    return {{QStringLiteral("itemName"), f.value(QStringLiteral("itemName"))},
            {QStringLiteral("amount"), f.value(QStringLiteral("amount"))},
            {QStringLiteral("price"), crmLira(f.value(QStringLiteral("priceKurus")).toInteger())},
            {QStringLiteral("total"), crmLira(f.value(QStringLiteral("totalKurus")).toInteger())}};
}

Reply dashboard(const RequestContext &context)
{
    const Record lead = crmLead(context, context.param(QStringLiteral("id")));
    // Summed in whole kuruş and converted once at the end, so no rounding builds up: lines of 1050
    // and 250 kuruş add up to 1300 before crmLira sees them.
    qint64 totalKurus = 0;
    QJsonArray orders;
    for (const Record &item : crmAll(context, kCiroItemClass, {{"leadId", lead.objectId}})) {
        const std::optional<Record> line = crmGet(
            context, kSaleLineClass, item.fields.value(QStringLiteral("orderItemId")).toString());
        // An attached item whose sale line can no longer be found is left out of both the list and
        // the total, so the two agree.
        if (!line)
            continue;
        totalKurus += line->fields.value(QStringLiteral("totalKurus")).toInteger();
        QJsonObject row = crLineFields(*line);
        row.insert(QStringLiteral("__className"), kCiroItemClass);
        // This is the id of the attachment, the one remove-item expects, and not that of the sale
        // line.
        row.insert(QStringLiteral("objectId"), item.objectId);
        orders.append(row);
    }
    return ok({{QStringLiteral("total"), crmLira(totalKurus)}, {QStringLiteral("orders"), orders}});
}

Reply unattached(const RequestContext &context)
{
    const Record lead = crmLead(context, context.param(QStringLiteral("id")));
    const QSet<QString> attached = crAttachedLines(context);
    // Only the lead member's own sale lines are candidates, the same rule addItems enforces again
    // on the ids it is sent.
    QList<Record> sold =
        crmAll(context, kSaleLineClass, {{"userId", lead.fields.value(QStringLiteral("userId"))}});
    // Newest sale first: the line a representative just sold is at the top.
    std::stable_sort(sold.begin(), sold.end(), [](const Record &a, const Record &b) {
        // Strictly later comes first; lines with the same time keep the order the store gave them.
        return crmRecordTime(a) > crmRecordTime(b);
    });
    QJsonArray lines;
    for (const Record &line : sold) {
        if (attached.contains(line.objectId))
            continue;
        QJsonObject row = crLineFields(line);
        row.insert(QStringLiteral("__className"), kSaleLineClass);
        row.insert(QStringLiteral("objectId"), line.objectId);
        // Same value as objectId, repeated under the name an attachment stores it by. Here both
        // are the sale line's id, unlike the rows of dashboard.
        row.insert(QStringLiteral("orderItemId"), line.objectId);
        lines.append(row);
    }
    return okList(lines);
}

// Attaches the chosen sale lines in two passes: the first checks each id, the second creates the
// attachments. One bad id among several thus refuses the request before any record is created.
Reply addItems(const RequestContext &context)
{
    const Record lead = crmLead(context, context.param(QStringLiteral("id")));
    const QJsonArray listValue = requireList(
        context.body, QStringLiteral("orderItemsIdList"),
        {.nonEmpty = true, .refusal = QStringLiteral("En az bir satış kalemi seçilmelidir.")});
    // The checks run inside the write: a repeat of an answered request gets that answer back
    // instead of a refusal of lines it attached itself.
    return crmChange(context, QStringLiteral("POST add-item"), [&] {
        crRequireRevenueOpen(lead);
        const QString member = lead.fields.value(QStringLiteral("userId")).toString();
        const QSet<QString> attached = crAttachedLines(context);
        QStringList ids;
        for (const QJsonValue &value : listValue) {
            // A list entry that is not a string is looked up as an empty id, so it takes the same
            // path as an id that names no line.
            const std::optional<Record> line =
                crmGet(context, kSaleLineClass, value.isString() ? value.toString() : QString());
            // A line sold to another member gets the same 404 as one that does not exist.
            if (!line || line->fields.value(QStringLiteral("userId")).toString() != member)
                throw Refusal(404, QStringLiteral("Satış kalemi bulunamadı."));
            // The attached set was read before the loop and does not grow with it, so the ids
            // gathered so far are checked too. For a list of "a" and "a" the first passes and the
            // second is refused with 409.
            if (attached.contains(line->objectId) || ids.contains(line->objectId))
                throw Refusal(409, QStringLiteral("Bu satış kalemi zaten bir lead'e eklenmiş."));
            ids.append(line->objectId);
        }
        for (const QString &id : ids)
            context.store->create(
                context.accountNo, kCiroItemClass,
                {{QStringLiteral("leadId"), lead.objectId}, {QStringLiteral("orderItemId"), id}});
        crmWriteActivity(
            context, lead, QStringLiteral("revenue_added"),
            {{QStringLiteral("payload"), QJsonObject{{QStringLiteral("count"), int(ids.size())}}}});
        return ok({{QStringLiteral("objectId"), lead.objectId}});
    });
}

// Detaches one line. The item is looked up inside the write because a repeated request would no
// longer find it; looked up outside, the repeat would end in a 404 instead of the earlier answer.
Reply removeItem(const RequestContext &context)
{
    return crmChange(context, QStringLiteral("DELETE remove-item"), [&] {
        const std::optional<Record> item =
            crmGet(context, kCiroItemClass, context.param(QStringLiteral("id")));
        if (!item)
            throw Refusal(404, QStringLiteral("Ciro kalemi bulunamadı."));
        // The route's id is the attachment's, so the lead comes from the attachment's leadId.
        const Record lead =
            crmLead(context, item->fields.value(QStringLiteral("leadId")).toString());
        crRequireRevenueOpen(lead);
        // Removes the attachment and leaves the sale line alone, so the line shows up again in
        // unattached and can be attached to a lead anew.
        context.store->remove(context.accountNo, kCiroItemClass, item->objectId);
        crmWriteActivity(context, lead, QStringLiteral("revenue_removed"));
        return ok({{QStringLiteral("objectId"), item->objectId}});
    });
}

void registerCrmLeadCiroRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const QString base = QStringLiteral("crm/lead/ciro/");
    const auto allowed = [](const char *code) {
        return Guard::permission(kModule, QString::fromLatin1(code));
    };
    routes.add("GET", base + QStringLiteral("dashboard/:id"), dashboard, allowed("leadCiro"));
    // Listing the candidates needs the permission to add, not the one to view the revenue, since
    // the list serves the choice made for add-item.
    routes.add("GET", base + QStringLiteral("get-un-appended-items/:id"), unattached,
               allowed("leadCiroAddItem"));
    routes.add("POST", base + QStringLiteral("add-item/:id"), addItems, allowed("leadCiroAddItem"));
    routes.add("DELETE", base + QStringLiteral("remove-item/:id"), removeItem,
               allowed("leadCiroRemoveItem"));
}

const RouteFile registered{"crm_lead_ciro", &registerCrmLeadCiroRoutes};

} // namespace
} // namespace crm
} // namespace standin
