#pragma once

namespace muhasebe {

//! Puts the invoice and project pages into the module's page registry under their menu keys
//! ("fatura_olustur", "faturalar", "taslak_faturalar", "gelen_e_faturalar", "proje_listesi",
//! "yeni_proje"); running it again changes nothing.
void registerFaturaSayfalari();

} // namespace muhasebe
