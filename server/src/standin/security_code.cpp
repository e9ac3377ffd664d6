#include "standin/security_code.h"

#include "standin/envelope.h"
#include "standin/login_throttle.h"
#include "standin/password.h"
#include "standin/router.h"

namespace standin {

void requireSecurityCode(const RequestContext &context, const QString &given,
                         const QString &storedHash, int status, const QString &wrongText)
{
    if (given.isEmpty() || storedHash.isEmpty())
        throw Refusal(status, wrongText);
    LoginThrottle &throttle = *context.codeThrottle;
    const QString user = LoginThrottle::userKey(context.accountNo, context.caller.objectId);
    const QString club = LoginThrottle::clubScope(context.accountNo);
    // The route runs under the store's write lock, so no other code of this club is checked
    // between the wait read here and the count written below.
    if (const qint64 waitMs = throttle.waitFor(user, club); waitMs > 0)
        throw Refusal::throttled(waitMs);
    if (!password::verify(given, storedHash)) {
        throttle.failed(user, club);
        throw Refusal(status, wrongText);
    }
    throttle.succeeded(user, club);
}

} // namespace standin
