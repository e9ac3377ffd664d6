#pragma once

#include "core/api/api_request.h"

#include <QDateTime>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QStringList>
#include <optional>

namespace notification {

//! The notification module's console lines.
Q_DECLARE_LOGGING_CATEGORY(lcNotification)

//! The notification module's server client (module path "notification"). Each page makes its
//! own. The two list operations that the unread panel uses throw core::ApiException with the
//! result's message on a failed result; every other operation hands the failed result back.
class NotificationApi : public core::ApiRequest
{
public:
    //! Page size of the unread list.
    static constexpr int kUnreadPageSize = 100;

    //! GET "okunmayan-bildirim-sayisi": the caller's unread count ("unreadCount").
    QCoro::Task<core::RestResult> getOkunmayanBildirimSayisi();
    //! GET "okunmayan-bildirimler" ("limit" 100, "skip"): "totalCount", "items". Throws.
    QCoro::Task<core::RestResult> getOkunmayanBildirimler(int skip);
    //! POST "bildirim-okundu" ("bildirimId": the ids). Throws.
    QCoro::Task<core::RestResult> bildirimOkunduYap(QStringList ids);
    //! GET "toplu-bildirim-hazirla": "meslekler", "gruplar", "paketler".
    QCoro::Task<core::RestResult> topluBildirimHazirla();
    //! POST "toplu-bildirim-gonderim-hazirla" with the bulk page's filter body: "users".
    QCoro::Task<core::RestResult> topluBildirimGonderimHazirla(QJsonObject filters);
    //! POST "toplu-bildirim-gonder".
    QCoro::Task<core::RestResult> topluBildirimGonder(QString imageUrl, QString message,
                                                      QString title, QStringList userIds);
    //! GET "profil-tum-bildirimlerim": "limit", "skip", "startDate", "expiryDate" (ISO-8601
    //! texts, null when not given).
    QCoro::Task<core::RestResult> profilTumBildirimlerim(int limit, int skip,
                                                         std::optional<QDateTime> start,
                                                         std::optional<QDateTime> end);

    //! The module path of the calls.
    QString modulePath = QStringLiteral("notification");
};

} // namespace notification
