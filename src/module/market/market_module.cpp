#include "module/market/market_module.h"

namespace market {

QString MarketModule::moduleName() const
{
    return QStringLiteral("market");
}

QList<core::AppModuleNavButonModel> MarketModule::mainNavButonlari() const
{
    return {
        {.title = QStringLiteral("market_home"),
         .icon = QStringLiteral("shopping_cart"),
         .key = QStringLiteral("market_home"),
         .isHide = [this] { return isNotAuthorized(QStringLiteral("home")); }},
    };
}

} // namespace market
