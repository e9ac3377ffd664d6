// Module path "notification": the caller's own notifications. The bell reads the unread count,
// the unread panel pages through the unread ones (newest first) and marks them read, the report
// lists all of them by date. In test mode "/__control/notify" stores notifications for a user
// and pushes one to the club's WebSocket clients as the server does.

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/bulk_recipients.h"
#include "standin/standin_server.h"
#include "standin/texts.h"
#include "standin/users.h"
#include "standin/write_transaction.h"
#include "standin/ws_hub.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QSet>
#include <algorithm>

namespace standin {

namespace {

// The store class that every notification read and write in these handlers goes through; bulk
// sends are kept apart under kBulkClass.
const QString kClass = QStringLiteral("Bildirim");
const QString kUser = QStringLiteral("user");
// Both the stored field and the key that notify accepts in its body. A record without it counts as
// unread, because the readers fall back to false.
const QString kRead = QStringLiteral("read");
// The moment a fixture or a test gives a notification, answered as its "createdAt".
const QString kSentAt = QStringLiteral("sentAt");

// Serves as both the default and the largest page size of the unread list.
constexpr int kMaxUnreadPage = 100;
// The refusal text in markRead spells this number out, so the two have to change together.
constexpr int kMaxIdsPerCall = 1000;
// Far above what one user gathers; the store's queries need a limit.
constexpr int kMaxPerUser = 1'000'000;

// Used with two statuses in markRead: 400 for an id that is malformed, 404 for one that is unknown
// or belongs to somebody else. The wording is the same in both cases.
QString notificationNotFound()
{
    return QStringLiteral("Bildirim bulunamadı.");
}

// The wire form: the record with its own moment as "createdAt", never the owner's id.
QJsonObject notificationJson(const Record &record)
{
    QJsonObject json = record.toJson();
    // take() removes the internal field whatever it holds, so it stays out of the answer even when
    // it is empty. Only a non-empty string then replaces the "createdAt" that the record's JSON
    // may already have.
    const QJsonValue sentAt = json.take(kSentAt);
    if (sentAt.isString() && !sentAt.toString().isEmpty())
        json.insert(QStringLiteral("createdAt"), sentAt);
    json.remove(kUser);
    return json;
}

// Expects JSON that has been through notificationJson, since a given moment is found under
// "createdAt" only after that step. A missing or unreadable value gives an invalid QDateTime,
// which Qt treats as equal to other invalid ones and earlier than any valid one.
QDateTime momentOf(const QJsonObject &json)
{
    return QDateTime::fromString(json.value(QStringLiteral("createdAt")).toString(),
                                 Qt::ISODateWithMs);
}

// The user's notifications, newest first (ties by id, so that pages never overlap).
QList<QJsonObject> notificationsOf(const RecordStore &store, const QString &accountNo,
                                   const QString &userId, bool unreadOnly)
{
    // The store filters by owner only. The read state and the order are handled here in memory,
    // because the moment that decides the order may come from the record's own sentAt field.
    ListQuery query;
    query.equals.insert(kUser, userId);
    query.limit = kMaxPerUser;
    QList<QJsonObject> list;
    const QList<Record> records = store.list(accountNo, kClass, query);
    for (const Record &record : records) {
        if (unreadOnly && record.fields.value(kRead).toBool(false))
            continue;
        list.append(notificationJson(record));
    }
    // Moments are compared as parsed points in time, not as text, so the same instant written with
    // two different offsets is a tie. Ties go to the larger objectId first, which gives repeated
    // calls the same order. Entries without a readable moment come last.
    std::stable_sort(list.begin(), list.end(), [](const QJsonObject &a, const QJsonObject &b) {
        const QDateTime left = momentOf(a);
        const QDateTime right = momentOf(b);
        if (left != right)
            return left > right;
        return a.value(QStringLiteral("objectId")).toString() >
               b.value(QStringLiteral("objectId")).toString();
    });
    return list;
}

// Cuts one page out of an already filtered and sorted list. "totalCount" is the size of the whole
// list, not of the page, so a client can tell how many pages there are; a page past the end has no
// items but still carries the full total.
QJsonObject page(const QList<QJsonObject> &list, const QueryPage &page)
{
    QJsonArray items;
    for (qsizetype i = page.begin(list.size()); i < page.end(list.size()); ++i)
        items.append(list.at(i));
    return {{QStringLiteral("items"), items}, {QStringLiteral("totalCount"), list.size()}};
}

// A date filter of the report: an ISO-8601 local date-time, or none when absent, empty or null.
std::optional<QDateTime> optionalMoment(const QUrlQuery &query, const QString &key)
{
    const QString text = query.queryItemValue(key, QUrl::FullyDecoded).trimmed();
    if (text.isEmpty() || text == QLatin1String("null"))
        return std::nullopt;
    // Text without an offset is read as local time, and milliseconds are optional. Unreadable text
    // is refused rather than ignored, since dropping the filter would quietly widen the report.
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        throw Refusal(400, texts::queryDateInvalid(key));
    return moment;
}

// Counts through the same function as unreadList, so the number on the bell agrees with that
// list's "totalCount" as long as nothing changes in between.
Reply unreadCount(const RequestContext &context)
{
    const qint64 count =
        notificationsOf(*context.store, context.accountNo, context.caller.objectId, true).size();
    return ok({{QStringLiteral("unreadCount"), count}});
}

Reply unreadList(const RequestContext &context)
{
    const QueryPage paging = queryPage(
        context.query, {.defaultLimit = kMaxUnreadPage, .minLimit = 1, .maxLimit = kMaxUnreadPage});
    return ok(page(
        notificationsOf(*context.store, context.accountNo, context.caller.objectId, true), paging));
}

// {"bildirimId": [ids]}: all of them the caller's own, or none is marked.
Reply markRead(const RequestContext &context)
{
    const QJsonArray ids =
        requireList(context.body, QStringLiteral("bildirimId"),
                    {.refusal = QStringLiteral("bildirimId bir liste olmalıdır.")});
    // Checked before duplicates are dropped: 1001 copies of one id are refused too.
    if (ids.size() > kMaxIdsPerCall)
        throw Refusal(400, QStringLiteral("Tek seferde en fazla 1000 bildirim işaretlenebilir."));
    QStringList wanted;
    for (const QJsonValue &id : ids) {
        if (!id.isString() || !isPlainId(id.toString()))
            throw Refusal(400, notificationNotFound());
        // A repeated id is kept once, so that it is fetched, updated and counted only once.
        if (!wanted.contains(id.toString()))
            wanted.append(id.toString());
    }
    // Opened before the ownership checks, so that these reads and the updates below belong to one
    // transaction.
    WriteTransaction transaction(*context.store);
    // Collecting the records first keeps checking and writing apart: a refusal at the last id
    // comes before the first update.
    QList<Record> found;
    for (const QString &id : std::as_const(wanted)) {
        const std::optional<Record> record = context.store->get(context.accountNo, kClass, id);
        // Another user's notification answers as an unknown one.
        if (!record || record->fields.value(kUser).toString() != context.caller.objectId)
            throw Refusal(404, notificationNotFound());
        found.append(*record);
    }
    int updated = 0;
    for (const Record &record : std::as_const(found)) {
        // Records already read are neither written nor counted. For ids [a, b, a] with b already
        // read, wanted is [a, b], only a is updated and the answer is 1.
        if (record.fields.value(kRead).toBool(false))
            continue;
        context.store->update(context.accountNo, kClass, record.objectId, {{kRead, true}});
        ++updated;
    }
    transaction.commit();
    return ok({{QStringLiteral("updated"), updated}});
}

Reply allOfProfile(const RequestContext &context)
{
    // Limit 0 is the report's page size "all".
    const QueryPage paging = queryPage(context.query, {.defaultLimit = 30, .maxLimit = 10000});
    const std::optional<QDateTime> from =
        optionalMoment(context.query, QStringLiteral("startDate"));
    const std::optional<QDateTime> to = optionalMoment(context.query, QStringLiteral("expiryDate"));
    QList<QJsonObject> list =
        notificationsOf(*context.store, context.accountNo, context.caller.objectId, false);
    // Filtering comes before paging, so "totalCount" covers just the chosen period. Both bounds
    // are inclusive and either may be absent: with a range of 10:00 to 12:00, an entry at exactly
    // 12:00:00 stays and one at 12:00:01 goes. An entry without a readable moment is dropped by a
    // start bound but passes an end bound.
    if (from || to) {
        list.removeIf([&](const QJsonObject &json) {
            const QDateTime moment = momentOf(json);
            return (from && moment < *from) || (to && moment > *to);
        });
    }
    return ok(page(list, paging));
}

// {"accountNo", "userId", "title"?, "message"?, "type"?, "duration"?, "createdAt"? (ISO-8601),
//  "read"?, "count"? (that many alike, 1 by default), "push"? (true by default)}
// → {"objectIds", "delivered"}. The push carries title, message, type and duration as given.
Reply notify(StandinServer &server, const QJsonObject &body)
{
    const QString accountNo = requireClub(server.store(), body);
    const QString userId = requireId(body, QStringLiteral("userId"));
    const qint64 count =
        optionalInt(body, QStringLiteral("count"), {.min = 1, .max = 20000}).value_or(1);
    QJsonObject fields{{kUser, userId}, {kRead, body.value(kRead).toBool(false)}};
    // Built separately from the stored fields: the push has neither the user id nor the read
    // state, while the duration goes into the push alone.
    QJsonObject pushed;
    for (const QString &key :
         {QStringLiteral("title"), QStringLiteral("message"), QStringLiteral("type")}) {
        // A value that is not a string is left out of both the record and the push, without a
        // refusal.
        if (body.value(key).isString()) {
            fields.insert(key, body.value(key));
            pushed.insert(key, body.value(key));
        }
    }
    if (body.contains(QStringLiteral("duration")))
        pushed.insert(QStringLiteral("duration"), body.value(QStringLiteral("duration")));
    const QString createdAt = body.value(QStringLiteral("createdAt")).toString();
    if (!createdAt.isEmpty()) {
        // Checked on the way in because momentOf parses this text later for sorting and date
        // filtering. Without "createdAt" no sentAt is stored, and notificationJson leaves the
        // record's JSON as it is.
        if (!QDateTime::fromString(createdAt, Qt::ISODateWithMs).isValid())
            throw Refusal(400, QStringLiteral("createdAt is not an ISO-8601 date"));
        fields.insert(kSentAt, createdAt);
    }
    QJsonArray ids;
    {
        // One transaction spans the whole batch, and the enclosing block ends it before the push,
        // so a client that reads its list on receiving the push can find the new records.
        WriteTransaction transaction(server.store());
        for (qint64 i = 0; i < count; ++i) {
            // Each round starts from a fresh copy, so the numbers do not pile up. With a count of
            // 3, "Hello" is stored as "Hello 1", "Hello 2" and "Hello 3"; with a count of 1 the
            // title stays unchanged.
            QJsonObject record = fields;
            if (count > 1 && record.contains(QStringLiteral("title")))
                record.insert(QStringLiteral("title"),
                              QString(record.value(QStringLiteral("title")).toString() + u' ' +
                                      QString::number(i + 1)));
            ids.append(server.store().create(accountNo, kClass, record).objectId);
        }
        transaction.commit();
    }
    int delivered = 0;
    // One push is sent whatever the count, with the title as given and no number. With "push"
    // false, "delivered" stays 0.
    if (body.value(QStringLiteral("push")).toBool(true))
        delivered = server.wsHub().push(accountNo, QStringLiteral("notification"), pushed);
    return ok({{QStringLiteral("objectIds"), ids}, {QStringLiteral("delivered"), delivered}});
}

// Bulk notifications: the choices of the bulk page, the members a filter body matches (the
// bulk matcher, bulk_recipients.h) and the send to the members the user kept.

const QString kBulkCode = QStringLiteral("topluBildirimGonder");
// A class of its own, so notificationsOf, which queries kClass, does not list these records.
const QString kBulkClass = QStringLiteral("TopluBildirim");
constexpr int kMaxBulkRecipients = 100000;

// Shared by the three bulk routes, so looking up the choices or the matching members needs the
// same permission as sending.
Guard bulkGuard()
{
    return Guard::permission(QStringLiteral("notification"), kBulkCode,
                             QStringLiteral("Toplu bildirim gönderme yetkiniz yok."));
}

Reply topluBildirimHazirla(const RequestContext &context)
{
    return ok({{QStringLiteral("meslekler"), bulk::recordsJson(context, bulk::kProfessionClass)},
               {QStringLiteral("gruplar"), bulk::recordsJson(context, bulk::kCustomerGroupClass)},
               {QStringLiteral("paketler"), bulk::recordsJson(context, bulk::kPackageClass)}});
}

// Only reads: the matched list is not kept on the server, which is why topluBildirimGonder checks
// the ids it receives again.
Reply topluBildirimGonderimHazirla(const RequestContext &context)
{
    const bulk::BulkFilter filter = bulk::BulkFilter::read(context.body);
    QJsonArray matched;
    for (const Record &user : bulk::matchingMembers(context, filter))
        matched.append(QJsonObject{{QStringLiteral("objectId"), user.objectId},
                                   {QStringLiteral("name"), bulk::memberName(user.fields)},
                                   {QStringLiteral("__className"), users::kClassName}});
    return ok({{QStringLiteral("users"), matched}});
}

Reply topluBildirimGonder(const RequestContext &context)
{
    const QString title = requireText(context.body, QStringLiteral("title"), {.maxLength = 200});
    const QString message =
        requireText(context.body, QStringLiteral("message"), {.maxLength = 4000});
    const QString imageUrl =
        optionalText(context.body, QStringLiteral("imageUrl"), {.maxLength = 1000})
            .value_or(QString());
    const QJsonArray list = requireList(
        context.body, QStringLiteral("userIdList"),
        {.nonEmpty = true,
         .refusal = QStringLiteral("Bildirimin gönderileceği en az bir üye seçilmelidir.")});
    // Counts the raw entries, before duplicates are removed.
    if (list.size() > kMaxBulkRecipients)
        return error(400, QStringLiteral("Bir seferde en fazla %1 üyeye bildirim gönderilebilir.")
                              .arg(kMaxBulkRecipients));
    // Collected once into a set, so each recipient below costs a hash lookup instead of a store
    // query.
    QSet<QString> members;
    for (const Record &user : users::all(*context.store, context.accountNo)) {
        if (bulk::isMember(user))
            members.insert(user.objectId);
    }
    QJsonArray recipients;
    QSet<QString> seen;
    for (const QJsonValue &entry : list) {
        const QString id = entry.toString();
        // toString() turns a non-string entry into an empty string, hence the explicit type check.
        // A single bad entry refuses the whole send, and nothing has been written by then.
        if (!entry.isString() || !members.contains(id))
            return error(400, QStringLiteral("Alıcılar arasında kulübün üyesi olmayan biri var."));
        // The set answers whether an id was seen, while the array keeps the order of first
        // appearance: [a, b, a] becomes [a, b] with a count of 2.
        if (!seen.contains(id)) {
            seen.insert(id);
            recipients.append(id);
        }
    }
    // The only write of this handler, made after all checks have passed. It stores the whole send
    // as one record with its recipient list, and the count is taken after duplicates are removed.
    context.store->create(context.accountNo, kBulkClass,
                          {{QStringLiteral("title"), title},
                           {QStringLiteral("message"), message},
                           {QStringLiteral("imageUrl"), imageUrl},
                           {QStringLiteral("userIdList"), recipients},
                           {QStringLiteral("count"), recipients.size()},
                           {QStringLiteral("sentBy"), context.caller.objectId}});
    return ok({{QStringLiteral("count"), recipients.size()}});
}

void registerBulkRoutes(RouteSetup &setup)
{
    setup.routes.add("GET", QStringLiteral("notification/toplu-bildirim-hazirla"),
                     topluBildirimHazirla, bulkGuard());
    setup.routes.add("POST", QStringLiteral("notification/toplu-bildirim-gonderim-hazirla"),
                     topluBildirimGonderimHazirla, bulkGuard());
    setup.routes.add("POST", QStringLiteral("notification/toplu-bildirim-gonder"),
                     topluBildirimGonder, bulkGuard());
}

// The caller's own routes need just a session, because their handlers take the user id from
// context.caller and never from the request. The test action differs: notify takes the user id
// from its body.
void registerNotificationRoutes(RouteSetup &setup)
{
    const QString path = QStringLiteral("notification/");
    setup.routes.add("GET", path + QStringLiteral("okunmayan-bildirim-sayisi"), unreadCount,
                     Guard::session());
    setup.routes.add("GET", path + QStringLiteral("okunmayan-bildirimler"), unreadList,
                     Guard::session());
    setup.routes.add("POST", path + QStringLiteral("bildirim-okundu"), markRead, Guard::session());
    setup.routes.add("GET", path + QStringLiteral("profil-tum-bildirimlerim"), allOfProfile,
                     Guard::session());

    // Bulk notifications
    registerBulkRoutes(setup);

    setup.registerTestControlAction(QStringLiteral("notify"), "POST", notify);
}

// The functions above have internal linkage, so this object's pointer is the way code outside this
// file reaches the registration.
const RouteFile registered{"notification", &registerNotificationRoutes};

} // namespace
} // namespace standin
