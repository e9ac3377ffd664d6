// Module paths "stock/report" (the history of one product: counts per warehouse, purchases,
// sales, price changes, movements) and "stock/all/report" (price changes and movements of every
// product). Lists are newest first and paged with "totalCount"; each takes the stock key of the
// tab or report page that shows it. The records are those of stock_shared.h.

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/stock_shared.h"

#include <algorithm>

namespace standin {
namespace stock {
namespace {

// Newest first; records of one moment in reverse writing order.
QList<Record> srpNewestFirst(QList<Record> records)
{
    // Pairs compare by time first and by "seq" only when the times are equal: of two records of
    // 10:00 with seq 7 and 8, the one with 8 comes first. A missing "seq" reads as 0.
    const auto key = [](const Record &record) {
        return std::pair(skTime(record), record.fields.value(QStringLiteral("seq")).toInteger());
    };
    // The comparison has to stay a strict greater-than. With >= two equal records would each come
    // before the other, which breaks what the sort requires of its comparison.
    std::stable_sort(records.begin(), records.end(),
                     [&key](const Record &a, const Record &b) { return key(a) > key(b); });
    // Returned by value, so callers can loop directly over the result of the call; a reference to
    // the parameter would dangle as soon as the function ends.
    return records;
}

// Both bounds are inclusive and an invalid date leaves its side open: with only a start date, a
// record of exactly that moment passes and there is no upper limit.
bool srpInRange(const Record &record, const QDateTime &from, const QDateTime &to)
{
    const QDateTime at = skTime(record);
    return (!from.isValid() || at >= from) && (!to.isValid() || at <= to);
}

// The branch of a query: the one branch id of "branchId" or the branch filter of "branch"
// (one id or a JSON list); none for every branch.
std::optional<QSet<QString>> srpBranches(const RequestContext &context, const QString &key)
{
    return optionalBranchFilter(context.query, key);
}

// Without a filter every record passes. With one, a record that has no "branchId" reads as empty
// text and passes only if the filter itself holds an empty id.
bool srpBranchMatches(const std::optional<QSet<QString>> &branches, const Record &record)
{
    return !branches ||
           branches->contains(record.fields.value(QStringLiteral("branchId")).toString());
}

// The product a row names, with the keys the report rows show.
QJsonObject srpProductRef(const QHash<QString, QJsonObject> &products, const QString &productId)
{
    const QJsonObject product = products.value(productId);
    // A product that is not in the map gives an empty object, so a history row whose product is
    // gone stays in the list and just has an empty "product".
    if (product.isEmpty())
        return {};
    return {{QStringLiteral("objectId"), productId},
            {QStringLiteral("productName"), product.value(QStringLiteral("productName"))},
            {QStringLiteral("__className"), kProductClass}};
}

// Read once per request and handed to each row, so a history of 500 lines costs one read of the
// products. The counts passed on are empty because srpProductRef takes only the name from these
// objects; do not read stock numbers from them.
QHash<QString, QJsonObject> srpProducts(const RequestContext &context)
{
    QHash<QString, QJsonObject> products;
    for (const Record &product : skAll(context, kProductClass))
        products.insert(product.objectId, skProductJson(product, {}));
    return products;
}

// Warehouses marked "remove" are kept here, unlike in depoStates, because old movements still
// point at them and need their names. An id that is not in the map gives an empty name.
QHash<QString, QString> srpDepoNames(const RequestContext &context)
{
    QHash<QString, QString> names;
    for (const Record &depo : skAll(context, kDepoClass))
        names.insert(depo.objectId, depo.fields.value(QStringLiteral("depoAdi")).toString());
    return names;
}

// A movement points at its warehouse and product by id. The names are joined from the two maps,
// which the caller builds once before its loop.
QJsonObject srpMovementRow(const Record &movement, const QHash<QString, QString> &depoNames,
                           const QHash<QString, QJsonObject> &products)
{
    QJsonObject row = skTimed(movement);
    row.insert(QStringLiteral("depoAdi"),
               depoNames.value(movement.fields.value(QStringLiteral("depoId")).toString()));
    row.insert(
        QStringLiteral("product"),
        srpProductRef(products, movement.fields.value(QStringLiteral("productId")).toString()));
    return row;
}

QJsonObject srpPriceRow(const Record &change, const QHash<QString, QJsonObject> &products)
{
    QJsonObject row = skTimed(change);
    row.insert(
        QStringLiteral("product"),
        srpProductRef(products, change.fields.value(QStringLiteral("productId")).toString()));
    return row;
}

// ---- one product --------------------------------------------------------------------------------

// Every warehouse in use with the product's count there (0 where it never was).
Reply depoStates(const RequestContext &context)
{
    const Record product = skProduct(context, context.param(QStringLiteral("id")));
    const QHash<CountKey, qint64> counts = skCounts(context);
    QJsonArray rows;
    for (const Record &depo : skAll(context, kDepoClass)) {
        if (depo.fields.value(QStringLiteral("remove")).toBool(false))
            continue;
        QJsonObject row = depo.toJson();
        // The key is product first, warehouse second; swapped ids would compile and find nothing.
        // The count is in thousandths until skQuantityWire turns it into the number of the reply.
        row.insert(QStringLiteral("netStok"),
                   skQuantityWire(counts.value({product.objectId, depo.objectId})));
        row.insert(QStringLiteral("subeadi"),
                   skBranchJson(context, depo.fields.value(QStringLiteral("branchId")).toString())
                       .value(QStringLiteral("branchName")));
        rows.append(row);
    }
    return okList(rows);
}

// Sale or purchase lines of the product, with the branch's and the person's names.
Reply tradeLines(const RequestContext &context, const QString &className, const QString &branchKey)
{
    const Record product = skProduct(context, context.param(QStringLiteral("id")));
    const QueryPage page = skPage(context);
    const auto branches = srpBranches(context, branchKey);
    const QDateTime from = skQueryDate(context, QStringLiteral("startDate"));
    const QDateTime to = skQueryDate(context, QStringLiteral("expiryDate"));
    QList<QJsonObject> rows;
    // The store query narrows to the product, while branch and dates are tested line by line
    // below. Skipping lines after the sort leaves the order of the rest intact.
    for (const Record &line : srpNewestFirst(
             skAll(context, className, {{QStringLiteral("productId"), product.objectId}}))) {
        if (!srpBranchMatches(branches, line) || !srpInRange(line, from, to))
            continue;
        QJsonObject row = skTimed(line);
        row.insert(QStringLiteral("subeAdi"),
                   skBranchJson(context, line.fields.value(QStringLiteral("branchId")).toString())
                       .value(QStringLiteral("branchName")));
        // A line whose person is not found stays in the list and only lacks "uname" and "avatar".
        if (const auto person = skGet(context, kUserClass,
                                      line.fields.value(QStringLiteral("userId")).toString())) {
            const QJsonObject fields = person->fields;
            // "nameSurname" steps in only when "uname" is absent or not text; an empty "uname" is
            // text and stays empty.
            row.insert(QStringLiteral("uname"),
                       fields.value(QStringLiteral("uname"))
                           .toString(fields.value(QStringLiteral("nameSurname")).toString()));
            row.insert(QStringLiteral("avatar"), fields.value(QStringLiteral("avatar")));
        }
        rows.append(row);
    }
    // Paging comes last, so the total covers all lines that passed the filters and not just those
    // of the page.
    return skReportPage(rows, page);
}

Reply purchases(const RequestContext &context)
{
    return tradeLines(context, kPurchaseClass, QStringLiteral("branchId"));
}

Reply sales(const RequestContext &context)
{
    // The sales query names its branch filter "branch", the purchases query "branchId". With the
    // wrong key the filter would not be found and the lines of every branch would come back.
    return tradeLines(context, kSaleClass, QStringLiteral("branch"));
}

// The product's price changes: those of every branch and those of the chosen branch.
Reply priceHistory(const RequestContext &context)
{
    const Record product = skProduct(context, context.param(QStringLiteral("id")));
    const QueryPage page = skPage(context);
    const QString branchId = skQuery(context, QStringLiteral("branchId"));
    const QHash<QString, QJsonObject> products = srpProducts(context);
    QList<QJsonObject> rows;
    for (const Record &change : srpNewestFirst(skAll(
             context, kPriceChangeClass, {{QStringLiteral("productId"), product.objectId}}))) {
        const QString own = change.fields.value(QStringLiteral("branchId")).toString();
        // A change is dropped only when both ids are set and differ. With branch A asked for, a
        // change of B goes, one of A stays and one without a branch stays; with no branch asked
        // for, all stay.
        if (!own.isEmpty() && !branchId.isEmpty() && own != branchId)
            continue;
        rows.append(srpPriceRow(change, products));
    }
    return skReportPage(rows, page);
}

Reply movementHistory(const RequestContext &context)
{
    const Record product = skProduct(context, context.param(QStringLiteral("id")));
    const QueryPage page = skPage(context);
    const auto branches = srpBranches(context, QStringLiteral("branchId"));
    const QDateTime from = skQueryDate(context, QStringLiteral("startDate"));
    const QDateTime to = skQueryDate(context, QStringLiteral("expiryDate"));
    // Both maps are built before the loop, as srpMovementRow only looks names up and reads nothing
    // from the store itself.
    const QHash<QString, QString> depoNames = srpDepoNames(context);
    const QHash<QString, QJsonObject> products = srpProducts(context);
    QList<QJsonObject> rows;
    for (const Record &movement : srpNewestFirst(
             skAll(context, kMovementClass, {{QStringLiteral("productId"), product.objectId}}))) {
        if (!srpBranchMatches(branches, movement) || !srpInRange(movement, from, to))
            continue;
        rows.append(srpMovementRow(movement, depoNames, products));
    }
    return skReportPage(rows, page);
}

// ---- every product ------------------------------------------------------------------------------

// Price changes of every product; a branch filter keeps the changes of every branch and those
// of the chosen branches.
Reply allPriceChanges(const RequestContext &context)
{
    const QueryPage page = skPage(context);
    const auto branches = srpBranches(context, QStringLiteral("branch"));
    const QHash<QString, QJsonObject> products = srpProducts(context);
    QList<QJsonObject> rows;
    for (const Record &change : srpNewestFirst(skAll(context, kPriceChangeClass))) {
        const QString own = change.fields.value(QStringLiteral("branchId")).toString();
        // The test for an empty id has to come along with the filter, since an empty id would not
        // be among the chosen branches and the changes that hold for every branch would vanish.
        if (branches && !own.isEmpty() && !branches->contains(own))
            continue;
        rows.append(srpPriceRow(change, products));
    }
    return skReportPage(rows, page);
}

Reply allMovements(const RequestContext &context)
{
    const QueryPage page = skPage(context);
    const auto branches = srpBranches(context, QStringLiteral("branchId"));
    const QHash<QString, QString> depoNames = srpDepoNames(context);
    const QHash<QString, QJsonObject> products = srpProducts(context);
    QList<QJsonObject> rows;
    for (const Record &movement : srpNewestFirst(skAll(context, kMovementClass))) {
        // Unlike a price change, a movement without a branch is not kept under a filter:
        // srpBranchMatches looks for its empty id among the chosen ones.
        if (!srpBranchMatches(branches, movement))
            continue;
        rows.append(srpMovementRow(movement, depoNames, products));
    }
    return skReportPage(rows, page);
}

// The ":id" in a path must keep that name, as the handlers read it with context.param("id"). Two
// codes are shared: "fiyatDegisimleri" and "stokGecmisi" each open the history of one product and
// the list over all products, so a role that gets one page gets the other too.
void registerStockReportRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const QString one = QStringLiteral("stock/report/");
    const QString all = QStringLiteral("stock/all/report/");
    const auto allowed = [](const char *code) {
        return Guard::permission(kModule, QString::fromLatin1(code));
    };
    routes.add("GET", one + QStringLiteral("depo-durumlari/:id"), depoStates,
               allowed("depoDurumlari"));
    routes.add("GET", one + QStringLiteral("alislar/:id"), purchases, allowed("alislar"));
    routes.add("GET", one + QStringLiteral("satislar/:id"), sales, allowed("satislar"));
    routes.add("GET", one + QStringLiteral("fiyat-gecmisi/:id"), priceHistory,
               allowed("fiyatDegisimleri"));
    routes.add("GET", one + QStringLiteral("stok-gecmisi/:id"), movementHistory,
               allowed("stokGecmisi"));
    routes.add("GET", all + QStringLiteral("stok-fiyat-degisimleri"), allPriceChanges,
               allowed("fiyatDegisimleri"));
    routes.add("GET", all + QStringLiteral("stok-gecmisleri"), allMovements,
               allowed("stokGecmisi"));
}

const RouteFile registered{"stock_report", &registerStockReportRoutes};

} // namespace
} // namespace stock
} // namespace standin
