#include "standin/wallet_payment.h"

#include "standin/envelope.h"
#include "standin/ledger.h"
#include "standin/wallet_ledger.h"

namespace standin::wallet {

void payFromWallet(RecordStore &store, const WriteTransaction &transaction, const QString &tenant,
                   const SalePayment &payment, const ShortWallet &refusal)
{
    if (payment.amountKurus > balanceKurus(store, tenant, payment.memberId))
        throw Refusal(refusal.status, refusal.text);
    Posting spend;
    spend.memberId = payment.memberId;
    spend.branchId = payment.branchId;
    spend.kind = Kind::Spend;
    spend.amountKurus = payment.amountKurus;
    spend.date = payment.date;
    spend.title = payment.title;
    spend.products = payment.products;
    spend.staffId = payment.staffId;
    spend.source = payment.source;
    append(store, transaction, tenant, spend);

    bookShareOnAccount(store, transaction, tenant, payment);
}

void bookShareOnAccount(RecordStore &store, const WriteTransaction &transaction,
                        const QString &tenant, const SalePayment &payment)
{
    ledger::Posting paid;
    paid.memberId = payment.memberId;
    paid.branchId = payment.branchId;
    paid.kind = ledger::kWalletShareKind;
    paid.direction = ledger::Direction::Credit;
    paid.amountKurus = payment.amountKurus;
    paid.date = payment.date;
    paid.source = payment.source;
    ledger::append(store, transaction, tenant, paid);
}

} // namespace standin::wallet
