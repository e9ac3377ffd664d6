#pragma once

// The finance settings pages that the all-operations buttons, the named routes and the finance
// home's navigation open. Each page brings its own app bar, except the two spreadsheet imports,
// which sit under the frame's.

class QWidget;

namespace finans {

//! Cash registers: list, add, rename, main register ("kasalar").
QWidget *createKasalarPage();
//! Each register's incoming, outgoing and balance ("kasa_durumlari").
QWidget *createKasaDurumlariPage();
//! Each bank account's incoming, outgoing and balance ("banka_hesap_durumlari").
QWidget *createBankaHesapDurumlariPage();
//! Banks with their branch, POS and EFT, and each bank's accounts ("bankalar").
QWidget *createBankaEklemePage();
//! Active currencies with rates ("para_birimleri").
QWidget *createParaBirimleriPage();
//! Income and expense types ("payment_types").
QWidget *createPaymentTypesPage();

//! What a spreadsheet import posts for each row.
enum class ExcelImportKind {
    bakiye,     //!< opening balances ("excel_bakiye_ekle")
    sanalKredi, //!< virtual-wallet credits ("excel_sanal_kredi_ekle")
};
//! The spreadsheet import page of `kind`.
QWidget *createExcelImportPage(ExcelImportKind kind);

} // namespace finans
