/*
 * Describes the module to the application: the constructor registers workflow actions and an
 * event, and the other methods return lists of descriptors for navigation, buttons, routes,
 * permissions and app-bar items. The descriptors carry lambdas, so a page is built only when its
 * builder runs, and a hide rule reads the permissions at the moment it is asked. Profile buttons
 * and web-view routes lead to the same tab functions; the routes first rebuild the member record
 * from their arguments.
 */
#include "module/brinvale/brinvale_module.h"

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/module/workflow_manager.h"
#include "core/session/account_model.h"
#include "module/branch/public/branch_pages.h"
#include "module/brinvale/brinvale_constants.h"
#include "module/brinvale/brinvale_kart_constants.h"
#include "module/brinvale/view/page/hesabim_page.h"
#include "module/brinvale/view/page/sistem_home_page.h"
#include "module/brinvale/view/profile/user_rfid_tab.h"
#include "module/brinvale/view/profile/user_sifre_tab.h"
#include "module/brinvale/view/profile/user_yetki_tab.h"
#include "module/brinvale/view/setting/trigger_api_ayar_page.h"
#include "module/brinvale/view/widget/app_bar_switchers.h"
#include "module/brinvale/view/yazici/yazici_ayarlari_page.h"
#include "shell/admin_validate.h"
#include "shell/sifremi_unuttum_page.h"
#include "template/theme/theme_manager.h"

#include <QLabel>

namespace brinvale {

namespace {

//! The member record a web-view page is opened for: the argument "user", a map; none when the
//! argument is absent or not a map.
std::optional<core::ServerRecord> webViewUser(const QVariantMap &args)
{
    // A missing key yields an invalid QVariant, whose type is not a map either, so absent and
    // wrongly typed arguments leave through the same branch. The type must match exactly: a JSON
    // text or a QVariantHash is not converted.
    const QVariant user = args.value(QStringLiteral("user"));
    if (user.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    // The record holds just what the argument carried; this function fetches nothing to complete
    // it.
    return core::ServerRecord(QStringLiteral("_User"), QJsonObject::fromVariantMap(user.toMap()));
}

// The label is created without a parent, so whoever receives the page has to take ownership of it.
QWidget *noUserPage()
{
    auto *label = new QLabel(core::Lang::txt(QStringLiteral("yetki_kullanici_bulunamadi")));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

//! The page of `user`, or the notice that the address named no member.
template <typename Build> QWidget *forWebViewUser(const QVariantMap &args, Build build)
{
    // `build` runs only when there is a record, and gets a reference to a local that ends with
    // this call. A builder that needs the member later must keep its own copy.
    const std::optional<core::ServerRecord> user = webViewUser(args);
    return user ? build(*user) : noUserPage();
}

} // namespace

using core::CoreAuthModel;
using core::tv;
using core::WorkflowManager;
using Group = core::CoreAuthModelGroup;
using T = core::TriggerValueType;

// The registrations go through static functions of WorkflowManager, so they happen as a side
// effect of constructing the module, and constructing a second instance would run them again.
BrinvaleModule::BrinvaleModule()
{
    // The SMS action is filed under the SMS module's name, although this module registers it.
    WorkflowManager::addAction(kSmsModuleName, kActionSendSms,
                               {
                                   tv(QStringLiteral("gsmNo"), T::string, true),
                                   tv(kFieldMessage, T::string, true),
                                   tv(QStringLiteral("userId"), T::string),
                               });
    WorkflowManager::addAction(kModuleName, kActionSendApi,
                               {
                                   tv(QStringLiteral("command"), T::string, true),
                               });
    // The message uses the same key constant as the SMS action, so both name the text alike.
    // "createdAt" is the one value here typed as a date; the rest are strings.
    WorkflowManager::addEvent(kModuleName, kEventYetkiliOnayi,
                              {
                                  tv(QStringLiteral("objectId"), T::string, true),
                                  tv(QStringLiteral("type"), T::string, true),
                                  tv(kFieldMessage, T::string, true),
                                  tv(QStringLiteral("customerId"), T::string),
                                  tv(QStringLiteral("customerName"), T::string),
                                  tv(QStringLiteral("staffId"), T::string),
                                  tv(QStringLiteral("staffName"), T::string),
                                  tv(QStringLiteral("createdAt"), T::date),
                              });
}

QString BrinvaleModule::moduleName() const
{
    return kModuleName;
}

// These codes are literals, while the hide rules use constants from the headers: "updatePassword"
// here is kUpdatePassword there. Rename both together, or a rule will ask for a key that is no
// longer declared.
QList<CoreAuthModel> BrinvaleModule::authorizations() const
{
    // Fixes the group to gelismis for the keys that belong to that group alone; a key built
    // directly with CoreAuthModel gets the model's default grouping instead.
    const auto advanced = [](const char *code) {
        return CoreAuthModel(QString::fromLatin1(code), {.authGroup = Group::gelismis});
    };
    return {
        advanced("home"),
        advanced("homeContent"),
        advanced("updatePassword"),
        advanced("tumIslemler"),
        // The two legacy card keys belong to both groups of the permission editor.
        CoreAuthModel(QStringLiteral("st_user_rifd_update")),
        CoreAuthModel(QStringLiteral("st_user_rifd_destroy")),
        advanced("rfidKartHareketleri"),
        advanced("yetkiliBilgilendirmeleri"),
        advanced("oturumLoglari"),
        advanced("showAuthLog"),
        advanced("apiDokuman"),
        advanced("adminListesi"),
        advanced("personelListesi"),
        advanced("antrenorListesi"),
        advanced("kasiyerListesi"),
        advanced("apiListesi"),
        advanced("yaziciAyarlari"),
        advanced("ciktiTasarimDuzenle"),
        // The card emptying page asks for this key; declared so that it can be granted.
        advanced("rfidKartBosalt"),
    };
}

QList<core::AppModuleNavButonModel> BrinvaleModule::mainNavButonlari() const
{
    // The hide rule captures `this`, so a stored copy of the list may be used only while the
    // module object lives. The same holds for the other lists whose rules call isNotAuthorized().
    // Each getNavPage call creates a new page.
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("build"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); },
         .getNavPage = [](core::Context) -> QWidget * { return new SistemHomePage; }},
    };
}

QList<core::AppModuleTumGroupModel> BrinvaleModule::tumIslemButtonGrubu() const
{
    // The buttons below name this group through the same constant in their groupKey; a different
    // key on either side would separate them from it.
    return {{.title = kGroupAyarSistem, .key = kGroupAyarSistem}};
}

QList<core::AppModuleTumIslemButonModel> BrinvaleModule::tumIslemButtonlari() const
{
    return {
        {.groupKey = kGroupAyarSistem,
         .title = kSubeAyarlari,
         .noAppBar = true,
         .icon = QStringLiteral("call_split"),
         .builder = [](core::Context context) { return branch::createBranchSubeEditPage(context); },
         .isHide =
             [] {
                 // The page belongs to the branch module, so the rule asks for that module's edit
                 // permission rather than one of this module's keys. A true result means the
                 // permission is missing, which is why it serves directly as the hide answer.
                 return core::AccountService::yetkiHatasi(kBranchModuleName,
                                                          QString(kBranchEditPermission));
             }},
        {.groupKey = kGroupAyarSistem,
         .title = QStringLiteral("trigger_api_ayarlari"),
         .icon = QStringLiteral("settings"),
         .builder = [](core::Context) { return createTriggerApiAyarPage(); },
         .isHide = [] { return !core::AccountService::isAdmin(); }},
    };
}

QList<core::CoreNamedRouter> BrinvaleModule::namedRouterList() const
{
    // The title is translated while the list is being built, whereas the button lists pass on
    // their title keys. A list kept across a language change would therefore still hold the old
    // text.
    return {
        {.name = QStringLiteral("hesabim"),
         .title = core::Lang::txt(QStringLiteral("hesabim")),
         .icon = QStringLiteral("list"),
         .builder = [](core::Context context) { return createHesabimPage(context); }},
    };
}

QList<core::AppModuleAboneProfileButonModel> BrinvaleModule::aboneProfilButtonlari() const
{
    // The password and card rules ignore the member and depend only on the signed-in user, so they
    // answer the same for each profile. The card tab asks for the update key alone; the destroy
    // key plays no part in showing it.
    return {
        {.key = kProfilePassword,
         .title = kProfilePassword,
         .icon = QStringLiteral("password"),
         .builder =
             [](core::Context context, const core::ServerRecord &user) {
                 return createUserSifreTab(context, user);
             },
         .isHide = [this](const core::ServerRecord &) { return isNotAuthorized(kUpdatePassword); }},
        {.key = kProfileRfid,
         .title = kProfileRfid,
         .icon = QStringLiteral("credit_card"),
         .builder = [](core::Context context,
                       const core::ServerRecord &user) { return createUserRfidTab(context, user); },
         .isHide = [this](const core::ServerRecord &) { return isNotAuthorized(kRfidUpdate); }},
        {.key = kProfileYetki,
         .title = kProfileYetki,
         .icon = QStringLiteral("lock_outline"),
         .builder =
             [](core::Context context, const core::ServerRecord &user) {
                 return createUserYetkiTab(context, user, false);
             },
         // Only administrators grant permissions, and only to people, not companies.
         .isHide =
             [](const core::ServerRecord &user) {
                 // A record without "isCompany" counts as a person. For an administrator the tab
                 // is thus shown on such a record and hidden where the value is true; for others
                 // it is hidden either way.
                 return user.get(QStringLiteral("isCompany")).toBool(false) ||
                        !core::AccountService::isAdmin();
             }},
    };
}

QList<core::WebViewRouter> BrinvaleModule::webViewRouters() const
{
    // Captures nothing, so the two permission routes can share it by copy.
    const auto notAdmin = [] { return !core::AccountService::isAdmin(); };
    return {
        {.page = kWebViewUserYetki,
         .isHide = notAdmin,
         .builder =
             [](core::Context context, const QVariantMap &args) {
                 // The inner lambda adapts the tab function to the one-argument form that
                 // forWebViewUser() calls. It runs before the builder returns, with `context`
                 // copied into it.
                 return forWebViewUser(args, [context](const core::ServerRecord &user) {
                     return createUserYetkiTab(context, user, false);
                 });
             }},
        {.page = kWebViewUserYetkiV1,
         .isHide = notAdmin,
         .builder =
             [](core::Context context, const QVariantMap &args) {
                 return forWebViewUser(args, [context](const core::ServerRecord &user) {
                     // The final argument is the only difference from the route above: true here,
                     // false there and in the profile button.
                     return createUserYetkiTab(context, user, true);
                 });
             }},
        {.page = kWebViewUserRfid,
         .isHide = [this] { return isNotAuthorized(kRfidUpdate); },
         .builder =
             [](core::Context context, const QVariantMap &args) {
                 return forWebViewUser(args, [context](const core::ServerRecord &user) {
                     return createUserRfidTab(context, user);
                 });
             }},
        {.page = kWebViewUserSifre,
         .isHide = [this] { return isNotAuthorized(kUpdatePassword); },
         .builder =
             [](core::Context context, const QVariantMap &args) {
                 return forWebViewUser(args, [context](const core::ServerRecord &user) {
                     return createUserSifreTab(context, user);
                 });
             }},
        {.page = kWebViewAdminDogrula,
         .builder = [](core::Context, const QVariantMap &) -> QWidget * {
             // This page and the next ignore the argument map, so they open without a "user" entry
             // and never show the no-member notice.
             return new shell::AdminValidate(true);
         }},
        {.page = kWebViewSifreUnuttum,
         .builder = [](core::Context, const QVariantMap &) -> QWidget * {
             return new shell::SifremiUnuttumPage(true);
         }},
    };
}

QList<core::AppModuleAppBarButonModel> BrinvaleModule::appBarItems() const
{
    QList<core::AppModuleAppBarButonModel> items;
    // The language count is read when the list is built, not through a hide rule. With one
    // language the switcher is missing from the list altogether, and languages added later show up
    // only after a new call.
    if (core::AppContext::instance().langList.size() >= 2)
        items.append({.key = kAppBarLanguage, .builder = [](core::Context context) -> QWidget * {
                          return new LanguageSwitcher(context);
                      }});
    // The template switcher is always in the list, and its rule counts the themes each time it is
    // asked: one theme hides it, two show it. It is appended second, so it follows the language
    // switcher when both are present.
    items.append(
        {.key = kAppBarTemplate,
         .builder = [](core::Context context) -> QWidget * {
             return new TemplateSwitcher(context);
         },
         .isHide = [] { return tmpl::ThemeManager::instance().availableThemes().size() < 2; }});
    return items;
}

QList<core::ValueKeys> BrinvaleModule::valueKeyTables() const
{
    // Passes on the tables of the yazici code unchanged, so a key added there needs no edit here.
    return yaziciValueKeyTables();
}

} // namespace brinvale
