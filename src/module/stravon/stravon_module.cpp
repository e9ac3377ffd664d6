#include "module/stravon/stravon_module.h"

#include "core/session/account_model.h"

namespace stravon {

using core::AccountService;

QString StravonModule::moduleName() const
{
    return QStringLiteral("stravon");
}

QList<core::AppModuleNavButonModel> StravonModule::mainNavButonlari() const
{
    return {
        {.title = QStringLiteral("sicak_satis"),
         .icon = QStringLiteral("storefront"),
         .key = QStringLiteral("otomat_market"),
         // The heading stands over the shop, vending and stock entries: it shows while
         // any of the three modules may be opened.
         .isHide = [] {
             return AccountService::yetkiHatasi(QStringLiteral("market"), QStringLiteral("home"))
                    && AccountService::yetkiHatasi(QStringLiteral("otomat"), QStringLiteral("home"))
                    && AccountService::yetkiHatasi(QStringLiteral("stock"),
                                                   QStringLiteral("stockHome"));
         },
         .isTitle = true},
    };
}

} // namespace stravon
