#pragma once

// The finance settings pages that the all-operations buttons, the named routes and the finance
// home's navigation open. Each page brings its own app bar, except the two spreadsheet imports,
// which sit under the frame's.

#include "core/model/server_record.h"
#include "page/record_list/record_list_descriptor.h"

#include <QList>
#include <optional>

class QWidget;

namespace recordlist {
class RecordListPage;
} // namespace recordlist

namespace finans {

//! Cash registers: list, add, rename, main register ("kasalar"); the add form offers `branches`
//! (none given: those of the app's branch state).
recordlist::RecordListPage *
createKasalarPage(recordlist::Calls calls = {},
                  std::optional<QList<core::ServerRecord>> branches = std::nullopt);
//! Each register's incoming, outgoing and balance ("kasa_durumlari").
recordlist::RecordListPage *createKasaDurumlariPage(recordlist::Calls calls = {});
//! Each bank account's incoming, outgoing and balance ("banka_hesap_durumlari").
recordlist::RecordListPage *createBankaHesapDurumlariPage(recordlist::Calls calls = {});
// The banks ("bankalar", `createBankalarPage`) and the currencies ("para_birimleri",
// `createParaBirimleriPage`) are in `public/bankalar.h` and `public/para_birimleri.h`.
//! Income and expense types ("payment_types"); the form offers `branches` (none given: the app's
//! branch list).
recordlist::RecordListPage *
createPaymentTypesPage(recordlist::Calls calls = {},
                       std::optional<QList<core::ServerRecord>> branches = std::nullopt);

//! What a spreadsheet import posts for each row.
enum class ExcelImportKind {
    bakiye,     //!< opening balances ("excel_bakiye_ekle")
    sanalKredi, //!< virtual-wallet credits ("excel_sanal_kredi_ekle")
};
//! The spreadsheet import page of `kind`.
QWidget *createExcelImportPage(ExcelImportKind kind);

} // namespace finans
