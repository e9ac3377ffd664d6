#pragma once

#include "core/module/app_module.h"

namespace market {

//! The shop back-office module: the shop home, product groups, cashiers and shop reports. Every
//! list is built anew on each call and every hidden test asks the signed-in user at the time,
//! so a changed permission shows at the next display.
class MarketModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    //! The ten permission codes, "marketSatislari" also under the finance module.
    QList<core::CoreAuthModel> authorizations() const override;
    //! The staff role "Cashier", whose page lists and edits the user's cashier definitions.
    QList<core::CoreAuthModel> staffAuthorizations() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
    QList<core::AppModuleTumGroupModel> tumIslemButtonGrubu() const override;
    QList<core::AppModuleTumIslemButonModel> tumIslemButtonlari() const override;
    //! The sales report's item of the finance home's sales menu.
    QList<core::HookItemModel> hookItems() const override;
    QList<core::AppModuleAboneProfileButonModel> aboneProfilButtonlari() const override;
};

} // namespace market
