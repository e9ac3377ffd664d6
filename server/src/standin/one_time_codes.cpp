/*
 * Issues short codes and checks them. issue() stores the digest of a random code under a fresh
 * uuid and hands the plain code back; verify() looks the record up by that uuid and compares
 * digests. The uuid is also the salt, so both must pass it to digest() in the same way. The record
 * carries the state between calls: code hash, wrong attempts and expiry time.
 */
#include "standin/one_time_codes.h"

#include "standin/write_transaction.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QUuid>

namespace standin::onetime {

namespace {

const QString kCodeHash = QStringLiteral("codeHash");
const QString kAttempts = QStringLiteral("attempts");
const QString kExpiresAt = QStringLiteral("expiresAt");

// Built digit by digit so that leading zeros stay: six digits may give 004217, which a number
// would shorten to 4217.
QString newCode(int digits)
{
    QString code;
    code.reserve(digits);
    for (int i = 0; i < digits; ++i)
        code += QChar(u'0' + QRandomGenerator::system()->bounded(10));
    return code;
}

// Requests pile up when nobody finishes them; the stale ones of a tenant go when a new one
// is made. Bounded so that a flood of requests cannot make every new one slow.
void removeExpired(RecordStore &store, const QString &tenant)
{
    ListQuery query;
    query.limit = 200;
    const QList<Record> records = store.list(tenant, kClassName, query);
    for (const Record &record : records) {
        if (isExpired(record))
            store.remove(tenant, kClassName, record.objectId);
    }
}

} // namespace

QString digest(const QString &salt, const QString &secret)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QString(salt + u':' + secret).toUtf8(), QCryptographicHash::Sha256)
            .toHex());
}

bool sameDigest(const QString &a, const QString &b)
{
    if (a.size() != b.size() || a.isEmpty())
        return false;
    // Differences are gathered over the whole length with no early exit, so the time taken does
    // not tell how many leading characters agree.
    ushort difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= a.at(i).unicode() ^ b.at(i).unicode();
    return difference == 0;
}

QString newSecret()
{
    QByteArray bytes(16, Qt::Uninitialized);
    // Four 32-bit values fill the 16 bytes exactly, so the two sizes must change together.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), 4);
    return QString::fromLatin1(bytes.toHex());
}

bool isExpired(const Record &record, const QString &field)
{
    const QDateTime expiresAt =
        QDateTime::fromString(record.fields.value(field).toString(), Qt::ISODateWithMs);
    // A missing or unreadable time counts as expired, and so does the exact moment of expiry.
    return !expiresAt.isValid() || expiresAt <= QDateTime::currentDateTimeUtc();
}

Issued issue(RecordStore &store, const QString &tenant, QJsonObject fields, int digits,
             qint64 validForSeconds)
{
    Issued issued;
    issued.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    issued.code = newCode(digits);
    issued.expiresAt = QDateTime::currentDateTimeUtc().addSecs(validForSeconds);
    fields.insert(kCodeHash, digest(issued.uuid, issued.code));
    fields.insert(kAttempts, 0);
    fields.insert(kExpiresAt, issued.expiresAt.toString(Qt::ISODateWithMs));

    WriteTransaction transaction(store);
    removeExpired(store, tenant);
    store.create(tenant, kClassName, fields, issued.uuid);
    transaction.commit();
    return issued;
}

Verdict verify(RecordStore &store, const QString &tenant, const QString &uuid, const QString &code,
               const QJsonObject &expected, const QJsonObject &changesOnAccept)
{
    Verdict verdict;
    if (uuid.isEmpty() || code.isEmpty())
        return verdict;

    WriteTransaction transaction(store);
    const std::optional<Record> record = store.get(tenant, kClassName, uuid);
    // A request kept after its code was accepted has a null hash and ends here, so the same code
    // is refused the second time.
    if (!record || !record->fields.value(kCodeHash).isString())
        return verdict;
    // Compared before expiry and code, so a request presented with other fields is neither removed
    // nor charged an attempt.
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        if (record->fields.value(it.key()) != it.value())
            return verdict;
    }
    if (isExpired(*record)) {
        store.remove(tenant, kClassName, uuid);
        transaction.commit();
        verdict.outcome = Outcome::Expired;
        return verdict;
    }
    if (!sameDigest(digest(uuid, code), record->fields.value(kCodeHash).toString())) {
        // With 4 attempts stored the next wrong code makes 5, reaches kMaxAttempts and removes the
        // request; the one before it only stored the 4 and stayed Refused.
        const int attempts = record->fields.value(kAttempts).toInt() + 1;
        if (attempts >= kMaxAttempts) {
            store.remove(tenant, kClassName, uuid);
            verdict.outcome = Outcome::Exhausted;
        } else {
            store.update(tenant, kClassName, uuid, {{kAttempts, attempts}});
        }
        transaction.commit();
        return verdict;
    }

    if (changesOnAccept.isEmpty()) {
        store.remove(tenant, kClassName, uuid);
    } else {
        QJsonObject changes = changesOnAccept;
        // Set after the caller's changes are copied, so those cannot bring a code hash back.
        changes.insert(kCodeHash, QJsonValue::Null);
        changes.insert(kAttempts, 0);
        store.update(tenant, kClassName, uuid, changes);
    }
    transaction.commit();
    verdict.outcome = Outcome::Accepted;
    verdict.record = record;
    return verdict;
}

} // namespace standin::onetime
