#pragma once

#include "core/module/app_module.h"

namespace evraktakip {

//! The document-tracking module: member documents and their deadlines.
class EvrakTakipModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
};

} // namespace evraktakip
