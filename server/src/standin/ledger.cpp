#include "standin/ledger.h"

#include "standin/record_store.h"
#include "standin/write_transaction.h"

#include <stdexcept>

namespace standin::ledger {

namespace {

const QString kMember = QStringLiteral("memberId");
const QString kBranch = QStringLiteral("branchId");
const QString kKind = QStringLiteral("kind");
const QString kDirection = QStringLiteral("direction");
const QString kAmount = QStringLiteral("amountKurus");
const QString kDate = QStringLiteral("date");
const QString kCancelled = QStringLiteral("cancelled");
const QString kSource = QStringLiteral("source");
const QString kPayment = QStringLiteral("payment");
const QString kDebit = QStringLiteral("borc");
const QString kCredit = QStringLiteral("alacak");

Posting fromRecord(const Record &record)
{
    const QJsonObject &fields = record.fields;
    Posting posting;
    posting.objectId = record.objectId;
    posting.memberId = fields.value(kMember).toString();
    posting.branchId = fields.value(kBranch).toString();
    posting.kind = fields.value(kKind).toString();
    posting.direction =
        fields.value(kDirection).toString() == kCredit ? Direction::Credit : Direction::Debit;
    // Stored as a JSON number of whole kuruş: exact far beyond any amount a club books.
    posting.amountKurus = fields.value(kAmount).toInteger();
    posting.date = QDateTime::fromString(fields.value(kDate).toString(), Qt::ISODateWithMs);
    // A seeded posting is dated relative to its seeding ("daysBeforeSeed").
    if (!posting.date.isValid())
        posting.date =
            record.createdAt.addDays(-fields.value(QStringLiteral("daysBeforeSeed")).toInteger(0));
    posting.cancelled = fields.value(kCancelled).toBool(false);
    posting.source = fields.value(kSource).toString();
    posting.payment = fields.value(kPayment).toObject();
    return posting;
}

QList<Posting> listWhere(const RecordStore &store, const QString &tenant, const QString &key,
                         const QString &value)
{
    ListQuery query;
    query.equals.insert(key, value);
    query.limit = -1; // every posting: a sum over a page would be wrong
    QList<Posting> postings;
    for (const Record &record : store.list(tenant, kPostingClass, query))
        postings.append(fromRecord(record));
    return postings;
}

} // namespace

qint64 Posting::signedKurus() const
{
    if (cancelled)
        return 0;
    return direction == Direction::Debit ? amountKurus : -amountKurus;
}

QString sourceOf(const QString &className, const QString &objectId)
{
    return className + u'/' + objectId;
}

Posting posting(Direction direction, const QString &kind, qint64 amountKurus,
                const PostingEntry &entry)
{
    Posting made;
    made.memberId = entry.memberId;
    made.branchId = entry.branchId;
    made.kind = kind;
    made.direction = direction;
    made.amountKurus = amountKurus;
    made.date = entry.date;
    made.source = entry.source;
    return made;
}

Posting openingPosting(const QString &memberId, const QString &branchId, qint64 memberDebtKurus,
                       const QString &source)
{
    if (memberDebtKurus == 0)
        throw std::invalid_argument("opening posting of nothing");
    const PostingEntry entry{.memberId = memberId, .branchId = branchId, .source = source};
    return memberDebtKurus > 0 ? posting(Direction::Debit, kOpeningKind, memberDebtKurus, entry)
                               : posting(Direction::Credit, kOpeningKind, -memberDebtKurus, entry);
}

QJsonObject recordFields(const Posting &posting)
{
    if (posting.amountKurus <= 0)
        throw std::invalid_argument("ledger posting without an amount");
    if (posting.memberId.isEmpty() || posting.kind.isEmpty())
        throw std::invalid_argument("ledger posting without a member or kind");
    QJsonObject fields{
        {kMember, posting.memberId},
        {kBranch, posting.branchId},
        {kKind, posting.kind},
        {kDirection, posting.direction == Direction::Credit ? kCredit : kDebit},
        {kAmount, posting.amountKurus},
        {kDate, (posting.date.isValid() ? posting.date : QDateTime::currentDateTimeUtc())
                    .toUTC()
                    .toString(Qt::ISODateWithMs)},
        {kCancelled, posting.cancelled},
        {kSource, posting.source},
    };
    if (!posting.payment.isEmpty())
        fields.insert(kPayment, posting.payment);
    return fields;
}

Posting append(RecordStore &store, const WriteTransaction &, const QString &tenant,
               const Posting &posting)
{
    const Record record = store.create(tenant, kPostingClass, recordFields(posting));
    return fromRecord(record);
}

QList<Posting> list(const RecordStore &store, const QString &tenant, const QString &memberId)
{
    return listWhere(store, tenant, kMember, memberId);
}

QList<Posting> listBySource(const RecordStore &store, const QString &tenant, const QString &source)
{
    return listWhere(store, tenant, kSource, source);
}

qint64 memberDebtKurus(const RecordStore &store, const QString &tenant, const QString &memberId)
{
    qint64 total = 0;
    for (const Posting &posting : list(store, tenant, memberId))
        total += posting.signedKurus();
    return total;
}

QHash<QString, qint64> memberDebtsKurus(const RecordStore &store, const QString &tenant)
{
    ListQuery query;
    query.limit = -1;
    QHash<QString, qint64> debts;
    for (const Record &record : store.list(tenant, kPostingClass, query)) {
        const Posting posting = fromRecord(record);
        debts[posting.memberId] += posting.signedKurus();
    }
    return debts;
}

} // namespace standin::ledger
