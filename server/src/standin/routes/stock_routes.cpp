// Module path "stock": the club's products, as the product search field and the branch
// product binding read them.

#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/users.h"

namespace standin {

namespace {

const QString kProductClass = QStringLiteral("Urun");
// The club's catalogue fits one answer; the store's page limit is far above a shop's range.
constexpr int kMaxProducts = 5000;
constexpr int kMaxSearchRows = 50;

QList<Record> allProducts(const RequestContext &context)
{
    ListQuery query;
    query.limit = kMaxProducts;
    return context.store->list(context.accountNo, kProductClass, query);
}

// The fixtures describe a product with "name", "price" and "barcode"; a product without the
// client's keys answers with those.
QJsonObject productJson(const Record &product)
{
    QJsonObject json = product.toJson();
    const auto fallback = [&json](const QString &key, const QString &from) {
        if (!json.contains(key) && json.contains(from))
            json.insert(key, json.value(from));
    };
    fallback(QStringLiteral("productName"), QStringLiteral("name"));
    fallback(QStringLiteral("productPrice"), QStringLiteral("price"));
    fallback(QStringLiteral("productBarcode"), QStringLiteral("barcode"));
    return json;
}

Reply listProducts(const RequestContext &context)
{
    QJsonArray items;
    for (const Record &product : allProducts(context))
        items.append(productJson(product));
    return ok({{QStringLiteral("items"), items}});
}

// Products whose name, code or barcode holds the text ("str"), Turkish letters folded; an empty
// text finds nothing.
Reply searchProducts(const RequestContext &context)
{
    const QString text = users::fold(
        context.query.queryItemValue(QStringLiteral("str"), QUrl::FullyDecoded).trimmed());
    QJsonArray results;
    if (text.isEmpty())
        return okList(results);
    for (const Record &product : allProducts(context)) {
        const QJsonObject json = productJson(product);
        bool matches = false;
        for (const char *key : {"productName", "productCode", "productBarcode", "stockCode"})
            matches =
                matches || users::fold(json.value(QLatin1String(key)).toString()).contains(text);
        if (!matches)
            continue;
        QJsonObject row;
        for (const char *key : {"objectId", "productName", "productBarcode", "stockCode",
                                "productPrice", "productCode", "enable", "hizmet"}) {
            if (json.contains(QLatin1String(key)))
                row.insert(QLatin1String(key), json.value(QLatin1String(key)));
        }
        results.append(row);
        if (results.size() >= kMaxSearchRows)
            break;
    }
    return okList(results);
}

void registerStockRoutes(RouteSetup &setup)
{
    setup.routes.add("GET", QStringLiteral("stock/urunler"), listProducts, Guard::staff());
    setup.routes.add("GET", QStringLiteral("stock/urun-ara"), searchProducts, Guard::staff());
}

const RouteFile registered{"stock", &registerStockRoutes};

} // namespace
} // namespace standin
