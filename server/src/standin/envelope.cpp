#include "standin/envelope.h"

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

} // namespace standin
