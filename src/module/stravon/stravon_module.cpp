#include "module/stravon/stravon_module.h"

#include "core/session/account_model.h"
#include "module/stravon/stravon_constants.h"
#include "module/stravon/view/app_bar_items.h"
#include "module/stravon/view/home/stravon_home_page.h"

namespace stravon {

using core::AccountService;
using core::CoreAuthModel;
using core::CoreAuthModelGroup;

QString StravonModule::moduleName() const
{
    return kModuleName;
}

QList<CoreAuthModel> StravonModule::authorizations() const
{
    return {
        CoreAuthModel(QString(kQrPremiumPermission),
                      {.extraModuleCode = QString(kBaseModuleName)}),
        CoreAuthModel(QString(kOnlineSessionsPermission),
                      {.authGroup = CoreAuthModelGroup::gelismis}),
        CoreAuthModel(QString(kCoachCustomersPermission),
                      {.authGroup = CoreAuthModelGroup::gelismis}),
        CoreAuthModel(QString(kRfidMovementsPermission),
                      {.authGroup = CoreAuthModelGroup::gelismis}),
    };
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

QList<core::AppModuleAppBarButonModel> StravonModule::appBarItems() const
{
    return {
        {.key = QString(),
         .builder = [](core::Context context) -> QWidget * { return new NewRecordButton(context); },
         .isHide =
             [] {
                 return AccountService::yetkiHatasi(kMusteriModuleName, kMusteriEklePermission) &&
                        AccountService::yetkiHatasi(kMusteriModuleName, kMusteriAddPermission);
             }},
    };
}

QWidget *StravonModule::getHomePage(core::Context) const
{
    return new StravonHomePage;
}

} // namespace stravon
