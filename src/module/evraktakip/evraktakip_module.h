#pragma once

#include "core/module/app_module.h"

namespace evraktakip {

//! The document-tracking module: special codes, document templates and their items, the
//! members' documents and the three document reports. It holds no state; every getter builds
//! its records afresh, and each hidden test reads the signed-in account when it runs.
class EvrakTakipModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    QList<core::CoreAuthModel> authorizations() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
    QList<core::CoreNamedRouter> namedRouterList() const override;
    QList<core::AppModuleTumGroupModel> tumIslemButtonGrubu() const override;
    QList<core::AppModuleTumIslemButonModel> tumIslemButtonlari() const override;
    QList<core::AppModuleAboneProfileButonModel> aboneProfilButtonlari() const override;
    //! The document statuses and the alert statuses (model/evrak_value_keys.h).
    QList<core::ValueKeys> valueKeyTables() const override;
};

} // namespace evraktakip
