#include "core/secure/aes_gcm.h"

#include <memory>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace core::secure {

namespace {
constexpr int kNonceLength = 12;
constexpr int kTagLength = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext newContext()
{
    return {EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free};
}

auto *bytes(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}
auto *bytes(QByteArray &data)
{
    return reinterpret_cast<unsigned char *>(data.data());
}
} // namespace

void prepareCipher()
{
    const CipherContext ctx = newContext();
    if (ctx)
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr);
}

QByteArray randomBytes(int count)
{
    QByteArray out(count, Qt::Uninitialized);
    if (RAND_bytes(bytes(out), count) != 1)
        qFatal("OpenSSL RAND_bytes failed"); // there is no safe way to go on without randomness
    return out;
}

bool constantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    return CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

QByteArray sealAesGcm(const QByteArray &key, const QByteArray &plaintext)
{
    if (key.size() != kKeyLength)
        return {};
    const QByteArray nonce = randomBytes(kNonceLength);
    CipherContext ctx = newContext();
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceLength, nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(nonce)) != 1)
        return {};

    QByteArray cipher(plaintext.size() + kTagLength, Qt::Uninitialized);
    int written = 0;
    int finalWritten = 0;
    if (EVP_EncryptUpdate(ctx.get(), bytes(cipher), &written, bytes(plaintext),
                          int(plaintext.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), bytes(cipher) + written, &finalWritten) != 1)
        return {};
    written += finalWritten;
    QByteArray tag(kTagLength, Qt::Uninitialized);
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagLength, bytes(tag)) != 1)
        return {};
    cipher.truncate(written);
    return nonce + cipher + tag;
}

std::optional<QByteArray> openAesGcm(const QByteArray &key, const QByteArray &sealed)
{
    if (key.size() != kKeyLength || sealed.size() < kNonceLength + kTagLength)
        return std::nullopt;
    const QByteArray nonce = sealed.left(kNonceLength);
    QByteArray tag = sealed.right(kTagLength);
    const QByteArray cipher = sealed.mid(kNonceLength, sealed.size() - kNonceLength - kTagLength);

    CipherContext ctx = newContext();
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceLength, nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(nonce)) != 1)
        return std::nullopt;

    QByteArray plain(cipher.size() + kTagLength, Qt::Uninitialized);
    int written = 0;
    int finalWritten = 0;
    if (EVP_DecryptUpdate(ctx.get(), bytes(plain), &written, bytes(cipher), int(cipher.size())) !=
            1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagLength, bytes(tag)) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), bytes(plain) + written, &finalWritten) != 1)
        return std::nullopt; // wrong key or tampered data: the tag does not verify
    plain.truncate(written + finalWritten);
    return plain;
}

} // namespace core::secure
