#pragma once

#include "core/module/app_module.h"

namespace plaka {

//! The licence-plate module: members' plates, their lookup at the gate, the plate report and
//! the home page's counts. It holds no state; every getter builds its records afresh.
class PlakaModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    QList<core::CoreAuthModel> authorizations() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
    QList<core::AppModuleTumGroupModel> tumIslemButtonGrubu() const override;
    QList<core::AppModuleTumIslemButonModel> tumIslemButtonlari() const override;
    QList<core::CoreNamedRouter> namedRouterList() const override;
    //! The plate statuses (model/plaka_rules.h).
    QList<core::ValueKeys> valueKeyTables() const override;
};

} // namespace plaka
