#include "standin/sessions.h"

#include "standin/record_store.h"

#include <QRandomGenerator>

namespace standin::sessions {

namespace {
const QString kTokenField = QStringLiteral("sessionToken");

QString newToken()
{
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), 4);
    return QStringLiteral("r:") + QString::fromLatin1(bytes.toHex());
}
} // namespace

QString create(RecordStore &store, const QString &accountNo, const QString &userId,
               qint64 validForSeconds)
{
    const QString token = newToken();
    const QDateTime expiresAt = QDateTime::currentDateTimeUtc().addSecs(validForSeconds);
    store.create(accountNo, kClassName,
                 QJsonObject{{kTokenField, token},
                             {QStringLiteral("userId"), userId},
                             {QStringLiteral("expiresAt"), expiresAt.toString(Qt::ISODateWithMs)}});
    return token;
}

std::optional<Session> find(const RecordStore &store, const QString &token)
{
    if (token.isEmpty())
        return std::nullopt;
    const std::optional<Record> record = store.findInAnyTenant(kClassName, kTokenField, token);
    if (!record)
        return std::nullopt;
    Session session;
    session.objectId = record->objectId;
    session.accountNo = record->tenant;
    session.userId = record->fields.value(QStringLiteral("userId")).toString();
    session.expiresAt = QDateTime::fromString(
        record->fields.value(QStringLiteral("expiresAt")).toString(), Qt::ISODateWithMs);
    if (!session.expiresAt.isValid() || session.expiresAt <= QDateTime::currentDateTimeUtc())
        return std::nullopt;
    return session;
}

bool revoke(RecordStore &store, const QString &token)
{
    const std::optional<Record> record = store.findInAnyTenant(kClassName, kTokenField, token);
    return record && store.remove(record->tenant, kClassName, record->objectId);
}

} // namespace standin::sessions
