#pragma once

#include "core/module/app_module.h"

namespace antreman {

//! The training module: the exercise library, muscle groups, the exercise update, a trainer's
//! branches and the plan dashboard with its three reports. It holds no state; every list is
//! built when it is read, every gate is `isNotAuthorized` under "antreman": nine permission
//! keys, the staff role "Coach" (with the trainer's branch panel), the "antreman" navigation
//! entry, five named pages, the "ayar_antreman" group with eight buttons and the member
//! profile's "antreman_programi" button.
class AntremanModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    QList<core::CoreAuthModel> authorizations() const override;
    QList<core::CoreAuthModel> staffAuthorizations() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
    QList<core::CoreNamedRouter> namedRouterList() const override;
    QList<core::ValueKeys> valueKeyTables() const override;
    QList<core::AppModuleTumGroupModel> tumIslemButtonGrubu() const override;
    QList<core::AppModuleTumIslemButonModel> tumIslemButtonlari() const override;
    QList<core::AppModuleAboneProfileButonModel> aboneProfilButtonlari() const override;
};

} // namespace antreman
