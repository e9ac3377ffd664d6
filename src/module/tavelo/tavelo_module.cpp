/*
 * Describes the module to the application as data: its name, the permissions it declares, its
 * navigation entries, its value-key tables and its named pages. The lists hold callbacks instead
 * of pages or finished answers, so a permission is tested when `isHide` runs and a page is built
 * when its builder runs. Both kinds of entry reach replaceable pages through `pageFactories()`,
 * read at that moment, so a factory installed after the lists were made is still used. The
 * `isHide` callbacks capture `this`, so the module must outlive the lists it returns.
 */
#include "module/tavelo/tavelo_module.h"

#include "core/i18n/lang.h"
#include "module/tavelo/model/catalogue_rules.h"
#include "module/tavelo/model/seans_rules.h"
#include "module/tavelo/public/tavelo_pages.h"
#include "module/tavelo/tavelo_constants.h"

namespace tavelo {

QString TaveloModule::moduleName() const
{
    return kModuleName;
}

// Codes are matched by their text, so an entry here must be spelt exactly like the constant in
// `perm` that tests it. Some tested codes are deliberately absent: "rutin_dersler", "dersler" and
// "antrenorSeansKatilimcilar" are not declared here.
QList<core::CoreAuthModel> TaveloModule::authorizations() const
{
    static const char *const codes[] = {"home",
                                        "homeContent",
                                        "tumDerslereIslemYapar",
                                        "seanslar",
                                        "seansOlustur",
                                        "seansKatilimciEkle",
                                        "seansDemoKatilimciEkle",
                                        "seansDuzenle",
                                        "seansIptal",
                                        "seansKatildiYap",
                                        "seansMazeretEkle",
                                        "seansBugunYokSay",
                                        "seansHakYak",
                                        "seansKatilimciSil",
                                        "seansOnayla",
                                        "seansCezaliOnayla",
                                        "seansQrYoklamaAl",
                                        "antrenorSaatleri",
                                        "antrenorSaatleriGuncelle",
                                        "hizmetler",
                                        "hizmetGuncelle",
                                        "hizmetKategorileri",
                                        "hizmetKategorileriGuncelle",
                                        "odalar",
                                        "odaGuncelle",
                                        "primler",
                                        "primAyarGuncelle",
                                        "demoKatilimcilar",
                                        "yokSayilanKatilimcilar",
                                        "hakYakilanKatilimcilar",
                                        "mazeretEklenenler",
                                        "rutinDersler",
                                        "rutinDersDuzenle",
                                        "rutinDersOlustur",
                                        "rutinDersIptal",
                                        "rutinKatilimciEkle",
                                        "rutinKatilimciSil"};
    QList<core::CoreAuthModel> list;
    for (const char *code : codes) {
        const QString text = QString::fromLatin1(code);
        // Fresh options in each pass keep the warning icon on the one code that sets it; declared
        // outside the loop, it would carry over to all later codes.
        core::CoreAuthModel::Options options;
        if (text == QLatin1String("tumDerslereIslemYapar"))
            options.icon = QStringLiteral("warning");
        list.append(core::CoreAuthModel(text, options));
    }
    return list;
}

// The order is the display structure: the heading comes first, and the entries it covers follow
// it. The heading has no `getNavPage`, as it opens nothing.
QList<core::AppModuleNavButonModel> TaveloModule::mainNavButonlari() const
{
    return {
        {.title = kAppointmentsHeadingKey,
         .icon = QStringLiteral("people"),
         .key = kAppointmentsHeadingKey,
         .isHide =
             [this] {
                 // The heading hides only when all three permissions are missing. With "dersler"
                 // alone the third test is false, so the heading stays above the classes entry. An
                 // entry added under another permission needs that permission here too, or it
                 // could appear without its heading.
                 return isNotAuthorized(kRoutineClassesPermission) &&
                        isNotAuthorized(kHomePermission) && isNotAuthorized(kClassesPermission);
             },
         .isTitle = true,
         .isSubParent = true},
        {.title = kRoutineClassesNavKey,
         .icon = QStringLiteral("autorenew"),
         .key = kRoutineClassesNavKey,
         .isHide = [this] { return isNotAuthorized(kRoutineClassesPermission); },
         .getNavPage = [](core::Context) { return pageFactories().rutinDersler(false); }},
        {.title = kClassesNavKey,
         .icon = QStringLiteral("format_list_bulleted"),
         .key = kClassesNavKey,
         .isHide = [this] { return isNotAuthorized(kClassesPermission); },
         .getNavPage = [](core::Context) { return createDerslerPage(); }},
        {.title = kStudioNavKey,
         .icon = QStringLiteral("build"),
         .key = kStudioNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); },
         .getNavPage = [](core::Context) { return createTaveloHomePage(); }},
    };
}

QList<core::ValueKeys> TaveloModule::valueKeyTables() const
{
    return {sessionTypeKeys(), categoryTypeKeys()};
}

// A route and a navigation entry for the same page can test different codes: the routine classes
// are tested as "rutinDersler" here but as "rutin_dersler" in the navigation, so either can be
// hidden while the other shows.
QList<core::CoreNamedRouter> TaveloModule::namedRouterList() const
{
    // The title is looked up while the list is built, unlike the permission, which is tested on
    // each `isHide` call.
    const auto named = [this](QLatin1StringView name, const char *icon, QLatin1StringView key,
                              core::PageBuilder builder) {
        // An owned copy of the key, which the `isHide` callback keeps after this helper has
        // returned.
        const QString code(key);
        return core::CoreNamedRouter{.name = name,
                                     .title = core::Lang::txt(QString(name)),
                                     .icon = QString::fromLatin1(icon),
                                     .builder = std::move(builder),
                                     .isHide = [this, code] { return isNotAuthorized(code); }};
    };
    // Report routes pass their own name to `createReportPage`, which picks the report by it, so
    // the two must change together. Both bonus pages share the `primler` permission.
    QList<core::CoreNamedRouter> list{
        named(route::prim, "list", perm::primler,
              [](core::Context) { return pageFactories().primAyarlari(); }),
        named(route::rutinDersler, "list", perm::rutinDersler,
              [](core::Context) { return pageFactories().rutinDersler(true); }),
        named(route::antrenorPrimHesapla, "list", perm::primler,
              [](core::Context) { return pageFactories().primHesaplamaRapor(); }),
        named(route::odalar, "list", perm::odalar,
              [](core::Context) { return pageFactories().odalar(); }),
        named(route::kategoriHizmetler, "list", perm::hizmetKategorileri,
              [](core::Context) { return pageFactories().kategoriler(); }),
        named(route::antrenorSaatleri, "settings", perm::antrenorSaatleri,
              [](core::Context) { return pageFactories().antrenorSaatleri(); }),
        named(route::antrenorDersRapor, "format_list_bulleted", perm::antrenorSeansKatilimcilar,
              [](core::Context) { return createReportPage(route::antrenorDersRapor); }),
        named(route::demoKatilimcilar, "format_list_bulleted", perm::demoKatilimcilar,
              [](core::Context) { return createReportPage(route::demoKatilimcilar); }),
        named(route::yokSayilanKatilimcilar, "format_list_bulleted", perm::yokSayilanKatilimcilar,
              [](core::Context) { return createReportPage(route::yokSayilanKatilimcilar); }),
    };
    // The routine-class page brings its own header.
    list[1].noAppBar = true;
    // The header flag above goes by position: index 0 is `prim` and index 1 is `rutinDersler`. A
    // route inserted before them would shift the flag to another page, so the index must move with
    // the order.
    return list;
}

} // namespace tavelo
