// Module path "crm/history": the CRM journal, as a paged report of the chosen branches and as
// one member's wall (newest first both).

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/crm_lead_shared.h"

#include <QJsonArray>
#include <algorithm>

namespace standin {
namespace crm {
namespace {

// Reads the CRM journal and shapes its entries for two lists, a paged one across branches and an
// unpaged one for a single member. Both sort by the effective time from crmRecordTime and build
// their rows with crEntryJson.
constexpr int kDefaultPage = 50;
constexpr int kMaxPage = 1000;

QList<Record> crNewestFirst(QList<Record> entries)
{
    // Strictly later first; entries of equal time keep their incoming order.
    std::stable_sort(entries.begin(), entries.end(), [](const Record &a, const Record &b) {
        return crmRecordTime(a) > crmRecordTime(b);
    });
    return entries;
}

// Sends the whole record with its seeding offset removed and createdAt replaced by the effective
// time, then adds the names behind the two user ids.
QJsonObject crEntryJson(const RequestContext &context, const Record &entry)
{
    QJsonObject json = entry.toJson();
    json.remove(QStringLiteral("minutesBeforeSeed"));
    json.insert(QStringLiteral("createdAt"), crmMomentText(crmRecordTime(entry)));
    json.insert(QStringLiteral("customername"),
                crmUserName(context, entry.fields.value(QStringLiteral("userId")).toString()));
    json.insert(
        QStringLiteral("createdusername"),
        crmUserName(context, entry.fields.value(QStringLiteral("createdUserId")).toString()));
    return json;
}

Reply list(const RequestContext &context)
{
    const QStringList branches = crmBranchFilter(context, "branch");
    const QueryPage page =
        queryPage(context.query, {.defaultLimit = kDefaultPage, .maxLimit = kMaxPage});
    QList<Record> entries;
    // The filter runs here and not in the page, because the total must count the matching entries
    // alone.
    for (const Record &entry : crmAll(context, kHistoryClass)) {
        if (branches.isEmpty() ||
            branches.contains(entry.fields.value(QStringLiteral("branchId")).toString()))
            entries.append(entry);
    }
    entries = crNewestFirst(entries);
    QJsonArray items;
    // Names are looked up for the rows of the page alone. With 120 matching entries and the
    // default limit, the first page builds 50 rows and totalCount is 120.
    for (qsizetype i = page.begin(entries.size()); i < page.end(entries.size()); ++i)
        items.append(crEntryJson(context, entries.at(i)));
    return ok(
        {{QStringLiteral("items"), items}, {QStringLiteral("totalCount"), int(entries.size())}});
}

Reply wall(const RequestContext &context)
{
    const QString member = context.param(QStringLiteral("userId"));
    QJsonArray entries;
    // The member's entries are picked by "userId", the customer of the entry, and not by who
    // created it.
    for (const Record &entry : crNewestFirst(crmAll(context, kHistoryClass, {{"userId", member}})))
        entries.append(crEntryJson(context, entry));
    return okList(entries);
}

void registerCrmHistoryRoutes(RouteSetup &setup)
{
    const QString base = QStringLiteral("crm/history/");
    setup.routes.add("GET", base + QStringLiteral("list"), list,
                     Guard::permission(kModule, QStringLiteral("crmHistory")));
    // The wall opens from the followed-customers report as well as from the history.
    setup.routes.add("GET", base + QStringLiteral("wall/:userId"), wall,
                     Guard::anyPermission(kModule, {QStringLiteral("crmHistory"),
                                                    QStringLiteral("takiptekiMusteriler")}));
}

const RouteFile registered{"crm_history", &registerCrmHistoryRoutes};

} // namespace
} // namespace crm
} // namespace standin
