/*
 * Describes the plate module to the application: its name, permissions, menu entries, routes and
 * status texts. Visibility and pages are handed over as lambdas, so a permission is checked and a
 * page created when the caller runs them, not when the lists are built. The isHide lambdas hold
 * this, so the module must outlive the records.
 */
#include "module/plaka/plaka_module.h"

#include "core/i18n/lang.h"
#include "module/plaka/model/plaka_rules.h"
#include "module/plaka/plaka_constants.h"
#include "module/plaka/view/pages/plaka_ekleme_page.h"
#include "module/plaka/view/pages/rapor/plaka_raporu.h"
#include "module/plaka/view/plaka_home_page.h"

namespace plaka {

QString PlakaModule::moduleName() const
{
    return kModuleName;
}

QList<core::CoreAuthModel> PlakaModule::authorizations() const
{
    // Bare codes without the "plaka-" prefix, in the order of the perm declarations. A code added
    // there has to be added here by hand.
    QList<core::CoreAuthModel> entries;
    for (QLatin1StringView code :
         {perm::home, perm::homeContent, perm::plakalar, perm::plakaEkleGuncelle, perm::plakaSil})
        entries.append(core::CoreAuthModel(QString(code)));
    return entries;
}

QList<core::AppModuleNavButonModel> PlakaModule::mainNavButonlari() const
{
    // The page is created without a parent, so whoever calls getNavPage has to take ownership.
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("directions_car"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); },
         .getNavPage = [](core::Context) -> QWidget * { return new PlakaHomePage; }},
    };
}

QList<core::AppModuleTumGroupModel> PlakaModule::tumIslemButtonGrubu() const
{
    return {{.title = QString(kTumIslemGroup), .key = QString(kTumIslemGroup)}};
}

QList<core::AppModuleTumIslemButonModel> PlakaModule::tumIslemButtonlari() const
{
    // Both groupKey values must equal the key given in tumIslemButtonGrubu(), which ties the
    // buttons to their group. The titles here are keys, not translated text.
    return {{.groupKey = QString(kTumIslemGroup),
             .title = QStringLiteral("plakalar"),
             .noAppBar = true,
             .builder = [](core::Context) -> QWidget * { return new PlakaRaporu; },
             .isHide = [this] { return isNotAuthorized(perm::plakalar); }},
            {.groupKey = QString(kTumIslemGroup),
             .title = QString(route::plakaEkle),
             .noAppBar = false,
             .builder = [](core::Context) -> QWidget * { return new PlakaEklemePage; },
             .isHide = [this] { return isNotAuthorized(perm::plakaEkleGuncelle); }}};
}

QList<core::CoreNamedRouter> PlakaModule::namedRouterList() const
{
    // The same two pages as in the operations group, behind the same permissions, so change both
    // places together. Titles are translated when this runs: a list built earlier keeps the
    // language it was built in.
    return {
        {.name = QString(route::plakaEkle),
         .title = core::Lang::txt(QString(route::plakaEkle)),
         .icon = QStringLiteral("add"),
         .builder = [](core::Context) -> QWidget * { return new PlakaEklemePage; },
         .isHide = [this] { return isNotAuthorized(perm::plakaEkleGuncelle); }},
        {.name = QString(route::plakaRaporu),
         .title = core::Lang::txt(QString(route::plakaRaporu)),
         .icon = QStringLiteral("list"),
         .builder = [](core::Context) -> QWidget * { return new PlakaRaporu; },
         .isHide = [this] { return isNotAuthorized(perm::plakalar); }},
    };
}

QList<core::ValueKeys> PlakaModule::valueKeyTables() const
{
    return {plakaDurumuKeys()};
}

} // namespace plaka
