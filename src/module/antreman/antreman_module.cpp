/*
 * Turns constant tables of page keys, icons and permission codes into the lists that the
 * application's module interface asks for. Building a list creates no page: pages and panels come
 * from lambdas that run when the list's reader calls them. The permission gates are lambdas too
 * and capture this module, so it must outlive the lists it hands out. Named routes and
 * all-operations buttons share a row type and a page factory but have separate tables, because one
 * page can stand behind different permissions in each.
 */
#include "module/antreman/antreman_module.h"

#include "core/i18n/lang.h"
#include "module/antreman/antreman_constants.h"
#include "module/antreman/model/hareket_record.h"
#include "module/antreman/model/plan_rules.h"
#include "module/antreman/view/page/antreman_pages.h"

#include <array>

namespace antreman {

namespace {

using core::Lang;

// The size is written out by hand. A tenth code does not compile until the 9 is raised, while a
// number too high would add an empty code that authorizations() then declares.
constexpr std::array<QLatin1StringView, 9> kRegAuths{
    perm::home,
    perm::homeContent,
    perm::sonVerilenPlanlar,
    perm::planiBitenler,
    perm::hicPlanAlamamislar,
    perm::profilAntremanProgrami,
    perm::profilPlanDuzenle,
    perm::sablonDuzenle,
    perm::hareketGrupDuzenleme,
};

// A page of the module: its key (also its title key), its icon, whether it opens without the
// frame's app bar, and its gate.
struct RegPage
{
    // Also what createAntremanPage picks the page by, so a key in either table must be one that
    // factory knows.
    QLatin1StringView key;
    QLatin1StringView icon;
    bool noAppBar;
    QLatin1StringView permission;
};

constexpr QLatin1StringView kRegList{"list"};

// Pages in the button table but not here, such as plani_bitenler, get no named route from this
// module. A page in both tables is gated separately: the kas_gruplari route asks for
// kasGruplariDuzenle, its button for hareketGrupDuzenleme, so one user may be given one and not
// the other.
constexpr std::array<RegPage, 5> kRegRoutes{{
    {page::sonVerilenPlanlar, kRegList, true, perm::sonVerilenPlanlar},
    {page::ozelSablonlar, kRegList, true, perm::sablonDuzenle},
    {page::mobilSablonlar, kRegList, true, perm::sablonDuzenle},
    {page::kasGruplari, kRegList, true, perm::kasGruplariDuzenle},
    {page::egzersizHareketleri, kRegList, true, perm::hareketDuzenle},
}};

// The all-operations buttons open the library and the groups behind the declared key.
constexpr std::array<RegPage, 8> kRegButtons{{
    {page::sonVerilenPlanlar, kRegList, true, perm::sonVerilenPlanlar},
    {page::hicPlanAlmamislar, kRegList, true, perm::hicPlanAlamamislar},
    {page::planiBitenler, kRegList, true, perm::planiBitenler},
    {page::ozelSablonlar, kRegList, true, perm::sablonDuzenle},
    {page::mobilSablonlar, kRegList, true, perm::sablonDuzenle},
    {page::hareketleriGuncelle, QLatin1StringView("sync"), false, perm::hareketGrupDuzenleme},
    {page::kasGruplari, kRegList, true, perm::hareketGrupDuzenleme},
    {page::egzersizHareketleri, kRegList, true, perm::hareketGrupDuzenleme},
}};

// Shared by the navigation entry and the member profile button.
constexpr QLatin1StringView kRegFitness{"fitness_center"};

} // namespace

QString AntremanModule::moduleName() const
{
    return kModuleName;
}

QList<core::CoreAuthModel> AntremanModule::authorizations() const
{
    QList<core::CoreAuthModel> entries;
    for (const QLatin1StringView code : kRegAuths)
        entries.append(core::CoreAuthModel(QString(code)));
    return entries;
}

QList<core::CoreAuthModel> AntremanModule::staffAuthorizations() const
{
    core::CoreAuthModel::Options options;
    // Only the user record is used; the context and the flag are ignored. The panel is created
    // when the callback runs, not while the list is built.
    options.getUserAuthPage = [](core::Context, const core::ServerRecord &user, bool) {
        return createAntrenorRolePanel(user);
    };
    return {core::CoreAuthModel(QString(kCoachRole), std::move(options))};
}

QList<core::AppModuleNavButonModel> AntremanModule::mainNavButonlari() const
{
    // The gate is a function, so the permission is looked up when the reader asks and not when the
    // list is built. It answers "hide", hence the negative test.
    return {
        {.title = kNavKey,
         .icon = QString(kRegFitness),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(perm::home); },
         .getNavPage = [](core::Context) { return createAntremanHomePage(); }},
    };
}

QList<core::ValueKeys> AntremanModule::valueKeyTables() const
{
    // The three vocabulary tables are wrapped by vocabKeys with a note on what their values mean;
    // the other entries come ready from their own functions.
    return {equipmentKeys(),
            vocabKeys(zorlukTable(), QStringLiteral("antreman: exercise difficulty")),
            vocabKeys(hedefTable(), QStringLiteral("antreman: exercise goal")),
            vocabKeys(kasTable(), QStringLiteral("antreman: muscle")),
            planLevelKeys(),
            planGoalKeys()};
}

QList<core::CoreNamedRouter> AntremanModule::namedRouterList() const
{
    QList<core::CoreNamedRouter> routes;
    for (const RegPage &route : kRegRoutes) {
        // Owned copies for the lambdas below, which run after the loop has ended.
        const QString name(route.key);
        const QString permission(route.permission);
        const bool noAppBar = route.noAppBar;
        // The title is translated while the list is built, so it keeps the language of that moment
        // until the list is read again. The app bar flag goes to both the entry and the page
        // factory, so the two agree.
        routes.append({.name = name,
                       .title = Lang::txt(name),
                       .icon = QString(route.icon),
                       .builder = [name, noAppBar](
                                      core::Context) { return createAntremanPage(name, noAppBar); },
                       .isHide = [this, permission] { return isNotAuthorized(permission); },
                       .noAppBar = noAppBar});
    }
    return routes;
}

QList<core::AppModuleTumGroupModel> AntremanModule::tumIslemButtonGrubu() const
{
    // The buttons of tumIslemButtonlari() name this same constant as their groupKey; the two must
    // stay equal for the buttons to belong to this group.
    return {{.title = kGroupKey, .key = kGroupKey}};
}

QList<core::AppModuleTumIslemButonModel> AntremanModule::tumIslemButtonlari() const
{
    QList<core::AppModuleTumIslemButonModel> buttons;
    for (const RegPage &button : kRegButtons) {
        const QString key(button.key);
        const QString permission(button.permission);
        const bool noAppBar = button.noAppBar;
        // Designated initialisers must follow the order of the struct's fields, which is not that
        // of the routes: here noAppBar comes before the icon, there it comes last.
        buttons.append({.groupKey = kGroupKey,
                        // The bare key: the all-operations page translates it.
                        .title = key,
                        .noAppBar = noAppBar,
                        .icon = QString(button.icon),
                        .builder = [key, noAppBar](
                                       core::Context) { return createAntremanPage(key, noAppBar); },
                        .isHide = [this, permission] { return isNotAuthorized(permission); }});
    }
    return buttons;
}

QList<core::AppModuleAboneProfileButonModel> AntremanModule::aboneProfilButtonlari() const
{
    // The key names the page while the title reuses the navigation entry's key, handed over
    // untranslated.
    return {
        {.key = page::antremanProgrami,
         .title = kNavKey,
         .icon = QString(kRegFitness),
         .builder = [](core::Context,
                       const core::ServerRecord &member) { return createMemberPlansPage(member); },
         .isHide =
             [this](const core::ServerRecord &) {
                 // The member passed in is ignored: the button depends on the permission alone and
                 // is shown or hidden alike for every member.
                 return isNotAuthorized(perm::profilAntremanProgrami);
             }},
    };
}

} // namespace antreman
