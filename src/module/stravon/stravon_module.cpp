#include "module/stravon/stravon_module.h"

#include "core/session/account_model.h"
#include "module/stravon/stravon_constants.h"

namespace stravon {

using core::AccountService;

QString StravonModule::moduleName() const
{
    return kModuleName;
}

QList<core::AppModuleNavButonModel> StravonModule::mainNavButonlari() const
{
    return {
        {.title = kSalesHeadingTitle,
         .icon = QStringLiteral("storefront"),
         .key = kSalesHeadingKey,
         // The heading stands over the shop, vending and stock entries: it shows while
         // any of the three modules may be opened.
         .isHide = [] {
             return AccountService::yetkiHatasi(kMarketModuleName, kHomePermission)
                    && AccountService::yetkiHatasi(kOtomatModuleName, kHomePermission)
                    && AccountService::yetkiHatasi(kStockModuleName, kStockHomePermission);
         },
         .isTitle = true},
    };
}

} // namespace stravon
