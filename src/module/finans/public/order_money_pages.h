#pragma once

// The money pages an order's detail opens, for other modules: the collection form
// (`TahsilatEklePage::open`, bound to the order by `TahsilatEkleArgs::orderId`), the order's
// instalment form (`openSipariseTaksitEkle`) with the one rule of what an order still has open
// for instalments (`siparis_taksit::acikBakiyeOf`), and the pages of one payment and one
// instalment (`createPaymentDetailPage`, `createTaksitEditPage`).

#include "module/finans/view/page/payment_detail_page.h"
#include "module/finans/view/page/siparis_taksit_dialog.h"
#include "module/finans/view/page/tahsilat_page.h"
#include "module/finans/view/page/taksit_detail_page.h"
