#pragma once

// The club's warehouses for other modules (the till's line warehouse choice).

#include "core/model/rest_result.h"

#include <QCoroTask>

namespace stock {

//! GET "depo/list" under "stock": the warehouses as records ("objectId", "depoAdi", "branchId",
//! "subeadi") in the reply's "results".
QCoro::Task<core::RestResult> warehouseList();

} // namespace stock
