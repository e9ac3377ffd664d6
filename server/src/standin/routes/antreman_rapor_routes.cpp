// Module path "antreman/rapor": the three training plan reports. Plans are records of class
// "AntremanPlan" (member "userId", "branchId", "name", "description", "startDate",
// "expiryDate", "seviye", "hedef", "haftadaKacGun", "yas", "createdusername"); seeded dates are
// kept relative to the seeding (see antreman_shared.h).
//
// Every report takes "skip", "limit" (0: every row) and "branch" (one id or a JSON list of ids)
// and answers {"items", "totalCount"}; the last-given report also takes "startDate" and
// "expiryDate". Each needs its own key or "antreman-full" (managers and administrators pass).

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/antreman_shared.h"

#include <QJsonArray>
#include <algorithm>

namespace standin {
namespace {

using namespace antreman;

// Builds each report as a complete list of rows and cuts the requested page out of it at the very
// end, so the total counts every matching row. Two reports start from plans turned into JSON and
// filtered by branch, keep those whose dates match and sort them newest first. The third starts
// from the members and drops those that own a plan. A date or page setting from the query is read
// anew for each request; no state is kept between calls.
constexpr qint64 kMaxLimit = 1000;

// Full decoding turns an escaped JSON list of branch ids back into plain text. A plus sign stays a
// plus sign, so a zone such as +03:00 survives, and a missing key gives an empty text.
QString queryText(const RequestContext &context, const QString &key)
{
    return context.query.queryItemValue(key, QUrl::FullyDecoded);
}

// The total is the size of the whole list, not of the page: with 45 rows and a page running from
// index 30 to 45, "items" holds 15 rows and "totalCount" is 45.
Reply page(const RequestContext &context, const QList<QJsonObject> &rows)
{
    const QueryPage page = queryPage(context.query, {.defaultLimit = 30, .maxLimit = kMaxLimit});
    QJsonArray items;
    for (qsizetype i = page.begin(rows.size()); i < page.end(rows.size()); ++i)
        items.append(rows.at(i));
    return ok(
        {{QStringLiteral("items"), items}, {QStringLiteral("totalCount"), qint64(rows.size())}});
}

// A date of the query: an ISO date-time read as local time when it carries no zone.
QDateTime queryMoment(const RequestContext &context, const QString &key)
{
    const QString text = queryText(context, key);
    // An empty text gives an invalid moment, which the caller takes as no bound on that side. Only
    // text that is present but unreadable is refused.
    if (text.isEmpty())
        return {};
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        throw Refusal(400, QStringLiteral("Tarih okunamadı: ") + key);
    return moment;
}

// Filters on the stored record before the conversion, so planJson runs only for plans of the
// wanted branches.
QList<QJsonObject> plans(const RequestContext &context)
{
    const QSet<QString> branches = branchFilter(queryText(context, QStringLiteral("branch")));
    QList<QJsonObject> out;
    for (const Record &plan : allRecords(*context.store, context.accountNo, kPlanClass)) {
        if (inBranches(branches, plan))
            out.append(planJson(*context.store, plan));
    }
    return out;
}

void newestFirst(QList<QJsonObject> &rows, const QString &key)
{
    // The stable sort keeps rows with equal moments in their earlier order, so pages fetched one
    // after another do not shuffle ties while the data is unchanged.
    std::stable_sort(rows.begin(), rows.end(), [&key](const QJsonObject &a, const QJsonObject &b) {
        return planMoment(a, key) > planMoment(b, key);
    });
}

Reply hicPlanAlmamislar(const RequestContext &context)
{
    const QSet<QString> branches = branchFilter(queryText(context, QStringLiteral("branch")));
    // Collects the owners of all plans without looking at the branch. A member of branch A whose
    // only plan belongs to branch B therefore counts as having had one and is not listed.
    QSet<QString> planned;
    for (const Record &plan : allRecords(*context.store, context.accountNo, kPlanClass))
        planned.insert(plan.fields.value(QStringLiteral("userId")).toString());
    QList<QJsonObject> rows;
    for (const Record &member : members(*context.store, context.accountNo)) {
        if (!inBranches(branches, member) || planned.contains(member.objectId))
            continue;
        const QString name = member.fields.value(QStringLiteral("uname")).toString();
        QJsonObject branch = member.fields.value(QStringLiteral("branch")).toObject();
        const QString branchId = member.fields.value(QStringLiteral("branchId")).toString();
        // The stored branch record takes precedence over the copy embedded in the member. The copy
        // remains the fallback when the member has no "branchId" or the record is not found.
        if (const std::optional<Record> stored =
                branchId.isEmpty()
                    ? std::nullopt
                    : context.store->get(context.accountNo, QStringLiteral("Sube"), branchId))
            branch = stored->toJson();
        // The name goes out under two keys and again inside "avatar". A value the member or branch
        // lacks is undefined, and QJsonObject leaves such a key out instead of sending null.
        rows.append(
            {{QStringLiteral("objectId"), member.objectId},
             {QStringLiteral("uname"), name},
             {QStringLiteral("customername"), name},
             {QStringLiteral("sube"), branch.value(QStringLiteral("branchName"))},
             {QStringLiteral("branch"), branch},
             {QStringLiteral("avatar"),
              QJsonObject{
                  {QStringLiteral("avatarUrl"), member.fields.value(QStringLiteral("avatarUrl"))},
                  {QStringLiteral("uname"), name},
                  {QStringLiteral("isWoman"), member.fields.value(QStringLiteral("isWoman"))}}}});
    }
    return page(context, rows);
}

Reply planiBitenler(const RequestContext &context)
{
    // Read once before the loop, so all plans are measured against the same instant.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<QJsonObject> rows;
    for (const QJsonObject &plan : plans(context)) {
        const QDateTime expiry = planMoment(plan, QStringLiteral("expiryDate"));
        // A plan without a readable expiry is never listed as ended, nor is one expiring exactly
        // now. The dashboard's count of ended plans applies the same test, so change both
        // together.
        if (expiry.isValid() && expiry < now)
            rows.append(plan);
    }
    newestFirst(rows, QStringLiteral("expiryDate"));
    return page(context, rows);
}

Reply sonVerilenPlanlar(const RequestContext &context)
{
    const QDateTime from = queryMoment(context, QStringLiteral("startDate"));
    const QDateTime to = queryMoment(context, QStringLiteral("expiryDate"));
    QList<QJsonObject> rows;
    for (const QJsonObject &plan : plans(context)) {
        const QDateTime start = planMoment(plan, QStringLiteral("startDate"));
        // Both bounds are inclusive and each works alone. With "expiryDate" at 31 May 00:00, a
        // plan starting 31 May 10:00 is dropped. A plan without a readable start is dropped as
        // soon as one bound is given, but stays when there is none.
        if ((from.isValid() && (!start.isValid() || start < from)) ||
            (to.isValid() && (!start.isValid() || start > to)))
            continue;
        rows.append(plan);
    }
    newestFirst(rows, QStringLiteral("startDate"));
    return page(context, rows);
}

void registerAntremanRaporRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const QString base = QStringLiteral("antreman/rapor/");
    routes.add("GET", base + QStringLiteral("hic-plan-almamislar"), hicPlanAlmamislar,
               Guard::permission(kModule, QStringLiteral("hicPlanAlamamislar")));
    routes.add("GET", base + QStringLiteral("plani-bitenler"), planiBitenler,
               Guard::permission(kModule, QStringLiteral("planiBitenler")));
    routes.add("GET", base + QStringLiteral("son-verilen-planlar"), sonVerilenPlanlar,
               Guard::permission(kModule, QStringLiteral("sonVerilenPlanlar")));
}

// Holds the only reference to the registration function, which is local to this file.
const RouteFile registered{"antreman-rapor", &registerAntremanRaporRoutes};

} // namespace
} // namespace standin
