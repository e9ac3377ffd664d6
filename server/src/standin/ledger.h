#pragma once

// The members' ledger: every amount a member comes to owe or pays is one posting, a record of
// class "LedgerPosting" beside the others of the club. Nothing stores a balance: a member's debt
// is the sum of the member's postings that are not cancelled, debits less credits, read when it
// is asked for.
//
//   - A posting never changes after it is written, except that it may be cancelled (a cancelled
//     sale cancels its postings); a correction is a new posting.
//   - Amounts are whole kuruş (integers), never lira in floating point.
//   - Postings are written inside the caller's WriteTransaction, together with the records they
//     belong to (the member package, the order), so that a sale books all of them or none.
//   - "source" names the record the posting comes from ("GymUserPackets/<id>"), so that the
//     postings of one sale are found and cancelled together.
//
// Signs: a debit ("borc") is what the member comes to owe (a sale), a credit ("alacak") what
// the member pays (a collection) or is forgiven. memberDebtKurus() is debits less credits, a debt
// positive: the member record's "balance". The finance routes' "bakiye" is the club's side of
// the same sum, a debt negative (clubSideKurus()).

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace standin {

class RecordStore;
class WriteTransaction;
struct Record;

namespace ledger {

inline const QString kPostingClass = QStringLiteral("LedgerPosting");

enum class Direction { Debit, Credit };

//! One posting as it is written and read back.
struct Posting
{
    QString objectId; //!< set when read back
    QString memberId;
    QString branchId;
    //! What the posting is: "paket" (a package sold), "tahsilat" (a payment taken), "acilis"
    //! (an opening balance carried over from elsewhere), ...
    QString kind;
    Direction direction = Direction::Debit;
    //! Always above zero; the direction gives the sign.
    qint64 amountKurus = 0;
    QDateTime date;
    bool cancelled = false;
    //! "<class>/<objectId>" of the record the posting belongs to.
    QString source;
    //! Where the money went, for collections: {"source": "cash"|"kk"|"eft", "kasaId" or
    //! "bankAccountId"}; empty otherwise.
    QJsonObject payment;

    //! The debt change of this posting: +amount for a debit, -amount for a credit, 0 when
    //! cancelled.
    qint64 signedKurus() const;
};

//! Where a posting belongs: the member's account, the branch, the moment and the record it
//! comes from ("<class>/<objectId>", see sourceOf()).
struct PostingEntry
{
    QString memberId = {};
    QString branchId = {};
    QDateTime date = {};
    QString source = {};
};
//! A posting of `kind`: a debit makes the member owe `amountKurus` more, a credit less.
Posting posting(Direction direction, const QString &kind, qint64 amountKurus,
                const PostingEntry &entry);

//! The kind of an opening posting: a balance carried over from before the ledger, a seeded
//! member's "balance" or a row of the spreadsheet balance import.
inline const QString kOpeningKind = QStringLiteral("acilis");

//! The kind of the credit that pays a share of a sale from the member's wallet: it has the
//! sale's source, and the statement shows it on the sale's debit row ("kreditutar").
inline const QString kWalletShareKind = QStringLiteral("cuzdan");

//! The opening posting that brings a member's debt from nothing to `memberDebtKurus` (a debt
//! positive, money the member has in hand negative): a debit for a debt, a credit otherwise.
//! Throws std::invalid_argument for 0, which opens nothing.
Posting openingPosting(const QString &memberId, const QString &branchId, qint64 memberDebtKurus,
                       const QString &source);

//! The fields a posting is stored with (what append() writes).
QJsonObject recordFields(const Posting &posting);

//! Writes `posting` inside `transaction` (which must be open on `store`) and returns it with
//! its objectId. Throws std::invalid_argument for an amount not above zero or a posting without
//! a member or kind: a posting of nothing is a fault of the caller, not of the request.
Posting append(RecordStore &store, const WriteTransaction &transaction, const QString &tenant,
               const Posting &posting);

//! The member's postings, oldest first; cancelled ones included (they carry the flag).
QList<Posting> list(const RecordStore &store, const QString &tenant, const QString &memberId);
//! The postings that came from one source record ("GymUserPackets/<id>"), oldest first.
QList<Posting> listBySource(const RecordStore &store, const QString &tenant, const QString &source);

//! What the member owes: debits less credits of the postings not cancelled (a debt positive).
qint64 memberDebtKurus(const RecordStore &store, const QString &tenant, const QString &memberId);
//! What every member with a posting owes, by member id (members without postings are absent):
//! one pass over the postings for a list of members.
QHash<QString, qint64> memberDebtsKurus(const RecordStore &store, const QString &tenant);
//! The club's side of the same sum (a debt negative), the sign of the finance routes' "bakiye".
inline qint64 clubSideKurus(qint64 memberDebtKurus)
{
    return -memberDebtKurus;
}

//! "<className>/<objectId>", the form of Posting::source.
QString sourceOf(const QString &className, const QString &objectId);

//! A stored posting read back (what list() answers for each of its records).
Posting postingOf(const Record &record);

// How the store keeps postings at hand: columns computed from a posting's fields (virtual, so
// nothing is stored twice) and indexes over them limited to postings, so that a member's sums
// and a page of the statement are read from the index without parsing every posting.
//
//   lp_member  the member
//   lp_date    the posting's moment as stored text in one form (a seeded posting's from its
//              creation less "daysBeforeSeed"), so that text order is date order
//   lp_flags   kStoredOpening | kStoredCancelled | kStoredCredit | kStoredShare
//   lp_signed  the debt change in kuruş (Posting::signedKurus)
//   lp_amount  the amount in kuruş, above zero
enum StoredFlag {
    kStoredOpening = 1,
    kStoredCancelled = 2,
    kStoredCredit = 4,
    //! A wallet share of a sale (kWalletShareKind, a credit with a source).
    kStoredShare = 8,
};

struct StoredColumn
{
    QString name;
    //! What follows "ALTER TABLE records ADD COLUMN <name> ".
    QString definition;
};

//! The computed columns of the records table for postings (NULL on other records).
QList<StoredColumn> storedColumns();
//! The statements that create the indexes over those columns (IF NOT EXISTS).
QStringList storedIndexStatements();

} // namespace ledger
} // namespace standin
