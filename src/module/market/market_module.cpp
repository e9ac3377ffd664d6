#include "module/market/market_module.h"

#include "module/market/market_constants.h"
#include "module/market/view/page/market_home_page.h"
#include "module/market/view/setting/kasiyer_role_fix.h"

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

QList<core::CoreAuthModel> MarketModule::staffAuthorizations() const
{
    core::CoreAuthModel::Options options;
    options.name = QStringLiteral("kasiyer");
    // The flag of the role is not passed on: the page reads the user's record.
    options.getUserAuthPage = [](core::Context, const core::ServerRecord &user, bool) {
        return createKasiyerRoleFix(user);
    };
    return {core::CoreAuthModel(QStringLiteral("Cashier"), options)};
}

} // namespace market
