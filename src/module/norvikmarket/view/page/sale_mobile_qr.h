#pragma once

// Mobile QR payment: the popup that registers the cart's basket on the server and shows its QR
// code, and the QR panel that counts down and waits for the "market-qr-sale" push.

#include <QCoroTask>

namespace norvikmarket {

class SaleBodyPage;

//! Opens the mobile payment popup; completes when it closed.
QCoro::Task<> mobilOdemePopup(SaleBodyPage &page);

} // namespace norvikmarket
