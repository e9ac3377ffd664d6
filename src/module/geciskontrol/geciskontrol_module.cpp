#include "module/geciskontrol/geciskontrol_module.h"

#include "core/i18n/lang.h"
#include "core/module/auth_rows.h"
#include "core/module/workflow_manager.h"
#include "core/session/account_model.h"
#include "module/geciskontrol/geciskontrol_constants.h"
#include "module/geciskontrol/view/page/geciskontrol_pages.h"
#include "module/geciskontrol/view/profile/profile_hooks.h"
#include "template/icon/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>
#include <array>

namespace geciskontrol {

using core::Lang;
using core::tv;
using core::WorkflowManager;
using core::WorkflowPayload;
using T = core::TriggerValueType;

namespace {

// One permission entry: its code and whether it is an advanced one.
constexpr std::array<core::CoreAuthRow, 11> kRegGecisAuths{{
    {perm::home, false},
    {perm::homeContent, false},
    {perm::turnikeKomutVerme, false},
    {perm::turnikeGecisleri, false},
    {perm::turnikeAyarGuncelle, true},
    {perm::gecisEngelemeleri, true},
    {perm::personelGecisler, true},
    {perm::gecisGunIst, true},
    {perm::guneGoreGecisler, true},
    {perm::saateGoreGecisler, true},
    {perm::misafirGecisi, false},
}};

// One all-operations button: its label key (also the key of the page it opens), icon, whether
// the page opens without the frame's app bar (bringing its own) and its gate; no gate: only
// administrators.
struct RegGecisButton
{
    QLatin1StringView key;
    QLatin1StringView icon;
    bool noAppBar;
    QLatin1StringView permission;
};

constexpr QLatin1StringView kRegAdminOnly{};

constexpr std::array<RegGecisButton, 9> kRegGecisButtons{{
    {QLatin1StringView("turnike_ayarlari"), QLatin1StringView("brush"), false,
     perm::turnikeAyarGuncelle},
    {QLatin1StringView("tum_gecisler"), QLatin1StringView("list"), true, perm::turnikeGecisleri},
    {QLatin1StringView("basarisiz_gecis_denemeleri"), QLatin1StringView("list"), true,
     perm::turnikeGecisleri},
    {QLatin1StringView("mesleklerden_gecisler"), QLatin1StringView("list"), true,
     perm::turnikeGecisleri},
    {QLatin1StringView("gruplardan_gecisler"), QLatin1StringView("list"), true,
     perm::turnikeGecisleri},
    {QLatin1StringView("personel_gecisleri"), QLatin1StringView("list"), true,
     perm::personelGecisler},
    {QLatin1StringView("gecis_engellemesi_olanlar"), QLatin1StringView("list"), true,
     perm::gecisEngelemeleri},
    {QLatin1StringView("gun_istatistigi"), QLatin1StringView("list"), false, perm::gecisGunIst},
    {QLatin1StringView("turnike_teknik_ayar"), QLatin1StringView("settings"), false, kRegAdminOnly},
}};

// One named route: its key (also its title key and the key of its page), whether it opens
// without the frame's app bar, and its gate.
struct RegGecisRoute
{
    QLatin1StringView name;
    bool noAppBar;
    QLatin1StringView permission;
};

constexpr std::array<RegGecisRoute, 7> kRegGecisRoutes{{
    {QLatin1StringView("tum_gecisler"), true, perm::turnikeGecisleri},
    {QLatin1StringView("basarisiz_gecis_denemeleri"), true, perm::turnikeGecisleri},
    {QLatin1StringView("mesleklerden_gecisler"), true, perm::turnikeGecisleri},
    {QLatin1StringView("gruplardan_gecisler"), true, perm::turnikeGecisleri},
    {QLatin1StringView("personel_gecisleri"), true, perm::personelGecisler},
    {QLatin1StringView("gecis_engellemesi_olanlar"), true, perm::gecisEngelemeleri},
    {QLatin1StringView("gun_istatistigi"), false, perm::gecisGunIst},
}};

// One member-profile button: key and label key, icon, gate.
struct RegGecisProfileButton
{
    QLatin1StringView key;
    QLatin1StringView icon;
    QLatin1StringView permission;
};

constexpr std::array<RegGecisProfileButton, 3> kRegGecisProfileButtons{{
    {QLatin1StringView("turnike_gecisleri"), QLatin1StringView("how_to_reg"),
     perm::turnikeGecisleri},
    {QLatin1StringView("gecis_engel_ekle_kaldir"), QLatin1StringView("block"),
     perm::gecisEngelemeleri},
    {QLatin1StringView("misafir_gecisi"), QLatin1StringView("directions_walk"),
     perm::misafirGecisi},
}};

// The right-bar tab: only an icon, a running figure in a circle. Not a label: the right bar
// takes a label's text as the tab's text.
QWidget *regLastPassTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("lastPassTab"));
    tab->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *row = new QHBoxLayout(tab);
    row->setContentsMargins(0, 0, 0, 0);
    auto *icon = new QLabel(tab);
    icon->setPixmap(tmpl::MaterialIcon::pixmap(QStringLiteral("run_circle"), Qt::white, 22,
                                               tab->devicePixelRatioF()));
    row->addWidget(icon, 0, Qt::AlignCenter);
    return tab;
}

} // namespace

GecisKontrolModule::GecisKontrolModule()
{
    WorkflowManager::addEvent(kModuleName, kEventTurnstilePass,
                              {
                                  tv(QStringLiteral("objectId"), T::string, true),
                                  tv(QStringLiteral("createdAt"), T::date),
                                  tv(QStringLiteral("direction"), T::string, true),
                                  tv(QStringLiteral("customerId"), T::string),
                                  tv(QStringLiteral("customerName"), T::string),
                                  tv(QStringLiteral("temsilciId"), T::string),
                                  tv(QStringLiteral("coachId"), T::string),
                                  tv(QStringLiteral("branchId"), T::string),
                              });
    WorkflowManager::addCrone(kModuleName, kCronGecilmeyenGunSorgusu,
                              {
                                  WorkflowPayload{QStringLiteral("gunLimiti"), true},
                                  WorkflowPayload{QStringLiteral("maxGunLimiti"), true},
                              },
                              {
                                  tv(QStringLiteral("cinsiyet"), T::string),
                                  tv(QStringLiteral("userId"), T::string, true),
                                  tv(QStringLiteral("gunSayisi"), T::number),
                                  tv(QStringLiteral("nameSurname"), T::string),
                                  tv(QStringLiteral("gsmNo"), T::string),
                                  tv(QStringLiteral("email"), T::string),
                              });
}

QString GecisKontrolModule::moduleName() const
{
    return kModuleName;
}

QList<core::CoreAuthModel> GecisKontrolModule::authorizations() const
{
    return core::authorizationsOf(kRegGecisAuths);
}

QList<core::AppModuleNavButonModel> GecisKontrolModule::mainNavButonlari() const
{
    return {
        {.title = kNavTitle,
         .icon = QStringLiteral("swap_horiz"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(perm::home); },
         .getNavPage = [](core::Context) { return createGecisKontrolHomePage(); }},
    };
}

QList<core::AppModuleTumGroupModel> GecisKontrolModule::tumIslemButtonGrubu() const
{
    // The title is the bare key: the all-operations page translates it.
    return {{.title = kGroupKey, .key = kGroupKey}};
}

QList<core::AppModuleTumIslemButonModel> GecisKontrolModule::tumIslemButtonlari() const
{
    QList<core::AppModuleTumIslemButonModel> buttons;
    buttons.reserve(qsizetype(kRegGecisButtons.size()));
    for (const RegGecisButton &button : kRegGecisButtons) {
        const QString key(button.key);
        const QString permission(button.permission);
        const bool ownAppBar = button.noAppBar;
        core::Predicate hidden = [this, permission] { return isNotAuthorized(permission); };
        if (permission.isEmpty())
            hidden = [] { return !core::AccountService::isAdmin(); };
        buttons.append(
            {.groupKey = kGroupKey,
             .title = key,
             .noAppBar = button.noAppBar,
             .icon = QString(button.icon),
             .builder =
                 [key, ownAppBar](core::Context) { return createGecisKontrolPage(key, ownAppBar); },
             .isHide = std::move(hidden)});
    }
    return buttons;
}

QList<core::CoreNamedRouter> GecisKontrolModule::namedRouterList() const
{
    QList<core::CoreNamedRouter> routes;
    routes.reserve(qsizetype(kRegGecisRoutes.size()));
    for (const RegGecisRoute &route : kRegGecisRoutes) {
        const QString name(route.name);
        const QString permission(route.permission);
        const bool ownAppBar = route.noAppBar;
        routes.append(
            {.name = name,
             .title = Lang::txt(name),
             .icon = QStringLiteral("list"),
             .builder = [name, ownAppBar](
                            core::Context) { return createGecisKontrolPage(name, ownAppBar); },
             .isHide = [this, permission] { return isNotAuthorized(permission); },
             .noAppBar = route.noAppBar});
    }
    return routes;
}

QList<core::RightBarItem> GecisKontrolModule::rightBarItems() const
{
    return {
        {.key = kRightBarKey,
         .tabBuilder = [](core::Context) { return regLastPassTab(); },
         .builder = [](core::Context) { return createLastPassContent(); },
         .isHide =
             [] {
                 return core::AccountService::yetkiHatasi(kModuleName,
                                                          QString(perm::turnikeGecisleri));
             }},
    };
}

QList<core::HookWidgetModel> GecisKontrolModule::hookWidgets() const
{
    return {
        {.key = kHookProfileButtons,
         .builder =
             [](core::Context context, const QVariantMap &data, const core::HookCallback &refresh) {
                 return createFacilityStatusButton(context, data, refresh);
             }},
        {.key = kHookProfileButtons,
         .builder =
             [](core::Context context, const QVariantMap &data, const core::HookCallback &) {
                 return createVisitHistoryButton(context, data);
             }},
    };
}

QList<core::WebViewRouter> GecisKontrolModule::webViewRouters() const
{
    return {
        {.page = kWebTumGecisler,
         .isHide = [this] { return isNotAuthorized(perm::turnikeGecisleri); },
         .builder =
             [](core::Context, const QVariantMap &arguments) {
                 return createTumGecislerWebViewPage(arguments);
             }},
    };
}

QList<core::AppModuleAboneProfileButonModel> GecisKontrolModule::aboneProfilButtonlari() const
{
    QList<core::AppModuleAboneProfileButonModel> buttons;
    buttons.reserve(qsizetype(kRegGecisProfileButtons.size()));
    for (const RegGecisProfileButton &button : kRegGecisProfileButtons) {
        const QString key(button.key);
        const QString permission(button.permission);
        buttons.append(
            {.key = key,
             .title = key,
             .icon = QString(button.icon),
             .builder =
                 [key](core::Context, const core::ServerRecord &member) {
                     return createMemberEntryPage(key, member);
                 },
             .isHide = [this, permission](
                           const core::ServerRecord &) { return isNotAuthorized(permission); }});
    }
    return buttons;
}

} // namespace geciskontrol
