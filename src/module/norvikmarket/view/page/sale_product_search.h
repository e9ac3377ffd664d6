#pragma once

// The product search dialog of the sale screen.

#include <QCoroTask>

namespace norvikmarket {

class SaleBodyPage;

//! Opens the product search; completes when the dialog closed.
QCoro::Task<> urunAra(SaleBodyPage &page);

} // namespace norvikmarket
