#pragma once

#include "core/module/app_module.h"

namespace stravonChat {

//! The chat module: conversations of the staff with members. Its navigation entry opens the
//! inbox, the member profile gets "mesaj_gonder", and a push listener keeps the entry's badge
//! counting messages while no chat screen is open.
class StravonChatModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    //! "liveChat" (opens the chat) and "sendFile" (offered in the permission editor only).
    QList<core::CoreAuthModel> authorizations() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
    //! "mesaj_gonder" in "musteriprofilebuttons".
    QList<core::HookWidgetModel> hookWidgets() const override;
    //! Replaces the badge listener under "chatparentlistener" (one however often it runs).
    QCoro::Task<> startUpFunctionAsync(core::Context context) override;

    //! The id of the badge listener.
    static QString badgeListenerId();

private:
    bool noChatAccess() const;
};

} // namespace stravonChat
