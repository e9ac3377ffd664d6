/*
 * Turns the query of a finance report into checked arguments, loads the club's records and cuts
 * the finished rows into one page. A handler reads its arguments first, so that a bad query throws
 * a Refusal before records are loaded in bulk. It then looks up names in a Directory, collects a
 * Row for each record it keeps and hands them all to pageReply. Sorting and paging happen in
 * memory on that full list, so totalCount does not depend on the page asked for.
 */
#include "standin/routes/finans_liste_shared.h"

#include "standin/body_readers.h"
#include "standin/envelope.h"
#include "standin/ledger.h"
#include "standin/texts.h"
#include "standin/users.h"

#include <algorithm>

namespace standin {
namespace liste {

namespace {

// Serves allOf both as the limit it asks for and as its test for the last page, so the store has
// to be able to return this many records in one call.
constexpr int kPageOfRecords = 5000;

std::optional<QDateTime> readMoment(const RequestContext &context, const QString &key)
{
    const QString text = context.query.queryItemValue(key, QUrl::FullyDecoded).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(text, Qt::ISODate);
    if (!moment.isValid())
        throw Refusal(400, QStringLiteral("\"%1\" bir ISO-8601 tarihi olmalı "
                                          "(2026-12-19T00:00:00.000).")
                               .arg(key));
    return moment;
}

} // namespace

// The end is rounded up to the next full second and then excluded. An end of 23:59:59.250 gets
// 1000 - 250 = 750 ms added and becomes 00:00:00.000, the first moment left out. With neither
// bound set, even an invalid moment passes.
bool ListArgs::inPeriod(const QDateTime &moment) const
{
    if (!from && !to)
        return true;
    if (!moment.isValid())
        return false;
    if (from && moment < *from)
        return false;
    // The end names its last second: 23:59:59 takes in 23:59:59.999.
    if (to && moment >= to->addMSecs(1000 - to->time().msec()))
        return false;
    return true;
}

ListArgs readList(const RequestContext &context)
{
    ListArgs args;
    const QueryPage page =
        queryPage(context.query,
                  {.maxLimit = 1000000, .maxSkip = 1000000000, .refusal = texts::reportPaging()});
    args.limit = page.limit;
    args.skip = page.skip;
    args.branches = Guard::branchFilter(context);
    if (args.branches) {
        for (const QString &id : *args.branches) {
            // The id's form is tested first, so the store is asked only about plain ids. One bad
            // id refuses the whole request instead of being dropped from the set.
            if (!isPlainId(id) ||
                !context.store->get(context.accountNo, QStringLiteral("Sube"), id))
                throw Refusal(400, QStringLiteral("Şube bu kulübün şubesi değil: ") + id);
        }
    }
    return args;
}

ListArgs readDatedList(const RequestContext &context, const QString &startKey,
                       const QString &endKey)
{
    ListArgs args = readList(context);
    args.from = readMoment(context, startKey);
    args.to = readMoment(context, endKey);
    if (args.from && args.to && *args.from > *args.to)
        throw Refusal(400, texts::startAfterEnd());
    return args;
}

bool readAscending(const RequestContext &context)
{
    if (!context.query.hasQueryItem(QStringLiteral("orderBy")))
        return true;
    const QString order = context.query.queryItemValue(QStringLiteral("orderBy")).trimmed();
    // The comparison is case-sensitive, so "asc" is refused, while a key without a value counts as
    // ASC.
    if (order.isEmpty() || order == QLatin1String("ASC"))
        return true;
    if (order == QLatin1String("DESC"))
        return false;
    throw Refusal(400, QStringLiteral("\"orderBy\" ASC ya da DESC olmalı."));
}

QList<Record> allOf(const RequestContext &context, const QString &className)
{
    QList<Record> out;
    ListQuery query;
    query.limit = kPageOfRecords;
    for (;;) {
        const QList<Record> page = context.store->list(context.accountNo, className, query);
        out += page;
        // A short page is the last one. 12000 records arrive as 5000, 5000 and 2000; exactly 10000
        // need a third, empty page to end the loop.
        if (page.size() < kPageOfRecords)
            return out;
        query.skip += kPageOfRecords;
    }
}

QJsonObject Person::avatar() const
{
    return {{QStringLiteral("avatarUrl"), avatarUrl},
            {QStringLiteral("uname"), name},
            {QStringLiteral("isWoman"), isWoman}};
}

QJsonObject Person::ref() const
{
    return {{QStringLiteral("objectId"), objectId}, {QStringLiteral("nameSurname"), name}};
}

Directory::Directory(const RequestContext &context)
{
    for (const Record &branch : allOf(context, QStringLiteral("Sube")))
        m_branches.insert(branch.objectId,
                          branch.fields.value(QStringLiteral("branchName")).toString());
    for (const Record &user : allOf(context, users::kClassName)) {
        Person person;
        person.objectId = user.objectId;
        const QJsonObject &f = user.fields;
        person.name = f.value(QStringLiteral("nameSurname")).toString();
        if (person.name.isEmpty())
            person.name = f.value(QStringLiteral("uname")).toString();
        for (const char *key : {"gsmNo", "gsm", "phone"}) {
            person.gsm = f.value(QLatin1String(key)).toString();
            if (!person.gsm.isEmpty())
                break;
        }
        person.branchId = f.value(QStringLiteral("branchId")).toString();
        person.isWoman = f.value(QStringLiteral("isWoman")).toBool(false);
        person.avatarUrl = f.value(QStringLiteral("avatarUrl")).toString();
        person.staff = users::isStaff(user);
        m_people.insert(user.objectId, person);
    }
}

// The pointer leads into m_people, which does not change after the constructor. It holds as long
// as this Directory lives and must not be kept longer; the entries of balanceMembers carry the
// same pointer.
const Person *Directory::person(const QString &id) const
{
    const auto found = m_people.constFind(id);
    return found == m_people.constEnd() ? nullptr : &*found;
}

QString Directory::branchName(const QString &branchId) const
{
    return m_branches.value(branchId);
}

QJsonObject Directory::branch(const QString &branchId) const
{
    if (!m_branches.contains(branchId))
        return {};
    return {{QStringLiteral("objectId"), branchId},
            {QStringLiteral("branchName"), m_branches.value(branchId)}};
}

Reply pageReply(QList<Row> rows, const ListArgs &args, std::optional<qint64> sumKurus)
{
    const bool ascending = args.ascending;
    // Keys compare as plain text, which puts moments in time order because isoText writes them in
    // UTC and in one format. The tie-break by id gives rows with equal keys a fixed place, so they
    // do not move between pages.
    std::stable_sort(rows.begin(), rows.end(), [ascending](const Row &a, const Row &b) {
        const int order = QString::compare(a.sortKey, b.sortKey);
        if (order != 0)
            return ascending ? order < 0 : order > 0;
        return ascending ? a.id < b.id : a.id > b.id;
    });
    QJsonArray items;
    // Both bounds are clamped to the row count: of 50 rows, skip 40 and limit 20 give the last 10,
    // and a skip of 60 gives an empty page.
    const qsizetype first = std::min<qsizetype>(args.skip, rows.size());
    const qsizetype last =
        args.limit > 0 ? std::min<qsizetype>(first + args.limit, rows.size()) : rows.size();
    for (qsizetype i = first; i < last; ++i)
        items.append(rows.at(i).json);
    QJsonObject result{{QStringLiteral("items"), items},
                       {QStringLiteral("totalCount"), double(rows.size())}};
    if (sumKurus)
        result.insert(QStringLiteral("sum"), moneyToWire(*sumKurus));
    return ok(result);
}

QString isoText(const QDateTime &moment)
{
    return moment.isValid() ? moment.toUTC().toString(Qt::ISODateWithMs) : QString();
}

QList<BalanceMember> balanceMembers(const RequestContext &context, const Directory &directory,
                                    bool debtors, qint64 thresholdKurus,
                                    const std::optional<QSet<QString>> &branches,
                                    std::optional<bool> women)
{
    QList<BalanceMember> members;
    const QHash<QString, qint64> debts =
        ledger::memberDebtsKurus(*context.store, context.accountNo);
    for (auto it = debts.constBegin(); it != debts.constEnd(); ++it) {
        const qint64 debt = it.value();
        // Both sides are strict. At a threshold of 10000 a debt of 10000 is skipped and 10001 is
        // listed; among creditors a balance of -10001 is listed. At 0 a settled member is in
        // neither report.
        if (debtors ? debt <= thresholdKurus : -debt <= thresholdKurus)
            continue;
        const Person *member = directory.person(it.key());
        // The null test has to stay first, since the ledger may name an id that the directory does
        // not hold.
        if (!member || member->staff || (branches && !branches->contains(member->branchId)))
            continue;
        if (women && member->isWoman != *women)
            continue;
        members.append({member, debt});
    }
    return members;
}

} // namespace liste
} // namespace standin
