/*
 * Each method here names an endpoint, packs its arguments into a JSON object where it has any, and
 * passes them with modulePath to the inherited get or post. The two calls behind the unread panel
 * go through core::checkedCall with the shared kNotificationChecks, so their callers handle an
 * exception. The others return the request's task as it is, which leaves the success flag for the
 * caller to test.
 */
#include "module/notification/api/notification_api.h"

#include "core/api/checked_call.h"

#include <QJsonArray>

namespace notification {

Q_LOGGING_CATEGORY(lcNotification, "stravon.notification.api")

namespace {

//! A failed result is logged and thrown as its message (empty when the server gave none), and
//! whatever is thrown on the way (that message included) is logged once more and passed on.
const core::CallChecks kNotificationChecks{.category = lcNotification, .fallback = QString()};

//! A local date-time as an ISO-8601 text without zone designator; null when none.
QJsonValue isoOrNull(const std::optional<QDateTime> &moment)
{
    // An absent moment and an invalid one both become null; formatting an invalid date-time would
    // send an empty text instead.
    if (!moment || !moment->isValid())
        return QJsonValue::Null;
    // The conversion comes first because the text carries no offset: a moment held in UTC would
    // otherwise go out with its UTC clock time. Half past two in the afternoon, local time, ends
    // in "T14:30:00.000".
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
    // The limit is fixed here, so callers move through the list by changing skip alone.
    const QJsonObject query{{QStringLiteral("limit"), kUnreadPageSize},
                            {QStringLiteral("skip"), skip}};
    return core::checkedCall(kNotificationChecks, get(modulePath, endpoint, query),
                             {QStringLiteral("Notification getirme hatası: "),
                              QStringLiteral("Notification API hatası: ")});
}

QCoro::Task<core::RestResult> NotificationApi::bildirimOkunduYap(QStringList ids)
{
    const QString endpoint = QStringLiteral("bildirim-okundu");
    // The ids go out as an array even for a single one, and an empty list still sends the request,
    // with an empty array.
    const QJsonObject body{{QStringLiteral("bildirimId"), QJsonArray::fromStringList(ids)}};
    return core::checkedCall(kNotificationChecks, post(modulePath, endpoint, body),
                             {QStringLiteral("Notification okundu yapma hatası: "),
                              QStringLiteral("Notification okundu API hatası: ")});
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
    // Both date keys stay in the query when no date is given; their value is then null.
    const QJsonObject query{{QStringLiteral("limit"), limit},
                            {QStringLiteral("skip"), skip},
                            {QStringLiteral("startDate"), isoOrNull(start)},
                            {QStringLiteral("expiryDate"), isoOrNull(end)}};
    return get(modulePath, endpoint, query);
}

} // namespace notification
