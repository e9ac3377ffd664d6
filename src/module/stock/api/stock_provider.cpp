#include "module/stock/api/stock_provider.h"

#include "module/stock/stock_constants.h"

#include <QJsonArray>

namespace stock {

QCoro::Task<QList<QJsonObject>> StockProvider::stokSearch(QString text)
{
    const QString module = kModuleName;
    const QString endpoint = QStringLiteral("urun-ara");
    const QJsonObject query{{QStringLiteral("str"), text}};
    QCoro::Task<core::RestResult> call = get(module, endpoint, query);
    const core::RestResult result = co_await std::move(call);
    QList<QJsonObject> rows;
    if (!result.success)
        co_return rows;
    for (const QJsonValue &row : result.results) {
        if (row.isObject())
            rows.append(row.toObject());
    }
    co_return rows;
}

} // namespace stock
