/*
 * Turns the module's names, permission codes and page enum into the lists of records the
 * application reads: navigation, named routes, the all-operations group and its buttons, the
 * member-profile button and the value tables. EvrakTakipPage ties them together: a route and a
 * button for the same page take their permission code and their builder from the same enum value,
 * so they hide and open alike. Builders and hidden tests are stored as lambdas, so building a list
 * creates no page and checks no permission. The hidden tests capture this, so the module must
 * outlive the records it hands out.
 */
#include "module/evraktakip/evraktakip_module.h"

#include "core/i18n/lang.h"
#include "module/evraktakip/evraktakip_constants.h"
#include "module/evraktakip/evraktakip_permissions.h"
#include "module/evraktakip/model/evrak_value_keys.h"
#include "module/evraktakip/view/evraktakip_pages.h"
#include "module/evraktakip/view/pages/evrak_takip_home_page.h"
#include "module/evraktakip/view/pages/profile/profil_evrak_pages.h"

namespace evraktakip {

namespace {

const QString kDocumentAppend = QStringLiteral("note_add");
const QString kBulletedList = QStringLiteral("format_list_bulleted");
const QString kList = QStringLiteral("list");

} // namespace

QString EvrakTakipModule::moduleName() const
{
    return kModuleName;
}

QList<core::CoreAuthModel> EvrakTakipModule::authorizations() const
{
    QList<core::CoreAuthModel> entries;
    // The codes go in bare, without the module prefix, in the same form in which the hidden tests
    // below pass them to isNotAuthorized.
    for (QLatin1StringView code :
         {perm::home, perm::homeContent, perm::profilEvraklari, perm::evrakDuzenleme,
          perm::dosyasiEksikEvraklar, perm::suresiDolanEvraklar, perm::evrakUyarilari,
          perm::sablonDuzenleme, perm::ozelkodlar, perm::ozelKodDuzenleme})
        entries.append(core::CoreAuthModel(QString(code)));
    return entries;
}

QList<core::AppModuleNavButonModel> EvrakTakipModule::mainNavButonlari() const
{
    // The home page is created without a parent on each call of getNavPage, so the caller has to
    // take ownership of it.
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("book"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); },
         .getNavPage = [](core::Context) -> QWidget * { return new EvrakTakipHomePage; }},
    };
}

QList<core::CoreNamedRouter> EvrakTakipModule::namedRouterList() const
{
    // Captures page and code by value because the record outlives this call; a reference would
    // dangle. The name is both the route's name and its title key, and the title is translated
    // here, so a record keeps the language that was current when the list was built.
    const auto named = [this](EvrakTakipPage page, const QString &icon) {
        const QString name = evrakTakipRouteName(page);
        const QString code = evrakTakipPagePermission(page);
        return core::CoreNamedRouter{
            .name = name,
            .title = core::Lang::txt(name),
            .icon = icon,
            .builder = [page](core::Context) { return createEvrakTakipPage(page); },
            .isHide = [this, code] { return isNotAuthorized(code); }};
    };
    return {named(EvrakTakipPage::ozelKodlar, kDocumentAppend),
            named(EvrakTakipPage::sablonlar, kDocumentAppend),
            named(EvrakTakipPage::dosyasiEksikEvraklar, kBulletedList),
            named(EvrakTakipPage::suresiDolanEvraklar, kBulletedList),
            named(EvrakTakipPage::evrakUyarilari, kBulletedList)};
}

QList<core::AppModuleTumGroupModel> EvrakTakipModule::tumIslemButtonGrubu() const
{
    return {{.title = QString(kTumIslemGroup), .key = QString(kTumIslemGroup)}};
}

QList<core::AppModuleTumIslemButonModel> EvrakTakipModule::tumIslemButtonlari() const
{
    // The title stays an untranslated key, unlike the title of a named route. The groupKey has to
    // equal the key given in tumIslemButtonGrubu, since it is what links a button to its group.
    const auto button = [this](const char *title, EvrakTakipPage page) {
        const QString code = evrakTakipPagePermission(page);
        return core::AppModuleTumIslemButonModel{
            .groupKey = QString(kTumIslemGroup),
            .title = QString::fromLatin1(title),
            .noAppBar = evrakTakipPageHasOwnAppBar(page),
            .icon = kList,
            .builder = [page](core::Context) { return createEvrakTakipPage(page); },
            .isHide = [this, code] { return isNotAuthorized(code); }};
    };
    // "evrak_uyarilar" is the button's own key, without the route's final "i".
    return {button("dosyasi_eksik_evraklar", EvrakTakipPage::dosyasiEksikEvraklar),
            button("evrak_uyarilar", EvrakTakipPage::evrakUyarilari),
            button("suresi_dolan_evraklar", EvrakTakipPage::suresiDolanEvraklar),
            button("sablon_ekle", EvrakTakipPage::sablonlar),
            button("ozel_kod_ekle", EvrakTakipPage::ozelKodlar)};
}

QList<core::AppModuleAboneProfileButonModel> EvrakTakipModule::aboneProfilButtonlari() const
{
    return {{.key = QString(kProfilButton),
             .title = QString(kProfilButton),
             .icon = QStringLiteral("plagiarism"),
             .builder =
                 [](core::Context, const core::ServerRecord &member) {
                     // The member's record is handed on when the button is used, so one button
                     // record serves every member.
                     return createProfilEvrakIslemleri(member);
                 },
             .isHide =
                 [this](const core::ServerRecord &) {
                     return isNotAuthorized(QString(perm::profilEvraklari));
                 }}};
}

QList<core::ValueKeys> EvrakTakipModule::valueKeyTables() const
{
    return {evrakStatusKeys(), alertStatusKeys()};
}

} // namespace evraktakip
