#pragma once

// The members' virtual wallets: every amount that goes into or out of a wallet is one wallet
// posting, a record of class "WalletPosting" beside the club's others. Nothing stores a wallet
// balance: it is the sum of the member's wallet postings that are not cancelled, read when it
// is asked for.
//
// Wallet postings are apart from the member's account (ledger.h): credit loaded into a wallet is
// no payment of the member's debt, and spending it is no new debt. Where money changes hands the
// route writes the money movement beside the posting in the same transaction:
//   - a paid load: the collection ("FinansHareket", direction "in") into the register or bank
//     account that took the money; the posting's source is that movement;
//   - a transfer to a register: the register's inflow ("FinansHareket", direction "in");
//   - an unpaid load, a gift and a deduction move no money.
//
// Rules, as for the ledger:
//   - a posting never changes after it is written, except that it may be cancelled;
//   - amounts are whole kuruş (integers) of the main currency, always above zero, the kind
//     gives the sign;
//   - postings are written inside the caller's WriteTransaction together with the records they
//     belong to.
//
// What may leave the wallet for a register ("aktarilabilecek") is the money that came in as
// paid loads less what the wallet has spent, had deducted or already moved to a register; gifts
// and unpaid loads brought no money and never count. It is never below 0 and never above the
// balance itself.

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace standin {

class RecordStore;
class WriteTransaction;

namespace wallet {

inline const QString kPostingClass = QStringLiteral("WalletPosting");

enum class Kind {
    PaidLoad,   //!< credit loaded against money taken ("yukleme")
    UnpaidLoad, //!< credit loaded without a payment recorded ("yukleme_odemesiz")
    Gift,       //!< credit given by the club ("hediye")
    Deduction,  //!< credit taken off by staff ("dusme")
    Spend,      //!< credit spent, at the point of sale ("harcama")
    Transfer,   //!< credit moved out into a cash register ("kasaya_aktarim")
};

//! The stored name of a kind; kindFromName() reads it back (none for an unknown name).
QString kindName(Kind kind);
std::optional<Kind> kindFromName(const QString &name);
//! Loads and gifts put credit in; the rest take it out.
bool isCredit(Kind kind);

//! One wallet posting as it is written and read back.
struct Posting
{
    QString objectId; //!< set when read back
    QString memberId;
    //! Where it happened; a gift or deduction of the operations page takes the member's branch.
    QString branchId;
    Kind kind = Kind::Gift;
    //! Always above zero; the kind gives the sign.
    qint64 amountKurus = 0;
    QDateTime date;
    //! The text of the movement as the statement and the reports show it.
    QString title;
    //! The products a spend paid for, as one text ("urunler").
    QString products;
    //! The staff user who booked it.
    QString staffId;
    //! "<class>/<objectId>" of the record it belongs to (the money movement of a paid load or a
    //! transfer, the sale of a spend); empty for a gift or a deduction.
    QString source;
    bool cancelled = false;

    //! +amount for a credit, -amount otherwise, 0 when cancelled.
    qint64 signedKurus() const;
    //! "in" for a credit, "out" otherwise.
    QString direction() const;
};

//! Where a wallet posting belongs and what the statement shows for it.
struct PostingEntry
{
    QString memberId = {};
    QString branchId = {};
    QDateTime date = {};
    QString title = {};
    //! Who booked it; empty for the seeder's opening credit.
    QString staffId = {};
    //! See Posting::source.
    QString source = {};
    //! See Posting::products.
    QString products = {};
};
//! A wallet posting of `kind` for `amountKurus`.
Posting posting(Kind kind, qint64 amountKurus, const PostingEntry &entry);

//! The wallet figures of a set of postings (one member's), cancelled ones left out.
struct Totals
{
    qint64 paidLoadKurus = 0;
    qint64 unpaidLoadKurus = 0;
    qint64 giftKurus = 0;
    qint64 deductionKurus = 0;
    qint64 spendKurus = 0;
    qint64 transferKurus = 0;

    //! Credits less debits: "sanalCuzdanBakiye".
    qint64 balanceKurus() const;
    //! "toplamNakitYukleme": the loads that brought money.
    qint64 cashLoadKurus() const { return paidLoadKurus; }
    //! "toplamHediyeYukleme".
    qint64 giftLoadKurus() const { return giftKurus; }
    //! "toplamHarcama": what left the wallet other than into a register (spends and
    //! deductions).
    qint64 spendingKurus() const { return spendKurus + deductionKurus; }
    //! "aktarilabilecek": cash loads less spending and earlier transfers, within 0 and the
    //! balance.
    qint64 transferableKurus() const;
};

//! Pure sum over `postings`.
Totals totalsOf(const QList<Posting> &postings);

//! The fields a posting is stored with (what append() writes). Throws std::invalid_argument for
//! an amount not above zero or a posting without a member: a posting of nothing is a fault of
//! the caller, not of the request.
QJsonObject recordFields(const Posting &posting);

//! Writes `posting` inside `transaction` (open on `store`) and returns it with its objectId.
//! For other routes too: the point of sale books a spend with Kind::Spend and its sale as
//! source in its own transaction. Throws as recordFields().
Posting append(RecordStore &store, const WriteTransaction &transaction, const QString &tenant,
               const Posting &posting);

//! The member's wallet postings, oldest first; cancelled ones included (they carry the flag).
QList<Posting> list(const RecordStore &store, const QString &tenant, const QString &memberId);
//! Every wallet posting of the club, oldest first.
QList<Posting> listAll(const RecordStore &store, const QString &tenant);

//! The wallet postings that came from one source record ("FinansHareket/<id>"), oldest first.
QList<Posting> listBySource(const RecordStore &store, const QString &tenant, const QString &source);
//! Cancels the postings of `source` inside `transaction`, as a cancelled money movement
//! does. Refuses (409) before writing anything when that would leave a member's wallet below
//! zero: credit that was loaded and has been spent cannot be taken back.
void cancelBySource(RecordStore &store, const WriteTransaction &transaction, const QString &tenant,
                    const QString &source);
Totals totals(const RecordStore &store, const QString &tenant, const QString &memberId);
//! The member's wallet balance in kuruş (credit positive): the statement's "sanalCuzdanBakiye".
qint64 balanceKurus(const RecordStore &store, const QString &tenant, const QString &memberId);
//! The balance of every member with a wallet posting, by member id: one pass for a list.
QHash<QString, qint64> balancesKurus(const RecordStore &store, const QString &tenant);

} // namespace wallet
} // namespace standin
