#pragma once

// The order book's pages in the accounting module's registry: the order detail, the order list,
// the statuses, and the two lists still to come (orders to invoice and quotations), which show
// the crossed placeholder box.

class QWidget;

namespace muhasebe {

void registerSiparisSayfalari();

//! The placeholder pages: the crossed box, no data, no server call.
QWidget *createFaturalandirilacakSiparisler();
QWidget *createTeklifListesi();

} // namespace muhasebe
