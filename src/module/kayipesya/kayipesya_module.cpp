/*
 * Describes the module to the application: its name, permission codes, navigation entry, named
 * routes and value tables, built from the shared constants. The isHide callbacks capture this and
 * ask for the permission when they run, so the module must outlive the records it returns.
 */
#include "module/kayipesya/kayipesya_module.h"

#include "core/i18n/lang.h"
#include "module/kayipesya/kayipesya_constants.h"
#include "module/kayipesya/model/kayip_esya_rules.h"
#include "module/kayipesya/view/kayip_esya_home_page.h"
#include "module/kayipesya/view/pages/yeni_ilan.h"

namespace kayipesya {

QString KayipEsyaModule::moduleName() const
{
    return kModuleName;
}

QList<core::CoreAuthModel> KayipEsyaModule::authorizations() const
{
    QList<core::CoreAuthModel> entries;
    // The entries keep the order of this list; a new code in perm has to be added here as well to
    // be returned.
    for (QLatin1StringView code :
         {perm::home, perm::homeContent, perm::ilanlar, perm::ilanEkleGuncelle, perm::ilanSil})
        entries.append(core::CoreAuthModel(QString(code)));
    return entries;
}

QList<core::AppModuleNavButonModel> KayipEsyaModule::mainNavButonlari() const
{
    // The title is the bare key here, while the routes below translate theirs. Each getNavPage
    // call creates a new page without a parent, so the caller has to take it over.
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("devices_other"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); },
         .getNavPage = [](core::Context) -> QWidget * { return new KayipEsyaHomePage; }},
    };
}

QList<core::CoreNamedRouter> KayipEsyaModule::namedRouterList() const
{
    // The titles are translated while the list is built, so a later change of language shows only
    // in a newly built list.
    return {
        {.name = QString(kNavKey),
         .title = core::Lang::txt(QString(kNavKey)),
         .icon = QStringLiteral("list"),
         .builder = [](core::Context) -> QWidget * { return new KayipEsyaHomePage; },
         .isHide = [this] { return isNotAuthorized(perm::home); }},
        {.name = QString(kYeniIlanRoute),
         .title = core::Lang::txt(QString(kYeniIlanRoute)),
         .icon = QStringLiteral("list"),
         .builder = [](core::Context) -> QWidget * { return new YeniIlan; },
         .isHide = [this] { return isNotAuthorized(perm::ilanEkleGuncelle); }},
    };
}

QList<core::ValueKeys> KayipEsyaModule::valueKeyTables() const
{
    return {ilanTipiKeys(), teslimDurumuKeys()};
}

} // namespace kayipesya
