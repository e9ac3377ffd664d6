/*
 * Turns wallet postings into store records and back, and derives the wallet figures from them by
 * summing. Writing runs from posting() to append(), which validates and serialises through
 * recordFields() before it creates the record. Reading runs through listWhere(), which parses each
 * record with fromRecord(), drops what does not parse and sorts the rest by date. Totals and
 * balances are computed afresh from such a list on each call, with no cached figure to keep in
 * step. Cancelling only sets a flag, after which the sums count the posting as nothing.
 */
#include "standin/wallet_ledger.h"

#include "standin/envelope.h"
#include "standin/record_store.h"
#include "standin/write_transaction.h"

#include <QJsonObject>
#include <algorithm>
#include <stdexcept>

namespace standin::wallet {

namespace {

const QString kMember = QStringLiteral("memberId");
const QString kBranch = QStringLiteral("branchId");
const QString kKind = QStringLiteral("kind");
const QString kAmount = QStringLiteral("amountKurus");
const QString kDate = QStringLiteral("date");
const QString kTitle = QStringLiteral("title");
const QString kProducts = QStringLiteral("urunler");
const QString kStaff = QStringLiteral("staffId");
const QString kSource = QStringLiteral("source");
const QString kCancelled = QStringLiteral("cancelled");

struct KindName
{
    Kind kind;
    const char *name;
};
// Both directions of the name mapping read this one table. A new Kind needs a row here, or it is
// stored under an empty name and skipped when read; it also needs a decision in isCredit(), a case
// in totalsOf() and a term in Totals::balanceKurus().
constexpr KindName kKindNames[] = {
    {Kind::PaidLoad, "yukleme"}, {Kind::UnpaidLoad, "yukleme_odemesiz"},
    {Kind::Gift, "hediye"},      {Kind::Deduction, "dusme"},
    {Kind::Spend, "harcama"},    {Kind::Transfer, "kasaya_aktarim"},
};

// A record whose kind is unknown (written by a newer server) is no posting of ours: it is
// skipped rather than read as something it is not.
std::optional<Posting> fromRecord(const Record &record)
{
    const QJsonObject &fields = record.fields;
    const std::optional<Kind> kind = kindFromName(fields.value(kKind).toString());
    if (!kind)
        return std::nullopt;
    Posting posting;
    posting.objectId = record.objectId;
    posting.memberId = fields.value(kMember).toString();
    posting.branchId = fields.value(kBranch).toString();
    posting.kind = *kind;
    posting.amountKurus = fields.value(kAmount).toInteger();
    // A missing or unreadable text gives an invalid QDateTime, which selects the fallback below:
    // daysBeforeSeed 2 with minutesBeforeSeed 30 puts the posting 2 days and 1800 seconds before
    // createdAt.
    posting.date = QDateTime::fromString(fields.value(kDate).toString(), Qt::ISODateWithMs);
    // A seeded posting is dated relative to its seeding ("daysBeforeSeed", "minutesBeforeSeed").
    if (!posting.date.isValid())
        posting.date =
            record.createdAt.addDays(-fields.value(QStringLiteral("daysBeforeSeed")).toInteger(0))
                .addSecs(-60 * fields.value(QStringLiteral("minutesBeforeSeed")).toInteger(0));
    posting.title = fields.value(kTitle).toString();
    posting.products = fields.value(kProducts).toString();
    posting.staffId = fields.value(kStaff).toString();
    posting.source = fields.value(kSource).toString();
    posting.cancelled = fields.value(kCancelled).toBool(false);
    // A missing, non-numeric or fractional amount was read as 0 above, so it is dropped here
    // together with negative ones and never reaches a sum.
    if (posting.amountKurus <= 0)
        return std::nullopt;
    return posting;
}

QList<Posting> listWhere(const RecordStore &store, const QString &tenant, const QJsonObject &equals)
{
    ListQuery query;
    query.equals = equals;
    query.limit = -1; // every posting: a sum over a page would be wrong
    QList<Posting> postings;
    for (const Record &record : store.list(tenant, kPostingClass, query)) {
        if (std::optional<Posting> posting = fromRecord(record))
            postings.append(*posting);
    }
    // The stable sort keeps postings of the same date in the order the store returned them.
    std::stable_sort(postings.begin(), postings.end(),
                     [](const Posting &a, const Posting &b) { return a.date < b.date; });
    return postings;
}

} // namespace

QString kindName(Kind kind)
{
    for (const KindName &entry : kKindNames) {
        if (entry.kind == kind)
            return QString::fromLatin1(entry.name);
    }
    return {};
}

std::optional<Kind> kindFromName(const QString &name)
{
    for (const KindName &entry : kKindNames) {
        if (name == QLatin1String(entry.name))
            return entry.kind;
    }
    return std::nullopt;
}

bool isCredit(Kind kind)
{
    return kind == Kind::PaidLoad || kind == Kind::UnpaidLoad || kind == Kind::Gift;
}

qint64 Posting::signedKurus() const
{
    if (cancelled)
        return 0;
    return isCredit(kind) ? amountKurus : -amountKurus;
}

// The cancelled flag plays no part here: a cancelled load still reads "in" while signedKurus()
// gives 0.
QString Posting::direction() const
{
    return isCredit(kind) ? QStringLiteral("in") : QStringLiteral("out");
}

qint64 Totals::balanceKurus() const
{
    // Has to agree with adding up Posting::signedKurus(): balancesKurus() sums signed amounts,
    // while balanceKurus() for one member goes through these totals. A kind signed differently in
    // the two places would show two balances for the same wallet.
    return paidLoadKurus + unpaidLoadKurus + giftKurus - deductionKurus - spendKurus -
           transferKurus;
}

qint64 Totals::transferableKurus() const
{
    // Spending is charged against the paid loads first, not against gifts. Paid 10000, gift 5000
    // and spend 3000 leave 7000 transferable of a balance of 12000; paid 2000, gift 5000 and spend
    // 3000 give -1000, raised to 0, although the balance is 4000.
    const qint64 cashLeft = cashLoadKurus() - spendingKurus() - transferKurus;
    return std::max<qint64>(0, std::min(cashLeft, balanceKurus()));
}

Posting posting(Kind kind, qint64 amountKurus, const PostingEntry &entry)
{
    Posting made;
    made.memberId = entry.memberId;
    made.branchId = entry.branchId;
    made.kind = kind;
    made.amountKurus = amountKurus;
    made.date = entry.date;
    made.title = entry.title;
    made.products = entry.products;
    made.staffId = entry.staffId;
    made.source = entry.source;
    return made;
}

Totals totalsOf(const QList<Posting> &postings)
{
    Totals totals;
    for (const Posting &posting : postings) {
        if (posting.cancelled)
            continue;
        switch (posting.kind) {
        case Kind::PaidLoad:
            totals.paidLoadKurus += posting.amountKurus;
            break;
        case Kind::UnpaidLoad:
            totals.unpaidLoadKurus += posting.amountKurus;
            break;
        case Kind::Gift:
            totals.giftKurus += posting.amountKurus;
            break;
        case Kind::Deduction:
            totals.deductionKurus += posting.amountKurus;
            break;
        case Kind::Spend:
            totals.spendKurus += posting.amountKurus;
            break;
        case Kind::Transfer:
            totals.transferKurus += posting.amountKurus;
            break;
        }
    }
    return totals;
}

QJsonObject recordFields(const Posting &posting)
{
    if (posting.amountKurus <= 0)
        throw std::invalid_argument("wallet posting without an amount");
    if (posting.memberId.isEmpty())
        throw std::invalid_argument("wallet posting without a member");
    // A posting without a valid date is stamped with the current time. Dates are stored in UTC
    // with milliseconds, the format fromRecord() parses. The objectId is left out, as the store's
    // record supplies it on reading.
    return QJsonObject{
        {kMember, posting.memberId},
        {kBranch, posting.branchId},
        {kKind, kindName(posting.kind)},
        {kAmount, posting.amountKurus},
        {kDate, (posting.date.isValid() ? posting.date : QDateTime::currentDateTimeUtc())
                    .toUTC()
                    .toString(Qt::ISODateWithMs)},
        {kTitle, posting.title},
        {kProducts, posting.products},
        {kStaff, posting.staffId},
        {kSource, posting.source},
        {kCancelled, posting.cancelled},
    };
}

Posting append(RecordStore &store, const WriteTransaction &, const QString &tenant,
               const Posting &posting)
{
    const Record record = store.create(tenant, kPostingClass, recordFields(posting));
    // The dereference relies on recordFields() and fromRecord() accepting the same postings: a
    // known kind and an amount above zero. A stricter check added to fromRecord() alone would
    // leave nothing to dereference here.
    return *fromRecord(record);
}

QList<Posting> list(const RecordStore &store, const QString &tenant, const QString &memberId)
{
    return listWhere(store, tenant, {{kMember, memberId}});
}

QList<Posting> listAll(const RecordStore &store, const QString &tenant)
{
    return listWhere(store, tenant, {});
}

QList<Posting> listBySource(const RecordStore &store, const QString &tenant, const QString &source)
{
    return listWhere(store, tenant, {{kSource, source}});
}

void cancelBySource(RecordStore &store, const WriteTransaction &, const QString &tenant,
                    const QString &source)
{
    const QList<Posting> postings = listBySource(store, tenant, source);
    QHash<QString, qint64> change;
    // Collects per member how the balance moves if these postings vanish: a load of 5000 gives
    // -5000, a spend of 3000 gives +3000. Postings already cancelled add 0, so cancelling a source
    // again changes nothing.
    for (const Posting &posting : postings)
        change[posting.memberId] -= posting.signedKurus();
    for (auto it = change.cbegin(); it != change.cend(); ++it) {
        // Only a falling balance needs the check. With 5000 loaded and 3000 spent the balance is
        // 2000, and 2000 - 5000 is below zero, so it refuses. All members are checked before the
        // first update below.
        if (it.value() < 0 && balanceKurus(store, tenant, it.key()) + it.value() < 0)
            throw Refusal(409, QStringLiteral("Yüklenen kredi cüzdandan harcanmış; ödeme iptal "
                                              "edilemez."));
    }
    for (const Posting &posting : postings) {
        if (!posting.cancelled)
            store.update(tenant, kPostingClass, posting.objectId, {{kCancelled, true}});
    }
}

Totals totals(const RecordStore &store, const QString &tenant, const QString &memberId)
{
    return totalsOf(list(store, tenant, memberId));
}

qint64 balanceKurus(const RecordStore &store, const QString &tenant, const QString &memberId)
{
    return totals(store, tenant, memberId).balanceKurus();
}

QHash<QString, qint64> balancesKurus(const RecordStore &store, const QString &tenant)
{
    // A member without postings has no entry, while one whose postings are all cancelled has an
    // entry of 0.
    QHash<QString, qint64> balances;
    for (const Posting &posting : listAll(store, tenant))
        balances[posting.memberId] += posting.signedKurus();
    return balances;
}

} // namespace standin::wallet
