/*
 * Connects the accounting pages to the application through records of keys, icons and callbacks.
 * The constructor hands the two order editors to finans, and the getters return records whose
 * lambdas create a widget only when they are called. Lambdas that capture `this` check the
 * permission at that moment, so the module must outlive the records it gave out. An order can be
 * opened by the web-view route or by the function "order", and both end in
 * `createSiparisGoruntulePage`.
 */
#include "module/muhasebe/muhasebe_module.h"

#include "core/i18n/lang.h"
#include "module/finans/public/statement_editors.h"
#include "module/muhasebe/model/siparis_degerleri.h"
#include "module/muhasebe/muhasebe_constants.h"
#include "module/muhasebe/public/muhasebe_pages.h"
#include "module/muhasebe/view/page/fatura/fatura_sayfalari.h"
#include "module/muhasebe/view/page/muhasebe_home_page.h"
#include "module/muhasebe/view/report/fatura_raporlari.h"
#include "module/muhasebe/view/siparis/siparis_sayfalari.h"
#include "page/manager.h"

namespace muhasebe {

MuhasebeModule::MuhasebeModule()
{
    // A member's account statement opens the order editors with the member fixed.
    finans::setStatementDocumentEditors(
        {.newSale = &createYeniSatisPage, .newPurchase = &createYeniAlisPage});
}

QString MuhasebeModule::moduleName() const
{
    return kModuleName;
}

QList<core::CoreAuthModel> MuhasebeModule::authorizations() const
{
    // The codes are written without the module name. "home" is the text of `kHomePermission`,
    // which the navigation button checks, so the two must change together.
    QList<core::CoreAuthModel> entries;
    for (const char *code :
         {"home", "homeContent", "siparisDetayGoruntule", "siparisIptal", "siparisListeGoruntule",
          "siparisGuncelle", "alisKaydet", "satisKaydet"})
        entries.append(core::CoreAuthModel(QString::fromLatin1(code)));
    return entries;
}

QList<core::AppModuleNavButonModel> MuhasebeModule::mainNavButonlari() const
{
    // Both registrations come before the button is returned, so the pages are registered by the
    // time it can be pressed. They run again on each call of this getter.
    registerFaturaSayfalari();
    registerSiparisSayfalari();
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("find_in_page"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); },
         .getNavPage = [](core::Context) -> QWidget * { return new MuhasebeHomePage; }},
    };
}

QList<core::AppModuleAboneProfileButonModel> MuhasebeModule::aboneProfilButtonlari() const
{
    return {{.key = QStringLiteral("profil_faturalari"),
             .title = QStringLiteral("profil_faturalari"),
             .icon = QStringLiteral("receipt_long"),
             .builder = [](core::Context, const core::ServerRecord &member) -> QWidget * {
                 return new ProfilFaturalari(member.fields());
             },
             // Not one of the declared codes: administrators, managers and "muhasebe-full" see it.
             .isHide =
                 [this](const core::ServerRecord &) {
                     return isNotAuthorized(QStringLiteral("profilFaturalar"));
                 }}};
}

QList<core::WebViewRouter> MuhasebeModule::webViewRouters() const
{
    return {{.page = QStringLiteral("siparisgoruntule"),
             .isHide = core::neverHidden,
             .builder = [](core::Context, const QVariantMap &arguments) -> QWidget * {
                 // A missing "siparisId" yields an invalid variant and so an empty identifier; the
                 // page is created all the same.
                 return createSiparisGoruntulePage(
                     arguments.value(QStringLiteral("siparisId")).toString());
             }}};
}

// Context and arguments are taken by value: the coroutine suspends while the page is open, and
// references to the caller's objects could dangle by then.
QCoro::Task<QVariant> openOrderFunction(core::Context context, QVariantMap arguments)
{
    // Tests for the presence of the key, not for an empty text: a title passed as "" stays empty,
    // and the translation is used only when "title" is absent.
    const QString title = arguments.contains(QStringLiteral("title"))
                              ? arguments.value(QStringLiteral("title")).toString()
                              : core::Lang::txt(QStringLiteral("siparis_goruntule"));
    const QString id = arguments.value(QStringLiteral("id")).toString();
    QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(
        createSiparisGoruntulePage(id), context, {.title = title, .noAppBar = true});
    QVariant result = co_await std::move(opened);
    co_return result;
}

QList<core::DynamicFunctionModel> MuhasebeModule::dynamicFunctions() const
{
    return {{QStringLiteral("order"), &openOrderFunction}};
}

QList<core::ValueKeys> MuhasebeModule::valueKeyTables() const
{
    return {siparisDurumuKeys(), siparisDepartmaniKeys(), siparisDepartmanFiltresiKeys()};
}

} // namespace muhasebe
