#include "core/secure/secret_vault.h"

#include "core/secure/aes_gcm.h"

#include <QLoggingCategory>

namespace core::secure {

// Debug lines (the keychain's own errors) are off unless QT_LOGGING_RULES turns them on.
Q_LOGGING_CATEGORY(lcSecure, "stravon.secure", QtInfoMsg)

QCoro::Task<bool> SecretVault::load()
{
    if (m_primary)
        co_return true;
    auto lock = co_await m_loadLock.lock();
    if (m_primary) // loaded by the call we waited for
        co_return true;
    co_return co_await loadLocked();
}

QCoro::Task<bool> SecretVault::loadLocked()
{
    std::optional<QByteArray> primary;
    QList<QByteArray> keys;
    bool platformRefused = false;

    std::unique_ptr<UserKeyStore> platform;
    if (useSystemKeychain && !m_platformUnavailable)
        platform =
            platformStoreFactory ? platformStoreFactory() : createPlatformKeyStore(keychainTimeout);
    if (platform) {
        UserKeyStore::ReadResult read = co_await platform->readKey();
        if (read.status == UserKeyStore::Status::Ok && read.key.size() == kKeyLength) {
            primary = read.key;
        } else if (read.status == UserKeyStore::Status::NotFound) {
            const QByteArray fresh = randomBytes(kKeyLength);
            if (co_await platform->writeKey(fresh) == UserKeyStore::Status::Ok)
                primary = fresh;
            else
                m_platformUnavailable = true;
        } else if (read.status == UserKeyStore::Status::Denied) {
            platformRefused = true;
        } else {
            m_platformUnavailable = true;
        }
        if (primary)
            keys.append(*primary);
        qCDebug(lcSecure).noquote() << "[Secure] platform key store:"
                                    << (primary           ? QStringLiteral("in use")
                                        : platformRefused ? QStringLiteral("refused")
                                                          : QStringLiteral("unavailable"));
    }
    const bool keychainMissed = platform && !primary;

    // The key file is read even when the keychain answered: tokens protected while the keychain
    // was absent must stay readable once it is back.
    KeyFileStore file(keyFilePath.isEmpty() ? KeyFileStore::defaultPath() : keyFilePath);
    UserKeyStore::ReadResult fileRead = co_await file.readKey();
    if (fileRead.status == UserKeyStore::Status::Ok) {
        keys.append(fileRead.key);
        if (!primary)
            primary = fileRead.key;
    } else if (!primary && !platformRefused && fileRead.status == UserKeyStore::Status::NotFound) {
        // A refused keychain is a running keychain: making a file key then would split the
        // tokens over two keys for no reason; the save waits for the keychain instead.
        const QByteArray fresh = randomBytes(kKeyLength);
        if (co_await file.writeKey(fresh) == UserKeyStore::Status::Ok) {
            primary = fresh;
            keys.append(fresh);
            qCDebug(lcSecure) << "[Secure] created a key file for saved logins";
        }
    }
    if (keychainMissed && primary && !m_fallbackReported) {
        // The one line a user sees about it; the keychain's own error stays in the debug log.
        m_fallbackReported = true;
        qCInfo(lcSecure).noquote()
            << (platformRefused
                    ? QStringLiteral("The system keychain refused access; saved logins are "
                                     "protected with a key file readable only by you.")
                    : QStringLiteral("No system keychain is available; saved logins are "
                                     "protected with a key file readable only by you."));
    }

    m_keys = keys;
    m_primary = primary;
    if (!primary)
        qCWarning(lcSecure) << "[Secure] no key to protect saved logins with";
    co_return primary.has_value();
}

std::optional<QString> SecretVault::protect(const QString &token) const
{
    if (!m_primary)
        return std::nullopt;
    const QByteArray sealed = sealAesGcm(*m_primary, token.toUtf8());
    if (sealed.isEmpty())
        return std::nullopt;
    return QString::fromLatin1(sealed.toBase64());
}

std::optional<QString> SecretVault::unprotect(const QString &protectedText) const
{
    const auto decoded = QByteArray::fromBase64Encoding(protectedText.toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    for (const QByteArray &key : m_keys) {
        if (auto plain = openAesGcm(key, *decoded))
            return QString::fromUtf8(*plain);
    }
    return std::nullopt;
}

} // namespace core::secure
