/*
 * Makes storable verifiers from lock codes and tests typed codes against them. check chooses by
 * the verifier's form: 32 lowercase hex digits are compared as MD5, and a match also returns a
 * fresh PBKDF2 verifier; everything else goes to checkPbkdf2. Making and checking share derive, so
 * both trim, encode and stretch the code alike.
 */
#include "core/secure/lock_code.h"

#include "core/secure/aes_gcm.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRegularExpression>

namespace core::secure::LockCode {

namespace {
constexpr int kSaltLength = 16;
constexpr int kDerivedLength = 32;
const QString kPrefix = QStringLiteral("pbkdf2-sha256");

QByteArray derive(const QString &code, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, code.trimmed().toUtf8(),
                                              salt, iterations, kDerivedLength);
}

bool checkPbkdf2(const QString &code, const QString &verifier)
{
    // Base64 text holds no "$", so a well-formed verifier splits into exactly four parts: prefix,
    // rounds, salt, key.
    const QStringList parts = verifier.split(u'$');
    if (parts.size() != 4 || parts.at(0) != kPrefix)
        return false;
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    // Fewer rounds than the floor would let a copied entry weaken its own verifier.
    if (!ok || iterations < kIterations)
        return false;
    const auto salt = QByteArray::fromBase64Encoding(parts.at(2).toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    const auto expected = QByteArray::fromBase64Encoding(parts.at(3).toLatin1(),
                                                         QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !expected || salt.decoded.isEmpty() || expected.decoded.size() != kDerivedLength)
        return false;
    return constantTimeEquals(derive(code, *salt, iterations), *expected);
}
} // namespace

bool isLegacyVerifier(const QString &verifier)
{
    // Lowercase only, which is also how toHex writes the digest that check compares as text.
    static const QRegularExpression md5(QStringLiteral("^[0-9a-f]{32}$"));
    return md5.match(verifier).hasMatch();
}

// `iterations` must be at least kIterations: a verifier made with 99999 rounds is refused by
// checkPbkdf2 even for the right code.
QString makeVerifier(const QString &code, int iterations)
{
    const QByteArray salt = randomBytes(kSaltLength);
    return kPrefix + u'$' + QString::number(iterations) + u'$' +
           QString::fromLatin1(salt.toBase64()) + u'$' +
           QString::fromLatin1(derive(code, salt, iterations).toBase64());
}

Check check(const QString &code, const QString &verifier)
{
    if (isLegacyVerifier(verifier)) {
        const QByteArray digest =
            QCryptographicHash::hash(code.trimmed().toUtf8(), QCryptographicHash::Md5).toHex();
        if (!constantTimeEquals(digest, verifier.toLatin1()))
            return {};
        // Nothing is stored here; until the caller saves the new verifier, the old one keeps
        // matching.
        return {true, makeVerifier(code)};
    }
    return {checkPbkdf2(code, verifier), std::nullopt};
}

} // namespace core::secure::LockCode
