/*
 * Declares what the membership subsystem adds to the application shell: permissions, navigation,
 * routes, buttons, a sales menu entry and web-view pages. Constant tables hold the rows, and the
 * overrides turn them into shell models with callbacks that build a page or answer whether an
 * entry is hidden. The gate callbacks hold `this`, so the module object has to outlive the lists
 * it returns. The permission codes in the route and button tables are plain strings that repeat
 * codes of kRegAuths, and the compiler does not check that they match. Constructing the module
 * also registers its two workflow triggers with WorkflowManager.
 */
#include "module/abonelik/abonelik_module.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/module/auth_rows.h"
#include "core/module/workflow_manager.h"
#include "module/abonelik/abonelik_constants.h"
#include "module/abonelik/view/page/abonelik_pages.h"
#include "module/finans/public/finans_hooks.h"
#include "page/manager.h"
#include "template/icon/material_icon.h"
#include "widget/model/shared_models.h"

#include <QGuiApplication>
#include <QPointer>
#include <array>

namespace abonelik {

using core::Lang;
using core::tv;
using core::WorkflowManager;
using core::WorkflowPayload;
using T = core::TriggerValueType;

namespace {

// One permission entry: its code, whether it is an advanced one, whether it carries the warning
// triangle, and the module whose keys the permission editor shows it among (none: this one).
constexpr std::array<core::CoreAuthRow, 43> kRegAuths{{
    {QLatin1StringView("home"), false, false},
    {QLatin1StringView("homeContent"), false, false},
    {QLatin1StringView("st_paket_goruntuleme"), false, false, QLatin1StringView("brinvale")},
    {QLatin1StringView("showUserPackLog"), false, false},
    {QLatin1StringView("st_user_paket_add"), false, false, QLatin1StringView("brinvale")},
    {QLatin1StringView("st_user_paket_remove"), false, true},
    {QLatin1StringView("st_user_paket_update_price"), false, true},
    {QLatin1StringView("paket_gunu_uzerinde_satis"), false, true},
    {QLatin1StringView("packUpdateTime"), false, false},
    {QLatin1StringView("siparisTarihDuzenler"), false, false},
    {QLatin1StringView("showUserPackPrice"), false, false},
    {QLatin1StringView("packPlayPause"), false, false},
    {QLatin1StringView("dondurma"), false, false},
    {QLatin1StringView("dondurmaBoz"), false, false},
    {QLatin1StringView("dondurmaHakkiGuncelleme"), false, false},
    {QLatin1StringView("paketDevretme"), false, false},
    {QLatin1StringView("profilPaketGrubuGuncelleme"), false, false},
    {QLatin1StringView("profilPaketSeansAdediGuncelleme"), false, false},
    {QLatin1StringView("profilPaketAciklamaGuncelleme"), false, false},
    {QLatin1StringView("profilPaketAcilisFiyatiGuncelleme"), false, false},
    {QLatin1StringView("profilPaketUyeEkleme"), false, false},
    {QLatin1StringView("st_aktif_liste"), false, false},
    {QLatin1StringView("st_pasif_liste"), false, false},
    {QLatin1StringView("st_azalan_liste"), false, false},
    {QLatin1StringView("st_dondurma_liste"), false, false},
    {QLatin1StringView("paketTanimlamalari"), true, false},
    {QLatin1StringView("paketSureGuncellemeleri"), true, false},
    {QLatin1StringView("paketSeansGuncellemeleri"), true, false},
    {QLatin1StringView("dondurmaGecmisi"), true, false},
    {QLatin1StringView("dondurmaBozmaGecmisi"), true, false},
    {QLatin1StringView("paketIptalleri"), true, false},
    {QLatin1StringView("paketYenilemeleri"), true, false},
    {QLatin1StringView("tumPaketHareketleri"), true, false},
    {QLatin1StringView("paketYeniKayitlar"), true, false},
    {QLatin1StringView("paketSatislari"), false, false, QLatin1StringView("finans")},
    {QLatin1StringView("sistemSilinenGeriGetir"), true, false},
    {QLatin1StringView("sistemPaketleriDuzenleme"), true, false},
    {QLatin1StringView("sistemKategoriler"), true, false},
    {QLatin1StringView("sistemPaketKategoriDuzenleme"), true, false},
    {QLatin1StringView("sistemGruplar"), true, false},
    {QLatin1StringView("sistemPaketGruplariDuzenleme"), true, false},
    {QLatin1StringView("sistemKampanyalar"), true, false},
    {QLatin1StringView("sistemPaketKampanyalariDuzenleme"), true, false},
}};

// One named route: its name, title key (also the key of the page it opens) and gate.
struct RegAboneRoute
{
    // Differs from titleKey in two rows only: st_aktif_liste opens aktif_abonelikler, and
    // st_pasif_liste opens pasif_abonelikler.
    const char *name;
    // Used twice: translated it is the route's title, untranslated it tells createAbonelikPage
    // which page to build. Renaming a key therefore touches both.
    const char *titleKey;
    // Has to be spelt as in kRegAuths. The button of the same page in kRegButtons names the same
    // code, so a changed gate belongs in both tables.
    const char *permission;
};

// The size is written out by hand. A surplus row fails to compile, but a missing one compiles and
// leaves a last entry of null pointers, which namedRouterList would still turn into a route.
// Change the 14 together with the rows.
constexpr std::array<RegAboneRoute, 14> kRegRoutes{{
    {"paket_hareketleri", "paket_hareketleri", "tumPaketHareketleri"},
    {"yeni_kayitlar", "yeni_kayitlar", "paketYeniKayitlar"},
    {"paket_yenilemeleri", "paket_yenilemeleri", "paketYenilemeleri"},
    {"st_aktif_liste", "aktif_abonelikler", "st_aktif_liste"},
    {"st_pasif_liste", "pasif_abonelikler", "st_pasif_liste"},
    {"azalan_abonelikler", "azalan_abonelikler", "st_azalan_liste"},
    {"dondurulmus_abonelikler", "dondurulmus_abonelikler", "st_dondurma_liste"},
    {"paket_tanimlamalari", "paket_tanimlamalari", "paketTanimlamalari"},
    {"paket_sure_guncellemeleri", "paket_sure_guncellemeleri", "paketSureGuncellemeleri"},
    {"seans_hakki_guncellemeleri", "seans_hakki_guncellemeleri", "paketSeansGuncellemeleri"},
    {"paket_dondurmalari", "paket_dondurmalari", "dondurmaGecmisi"},
    {"paket_dondurma_bozmalari", "paket_dondurma_bozmalari", "dondurmaBozmaGecmisi"},
    {"paket_iptalleri", "paket_iptalleri", "paketIptalleri"},
    {"paketler_ve_ayarlari", "paketler_ve_ayarlari", "sistemPaketleriDuzenleme"},
}};

// One all-operations button: its label key (also the key of the page it opens), whether the page
// opens without the frame's app bar (bringing its own), and its gate.
struct RegAboneButton
{
    // Matches the route table's titleKey, not its name: the button of active memberships says
    // aktif_abonelikler, while st_aktif_liste appears here only as its gate.
    const char *key;
    // False in three rows: categories, groups and campaigns. These are also the three pages that
    // have a button but no named route.
    bool noAppBar;
    const char *permission;
};

// The count must follow the rows, as in kRegRoutes. The rows are appended in this order, which is
// not the order of the routes: the catalogue page comes first here and last there.
constexpr std::array<RegAboneButton, 17> kRegButtons{{
    {"paketler_ve_ayarlari", true, "sistemPaketleriDuzenleme"},
    {"paket_kategorileri", false, "sistemKategoriler"},
    {"paket_gruplari", false, "sistemGruplar"},
    {"paket_kampanyalari", false, "sistemKampanyalar"},
    {"paket_hareketleri", true, "tumPaketHareketleri"},
    {"yeni_kayitlar", true, "paketYeniKayitlar"},
    {"paket_yenilemeleri", true, "paketYenilemeleri"},
    {"aktif_abonelikler", true, "st_aktif_liste"},
    {"pasif_abonelikler", true, "st_pasif_liste"},
    {"azalan_abonelikler", true, "st_azalan_liste"},
    {"dondurulmus_abonelikler", true, "st_dondurma_liste"},
    {"paket_tanimlamalari", true, "paketTanimlamalari"},
    {"paket_sure_guncellemeleri", true, "paketSureGuncellemeleri"},
    {"seans_hakki_guncellemeleri", true, "paketSeansGuncellemeleri"},
    {"paket_dondurmalari", true, "dondurmaGecmisi"},
    {"paket_dondurma_bozmalari", true, "dondurmaBozmaGecmisi"},
    {"paket_iptalleri", true, "paketIptalleri"},
}};

// Opens the package sales report without the frame's app bar: the page brings its own.
void regOpenPaketSatislari(QPointer<QWidget> context)
{
    // The QPointer turns null when the widget is destroyed, so a tap that arrives after its menu
    // is gone ends here.
    if (!context)
        return;
    // The lambda captures nothing and takes the context as a parameter on purpose. A coroutine
    // copies its parameters into its own frame, whereas captures stay in the lambda object, which
    // dies at the end of this statement while the coroutine may still be suspended.
    core::fireAndForget(
        [](QPointer<QWidget> context) -> QCoro::Task<> {
            // Tested again inside the coroutine, just before the page is created, so that no page
            // is built for a context that is gone.
            if (!context)
                co_return;
            core::PageOptions options;
            options.title = Lang::txt(QString(kPaketSatislariKey));
            options.noAppBar = true;
            // Created only after both checks: from here on the raw pointer is handed to the
            // manager, and this function keeps no hold on it.
            QWidget *page = createPaketSatislariPage();
            QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(page, context, options);
            // The task's QVariant result is dropped, since the menu entry has no use for it.
            // Waiting still matters: it keeps the coroutine running until the opened task
            // finishes, so a failure in it surfaces under the "open package sales" call.
            co_await std::move(opened);
        }(context),
        "open package sales");
}

} // namespace

// The registrations go to WorkflowManager's static functions and not into this object, so a second
// instance would register both triggers again.
AbonelikModule::AbonelikModule()
{
    // The first list names the two limits the trigger is set up with, days to the end and credits;
    // the second lists the values it carries. The member's fields are called userId, nameSurname
    // and gsmNo here.
    WorkflowManager::addCrone(kModuleName, kCronPaketAzalma,
                              {
                                  WorkflowPayload{QStringLiteral("paketBitisGunLimit"), true},
                                  WorkflowPayload{QStringLiteral("paketKrediLimit"), true},
                              },
                              {
                                  tv(QStringLiteral("userId"), T::string, true),
                                  tv(kFieldPackName, T::string),
                                  tv(kFieldCreditCount, T::number),
                                  tv(QStringLiteral("kalanGun"), T::number),
                                  tv(QStringLiteral("nameSurname"), T::string),
                                  tv(QStringLiteral("gsmNo"), T::string),
                                  tv(QStringLiteral("email"), T::string),
                                  tv(QStringLiteral("cinsiyet"), T::string),
                              });
    // This event names the member's fields customerId, customerName and customerGsmNo, unlike the
    // scheduled trigger above. Only the package name and the credit count share their names across
    // both, which is why those two come from constants.
    WorkflowManager::addEvent(kModuleName, kEventAbonelikEklendi,
                              {
                                  tv(QStringLiteral("objectId"), T::string, true),
                                  tv(QStringLiteral("createdAt"), T::date),
                                  tv(QStringLiteral("customerId"), T::string),
                                  tv(QStringLiteral("customerName"), T::string),
                                  tv(QStringLiteral("customerGsmNo"), T::string),
                                  tv(QStringLiteral("customerMail"), T::string),
                                  tv(QStringLiteral("staffId"), T::string),
                                  tv(QStringLiteral("staffName"), T::string),
                                  tv(QStringLiteral("isCreditable"), T::boolean),
                                  tv(kFieldPackName, T::string),
                                  tv(QStringLiteral("startDate"), T::date),
                                  tv(QStringLiteral("expiryDate"), T::date),
                                  tv(QStringLiteral("dayCount"), T::number),
                                  tv(kFieldCreditCount, T::number),
                                  tv(QStringLiteral("price"), T::number),
                              });
}

QString AbonelikModule::moduleName() const
{
    // The gates are looked up under this name, so changing it changes which permission keys they
    // test.
    return kModuleName;
}

QList<core::CoreAuthModel> AbonelikModule::authorizations() const
{
    return core::authorizationsOf(kRegAuths);
}

QList<core::AppModuleNavButonModel> AbonelikModule::mainNavButonlari() const
{
    // The title is the bare key, not a translated text. The gate is a callback and not a stored
    // answer, so a permission that changes later is seen the next time it is called. Designated
    // initializers must follow the order in which the model declares its fields.
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("timer"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); },
         .getNavPage = [](core::Context) { return createAbonelikHomePage(); }},
    };
}

QList<core::CoreNamedRouter> AbonelikModule::namedRouterList() const
{
    // Titles are translated while this list is being built, so they keep the language of that
    // moment; a later language change needs a fresh list.
    QList<core::CoreNamedRouter> routes;
    routes.reserve(qsizetype(kRegRoutes.size()));
    for (const RegAboneRoute &route : kRegRoutes) {
        // Both strings are made per row because the callbacks below capture their own copies. For
        // the row st_aktif_liste the name stays "st_aktif_liste", while the title and the builder
        // work with "aktif_abonelikler".
        const QString titleKey = QString::fromLatin1(route.titleKey);
        const QString permission = QString::fromLatin1(route.permission);
        // Only the icon depends on this: the row paketler_ve_ayarlari equals kPagePaketler and
        // gets "settings", the other 13 rows get "list".
        const bool catalogue = titleKey == kPagePaketler;
        // Every route opens without the frame's app bar: its page brings its own.
        routes.append(
            {.name = QString::fromLatin1(route.name),
             .title = Lang::txt(titleKey),
             .icon = catalogue ? QStringLiteral("settings") : QStringLiteral("list"),
             .builder = [titleKey](core::Context) { return createAbonelikPage(titleKey, true); },
             .isHide = [this, permission] { return isNotAuthorized(permission); },
             .noAppBar = true});
    }
    return routes;
}

QList<core::AppModuleTumGroupModel> AbonelikModule::tumIslemButtonGrubu() const
{
    // The title is the bare key: the all-operations page translates it.
    return {{.title = kGroupKey, .key = kGroupKey}};
}

QList<core::AppModuleTumIslemButonModel> AbonelikModule::tumIslemButtonlari() const
{
    // Unlike the routes, buttons carry their title as the bare key. The groupKey ties each one to
    // the single group that tumIslemButtonGrubu returns, so both must use kGroupKey.
    QList<core::AppModuleTumIslemButonModel> buttons;
    buttons.reserve(qsizetype(kRegButtons.size()));
    for (const RegAboneButton &button : kRegButtons) {
        const QString key = QString::fromLatin1(button.key);
        const QString permission = QString::fromLatin1(button.permission);
        // The same flag goes to the frame and to the page, and the two must agree. With
        // paket_kategorileri it is false for both: the frame draws the bar and the page is told
        // not to bring one. If they differed, the page would show two bars or none.
        const bool ownAppBar = button.noAppBar;
        buttons.append(
            {.groupKey = kGroupKey,
             .title = key,
             .noAppBar = button.noAppBar,
             .icon = std::nullopt,
             .builder = [key,
                         ownAppBar](core::Context) { return createAbonelikPage(key, ownAppBar); },
             .isHide = [this, permission] { return isNotAuthorized(permission); }});
    }
    return buttons;
}

QList<core::AppModuleAboneProfileButonModel> AbonelikModule::aboneProfilButtonlari() const
{
    return {
        {.key = kProfileButtonKey,
         .title = kProfileButtonKey,
         .icon = QStringLiteral("inventory_2"),
         .builder = [](core::Context, const core::ServerRecord &member) -> QWidget * {
             // The member's record is passed on as received, so the page is built for the member
             // whose profile is open.
             return createProfilePacksPage(member);
         },
         .isHide =
             [this](const core::ServerRecord &) {
                 // The record is ignored: the answer depends on the permission alone and is the
                 // same for whichever member is shown.
                 return isNotAuthorized(kProfileButtonPermission);
             }},
    };
}

QList<core::HookItemModel> AbonelikModule::hookItems() const
{
    return {
        {.key = finans::kHookSatisAccordion,
         .builder =
             [this](core::Context context, const QVariant &) {
                 // The entry's tap callback can run long after this builder returns, so it holds a
                 // guarded pointer and not the context itself. regOpenPaketSatislari tests it
                 // before doing anything.
                 const QPointer<QWidget> guard(context);
                 // The arrow points along the reading direction.
                 const QString arrow = QGuiApplication::isRightToLeft()
                                           ? QStringLiteral("arrow_back")
                                           : QStringLiteral("arrow_forward");
                 // The label and the arrow are fixed when the entry is built. Mind the sense of
                 // the gate: this model asks whether the entry is visible, the others whether it
                 // is hidden, hence the negation.
                 widget::AccordionMenuItem item{
                     .label = Lang::txt(QString(kPaketSatislariKey)),
                     .icon = widget::IconData{tmpl::MaterialIcon::codePoint(arrow)},
                     .onTap = [guard] { regOpenPaketSatislari(guard); },
                     .isVisible = [this] { return !isNotAuthorized(kPaketSatislariPermission); }};
                 // The hook's result is a QVariant, so whoever reads it has to ask for this same
                 // type, widget::AccordionMenuItem, to get the entry back.
                 return QVariant::fromValue(item);
             }},
    };
}

QList<core::PageHookButton> AbonelikModule::menuKancalari() const
{
    // Empty because the module's one entry in a foreign menu goes through hookItems.
    return {};
}

// The member's packages and the sale page open from their addresses; one package's page comes
// with a later version (its not-built panel); anything else opens the not-found message.
QList<core::WebViewRouter> AbonelikModule::webViewRouters() const
{
    // The three routers differ only in their page name. Each builder captures its own QString of
    // that name and leaves the choice of page, and the reading of the arguments, to
    // createAbonelikWebViewPage.
    const auto router = [](QLatin1StringView page) {
        return core::WebViewRouter{
            .page = page,
            .builder = [key = QString(page)](core::Context, const QVariantMap &arguments) {
                return createAbonelikWebViewPage(key, arguments);
            }};
    };
    return {router(kWebUserPacket), router(kWebUserPacketInfo), router(kWebUserAddPacket)};
}

} // namespace abonelik
