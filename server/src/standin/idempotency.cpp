#include "standin/idempotency.h"

#include "standin/record_store.h"
#include "standin/router.h"
#include "standin/write_transaction.h"

#include <QCryptographicHash>

namespace standin::idempotency {

namespace {

const QString kRoute = QStringLiteral("route");
const QString kStatus = QStringLiteral("status");
const QString kBody = QStringLiteral("body");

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

} // namespace

Reply runIdempotent(RecordStore &store, const QString &tenant, const QString &userId,
                    const QString &key, const QString &route,
                    const std::function<Reply(const WriteTransaction &)> &write)
{
    WriteTransaction transaction(store);
    const QString recordId = key.isEmpty() ? QString() : recordIdOf(userId, key);
    if (!recordId.isEmpty()) {
        if (const std::optional<Record> seen = store.get(tenant, kKeyClass, recordId)) {
            if (seen->fields.value(kRoute).toString() != route)
                return error(409, QStringLiteral("Bu işlem anahtarı başka bir işlemde "
                                                 "kullanılmış."));
            return Reply{seen->fields.value(kStatus).toInt(200),
                         seen->fields.value(kBody).toObject()};
        }
    }
    const Reply reply = write(transaction);
    if (reply.status >= 200 && reply.status < 300 && !recordId.isEmpty()) {
        store.create(tenant, kKeyClass,
                     {{QStringLiteral("userId"), userId},
                      {kRoute, route},
                      {kStatus, reply.status},
                      {kBody, reply.body}},
                     recordId);
    }
    // A refusal returned (not thrown) by `write` must leave nothing behind either.
    if (reply.status >= 200 && reply.status < 300)
        transaction.commit();
    return reply;
}

QString keyOf(const RequestContext &context)
{
    const QString key = rawKeyOf(context);
    if (key.size() > kMaxKeyLength)
        throw Refusal(400, QStringLiteral("İşlem anahtarı çok uzun."));
    return key;
}

} // namespace standin::idempotency
