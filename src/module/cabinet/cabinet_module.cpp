/*
 * Describes the locker module to the application as lists of plain records: permissions,
 * navigation entries, buttons, web-view pages and a named page. The records carry callbacks, so a
 * page widget is created only when a builder runs, and a permission is checked when isHide is
 * called, not when the list is built. These isHide callbacks capture the module itself, which must
 * therefore outlive the records it hands out. The same pages are reachable by several routes, and
 * each route repeats its own permission check.
 */
#include "module/cabinet/cabinet_module.h"

#include "core/i18n/lang.h"
#include "module/cabinet/cabinet_constants.h"
#include "module/cabinet/view/list/paneller.h"
#include "module/cabinet/view/page/cabinet_home_page.h"
#include "module/cabinet/view/profile/profil_dolap_hareketleri_rapor.h"
#include "module/cabinet/view/report/dolap_hareketleri_rapor.h"

namespace cabinet {

namespace {

// Shared by the buttons and the web-view routes, so both open the same widget; the flag alone
// tells the ordinary panel page from the technical one.
QWidget *panelsPage(bool teknikMod)
{
    return new Paneller(teknikMod);
}

} // namespace

QString CabinetModule::moduleName() const
{
    return kModuleName;
}

QList<core::CoreAuthModel> CabinetModule::authorizations() const
{
    return {core::CoreAuthModel(QString(perm::home)),
            core::CoreAuthModel(QString(perm::profilKomutlar)),
            core::CoreAuthModel(QString(perm::panelDuzenleme)),
            core::CoreAuthModel(QString(perm::dolapIslemleri)),
            core::CoreAuthModel(QString(perm::dolapKiralama))};
}

QList<core::AppModuleNavButonModel> CabinetModule::mainNavButonlari() const
{
    // The heading and the entry under it test the same permission, so a user without it does not
    // see a heading with nothing below.
    return {
        {.title = kOtherHeadingKey,
         .icon = QStringLiteral("apps"),
         .key = kOtherHeadingKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); },
         .isTitle = true},
        {.title = kNavTitle,
         .icon = QStringLiteral("door_front"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); },
         .getNavPage = [](core::Context) -> QWidget * { return new CabinetHomePage; }},
    };
}

QList<core::AppModuleTumGroupModel> CabinetModule::tumIslemButtonGrubu() const
{
    // The key must stay equal to the groupKey of both records in tumIslemButtonlari, which refer
    // to this group by that text.
    return {{.title = QStringLiteral("ayar_dolap"), .key = QStringLiteral("ayar_dolap")}};
}

QList<core::AppModuleTumIslemButonModel> CabinetModule::tumIslemButtonlari() const
{
    const auto hidden = [this] { return isNotAuthorized(perm::panelDuzenleme); };
    return {
        {.groupKey = QStringLiteral("ayar_dolap"),
         .title = kAyarlarTitle,
         .noAppBar = true,
         .builder = [](core::Context) { return panelsPage(false); },
         .isHide = hidden},
        {.groupKey = QStringLiteral("ayar_dolap"),
         .title = kTeknikAyarlarTitle,
         .noAppBar = true,
         .icon = QStringLiteral("warning"),
         .builder = [](core::Context) { return panelsPage(true); },
         .isHide = hidden},
    };
}

QList<core::WebViewRouter> CabinetModule::webViewRouters() const
{
    // Builds one predicate per route. The code is captured by value because the predicate runs
    // long after this call has returned.
    const auto lacks = [this](QLatin1StringView code) {
        return [this, code] { return isNotAuthorized(code); };
    };
    return {
        // The door board needs "home" here as in the navigation: the web view is no way round it.
        {.page = kWebHome,
         .isHide = lacks(perm::home),
         .builder = [](core::Context, const QVariantMap &) -> QWidget * {
             return new CabinetHomePage;
         }},
        {.page = kWebPaneller,
         .isHide = lacks(perm::panelDuzenleme),
         .builder = [](core::Context, const QVariantMap &) { return panelsPage(false); }},
        {.page = kWebPanelSistem,
         .isHide = lacks(perm::panelDuzenleme),
         .builder = [](core::Context, const QVariantMap &) { return panelsPage(true); }},
    };
}

QList<core::CoreNamedRouter> CabinetModule::namedRouterList() const
{
    // Unlike the button records, which carry a translation key as title, this one carries text
    // already translated, in the language in force when the list is built.
    return {{.name = kHareketlerKey,
             .title = core::Lang::txt(QString(kHareketlerKey)),
             .icon = QStringLiteral("list"),
             .builder = [](core::Context) -> QWidget * { return new DolapHareketleriRapor; },
             .isHide = [this] { return isNotAuthorized(perm::profilKomutlar); },
             .noAppBar = true}};
}

QList<core::AppModuleAboneProfileButonModel> CabinetModule::aboneProfilButtonlari() const
{
    return {
        {.key = kHareketlerKey,
         .title = kHareketlerKey,
         .icon = QStringLiteral("door_sliding"),
         .builder = [](core::Context, const core::ServerRecord &member) -> QWidget * {
             // The member's record goes to the page here, whereas isHide ignores it: the right
             // does not depend on which member is open.
             return new ProfilDolapHareketleriRapor(member);
         },
         .isHide =
             [this](const core::ServerRecord &) { return isNotAuthorized(perm::profilKomutlar); }}};
}

} // namespace cabinet
