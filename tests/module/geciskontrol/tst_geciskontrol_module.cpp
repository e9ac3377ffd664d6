// What the entry-control module registers and who sees it: the eleven permission entries, the
// navigation entry, the all-operations buttons (the technical page for administrators only), the
// named routes and their app bars, the right-bar tab, the web-view page and the member-profile
// buttons per permission; the two profile hooks that everybody sees, the facility-status dialog
// that turns the member's inside flag over on the wire and reloads the profile; the workflow
// event and scheduled trigger, registered once.
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/module/workflow_manager.h"
#include "core/page/navigator.h"
#include "module/geciskontrol/geciskontrol_module.h"
#include "module/geciskontrol/view/page/gecis_kontrol_home_page.h"
#include "module/geciskontrol/view/profile/profile_hooks.h"
#include "module/geciskontrol/view/report/gune_gore_gecisler_page.h"
#include "module/geciskontrol/view/widget/turnike_komut_paneli.h"
#include "page/framed_dialog.h"
#include "page/loader_dialog.h"
#include "page/manager.h"
#include "page/page_shell.h"
#include "report/page/report_page_base.h"
#include "support/client_wire_test.h"
#include "support/language_scope.h"
#include "support/loader_checks.h"
#include "support/module_registration.h"
#include "support/recording_routes.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "template/template.h"
#include "widget/button/s_button.h"
#include "widget/display/shrink_label.h"
#include "widget/theme_fixture.h"

#include <QCoroTask>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <memory>

using namespace core;
using geciskontrol::GecisKontrolModule;
using testsupport::PageWindow;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::visibleButtons;

namespace {

// The order is that of authorizations(). Positions 4 to 9, "turnikeAyarGuncelle" to
// "saateGoreGecisler", are the advanced ones that permissionEntries cuts out with mid(4, 6), so a
// key added before them moves that range.
const QStringList kCodes{"home",
                         "homeContent",
                         "turnikeKomutVerme",
                         "turnikeGecisleri",
                         "turnikeAyarGuncelle",
                         "gecisEngelemeleri",
                         "personelGecisler",
                         "gecisGunIst",
                         "guneGoreGecisler",
                         "saateGoreGecisler",
                         "misafirGecisi"};

// Runs parallel to kCodes: the label at a position belongs to the code at the same position.
const QStringList kLabels{"rl_home",
                          "rl_home_content",
                          "rl_turnike_komut_verme",
                          "rl_turnike_gecisleri",
                          "rl_turnike_ayar_guncelle",
                          "rl_gecis_engelemeleri",
                          "rl_personel_gecisler",
                          "rl_gecis_gun_ist",
                          "rl_gune_gore_gecisler",
                          "rl_saate_gore_gecisler",
                          "rl_misafir_gecisi"};

// In the order of tumIslemButtonlari(). "turnike_teknik_ayar" has to stay last, because
// kManagerButtons takes the first eight to leave it out.
const QStringList kButtonKeys{
    "turnike_ayarlari",          "tum_gecisler",        "basarisiz_gecis_denemeleri",
    "mesleklerden_gecisler",     "gruplardan_gecisler", "personel_gecisleri",
    "gecis_engellemesi_olanlar", "gun_istatistigi",     "turnike_teknik_ayar"};
// Parallel to kButtonKeys: "brush" belongs to "turnike_ayarlari" and "settings" to
// "turnike_teknik_ayar".
const QStringList kButtonIcons{"brush", "list", "list", "list",    "list",
                               "list",  "list", "list", "settings"};
// The pages that open inside the frame's app bar.
const QStringList kFramedPages{"turnike_ayarlari", "gun_istatistigi", "turnike_teknik_ayar"};

// The button keys without the two turnstile pages "turnike_ayarlari" and "turnike_teknik_ayar",
// which have no named route. The order is that of namedRouterList().
const QStringList kRouteNames{"tum_gecisler",          "basarisiz_gecis_denemeleri",
                              "mesleklerden_gecisler", "gruplardan_gecisler",
                              "personel_gecisleri",    "gecis_engellemesi_olanlar",
                              "gun_istatistigi"};

// In the order of aboneProfilButtonlari(); contributions compares the icons by the same positions.
const QStringList kProfileKeys{"turnike_gecisleri", "gecis_engel_ekle_kaldir", "misafir_gecisi"};

// Every button but the administrators' technical page.
const QStringList kManagerButtons = kButtonKeys.mid(0, 8);

// The four reports that "turnikeGecisleri" opens. Their route names equal their button keys, so
// one list serves both columns of whoSeesWhat.
const QStringList kPassReportButtons{"tum_gecisler", "basarisiz_gecis_denemeleri",
                                     "mesleklerden_gecisler", "gruplardan_gecisler"};
const QStringList kPassReportRoutes = kPassReportButtons;

Staff grant(std::initializer_list<const char *> keys)
{
    return testsupport::grantModuleKeys(QStringLiteral("geciskontrol"), keys);
}

// How many of the recorded calls went to `path`.
int callsTo(const testsupport::RecordingRoutes &routes, const QString &path)
{
    // Compares the path exactly. The query string is recorded apart from it, so calls that differ
    // only in their query count as the same.
    int calls = 0;
    for (int index = 0; index < routes.count(); ++index)
        calls += routes.at(index).path == path ? 1 : 0;
    return calls;
}

// An empty result means that the page has no not-built panel, which is what the tests expect of a
// finished page.
QString notBuiltTitle(QWidget *page)
{
    auto *title = page->findChild<QLabel *>(QStringLiteral("notBuiltTitle"));
    return title ? title->text() : QString();
}

// Each button is asked with a "_User" record that carries no data, so the tests compare what the
// signed-in user's permissions decide, not what a particular member does.
QStringList visibleProfileButtons(const AppModule &module)
{
    QStringList keys;
    for (const auto &button : module.aboneProfilButtonlari()) {
        if (!button.isHide(ServerRecord(QStringLiteral("_User"))))
            keys.append(button.key);
    }
    return keys;
}

// The hook data the member profile hands over: the member and the profile's home data.
QVariantMap hookData(const QVariant &isInside)
{
    // An invalid QVariant leaves the "isInside" key out altogether, which is a different input
    // from false. The flag sits two levels down, at data, bilgiler, isInside.
    QVariantMap bilgiler{{"objectId", "m1"}, {"nameSurname", "Ayşe Kaya"}};
    if (isInside.isValid())
        bilgiler.insert(QStringLiteral("isInside"), isInside);
    return {{"user", QVariantMap{{"objectId", "m1"}, {"__className", "_User"}}},
            {"userId", "m1"},
            {"data", QVariantMap{{"bilgiler", bilgiler}}}};
}

// Counts only this module's events, because the list is shared by all modules. A count instead of
// a lookup also catches a second registration.
int countOf(const QList<FlowEvent> &events)
{
    return int(std::count_if(events.begin(), events.end(),
                             [](const FlowEvent &e) { return e.eventModule == u"geciskontrol"; }));
}

int countOf(const QList<FlowCrone> &crons)
{
    return int(std::count_if(crons.begin(), crons.end(),
                             [](const FlowCrone &c) { return c.croneModule == u"geciskontrol"; }));
}

} // namespace

// Each test gets a new module that is handed to the ModuleManager. Some tests read the module's
// lists directly, others go through the manager, and the wire tests record the calls that a click
// causes and answer them with a prepared reply.
class TestGeciskontrolModule : public testsupport::ClientWireTest
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    // Does not own the module: the ModuleManager receives the unique_ptr in init. Cleared in
    // cleanup so that no test keeps the pointer of an earlier one.
    GecisKontrolModule *m_module = nullptr;

private slots:
    void init()
    {
        m_theme = std::make_unique<ThemeFixture>();
        Lang::load(QStringLiteral("tr"));
        auto module = std::make_unique<GecisKontrolModule>();
        // The raw pointer has to be taken before the move, which leaves the local unique_ptr null.
        m_module = module.get();
        ModuleManager::append(std::move(module));
        // Has to follow append, so that the index includes this module's routes when a test opens
        // them by name.
        ModuleManager::buildNamedRoutesIndex();
    }
    void cleanup()
    {
        // Recording stops and the user is signed out while the theme still exists; the theme goes
        // last.
        stopRecording();
        testsupport::signOutLocally();
        m_module = nullptr;
        m_theme.reset();
    }

    // Collects codes and labels in one pass and compares them as whole lists, so a missing, extra
    // or moved entry fails as well as a misspelt one.
    void permissionEntries()
    {
        QStringList codes;
        QStringList labels;
        QStringList advanced;
        for (const auto &entry : m_module->authorizations()) {
            codes.append(entry.code);
            labels.append(entry.name);
            // An entry is either advanced or belongs to the general group. Any other group fails
            // at once and names the code.
            if (entry.authGroup == CoreAuthModelGroup::gelismis)
                advanced.append(entry.code);
            else
                QVERIFY2(entry.authGroup == CoreAuthModelGroup::tumu, qPrintable(entry.code));
            QCOMPARE(entry.iconType, CoreAuthIconType::standart);
            QVERIFY(!entry.icon);
            QVERIFY(!entry.extraModuleCode);
            QVERIFY(!entry.getUserAuthPage);
        }
        QCOMPARE(codes, kCodes);
        QCOMPARE(labels, kLabels);
        // Six entries from position 4 on: "turnikeAyarGuncelle", "gecisEngelemeleri",
        // "personelGecisler", "gecisGunIst", "guneGoreGecisler" and "saateGoreGecisler".
        QCOMPARE(advanced, kCodes.mid(4, 6));
        QVERIFY(m_module->staffAuthorizations().isEmpty());
        QVERIFY(m_module->otherAuthorizations().isEmpty());
    }

    // Checks what the module hands over with nobody signed in, so the builders called here have to
    // work without a user. Who may see the parts is left to whoSeesWhat.
    void contributions()
    {
        QCOMPARE(m_module->moduleName(), QStringLiteral("geciskontrol"));

        const auto nav = m_module->mainNavButonlari();
        QCOMPARE(nav.size(), 1);
        QCOMPARE(nav.first().key, QStringLiteral("gecis_kontrol"));
        QCOMPARE(nav.first().title, QStringLiteral("turnike_kiosk"));
        QCOMPARE(nav.first().icon, QStringLiteral("swap_horiz"));
        QVERIFY(!nav.first().isTitle);
        QVERIFY(!nav.first().isSubParent.has_value());
        // Built with a null parent, so the unique_ptr is the only owner and the page goes at the
        // end of the test.
        std::unique_ptr<QWidget> home(nav.first().getNavPage(nullptr));
        QVERIFY(qobject_cast<geciskontrol::GecisKontrolHomePage *>(home.get()));

        const auto groups = m_module->tumIslemButtonGrubu();
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups.first().key, QStringLiteral("ayar_gecis_kontrol"));
        QCOMPARE(groups.first().title, QStringLiteral("ayar_gecis_kontrol"));
        QVERIFY(!groups.first().isHide()); // also for nobody signed in

        QStringList keys;
        QStringList icons;
        for (const auto &button : m_module->tumIslemButtonlari()) {
            keys.append(button.title);
            icons.append(button.icon.value_or(QString()));
            QCOMPARE(button.groupKey, QStringLiteral("ayar_gecis_kontrol"));
            // Only the three framed pages leave the bar to the frame: "gun_istatistigi" gives
            // noAppBar false, "tum_gecisler" gives true. The button's title is its untranslated
            // key, which is why it can be looked up in the list.
            QCOMPARE(button.noAppBar, !kFramedPages.contains(button.title));
        }
        QCOMPARE(keys, kButtonKeys);
        QCOMPARE(icons, kButtonIcons);

        QStringList names;
        for (const auto &route : m_module->namedRouterList()) {
            names.append(route.name);
            // Unlike a button, a route carries its title already translated, so the language has
            // to be loaded before the routes are read.
            QCOMPARE(route.title, Lang::txt(route.name));
            QCOMPARE(route.icon, QStringLiteral("list"));
            // The comparison is with a filled optional, so a route that leaves noAppBar unset
            // fails even where false would mean the same to a caller.
            QCOMPARE(route.noAppBar, std::optional<bool>(route.name != u"gun_istatistigi"));
        }
        QCOMPARE(names, kRouteNames);

        const auto rightBar = m_module->rightBarItems();
        QCOMPARE(rightBar.size(), 1);
        QCOMPARE(rightBar.first().key, QStringLiteral("last_pass"));
        // The tab shows only an icon: not a label, whose text the right bar would take instead.
        std::unique_ptr<QWidget> tab(rightBar.first().tabBuilder(nullptr));
        QVERIFY(tab && !qobject_cast<QLabel *>(tab.get()));
        auto *icon = tab->findChild<QLabel *>();
        // findChild looks only below the tab, never at the tab itself, so the icon label has to be
        // a child: it holds a picture and no text.
        QVERIFY(icon && icon->text().isEmpty() && !icon->pixmap().isNull());

        const auto hooks = m_module->hookWidgets();
        QCOMPARE(hooks.size(), 2);
        for (const auto &hook : hooks) {
            // Both hooks share one key, so a single getHookWidgets call for the member profile
            // returns the two buttons together.
            QCOMPARE(hook.key, QStringLiteral("musteriprofilebuttons"));
            QVERIFY(!hook.isHide());
        }

        const auto web = m_module->webViewRouters();
        QCOMPARE(web.size(), 1);
        QCOMPARE(web.first().page, QStringLiteral("tumGecisler"));

        QStringList profileKeys;
        QStringList profileIcons;
        for (const auto &button : m_module->aboneProfilButtonlari()) {
            profileKeys.append(button.key);
            profileIcons.append(button.icon);
            // Title and key are the same untranslated word, which lets the not-built check below
            // use the key to get the expected text.
            QCOMPARE(button.title, button.key);
            std::unique_ptr<QWidget> page(button.builder(nullptr, ServerRecord("_User")));
            // The member pages that are built open themselves, not the not-built panel.
            const QStringList builtProfilePages{"gecis_engel_ekle_kaldir", "misafir_gecisi",
                                                "turnike_gecisleri"};
            // All three profile keys are in the list, so each page must come without the not-built
            // panel. For a key outside the list the panel would have to show that key's
            // translation.
            QCOMPARE(notBuiltTitle(page.get()),
                     builtProfilePages.contains(button.key) ? QString() : Lang::txt(button.key));
        }
        QCOMPARE(profileKeys, kProfileKeys);
        QCOMPARE(profileIcons, QStringList({"how_to_reg", "block", "directions_walk"}));

        // The module contributes nothing to these five places; an entry added to one of them has
        // to be reflected here.
        QVERIFY(m_module->menuKancalari().isEmpty());
        QVERIFY(m_module->hookItems().isEmpty());
        QVERIFY(m_module->dynamicFunctions().isEmpty());
        QVERIFY(m_module->appBarItems().isEmpty());
        QVERIFY(m_module->sistemAyarSayfasi().isEmpty());
    }

    // Each row names a user and everything that user should see, so a key that opens too much
    // fails in another column of its row. The lists keep the order of the module's own lists.
    void whoSeesWhat_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("navShown");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QStringList>("routes");
        QTest::addColumn<bool>("rightBarShown");
        QTest::addColumn<bool>("webViewShown");
        QTest::addColumn<QStringList>("profileButtons");

        const QStringList none;
        QTest::newRow("nobody signed in")
            << false << QJsonObject() << false << none << none << false << false << none;
        // Signed in but without a key of this module. It has to look just like nobody signed in,
        // although the predicates now find a user.
        QTest::newRow("no entry-control key")
            << true << QJsonObject(Staff()) << false << none << none << false << false << none;
        QTest::newRow("another module's full grant")
            << true << QJsonObject(Staff().grant(QStringLiteral("abonelik-full"))) << false << none
            << none << false << false << none;
        // The key is present with the value false, so a check that only asks whether the key
        // exists would wrongly show the reports.
        QTest::newRow("geciskontrol-turnikeGecisleri granted false")
            << true
            << QJsonObject(Staff().grant(QStringLiteral("geciskontrol-turnikeGecisleri"), false))
            << false << none << none << false << false << none;
        // "home" shows the navigation entry and none of the reports behind it: no button, route,
        // tab or profile button comes with it.
        QTest::newRow("home: the navigation entry only")
            << true << QJsonObject(grant({"home"})) << true << none << none << false << false
            << none;
        // None of these four keys may change a column here, not even "homeContent", which decides
        // the body of the home page in that page's own test.
        QTest::newRow("keys tested by other screens open nothing here")
            << true
            << QJsonObject(grant(
                   {"homeContent", "turnikeKomutVerme", "guneGoreGecisler", "saateGoreGecisler"}))
            << false << none << none << false << false << none;
        // The widest single key: it opens four buttons, four routes, the right-bar tab, the web
        // view and one profile button, but not the navigation entry.
        QTest::newRow("turnikeGecisleri: pass reports, right bar, web view, pass history")
            << true << QJsonObject(grant({"turnikeGecisleri"})) << false << kPassReportButtons
            << kPassReportRoutes << true << true << QStringList{"turnike_gecisleri"};
        QTest::newRow("turnikeAyarGuncelle: the settings button, no route")
            << true << QJsonObject(grant({"turnikeAyarGuncelle"})) << false
            << QStringList{"turnike_ayarlari"} << none << false << false << none;
        // One key opens things in three places: the report button, the route of the same name and
        // the profile button that sets or lifts a block.
        QTest::newRow("gecisEngelemeleri alone: report, route and block button")
            << true << QJsonObject(grant({"gecisEngelemeleri"})) << false
            << QStringList{"gecis_engellemesi_olanlar"} << QStringList{"gecis_engellemesi_olanlar"}
            << false << false << QStringList{"gecis_engel_ekle_kaldir"};
        QTest::newRow("personelGecisler: the staff passes")
            << true << QJsonObject(grant({"personelGecisler"})) << false
            << QStringList{"personel_gecisleri"} << QStringList{"personel_gecisleri"} << false
            << false << none;
        QTest::newRow("gecisGunIst: the day statistics")
            << true << QJsonObject(grant({"gecisGunIst"})) << false
            << QStringList{"gun_istatistigi"} << QStringList{"gun_istatistigi"} << false << false
            << none;
        // The only key here that changes the member profile and nothing else.
        QTest::newRow("misafirGecisi: the guest pass button")
            << true << QJsonObject(grant({"misafirGecisi"})) << false << none << none << false
            << false << QStringList{"misafir_gecisi"};
        // The whole-module grant gives what a manager has: eight buttons, seven routes and three
        // profile buttons. The ninth button, "turnike_teknik_ayar", follows the administrator role
        // and not a module key.
        QTest::newRow("geciskontrol-full: all but the administrators' page")
            << true << QJsonObject(Staff().grant(QStringLiteral("geciskontrol-full"))) << true
            << kManagerButtons << kRouteNames << true << true << kProfileKeys;
        QTest::newRow("manager: eight of nine buttons")
            << true << QJsonObject(Staff::manager()) << true << kManagerButtons << kRouteNames
            << true << true << kProfileKeys;
        QTest::newRow("administrator") << true << QJsonObject(Staff::admin()) << true << kButtonKeys
                                       << kRouteNames << true << true << kProfileKeys;
    }
    void whoSeesWhat()
    {
        QFETCH(bool, signedIn);
        QFETCH(QJsonObject, staff);
        QFETCH(bool, navShown);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, routes);
        QFETCH(bool, rightBarShown);
        QFETCH(bool, webViewShown);
        QFETCH(QStringList, profileButtons);
        // The module was built in init before anyone signed in, so each isHide has to look up the
        // current user when it is called. A predicate that kept the state from construction would
        // fail all rows with a permission.
        if (signedIn)
            testsupport::signInLocally(staff);
        QCOMPARE(!m_module->mainNavButonlari().first().isHide(), navShown);
        QCOMPARE(visibleButtons(*m_module), buttons);
        // Goes through the route index built in init and not through the module's list, so a route
        // that is declared but missing from the index fails here.
        QCOMPARE(testsupport::openableRoutes(kRouteNames), routes);
        QCOMPARE(!m_module->rightBarItems().first().isHide(), rightBarShown);
        QCOMPARE(!m_module->webViewRouters().first().isHide(), webViewShown);
        QCOMPARE(visibleProfileButtons(*m_module), profileButtons);
        // The profile hooks show for everybody.
        for (const auto &hook : m_module->hookWidgets())
            QVERIFY(!hook.isHide());
    }

    // "gun_istatistigi" opens inside the frame's app bar; the pass reports bring their own, so the
    // user can always leave them.
    void routesAndTheirAppBars()
    {
        testsupport::signInLocally(Staff::admin());
        PageWindow window;
        // The returned task finishes only when the page closes. It is therefore kept and not
        // awaited here; waiting now would block, because the pop comes further down.
        auto statistics = Manager::openNamedPage(window.caller, QStringLiteral("gun_istatistigi"));
        QCOMPARE(window.navigator->depth(), 2);
        QVERIFY(window.topShell() && window.topShell()->appBar());
        QCOMPARE(window.topShell()->appBar()->backButton()->text(),
                 Lang::txt(QStringLiteral("gun_istatistigi")));
        QVERIFY(window.topShell()->findChild<geciskontrol::GuneGoreGecisler *>());
        window.navigator->pop();
        // pop() without a value closes the page, and the caller's task ends with an empty
        // QVariant.
        QCOMPARE(QCoro::waitFor(std::move(statistics)), QVariant());

        auto passes = Manager::openNamedPage(window.caller, QStringLiteral("tum_gecisler"));
        QCOMPARE(window.navigator->depth(), 2);
        PageShell *shell = window.topShell();
        // The frame brings no bar for this page, so the only way back is the page's own PageAppBar
        // and its close button, which is clicked next.
        QVERIFY(shell && !shell->appBar());
        auto *ownBar = shell->findChild<PageAppBar *>();
        QVERIFY(ownBar && ownBar->closeButton());
        QTest::mouseClick(ownBar->closeButton(), Qt::LeftButton);
        // Closing from the page's own bar has to end the caller's task just as a pop does, with an
        // empty result.
        QCOMPARE(QCoro::waitFor(std::move(passes)), QVariant());
        QCOMPARE(window.navigator->depth(), 1);

        // Every all-operations page opened without the frame's bar carries its own.
        const QStringList built{"turnike_ayarlari",           "gun_istatistigi",
                                "turnike_teknik_ayar",        "tum_gecisler",
                                "basarisiz_gecis_denemeleri", "mesleklerden_gecisler",
                                "gruplardan_gecisler",        "personel_gecisleri"};
        // A built report brings its own way back: the report page's leading back button.
        const QStringList reports{"gecis_engellemesi_olanlar"};
        for (const auto &button : m_module->tumIslemButtonlari()) {
            // Built without a shell around it, so a PageAppBar found below can only come from the
            // page itself.
            std::unique_ptr<QWidget> page(button.builder(nullptr));
            if (reports.contains(button.title)) {
                // This report has its back button in the report page and not in a PageAppBar, so
                // the general check below would fail for it; the loop skips that check with
                // continue.
                QVERIFY2(button.noAppBar && page->findChild<report::ReportPageBase *>(),
                         qPrintable(button.title));
                QCOMPARE(notBuiltTitle(page.get()), QString());
                continue;
            }
            // Works in both directions: "tum_gecisler" has to contain a bar, and
            // "turnike_ayarlari" must not, or it would show two bars inside the frame.
            QVERIFY2(bool(page->findChild<PageAppBar *>()) == button.noAppBar,
                     qPrintable(button.title));
            // The eight built keys and the one report cover all nine buttons, so no page may show
            // the not-built panel.
            QCOMPARE(notBuiltTitle(page.get()),
                     built.contains(button.title) ? QString() : Lang::txt(button.title));
        }
    }

    // The right-bar tab's content loads the latest passes through the data provider.
    void rightBarLoadsTheLatestPasses()
    {
        // Recording has to start before the content is built, or its first request could go out
        // unrecorded.
        QVERIFY(recordCallsInContext(Staff::admin()));
        // The reply has the two parts of this answer, both empty, so the test also runs the
        // content with no passes to show.
        routes().answerSuccess({{"success", true},
                                {"result", QJsonObject{{"tesisYogunluk", QJsonObject()},
                                                       {"sonGecisler", QJsonArray()}}}});
        std::unique_ptr<QWidget> content(m_module->rightBarItems().first().builder(nullptr));
        QVERIFY(content);
        content->show();
        // Waits because the request goes out asynchronously. More than one call is allowed, and
        // only the first is examined.
        QTRY_VERIFY(routes().count() >= 1);
        QCOMPARE(routes().at(0).method, QByteArray("GET"));
        QCOMPARE(routes().at(0).path, QStringLiteral("stravon-gecis-kontrol/son-gecisler"));
        // The branch parameter is sent even when it has no value.
        QCOMPARE(routes().at(0).query, QStringLiteral("branch="));
    }

    // The last three rows take away one level of the nested map each: the flag, then "bilgiler",
    // then "data". Each missing level has to read as not inside.
    void insideFlagOfTheProfile_data()
    {
        QTest::addColumn<QVariantMap>("data");
        QTest::addColumn<bool>("inside");

        QTest::newRow("true") << hookData(true) << true;
        QTest::newRow("false") << hookData(false) << false;
        QTest::newRow("absent") << hookData(QVariant()) << false;
        QTest::newRow("no bilgiler") << QVariantMap{{"data", QVariantMap()}} << false;
        QTest::newRow("no data") << QVariantMap{{"userId", "m1"}} << false;
    }
    void insideFlagOfTheProfile()
    {
        QFETCH(QVariantMap, data);
        QFETCH(bool, inside);
        QCOMPARE(geciskontrol::memberIsInside(data), inside);

        // The button says it in words and colour.
        QWidget context;
        std::unique_ptr<QWidget> button(
            geciskontrol::createFacilityStatusButton(&context, data, {}));
        // Takes the button away from context, so the unique_ptr is its only owner.
        button->setParent(nullptr);
        auto *face = qobject_cast<widget::SButton *>(button.get());
        QVERIFY(face && face->label());
        // With isInside true the button is green and reads "tesiste"; with false or any level
        // missing it is red and reads "tesiste_degil".
        QCOMPARE(face->baseColor(),
                 inside ? tmpl::Template::colorGreen() : tmpl::Template::colorRed());
        QCOMPARE(face->label()->text(),
                 Lang::txt(inside ? QStringLiteral("tesiste") : QStringLiteral("tesiste_degil")));
        QVERIFY(face->leading());
    }

    // A member inside: the dialog offers "tesis_durumu_disarida", which sends isInside false for
    // the member; the entry dialog closes once the loader has, and the profile reloads once.
    void facilityStatusLetsTheMemberOut()
    {
        QVERIFY(recordCallsInContext(Staff::admin()));
        // The reply is set before the click, so the change request finds its answer as soon as it
        // is sent.
        routes().answerSuccess({{"success", true}, {"result", QJsonObject()}});
        PageWindow window;
        // Counts the calls of the refresh callback, which stands for the profile's reload.
        int refreshed = 0;
        const QList<QWidget *> buttons = ModuleManager::getHookWidgets(
            window.caller, QStringLiteral("musteriprofilebuttons"), hookData(true),
            [&refreshed](const QVariant &) { ++refreshed; });
        // The order is fixed as well: the facility status comes first, and the test clicks the
        // button at position 0.
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons.at(0)->objectName(), QStringLiteral("gecisFacilityStatusButton"));
        QCOMPARE(buttons.at(1)->objectName(), QStringLiteral("gecisVisitHistoryButton"));
        // Places the button in the test window, so it can be shown and clicked there and the
        // dialog is looked up in the same window.
        buttons.at(0)->setParent(window.caller);
        buttons.at(0)->show();
        QTest::mouseClick(buttons.at(0), Qt::LeftButton);

        FramedDialog *dialog = nullptr;
        // The assignment is inside the macro so that the search is repeated on each try; a single
        // search after the click could come too early and leave dialog null.
        QTRY_VERIFY((dialog = window.window->findChild<FramedDialog *>()) && dialog->isVisible());
        QCOMPARE(dialog->titleLabel()->text(), Lang::txt(QStringLiteral("tesis_cikis_yap")));
        QVERIFY(dialog->findChild<geciskontrol::TurnikeKullaniciKomutPaneli *>());
        auto *toggle =
            dialog->findChild<widget::SButton *>(QStringLiteral("gecisFacilityToggleButton"));
        QVERIFY(toggle);
        // Red here stands for the action of leaving, while the profile button of the same member
        // is green for being inside.
        QCOMPARE(toggle->baseColor(), tmpl::Template::colorRed());
        // Turns null when the dialog is deleted, so the test waits for its real end and not just
        // for it to be hidden. The plain dialog pointer must not be used after that.
        QPointer<FramedDialog> guard(dialog);
        QTest::mouseClick(toggle, Qt::LeftButton);

        const QString change = QStringLiteral("stravon-gecis-kontrol/icerde-durum-degistir");
        // Counts by path, because the panel in the dialog sends its own request for the list of
        // turnstiles and the total would not be reliable.
        QTRY_COMPARE(callsTo(routes(), change), 1);
        const testsupport::RecordedCall call = routes().last();
        QCOMPARE(call.method, QByteArray("POST"));
        QCOMPARE(call.path, change);
        // The body holds these two keys and no others.
        QCOMPARE(call.bodyKeys, QStringList({"userId", "isInside"}));
        QCOMPARE(call.body.value("userId").toString(), QStringLiteral("m1"));
        // Compared as a JSON value and not through toBool(), which would also give false for a
        // missing or wrongly typed value.
        QCOMPARE(call.body.value("isInside"), QJsonValue(false));

        // The loader shows its success and closes; then the entry dialog closes.
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 5000);
        // The reload follows the closing of the dialog and may come a moment later, so it is
        // awaited.
        QTRY_COMPARE(refreshed, 1);
        // Still one change request after everything has closed: the flag was not sent a second
        // time.
        QCOMPARE(callsTo(routes(), change), 1);
    }

    // A refused change is shown by the loader with the server's message; closing it still closes
    // the entry dialog, and the profile reloads.
    void refusedChangeStillClosesAndReloads()
    {
        QVERIFY(recordCallsInContext(Staff::admin()));
        routes().answerFailure(QStringLiteral("Üye bulunamadı"));
        PageWindow window;
        int refreshed = 0;
        // The hook data has no "isInside", so the member counts as outside and the dialog offers
        // the entry: its title is "tesis_giris_yap" and the request sends true.
        QWidget *button = geciskontrol::createFacilityStatusButton(
            window.caller, hookData(QVariant()), [&refreshed](const QVariant &) { ++refreshed; });
        button->show();
        QTest::mouseClick(button, Qt::LeftButton);
        FramedDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = window.window->findChild<FramedDialog *>()) && dialog->isVisible());
        QCOMPARE(dialog->titleLabel()->text(), Lang::txt(QStringLiteral("tesis_giris_yap")));
        QPointer<FramedDialog> guard(dialog);
        auto *toggle =
            dialog->findChild<widget::SButton *>(QStringLiteral("gecisFacilityToggleButton"));
        QVERIFY(toggle);
        QTest::mouseClick(toggle, Qt::LeftButton);

        LoaderDialog *loader = nullptr;
        // Waits for the error state and not just for the loader, which exists already while the
        // request is still running.
        QTRY_VERIFY((loader = window.window->findChild<LoaderDialog *>()) &&
                    loader->state() == LoaderDialogState::error);
        // The optional has to hold the server's own text; an empty optional or a general message
        // would fail.
        QCOMPARE(loader->errorText(), std::optional<QString>(QStringLiteral("Üye bulunamadı")));
        QVERIFY2(testsupport::failureShown(loader).isEmpty(),
                 qPrintable(testsupport::failureShown(loader)));
        QCOMPARE(routes().last().body.value("isInside"), QJsonValue(true));
        // While the loader still shows the error, nothing has been reloaded. The reload belongs to
        // the closing of the entry dialog.
        QCOMPARE(refreshed, 0);
        QTRY_VERIFY(loader->closeButton() && loader->closeButton()->isVisible());
        // One click on the loader has to bring the rest by itself: the loader closes, the entry
        // dialog is deleted and the callback runs once.
        loader->closeButton()->click();
        QTRY_VERIFY(!guard);
        QTRY_COMPARE(refreshed, 1);
    }

    // Dismissing the entry dialog sends nothing and still reloads the profile; the visit history
    // opens its own dialog.
    void dismissedDialogReloadsAndVisitHistoryOpens()
    {
        // A user with no permission at all is enough, since the profile hooks are shown to
        // everybody.
        QVERIFY(recordCallsInContext(Staff()));
        PageWindow window;
        int refreshed = 0;
        QWidget *status = geciskontrol::createFacilityStatusButton(
            window.caller, hookData(false), [&refreshed](const QVariant &) { ++refreshed; });
        status->show();
        QTest::mouseClick(status, Qt::LeftButton);
        FramedDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = window.window->findChild<FramedDialog *>()) && dialog->isVisible());
        QPointer<FramedDialog> guard(dialog);
        // Closes the dialog without touching the toggle, so no change request may be sent.
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!guard);
        QTRY_COMPARE(refreshed, 1);
        // Only the member panel's list of turnstiles was asked for: nothing changed.
        const QString list = QStringLiteral("stravon-gecis-kontrol/komut-verilebilir-turnikeler");
        // All recorded calls have to be list requests. The comparison also holds when none has
        // arrived yet: 0 equals 0.
        QCOMPARE(callsTo(routes(), list), routes().count());

        QWidget *history = geciskontrol::createVisitHistoryButton(window.caller, hookData(false));
        history->show();
        QTest::mouseClick(history, Qt::LeftButton);
        // The first dialog is already deleted, so the search can only find the visit history. The
        // variable is used again for it.
        QTRY_VERIFY((dialog = window.window->findChild<FramedDialog *>()) && dialog->isVisible());
        QCOMPARE(dialog->titleLabel()->text(), Lang::txt(QStringLiteral("ziyaret_gecmisi")));
        QVERIFY(dialog->findChild<QWidget *>(QStringLiteral("tesisZiyaretOzet")));
        // The summary asks for the member's current month, nothing else.
        const QString summary = QStringLiteral("stravon-gecis-kontrol/tesis-ziyaret-ozet/m1");
        // The member's id from the hook data, "m1", is the last part of the path.
        QTRY_COMPARE(callsTo(routes(), summary), 1);
        // The guard has turned null with the first dialog and now watches the second one.
        guard = dialog;
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!guard);
        // The panel's list request may arrive late.
        QCOMPARE(callsTo(routes(), list) + callsTo(routes(), summary), routes().count());
    }

    // The entry dialog keeps to its 350-wide card with the toggle whole inside it, in both
    // directions and on a narrow window. With STRAVON_RENDER_DIR set it is written as PNG files.
    void facilityDialogLayout_data()
    {
        // The first two rows differ only in window size and the third only in language, so a
        // failing row points to the cause.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::newRow("tr 1366x768") << "tr" << QSize(1366, 768);
        QTest::newRow("tr 700x900") << "tr" << QSize(700, 900);
        QTest::newRow("ar 1366x768") << "ar" << QSize(1366, 768);
    }
    void facilityDialogLayout()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        // Declared first and therefore destroyed last: the window and the signed-in app are gone
        // before the scope ends.
        const testsupport::LanguageScope scope(language);
        // No server is started, because the test only measures the dialog and does not look at any
        // call.
        auto app = std::make_unique<SignedInApp>(SignedInApp::Options{
            .staff = Staff::admin(), .startServer = false, .freshContext = false});
        PageWindow window;
        window.window->resize(size);
        QWidget *button =
            geciskontrol::createFacilityStatusButton(window.caller, hookData(true), {});
        button->show();
        QTest::mouseClick(button, Qt::LeftButton);
        FramedDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = window.window->findChild<FramedDialog *>()) && dialog->isVisible());
        // Lets pending layout events run first, so the sizes below are the final ones.
        QCoreApplication::processEvents();
        QVERIFY(dialog->card()->width() <= 350);
        QVERIFY(dialog->card()->height() <= 500);
        auto *toggle =
            dialog->findChild<widget::SButton *>(QStringLiteral("gecisFacilityToggleButton"));
        QVERIFY(toggle && toggle->isVisible());
        // Moves the toggle's rectangle into the card's coordinates, since its own position is
        // relative to its parent. A 200 wide toggle at x 75 fits a card of 350, while at x 160 it
        // would end at 359 and fail.
        const QRect inCard(toggle->mapTo(dialog->card(), QPoint(0, 0)), toggle->size());
        QVERIFY2(dialog->card()->rect().contains(inCard), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                         .arg(inCard.x())
                                                                         .arg(inCard.y())
                                                                         .arg(inCard.width())
                                                                         .arg(inCard.height())));
        // An empty directory name means that no pictures are wanted. The names are built from the
        // row, such as facility-dialog-1366x768-tr.png.
        if (const QString renders = testsupport::renderDir(); !renders.isEmpty()) {
            dialog->grab().save(renders + QStringLiteral("/facility-dialog-%1x%2-%3.png")
                                              .arg(size.width())
                                              .arg(size.height())
                                              .arg(language));
            button->grab().save(renders + QStringLiteral("/facility-button-%1.png").arg(language));
        }
        // Closes the dialog before the window and the app go out of scope.
        dialog->closeWith(QVariant());
    }

    // The workflow lists are static and outlive a single module, while init builds a new module
    // for each test. The count therefore has to stay at 1 however often a module is built or its
    // lists are read.
    void workflowEventAndTrigger()
    {
        // Reading the contributions registers nothing more.
        for (int i = 0; i < 3; ++i) {
            m_module->authorizations();
            m_module->mainNavButonlari();
            m_module->tumIslemButtonlari();
            m_module->namedRouterList();
            m_module->hookWidgets();
            m_module->aboneProfilButtonlari();
        }
        QCOMPARE(countOf(WorkflowManager::evets()), 1);
        QCOMPARE(countOf(WorkflowManager::crons()), 1);

        // Marks a required value with a star, so one list comparison checks names, order and the
        // required flag together: a required "objectId" becomes "objectId*", an optional
        // "createdAt" stays as it is.
        const auto valueKeys = [](const QList<TriggerValue> &values) {
            QStringList keys;
            for (const auto &value : values)
                keys.append(value.key + (value.required ? QStringLiteral("*") : QString()));
            return keys;
        };
        const auto &events = WorkflowManager::evets();
        // The result is used without a check against end(), which the count of exactly 1 above
        // makes possible. The same goes for the trigger below.
        const auto event = std::find_if(events.begin(), events.end(), [](const FlowEvent &e) {
            return e.eventModule == u"geciskontrol";
        });
        QCOMPARE(event->name, QStringLiteral("turnstile_pass"));
        QCOMPARE(event->eventType, QStringLiteral("turnstile_pass"));
        QCOMPARE(valueKeys(event->values),
                 QStringList({"objectId*", "createdAt", "direction*", "customerId", "customerName",
                              "temsilciId", "coachId", "branchId"}));
        // Position 1 is "createdAt", the only date; the loop below names the other seven
        // positions, which are all strings.
        QCOMPARE(event->values.at(1).type, TriggerValueType::date);
        for (const int index : {0, 2, 3, 4, 5, 6, 7})
            QCOMPARE(event->values.at(index).type, TriggerValueType::string);

        const auto &crons = WorkflowManager::crons();
        const auto crone = std::find_if(crons.begin(), crons.end(), [](const FlowCrone &c) {
            return c.croneModule == u"geciskontrol";
        });
        QCOMPARE(crone->name, QStringLiteral("gecilmeyen_gun_sorgusu"));
        QCOMPARE(crone->croneEvent, QStringLiteral("gecilmeyen_gun_sorgusu"));
        QCOMPARE(crone->payloads.size(), 2);
        QCOMPARE(crone->payloads.at(0).key, QStringLiteral("gunLimiti"));
        QCOMPARE(crone->payloads.at(1).key, QStringLiteral("maxGunLimiti"));
        // Both day limits are required numbers, so a flow cannot use the trigger with one of them
        // left out.
        for (const auto &payload : crone->payloads) {
            QVERIFY(payload.required);
            QCOMPARE(payload.type, WorkflowPayloadType::number);
        }
        QCOMPARE(valueKeys(crone->values), QStringList({"cinsiyet", "userId*", "gunSayisi",
                                                        "nameSurname", "gsmNo", "email"}));
        // Position 2 is "gunSayisi", the number of days.
        QCOMPARE(crone->values.at(2).type, TriggerValueType::number);
        QCOMPARE(crone->limit.type, CroneLimitType::oncePerDay);
        QCOMPARE(crone->limit.refusedPatterns,
                 QStringList({"* * * * * *", "0 * * * * *", "0 */5 * * * *", "0 */10 * * * *",
                              "0 */15 * * * *", "0 */30 * * * *", "0 0 * * * *", "0 0 */2 * * *",
                              "0 0 */3 * * *", "0 0 */6 * * *", "0 0 */12 * * *"}));
        // Runs once a day at nine, so the limit lets it through. This shows that the list does not
        // refuse daily patterns as well.
        QVERIFY(crone->limit.isPatternAllowed(QStringLiteral("0 0 9 * * *")));
    }
};

QTEST_MAIN(TestGeciskontrolModule)
#include "tst_geciskontrol_module.moc"
