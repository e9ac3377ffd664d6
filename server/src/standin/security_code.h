#pragma once

#include <QString>

namespace standin {

struct RequestContext;

//! Checks a club's security code (the vending definitions', the SMS settings') against its
//! stored hash. Wrong codes count in the code throttle per user and per club, as wrong
//! passwords do at the sign-in: once either has used its free failures every code waits, the
//! right one too (429 with "Retry-After"), and a right code clears the user's count. An empty
//! code or a club without one is refused without counting: there is nothing to guess.
//! Throws Refusal(`status`, `wrongText`) for a code that does not match.
void requireSecurityCode(const RequestContext &context, const QString &given,
                         const QString &storedHash, int status, const QString &wrongText);

} // namespace standin
