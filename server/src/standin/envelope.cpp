/*
 * Builds the success and failure envelopes as plain values, with throttled() layered on error() so
 * that a 429 keeps the common failure shape.
 */
#include "standin/envelope.h"

#include <algorithm>

namespace standin {

Reply ok(const QJsonObject &result)
{
    return Reply{
        200, QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("result"), result}}};
}

Reply okList(const QJsonArray &results)
{
    return Reply{
        200, QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("results"), results}}};
}

Reply error(int status, const QString &text)
{
    Q_ASSERT(status >= 400);
    return Reply{status,
                 QJsonObject{{QStringLiteral("success"), false}, {QStringLiteral("error"), text}}};
}

Reply throttled(qint64 waitMs)
{
    Reply reply = error(429, texts::tooManyAttempts(waitMs));
    // Adding 999 rounds up: 1000 ms gives 1, 1001 gives 2. The floor of 1 keeps the header present
    // when the wait is zero or negative.
    reply.retryAfterSeconds = std::max<qint64>(1, (waitMs + 999) / 1000);
    return reply;
}

} // namespace standin
