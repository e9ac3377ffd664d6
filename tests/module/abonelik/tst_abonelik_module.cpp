// What the membership module registers and who sees it: the 43 permission entries, the
// navigation entry, the named routes and all-operations buttons per permission, the member-profile
// button, the package sales entry of the finance menu, the web-view pages (including arguments
// that are not JSON objects), the pages of later versions that can always be left, and the
// workflow trigger and event.
#include "app/app_assembly.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/module/workflow_manager.h"
#include "core/page/navigator.h"
#include "module/abonelik/abonelik_module.h"
#include "module/abonelik/view/page/abonelik_pages.h"
#include "module/finans/public/finans_hooks.h"
#include "page/manager.h"
#include "page/page_shell.h"
#include "report/page/report_page_base.h"
#include "support/module_registration.h"
#include "support/signed_in_app.h"
#include "widget/model/shared_models.h"
#include "widget/theme_fixture.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <memory>

using namespace core;
using abonelik::AbonelikModule;
using testsupport::PageWindow;
using testsupport::Staff;
using testsupport::visibleButtons;

namespace {

// Full list of permission codes in registration order; permissionEntries compares it whole, so a
// missing, extra, repeated or moved code fails. Position matters too: the loop there expects a
// different group from index 25, "paketTanimlamalari", onwards, so a code added before that one
// shifts the boundary.
const QStringList kCodes{"home",
                         "homeContent",
                         "st_paket_goruntuleme",
                         "showUserPackLog",
                         "st_user_paket_add",
                         "st_user_paket_remove",
                         "st_user_paket_update_price",
                         "paket_gunu_uzerinde_satis",
                         "packUpdateTime",
                         "siparisTarihDuzenler",
                         "showUserPackPrice",
                         "packPlayPause",
                         "dondurma",
                         "dondurmaBoz",
                         "dondurmaHakkiGuncelleme",
                         "paketDevretme",
                         "profilPaketGrubuGuncelleme",
                         "profilPaketSeansAdediGuncelleme",
                         "profilPaketAciklamaGuncelleme",
                         "profilPaketAcilisFiyatiGuncelleme",
                         "profilPaketUyeEkleme",
                         "st_aktif_liste",
                         "st_pasif_liste",
                         "st_azalan_liste",
                         "st_dondurma_liste",
                         "paketTanimlamalari",
                         "paketSureGuncellemeleri",
                         "paketSeansGuncellemeleri",
                         "dondurmaGecmisi",
                         "dondurmaBozmaGecmisi",
                         "paketIptalleri",
                         "paketYenilemeleri",
                         "tumPaketHareketleri",
                         "paketYeniKayitlar",
                         "paketSatislari",
                         "sistemSilinenGeriGetir",
                         "sistemPaketleriDuzenleme",
                         "sistemKategoriler",
                         "sistemPaketKategoriDuzenleme",
                         "sistemGruplar",
                         "sistemPaketGruplariDuzenleme",
                         "sistemKampanyalar",
                         "sistemPaketKampanyalariDuzenleme"};

// Title keys of the all-operations buttons, in the order they are registered. The 17 entries are
// the 14 pages that also have a route plus the three in kFramedPages. Only untranslated keys are
// kept here, because these constants are built before init loads a language.
const QStringList kButtonKeys{"paketler_ve_ayarlari",
                              "paket_kategorileri",
                              "paket_gruplari",
                              "paket_kampanyalari",
                              "paket_hareketleri",
                              "yeni_kayitlar",
                              "paket_yenilemeleri",
                              "aktif_abonelikler",
                              "pasif_abonelikler",
                              "azalan_abonelikler",
                              "dondurulmus_abonelikler",
                              "paket_tanimlamalari",
                              "paket_sure_guncellemeleri",
                              "seans_hakki_guncellemeleri",
                              "paket_dondurmalari",
                              "paket_dondurma_bozmalari",
                              "paket_iptalleri"};

// Names the routes are looked up by, in registration order. Two of them, "st_aktif_liste" and
// "st_pasif_liste", are spelled like permission codes and differ from their button titles, so go
// through routeTitleKey before comparing a name with kButtonKeys or kBuiltReports.
const QStringList kRouteNames{"paket_hareketleri",
                              "yeni_kayitlar",
                              "paket_yenilemeleri",
                              "st_aktif_liste",
                              "st_pasif_liste",
                              "azalan_abonelikler",
                              "dondurulmus_abonelikler",
                              "paket_tanimlamalari",
                              "paket_sure_guncellemeleri",
                              "seans_hakki_guncellemeleri",
                              "paket_dondurmalari",
                              "paket_dondurma_bozmalari",
                              "paket_iptalleri",
                              "paketler_ve_ayarlari"};

// The settings pages that open inside the frame's app bar.
const QStringList kFramedPages{"paket_kategorileri", "paket_gruplari", "paket_kampanyalari"};

// Staff member holding just the given keys of this module. Keys are written bare, as in kCodes,
// with the module code passed separately; rows that call Staff().grant directly spell out the
// joined form, such as "abonelik-full".
Staff grant(std::initializer_list<const char *> keys)
{
    return testsupport::grantModuleKeys(QStringLiteral("abonelik"), keys);
}

// Maps a route name to the key of its title, which is also the title of the matching button.
// "st_pasif_liste" gives "pasif_abonelikler", while "paket_iptalleri" comes back unchanged. A new
// route whose name differs from its title key needs a case here, or both the title and the
// built-page checks compare the wrong key.
QString routeTitleKey(const QString &name)
{
    if (name == u"st_aktif_liste")
        return QStringLiteral("aktif_abonelikler");
    if (name == u"st_pasif_liste")
        return QStringLiteral("pasif_abonelikler");
    return name;
}

// The package sales entry the module hands to the finance sales menu.
std::optional<widget::AccordionMenuItem> financeEntry(QWidget *context = nullptr)
{
    const QList<QVariant> items =
        ModuleManager::getHookItems(context, QString(finans::kHookSatisAccordion));
    // The size is tested first so that first() is not called on an empty list. The exact type is
    // tested because QVariant::value returns a default-constructed item when it cannot convert,
    // which would look like a real entry. A second item under the hook also gives nullopt, so
    // callers that verify the result notice duplicates.
    if (items.size() != 1 ||
        items.first().metaType() != QMetaType::fromType<widget::AccordionMenuItem>())
        return std::nullopt;
    return items.first().value<widget::AccordionMenuItem>();
}

// Text of the "not built yet" panel inside the page, or an empty string when there is no such
// panel. The empty result matches what expectedNotBuiltTitle returns for a built page, so callers
// can compare the two directly.
QString notBuiltTitle(QWidget *page)
{
    // findChild searches the descendants at any depth but not the page itself, so the label is
    // found however deeply the panel is nested.
    auto *title = page->findChild<QLabel *>(QStringLiteral("notBuiltTitle"));
    return title ? title->text() : QString();
}

// The pages of this module that are built; the rest are "not built yet" panels under their title.
const QStringList kBuiltPages{"paket_kategorileri", "paket_gruplari", "paket_kampanyalari"};
// The built reports: each carries its own back control in its filter bar instead of an app bar.
const QStringList kBuiltReports{"paket_hareketleri",
                                "paket_dondurmalari",
                                "paket_dondurma_bozmalari",
                                "paket_iptalleri",
                                "paket_sure_guncellemeleri",
                                "seans_hakki_guncellemeleri",
                                "paket_tanimlamalari",
                                "aktif_abonelikler",
                                "pasif_abonelikler",
                                "azalan_abonelikler",
                                "yeni_kayitlar",
                                "paket_yenilemeleri",
                                "dondurulmus_abonelikler",
                                "paketler_ve_ayarlari"};

// The not-built title a page of `titleKey` shows: none for a built page.
QString expectedNotBuiltTitle(const QString &titleKey)
{
    // Both lists hold title keys, not route names. A key in neither list is expected to show the
    // panel with its translated title, so a page that gets built must be added to one of them:
    // kBuiltReports if it is a ReportPageBase, otherwise kBuiltPages.
    return kBuiltPages.contains(titleKey) || kBuiltReports.contains(titleKey) ? QString()
                                                                              : Lang::txt(titleKey);
}

} // namespace

// Checks the module mostly through what it registers and, where a page matters, by building it or
// opening it in a PageWindow. Qt Test runs init and cleanup around each test function and around
// each data row, so every row starts with a newly appended module and nobody signed in.
class TestAbonelikModule : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    // Not owned: the module belongs to ModuleManager once init has appended it. It is set again
    // for every test and cleared in cleanup, so do not keep a copy from one test to the next.
    AbonelikModule *m_module = nullptr;

private slots:
    void init()
    {
        m_theme = std::make_unique<ThemeFixture>();
        app::installShell();
        // The tests compare with Turkish texts such as "Aktif Abonelikler" and with Lang::txt
        // results, so the language is loaded before the module is created and its routes are
        // indexed.
        Lang::load(QStringLiteral("tr"));
        auto module = std::make_unique<AbonelikModule>();
        // The raw pointer has to be taken before the move, because the unique_ptr is null
        // afterwards.
        m_module = module.get();
        ModuleManager::append(std::move(module));
        // Built after the append so that the index covers this module's routes; the tests look
        // them up by name through getNamedPage and openNamedPage.
        ModuleManager::buildNamedRoutesIndex();
    }
    void cleanup()
    {
        // Runs after a failed test as well. Without it the staff of one row would stay signed in
        // for the next, and the "nobody signed in" row and the tests that sign nobody in would see
        // that person's rights.
        testsupport::signOutLocally();
        m_module = nullptr;
        m_theme.reset();
    }

    // Walks the entries once, checking label, group, icon and extra module of each, and collects
    // the codes to compare the whole order at the end. The group check depends on position, so a
    // moved code can fail there before the final comparison is reached.
    void permissionEntries()
    {
        const QStringList danger{"st_user_paket_remove", "st_user_paket_update_price",
                                 "paket_gunu_uzerinde_satis"};
        QStringList actual;
        const auto catalogue = Lang::catalogue(QStringLiteral("tr"));
        for (const auto &entry : m_module->authorizations()) {
            actual.append(entry.code);
            // The name is a translation key derived from the code, and the next check requires the
            // Turkish catalogue to have it. A new permission therefore also needs its catalogue
            // entry. The last check of this test pins one derived key in full.
            QCOMPARE(entry.name, CoreAuthModel::defaultLabel(entry.code));
            QVERIFY2(catalogue.contains(entry.name), qPrintable(entry.name));
            // From "paketTanimlamalari" (the 26th) on, all but the sales key are advanced.
            const qsizetype index = actual.size() - 1;
            // The code has already been appended, so size minus one is its zero-based position:
            // "st_dondurma_liste" is 24 and not advanced, "paketTanimlamalari" is 25 and advanced,
            // "paketSatislari" is 34 but excepted by name.
            const bool advanced = index >= 25 && entry.code != u"paketSatislari";
            QVERIFY2(entry.authGroup ==
                         (advanced ? CoreAuthModelGroup::gelismis : CoreAuthModelGroup::tumu),
                     qPrintable(entry.code));
            if (danger.contains(entry.code)) {
                QCOMPARE(entry.iconType, CoreAuthIconType::danger);
                QCOMPARE(entry.icon, std::optional<QString>(QStringLiteral("warning")));
            } else {
                QCOMPARE(entry.iconType, CoreAuthIconType::standart);
                QVERIFY(!entry.icon);
            }
            // Three codes are tied to a further module and the rest must leave the optional unset.
            // Comparing optionals keeps "no module" apart from an empty module code.
            const std::optional<QString> extra =
                entry.code == u"paketSatislari" ? std::optional<QString>(QStringLiteral("finans"))
                : entry.code == u"st_paket_goruntuleme" || entry.code == u"st_user_paket_add"
                    ? std::optional<QString>(QStringLiteral("brinvale"))
                    : std::nullopt;
            QCOMPARE(entry.extraModuleCode, extra);
        }
        QCOMPARE(actual, kCodes);
        QCOMPARE(CoreAuthModel(QStringLiteral("profilPaketAcilisFiyatiGuncelleme")).name,
                 QStringLiteral("rl_profil_paket_acilis_fiyati_guncelleme"));
    }

    // Checks the registrations that do not depend on rights, with nobody signed in. Lists are
    // collected in a loop and compared whole afterwards, so order and count are fixed as well as
    // content.
    void staticRegistrations()
    {
        QCOMPARE(m_module->moduleName(), QStringLiteral("abonelik"));

        const auto nav = m_module->mainNavButonlari();
        QCOMPARE(nav.size(), 1);
        QCOMPARE(nav.first().key, QStringLiteral("abonelik"));
        QCOMPARE(nav.first().title, QStringLiteral("abonelik"));
        QCOMPARE(nav.first().icon, QStringLiteral("timer"));
        QVERIFY(!nav.first().isTitle);
        QVERIFY(!nav.first().isSubParent.has_value());
        // Built without a parent widget, so nothing else would delete it; the unique_ptr does.
        std::unique_ptr<QWidget> home(nav.first().getNavPage(nullptr));
        QCOMPARE(home->objectName(), QStringLiteral("aboneHomePage"));

        const auto groups = m_module->tumIslemButtonGrubu();
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups.first().key, QStringLiteral("ayar_abonelik"));
        QCOMPARE(groups.first().title, QStringLiteral("ayar_abonelik"));
        QVERIFY(!groups.first().isHide()); // also for nobody signed in

        QStringList keys;
        for (const auto &button : m_module->tumIslemButtonlari()) {
            keys.append(button.title);
            QCOMPARE(button.groupKey, QStringLiteral("ayar_abonelik"));
            // Only the three settings pages get the frame's app bar. The others set noAppBar and
            // must bring their own way back, which pagesBringTheirOwnBarWhereTheFrameGivesNone
            // checks on the built pages.
            QCOMPARE(button.noAppBar, !kFramedPages.contains(button.title));
            QVERIFY(!button.icon);
            // The title is a key at this point. A text equal to its key counts as untranslated, so
            // each button title must have a real translation.
            QVERIFY2(Lang::txt(button.title) != button.title, qPrintable(button.title));
        }
        QCOMPARE(keys, kButtonKeys);

        QStringList names;
        for (const auto &route : m_module->namedRouterList()) {
            names.append(route.name);
            // Unlike a button, a route carries its title already translated. It is compared with
            // the text of the mapped key, and then with the key itself to catch a title that was
            // never translated.
            QCOMPARE(route.title, Lang::txt(routeTitleKey(route.name)));
            QVERIFY2(route.title != routeTitleKey(route.name), qPrintable(route.name));
            QCOMPARE(route.icon, route.name == u"paketler_ve_ayarlari" ? QStringLiteral("settings")
                                                                       : QStringLiteral("list"));
            // noAppBar is optional on a route, so it must be set explicitly to true; leaving it
            // unset fails this comparison.
            QCOMPARE(route.noAppBar, std::optional<bool>(true));
        }
        QCOMPARE(names, kRouteNames);
        QCOMPARE(names.count(QStringLiteral("paket_iptalleri")), 1);
        QCOMPARE(Lang::txt(QStringLiteral("aktif_abonelikler")),
                 QStringLiteral("Aktif Abonelikler"));

        QVERIFY(m_module->menuKancalari().isEmpty());
        QVERIFY(m_module->hookWidgets().isEmpty());
        QVERIFY(m_module->sistemAyarSayfasi().isEmpty());
        const auto profile = m_module->aboneProfilButtonlari();
        QCOMPARE(profile.size(), 1);
        QCOMPARE(profile.first().key, QStringLiteral("abonelik_paketi"));
        QCOMPARE(profile.first().title, QStringLiteral("abonelik_paketi"));
        QVERIFY(Lang::txt(profile.first().title) != profile.first().title);
    }

    // Each row names a staff member and exactly what that person may see: the navigation entry,
    // the buttons, the routes, the profile button and the finance entry. Buttons are listed by
    // title key and routes by name, both in registration order.
    void whoSeesWhat_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("navShown");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QStringList>("routes");
        QTest::addColumn<bool>("profileShown");
        QTest::addColumn<bool>("financeEntryShown");

        const QStringList none;
        QTest::newRow("nobody signed in")
            << false << QJsonObject() << false << none << none << false << false;
        QTest::newRow("no membership key")
            << true << QJsonObject(Staff()) << false << none << none << false << false;
        // A full grant counts only for the module it names, so one for finance opens nothing here,
        // not even the package sales entry in the finance menu.
        QTest::newRow("another module's full grant")
            << true << QJsonObject(Staff().grant(QStringLiteral("finans-full"))) << false << none
            << none << false << false;
        QTest::newRow("only paketSatislari: only the finance entry")
            << true << QJsonObject(grant({"paketSatislari"})) << false << none << none << false
            << true;
        // The home key shows the navigation entry and nothing else; the buttons and routes each
        // need their own key.
        QTest::newRow("only home")
            << true << QJsonObject(grant({"home"})) << true << none << none << false << false;
        QTest::newRow("st_paket_goruntuleme: the profile button")
            << true << QJsonObject(grant({"st_paket_goruntuleme"})) << false << none << none << true
            << false;
        // One key opens the same list in two places under two names: the button appears as
        // "aktif_abonelikler" and the route as "st_aktif_liste".
        QTest::newRow("st_aktif_liste: route and button of the active list")
            << true << QJsonObject(grant({"st_aktif_liste"})) << false
            << QStringList{"aktif_abonelikler"} << QStringList{"st_aktif_liste"} << false << false;
        // The categories page is one of the three framed settings pages, which have a button but
        // no named route, so the expected route list is empty.
        QTest::newRow("sistemKategoriler: the categories button, no route")
            << true << QJsonObject(grant({"sistemKategoriler"})) << false
            << QStringList{"paket_kategorileri"} << none << false << false;
        QTest::newRow("sistemPaketleriDuzenleme: the catalogue")
            << true << QJsonObject(grant({"sistemPaketleriDuzenleme"})) << false
            << QStringList{"paketler_ve_ayarlari"} << QStringList{"paketler_ve_ayarlari"} << false
            << false;
        QTest::newRow("editing keys of the pages open nothing here")
            << true
            << QJsonObject(grant({"sistemPaketKategoriDuzenleme", "sistemPaketGruplariDuzenleme",
                                  "sistemPaketKampanyalariDuzenleme", "homeContent"}))
            << false << none << none << false << false;
        // A key that is present with the value false must count as not granted; testing only
        // whether the key exists would show the navigation entry here.
        QTest::newRow("abonelik-home granted false")
            << true << QJsonObject(Staff().grant(QStringLiteral("abonelik-home"), false)) << false
            << none << none << false << false;
        QTest::newRow("abonelik-full")
            << true << QJsonObject(Staff().grant(QStringLiteral("abonelik-full"))) << true
            << kButtonKeys << kRouteNames << true << true;
        // Manager and administrator are given no keys in these rows, yet must see the same as a
        // holder of "abonelik-full".
        QTest::newRow("manager") << true << QJsonObject(Staff::manager()) << true << kButtonKeys
                                 << kRouteNames << true << true;
        QTest::newRow("administrator") << true << QJsonObject(Staff::admin()) << true << kButtonKeys
                                       << kRouteNames << true << true;
    }
    void whoSeesWhat()
    {
        QFETCH(bool, signedIn);
        QFETCH(QJsonObject, staff);
        QFETCH(bool, navShown);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, routes);
        QFETCH(bool, profileShown);
        QFETCH(bool, financeEntryShown);
        // Signing in is skipped for the first row, which relies on the signed-out state that
        // cleanup leaves. A staff record without keys is a different case and has its own row.
        if (signedIn)
            testsupport::signInLocally(staff);
        QCOMPARE(!m_module->mainNavButonlari().first().isHide(), navShown);
        QCOMPARE(visibleButtons(*m_module), buttons);
        QCOMPARE(testsupport::openableRoutes(kRouteNames), routes);
        // The member record passed in is empty, so the result of each row comes from the rights of
        // the staff member alone.
        QCOMPARE(!m_module->aboneProfilButtonlari().first().isHide(ServerRecord()), profileShown);
        const auto entry = financeEntry();
        QVERIFY(entry);
        // The entry is handed over in every row, even for people who may not see it; its own
        // shown() gives the answer. That is why financeEntry must succeed before the expected
        // value is compared.
        QCOMPARE(entry->shown(), financeEntryShown);
        // The hook itself is never hidden: the entry decides.
        QVERIFY(!m_module->hookItems().first().isHide());
        // A refused route pushes nothing.
        if (!routes.contains(QStringLiteral("paket_iptalleri"))) {
            PageWindow window;
            // The task is kept so that its result can be checked. Depth 1 is the window's starting
            // page alone, and a refused open must still finish, with an invalid QVariant, or a
            // caller awaiting it would hang.
            auto opened = Manager::openNamedPage(window.caller, QStringLiteral("paket_iptalleri"));
            QCOMPARE(window.navigator->depth(), 1);
            QCOMPARE(QCoro::waitFor(std::move(opened)), QVariant());
        }
    }

    // Every page opened without the frame's app bar brings its own, so the user can always leave
    // it; the three settings pages open inside the frame's bar and show no second one. Each is the
    // not-built panel under the title of its entry.
    void pagesBringTheirOwnBarWhereTheFrameGivesNone()
    {
        // Signed in as administrator so that missing rights cannot affect which pages are built.
        testsupport::signInLocally(Staff::admin());
        for (const auto &button : m_module->tumIslemButtonlari()) {
            std::unique_ptr<QWidget> page(button.builder(nullptr));
            // Reports are recognised by their ReportPageBase, since they have a back control
            // instead of an app bar. For the rest, a PageAppBar must exist exactly when noAppBar
            // is set: both a page without a bar and a page with two bars would fail.
            if (kBuiltReports.contains(button.title))
                QVERIFY2(page->findChild<report::ReportPageBase *>(), qPrintable(button.title));
            else
                QVERIFY2(bool(page->findChild<PageAppBar *>()) == button.noAppBar,
                         qPrintable(button.title));
            QCOMPARE(notBuiltTitle(page.get()), expectedNotBuiltTitle(button.title));
        }
        for (const QString &name : kRouteNames) {
            const auto route = ModuleManager::getNamedPage(name);
            // Checked before the route is dereferenced below, and the message names the route that
            // is not in the index.
            QVERIFY2(route, qPrintable(name));
            std::unique_ptr<QWidget> page(route->builder(nullptr));
            // Routes always open without the frame's bar, so each page needs either its own app
            // bar or, for a built report, the report base. The route name is mapped first because
            // kBuiltReports holds "aktif_abonelikler", not "st_aktif_liste".
            QVERIFY2(page->findChild<PageAppBar *>() ||
                         (kBuiltReports.contains(routeTitleKey(name)) &&
                          page->findChild<report::ReportPageBase *>()),
                     qPrintable(name));
            QCOMPARE(notBuiltTitle(page.get()), expectedNotBuiltTitle(routeTitleKey(name)));
        }
        const auto profile = m_module->aboneProfilButtonlari().first();
        // The member's packages: the built page, with its own title in the content.
        std::unique_ptr<QWidget> packs(
            profile.builder(nullptr, ServerRecord(QStringLiteral("_User"))));
        QCOMPARE(packs->objectName(), QStringLiteral("profilePacksPage"));
    }

    // A report opened from its route has no app bar of the frame: its own back control in the
    // filter bar leaves it.
    void routePageCanBeLeft()
    {
        testsupport::signInLocally(Staff::admin());
        PageWindow window;
        // The task finishes only when the page is left, so it is held here and awaited after the
        // click. The page itself is already pushed when the call returns, which is why the depth
        // is compared without waiting.
        auto opened = Manager::openNamedPage(window.caller, QStringLiteral("st_pasif_liste"));
        QCOMPARE(window.navigator->depth(), 2);
        PageShell *shell = window.topShell();
        QVERIFY(shell);
        QVERIFY(!shell->appBar());
        QVERIFY(shell->findChild<report::ReportPageBase *>());
        // The filter bar is laid out once the event loop runs.
        QAbstractButton *back = nullptr;
        // The assignment inside the condition is intended: the search is repeated while events are
        // processed, and the pointer found last is the one clicked below.
        QTRY_VERIFY((back = shell->findChild<QAbstractButton *>(QStringLiteral("back"))));
        QTest::mouseClick(back, Qt::LeftButton);
        // Runs the event loop until the page has closed. Leaving by the back control gives no
        // result, so the value is an invalid QVariant, the same as for a refused route.
        QCOMPARE(QCoro::waitFor(std::move(opened)), QVariant());
        QCOMPARE(window.navigator->depth(), 1);
    }

    // The finance sales entry: titled "paket_satislari", it opens the sales report without the
    // frame's app bar; the report brings its own way back.
    void financeEntryOpensTheSalesReport()
    {
        // The sales key alone must be enough to open the report, not only to show the entry.
        testsupport::signInLocally(grant({"paketSatislari"}));
        const auto hooks = m_module->hookItems();
        QCOMPARE(hooks.size(), 1);
        QCOMPARE(hooks.first().key, QStringLiteral("finans-satis-buton-accordion"));

        PageWindow window;
        // The window's caller is passed as context here, unlike in whoSeesWhat, because this entry
        // is tapped and has to open its page in that window's navigator.
        const auto entry = financeEntry(window.caller);
        QVERIFY(entry && entry->onTap);
        QCOMPARE(entry->label, Lang::txt(QStringLiteral("paket_satislari")));
        QCOMPARE(entry->label, QStringLiteral("Paket Satışları"));
        QVERIFY(!entry->icon.isNull());
        entry->onTap();
        // onTap gives back no task to wait for, so the depth is polled until the page has been
        // pushed; leaving the page is polled in the same way below.
        QTRY_COMPARE(window.navigator->depth(), 2);
        PageShell *shell = window.topShell();
        QVERIFY(shell);
        QVERIFY(!shell->appBar());
        QVERIFY(shell->findChild<report::ReportPageBase *>());
        // The report's own back control in its filter bar leaves it.
        QAbstractButton *back = nullptr;
        QTRY_VERIFY((back = shell->findChild<QAbstractButton *>(QStringLiteral("back"))));
        QTest::mouseClick(back, Qt::LeftButton);
        QTRY_COMPARE(window.navigator->depth(), 1);
    }

    // Rows pair a page name with its arguments and say whether a page or the not-found label is
    // expected. A record may arrive as a QVariantMap or a QJsonObject; missing, null, text, number
    // and list values are refused, even a list holding a valid member.
    void webViewPages_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<bool>("found");

        const QVariantMap member{{"objectId", "u1"}, {"name", "Ayşe"}};
        const QVariantMap packet{{"objectId", "up1"}, {"creditCount", 8}};
        QTest::newRow("userpacket with a member")
            << "userpacket" << QVariantMap{{"user", member}} << true;
        QTest::newRow("userpacket from a JSON object")
            << "userpacket" << QVariantMap{{"user", QVariant(QJsonObject{{"objectId", "u1"}})}}
            << true;
        QTest::newRow("userpacket without a member") << "userpacket" << QVariantMap() << false;
        QTest::newRow("userpacket with a text member")
            << "userpacket" << QVariantMap{{"user", "u1"}} << false;
        QTest::newRow("userpacket with a list member")
            << "userpacket" << QVariantMap{{"user", QVariantList{member}}} << false;
        QTest::newRow("userpacketinfo with both")
            << "userpacketinfo" << QVariantMap{{"user", member}, {"packet", packet}} << true;
        QTest::newRow("userpacketinfo without the package")
            << "userpacketinfo" << QVariantMap{{"user", member}} << false;
        QTest::newRow("userpacketinfo with a number package")
            << "userpacketinfo" << QVariantMap{{"user", member}, {"packet", 42}} << false;
        QTest::newRow("useraddpacket with both")
            << "useraddpacket" << QVariantMap{{"user", member}, {"packet", packet}} << true;
        QTest::newRow("useraddpacket with a null member")
            << "useraddpacket" << QVariantMap{{"user", QVariant()}, {"packet", packet}} << false;
    }
    void webViewPages()
    {
        QFETCH(QString, page);
        QFETCH(QVariantMap, arguments);
        QFETCH(bool, found);
        // Staff without any key: these pages must be reachable with no permission of the module.
        testsupport::signInLocally(Staff());
        const auto routers = m_module->webViewRouters();
        const auto router =
            std::find_if(routers.begin(), routers.end(),
                         [&page](const WebViewRouter &r) { return r.page == page; });
        QVERIFY(router != routers.end());
        QVERIFY(!router->isHide()); // no permission asked
        std::unique_ptr<QWidget> built(router->builder(nullptr, arguments));
        QVERIFY(built);
        // The label counts as not found only if both its name and its type fit. A widget of
        // another type under that name leaves the pointer null and then fails either the
        // comparison with found or the object name check.
        auto *notFound = built->objectName() == u"abonelikWebViewNotFound"
                             ? qobject_cast<QLabel *>(built.get())
                             : nullptr;
        QCOMPARE(notFound == nullptr, found);
        if (notFound)
            QCOMPARE(notFound->text(), QStringLiteral("Aradığınız Sayfa Bulunamadı!"));
        else if (page == u"userpacket")
            QCOMPARE(built->objectName(), QStringLiteral("profilePacksPage"));
        else if (page == u"useraddpacket")
            QCOMPARE(built->objectName(), QStringLiteral("AbonePaketTanimla"));
        else {
            // One package's page, inside the web view: no app bar of its own.
            QCOMPARE(built->objectName(), QStringLiteral("profilePacketInfo"));
            QVERIFY(!built->findChild<QWidget *>(QStringLiteral("packetInfoAppBar")));
        }

        // The records carry the server classes the pages read.
        const auto records = abonelik::readWebViewRecords(page, arguments);
        QCOMPARE(records.has_value(), found);
        if (records) {
            QCOMPARE(records->user.className(), QStringLiteral("_User"));
            QCOMPARE(records->user.get(QStringLiteral("objectId")).toString(),
                     QStringLiteral("u1"));
            // Only "userpacket" works without a package. For the other two pages the reader must
            // either deliver both records or none at all.
            QCOMPARE(records->packet.has_value(), page != u"userpacket");
            if (records->packet)
                QCOMPARE(records->packet->className(), QStringLiteral("GymUserPackets"));
        }
    }

    void webViewPageNames()
    {
        QStringList pages;
        for (const auto &router : m_module->webViewRouters())
            pages.append(router.page);
        QCOMPARE(pages, QStringList({"userpacket", "userpacketinfo", "useraddpacket"}));
    }

    void workflowTriggerAndEvent()
    {
        // Writes each value as its key, with "*" added when it is required, so one list comparison
        // covers keys, order and the required flag. For example, "userId*" followed by "packName"
        // means that only the first of the two must be present.
        const auto valueKeys = [](const QList<TriggerValue> &values) {
            QStringList keys;
            for (const auto &value : values)
                keys.append(value.key + (value.required ? QStringLiteral("*") : QString()));
            return keys;
        };
        const auto &crons = WorkflowManager::crons();
        const auto crone = std::find_if(crons.begin(), crons.end(), [](const FlowCrone &c) {
            return c.name == u"paket_azalma" && c.croneModule == u"abonelik";
        });
        // Must come before the iterator is dereferenced. The search matches name and module
        // together, so a trigger of the same name from another module is not mistaken for this
        // one.
        QVERIFY(crone != crons.end());
        QCOMPARE(crone->payloads.size(), 2);
        QCOMPARE(crone->payloads.at(0).key, QStringLiteral("paketBitisGunLimit"));
        QCOMPARE(crone->payloads.at(1).key, QStringLiteral("paketKrediLimit"));
        for (const auto &payload : crone->payloads) {
            QVERIFY(payload.required);
            QCOMPARE(payload.type, WorkflowPayloadType::number);
        }
        QCOMPARE(valueKeys(crone->values),
                 QStringList({"userId*", "packName", "creditCount", "kalanGun", "nameSurname",
                              "gsmNo", "email", "cinsiyet"}));
        // The positions rely on the list compared just above: 2 is "creditCount" and 3 is
        // "kalanGun". A failed comparison ends the test, so these indexes are not reached with a
        // shorter list.
        QCOMPARE(crone->values.at(2).type, TriggerValueType::number);
        QCOMPARE(crone->values.at(3).type, TriggerValueType::number);
        QCOMPARE(crone->limit.type, CroneLimitType::oncePerDay);
        QCOMPARE(crone->limit.refusedPatterns.size(), 11);
        for (const char *pattern : {"* * * * * *", "0 * * * * *", "0 */5 * * * *", "0 0 * * * *",
                                    "0 0 */6 * * *", "0 0 */12 * * *"})
            QVERIFY2(!crone->limit.isPatternAllowed(QString::fromLatin1(pattern)), pattern);
        QVERIFY(crone->limit.isPatternAllowed(QStringLiteral("0 30 9 * * *")));

        const auto &events = WorkflowManager::evets();
        const auto event = std::find_if(events.begin(), events.end(), [](const FlowEvent &e) {
            return e.name == u"abonelik_eklendi" && e.eventModule == u"abonelik";
        });
        QVERIFY(event != events.end());
        QCOMPARE(
            valueKeys(event->values),
            QStringList({"objectId*", "createdAt", "customerId", "customerName", "customerGsmNo",
                         "customerMail", "staffId", "staffName", "isCreditable", "packName",
                         "startDate", "expiryDate", "dayCount", "creditCount", "price"}));
        // The order is fixed by the comparison above, so 1 is "createdAt", 8 is "isCreditable" and
        // 14 is "price". A value inserted earlier in the event shifts these indexes as well as the
        // list.
        QCOMPARE(event->values.at(1).type, TriggerValueType::date);
        QCOMPARE(event->values.at(8).type, TriggerValueType::boolean);
        QCOMPARE(event->values.at(14).type, TriggerValueType::number);
    }
};

// Supplies main with the application object that the widgets need. The class is declared in a
// source file, so its moc output has to be included after it for the Q_OBJECT code to be compiled
// in.
QTEST_MAIN(TestAbonelikModule)
#include "tst_abonelik_module.moc"
