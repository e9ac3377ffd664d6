#pragma once

#include "core/api/api_request.h"

#include <QJsonObject>
#include <QList>

namespace stock {

//! The product search of the stock module.
class StockProvider : public core::ApiRequest
{
public:
    //! GET "stock" "urun-ara" with "str" = `text`: the reply's "results" rows in reply order. A
    //! failed result gives no rows; a thrown error propagates.
    QCoro::Task<QList<QJsonObject>> stokSearch(QString text);
};

} // namespace stock
