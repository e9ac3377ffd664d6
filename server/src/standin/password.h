#pragma once

#include <QString>

namespace standin {

//! PBKDF2-HMAC-SHA256 password hashes, stored as "pbkdf2-sha256$<iterations>$<salt>$<hash>"
//! (salt and hash in base64), so that the iteration count can grow without breaking old hashes.
namespace password {

constexpr int kDefaultIterations = 100000;

QString hash(const QString &plain, int iterations = kDefaultIterations);
//! Constant-time comparison of the derived key; false for any malformed stored value.
bool verify(const QString &plain, const QString &stored);

} // namespace password
} // namespace standin
