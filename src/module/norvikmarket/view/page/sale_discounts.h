#pragma once

// The total discount dialog and the coupon dialog of the sale screen.

#include <QCoroTask>

namespace norvikmarket {

class SaleBodyPage;

//! One rate or amount over the whole cart; completes when the dialog closed.
QCoro::Task<> totalIndirimPopup(SaleBodyPage &page);
//! Reads a coupon code, has the server check it and applies it.
QCoro::Task<> kuponKullan(SaleBodyPage &page);

} // namespace norvikmarket
