/*
 * Declares to the application what the finance module offers: its workflow triggers, permissions,
 * navigation entry, operation buttons, named routes, settings page, web-view pages and member
 * profile buttons. The constructor registers the triggers and links the page factories, and the
 * remaining methods build lists of models on request. Buttons and routes come from two constant
 * tables, whose keys regPageBuilder turns into page builders. Pages are created when a builder
 * runs, not when a list is built. Visibility is likewise decided late, by isHide callbacks that
 * capture this, so the module object must outlive the models it hands out.
 */
#include "module/finans/finans_module.h"

#include "core/i18n/lang.h"
#include "core/module/workflow_manager.h"
#include "module/finans/finans_constants.h"
#include "module/finans/model/collection_rules.h"
#include "module/finans/view/page/finans_home_page.h"
#include "module/finans/view/page/finans_page_links.h"
#include "module/finans/view/page/gelir_gider_ekle_page.h"
#include "module/finans/view/page/taksit_detail_page.h"
#include "module/finans/view/profile/user_hesap_full_dokum.h"
#include "module/finans/view/profile/user_sanal_cuzdan_extre.h"
#include "module/finans/view/setting/finans_settings_section.h"

#include <array>

namespace finans {

using core::Lang;
using core::TriggerValue;
using core::tv;
using core::WorkflowManager;
using core::WorkflowPayload;
using T = core::TriggerValueType;

namespace {

// Icon names that the boolean flags in the tables below stand for. The operation buttons use the
// list icon or none, while a route has one of the two.
const QString kRegListIcon = QStringLiteral("list");
const QString kRegBanknoteIcon = QStringLiteral("payments");

// One page of the all-operations group: its key (also its label key), the permission that shows
// it, whether its button carries the list icon and whether the page brings its own app bar.
struct RegFinansButton
{
    // Plain character pointers let the table be constexpr, which QString members would not. The
    // text is read with fromLatin1, so keys must stay within Latin-1.
    const char *key;
    // Compared by text at run time. A misspelling here compiles and gives a button guarded by a
    // permission that is not declared.
    const char *permission;
    // False leaves the icon unset instead of choosing another one.
    bool listIcon;
    // Passed both to the button model and to the page builder, so frame and page agree on who
    // draws the bar. For "excel_bakiye_ekle" it is false: the frame keeps its bar and the page is
    // built without one.
    bool noAppBar;
};

// The all-operations buttons in their order. "hesapDokum", "excelBakiyeEkle" and
// "excelSanalKrediEkle" are not declared keys: only administrators, managers and "finans-full"
// pass them.
constexpr std::array<RegFinansButton, 27> kRegButtons{{
    {"kasalar", "kasalar", false, true},
    {"bankalar", "bankalar", false, true},
    {"payment_types", "odemeTipDuzenle", false, true},
    {"para_birimleri", "paraBirimDuzenleme", false, true},
    {"excel_bakiye_ekle", "excelBakiyeEkle", false, false},
    {"excel_sanal_kredi_ekle", "excelSanalKrediEkle", false, false},
    {"satislar", "satislar", true, true},
    {"masraflar_raporu", "masraflar", true, true},
    {"gelir_ekle", "st_add_payment", false, true},
    {"gider_ekle", "st_add_payment", false, true},
    {"gelir_gider", "st_kasa_gelir_gider", true, true},
    {"hesap_dokum", "hesapDokum", true, true},
    {"kasa_hareketleri_rapor", "kasaHareketleri", true, true},
    {"banka_hareketleri_rapor", "bankaHareketleri", true, true},
    {"borclu_hesaplar", "st_borclu_hesaplar_rapor", true, true},
    {"alacakli_hesaplar", "alacakliHesaplar", true, true},
    {"vadeli_alacaklar", "st_vadeli_alacaklar", true, true},
    {"vadesi_gecen_vadeli_alacaklar", "st_vadeli_alacaklar", true, true},
    {"borclandir_alacaklandir_hareketleri", "borclandirAlacaklandirHareketler", true, true},
    {"iptal_siparisler", "iptalSiparislerGoruntule", true, true},
    {"iptal_gelir_gider", "iptalGelirGiderGoruntule", true, true},
    {"odeme_tarihi_farkli_olanlar", "tarihFarkiOlanlar", true, true},
    {"banka_hesap_durumlari", "bankalar", true, true},
    {"kasa_durumlari", "kasaDurumlari", true, true},
    {"sanal_cuzdan_hareketleri", "cuzdanHareketleri", true, true},
    {"sanal_cuzdan_artilar", "cuzdanArtilar", true, true},
    {"sanal_cuzdan_eksiler", "cuzdanEksiler", true, true},
}};

// One named route: its name, title key, icon and the permission that finds it.
struct RegFinansRoute
{
    // Serves as the route's name and as the key regPageBuilder looks up, so renaming a route also
    // changes which page it asks for.
    const char *name;
    // Kept apart from the name because they can differ: "masraflar_raporu" is titled with
    // "alim_rapor".
    const char *titleKey;
    // True picks the banknote icon, false the list icon.
    bool banknote;
    // Repeats the permission of the button with the same key. The two tables are independent, so a
    // change in one must be made in the other, or a page hidden in one place stays reachable in
    // the other.
    const char *permission;
};

// Holds the keys of the button table except the two Excel pages, hence 25 rows against 27. The
// size is written by hand in both tables: a row too many fails to compile, but a row too few
// leaves a trailing entry of null pointers, which would become a route with an empty name. Adjust
// the number together with the rows.
constexpr std::array<RegFinansRoute, 25> kRegRoutes{{
    {"satislar", "satislar", false, "satislar"},
    {"masraflar_raporu", "alim_rapor", true, "masraflar"},
    {"gelir_ekle", "gelir_ekle", true, "st_add_payment"},
    {"gider_ekle", "gider_ekle", true, "st_add_payment"},
    {"gelir_gider", "gelir_gider", false, "st_kasa_gelir_gider"},
    {"hesap_dokum", "hesap_dokum", false, "hesapDokum"},
    {"kasa_hareketleri_rapor", "kasa_hareketleri_rapor", false, "kasaHareketleri"},
    {"banka_hareketleri_rapor", "banka_hareketleri_rapor", false, "bankaHareketleri"},
    {"borclu_hesaplar", "borclu_hesaplar", false, "st_borclu_hesaplar_rapor"},
    {"alacakli_hesaplar", "alacakli_hesaplar", false, "alacakliHesaplar"},
    {"vadeli_alacaklar", "vadeli_alacaklar", false, "st_vadeli_alacaklar"},
    {"vadesi_gecen_vadeli_alacaklar", "vadesi_gecen_vadeli_alacaklar", false,
     "st_vadeli_alacaklar"},
    {"borclandir_alacaklandir_hareketleri", "borclandir_alacaklandir_hareketleri", false,
     "borclandirAlacaklandirHareketler"},
    {"iptal_siparisler", "iptal_siparisler", false, "iptalSiparislerGoruntule"},
    {"iptal_gelir_gider", "iptal_gelir_gider", false, "iptalGelirGiderGoruntule"},
    {"odeme_tarihi_farkli_olanlar", "odeme_tarihi_farkli_olanlar", false, "tarihFarkiOlanlar"},
    {"banka_hesap_durumlari", "banka_hesap_durumlari", false, "bankalar"},
    {"kasa_durumlari", "kasa_durumlari", false, "kasaDurumlari"},
    {"sanal_cuzdan_hareketleri", "sanal_cuzdan_hareketleri", false, "cuzdanHareketleri"},
    {"sanal_cuzdan_artilar", "sanal_cuzdan_artilar", false, "cuzdanArtilar"},
    {"sanal_cuzdan_eksiler", "sanal_cuzdan_eksiler", false, "cuzdanEksiler"},
    {"kasalar", "kasalar", false, "kasalar"},
    {"bankalar", "bankalar", false, "bankalar"},
    {"payment_types", "payment_types", false, "odemeTipDuzenle"},
    {"para_birimleri", "para_birimleri", false, "paraBirimDuzenleme"},
}};

// The page behind a button or route key. The income and expense entries go through the module's
// factory; every other key through createFinansPage.
core::PageBuilder regPageBuilder(const QString &key, bool ownAppBar)
{
    // These two keys share one page that differs by type, so the key is translated into an enum
    // before the closure is made.
    if (key == u"gelir_ekle" || key == u"gider_ekle") {
        // The outer condition admits two keys only, so whatever is not "gelir_ekle" is
        // "gider_ekle" here.
        const GelirGiderType type =
            key == u"gelir_ekle" ? GelirGiderType::gelir : GelirGiderType::gider;
        // Captures by value because the builder runs long after this function has returned.
        return
            [type, ownAppBar](core::Context) { return createGelirGiderEklePage(type, ownAppBar); };
    }
    // The key is a reference parameter, and the closure keeps its own copy. An unknown key is not
    // caught here; it reaches createFinansPage when the page is opened.
    return [key, ownAppBar](core::Context) { return createFinansPage(key, ownAppBar); };
}

} // namespace

// Does its registration as a side effect of construction, so the links, the factory and the
// triggers are in place before any of the list methods can be called on the object.
FinansModule::FinansModule()
{
    installFinansPageLinks();
    gelirGiderPageFactory = &buildGelirGiderEklePage;
    // The member's contact values are named "customerNameSurname", "customerGsmNo" and
    // "customerEmail" here, not by the shared field constants the other triggers use, so a text
    // written for one trigger does not fit another unchanged. "direction" is spelled out as a
    // TriggerValue because it also carries a hint.
    WorkflowManager::addEvent(kModuleName, kEventAddPayment,
                              {
                                  tv(QStringLiteral("objectId"), T::string, true),
                                  tv(QStringLiteral("branchId"), T::string, true),
                                  tv(kFieldUserId, T::string, true),
                                  TriggerValue{.required = true,
                                               .key = QStringLiteral("direction"),
                                               .type = T::string,
                                               .hint = QStringLiteral(" in / out")},
                                  tv(QStringLiteral("createdUserId"), T::string),
                                  tv(QStringLiteral("description"), T::string),
                                  tv(kFieldAmount, T::number, true),
                                  tv(QStringLiteral("createdAt"), T::date),
                                  tv(QStringLiteral("date"), T::date),
                                  tv(QStringLiteral("customerNameSurname"), T::string),
                                  tv(kFieldBranchName, T::string),
                                  tv(QStringLiteral("createdUserName"), T::string),
                                  tv(QStringLiteral("customerGsmNo"), T::string),
                                  tv(QStringLiteral("customerEmail"), T::string),
                              });
    // A scheduled trigger takes two lists: first the payload, here "balance_limit", then the
    // values it yields for each use. Swapping their meaning would not match the element types.
    WorkflowManager::addCrone(kModuleName, kCronBorcHatirlatma,
                              {
                                  WorkflowPayload{QStringLiteral("balance_limit"), true},
                              },
                              {
                                  tv(kFieldUserId, T::string, true),
                                  tv(kFieldBranchName, T::string),
                                  tv(kFieldAmount, T::number, true),
                                  tv(kFieldNameSurname, T::string),
                                  tv(kFieldGsmNo, T::string),
                                  tv(kFieldEmail, T::string),
                              });
    // The payload list is empty, so this schedule has no setting of its own. Its values are those
    // of the debt reminder plus "sicilNo".
    WorkflowManager::addCrone(kModuleName, kCronTahakkukSorgula, {},
                              {
                                  tv(kFieldUserId, T::string, true),
                                  tv(kFieldBranchName, T::string),
                                  tv(kFieldAmount, T::number, true),
                                  tv(kFieldNameSurname, T::string),
                                  tv(kFieldGsmNo, T::string),
                                  tv(kFieldEmail, T::string),
                                  tv(QStringLiteral("sicilNo"), T::string, true),
                              });
    // The amount is called "price" in this event, not kFieldAmount. The outcome travels with it:
    // "tamamlandi" is a boolean and "hataMesaji" a text, so a workflow can read both from the same
    // event.
    WorkflowManager::addEvent(kModuleName, kEventTahakkukGonder,
                              {
                                  tv(kFieldUserId, T::string, true),
                                  tv(kFieldNameSurname, T::string),
                                  tv(kFieldGsmNo, T::string),
                                  tv(kFieldEmail, T::string),
                                  tv(QStringLiteral("tcKimlikNo"), T::string),
                                  tv(QStringLiteral("birthday"), T::string),
                                  tv(QStringLiteral("aciklama"), T::string),
                                  tv(QStringLiteral("price"), T::number),
                                  tv(QStringLiteral("paymentKey"), T::string),
                                  tv(QStringLiteral("tahakkukTurID"), T::string),
                                  tv(QStringLiteral("tamamlandi"), T::boolean),
                                  tv(QStringLiteral("tahakkukId"), T::string),
                                  tv(QStringLiteral("hataMesaji"), T::string),
                              });
}

// Returns the constant the constructor registers the triggers under. Both must stay the same text,
// or triggers and module would be filed under different names.
QString FinansModule::moduleName() const
{
    return kModuleName;
}

// Declares the keys that the isHide callbacks in this class ask about. The link is by text alone:
// renaming "kasaHareketleri" here without changing the button and route tables leaves both asking
// for an undeclared key.
QList<core::CoreAuthModel> FinansModule::authorizations() const
{
    using Auth = core::CoreAuthModel;
    using Group = core::CoreAuthModelGroup;
    // Sets the group only, so the icon keeps its default.
    const Auth::Options advanced{.authGroup = Group::gelismis};
    // Sets the warning icon and its type but leaves the group at its default. It marks entries
    // such as "st_remove_payment".
    const Auth::Options danger{.icon = QStringLiteral("warning"),
                               .iconType = core::CoreAuthIconType::danger};
    // Combines both settings, since an entry takes a single Options value.
    const Auth::Options advancedDanger{.icon = QStringLiteral("warning"),
                                       .authGroup = Group::gelismis,
                                       .iconType = core::CoreAuthIconType::danger};
    // kAddPaymentPermission appears here as a constant while the tables spell "st_add_payment"
    // out, so changing the constant alone would separate the declaration from the checks.
    return {
        Auth(kHomePermission),
        Auth(kHomeContentPermission),
        Auth(QStringLiteral("st_profile_report_page")),
        Auth(QStringLiteral("profilFinansOzet")),
        Auth(QStringLiteral("tarihDuzenler"), advancedDanger),
        Auth(kAddPaymentPermission),
        Auth(QStringLiteral("editPayment"), danger),
        Auth(QStringLiteral("st_remove_payment"), danger),
        Auth(QStringLiteral("showPaymentInfo")),
        Auth(QStringLiteral("baslangicBakiyeDegistir"), advanced),
        Auth(QStringLiteral("profilVadelerGoruntule")),
        Auth(QStringLiteral("st_cretate_order_taksit")),
        Auth(QStringLiteral("st_cancel_order_taksit"), danger),
        Auth(QStringLiteral("editTaksit")),
        Auth(QStringLiteral("st_cuzdan_page")),
        Auth(QStringLiteral("sanalCuzdanKrediYukle")),
        Auth(QStringLiteral("sanalCuzdanKrediDusur")),
        Auth(QStringLiteral("cuzdanArtilar"), advanced),
        Auth(QStringLiteral("cuzdanEksiler"), advanced),
        Auth(QStringLiteral("cuzdanHareketleri"), advanced),
        Auth(QStringLiteral("st_kasa_gelir_gider")),
        Auth(QStringLiteral("st_vadeli_alacaklar")),
        Auth(QStringLiteral("st_borclu_hesaplar_rapor")),
        Auth(QStringLiteral("alacakliHesaplar")),
        Auth(QStringLiteral("masraflar")),
        Auth(QStringLiteral("iptalSiparislerGoruntule"), advanced),
        Auth(QStringLiteral("iptalGelirGiderGoruntule"), advanced),
        Auth(QStringLiteral("borclandirAlacaklandirHareketler"), advanced),
        Auth(QStringLiteral("tarihFarkiOlanlar"), advanced),
        Auth(QStringLiteral("odemeTipDuzenle"), advanced),
        Auth(QStringLiteral("paraBirimDuzenleme"), advanced),
        Auth(QStringLiteral("kasalar"), advanced),
        Auth(QStringLiteral("kasaHareketleri"), advanced),
        Auth(QStringLiteral("kasaDurumlari"), advanced),
        Auth(QStringLiteral("kasaDuzenleme"), advanced),
        Auth(QStringLiteral("bankalar"), advanced),
        Auth(QStringLiteral("bankaHareketleri"), advanced),
        Auth(QStringLiteral("bankaDuzenleme"), advanced),
        Auth(QStringLiteral("borclandirAlacaklandir"), advanced),
        Auth(QStringLiteral("sanalCuzdanHediyeKredi"), advanced),
        Auth(QStringLiteral("satislar")),
    };
}

// The navigation key is "finansal", which differs from the module name "finans". The home page is
// created without a parent, so whoever calls getNavPage has to take it over.
QList<core::AppModuleNavButonModel> FinansModule::mainNavButonlari() const
{
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("pie_chart"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); },
         .getNavPage = [](core::Context) { return new FinansHomePage; }},
    };
}

// The key returned here must equal the groupKey set on each operation button, which is why both
// use kGroupKey.
QList<core::AppModuleTumGroupModel> FinansModule::tumIslemButtonGrubu() const
{
    // The title is the bare key: the all-operations page translates it.
    return {{.title = kGroupKey, .key = kGroupKey}};
}

// Produces one model per table row, in table order, and filters nothing: a button the user may not
// open is still in the list and hides itself through isHide.
QList<core::AppModuleTumIslemButonModel> FinansModule::tumIslemButtonlari() const
{
    QList<core::AppModuleTumIslemButonModel> buttons;
    buttons.reserve(qsizetype(kRegButtons.size()));
    for (const RegFinansButton &button : kRegButtons) {
        // Also used as the title, in its untranslated form.
        const QString key = QString::fromLatin1(button.key);
        const QString permission = QString::fromLatin1(button.permission);
        // The row for "satislar" gives a button with that title, the list icon and no frame bar,
        // whose page is built with its own. The permission is copied into the callback because the
        // loop variable is gone by the time it runs.
        buttons.append(
            {.groupKey = kGroupKey,
             .title = key,
             .noAppBar = button.noAppBar,
             .icon = button.listIcon ? std::optional<core::IconName>(kRegListIcon) : std::nullopt,
             .builder = regPageBuilder(key, button.noAppBar),
             .isHide = [this, permission] { return isNotAuthorized(permission); }});
    }
    return buttons;
}

QList<core::ValueKeys> FinansModule::valueKeyTables() const
{
    return {paymentSourceKeys()};
}

// Lists the same pages as the buttons under names, with hidden ones included and guarded by
// isHide. Unlike the button titles, the titles are translated while the list is built, so a list
// already handed out keeps its texts if the language changes later.
QList<core::CoreNamedRouter> FinansModule::namedRouterList() const
{
    QList<core::CoreNamedRouter> routes;
    routes.reserve(qsizetype(kRegRoutes.size()));
    for (const RegFinansRoute &route : kRegRoutes) {
        // Passed to regPageBuilder as well, always with true, so even a page whose button could
        // keep the frame's bar would have to bring its own as a route.
        const QString name = QString::fromLatin1(route.name);
        const QString permission = QString::fromLatin1(route.permission);
        // Every route opens without the frame's app bar: its page brings its own.
        routes.append({.name = name,
                       .title = Lang::txt(QString::fromLatin1(route.titleKey)),
                       .icon = route.banknote ? kRegBanknoteIcon : kRegListIcon,
                       .builder = regPageBuilder(name, true),
                       .isHide = [this, permission] { return isNotAuthorized(permission); },
                       .noAppBar = true});
    }
    return routes;
}

QList<core::SystemConfigPageModel> FinansModule::sistemAyarSayfasi() const
{
    QList<core::SystemConfigPageModel> pages;
    // The finance settings section (accrual service) is appended here.
    pages.append(finansSystemConfigPage());
    return pages;
}

// The web-view pages: the member's statement ("user": the member record), a payment
// ("paymentId") and an instalment ("taksitId"), each without the frame's bar.
QList<core::WebViewRouter> FinansModule::webViewRouters() const
{
    // Parameters are read when the page opens. A missing key yields an invalid QVariant, which
    // toMap and toString turn into an empty map or an empty text, so the page functions are still
    // called and receive an empty record or id.
    return {
        {.page = QStringLiteral("userfinans"),
         .builder =
             [](core::Context, const QVariantMap &params) {
                 // The record arrives as a nested variant map and is converted to JSON first,
                 // because ServerRecord is built from a JSON object. The profile button "finans"
                 // opens the same page with a record it already has.
                 return createHesapExtresiPage(
                     core::ServerRecord::fromJson(
                         QJsonObject::fromVariantMap(params.value(QStringLiteral("user")).toMap())),
                     linkedStatementOpeners());
             }},
        {.page = QStringLiteral("tahsilatgoruntule"),
         .builder =
             [](core::Context, const QVariantMap &params) {
                 // toString also accepts a numeric id, so 42 arrives as "42".
                 return createPaymentDetailPage(
                     params.value(QStringLiteral("paymentId")).toString(), true,
                     linkedPaymentOpeners());
             }},
        {.page = QStringLiteral("taksitgoruntule"),
         .builder =
             [](core::Context, const QVariantMap &params) {
                 return createTaksitEditPage(params.value(QStringLiteral("taksitId")).toString(),
                                             true);
             }},
    };
}

// Each button receives the member it was opened for through its builder, so the list itself does
// not depend on a member.
QList<core::AppModuleAboneProfileButonModel> FinansModule::aboneProfilButtonlari() const
{
    // Local helper that fills the fields the entries share. It is used only during this call, but
    // the isHide callback it creates lives on in the model with its own copy of the permission
    // text.
    const auto button = [this](const char *key, const char *icon, const char *permission,
                               core::MemberPageBuilder builder) {
        const QString title = QString::fromLatin1(key);
        // The key doubles as the title, untranslated as with the operation buttons.
        return core::AppModuleAboneProfileButonModel{
            .key = title,
            .title = title,
            .icon = QString::fromLatin1(icon),
            .builder = std::move(builder),
            .isHide = [this, code = QString::fromLatin1(permission)](const core::ServerRecord &) {
                // The member record is ignored, so visibility depends on the user's permission and
                // is the same for every member.
                return isNotAuthorized(code);
            }};
    };
    // The first two entries share "st_profile_report_page" and therefore appear and vanish
    // together, while the wallet statement has a permission of its own.
    return {
        button("finans", "bar_chart", "st_profile_report_page",
               [](core::Context, const core::ServerRecord &member) -> QWidget * {
                   // linkedStatementOpeners() is evaluated when the button is used, not when this
                   // list is built.
                   return createHesapExtresiPage(member, linkedStatementOpeners());
               }),
        button("finan_hesap_dokum", "format_indent_increase", "st_profile_report_page",
               [](core::Context, const core::ServerRecord &member) -> QWidget * {
                   return createUserHesapFullDokum(member);
               }),
        button("finans_sanal_cuzdan_extre", "credit_card", "st_cuzdan_page",
               [](core::Context, const core::ServerRecord &member) -> QWidget * {
                   return createUserSanalCuzdanExtre(member);
               }),
    };
}

} // namespace finans
