#pragma once

#include "core/module/app_module.h"
#include "module/notification/api/notification_api.h"

#include <QJsonValue>

namespace notification {

//! The notifications module: the app bar's bell with the unread count kept current from the
//! server's pushes, each push shown as a toast, the bulk notification page, the module's two
//! permission keys and its two workflow actions.
class NotificationModule final : public core::AppModule
{
public:
    NotificationModule();

    QString moduleName() const override;
    //! "topluBildirimGonder" (guards the bulk page) and "profilBildirimGonder".
    QList<core::CoreAuthModel> authorizations() const override;
    //! The group "ayar_bildirim" of the all-operations page.
    QList<core::AppModuleTumGroupModel> tumIslemButtonGrubu() const override;
    //! The bulk page, for those who may send bulk notifications.
    QList<core::AppModuleTumIslemButonModel> tumIslemButtonlari() const override;
    //! The bulk page as the named page "toplubildirim".
    QList<core::CoreNamedRouter> namedRouterList() const override;
    //! The bulk page as the web-view page "toplubildirim".
    QList<core::WebViewRouter> webViewRouters() const override;
    //! The bell.
    QList<core::AppModuleAppBarButonModel> appBarItems() const override;
    //! Subscribes the push handler (replacing an earlier one) and, outside web-view mode, loads
    //! the unread count.
    QCoro::Task<> startUpFunctionAsync(core::Context context) override;

    //! What a push under "notification" does: while someone is signed in, one more unread and
    //! a toast.
    static void handlePush(const QJsonValue &value);
    //! The "unreadCount" of a count reply's result map: absent or not a whole number gives 0.
    static int unreadCountOf(const core::RestResult &result);

private:
    bool cannotSendBulk() const;

    NotificationApi m_api;
};

} // namespace notification
