/*
 * Turns ledger postings into stored records and back, and sums what members owe. A posting being
 * written passes through recordFields(), which checks it, and then into the store; records read
 * back become postings in fromRecord(). The same reading of the fields is written a second time as
 * SQL expressions, from which storedColumns() defines computed columns on the records table. The
 * debt sums run in the database over those columns, while the lists parse each record, so the C++
 * and SQL readings have to agree. Writing needs a WriteTransaction from the caller.
 */
#include "standin/ledger.h"

#include "standin/record_store.h"
#include "standin/write_transaction.h"

#include <QSqlQuery>
#include <stdexcept>

namespace standin::ledger {

namespace {

// These names and values are part of the stored data. The SQL expressions below spell them out
// again as literals, so a change to one has to be made in both places and leaves records already
// stored under the old name unread.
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

// Reads leniently: a missing or mistyped field becomes an empty or zero value and nothing is
// thrown. The checks on a posting are made when it is written, in recordFields().
Posting fromRecord(const Record &record)
{
    const QJsonObject &fields = record.fields;
    Posting posting;
    posting.objectId = record.objectId;
    posting.memberId = fields.value(kMember).toString();
    posting.branchId = fields.value(kBranch).toString();
    posting.kind = fields.value(kKind).toString();
    // Any direction other than "alacak", a missing one included, reads as a debit; the SQL for
    // lp_signed makes the same choice in its ELSE branch.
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

// The C++ counterpart of lp_signed: 5000 kuruş gives 5000 as a debit, -5000 as a credit and 0 once
// cancelled.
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

// Leaves objectId, cancelled and payment at their defaults, so a collection has its payment set on
// the result. Nothing is checked here; a bad amount is refused when the posting is turned into
// fields.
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

Posting postingOf(const Record &record)
{
    return fromRecord(record);
}

namespace {

// The fields as fromRecord() reads them, in SQL over the stored JSON text.
const QString kIsPosting = QStringLiteral("class = 'LedgerPosting'");
// NULL, not 0, when the record has no such field. The flags therefore wrap both conditions in
// coalesce(), and the signed amount tests them in a CASE, where NULL counts as not met.
const QString kSqlCancelled = QStringLiteral("(json_type(fields, '$.cancelled') = 'true')");
const QString kSqlCredit = QStringLiteral("(json_extract(fields, '$.direction') = 'alacak')");
// A whole number of kuruş; anything else reads as 0, as QJsonValue::toInteger() has it.
const QString kSqlAmount =
    QStringLiteral("(CASE json_type(fields, '$.amountKurus')"
                   " WHEN 'integer' THEN json_extract(fields, '$.amountKurus')"
                   " WHEN 'real' THEN (CASE WHEN json_extract(fields, '$.amountKurus') ="
                   " CAST(json_extract(fields, '$.amountKurus') AS INTEGER)"
                   " THEN CAST(json_extract(fields, '$.amountKurus') AS INTEGER) ELSE 0 END)"
                   " ELSE 0 END)");

// The CASE has no ELSE, so a record of another class yields NULL even if it happens to have a
// field of the same name.
QString onPostings(const QString &expression)
{
    return QStringLiteral("(CASE WHEN ") + kIsPosting + QStringLiteral(" THEN ") + expression +
           QStringLiteral(" END)");
}

} // namespace

QList<StoredColumn> storedColumns()
{
    // The stored form is what recordFields() writes (ISO text in UTC with milliseconds);
    // strftime() brings any other ISO text to it, and a date that is no text falls back to the
    // creation less "daysBeforeSeed", as fromRecord() does.
    const QString date =
        QStringLiteral("coalesce(CASE WHEN json_type(fields, '$.date') = 'text'"
                       " THEN strftime('%Y-%m-%dT%H:%M:%fZ', json_extract(fields, '$.date')) END,"
                       " strftime('%Y-%m-%dT%H:%M:%fZ', createdAt,"
                       " (-coalesce(CASE WHEN json_type(fields, '$.daysBeforeSeed') = 'integer'"
                       " THEN json_extract(fields, '$.daysBeforeSeed') END, 0)) || ' days'))");
    // Each condition is 0 or 1 in SQLite and is multiplied by its flag. A wallet share with a
    // source gets 4 + 8 = 12, or 14 when cancelled; an opening credit gets 1 + 4 = 5. Without the
    // coalesce() calls a single missing field would turn the whole sum into NULL.
    const QString flags =
        QStringLiteral("(coalesce(json_extract(fields, '$.kind') = 'acilis', 0) * %1"
                       " + coalesce(%2, 0) * %3 + coalesce(%4, 0) * %5"
                       " + coalesce(json_extract(fields, '$.kind') = 'cuzdan' AND %4"
                       " AND json_type(fields, '$.source') = 'text'"
                       " AND json_extract(fields, '$.source') <> '', 0) * %6)")
            .arg(int(kStoredOpening))
            .arg(kSqlCancelled)
            .arg(int(kStoredCancelled))
            .arg(kSqlCredit)
            .arg(int(kStoredCredit))
            .arg(int(kStoredShare));
    // Cancellation is tested first, so that a cancelled credit counts 0 and not its negative
    // amount.
    const QString signedAmount = QStringLiteral("(CASE WHEN ") + kSqlCancelled +
                                 QStringLiteral(" THEN 0 WHEN ") + kSqlCredit +
                                 QStringLiteral(" THEN -") + kSqlAmount + QStringLiteral(" ELSE ") +
                                 kSqlAmount + QStringLiteral(" END)");
    // VIRTUAL is also what makes the definition usable here: SQLite cannot add a STORED generated
    // column with ALTER TABLE.
    const auto column = [](const char *type, const QString &expression) -> QString {
        return QString::fromLatin1(type) + QStringLiteral(" GENERATED ALWAYS AS ") +
               onPostings(expression) + QStringLiteral(" VIRTUAL");
    };
    return {
        {QStringLiteral("lp_member"),
         column("TEXT", QStringLiteral("json_extract(fields, '$.memberId')"))},
        {QStringLiteral("lp_date"), column("TEXT", date)},
        {QStringLiteral("lp_flags"), column("INTEGER", flags)},
        {QStringLiteral("lp_signed"), column("INTEGER", signedAmount)},
        {QStringLiteral("lp_amount"), column("INTEGER", kSqlAmount)},
    };
}

// The lp_ columns have to exist before these statements run. IF NOT EXISTS goes by the name alone:
// an index already there keeps its old definition when the text here changes.
QStringList storedIndexStatements()
{
    return {
        // A member's rows in statement order: by moment, then in the order they were stored
        // (the rowid, which every index holds last).
        QStringLiteral("CREATE INDEX IF NOT EXISTS ledger_by_member_date ON records"
                       " (tenant, lp_member, lp_date, createdAt) WHERE ") +
            kIsPosting,
        // A member's sums and wallet shares: narrow, so that a long ledger sums quickly.
        QStringLiteral("CREATE INDEX IF NOT EXISTS ledger_by_member_flags ON records"
                       " (tenant, lp_member, lp_flags, lp_signed) WHERE ") +
            kIsPosting,
    };
}

Posting openingPosting(const QString &memberId, const QString &branchId, qint64 memberDebtKurus,
                       const QString &source)
{
    if (memberDebtKurus == 0)
        throw std::invalid_argument("opening posting of nothing");
    // No date is set, so recordFields() gives the posting the moment it is written.
    const PostingEntry entry{.memberId = memberId, .branchId = branchId, .source = source};
    // The credit's amount is negated back to a positive one, as recordFields() demands: 12500
    // becomes a debit of 12500, -3000 a credit of 3000.
    return memberDebtKurus > 0 ? posting(Direction::Debit, kOpeningKind, memberDebtKurus, entry)
                               : posting(Direction::Credit, kOpeningKind, -memberDebtKurus, entry);
}

QJsonObject recordFields(const Posting &posting)
{
    if (posting.amountKurus <= 0)
        throw std::invalid_argument("ledger posting without an amount");
    if (posting.memberId.isEmpty() || posting.kind.isEmpty())
        throw std::invalid_argument("ledger posting without a member or kind");
    // The date is converted to UTC, so 12:00 at +03:00 is stored as 09:00:00.000Z; an unset one
    // becomes the current time.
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
    // Left out when empty; fromRecord() reads the missing field back as an empty object.
    if (!posting.payment.isEmpty())
        fields.insert(kPayment, posting.payment);
    return fields;
}

Posting append(RecordStore &store, const WriteTransaction &, const QString &tenant,
               const Posting &posting)
{
    // recordFields() throws before create() is called, so a refused posting leaves no record. The
    // result is read from the stored record, so its date is the stored one, in UTC and cut to
    // milliseconds.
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
    QSqlQuery query(store.database());
    // The class is written out, not bound, so that SQLite can see while preparing the query that
    // it meets the WHERE of the partial indexes.
    query.prepare(
        QStringLiteral("SELECT coalesce(sum(lp_signed), 0) FROM records"
                       " WHERE tenant = ? AND class = 'LedgerPosting' AND lp_member = ?"));
    query.addBindValue(tenant);
    query.addBindValue(memberId);
    // A sum without GROUP BY gives one row even when nothing matches, so a member without postings
    // owes 0 and a missing row means failure.
    if (!query.exec() || !query.next())
        throw StoreError("ledger: member debt failed");
    return query.value(0).toLongLong();
}

QHash<QString, qint64> memberDebtsKurus(const RecordStore &store, const QString &tenant)
{
    QSqlQuery query(store.database());
    query.prepare(QStringLiteral("SELECT lp_member, coalesce(sum(lp_signed), 0) FROM records"
                                 " WHERE tenant = ? AND class = 'LedgerPosting'"
                                 " GROUP BY lp_member"));
    query.addBindValue(tenant);
    if (!query.exec())
        throw StoreError("ledger: member debts failed");
    // A member whose postings are all cancelled or cancel each other out is present with 0.
    QHash<QString, qint64> debts;
    while (query.next())
        debts.insert(query.value(0).toString(), query.value(1).toLongLong());
    return debts;
}

} // namespace standin::ledger
