#pragma once

// A share of a sale paid from the member's wallet: the one booking that every point of sale
// (the till, a sales invoice, a sales order) makes for it. It writes two postings of the same
// amount and source inside the caller's write transaction: the wallet spend (wallet_ledger.h)
// and a credit of kind ledger::kWalletShareKind on the member's account (ledger.h), so that the
// wallet pays that share of the sale's debit. The wallet balance is checked inside the same
// transaction, so that two requests (or two instances on one database) never spend one credit
// twice.

#include <QDateTime>
#include <QString>

namespace standin {

class RecordStore;
class WriteTransaction;

namespace wallet {

struct SalePayment
{
    QString memberId;
    QString branchId;
    //! Above zero.
    qint64 amountKurus = 0;
    QDateTime date;
    //! The wallet movement's text ("Market satışı", "Fatura", ...).
    QString title;
    //! The products the share paid for, as one text; may be empty.
    QString products;
    QString staffId;
    //! "<class>/<objectId>" of the sale.
    QString source;
};

//! The refusal when the wallet holds less than the share: the status and text of the route.
struct ShortWallet
{
    int status = 422;
    QString text;
};

//! Books `payment` inside `transaction`, or throws Refusal(`refusal`) before writing anything
//! when the member's wallet balance is below the amount.
void payFromWallet(RecordStore &store, const WriteTransaction &transaction, const QString &tenant,
                   const SalePayment &payment, const ShortWallet &refusal);

//! The account side alone, for a sale whose debit is booked anew (a changed order): its wallet
//! share, already spent from the wallet, credited again right after the new debit.
void bookShareOnAccount(RecordStore &store, const WriteTransaction &transaction,
                        const QString &tenant, const SalePayment &payment);

} // namespace wallet
} // namespace standin
