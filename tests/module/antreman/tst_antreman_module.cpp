// What the training module registers and who sees it: the nine permission entries and the
// trainer role, the navigation entry, the named pages, the all-operations buttons with their
// app bars and the member-profile button per grant; the home page's menu per grant and per the
// club's "hideProfileConfig" (set through the stand-in's club flags and a real login); the
// dashboard's three counts through the stand-in, kept on a partial reply, and its screens.

#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/antreman/antreman_module.h"
#include "module/antreman/view/page/antreman_home_page.h"
#include "module/branch/public/branch_state.h"
#include "shell/app_root.h"
#include "shell/core_page.h"
#include "support/language_scope.h"
#include "support/log_capture.h"
#include "support/module_registration.h"
#include "support/render.h"
#include "support/test_app.h"
#include "widget/branch/branch_notifier.h"
#include "widget/branch/branch_selector_widget.h"
#include "widget/button/page_nav_button.h"
#include "widget/display/display_components.h"
#include "widget/display/shrink_label.h"
#include "widget/theme_fixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>

using namespace testsupport;
using antreman::AntremanHomeContent;
using antreman::AntremanHomePage;
using antreman::AntremanModule;

namespace {

// Upper limit in milliseconds for waits on a reply. The QTRY macros return as soon as the
// condition holds, so a passing run does not spend it.
constexpr int kWait = 10000;
// The full path, as the injections need it; they append '*' to it. The request counts are asked
// with the shorter "antreman/home-page".
const QString kHomeFullPath = QStringLiteral("/api/100200/antreman/home-page");

// Compared as a list, so the order counts as well as the content. The title "hic_plan_almamislar"
// and the permission code "hicPlanAlamamislar" are spelled differently, and both are compared
// literally.
const QStringList kButtonKeys{"son_verilen_planlar", "hic_plan_almamislar", "plani_bitenler",
                              "ozel_sablonlar",      "mobil_sablonlar",     "hareketleri_guncelle",
                              "kas_gruplari",        "egzersiz_hareketleri"};
// A subset of the buttons: "hic_plan_almamislar", "plani_bitenler" and "hareketleri_guncelle" have
// a button but no named page.
const QStringList kRouteNames{"son_verilen_planlar", "ozel_sablonlar", "mobil_sablonlar",
                              "kas_gruplari", "egzersiz_hareketleri"};

Staff grants(std::initializer_list<const char *> keys)
{
    return grantModuleKeys(QStringLiteral("antreman"), keys);
}

// Names of the routes that are not hidden for the signed-in account, in registration order. Sign
// in before calling it, because the grants decide what isHide() returns.
QStringList visibleRoutes(const AntremanModule &module)
{
    QStringList names;
    for (const auto &route : module.namedRouterList()) {
        if (!route.isHide())
            names.append(route.name);
    }
    return names;
}

// Flattens the menu into strings that can be compared. A plain entry gives its object name, a
// group gives one "group/key" string for each recognised button, for example
// "sablonlar/ozel_sablonlar". The list is also empty when the page holds no CorePage.
QStringList visibleMenu(AntremanHomePage &page)
{
    QStringList shown;
    auto *frame = page.findChild<shell::CorePage *>();
    if (!frame)
        return shown;
    for (QWidget *item : frame->navigationItems()) {
        auto *navItem = qobject_cast<shell::CorePageNavItem *>(item);
        if (!navItem || navItem->hiddenByPredicate())
            continue;
        if (auto *group = qobject_cast<shell::AccordionMenu *>(navItem->child())) {
            for (QWidget *button : group->itemButtons()) {
                auto *nav = qobject_cast<widget::PageNavButtonBase *>(button);
                const QString text = nav && nav->label() ? nav->label()->text() : QString();
                // Back from the label to its key.
                for (const char *key : {"ozel_sablonlar", "mobil_sablonlar", "kas_gruplari",
                                        "egzersiz_hareketleri"}) {
                    // A button offers only its translated text, so each candidate key is
                    // translated and compared with it. The language must therefore be the one the
                    // page was built in. A button matching none of the four keys adds nothing, so
                    // a new menu page needs its key in this list.
                    if (text == core::Lang::txt(QLatin1String(key)))
                        shown.append(group->objectName() + u'/' + QLatin1String(key));
                }
            }
            // The group itself is not listed, so a visible group without recognised buttons leaves
            // no trace in the result.
            continue;
        }
        shown.append(item->objectName());
    }
    return shown;
}

// The identifier doubles as the name, so a test has to know only one string for each branch.
core::ServerRecord branchRecord(const QString &id)
{
    return core::ServerRecord(QStringLiteral("Sube"), QJsonObject{{QStringLiteral("objectId"), id},
                                                                  {QStringLiteral("name"), id}});
}

// Gives three strings in a fixed order, with an empty one for a missing tile or label. The
// positions stay stable, so first() is the tile of recent plans and last() the tile of ended
// plans.
QStringList tileTexts(QWidget &content)
{
    QStringList texts;
    for (const char *name :
         {"antremanTileSon30", "antremanTileHicPlan", "antremanTilePlaniBiten"}) {
        auto *tile = content.findChild<widget::SBanner *>(QString::fromLatin1(name));
        texts.append(tile && tile->subtitleLabel() ? tile->subtitleLabel()->text() : QString());
    }
    return texts;
}

// Builds the "result" part of a home-page reply. A count given as nullopt leaves its key out
// altogether, which is how a partial reply is made: counts(20, nullopt, 7) has no
// "planAlmamisSayisi", while a 0 is sent as a real total.
QJsonObject counts(std::optional<int> a, std::optional<int> b, std::optional<int> c)
{
    QJsonObject result;
    const auto put = [&result](const char *key, std::optional<int> value) {
        if (value)
            result.insert(QLatin1String(key),
                          QJsonObject{{"value", QJsonObject{{"total", *value}}}});
    };
    put("son30GunVerilenPlan", a);
    put("planAlmamisSayisi", b);
    put("planiBitenSayisi", c);
    return result;
}

} // namespace

class TestAntremanModule : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;
    std::unique_ptr<shell::AppNotifiers> m_notifiers;

    // A themed program against the stand-in with the branch state: Kadıköy and Ataşehir listed,
    // Kadıköy chosen.
    void startProgram()
    {
        // Without a sign-in nothing below is set up, so a test that depends on the branches has to
        // check for the notifier itself.
        if (!m_app.signIn({.staff = Staff::admin(), .sharedServer = m_standin.get()},
                          {.language = {}}))
            return;
        auto &c = core::AppContext::instance();
        // The context is a process-wide instance and this function runs once for each data row.
        // Clearing first keeps the list at exactly one branch module, and it is filled before the
        // shell is installed.
        c.extraModule.clear();
        c.extraModule.push_back(app::runOptions().createBranchModule());
        app::installShell();
        m_notifiers = std::make_unique<shell::AppNotifiers>();
        widget::BranchNotifier *branches = branch::branchNotifier();
        // QVERIFY returns from the function it stands in. Inside the lambda it records the failure
        // but does not leave startProgram(), hence the separate null check that follows.
        [&] { QVERIFY(branches); }();
        if (branches) {
            // The list is set first and then the choice, which is one of its entries. Both happen
            // before any page exists, so the first load of a page already finds a chosen branch.
            branches->setTesisler({branchRecord("subeMerkez"), branchRecord("subeAtashr")});
            branches->presetTesis(branchRecord("subeMerkez"));
        }
    }

    // Queues one successful reply for the home page. Call it before the step that starts the load,
    // such as building the content or changing the branch. With times at 1 it serves a single
    // request, so each expected load needs its own call.
    void answerNextWith(const QJsonObject &result)
    {
        standin::Injection answer;
        answer.method = "GET";
        answer.path = kHomeFullPath + u'*';
        answer.status = 200;
        answer.body = QJsonObject{{"success", true}, {"result", result}};
        answer.times = 1;
        m_standin->server().inject(answer);
    }

private slots:
    void initTestCase()
    {
        // Started once for the run because every test can share it. If the start fails here, Qt
        // Test does not run the test functions.
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    // Qt Test runs this after every test function and every data row, also after a failed one.
    // Tests that never called startProgram() come here too; the notifiers are then null and their
    // reset does nothing.
    void cleanup()
    {
        m_standin->server().resetTestControl();
        m_app.reset();
        m_notifiers.reset();
        signOutLocally();
    }
    void cleanupTestCase() { m_standin.reset(); }

    void registersItsLists()
    {
        // The account is held in a local variable so that it stays signed in while the lists are
        // read.
        auto app = SignedInApp::local(Staff::admin());
        const AntremanModule module;
        QCOMPARE(module.moduleName(), QStringLiteral("antreman"));
        QStringList codes, labels;
        for (const core::CoreAuthModel &auth : module.authorizations()) {
            codes.append(auth.code);
            labels.append(auth.name);
        }
        QCOMPARE(codes,
                 (QStringList{"home", "homeContent", "sonVerilenPlanlar", "planiBitenler",
                              "hicPlanAlamamislar", "profilAntremanProgrami", "profilPlanDuzenle",
                              "sablonDuzenle", "hareketGrupDuzenleme"}));
        // Spot checks by position in the list above: index 4 is "hicPlanAlamamislar" and index 8
        // is "hareketGrupDuzenleme". Inserting a code before them moves both.
        QCOMPARE(labels.at(4), QStringLiteral("rl_hic_plan_alamamislar"));
        QCOMPARE(labels.at(8), QStringLiteral("rl_hareket_grup_duzenleme"));
        const QList<core::CoreAuthModel> roles = module.staffAuthorizations();
        QCOMPARE(roles.size(), 1);
        QCOMPARE(roles.first().code, QStringLiteral("Coach"));
        QCOMPARE(roles.first().name, QStringLiteral("rl_coach"));
        // Checks only that the role has a page factory; the factory is not called.
        QVERIFY(roles.first().getUserAuthPage);

        QStringList buttons;
        QList<bool> noAppBar;
        for (const auto &button : module.tumIslemButtonlari()) {
            buttons.append(button.title);
            noAppBar.append(button.noAppBar);
            QCOMPARE(button.groupKey, QStringLiteral("ayar_antreman"));
        }
        QCOMPARE(buttons, kButtonKeys);
        // Lines up with kButtonKeys by position. The single false is the sixth,
        // "hareketleri_guncelle".
        QCOMPARE(noAppBar, (QList<bool>{true, true, true, true, true, false, true, true}));
        QStringList routes;
        for (const auto &route : module.namedRouterList()) {
            routes.append(route.name);
            // False is passed in and true is expected, so the route itself asks for no app bar,
            // whatever the caller suggests.
            QCOMPARE(route.opensWithoutAppBar(false), true);
        }
        QCOMPARE(routes, kRouteNames);
        QCOMPARE(module.tumIslemButtonGrubu().size(), 1);
        QCOMPARE(module.mainNavButonlari().first().key, QStringLiteral("antreman"));
        QCOMPARE(module.aboneProfilButtonlari().first().key, QStringLiteral("antreman_programi"));
        QCOMPARE(module.aboneProfilButtonlari().first().title, QStringLiteral("antreman"));
    }

    // Buttons, named pages, the navigation entry and the profile button are separate columns
    // because one grant can open some of them and not the others.
    void visibilityPerGrant_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QStringList>("routes");
        QTest::addColumn<bool>("nav");
        QTest::addColumn<bool>("profile");
        QTest::newRow("administrator")
            << QJsonObject(Staff::admin()) << kButtonKeys << kRouteNames << true << true;
        QTest::newRow("whole module")
            << QJsonObject(grants({"full"})) << kButtonKeys << kRouteNames << true << true;
        // This grant shows the three buttons but none of the named pages, although "kas_gruplari"
        // and "egzersiz_hareketleri" appear in both lists. The row with the undeclared keys shows
        // the reverse.
        QTest::newRow("hareketGrupDuzenleme only")
            << QJsonObject(grants({"hareketGrupDuzenleme"}))
            << QStringList{"hareketleri_guncelle", "kas_gruplari", "egzersiz_hareketleri"}
            << QStringList{} << false << false;
        QTest::newRow("sablonDuzenle")
            << QJsonObject(grants({"sablonDuzenle"}))
            << QStringList{"ozel_sablonlar", "mobil_sablonlar"}
            << QStringList{"ozel_sablonlar", "mobil_sablonlar"} << false << false;
        QTest::newRow("profilAntremanProgrami") << QJsonObject(grants({"profilAntremanProgrami"}))
                                                << QStringList{} << QStringList{} << false << true;
        // "kasGruplariDuzenle" and "hareketDuzenle" are not among the nine registered codes, yet
        // the two named pages answer to them. No button does, so buttons and pages must not be
        // assumed to share a permission.
        QTest::newRow("the undeclared keys")
            << QJsonObject(grants({"kasGruplariDuzenle", "hareketDuzenle", "home"}))
            << QStringList{} << QStringList{"kas_gruplari", "egzersiz_hareketleri"} << true
            << false;
        // Both reports have a button but no named page, so the list of pages stays empty.
        QTest::newRow("reports") << QJsonObject(grants({"hicPlanAlamamislar", "planiBitenler"}))
                                 << QStringList{"hic_plan_almamislar", "plani_bitenler"}
                                 << QStringList{} << false << false;
    }
    void visibilityPerGrant()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, routes);
        QFETCH(bool, nav);
        QFETCH(bool, profile);
        // The sign-in must come before the lists are read and must last until the final
        // comparison, since visibility follows the current account.
        auto app = SignedInApp::local(staff);
        const AntremanModule module;
        QCOMPARE(visibleButtons(module), buttons);
        QCOMPARE(visibleRoutes(module), routes);
        QCOMPARE(!module.mainNavButonlari().first().isHide(), nav);
        // The member passed in is an empty record, so the expected result rests on the grant and
        // not on data of the member.
        QCOMPARE(!module.aboneProfilButtonlari().first().isHide(core::ServerRecord()), profile);
    }

    void homeMenu_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("hideProfileConfig");
        QTest::addColumn<QStringList>("menu");
        const QStringList reports{"son_verilen_planlar", "hic_plan_almamislar", "plani_bitenler"};
        QTest::newRow("administrator, club shows the settings")
            << QJsonObject(Staff::admin()) << false
            << reports + QStringList{"sablonlar/ozel_sablonlar", "sablonlar/mobil_sablonlar",
                                     "ayarlar/kas_gruplari", "ayarlar/egzersiz_hareketleri"};
        // The club's flag outweighs even the administrator: both the "sablonlar" and "ayarlar"
        // groups go, and the three reports stay.
        QTest::newRow("administrator, club hides the settings")
            << QJsonObject(Staff::admin()) << true << reports;
        // The grant that shows the muscle group and exercise buttons in the all-operations list
        // shows nothing in this menu, so the expected list is empty.
        QTest::newRow("hareketGrupDuzenleme: not the undeclared keys")
            << QJsonObject(grants({"home", "hareketGrupDuzenleme"})) << false << QStringList{};
        QTest::newRow("sablonDuzenle")
            << QJsonObject(grants({"home", "sablonDuzenle"})) << false
            << QStringList{"sablonlar/ozel_sablonlar", "sablonlar/mobil_sablonlar"};
    }
    void homeMenu()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, hideProfileConfig);
        QFETCH(QStringList, menu);
        ThemeFixture theme;
        // The flag the session confirmation carries for the club.
        signInLocally(staff).hideProfileConfig = hideProfileConfig;
        app::installShell();
        // Only the menu is read here, so the callback for opening a page does nothing.
        AntremanHomePage page([](const QString &, core::Context) {});
        QCOMPARE(visibleMenu(page), menu);
    }

    // "home" opens the page, but the dashboard needs "homeContent" as well. With "home" alone the
    // page still gets a body, only not the dashboard.
    void bodyNeedsHomeContent()
    {
        ThemeFixture theme;
        signInLocally(grants({"home"}));
        app::installShell();
        AntremanHomePage page([](const QString &, core::Context) {});
        page.resize(1000, 700);
        page.show();
        // Waiting for a body first gives the next check its meaning: the cast of a null body is
        // null too, so the negative check would pass before anything was shown.
        QTRY_VERIFY(page.currentBody());
        QVERIFY(!qobject_cast<AntremanHomeContent *>(page.currentBody()));
    }

    void dashboardCounts()
    {
        startProgram();
        widget::BranchNotifier *branches = branch::branchNotifier();
        QVERIFY(branches);

        // Queued before the content is built, because showing the content starts the first load.
        answerNextWith(counts(12, 3, 0));
        QStringList opened;
        AntremanHomeContent content(
            core::BranchSelectorKey(),
            [&opened](const QString &key, core::Context) { opened.append(key); });
        content.resize(1366, 700);
        content.show();
        QTRY_COMPARE_WITH_TIMEOUT(tileTexts(content), (QStringList{"12", "3", "0"}), kWait);
        // Building and showing the content with a branch already chosen must cost one request, not
        // one for each.
        QCOMPARE(m_standin->requestCount(QStringLiteral("antreman/home-page"), "GET"), 1);

        // A reply without the second count: the first is new, the others stay, a line is logged.
        LogCapture log;
        // The reply carries 20 and 7 but no second count. The 7 is not shown either: the third
        // tile keeps its 0, so the expected texts are 20, 3, 0. Changing the branch is what starts
        // this load.
        answerNextWith(counts(20, std::nullopt, 7));
        branches->setTesis(branchRecord("subeAtashr"));
        QTRY_COMPARE_WITH_TIMEOUT(tileTexts(content), (QStringList{"20", "3", "0"}), kWait);
        QVERIFY(log.contains(core::Lang::txt(QStringLiteral("rapor_verileri_yukleme_hatasi"))));

        // A failed reply keeps every count and still shows the body.
        standin::Injection failure;
        failure.method = "GET";
        failure.path = kHomeFullPath + u'*';
        failure.status = 500;
        failure.times = 1;
        m_standin->server().inject(failure);
        branches->setTesis(branchRecord("subeMerkez"));
        // The tiles must not change here, so their texts cannot show that the reply has come. The
        // test waits for the third request, one for each load so far, and then for the body to be
        // shown; comparing sooner could pass before the failure was handled.
        QTRY_COMPARE_WITH_TIMEOUT(
            m_standin->requestCount(QStringLiteral("antreman/home-page"), "GET"), 3, kWait);
        QTRY_COMPARE(content.findChild<widget::BranchSelectorWidget *>()->state(),
                     widget::BranchSelectorWidget::State::Body);
        QCOMPARE(tileTexts(content), (QStringList{"20", "3", "0"}));

        // The seeded club, for real: Kadıköy's two recent plans, one ended.
        branches->setTesis(branchRecord("subeAtashr"));
        branches->setTesis(branchRecord("subeMerkez"));
        QTRY_COMPARE_WITH_TIMEOUT(tileTexts(content).first(), QStringLiteral("2"), kWait);
        QCOMPARE(tileTexts(content).last(), QStringLiteral("1"));

        auto *tile = content.findChild<widget::SBanner *>(QStringLiteral("antremanTilePlaniBiten"));
        QTest::mouseClick(tile, Qt::LeftButton);
        // The click is delivered synchronously, so the list can be compared at once. It also shows
        // that nothing was opened earlier in the test.
        QCOMPARE(opened, QStringList{"plani_bitenler"});
    }

    // These rows supply the size and the language that the test fetches.
    void facesAtWindowSizes_data() { addScreenRows(); }
    void facesAtWindowSizes()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        startProgram();
        // Set before the page is built, so that its labels are created in the language of the row.
        const LanguageScope scope(language);
        answerNextWith(counts(12, 3, 0));
        AntremanHomePage page([](const QString &, core::Context) {});
        page.resize(size);
        page.show();
        QTRY_COMPARE_WITH_TIMEOUT(tileTexts(*page.currentBody()), (QStringList{"12", "3", "0"}),
                                  kWait);
        auto *first = page.findChild<QWidget *>(QStringLiteral("antremanTileSon30"));
        auto *second = page.findChild<QWidget *>(QStringLiteral("antremanTileHicPlan"));
        QVERIFY(first && second);
        const QString renders = testsupport::renderDir();
        // Pictures are written only when a render directory is given; otherwise the test just
        // checks the tiles. A row of 1366 by 700 gives a name starting with
        // "antreman-home-1366x700-", followed by the language.
        if (!renders.isEmpty()) {
            page.grab().save(QStringLiteral("%1/antreman-home-%2x%3-%4.png")
                                 .arg(renders)
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(language));
        }
    }
};

// The tests show widgets, so they need the main function that creates a full application object.
QTEST_MAIN(TestAntremanModule)
#include "tst_antreman_module.moc"
