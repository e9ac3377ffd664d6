/*
 * Lets a write that carries a client key run once and answers a repeat from a kept record.
 * storedAnswer() looks the key up ahead of the route, runKeyed() does lookup, write and keeping
 * inside one transaction for the runIdempotent() overloads, and remember() keeps the answer of a
 * route that did not do so itself. All of them find the record through recordIdOf(), so they must
 * pass the same user and key to meet the same record. The digest functions reduce a request to the
 * bytes by which a repeat is told from a different request.
 */
#include "standin/idempotency.h"

#include "standin/multipart.h"
#include "standin/record_store.h"
#include "standin/router.h"
#include "standin/write_transaction.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <algorithm>

namespace standin::idempotency {

namespace {

// Field names of the kept records. Changing one cuts off the records already stored: a route that
// is not found reads as empty, and runKeyed() then refuses the key as used elsewhere.
const QString kRoute = QStringLiteral("route");
const QString kPattern = QStringLiteral("pattern");
const QString kStatus = QStringLiteral("status");
const QString kBody = QStringLiteral("body");
const QString kDigest = QStringLiteral("digest");
const QString kResult = QStringLiteral("result");

// One record per (user, key): its objectId is a hash of both, so a lookup is a single read and
// the key itself (chosen by the client) never becomes part of a record name.
QString recordIdOf(const QString &userId, const QString &key)
{
    // The line break keeps the two parts apart: without it, user "u1" with key "23" and user "u12"
    // with key "3" would both hash "u123".
    const QByteArray digest =
        QCryptographicHash::hash((userId + u'\n' + key).toUtf8(), QCryptographicHash::Sha256);
    // 40 hex digits are the first 160 bits of the hash; with the prefix an id is always 45
    // characters long.
    return QStringLiteral("idem_") + QString::fromLatin1(digest.toHex().left(40));
}

// The key the client sent with the request, trimmed.
QString rawKeyOf(const RequestContext &context)
{
    // A header of blanks only becomes empty here and so counts as no key.
    return QString::fromUtf8(context.idempotencyKey).trimmed();
}

// Rebuilds only status and body, the two parts of an answer that keep() stores.
Reply storedReply(const Record &seen)
{
    return Reply{seen.fields.value(kStatus).toInt(200), seen.fields.value(kBody).toObject()};
}

Reply otherRoute()
{
    return error(409, QStringLiteral("Bu işlem anahtarı başka bir işlemde kullanılmış."));
}

Reply otherRequest()
{
    return error(422, QStringLiteral("Bu işlem anahtarı başka bir istekle kullanılmış."));
}

// What is kept with a key: the answer without what it shows only once.
struct Kept
{
    QString tenant = {};
    QString userId = {};
    // Left empty by the runIdempotent() overloads, since runKeyed() works it out; remember() sets
    // it itself.
    QString recordId = {};
    // The name the caller of runIdempotent() gives. runKeyed() compares this one, storedAnswer()
    // compares `pattern`.
    QString route = {};
    //! The dispatcher's name of the route ("POST sms/gonder/:userId"); empty when unknown.
    QString pattern = {};
    // Hex text of the request digest; empty switches the comparison off.
    QString digest = {};
    // Keys directly under the body's "result" that are taken out before storing.
    QStringList secrets = {};
};

// Writes the record but commits nothing: the caller's transaction decides whether it stays.
void keep(RecordStore &store, const Kept &kept, const Reply &reply)
{
    // Works on a copy, so the first request still gets its answer with the secrets in it.
    QJsonObject body = reply.body;
    if (!kept.secrets.isEmpty()) {
        QJsonObject result = body.value(kResult).toObject();
        for (const QString &secret : kept.secrets)
            result.remove(secret);
        body.insert(kResult, result);
    }
    QJsonObject fields{{QStringLiteral("userId"), kept.userId},
                       {kRoute, kept.route},
                       {kStatus, reply.status},
                       {kBody, body}};
    // An empty pattern or digest is left out; it reads back as an empty string, which the lookups
    // take as "nothing to compare".
    if (!kept.pattern.isEmpty())
        fields.insert(kPattern, kept.pattern);
    if (!kept.digest.isEmpty())
        fields.insert(kDigest, kept.digest);
    store.create(kept.tenant, kKeyClass, fields, kept.recordId);
}

bool succeeded(const Reply &reply)
{
    return reply.status >= 200 && reply.status < 300;
}

// The transaction is open before the lookup, so the check for the key and the write that depends
// on it belong together. The early returns skip the commit, having written nothing.
Reply runKeyed(RecordStore &store, Kept kept, const QString &key,
               const std::function<Reply(const WriteTransaction &)> &write)
{
    WriteTransaction transaction(store);
    kept.recordId = key.isEmpty() ? QString() : recordIdOf(kept.userId, key);
    if (!kept.recordId.isEmpty()) {
        if (const std::optional<Record> seen = store.get(kept.tenant, kKeyClass, kept.recordId)) {
            // The route is checked before the digest, so a key used on another route gives 409
            // even when the request differs as well.
            if (seen->fields.value(kRoute).toString() != kept.route)
                return otherRoute();
            const QString seenDigest = seen->fields.value(kDigest).toString();
            // Both digests must be present to disagree; with either one empty the stored answer is
            // returned.
            if (!kept.digest.isEmpty() && !seenDigest.isEmpty() && seenDigest != kept.digest)
                return otherRequest();
            return storedReply(*seen);
        }
    }
    const Reply reply = write(transaction);
    // The key is stored before the commit, so it lands together with the data. An answer of 404,
    // say, is neither stored nor committed, and the key stays free.
    if (succeeded(reply) && !kept.recordId.isEmpty())
        keep(store, kept, reply);
    // A refusal returned (not thrown) by `write` must leave nothing behind either.
    if (succeeded(reply))
        transaction.commit();
    return reply;
}

} // namespace

// Sets no pattern, so storedAnswer() skips its route check for these records and the comparison in
// runKeyed() is the one that counts.
Reply runIdempotent(RecordStore &store, const QString &tenant, const QString &userId,
                    const QString &key, const QString &route, const QByteArray &requestDigest,
                    const std::function<Reply(const WriteTransaction &)> &write)
{
    return runKeyed(store,
                    {.tenant = tenant,
                     .userId = userId,
                     .route = route,
                     .digest = QString::fromLatin1(requestDigest.toHex())},
                    key, write);
}

Reply runIdempotent(RecordStore &store, const QString &tenant, const QString &userId,
                    const QString &key, const QString &route,
                    const std::function<Reply(const WriteTransaction &)> &write)
{
    return runIdempotent(store, tenant, userId, key, route, {}, write);
}

Reply runIdempotent(const RequestContext &context, const QString &key, const QString &route,
                    const std::function<Reply(const WriteTransaction &)> &write)
{
    return runIdempotent(context, key, route, {}, write);
}

Reply runIdempotent(const RequestContext &context, const QString &key, const QString &route,
                    const QStringList &secrets,
                    const std::function<Reply(const WriteTransaction &)> &write)
{
    // Two route names are kept: `route` for the check in runKeyed(), the context's own for the
    // check in storedAnswer(), which runs before the caller's name is known.
    return runKeyed(*context.store,
                    {.tenant = context.accountNo,
                     .userId = context.caller.objectId,
                     .route = route,
                     .pattern = context.route,
                     .digest = QString::fromLatin1(context.requestDigest.toHex()),
                     .secrets = secrets},
                    key, write);
}

QString keyOf(const RequestContext &context)
{
    const QString key = rawKeyOf(context);
    // Measured after trimming: 200 characters pass, 201 are refused.
    if (key.size() > kMaxKeyLength)
        throw Refusal(400, QStringLiteral("İşlem anahtarı çok uzun."));
    return key;
}

namespace {

// A field that is a date and time, "2026-12-10T10:00:00.000" or "2026-12-10 10:00:00Z",
// becomes "2026-12-10". A text that only begins like one is a text, and counts whole.
QJsonValue dayOnly(const QJsonValue &value)
{
    // Anchored at both ends so that only a whole value matches. Seconds, fraction and offset are
    // optional, and the offset may be "Z", "+03", "+0300" or "+03:00".
    static const QRegularExpression moment(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}[T ]\\d{2}:\\d{2}(:\\d{2}(\\.\\d{1,9})?)?"
                       "(Z|[+-]\\d{2}(:?\\d{2})?)?$"));
    if (value.isString()) {
        const QString text = value.toString();
        // Takes the day as written, without converting time zones: "2026-12-10T23:30:00Z" gives
        // "2026-12-10".
        return moment.match(text).hasMatch() ? QJsonValue(text.left(10)) : value;
    }
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue &item : value.toArray())
            array.append(dayOnly(item));
        return array;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        // Only values are rewritten, at any depth; member names stay as they are.
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = dayOnly(it.value());
        return object;
    }
    return value;
}

} // namespace

QByteArray digestOf(const QByteArray &method, const QString &path, const QString &query,
                    const QJsonObject &jsonBody)
{
    // QJsonObject holds its keys sorted and the compact form has no blanks, so {"b":1,"a":2} and
    // {"a":2, "b":1} give the same digest. Path and query do not pass through dayOnly(): a time in
    // them counts in full.
    const QByteArray body =
        QJsonDocument(dayOnly(jsonBody).toObject()).toJson(QJsonDocument::Compact);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(method);
    hash.addData(QByteArrayView("\n"));
    hash.addData(path.toUtf8());
    hash.addData(QByteArrayView("\n"));
    hash.addData(query.toUtf8());
    hash.addData(QByteArrayView("\n"));
    hash.addData(body);
    return hash.result();
}

QByteArray digestOfForm(const QByteArray &method, const QString &path, const QString &query,
                        const QByteArray &contentType, const QByteArray &body)
{
    // The empty digest returned for an unreadable form makes storedAnswer() find nothing and
    // remember() keep nothing.
    const std::optional<QByteArray> boundary = multipart::boundaryOf(contentType);
    if (!boundary)
        return {};
    // The route reads the form with its own limits; the digest takes any form the route may.
    const std::optional<QList<multipart::Part>> parts = multipart::parse(
        body, *boundary, {.maxParts = 256, .maxPartBytes = std::max<qsizetype>(body.size(), 1)});
    if (!parts)
        return {};
    QJsonArray form;
    for (const multipart::Part &part : *parts) {
        // The content enters as a hash, so binary data survives the JSON text and a large file
        // stays short. A missing file name is null, which differs from an empty one. Parts in
        // another order give another digest.
        form.append(QJsonObject{
            {QStringLiteral("name"), part.name},
            {QStringLiteral("fileName"), part.fileName ? QJsonValue(*part.fileName) : QJsonValue()},
            {QStringLiteral("type"), QString::fromLatin1(part.contentType)},
            {QStringLiteral("data"),
             QString::fromLatin1(
                 QCryptographicHash::hash(part.data, QCryptographicHash::Sha256).toHex())}});
    }
    return digestOf(method, path, query, QJsonObject{{QStringLiteral("form"), form}});
}

std::optional<Reply> storedAnswer(const RequestContext &context)
{
    // A public route has no caller to keep a key for.
    if (context.caller.objectId.isEmpty())
        return std::nullopt;
    // Throws for a key that is too long, before the route has written anything.
    const QString key = keyOf(context);
    if (key.isEmpty())
        return std::nullopt;
    const std::optional<Record> seen =
        context.store->get(context.accountNo, kKeyClass, recordIdOf(context.caller.objectId, key));
    if (!seen)
        return std::nullopt;
    const QString pattern = seen->fields.value(kPattern).toString();
    if (!pattern.isEmpty() && pattern != context.route)
        return otherRoute();
    // A key kept without a digest is compared by the route that kept it.
    const QString seenDigest = seen->fields.value(kDigest).toString();
    // Undecided here: the route runs, and runKeyed() compares the key if the route uses it.
    if (seenDigest.isEmpty() || context.requestDigest.isEmpty())
        return std::nullopt;
    if (seenDigest != QString::fromLatin1(context.requestDigest.toHex()))
        return otherRequest();
    return storedReply(*seen);
}

void remember(const RequestContext &context, const Reply &reply)
{
    // A record holds only a status and a JSON body, so these answers could not be given again from
    // it.
    if (!succeeded(reply) || reply.stream || !reply.rawContentType.isEmpty())
        return;
    // Read without keyOf(), which would throw after the route has done its writes; a key that is
    // too long is passed over instead.
    const QString key = rawKeyOf(context);
    if (key.isEmpty() || key.size() > kMaxKeyLength || context.caller.objectId.isEmpty() ||
        context.requestDigest.isEmpty())
        return;
    const QString recordId = recordIdOf(context.caller.objectId, key);
    // A record made by runKeyed() stays as it is. This `reply` may still hold the secrets that
    // were taken out there.
    if (context.store->get(context.accountNo, kKeyClass, recordId))
        return;
    keep(*context.store,
         {.tenant = context.accountNo,
          .userId = context.caller.objectId,
          .recordId = recordId,
          .route = context.route,
          .pattern = context.route,
          .digest = QString::fromLatin1(context.requestDigest.toHex())},
         reply);
}

} // namespace standin::idempotency
