#pragma once

// The club's banks (`bankalar`) as a record-list page: each card shows the bank's name, that a
// tap opens its accounts, its branch (or "tum_subeler") and its POS and EFT badges; users who
// hold "bankaDuzenleme" add a bank and change its name, branch, EFT and POS. The branches load
// before the banks; "every branch" always goes out as null.

#include "core/model/rest_result.h"
#include "page/record_list/record_list_descriptor.h"

#include <QCoroTask>
#include <QString>
#include <functional>

namespace recordlist {
class RecordListPage;
} // namespace recordlist

namespace finans {

class BankaNotifier;

//! The server calls of the banks page, strict: a refusal throws with the server's message. A
//! bank of every branch gets "" as `branch` (sent as null).
struct BankCalls
{
    std::function<QCoro::Task<core::RestResult>()> subeler{};
    std::function<QCoro::Task<core::RestResult>()> bankalar{};
    std::function<QCoro::Task<core::RestResult>(QString branch, bool eft, QString name, bool pos)>
        bankaEkle{};
    std::function<QCoro::Task<core::RestResult>(QString bankId, QString branch, bool eft,
                                                QString name, bool pos)>
        bankaGuncelle{};
};

//! The banks' page over `calls` (one left empty: the finance client's): the list (the branch
//! list, then the banks), permission, fields, texts and its own cards.
recordlist::Descriptor bankalarDescriptor(BankCalls calls);
//! The same over the finance client.
recordlist::Descriptor bankalarDescriptor();
//! A tap on a bank's card opens its accounts, for everybody who sees the list.
void opensAccounts(recordlist::RecordListPage &page);
//! What the page's factory adds to the kit's page besides: the app bar with the back arrow, the
//! title and the add button.
void composeBankalarPage(recordlist::RecordListPage &page);
//! The state of the accounts dialogs opened from `page`, made on first use and owned by it.
BankaNotifier *bankAccountsOf(recordlist::RecordListPage &page);
//! Banks with their branch, POS and EFT, and each bank's accounts ("bankalar"), over the
//! page's calls `bankCalls` (one left empty: the finance client's), the kit's calls `calls` has
//! in their place, its first load started.
recordlist::RecordListPage *createBankalarPage(recordlist::Calls calls = {},
                                               BankCalls bankCalls = {});

} // namespace finans
