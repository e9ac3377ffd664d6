#pragma once

// The payment page for other modules: `createPaymentDetailPage(paymentId)` builds it (the shop's
// cash-flow report opens a movement's payment with it); closed with true after a change.

#include "module/finans/view/page/payment_detail_page.h"
