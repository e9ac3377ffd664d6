/*
 * Tells the application which permissions, navigation entry, action buttons, named routes and
 * web-view pages this module contributes. Buttons and named routes are built from pairs of route
 * and permission, and both open their pages through the same route-to-page function, so a route
 * shows the same page from either place. Builders make a new widget on each call, and the hiding
 * callbacks ask for the permission when they run, not when the list is built. Those callbacks
 * capture the module, so it must outlive the lists it returns.
 */
#include "module/mobil/mobil_module.h"

#include "core/i18n/lang.h"
#include "module/mobil/mobil_constants.h"
#include "module/mobil/public/icerik_pages.h"
#include "module/mobil/view/mobil_ayarlar_page.h"
#include "module/mobil/view/mobil_home_page.h"
#include "page/record_list/record_list_page.h"

namespace mobil {

namespace {

// A route that is neither content list falls through to the settings page. A new route therefore
// needs its own branch here, or it opens the settings without any error.
QWidget *pageOf(QLatin1StringView route)
{
    if (route == kDuyuruRoute)
        return createDuyuruPage();
    if (route == kSlaytRoute)
        return createSlaytPage();
    return new MobilAyarlarPage;
}

// The announcement and slide lists carry their own title bar with the count and the way back;
// the framework's bar over it would be a second one.
bool hasOwnAppBar(QLatin1StringView route)
{
    return route == kDuyuruRoute || route == kSlaytRoute;
}

} // namespace

QString MobilModule::moduleName() const
{
    return kModuleName;
}

QList<core::CoreAuthModel> MobilModule::authorizations() const
{
    QList<core::CoreAuthModel> entries;
    for (QLatin1StringView code :
         {perm::home, perm::homeContent, perm::mobilAyarlar, perm::userSlayt, perm::userDuyuru})
        entries.append(core::CoreAuthModel(QString(code)));
    return entries;
}

QList<core::AppModuleNavButonModel> MobilModule::mainNavButonlari() const
{
    // The entry checks kHomePermission, which has the same text as perm::home, so the "home" code
    // in authorizations() covers both spellings.
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("smartphone"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); },
         .getNavPage = [](core::Context) -> QWidget * { return new MobilHomePage; }},
    };
}

QList<core::AppModuleTumGroupModel> MobilModule::tumIslemButtonGrubu() const
{
    // The buttons of tumIslemButtonlari() carry this same key as their groupKey; change the two
    // together.
    return {{.title = core::Lang::txt(QString(kModuleName)),
             .key = QString(kModuleName),
             .isHide = [this] { return isNotAuthorized(QString(perm::home)); }}};
}

QList<core::AppModuleTumIslemButonModel> MobilModule::tumIslemButtonlari() const
{
    QList<core::AppModuleTumIslemButonModel> buttons;
    for (const auto &[route, code] :
         {std::pair{kSlaytRoute, perm::userSlayt}, std::pair{kDuyuruRoute, perm::userDuyuru},
          std::pair{kAyarlarRoute, perm::mobilAyarlar}}) {
        // The callbacks run after the loop has ended, so they capture these copies by value. The
        // views point at string literals, which live as long as the program.
        const QLatin1StringView opens = route;
        const QLatin1StringView needs = code;
        buttons.append({.groupKey = QString(kModuleName),
                        .title = QString(opens),
                        .noAppBar = hasOwnAppBar(opens),
                        .builder = [opens](core::Context) { return pageOf(opens); },
                        .isHide = [this, needs] { return isNotAuthorized(QString(needs)); }});
    }
    return buttons;
}

QList<core::CoreNamedRouter> MobilModule::namedRouterList() const
{
    QList<core::CoreNamedRouter> routes;
    for (const auto &[route, code] :
         {std::pair{kDuyuruRoute, perm::userDuyuru}, std::pair{kAyarlarRoute, perm::mobilAyarlar},
          std::pair{kSlaytRoute, perm::userSlayt}}) {
        const QLatin1StringView opens = route;
        const QLatin1StringView needs = code;
        routes.append({.name = QString(opens),
                       .title = core::Lang::txt(QString(opens)),
                       .icon = QStringLiteral("list"),
                       .builder = [opens](core::Context) { return pageOf(opens); },
                       .isHide = [this, needs] { return isNotAuthorized(QString(needs)); },
                       .noAppBar = hasOwnAppBar(opens)});
    }
    return routes;
}

QList<core::WebViewRouter> MobilModule::webViewRouters() const
{
    // Page names here are separate from the route names: the settings page is "mobilAyarlar" here
    // and "mobil_ayarlar" as a named route. The builders ignore the parameter map.
    return {
        {.page = QStringLiteral("mobilAyarlar"),
         .isHide = [this] { return isNotAuthorized(QString(perm::mobilAyarlar)); },
         .builder = [](core::Context, const QVariantMap &) -> QWidget * {
             return new MobilAyarlarPage;
         }},
        {.page = QStringLiteral("mobileuygulama"),
         .isHide = [this] { return isNotAuthorized(QString(perm::home)); },
         .builder = [](core::Context, const QVariantMap &) -> QWidget * {
             return new MobilHomePage;
         }},
    };
}

} // namespace mobil
