/*
 * Describes the vending module to the application: its permissions, navigation entry, settings
 * action, web view routes and log key tables. Each method builds a fresh list of plain models, and
 * pages are created only when a model's builder is called. Visibility is a callable too, so rights
 * are read when it is asked and not when the list is built. Some of these callables capture the
 * module itself, which must therefore outlive the models it hands out.
 */
#include "module/otomat/otomat_module.h"

#include "core/session/account_model.h"
#include "module/otomat/otomat_constants.h"
#include "module/otomat/otomat_permissions.h"
#include "module/otomat/view/otomat_home_page.h"
#include "module/otomat/view/otomat_loglar.h"
#include "module/otomat/view/otomat_pages.h"

namespace otomat {

namespace {

// Joins the settings group to its button: both methods below must use the same key for the button
// to name its group.
constexpr QLatin1StringView kAyarGroup{"ayar_otomat"};

} // namespace

QString OtomatModule::moduleName() const
{
    return kModuleName;
}

QList<core::CoreAuthModel> OtomatModule::authorizations() const
{
    QList<core::CoreAuthModel> entries;
    // A code checked through isNotAuthorized belongs in this list as well, as the shelf editing
    // code used by the routes does.
    for (QLatin1StringView code :
         {perm::home, perm::homeContent, perm::otomatKomutGonder, perm::otomatDuzenle,
          perm::otomatRafDuzenle, perm::otomatRafLoglari, perm::otomatLoglari, perm::otomatUrunler})
        entries.append(core::CoreAuthModel(QString(code)));
    return entries;
}

QList<core::AppModuleNavButonModel> OtomatModule::mainNavButonlari() const
{
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("phone_android"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); },
         .getNavPage = [](core::Context) -> QWidget * { return new OtomatHomePage; }},
    };
}

QList<core::AppModuleTumGroupModel> OtomatModule::tumIslemButtonGrubu() const
{
    return {{.title = kAyarGroup, .key = kAyarGroup}};
}

QList<core::AppModuleTumIslemButonModel> OtomatModule::tumIslemButtonlari() const
{
    // The same page is also reachable as the "otomat-v1-to-v3" route with the same administrator
    // check; change both together, or one entrance stays open when the other closes.
    return {{.groupKey = kAyarGroup,
             .title = otomatPageTitle(OtomatPage::v1ToV3),
             .noAppBar = false,
             .builder = [](core::Context) { return createOtomatPage(OtomatPage::v1ToV3); },
             .isHide = [] { return !core::AccountService::isAdmin(); }}};
}

QList<core::WebViewRouter> OtomatModule::webViewRouters() const
{
    return {
        // The home opens for anyone signed in; its body still asks for "homeContent".
        {.page = QStringLiteral("otomat-home"),
         .isHide = core::neverHidden,
         .builder = [](core::Context, const QVariantMap &) -> QWidget * {
             return new OtomatHomePage;
         }},
        {.page = QStringLiteral("otomat-raf-duzenleme"),
         .isHide = [this] { return isNotAuthorized(QString(perm::otomatRafDuzenle)); },
         .builder = [](core::Context,
                       const QVariantMap &) { return createOtomatPage(OtomatPage::rafAyarlari); }},
        {.page = QStringLiteral("otomat-v1-to-v3"),
         .isHide = [] { return !core::AccountService::isAdmin(); },
         .builder = [](core::Context,
                       const QVariantMap &) { return createOtomatPage(OtomatPage::v1ToV3); }},
    };
}

QList<core::ValueKeys> OtomatModule::valueKeyTables() const
{
    return {logTypeKeys(), logStatusKeys()};
}

} // namespace otomat
