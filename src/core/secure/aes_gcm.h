#pragma once

#include <QByteArray>
#include <optional>

namespace core::secure {

//! Length of the per-user key: AES-256.
inline constexpr int kKeyLength = 32;

//! Encrypts with AES-256-GCM under a fresh random 12-byte nonce; returns nonce||ciphertext||tag.
//! Empty when the key has the wrong length or the cipher fails.
QByteArray sealAesGcm(const QByteArray &key, const QByteArray &plaintext);

//! Opens what sealAesGcm produced; none when the key is wrong or the data was changed.
std::optional<QByteArray> openAesGcm(const QByteArray &key, const QByteArray &sealed);

//! Sets the cipher library up once and opens a cipher, so that its first real use is quick.
//! Safe on any thread; the start runs it on a worker beside the window's construction.
void prepareCipher();

//! Cryptographically strong random bytes.
QByteArray randomBytes(int count);

//! Compares two byte strings in time that depends only on their length.
bool constantTimeEquals(const QByteArray &a, const QByteArray &b);

} // namespace core::secure
