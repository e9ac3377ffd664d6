#include "module/market/market_module.h"

#include "module/market/market_constants.h"
#include "module/market/view/page/market_home_page.h"

namespace market {

QString MarketModule::moduleName() const
{
    return kModuleName;
}

QList<core::AppModuleNavButonModel> MarketModule::mainNavButonlari() const
{
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("shopping_cart"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); },
         .getNavPage = [](core::Context) -> QWidget * { return new MarketHomePage; }},
    };
}

} // namespace market
