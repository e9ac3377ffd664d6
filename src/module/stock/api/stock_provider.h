#pragma once

#include "core/api/api_request.h"

#include <QJsonObject>
#include <QList>

namespace stock {

//! The product search of the stock module's search field.
class StockProvider : public core::ApiRequest
{
public:
    //! The request of `StockApi::stokSearch` (GET "stock" "urun-ara", "str" = `text`): the
    //! reply's "results" rows in reply order. A failed search throws `core::ApiException` with
    //! its message, so that the field shows the failure instead of "no match".
    //! With a branch the rows carry its own sale price ("samebranchprice", "branchPrice").
    QCoro::Task<QList<QJsonObject>> stokSearch(QString text, QString branchId = {});
};

} // namespace stock
