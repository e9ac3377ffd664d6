#include "core/secure/aes_gcm.h"

#include <gcrypt.h>
#include <memory>

namespace core::secure {

namespace {
constexpr int kNonceLength = 12;
constexpr int kTagLength = 16;

// libgcrypt is set up once per process, before its first use. The system's bus library, which
// every Qt program on Linux loads, uses the same library and sets it up itself unless that has
// been done already; both do it the same way (the system's random source, no secure memory pool,
// since no secret of ours is kept in its memory).
bool ready()
{
    static const bool initialised = [] {
        if (gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P))
            return gcry_check_version(GCRYPT_VERSION) != nullptr;
        gcry_control(GCRYCTL_SET_PREFERRED_RNG_TYPE, GCRY_RNG_TYPE_SYSTEM);
        if (!gcry_check_version(GCRYPT_VERSION))
            return false;
        gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        return true;
    }();
    return initialised;
}

struct CloseCipher
{
    void operator()(gcry_cipher_hd_t handle) const { gcry_cipher_close(handle); }
};
using Cipher = std::unique_ptr<std::remove_pointer_t<gcry_cipher_hd_t>, CloseCipher>;

//! AES-256-GCM under `key` and `nonce`; none when the library refuses.
Cipher openCipher(const QByteArray &key, const QByteArray &nonce)
{
    if (!ready())
        return nullptr;
    gcry_cipher_hd_t handle = nullptr;
    if (gcry_cipher_open(&handle, GCRY_CIPHER_AES256, GCRY_CIPHER_MODE_GCM, 0) != 0)
        return nullptr;
    Cipher cipher(handle);
    if (gcry_cipher_setkey(handle, key.constData(), size_t(key.size())) != 0 ||
        gcry_cipher_setiv(handle, nonce.constData(), size_t(nonce.size())) != 0)
        return nullptr;
    return cipher;
}
} // namespace

void prepareCipher()
{
    openCipher(QByteArray(kKeyLength, '\0'), QByteArray(kNonceLength, '\0'));
}

QByteArray randomBytes(int count)
{
    if (!ready())
        qFatal("libgcrypt could not be set up"); // there is no safe way to go on without randomness
    QByteArray out(count, Qt::Uninitialized);
    gcry_randomize(out.data(), size_t(count), GCRY_STRONG_RANDOM);
    return out;
}

bool constantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Every byte is looked at, whatever the first difference.
    volatile unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference = difference | static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}

QByteArray sealAesGcm(const QByteArray &key, const QByteArray &plaintext)
{
    if (key.size() != kKeyLength)
        return {};
    const QByteArray nonce = randomBytes(kNonceLength);
    const Cipher cipher = openCipher(key, nonce);
    if (!cipher)
        return {};
    QByteArray sealed = nonce;
    sealed.resize(kNonceLength + plaintext.size() + kTagLength);
    char *encrypted = sealed.data() + kNonceLength;
    if (gcry_cipher_final(cipher.get()) != 0 ||
        gcry_cipher_encrypt(cipher.get(), encrypted, size_t(plaintext.size()),
                            plaintext.constData(), size_t(plaintext.size())) != 0 ||
        gcry_cipher_gettag(cipher.get(), encrypted + plaintext.size(), kTagLength) != 0)
        return {};
    return sealed;
}

std::optional<QByteArray> openAesGcm(const QByteArray &key, const QByteArray &sealed)
{
    if (key.size() != kKeyLength || sealed.size() < kNonceLength + kTagLength)
        return std::nullopt;
    const QByteArray nonce = sealed.left(kNonceLength);
    const QByteArray tag = sealed.right(kTagLength);
    const QByteArray encrypted =
        sealed.mid(kNonceLength, sealed.size() - kNonceLength - kTagLength);
    const Cipher cipher = openCipher(key, nonce);
    if (!cipher)
        return std::nullopt;
    QByteArray plain(encrypted.size(), Qt::Uninitialized);
    if (gcry_cipher_final(cipher.get()) != 0 ||
        gcry_cipher_decrypt(cipher.get(), plain.data(), size_t(plain.size()), encrypted.constData(),
                            size_t(encrypted.size())) != 0 ||
        gcry_cipher_checktag(cipher.get(), tag.constData(), kTagLength) != 0)
        return std::nullopt; // wrong key or tampered data: the tag does not verify
    return plain;
}

} // namespace core::secure
