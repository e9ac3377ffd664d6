#include "core/session/core_user_provider.h"

#include "core/api/api_log.h"
#include "core/session/account_model.h"

#include <QJsonArray>
#include <QUrl>

namespace core {

namespace {
//! Identifiers come from data: they are one path segment, whatever they hold.
QString segment(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// Each call owns its request object for as long as it runs. The arguments are built before the
// co_await: GCC 12 rejects string literals inside a co_await expression.
QCoro::Task<RestResult> getWith(QString module, QString path, QJsonObject query = {})
{
    ApiRequest request;
    co_return co_await request.get(std::move(module), std::move(path), std::move(query));
}

QCoro::Task<RestResult> patchWith(QString module, QString path, QJsonObject body)
{
    ApiRequest request;
    co_return co_await request.patch(std::move(module), std::move(path), std::move(body));
}
} // namespace

QCoro::Task<RestResult> CoreUserProvider::getUserWithId(QString userId)
{
    return getWith(QStringLiteral("user"), segment(userId));
}

QCoro::Task<RestResult> CoreUserProvider::getUserRolesWithId(QString userId)
{
    return getWith(QStringLiteral("user/role"), segment(userId));
}

QCoro::Task<RestResult> CoreUserProvider::updateUsernamePassword(QString userId, QString username,
                                                                 QString password)
{
    return patchWith(QStringLiteral("user"), QStringLiteral("password-update/") + segment(userId),
                     QJsonObject{{QStringLiteral("username"), username},
                                 {QStringLiteral("password"), password}});
}

QCoro::Task<RestResult> CoreUserProvider::userRole(QString role, QString type, QString userId)
{
    return patchWith(QStringLiteral("sistem"), QStringLiteral("yetki-guncelle/") + segment(userId),
                     QJsonObject{{QStringLiteral("role"), role}, {QStringLiteral("type"), type}});
}

QCoro::Task<RestResult> CoreUserProvider::searchUser(QString text)
{
    const QJsonObject query{{QStringLiteral("str"), text},
                            {QStringLiteral("equals"), QJsonArray()},
                            {QStringLiteral("extraParams"), QJsonValue(QJsonValue::Null)}};
    QString module = QStringLiteral("user");
    QString endpoint = QStringLiteral("search");
    RestResult result = co_await getWith(std::move(module), std::move(endpoint), query);
    if (!result.success) {
        qCInfo(lcSession).noquote()
            << "[Session] user search failed:" << result.message.value_or(QString());
        co_return result;
    }
    // User records are personal data: the records go to the payload log only, which is off.
    qCInfo(lcSession) << "[Session] user search found" << result.items.size() << "users";
    for (const ServerRecord &item : std::as_const(result.items))
        qCDebug(lcApiPayload).noquote() << "[Session] user search:" << item.objectId();
    co_return result;
}

} // namespace core
