#include "standin/idempotency.h"

#include "standin/record_store.h"
#include "standin/router.h"
#include "standin/write_transaction.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace standin::idempotency {

namespace {

const QString kRoute = QStringLiteral("route");
const QString kStatus = QStringLiteral("status");
const QString kBody = QStringLiteral("body");
const QString kDigest = QStringLiteral("digest");

// One record per (user, key): its objectId is a hash of both, so a lookup is a single read and
// the key itself (chosen by the client) never becomes part of a record name.
QString recordIdOf(const QString &userId, const QString &key)
{
    const QByteArray digest =
        QCryptographicHash::hash((userId + u'\n' + key).toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("idem_") + QString::fromLatin1(digest.toHex().left(40));
}

// The key the client sent with the request, trimmed.
QString rawKeyOf(const RequestContext &context)
{
    return QString::fromUtf8(context.idempotencyKey).trimmed();
}

Reply storedReply(const Record &seen)
{
    return Reply{seen.fields.value(kStatus).toInt(200), seen.fields.value(kBody).toObject()};
}

} // namespace

Reply runIdempotent(RecordStore &store, const QString &tenant, const QString &userId,
                    const QString &key, const QString &route, const QByteArray &requestDigest,
                    const std::function<Reply(const WriteTransaction &)> &write)
{
    WriteTransaction transaction(store);
    const QString recordId = key.isEmpty() ? QString() : recordIdOf(userId, key);
    const QString digest = QString::fromLatin1(requestDigest.toHex());
    if (!recordId.isEmpty()) {
        if (const std::optional<Record> seen = store.get(tenant, kKeyClass, recordId)) {
            if (seen->fields.value(kRoute).toString() != route)
                return error(409, QStringLiteral("Bu işlem anahtarı başka bir işlemde "
                                                 "kullanılmış."));
            const QString seenDigest = seen->fields.value(kDigest).toString();
            if (!digest.isEmpty() && !seenDigest.isEmpty() && seenDigest != digest)
                return error(422, QStringLiteral("Bu işlem anahtarı başka bir istekle "
                                                 "kullanılmış."));
            return storedReply(*seen);
        }
    }
    const Reply reply = write(transaction);
    if (reply.status >= 200 && reply.status < 300 && !recordId.isEmpty()) {
        QJsonObject fields{{QStringLiteral("userId"), userId},
                           {kRoute, route},
                           {kStatus, reply.status},
                           {kBody, reply.body}};
        if (!digest.isEmpty())
            fields.insert(kDigest, digest);
        store.create(tenant, kKeyClass, fields, recordId);
    }
    // A refusal returned (not thrown) by `write` must leave nothing behind either.
    if (reply.status >= 200 && reply.status < 300)
        transaction.commit();
    return reply;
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
    return runIdempotent(*context.store, context.accountNo, context.caller.objectId, key, route,
                         context.requestDigest, write);
}

QString keyOf(const RequestContext &context)
{
    const QString key = rawKeyOf(context);
    if (key.size() > kMaxKeyLength)
        throw Refusal(400, QStringLiteral("İşlem anahtarı çok uzun."));
    return key;
}

namespace {

// "2026-12-10T10:00:00.000" and "2026-12-10 10:00:00" become "2026-12-10".
QJsonValue dayOnly(const QJsonValue &value)
{
    static const QRegularExpression moment(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}[T ]\\d{2}:\\d{2}"));
    if (value.isString()) {
        const QString text = value.toString();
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

std::optional<Reply> storedAnswer(const RequestContext &context)
{
    const QString key = rawKeyOf(context);
    if (key.isEmpty() || key.size() > kMaxKeyLength || context.requestDigest.isEmpty() ||
        context.caller.objectId.isEmpty())
        return std::nullopt;
    const std::optional<Record> seen =
        context.store->get(context.accountNo, kKeyClass, recordIdOf(context.caller.objectId, key));
    if (!seen || seen->fields.value(kDigest).toString() !=
                     QString::fromLatin1(context.requestDigest.toHex()))
        return std::nullopt;
    return storedReply(*seen);
}

} // namespace standin::idempotency
