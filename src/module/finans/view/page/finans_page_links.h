#pragma once

// How the finance pages open one another: the statement opens payments, instalments and the
// collection for an open order; a payment opens its instalments; an instalment opens the
// collection onto it and its payments. The module installs these once; each page keeps its own
// seam (openers) so tests replace them.

#include "module/finans/view/page/hesap_extresi_page.h"
#include "module/finans/view/page/payment_detail_page.h"

namespace finans {

//! The payment page's openers with its linked instalments opening the instalment page.
PaymentPageOpeners linkedPaymentOpeners();
//! The statement's openers: payment and instalment pages, the collection for an open order.
HesapExtresiOpeners linkedStatementOpeners();
//! Installs the instalment page's collection and payment openers (the module does it once).
void installFinansPageLinks();

} // namespace finans
