#pragma once

#include "core/module/app_module.h"

namespace tavelo {

//! The trainer-assistant module: trainer sessions, routine classes and the studio.
class TaveloModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    QList<core::CoreAuthModel> authorizations() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
    QList<core::CoreNamedRouter> namedRouterList() const override;
    QList<core::ValueKeys> valueKeyTables() const override;
};

} // namespace tavelo
