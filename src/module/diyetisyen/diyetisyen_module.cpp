/*
 * Declares what the dietitian module adds to the application: permission codes, a staff role, a
 * navigation entry, buttons, routes and member-profile buttons. Two tables drive most of it:
 * kDmCodes feeds authorizations(), and kDmPages feeds both tumIslemButtonlari() and
 * namedRouterList(), so one new row there yields a button and a route together. Pages are created
 * inside the builder callbacks, not while the lists are put together. The visibility callbacks
 * capture the module itself, which must therefore outlive the lists it returns.
 */
#include "module/diyetisyen/diyetisyen_module.h"

#include "core/i18n/lang.h"
#include "module/diyetisyen/diyetisyen_constants.h"
#include "module/diyetisyen/view/page/diyetisyen_pages.h"

#include <array>

namespace diyetisyen {

using core::Lang;

namespace {

// perm::isDietician is left out because staffAuthorizations() declares it with its own page. The
// count must match the entries: one too many does not compile, while one too few leaves an empty
// code at the end, which authorizations() would publish.
constexpr std::array<QLatin1StringView, 17> kDmCodes{
    perm::home,
    perm::homeContent,
    perm::profilOlcum,
    perm::olcumEkle,
    perm::olcumGuncelle,
    perm::olcumSil,
    perm::olcumZamaniGelenler,
    perm::sonAlinanOlcumler,
    perm::profilBeslenmePlan,
    perm::profilPlanDuzenle,
    perm::beslenmePlanRaporlari,
    perm::olcumRaporlari,
    perm::besinPorsiyonDuzenle,
    perm::besinOgunDuzenle,
    perm::besinKategorileriDuzenle,
    perm::besinDuzenle,
    perm::beslenmeBlogDuzenle,
};

// One page behind an all-operations button and a named route of the same name.
struct DmPage
{
    // Passed to createDiyetisyenPage as well as used for the name and title, so a new key needs a
    // page there too.
    QLatin1StringView key;
    // Has to be one of kDmCodes; otherwise the page would be tested for a code that
    // authorizations() does not declare.
    QLatin1StringView permission;
};

// Several pages may share a permission: the four plan reports open with beslenmePlanRaporlari and
// the three measurement reports with olcumRaporlari, so granting either code shows its whole set.
constexpr std::array<DmPage, 12> kDmPages{{
    {page::besinBlog, perm::beslenmeBlogDuzenle},
    {page::kategoriler, perm::besinKategorileriDuzenle},
    {page::ogunler, perm::besinOgunDuzenle},
    {page::porsiyonlar, perm::besinPorsiyonDuzenle},
    {page::besinler, perm::besinDuzenle},
    {page::verilenPlanlar, perm::beslenmePlanRaporlari},
    {page::planiBitenler, perm::beslenmePlanRaporlari},
    {page::hicPlanAlmamislar, perm::beslenmePlanRaporlari},
    {page::aktifPlanlar, perm::beslenmePlanRaporlari},
    {page::olcumZamaniGelenler, perm::olcumRaporlari},
    {page::alinanOlcumler, perm::olcumRaporlari},
    {page::hicOlcumAlmamislar, perm::olcumRaporlari},
}};

const QString kDmListIcon = QStringLiteral("list");

} // namespace

QString DiyetisyenModule::moduleName() const
{
    return kModuleName;
}

QList<core::CoreAuthModel> DiyetisyenModule::authorizations() const
{
    QList<core::CoreAuthModel> codes;
    for (const QLatin1StringView code : kDmCodes)
        codes.append(core::CoreAuthModel(QString(code)));
    return codes;
}

QList<core::CoreAuthModel> DiyetisyenModule::staffAuthorizations() const
{
    core::CoreAuthModel::Options options;
    // The context and the flag are ignored; the page depends on the user record alone.
    options.getUserAuthPage = [](core::Context, const core::ServerRecord &user, bool) {
        return createDiyetisyenRoleFix(user);
    };
    return {core::CoreAuthModel(QString(perm::isDietician), options)};
}

QList<core::AppModuleNavButonModel> DiyetisyenModule::mainNavButonlari() const
{
    // The title is the key itself here, whereas the buttons and routes below pass theirs through
    // Lang::txt.
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("apple"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(perm::home); },
         .getNavPage = [](core::Context) { return createDiyetisyenHomePage(); }},
    };
}

QList<core::AppModuleTumGroupModel> DiyetisyenModule::tumIslemButtonGrubu() const
{
    return {{.title = Lang::txt(kTumGroupKey), .key = kTumGroupKey}};
}

QList<core::AppModuleTumIslemButonModel> DiyetisyenModule::tumIslemButtonlari() const
{
    QList<core::AppModuleTumIslemButonModel> buttons;
    for (const DmPage &entry : kDmPages) {
        // The callbacks run after this loop has ended, so they capture their own QString copies of
        // key and permission instead of a reference to the entry.
        const QString key(entry.key);
        const QString permission(entry.permission);
        buttons.append({.groupKey = kTumGroupKey,
                        .title = Lang::txt(key),
                        .noAppBar = true,
                        .icon = kDmListIcon,
                        .builder = [key](core::Context) { return createDiyetisyenPage(key); },
                        .isHide = [this, permission] { return isNotAuthorized(permission); }});
    }
    return buttons;
}

QList<core::CoreNamedRouter> DiyetisyenModule::namedRouterList() const
{
    QList<core::CoreNamedRouter> routes;
    for (const DmPage &entry : kDmPages) {
        const QString key(entry.key);
        const QString permission(entry.permission);
        // The title is looked up while the list is built, so a list that is kept holds the text of
        // that moment. Name and builder use the same key, which makes the route open the same page
        // as the button.
        routes.append({.name = key,
                       .title = Lang::txt(key),
                       .icon = kDmListIcon,
                       .builder = [key](core::Context) { return createDiyetisyenPage(key); },
                       .isHide = [this, permission] { return isNotAuthorized(permission); },
                       .noAppBar = true});
    }
    return routes;
}

QList<core::AppModuleAboneProfileButonModel> DiyetisyenModule::aboneProfilButtonlari() const
{
    // A local helper, so that both buttons are wired alike. The inner callbacks hold copies of the
    // key and the code because they outlive this call; the module pointer is captured again for
    // the permission test. The member record arrives only when the page is built, and the
    // visibility test ignores it.
    const auto button = [this](QLatin1StringView key, const char *icon,
                               QLatin1StringView permission) {
        const QString code(permission);
        const QString pageKey(key);
        return core::AppModuleAboneProfileButonModel{
            .key = pageKey,
            .title = pageKey,
            .icon = QString::fromLatin1(icon),
            .builder =
                [pageKey](core::Context, const core::ServerRecord &member) {
                    return createDiyetisyenMemberPage(pageKey, member);
                },
            .isHide = [this, code](const core::ServerRecord &) { return isNotAuthorized(code); }};
    };
    return {button(page::vucutOlcumleri, "straighten", perm::profilOlcum),
            button(page::beslenmePlanlari, "eco", perm::profilBeslenmePlan)};
}

} // namespace diyetisyen
