/*
 * Registers the customers module with the application: its permissions, navigation entry,
 * all-operations buttons, named routes, profile buttons, web view pages, dynamic functions and
 * workflow triggers. One table, regCustomerPages, feeds both the buttons and the routes, so a
 * page's permission and builder are the same in both places. The list methods build descriptions
 * only; pages are created when a builder runs, and permissions are asked when an isHide function
 * is called. The constructor sets the two page factories and registers the triggers.
 */
#include "module/musteri/musteri_module.h"

#include "core/i18n/lang.h"
#include "core/module/workflow_manager.h"
#include "core/session/account_model.h"
#include "module/musteri/musteri_constants.h"
#include "module/musteri/public/customer_entry_pages.h"
#include "module/musteri/public/lookup_lists.h"
#include "module/musteri/view/page/customer_pages.h"
#include "module/musteri/view/page/musteri_home_page.h"
#include "module/musteri/view/profile/member_delete_page.h"
#include "module/musteri/view/profile/member_warning_page.h"
#include "module/musteri/view/report/customer_list_page.h"
#include "page/page_shell.h"
#include "page/record_list/record_list_page.h"
#include "template/theme/s_alert.h"
#include "widget/container/containers.h"

#include <QVBoxLayout>
#include <array>

namespace musteri {

using core::Lang;
using core::tv;
using core::WorkflowManager;
using T = core::TriggerValueType;

namespace {

using Group = core::CoreAuthModelGroup;

// Key and title of the one all-operations group, and the groupKey of each button; the two uses
// must stay equal for the buttons to belong to the group.
const QString kRegGroupKey = QStringLiteral("ayar_musteri");
const QString kRegListIcon = QStringLiteral("format_list_bulleted");
const QString kRegAddIcon = QStringLiteral("add");
const QString kRegGearIcon = QStringLiteral("settings");
// This name and the next are both the key and the title of their profile button.
const QString kRegProfileWarning = QStringLiteral("uyari_guncelle");
const QString kRegProfileDelete = QStringLiteral("abone_sil");

// The record flags of staff accounts: such a record is never deleted from the member profile.
constexpr std::array<const char *, 5> kRegStaffFlags{"isAdmin", "isStaff", "isCoach", "isTemsilci",
                                                     "isDietician"};

// One page of the all-operations group and of the named routes: its key (also its label key and
// route name), the permission that shows it, whether it brings its own app bar, its page, and
// whether its all-operations button carries the settings gear.
struct RegCustomerPage
{
    // Points at a string literal, so it stays valid after the list holding it is gone. The same
    // spelling must stand in kRegRouteOrder for the page to get a route.
    const char *key;
    const char *permission;
    bool noAppBar;
    core::PageBuilder builder;
    bool gear = false;
};

core::PageBuilder regListPage(CustomerListKind kind)
{
    // The kind is captured by value because the builder runs long after this call has returned.
    return [kind](core::Context) { return createCustomerListPage(kind); };
}

// Every page of the group, in the order of the all-operations page.
QList<RegCustomerPage> regCustomerPages()
{
    // Builds a fresh list on each call. "kayit_tarihine_gore" and "tum_musteriler" share the
    // permission "st_tum_aboneler", so they show and hide together. The three pages with the gear
    // are the ones left out of the named routes. The permissions are written out here, so changing
    // a code in musteri_constants.h means changing it here too.
    return {
        {"yeni_musteri", "st_user_add", false,
         [](core::Context context) { return createMusteriOlusturPage(context); }},
        {"a_z_musteriler", "azmusteriler", true, regListPage(CustomerListKind::AZ)},
        {"mesleklerden_musteriler", "mesleklerMusteriler", true,
         regListPage(CustomerListKind::Meslekler)},
        {"dogum_tarihine_gore", "dogumtarihindenMusteriler", true,
         regListPage(CustomerListKind::DogumTarihi)},
        {"kayit_tarihine_gore", "st_tum_aboneler", true,
         regListPage(CustomerListKind::KayitTarihi)},
        {"tum_musteriler", "st_tum_aboneler", true, regListPage(CustomerListKind::Tumu)},
        {"potansiyel_musteriler", "potansiyelMusteriler", true,
         regListPage(CustomerListKind::Potansiyel)},
        {"silinen_musteriler", "silinenMusteriler", true, regListPage(CustomerListKind::Silinen)},
        {"kangrubundan_musteriler", "kanGrubundanMusteriler", true,
         regListPage(CustomerListKind::KanGrubu)},
        {"rfid_kart_kullanicilari", "rfidKartKullanicilari", true,
         regListPage(CustomerListKind::RfidKart)},
        {"mobil_tanimli_kullanicilari", "mobilTanimliKullanicilar", true,
         regListPage(CustomerListKind::MobilTanimli)},
        {"gruplardan_musteriler", "gruplarMusteriler", true,
         regListPage(CustomerListKind::Gruplardan)},
        {"musteri_gruplari", "grupEkleGuncelleSil", true,
         [](core::Context) -> QWidget * { return createMusteriGruplariPage(); }, true},
        {"meslekler", "meslekEkleGuncelleSil", true,
         [](core::Context) -> QWidget * { return createMusteriMesleklerPage(); }, true},
        {"musteri_kayit_ayari", "musteriKayitAyari", false,
         [](core::Context) { return createCustomerFieldsManagementPage(); }, true},
    };
}

// The pages that have a named route, in the routes' order.
constexpr std::array<const char *, 12> kRegRouteOrder{
    "yeni_musteri",
    "a_z_musteriler",
    "mesleklerden_musteriler",
    "gruplardan_musteriler",
    "dogum_tarihine_gore",
    "kayit_tarihine_gore",
    "tum_musteriler",
    "potansiyel_musteriler",
    "silinen_musteriler",
    "kangrubundan_musteriler",
    "rfid_kart_kullanicilari",
    "mobil_tanimli_kullanicilari",
};

bool regIsStaffRecord(const core::ServerRecord &member)
{
    // One true flag is enough: a record with only "isCoach" set counts as staff.
    for (const char *flag : kRegStaffFlags) {
        if (member.get(QLatin1String(flag)).toBool())
            return true;
    }
    return false;
}

// The page of "abone_sil": staff accounts get only the notice that they are not deleted here.
QWidget *regDeletePage(const core::ServerRecord &member)
{
    // The test sits in the page and not in the button's isHide, so a user with the permission
    // still sees the button on a coach's profile and gets the notice on opening it.
    if (!regIsStaffRecord(member))
        return new UserProfileDelete(member);
    auto *alert = new tmpl::SAlert(Lang::txt(QStringLiteral("yetkililer_silinemez")),
                                   tmpl::AlertType::warning);
    alert->setObjectName(QStringLiteral("staffNotDeleted"));
    // No fixed width: the panel takes the whole width of the profile's content area.
    auto *panel = new widget::SContentPrimaryContainer(alert);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Created without a parent, so whoever calls the builder takes it over. The layout gives the
    // panel to this page, and the stretch after it keeps the panel at the top.
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->addWidget(panel);
    column->addStretch(1);
    return page;
}

// The dynamic functions are plain coroutines: a capturing lambda's captures would die with the
// lambda while its coroutine still waits for the page.
QCoro::Task<QVariant> regOpenNewCustomer(core::Context context, QString title, bool isCrm)
{
    // The parameters are taken by value, so the coroutine's frame holds its own copies across the
    // wait; references to a caller's variables could dangle by the time it resumes. The literal
    // true asks the page to hand back a result, which is awaited below.
    QWidget *page = createMusteriOlusturPage(context, true, isCrm);
    auto opened =
        core::Manager::openExtrenalPage(page, context, {.title = title, .noAppBar = false});
    // The create reply's result object after a save; nothing when the page was left without one.
    QVariant result = co_await std::move(opened);
    co_return result;
}

QCoro::Task<QVariant> regYeniMusteri(core::Context context, QVariantMap arguments)
{
    // A missing title converts to an empty text, so both a missing and an empty one lead to the
    // default below.
    QString title = arguments.value(QStringLiteral("title")).toString();
    if (title.isEmpty())
        title = Lang::txt(QStringLiteral("yeni_cari_hesap"));
    auto opened = regOpenNewCustomer(context, title, false);
    QVariant result = co_await std::move(opened);
    co_return result;
}

QCoro::Task<QVariant> regYeniCrmPotansiyel(core::Context context, QVariantMap)
{
    // The argument map is left unnamed and unread: this function's title is fixed, unlike that of
    // regYeniMusteri.
    auto opened =
        regOpenNewCustomer(context, Lang::txt(QStringLiteral("yeni_potansiyel_musteri")), true);
    QVariant result = co_await std::move(opened);
    co_return result;
}

} // namespace

// The two default factories capture nothing, so copies of them do not depend on this object's
// lifetime. Both ignore the context they are given.
MusteriModule::MusteriModule()
    : newCustomerPageFactory([](core::Context, bool returnResult, bool isCrm) {
        return createYeniMusteri(returnResult, isCrm);
    })
    , editCustomerPageFactory(
          [](core::Context, const QString &userId) { return createMusteriDuzenle(userId); })
{
    // The value names and types declared here are what a workflow can refer to, so whoever raises
    // the event has to send the same names. Beyond the four shared member fields it carries who
    // created the record and the date.
    WorkflowManager::addEvent(kModuleName, kEventCreateCustomer,
                              {
                                  tv(kFieldUserId, T::string),
                                  tv(kFieldNameSurname, T::string),
                                  tv(kFieldGsmNo, T::string),
                                  tv(kFieldEmail, T::string),
                                  tv(QStringLiteral("createdUserId"), T::string),
                                  tv(QStringLiteral("createdUserName"), T::string),
                                  tv(QStringLiteral("tarih"), T::date),
                              });
    // Carries the daily limit with the frequent patterns refused
    // (`CroneLimit::dailyWithRefusedList`).
    WorkflowManager::addCrone(kModuleName, kCronCustomerBirthday, {},
                              {
                                  tv(kFieldUserId, T::string),
                                  tv(QStringLiteral("age"), T::number),
                                  tv(kFieldNameSurname, T::string),
                                  tv(kFieldGsmNo, T::string),
                                  tv(kFieldEmail, T::string),
                              });
}

QString MusteriModule::moduleName() const
{
    return kModuleName;
}

QList<core::CoreAuthModel> MusteriModule::authorizations() const
{
    using Auth = core::CoreAuthModel;
    // Shared by the permissions of the advanced group. "st_user_remove" belongs to that group too
    // but spells out its own options, as it also needs an icon and the danger type.
    const Auth::Options advanced{.authGroup = Group::gelismis};
    const Auth::Options base{.extraModuleCode = QStringLiteral("brinvale")};
    // Each permission tested in this file, by the page table, the navigation entry, the profile
    // buttons or the web view pages, has its entry in this list. A new page with a new code needs
    // one here as well.
    return {
        Auth(kHomePermission),
        Auth(QStringLiteral("homeContent")),
        Auth(QStringLiteral("UserQuery"), base),
        Auth(kPermUserAdd, base),
        Auth(kPermMusteriGuncelle),
        Auth(QStringLiteral("st_user_remove"), {.icon = QStringLiteral("warning"),
                                                .authGroup = Group::gelismis,
                                                .iconType = core::CoreAuthIconType::danger}),
        Auth(QStringLiteral("st_user_update_avatar")),
        Auth(QStringLiteral("musteriUyariGuncelle")),
        Auth(QStringLiteral("st_tum_aboneler")),
        Auth(QStringLiteral("st_son30_musteri")),
        Auth(QStringLiteral("potansiyelMusteriler")),
        Auth(QStringLiteral("dogumtarihindenMusteriler"), advanced),
        Auth(QStringLiteral("azmusteriler"), advanced),
        Auth(QStringLiteral("musteriYasAraliklari"), advanced),
        Auth(QStringLiteral("mesleklerMusteriler"), advanced),
        Auth(QStringLiteral("gruplarMusteriler"), advanced),
        Auth(QStringLiteral("kanGrubundanMusteriler"), advanced),
        Auth(QStringLiteral("musteriGuncellemeLoglari"), advanced),
        Auth(QStringLiteral("rfidKartKullanicilari"), advanced),
        Auth(QStringLiteral("mobilTanimliKullanicilar"), advanced),
        Auth(QStringLiteral("silinenMusteriler"), advanced),
        Auth(kPermGrup, advanced),
        Auth(kPermMeslek, advanced),
        Auth(kPermKayitAyari, advanced),
    };
}

QList<core::AppModuleNavButonModel> MusteriModule::mainNavButonlari() const
{
    // The isHide function captures this module, as do those in the lists below, so the module must
    // outlive the returned entries. The page is created anew, without a parent, on each call of
    // getNavPage.
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("account_circle"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); },
         .getNavPage = [](core::Context) { return new MusteriHomePage; }},
    };
}

QList<core::AppModuleTumGroupModel> MusteriModule::tumIslemButtonGrubu() const
{
    return {{.title = kRegGroupKey, .key = kRegGroupKey}};
}

QList<core::AppModuleTumIslemButonModel> MusteriModule::tumIslemButtonlari() const
{
    QList<core::AppModuleTumIslemButonModel> buttons;
    for (const RegCustomerPage &page : regCustomerPages()) {
        // Made into a string of its own and captured by value below: `page` refers to an element
        // of a temporary list that is gone once the loop ends, while isHide is called later.
        const QString permission = QString::fromLatin1(page.permission);
        // The title is the page's key, not yet translated, unlike in namedRouterList. Pages
        // without the gear pass no icon at all.
        buttons.append(
            {.groupKey = kRegGroupKey,
             .title = QString::fromLatin1(page.key),
             .noAppBar = page.noAppBar,
             .icon = page.gear ? std::optional<core::IconName>(kRegGearIcon) : std::nullopt,
             .builder = page.builder,
             .isHide = [this, permission] { return isNotAuthorized(permission); }});
    }
    return buttons;
}

QList<core::CoreNamedRouter> MusteriModule::namedRouterList() const
{
    const QList<RegCustomerPage> pages = regCustomerPages();
    QList<core::CoreNamedRouter> routes;
    // The outer loop sets the order: "gruplardan_musteriler" is twelfth in the page table but
    // becomes the fourth route. A name that matches no page adds no route and raises no error, so
    // a misspelt key shows only as a missing route.
    for (const char *name : kRegRouteOrder) {
        for (const RegCustomerPage &page : pages) {
            // Compares the characters; comparing the two pointers would depend on whether equal
            // literals share one address.
            if (qstrcmp(page.key, name) != 0)
                continue;
            const QString key = QString::fromLatin1(page.key);
            const QString permission = QString::fromLatin1(page.permission);
            // The title is translated here, so the list carries the language in use when it was
            // built and has to be built again after a change of language.
            routes.append({.name = key,
                           .title = Lang::txt(key),
                           .icon = key == u"yeni_musteri" ? kRegAddIcon : kRegListIcon,
                           .builder = page.builder,
                           .isHide = [this, permission] { return isNotAuthorized(permission); },
                           .noAppBar = page.noAppBar});
        }
    }
    return routes;
}

QList<core::AppModuleAboneProfileButonModel> MusteriModule::aboneProfilButtonlari() const
{
    // Both isHide functions receive the member, but only the delete button looks at it; the
    // warning button depends on the user's permission alone.
    return {
        {.key = kRegProfileWarning,
         .title = kRegProfileWarning,
         .icon = QStringLiteral("warning_amber"),
         .builder = [](core::Context, const core::ServerRecord &member) -> QWidget * {
             return new UserUyariGuncelle(member);
         },
         .isHide =
             [this](const core::ServerRecord &) {
                 return isNotAuthorized(QStringLiteral("musteriUyariGuncelle"));
             }},
        {.key = kRegProfileDelete,
         .title = kRegProfileDelete,
         .icon = QStringLiteral("person_off"),
         .builder = [](core::Context,
                       const core::ServerRecord &member) { return regDeletePage(member); },
         .isHide =
             [this](const core::ServerRecord &member) {
                 // Only an administrator sees the button on an administrator's profile.
                 if (member.get(QStringLiteral("isAdmin")).toBool() &&
                     !core::AccountService::isAdmin())
                     return true;
                 // Reached for profiles that are not an administrator's, and for an administrator
                 // looking at one; the permission is still needed in both cases.
                 return isNotAuthorized(QStringLiteral("st_user_remove"));
             }},
    };
}

QList<core::WebViewRouter> MusteriModule::webViewRouters() const
{
    // The add page gets false where regOpenNewCustomer passes true, since nothing here waits for a
    // saved customer.
    return {
        {.page = QStringLiteral("musteriEkle"),
         .isHide = [this] { return isNotAuthorized(kPermUserAdd); },
         .builder = [](core::Context context,
                       const QVariantMap &) { return createMusteriOlusturPage(context, false); }},
        {.page = QStringLiteral("musteriGuncelle"),
         .isHide = [this] { return isNotAuthorized(kPermMusteriGuncelle); },
         // Through the module's factory, which builds `MusteriDuzenle` for the id ("" without one).
         .builder =
             [](core::Context context, const QVariantMap &arguments) {
                 return createMusteriDuzenlePage(
                     context, arguments.value(QStringLiteral("userId")).toString());
             }},
    };
}

QList<core::DynamicFunctionModel> MusteriModule::dynamicFunctions() const
{
    // Plain function pointers with no state behind them, so they can be called whatever has become
    // of this list.
    return {
        {kFnYeniMusteri, &regYeniMusteri},
        {kFnYeniCrmPotansiyel, &regYeniCrmPotansiyel},
    };
}

} // namespace musteri
