#pragma once

#include "core/secure/user_key_store.h"
#include "core/session/async_mutex.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace core::secure {

//! Protects saved session tokens at rest with AES-256-GCM under a per-user key. The key comes
//! from the platform store (the system keychain) or, where none answers, from an owner-only key
//! file. Keys are loaded once per run; protect and unprotect are then synchronous.
class SecretVault
{
public:
    SecretVault() = default;

    //! Loads the keys unless loaded; true when a key to protect with is available.
    //! A refused (locked) keychain is asked again on the next call.
    QCoro::Task<bool> load();
    bool canProtect() const { return m_primary.has_value(); }

    //! base64(nonce||ciphertext||tag) of the UTF-8 token, or none when no key is loaded.
    std::optional<QString> protect(const QString &token) const;
    //! The token, or none when no loaded key opens it (another user's entry, locked keychain).
    std::optional<QString> unprotect(const QString &protectedText) const;

    // Seams; production keeps the defaults, tests force the key file.
    bool useSystemKeychain = true;
    QString keyFilePath; //!< empty: KeyFileStore::defaultPath()
    std::chrono::milliseconds keychainTimeout{3000};
    //! Replaces the platform store (tests); none: createPlatformKeyStore.
    std::function<std::unique_ptr<UserKeyStore>()> platformStoreFactory;

private:
    QCoro::Task<bool> loadLocked();

    AsyncMutex m_loadLock;
    bool m_platformUnavailable = false; // remembered for the run: never wait on it twice
    bool m_fallbackReported = false;    // the key-file fallback is told once per run
    std::optional<QByteArray> m_primary;
    QList<QByteArray> m_keys; // every key that may open a stored token, primary first
};

} // namespace core::secure
