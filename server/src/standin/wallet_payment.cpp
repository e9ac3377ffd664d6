/*
 * Books a sale's wallet share by comparing it with the current balance, appending the spend and
 * then handing the same payment to bookShareOnAccount() for the account credit.
 */
#include "standin/wallet_payment.h"

#include "standin/envelope.h"
#include "standin/ledger.h"
#include "standin/wallet_ledger.h"

namespace standin::wallet {

void payFromWallet(RecordStore &store, const WriteTransaction &transaction, const QString &tenant,
                   const SalePayment &payment, const ShortWallet &refusal)
{
    // A share equal to the balance passes and leaves 0. An amount of zero is not caught here but
    // by append(), which throws std::invalid_argument before either posting is written.
    if (payment.amountKurus > balanceKurus(store, tenant, payment.memberId))
        throw Refusal(refusal.status, refusal.text);
    append(store, transaction, tenant,
           posting(Kind::Spend, payment.amountKurus,
                   {.memberId = payment.memberId,
                    .branchId = payment.branchId,
                    .date = payment.date,
                    .title = payment.title,
                    .staffId = payment.staffId,
                    .source = payment.source,
                    .products = payment.products}));

    bookShareOnAccount(store, transaction, tenant, payment);
}

void bookShareOnAccount(RecordStore &store, const WriteTransaction &transaction,
                        const QString &tenant, const SalePayment &payment)
{
    // This posting carries no title, products or staff; the shared source ties it to the sale and
    // to the wallet spend.
    ledger::append(store, transaction, tenant,
                   ledger::posting(ledger::Direction::Credit, ledger::kWalletShareKind,
                                   payment.amountKurus,
                                   {.memberId = payment.memberId,
                                    .branchId = payment.branchId,
                                    .date = payment.date,
                                    .source = payment.source}));
}

} // namespace standin::wallet
