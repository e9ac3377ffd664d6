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

//! One page of a member's statement with the figures of the whole of it.
struct StatementPage
{
    //! The club's side of the opening postings (not cancelled).
    qint64 openingKurus = 0;
    //! The club's side of every posting not cancelled: the current balance.
    qint64 balanceKurus = 0;
    //! What the member was charged, debits not cancelled (opening debts included), above zero.
    qint64 debitsKurus = 0;
    //! The rows of the whole statement.
    qint64 rowCount = 0;
    //! The page's rows, newest first; the first is row (page - 1) * pageSize + 1 counted from
    //! the newest.
    QList<StatementLine> lines;
};

//! Page `page` (from 1, `pageSize` rows, newest first) of the statement of `memberId`: rows
//! ordered by date, then by creation; cancelled rows only with `withCancelled` (they move no
//! balance either way). The wallet share of a sale (kWalletShareKind, written at the moment of
//! the sale's debit) is no row of its own: it is the debit row's walletKurus. Sums, order, the
//! folding of wallet shares and the balance before the page are read in SQL from the ledger's
//! indexes (ledger.h), so that a page of a long ledger costs about what one of a short does.
StatementPage statementPage(const RecordStore &store, const QString &tenant,
                            const QString &memberId, bool withCancelled, qint64 page,
                            qint64 pageSize);

//! Sum of the postings of `source` in `direction`, cancelled ones left out (> 0 or 0).
qint64 sourceTotalKurus(const RecordStore &store, const QString &tenant, const QString &source,
                        Direction direction, const QString &kind = {});

} // namespace ledger
} // namespace standin
