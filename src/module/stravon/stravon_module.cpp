/*
 * Describes the main module to the program as lists of entries: permission codes, a menu heading,
 * app bar items, profile buttons, a web-view page and a hook on the customers home. No page is
 * made while a list is built; an entry that opens something carries a `builder` that makes its
 * widget, and `isHide` asks the permissions when called, where true means hidden. Several `isHide`
 * closures hold `this`, so the module object has to outlive the entries it hands out.
 */
#include "module/stravon/stravon_module.h"

#include "core/app/plugin_library.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/stravon/public/qr_scanner_entry.h"
#include "module/stravon/stravon_constants.h"
#include "module/stravon/view/page/customer/antrenorlerden_musteriler.h"
#include "module/stravon/view/page/home/stravon_home_page.h"
#include "module/stravon/view/profile/user_oturumlar_page.h"
#include "module/stravon/view/profile/user_qr_page.h"
#include "module/stravon/view/widget/app_bar_items.h"

#include <QJsonObject>
#include <QLabel>

namespace stravon {

using core::AccountService;
using core::CoreAuthModel;
using core::CoreAuthModelGroup;

QString StravonModule::moduleName() const
{
    return kModuleName;
}

QList<CoreAuthModel> StravonModule::authorizations() const
{
    // The first code is listed under the base module's section, the other three in the `gelismis`
    // group. The constants are the ones the `isHide` closures below ask, so a code offered here
    // and asked there cannot drift apart.
    return {
        CoreAuthModel(QString(kQrPremiumPermission), {.extraModuleCode = QString(kBaseModuleName)}),
        CoreAuthModel(QString(kOnlineSessionsPermission),
                      {.authGroup = CoreAuthModelGroup::gelismis}),
        CoreAuthModel(QString(kCoachCustomersPermission),
                      {.authGroup = CoreAuthModelGroup::gelismis}),
        CoreAuthModel(QString(kRfidMovementsPermission),
                      {.authGroup = CoreAuthModelGroup::gelismis}),
    };
}

QList<core::AppModuleNavButonModel> StravonModule::mainNavButonlari() const
{
    return {
        {.title = kSalesHeadingTitle,
         .icon = QStringLiteral("storefront"),
         .key = kSalesHeadingKey,
         // The heading stands over the shop, vending and stock entries: it shows while
         // any of the three modules may be opened.
         .isHide =
             [] {
                 // `yetkiHatasi` is true for a refused permission, so one granted module is
                 // enough: refused, refused, granted gives true && true && false, and the heading
                 // shows.
                 return AccountService::yetkiHatasi(kMarketModuleName, kHomePermission) &&
                        AccountService::yetkiHatasi(kOtomatModuleName, kHomePermission) &&
                        AccountService::yetkiHatasi(kStockModuleName, kStockHomePermission);
             },
         .isTitle = true},
    };
}

QList<core::AppModuleAppBarButonModel> StravonModule::appBarItems() const
{
    return {
        // The scanner's item is never shown: nothing in the program opens the scanner yet.
        {.key = QString(),
         .builder = [](core::Context context) -> QWidget * {
             // The button gets a function, not a page: the scanner's library is loaded when that
             // function runs, not when the button is built.
             return qrScannerButton(
                 []() -> QWidget * {
                     QString reason;
                     const auto *entry =
                         core::pluginTable<QrScannerEntry>(kQrScannerLibrary, &reason);
                     // A null table means the library could not be loaded; the label then carries
                     // the reason, so the caller gets a widget either way.
                     if (entry)
                         return entry->scannerPage();
                     return new QLabel(QStringLiteral("The scanner cannot be opened: ") + reason);
                 },
                 context);
         },
         .isHide = [] { return true; }},
        {.key = QString(),
         .builder = [](core::Context context) -> QWidget * { return new NewRecordButton(context); },
         .isHide =
             [] {
                 // Either permission is enough for the button; it is hidden when both are refused.
                 return AccountService::yetkiHatasi(kMusteriModuleName, kMusteriEklePermission) &&
                        AccountService::yetkiHatasi(kMusteriModuleName, kMusteriAddPermission);
             }},
    };
}

QList<core::AppModuleAboneProfileButonModel> StravonModule::aboneProfilButtonlari() const
{
    return {
        {.key = QString(kUserQrKey),
         .title = QString(kUserQrKey),
         .icon = QStringLiteral("qr_code"),
         .builder = [](core::Context, const core::ServerRecord &member) -> QWidget * {
             return new UserQrPage(member);
         },
         .isHide =
             [this](const core::ServerRecord &) {
                 return isNotAuthorized(QString(kQrPremiumPermission));
             }},
        {.key = QString(kOnlineSessionsKey),
         .title = QString(kOnlineSessionsKey),
         .icon = QStringLiteral("devices_other"),
         .builder = [](core::Context, const core::ServerRecord &member) -> QWidget * {
             return new UserOturumlarPage(member);
         },
         .isHide =
             [this](const core::ServerRecord &) {
                 return isNotAuthorized(QString(kOnlineSessionsPermission));
             }},
    };
}

QList<core::WebViewRouter> StravonModule::webViewRouters() const
{
    return {
        // The web view shows the member's QR page only to those the profile button is for.
        {.page = QString(kUserQrWebPage),
         .isHide = [this] { return isNotAuthorized(QString(kQrPremiumPermission)); },
         .builder = [](core::Context, const QVariantMap &arguments) -> QWidget * {
             // Without a "user" map in the arguments the conversions give an empty object, and the
             // page is built for a `_User` record with no fields.
             const QJsonObject user =
                 QJsonObject::fromVariantMap(arguments.value(QStringLiteral("user")).toMap());
             return new UserQrPage(core::ServerRecord(QStringLiteral("_User"), user));
         }},
    };
}

QList<core::PageHookButton> StravonModule::menuKancalari() const
{
    // The title is translated as the list is built, unlike the profile buttons, which hand over
    // their keys; a list kept across a change of language keeps the old text.
    return {
        {.moduleName = QString(kMusteriModuleName),
         .page = QStringLiteral("home"),
         .title = core::Lang::txt(QStringLiteral("antrenorlerden_musteriler")),
         .icon = QStringLiteral("person"),
         .builder = [](core::Context) -> QWidget * { return new AntrenorlerdenMusteriler; },
         .isHide = [this] { return isNotAuthorized(QString(kCoachCustomersPermission)); }},
    };
}

QWidget *StravonModule::getHomePage(core::Context) const
{
    // Made without a parent at each call: the caller has to place it or delete it.
    return new StravonHomePage;
}

} // namespace stravon
