#include "module/notification/api/notification_api.h"

#include <QJsonArray>

namespace notification {

Q_LOGGING_CATEGORY(lcNotification, "stravon.notification.api")

namespace {

//! Console lines of a throwing operation: its failed result, then any error on the way out.
struct Lines
{
    const char *failed;
    const char *thrown;
};

//! Awaits `call`; a failed result is logged and thrown as its message, and whatever is thrown on
//! the way (that message included) is logged once more and passed on to the caller.
QCoro::Task<core::RestResult> throwing(QCoro::Task<core::RestResult> call, Lines lines)
{
    try {
        core::RestResult result = co_await std::move(call);
        if (!result.success) {
            const QString message = result.messageOr(QString());
            qCWarning(lcNotification).noquote() << QString::fromUtf8(lines.failed) + message;
            throw core::ApiException(message);
        }
        co_return result;
    } catch (const std::exception &error) {
        qCWarning(lcNotification).noquote()
            << QString::fromUtf8(lines.thrown) + QString::fromUtf8(error.what());
        throw;
    }
}

//! A local date-time as an ISO-8601 text without zone designator; null when none.
QJsonValue isoOrNull(const std::optional<QDateTime> &moment)
{
    if (!moment || !moment->isValid())
        return QJsonValue::Null;
    return moment->toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

} // namespace

QCoro::Task<core::RestResult> NotificationApi::getOkunmayanBildirimSayisi()
{
    const QString endpoint = QStringLiteral("okunmayan-bildirim-sayisi");
    return get(modulePath, endpoint);
}

QCoro::Task<core::RestResult> NotificationApi::getOkunmayanBildirimler(int skip)
{
    const QString endpoint = QStringLiteral("okunmayan-bildirimler");
    const QJsonObject query{{QStringLiteral("limit"), kUnreadPageSize},
                            {QStringLiteral("skip"), skip}};
    return throwing(get(modulePath, endpoint, query),
                    {"Notification getirme hatası: ", "Notification API hatası: "});
}

QCoro::Task<core::RestResult> NotificationApi::bildirimOkunduYap(QStringList ids)
{
    const QString endpoint = QStringLiteral("bildirim-okundu");
    const QJsonObject body{{QStringLiteral("bildirimId"), QJsonArray::fromStringList(ids)}};
    return throwing(post(modulePath, endpoint, body),
                    {"Notification okundu yapma hatası: ", "Notification okundu API hatası: "});
}

QCoro::Task<core::RestResult> NotificationApi::topluBildirimHazirla()
{
    const QString endpoint = QStringLiteral("toplu-bildirim-hazirla");
    return get(modulePath, endpoint);
}

QCoro::Task<core::RestResult> NotificationApi::topluBildirimGonderimHazirla(QJsonObject filters)
{
    const QString endpoint = QStringLiteral("toplu-bildirim-gonderim-hazirla");
    return post(modulePath, endpoint, filters);
}

QCoro::Task<core::RestResult> NotificationApi::topluBildirimGonder(QString imageUrl,
                                                                   QString message, QString title,
                                                                   QStringList userIds)
{
    const QString endpoint = QStringLiteral("toplu-bildirim-gonder");
    const QJsonObject body{{QStringLiteral("imageUrl"), imageUrl},
                           {QStringLiteral("message"), message},
                           {QStringLiteral("title"), title},
                           {QStringLiteral("userIdList"), QJsonArray::fromStringList(userIds)}};
    return post(modulePath, endpoint, body);
}

QCoro::Task<core::RestResult>
NotificationApi::profilTumBildirimlerim(int limit, int skip, std::optional<QDateTime> start,
                                        std::optional<QDateTime> end)
{
    const QString endpoint = QStringLiteral("profil-tum-bildirimlerim");
    const QJsonObject query{{QStringLiteral("limit"), limit},
                            {QStringLiteral("skip"), skip},
                            {QStringLiteral("startDate"), isoOrNull(start)},
                            {QStringLiteral("expiryDate"), isoOrNull(end)}};
    return get(modulePath, endpoint, query);
}

} // namespace notification
