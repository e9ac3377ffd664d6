#pragma once

// Reads of the members' ledger (ledger.h) that the finance statement and the collections need,
// and the one change a posting allows: its cancellation.
//
// A statement is the member's postings in date order with the balance after each, on the club's
// side (a debt negative, as the finance routes answer it). Opening postings ("acilis") are not
// rows: they make the opening balance the first row starts from.

#include "standin/ledger.h"

#include <QList>
#include <QString>

namespace standin {

class RecordStore;
class WriteTransaction;

namespace ledger {

//! Marks every posting of `source` cancelled (inside the caller's transaction). Returns how
//! many were cancelled by this call; postings already cancelled are left as they are.
int cancelBySource(RecordStore &store, const WriteTransaction &transaction, const QString &tenant,
                   const QString &source);

//! One row of a member's statement.
struct StatementLine
{
    Posting posting;
    //! The club's side of the balance after this row (a cancelled row changes nothing).
    qint64 balanceAfterKurus = 0;
    //! Of a debit: the share of it paid from the wallet, whose credit posting is folded into
    //! this row (the balance after the row is after that credit too).
    qint64 walletKurus = 0;
};

//! A member's statement, oldest row first.
struct Statement
{
    //! The club's side of the opening postings (not cancelled).
    qint64 openingKurus = 0;
    //! The club's side of every posting not cancelled: the current balance.
    qint64 balanceKurus = 0;
    //! What the member was charged, debits not cancelled (opening debts included), above zero.
    qint64 debitsKurus = 0;
    QList<StatementLine> lines;
};

//! The statement of `memberId`: rows ordered by date, then by creation, oldest first; cancelled
//! rows only with `withCancelled` (they move no balance either way). The wallet share of a sale
//! (kWalletShareKind, written right after the sale's debit) is no row of its own: it is the
//! debit row's walletKurus.
Statement statement(const RecordStore &store, const QString &tenant, const QString &memberId,
                    bool withCancelled);

//! Sum of the postings of `source` in `direction`, cancelled ones left out (> 0 or 0).
qint64 sourceTotalKurus(const RecordStore &store, const QString &tenant, const QString &source,
                        Direction direction, const QString &kind = {});

} // namespace ledger
} // namespace standin
