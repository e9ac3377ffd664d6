#pragma once

#include "core/module/app_module.h"

namespace stravonChat {

//! The chat module: conversations with members.
class StravonChatModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
};

} // namespace stravonChat
