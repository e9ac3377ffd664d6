/*
 * Issues session tokens and recognises them later from their hash alone. create hands the clear
 * token to its caller and stores the hash; find and revoke hash what they are given and look that
 * up, so all three depend on the same tokenHash. Expiry is judged when a record is read, so an
 * expired one stays stored until it is revoked or tidied away.
 */
#include "standin/sessions.h"

#include "standin/record_store.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace standin::sessions {

namespace {
const QString kTokenHashField = QStringLiteral("tokenHash");
// Databases written before tokens were hashed kept the token itself under this key.
const QString kClearTokenField = QStringLiteral("sessionToken");
const QString kExpiresAt = QStringLiteral("expiresAt");

// Four 32-bit words fill the 16 bytes: 128 bits from the system's generator, 34 characters with
// the prefix.
QString newToken()
{
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), 4);
    return QStringLiteral("r:") + QString::fromLatin1(bytes.toHex());
}

QDateTime expiryOf(const Record &record)
{
    return QDateTime::fromString(record.fields.value(kExpiresAt).toString(), Qt::ISODateWithMs);
}

// A missing or unreadable date is invalid and counts as expired, so a damaged record signs nobody
// in. At the very moment of expiresAt the session is already over.
bool expired(const QDateTime &expiresAt)
{
    return !expiresAt.isValid() || expiresAt <= QDateTime::currentDateTimeUtc();
}
} // namespace

QString tokenHash(const QString &token)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString create(RecordStore &store, const QString &accountNo, const QString &userId,
               qint64 validForSeconds)
{
    const QString token = newToken();
    const QDateTime expiresAt = QDateTime::currentDateTimeUtc().addSecs(validForSeconds);
    store.create(accountNo, kClassName,
                 QJsonObject{{kTokenHashField, tokenHash(token)},
                             {QStringLiteral("userId"), userId},
                             {kExpiresAt, expiresAt.toString(Qt::ISODateWithMs)}});
    return token;
}

std::optional<Session> find(const RecordStore &store, const QString &token)
{
    if (token.isEmpty())
        return std::nullopt;
    // The token does not name its club, so the search spans all tenants. The caller must compare
    // the returned accountNo with the club it serves.
    const std::optional<Record> record =
        store.findInAnyTenant(kClassName, kTokenHashField, tokenHash(token));
    if (!record)
        return std::nullopt;
    Session session;
    session.objectId = record->objectId;
    session.accountNo = record->tenant;
    session.userId = record->fields.value(QStringLiteral("userId")).toString();
    session.expiresAt = expiryOf(*record);
    if (expired(session.expiresAt))
        return std::nullopt;
    return session;
}

bool revoke(RecordStore &store, const QString &token)
{
    if (token.isEmpty())
        return false;
    const std::optional<Record> record =
        store.findInAnyTenant(kClassName, kTokenHashField, tokenHash(token));
    // Expiry is not checked: an expired session still stored is removed and gives true.
    return record && store.remove(record->tenant, kClassName, record->objectId);
}

int revokeAllOf(RecordStore &store, const QString &accountNo, const QString &userId,
                const QString &keepSessionId)
{
    if (userId.isEmpty())
        return 0;
    ListQuery query;
    query.equals = {{QStringLiteral("userId"), userId}};
    query.limit = 100000;
    int ended = 0;
    for (const Record &record : store.list(accountNo, kClassName, query)) {
        if (record.objectId != keepSessionId)
            ended += store.remove(accountNo, kClassName, record.objectId) ? 1 : 0;
    }
    return ended;
}

int tidy(RecordStore &store)
{
    int changed = 0;
    const QList<Record> all = store.listInAnyTenant(kClassName);
    for (const Record &record : all) {
        if (expired(expiryOf(record))) {
            changed += store.remove(record.tenant, kClassName, record.objectId) ? 1 : 0;
            continue;
        }
        const QString clear = record.fields.value(kClearTokenField).toString();
        if (clear.isEmpty())
            continue;
        // This is the hash find computes, so the token a client holds still matches. The null
        // reads back as empty text, and the next run passes the record by.
        store.update(record.tenant, kClassName, record.objectId,
                     {{kTokenHashField, tokenHash(clear)}, {kClearTokenField, QJsonValue::Null}});
        ++changed;
    }
    return changed;
}

} // namespace standin::sessions
