#pragma once

#include "core/module/app_module.h"

namespace kayipesya {

//! The lost-property module: lost, found and handed-back notices, their report and the home
//! page's counts. It holds no state; every getter builds its records afresh.
class KayipEsyaModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    QList<core::CoreAuthModel> authorizations() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
    QList<core::CoreNamedRouter> namedRouterList() const override;
    //! The notice types and the delivery statuses (model/kayip_esya_rules.h).
    QList<core::ValueKeys> valueKeyTables() const override;
};

} // namespace kayipesya
