#pragma once

#include <QString>
#include <optional>

namespace core::secure {

//! Verifiers of saved-login lock codes: "pbkdf2-sha256$<iterations>$<salt>$<key>"
//! over the trimmed code; legacy 32-hex-digit MD5 verifiers are still accepted.
namespace LockCode {

inline constexpr int kIterations = 100000;

//! A new PBKDF2-HMAC-SHA256 verifier with a random 16-byte salt.
QString makeVerifier(const QString &code, int iterations = kIterations);

struct Check
{
    bool matches = false;
    //! Set when the code matched a legacy verifier: the PBKDF2 verifier to store instead.
    std::optional<QString> upgradedVerifier;
};

//! Compares a typed code with a verifier of either form, in constant time.
Check check(const QString &code, const QString &verifier);

bool isLegacyVerifier(const QString &verifier);

} // namespace LockCode
} // namespace core::secure
