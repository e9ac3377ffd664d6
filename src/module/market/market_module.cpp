/*
 * Describes the shop module to the application as lists of models: permission codes, a staff role,
 * navigation, operation buttons, a hook item and a member-profile button. The models carry
 * closures instead of finished widgets, so a page is built when its builder runs, not when the
 * list is read. The visibility closures capture `this`, so the module object has to outlive every
 * list it has handed out. The permission codes tie the parts together: a code tested in a closure
 * must be spelt as it is in `authorizations()`.
 */
#include "module/market/market_module.h"

#include "core/i18n/lang.h"
#include "module/finans/public/finans_hooks.h"
#include "module/market/market_constants.h"
#include "module/market/view/page/market_home_page.h"
#include "module/market/view/page/market_pages.h"
#include "module/market/view/profile/profil_market_hareketleri.h"
#include "module/market/view/setting/kasiyer_role_fix.h"
#include "template/icon/material_icon.h"
#include "widget/model/shared_models.h"

#include <QGuiApplication>
#include <QPointer>

namespace market {

namespace {

using core::Lang;

// Links the buttons to their group: the group's key and each button's `groupKey` must be equal, so
// both are read from here.
const QString kMmTumGroup = QStringLiteral("ayar_market");

// The all-operations buttons: title key (also the page's key) and the code that shows them.
constexpr std::pair<const char *, const char *> kMmButtons[] = {
    {"urun_gruplari", "marketKategoriDuzenle"}, {"kasiyerler", "kasiyerDuzenle"},
    {"market_nakit_akisi", "marketNakitAkisi"}, {"market_satislari", "marketSatislari"},
    {"market_alimlari", "marketAlimlari"},      {"urun_satis_ozeti", "marketStokOzet"},
};

} // namespace

QString MarketModule::moduleName() const
{
    return kModuleName;
}

QList<core::CoreAuthModel> MarketModule::authorizations() const
{
    QList<core::CoreAuthModel> codes;
    for (const char *code :
         {"home", "homeContent", "profilMarketHareketleriGoruntule", "marketNakitAkisi",
          "marketSatislari", "marketAlimlari", "marketStokOzet", "marketAlimEkle", "kasiyerDuzenle",
          "marketKategoriDuzenle"}) {
        // Made anew for each code, so that the finance module set for "marketSatislari" does not
        // carry over to "marketAlimlari" and the codes after it.
        core::CoreAuthModel::Options options;
        if (QLatin1String(code) == QLatin1String("marketSatislari"))
            options.extraModuleCode = QStringLiteral("finans");
        codes.append(core::CoreAuthModel(QLatin1String(code), options));
    }
    return codes;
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

QList<core::AppModuleNavButonModel> MarketModule::mainNavButonlari() const
{
    // One constant serves as title and key. The page is made without a parent, so whoever calls
    // `getNavPage` has to take it over.
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("shopping_cart"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); },
         .getNavPage = [](core::Context) -> QWidget * { return new MarketHomePage; }},
    };
}

QList<core::AppModuleTumGroupModel> MarketModule::tumIslemButtonGrubu() const
{
    return {{.title = kMmTumGroup, .key = kMmTumGroup}};
}

QList<core::AppModuleTumIslemButonModel> MarketModule::tumIslemButtonlari() const
{
    QList<core::AppModuleTumIslemButonModel> buttons;
    for (const auto &[key, code] : kMmButtons) {
        // The closures run long after this loop turn, so they hold their own copies of the
        // strings. The first row, for example, gives a button titled with the text of
        // "urun_gruplari", which opens `createMarketPage("urun_gruplari")` and is hidden from
        // users without "marketKategoriDuzenle".
        const QString page = QLatin1String(key);
        const QString permission = QLatin1String(code);
        buttons.append({.groupKey = kMmTumGroup,
                        .title = Lang::txt(page),
                        .noAppBar = true,
                        .icon = QStringLiteral("list"),
                        .builder = [page](core::Context) { return createMarketPage(page); },
                        .isHide = [this, permission] { return isNotAuthorized(permission); }});
    }
    return buttons;
}

QList<core::HookItemModel> MarketModule::hookItems() const
{
    return {
        {.key = finans::kHookSatisAccordion,
         .builder =
             [this](core::Context context, const QVariant &) {
                 // The item can be tapped after the widget it was built for is gone; the guard is
                 // then null, where a raw pointer would dangle.
                 const QPointer<QWidget> guard(context);
                 // The arrow points along the reading direction.
                 const QString arrow = QGuiApplication::isRightToLeft()
                                           ? QStringLiteral("arrow_back")
                                           : QStringLiteral("arrow_forward");
                 // `isVisible` answers true to show the item, the opposite sense of the `isHide`
                 // tests in this class, hence the negation.
                 widget::AccordionMenuItem item{
                     .label = Lang::txt(QStringLiteral("market_satislari")),
                     .icon = widget::IconData{tmpl::MaterialIcon::codePoint(arrow)},
                     .onTap =
                         [guard] {
                             openMarketPage(guard, QStringLiteral("market_satislari"),
                                            QStringLiteral("market_satislari"));
                         },
                     .isVisible =
                         [this] { return !isNotAuthorized(QStringLiteral("marketSatislari")); }};
                 // Hook results travel as a QVariant, so the receiver gets the item back only by
                 // asking for `widget::AccordionMenuItem`.
                 return QVariant::fromValue(item);
             }},
    };
}

QList<core::AppModuleAboneProfileButonModel> MarketModule::aboneProfilButtonlari() const
{
    // The builder gets the record of the member on display, but the hidden test ignores it: the
    // button depends on the signed-in user's permission, whichever member is shown.
    return {
        {.key = QStringLiteral("market_hareketleri"),
         .title = QStringLiteral("market_hareketleri"),
         .icon = QStringLiteral("local_grocery_store"),
         .builder = [](core::Context, const core::ServerRecord &member) -> QWidget * {
             return new ProfilMarketHareketleri(member);
         },
         .isHide =
             [this](const core::ServerRecord &) {
                 return isNotAuthorized(QStringLiteral("profilMarketHareketleriGoruntule"));
             }},
    };
}

} // namespace market
