/*
 * Hashes passwords into a self-describing text and checks them against it, directly or on a thread
 * pool. hash() writes scheme, iterations, salt and key; verify() reads them back and derives the
 * key again with the same salt and count for comparison. PasswordWorker wraps both as jobs that
 * hold copies of their texts.
 */
#include "standin/password.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace standin::password {

namespace {
constexpr int kKeyLength = 32;
constexpr int kSaltLength = 16;
const QString kScheme = QStringLiteral("pbkdf2-sha256");

QByteArray derive(const QString &plain, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, plain.toUtf8(), salt,
                                              iterations, kKeyLength);
}
} // namespace

QString hash(const QString &plain, int iterations)
{
    QByteArray salt(kSaltLength, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()),
                                          kSaltLength / int(sizeof(quint32)));
    const QByteArray key = derive(plain, salt, iterations);
    // No field can contain `$`, which base64 does not use, so verify() gets exactly four parts.
    return kScheme + u'$' + QString::number(iterations) + u'$' +
           QString::fromLatin1(salt.toBase64()) + u'$' + QString::fromLatin1(key.toBase64());
}

bool verify(const QString &plain, const QString &stored)
{
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts.at(0) != kScheme)
        return false;
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    // The count comes from the stored text; the upper bound keeps a damaged value from occupying a
    // thread for very long.
    if (!ok || iterations < 1 || iterations > 10'000'000)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts.at(2).toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts.at(3).toLatin1());
    // The loop below reads kKeyLength bytes of `expected`, so a shorter key must stop here.
    if (salt.isEmpty() || expected.size() != kKeyLength)
        return false;
    const QByteArray actual = derive(plain, salt, iterations);
    unsigned char difference = 0;
    for (int i = 0; i < kKeyLength; ++i)
        difference |= static_cast<unsigned char>(actual.at(i) ^ expected.at(i));
    return difference == 0;
}

} // namespace standin::password

namespace standin {

PasswordWorker::PasswordWorker(int threads)
{
    m_pool.setMaxThreadCount(std::max(1, threads));
}

PasswordWorker::~PasswordWorker()
{
    // Jobs reach m_inFlight through `this`, and members are destroyed in reverse order, so it
    // would be gone before m_pool's own destructor waits.
    m_pool.waitForDone();
}

QFuture<QString> PasswordWorker::hash(const QString &plain)
{
    return submit<QString>([plain] { return password::hash(plain); });
}

QFuture<bool> PasswordWorker::verify(const QString &plain, const QString &stored)
{
    return submit<bool>([plain, stored] { return password::verify(plain, stored); });
}

} // namespace standin
