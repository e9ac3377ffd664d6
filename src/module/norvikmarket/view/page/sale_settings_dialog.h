#pragma once

// The point-of-sale settings dialog of the sale screen.

#include <QCoroTask>

namespace norvikmarket {

class SaleBodyPage;

//! Shows the till's switches; every change is written at once. Completes when it closed.
QCoro::Task<> marketAyarlari(SaleBodyPage &page);

} // namespace norvikmarket
