/*
 * Runs the product search through a `StockApi` of its own and turns the result into plain rows or
 * an exception.
 */
#include "module/stock/api/stock_provider.h"

#include "core/i18n/lang.h"
#include "module/stock/api/stock_api.h"

#include <QJsonArray>

namespace stock {

QCoro::Task<QList<QJsonObject>> StockProvider::stokSearch(QString text, QString branchId)
{
    StockApi api;
    QCoro::Task<core::RestResult> call = api.stokSearch(text, branchId);
    const core::RestResult result = co_await std::move(call);
    if (!result.success)
        throw core::ApiException(
            result.messageOr(core::Lang::txt(QStringLiteral("islem_basarisiz_oldu"))));
    QList<QJsonObject> rows;
    // Entries that are not JSON objects are skipped, so the list can be shorter than the reply; no
    // match gives an empty list.
    for (const QJsonValue &row : result.results) {
        if (row.isObject())
            rows.append(row.toObject());
    }
    co_return rows;
}

} // namespace stock
