// Module path "crm/analiz": the sales of a period for the performance analysis, optionally of
// one representative, of one branch or a JSON list of branches; amounts kept in whole kuruş.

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

constexpr int kDefaultPage = 50;
constexpr int kMaxPage = 1000;

// A seeded sale less than a day before the seeding is one of the day's sales: it stays on the
// seeding's day, so a demo club seeded just after midnight still shows it under "today".
QDateTime saleTime(const Record &sale)
{
    const QDateTime when = crmRecordTime(sale);
    const QJsonValue age = sale.fields.value(QStringLiteral("minutesBeforeSeed"));
    if (!age.isDouble() || age.toDouble() >= 24 * 60)
        return when;
    return std::max(when, QDateTime(sale.createdAt.toLocalTime().date(), QTime(0, 0)));
}

Reply performance(const RequestContext &context)
{
    const QStringList branches = crmBranchFilter(context, "branch");
    const QString staffId = crmQuery(context, "staffId");
    const QDateTime from = crmParseMoment(crmQuery(context, "startDate"));
    const QDateTime to = crmParseMoment(crmQuery(context, "expiryDate"));
    const QueryPage page =
        queryPage(context.query, {.defaultLimit = kDefaultPage, .maxLimit = kMaxPage});

    QList<std::pair<QDateTime, Record>> rows;
    for (const Record &sale : crmAll(context, kPerformanceClass)) {
        const QJsonObject &f = sale.fields;
        if (!branches.isEmpty() &&
            !branches.contains(f.value(QStringLiteral("branchId")).toString()))
            continue;
        if (!staffId.isEmpty() && f.value(QStringLiteral("staffId")).toString() != staffId)
            continue;
        const QDateTime when = saleTime(sale);
        if ((from.isValid() && when < from) || (to.isValid() && when > to))
            continue;
        rows.append({when, sale});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    QJsonArray items;
    for (qsizetype i = page.begin(rows.size()); i < page.end(rows.size()); ++i) {
        const Record &sale = rows.at(i).second;
        const QJsonObject &f = sale.fields;
        const QString customer = f.value(QStringLiteral("customerId")).toString();
        QJsonObject row{
            {QStringLiteral("objectId"), sale.objectId},
            {QStringLiteral("tarih"), crmMomentText(rows.at(i).first)},
            {QStringLiteral("type"), f.value(QStringLiteral("type"))},
            {QStringLiteral("customer"),
             QJsonObject{{QStringLiteral("objectId"), customer},
                         {QStringLiteral("nameSurname"), crmUserName(context, customer)}}},
            {QStringLiteral("sipariskalemleri"), f.value(QStringLiteral("siparisKalemleri"))},
            {QStringLiteral("orderTotal"),
             crmLira(f.value(QStringLiteral("orderTotalKurus")).toInteger())},
            {QStringLiteral("abonelikdurumu"), f.value(QStringLiteral("abonelikdurumu"))}};
        for (const char *key : {"lastexpirydate", "takipBaslangicTarihi"}) {
            if (f.contains(QLatin1String(key)))
                row.insert(QLatin1String(key), f.value(QLatin1String(key)));
        }
        items.append(row);
    }
    return ok({{QStringLiteral("items"), items}, {QStringLiteral("totalCount"), int(rows.size())}});
}

void registerCrmAnalizRoutes(RouteSetup &setup)
{
    setup.routes.add("GET", QStringLiteral("crm/analiz/performans-analiz"), performance,
                     Guard::permission(kModule, QStringLiteral("performansAnaliz")));
}

const RouteFile registered{"crm_analiz", &registerCrmAnalizRoutes};

} // namespace
} // namespace crm
} // namespace standin
