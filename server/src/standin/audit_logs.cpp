/*
 * Writes log events as records of the store and answers the lists read from them. Both writers
 * stamp an event with a growing number, and page() sorts by creation time and then by that number.
 * The three list functions differ only in the record class and the predicate they give to page(),
 * which applies the branch and date filters, counts the matches and cuts out the requested window.
 * Removing expired sessions works on the sessions' own class and logs through the same session
 * writer.
 */
#include "standin/audit_logs.h"

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/router.h"
#include "standin/sessions.h"
#include "standin/texts.h"
#include "standin/user_agent.h"
#include "standin/users.h"

#include <QJsonArray>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <functional>

namespace standin::auditlogs {

namespace {

// Given to the store as the list limit; page() filters, sorts and counts only the records returned
// within it.
constexpr int kMaxScanned = 100000;

// Orders the events of one millisecond as they were written: a number that only grows while the
// server runs, and starts at the clock so that it also grows across restarts.
qint64 nextSequence()
{
    // Atomic, so two threads cannot draw the same number. The factor 1000 leaves room for a
    // thousand events per millisecond of running time before a restart could begin below a number
    // already used. Present values are near 1.8e15, under 2^53, so they stay exact when compared
    // as doubles.
    static std::atomic<qint64> sequence{QDateTime::currentMSecsSinceEpoch() * 1000};
    return ++sequence;
}

QJsonObject sequenced(QJsonObject fields)
{
    fields.insert(QStringLiteral("seq"), nextSequence());
    return fields;
}

// Session events store this under "username", so for a user with a full name the log holds that
// name and not the login; the filter in sessionLogs compares with it.
QString displayName(const Record &user)
{
    const QString name = user.fields.value(QStringLiteral("nameSurname")).toString();
    return name.isEmpty() ? user.fields.value(QStringLiteral("username")).toString() : name;
}

QString branchOf(const Record &user)
{
    return user.fields.value(QStringLiteral("branchId")).toString();
}

// An IPv4 peer arrives as an IPv4-mapped IPv6 address on a dual-stack listener.
QString addressText(const QHostAddress &peer)
{
    bool isV4 = false;
    // The flag is needed because a failed conversion also returns 0, which is an IPv4 address in
    // its own right.
    const quint32 v4 = peer.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4).toString() : peer.toString();
}

// A date filter of the query: none when absent or empty; a text that is no date is refused.
std::optional<QDateTime> queryDate(const QUrlQuery &query, const QString &key)
{
    const QString text = query.queryItemValue(key, QUrl::FullyDecoded).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // A text without a zone is read as local time. QDateTime compares instants, so the result can
    // be set against createdAt whatever zone that is held in.
    QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!date.isValid())
        date = QDateTime::fromString(text, Qt::ISODate);
    if (!date.isValid())
        throw Refusal(400, texts::queryDateInvalid(key));
    return date;
}

// One page of a log class, newest first, of the records `keep` accepts within the query's
// branches and dates.
Reply page(const RequestContext &context, const QString &className,
           const std::function<bool(const Record &)> &keep)
{
    // The whole query is read before the store is asked, so a malformed filter is refused without
    // loading any record.
    const auto [limit, skip] = queryPage(context.query);
    const std::optional<QSet<QString>> branches = optionalBranchFilter(context.query);
    const std::optional<QDateTime> from = queryDate(context.query, QStringLiteral("startDate"));
    const std::optional<QDateTime> to = queryDate(context.query, QStringLiteral("expiryDate"));

    ListQuery all;
    all.limit = kMaxScanned;
    QList<Record> records = context.store->list(context.accountNo, className, all);
    // Newest first; records of one millisecond by the order they were written.
    std::stable_sort(records.begin(), records.end(), [](const Record &a, const Record &b) {
        if (a.createdAt != b.createdAt)
            return a.createdAt > b.createdAt;
        // A record without "seq" counts as 0 and comes after the numbered ones of its millisecond;
        // the stable sort keeps the store's order among such records.
        return a.fields.value(QStringLiteral("seq")).toDouble() >
               b.fields.value(QStringLiteral("seq")).toDouble();
    });
    QJsonArray items;
    qint64 total = 0;
    for (const Record &record : std::as_const(records)) {
        // A record without a branch yields an empty text. No filter set contains that, since ids
        // have at least one character, so such records appear only when no branch is asked for.
        if (branches &&
            !branches->contains(record.fields.value(QStringLiteral("branchId")).toString()))
            continue;
        if ((from && record.createdAt < *from) || (to && record.createdAt > *to))
            continue;
        if (keep && !keep(record))
            continue;
        // `total` is the index of this match among all matches. With skip 40 and limit 20, matches
        // 40 to 59 are added while the count runs on to the end; limit 0 takes everything after
        // skip.
        if (total >= skip && (limit == 0 || total < skip + limit))
            items.append(record.toJson());
        ++total;
    }
    return ok({{QStringLiteral("items"), items}, {QStringLiteral("totalCount"), total}});
}

} // namespace

// Name and branch are copied into the event, so a later change to the user leaves older events as
// they were.
void writeSession(RecordStore &store, const QString &accountNo, const Record &user,
                  const QString &type, const QHostAddress &peer, const QByteArray &userAgent)
{
    store.create(accountNo, kSessionLogClass,
                 sequenced({{QStringLiteral("userId"), user.objectId},
                            {QStringLiteral("username"), displayName(user)},
                            {QStringLiteral("type"), type},
                            {QStringLiteral("branchId"), branchOf(user)},
                            {QStringLiteral("ipAdress"), addressText(peer)},
                            {QStringLiteral("logData"), useragent::logData(userAgent)}}));
}

int removeExpiredSessions(RecordStore &store, const QString &accountNo, const Record &user,
                          const QHostAddress &peer, const QByteArray &userAgent)
{
    ListQuery mine;
    mine.equals = {{QStringLiteral("userId"), user.objectId}};
    mine.limit = kMaxScanned;
    // One instant for the whole run, so every session is measured against the same moment.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    int removed = 0;
    for (const Record &session : store.list(accountNo, sessions::kClassName, mine)) {
        const QDateTime expires = QDateTime::fromString(
            session.fields.value(QStringLiteral("expiresAt")).toString(), Qt::ISODateWithMs);
        // A session whose expiry cannot be read is kept, not treated as expired.
        if (!expires.isValid() || expires > now)
            continue;
        // The event is written only when the store confirms the removal, so the events and the
        // returned count agree.
        if (store.remove(accountNo, sessions::kClassName, session.objectId)) {
            writeSession(store, accountNo, user, kRemoveByLogin, peer, userAgent);
            ++removed;
        }
    }
    return removed;
}

void writeRoleChange(RecordStore &store, const QString &accountNo, const Record &target,
                     const Record &by, const QString &role, const QString &type)
{
    // For "brinvale-home" the dash is at 8 and the group is the first 8 characters. A key without
    // a dash (-1) or starting with one (0) gets an empty group.
    const qsizetype dash = role.indexOf(u'-');
    store.create(
        accountNo, kRoleLogClass,
        sequenced({{QStringLiteral("user"), displayName(target)},
                   {QStringLiteral("userId"), target.objectId},
                   {QStringLiteral("roleName"), role},
                   {QStringLiteral("roleGroupName"), dash > 0 ? role.left(dash) : QString()},
                   {QStringLiteral("type"), type},
                   {QStringLiteral("branchId"), branchOf(target)},
                   {QStringLiteral("createduser"), displayName(by)},
                   {QStringLiteral("createdUserId"), by.objectId}}));
}

Reply sessionLogs(const RequestContext &context, bool ownOnly)
{
    const QString username =
        context.query.queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded).trimmed();
    const QString callerId = context.caller.objectId;
    return page(context, kSessionLogClass, [ownOnly, username, callerId](const Record &log) {
        // Own entries are matched by user id, because display names need not be unique and can
        // change.
        if (ownOnly && log.fields.value(QStringLiteral("userId")).toString() != callerId)
            return false;
        // Both sides are folded before the comparison, and the whole name has to match, not a part
        // of it.
        return username.isEmpty() ||
               users::fold(log.fields.value(QStringLiteral("username")).toString()) ==
                   users::fold(username);
    });
}

Reply roleLogs(const RequestContext &context)
{
    const QString role =
        context.query.queryItemValue(QStringLiteral("roleName"), QUrl::FullyDecoded).trimmed();
    return page(context, kRoleLogClass, [role](const Record &log) {
        // Permission keys are compared exactly, without the folding that user names get.
        return role.isEmpty() || log.fields.value(QStringLiteral("roleName")).toString() == role;
    });
}

Reply notices(const RequestContext &context)
{
    // The empty predicate accepts every record: page() tests `keep` before calling it, as calling
    // an empty std::function would throw.
    return page(context, kNoticeClass, {});
}

} // namespace standin::auditlogs
