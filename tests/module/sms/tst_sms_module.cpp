// What the SMS module registers and who sees it: the eight permission entries, the navigation
// entry, the all-operations group and its three buttons, the four named pages, the two web-view
// pages and the member-profile button, per kind of user and afresh on every read; the home
// page's five entries and its body per user; the dashboard read from the home reply and over the
// stand-in, with its retry after a refused load; its screens.

#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/page/navigator.h"
#include "module/branch/public/branch_state.h"
#include "module/sms/sms_module.h"
#include "module/sms/view/sv_sms_home.h"
#include "page/manager.h"
#include "page/page_shell.h"
#include "shell/app_root.h"
#include "shell/core_page.h"
#include "support/language_scope.h"
#include "support/module_desk.h"
#include "support/module_registration.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "widget/branch/branch_notifier.h"
#include "widget/branch/branch_selector_widget.h"
#include "widget/button/page_nav_button.h"
#include "widget/chart/column_chart.h"
#include "widget/display/display_components.h"
#include "widget/display/shrink_label.h"
#include "widget/theme_fixture.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLocale>
#include <QScopeGuard>
#include <QTest>

using core::ModuleManager;
using sms::SmsModule;
using testsupport::grantModuleKeys;
using testsupport::openableRoutes;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

// Upper limit in milliseconds for a wait; each wait ends as soon as its condition holds.
constexpr int kWait = 10000;
// In the order of registration: registrations() compares the module's list with this one element
// by element, and visibility() expects subsets in the same order.
const QStringList kRoutes{"sv_toplu_sms", "sv_kalan_kredi", "sv_sms_ayarlar", "sv_excel_sms"};
// The full menu in display order, as an administrator, a manager or a holder of "sms-full" sees
// it.
const QStringList kHomeEntries{"toplu_sms", "excelden_toplu_sms", "sms_loglari",
                               "kara_liste_sorgula", "ayarlar"};

// Titles of the buttons the current user may see, in the module's order. The list is read anew on
// each call, and the titles are already translated, so expected values must come from the same
// language.
QStringList shownButtons(const SmsModule &module)
{
    QStringList titles;
    for (const auto &button : module.tumIslemButtonlari()) {
        if (!button.isHide())
            titles.append(button.title);
    }
    return titles;
}

// The same filter for the web-view pages, which are told apart by page name instead of title.
QStringList shownWebPages(const SmsModule &module)
{
    QStringList pages;
    for (const core::WebViewRouter &router : module.webViewRouters()) {
        if (!router.isHide())
            pages.append(router.page);
    }
    return pages;
}

// A branch record with just a class, an id and a name, enough to fill the branch list without
// loading it from the server.
core::ServerRecord branchRecord(const QString &id, const QString &name)
{
    return core::ServerRecord::fromJson(
        QJsonObject{{"__className", "Sube"}, {"objectId", id}, {"branchName", name}});
}

} // namespace

// Tests fall into two groups. The registration and permission tests read the module or a page with
// a local sign-in and no server; the dashboard tests call startProgram(), which fills the members
// below, and then show the home page in m_page. cleanup() takes those members down after each
// test, while m_module stays registered for the whole run.
class TestSmsModule : public QObject
{
    Q_OBJECT

    SmsModule *m_module = nullptr;
    // The members stand in the order they are built, so the implicit destruction, which runs
    // backwards, also removes the page first and the server last. m_app holds a plain pointer to
    // this fixture and must not outlive it.
    std::unique_ptr<StandinFixture> m_standin;
    std::optional<ThemeFixture> m_theme;
    std::unique_ptr<SignedInApp> m_app;
    // Built after the shell is installed and before the branch list is filled.
    std::unique_ptr<shell::AppNotifiers> m_notifiers;
    std::unique_ptr<sms::SvSmsHome> m_page;

    // Brings up server, theme, signed-in app, shell and branch list, in that order. `staff` is the
    // rights record the client works with and `userId` is the user the server knows; giving them
    // different rights lets a test provoke a refusal that the client did not expect.
    void startProgram(const QJsonObject &staff,
                      const QString &userId = StandinFixture::kAdminUserId)
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        // The theme brings a fresh application context, so it comes before the sign-in, and
        // SignedInApp is told with freshContext = false to keep that context instead of starting
        // another.
        m_theme.emplace();
        m_app = std::make_unique<SignedInApp>(SignedInApp::Options{.staff = staff,
                                                                   .as = {.userId = userId},
                                                                   .sharedServer = m_standin.get(),
                                                                   .freshContext = false});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        auto &c = core::AppContext::instance();
        // Emptied first, so that the branch module added next is the only extra module, whatever
        // the list held before.
        c.extraModule.clear();
        c.extraModule.push_back(app::runOptions().createBranchModule());
        app::installShell();
        m_notifiers = std::make_unique<shell::AppNotifiers>();
        // Set directly, so the home page has a branch to work with from the start.
        branch::branchNotifier()->setTesisler(
            {branchRecord(QStringLiteral("subeMerkez"), QStringLiteral("Kadıköy Merkez Şube"))});
    }

    //! The home page at `size`, once its dashboard is there; null when it never came.
    QWidget *openHome(QSize size = QSize(1366, 768))
    {
        // Assigning to the member hands ownership to the fixture, so the page outlives this call
        // and cleanup() deletes it.
        m_page = std::make_unique<sms::SvSmsHome>();
        m_page->resize(size);
        m_page->show();
        core::AppContext::instance().mainContext = m_page.get();
        // Written by the condition below on each poll. After a timeout it still holds the last,
        // empty search result, which is why the return value of the wait can be ignored.
        QWidget *body = nullptr;
        (void)QTest::qWaitFor(
            [&] { return (body = m_page->findChild<QWidget *>("svSmsHomeBody")) != nullptr; },
            kWait);
        return body;
    }

private slots:
    void initTestCase()
    {
        auto module = std::make_unique<SmsModule>();
        // The plain pointer is taken before the move, since the move leaves `module` empty. The
        // object keeps its address under its new owner.
        m_module = module.get();
        ModuleManager::append(std::move(module));
        // Comes after the append, so that the index covers the routes of this module.
        ModuleManager::buildNamedRoutesIndex();
        // As the program does on start: names and figures in the chosen language, Turkish here.
        QLocale::setDefault(QLocale(QStringLiteral("tr")));
    }
    // Runs after each test function and each data row, also after a failed one. Resetting an empty
    // member does nothing, so tests that never called startProgram() need no special case.
    void cleanup()
    {
        // The reverse of the build order: the page goes while notifiers, app and theme still
        // exist, and the server goes last because the app points to it.
        m_page.reset();
        m_notifiers.reset();
        m_app.reset();
        m_theme.reset();
        m_standin.reset();
    }

    void registrations()
    {
        const SmsModule &module = *m_module;
        QCOMPARE(module.moduleName(), QStringLiteral("sms"));
        QStringList codes;
        QStringList labels;
        for (const core::CoreAuthModel &entry : module.authorizations()) {
            codes.append(entry.code);
            labels.append(entry.name);
        }
        // These are the bare codes, without the "sms" prefix; the data rows below pass the same
        // words to grantModuleKeys() together with the module name.
        QCOMPARE(codes,
                 (QStringList{"home", "homeContent", "bireyselSms", "topluSms", "karaListeSorgula",
                              "otomatikSmsAyarlari", "smsAyarlari", "smsKrediSorgula"}));
        // The labels are language keys and not translated texts, unlike the group title checked
        // below.
        QCOMPARE(labels,
                 (QStringList{"rl_home", "rl_home_content", "rl_bireysel_sms", "rl_toplu_sms",
                              "rl_kara_liste_sorgula", "rl_otomatik_sms_ayarlari",
                              "rl_sms_ayarlari", "rl_sms_kredi_sorgula"}));
        const auto nav = module.mainNavButonlari();
        QCOMPARE(nav.size(), 1);
        QCOMPARE(nav[0].key, QStringLiteral("sms"));
        QCOMPARE(nav[0].title, QStringLiteral("sms"));
        QVERIFY(!nav[0].isTitle);
        const auto groups = module.tumIslemButtonGrubu();
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups[0].key, QStringLiteral("sv_sms"));
        QCOMPARE(groups[0].title, core::Lang::txt(QStringLiteral("sv_sms")));
        // This test signs nobody in, so the group is shown without any right; the buttons inside
        // decide for themselves.
        QVERIFY(!groups[0].isHide());
        QStringList groupKeys;
        for (const auto &button : module.tumIslemButtonlari()) {
            groupKeys.append(button.groupKey);
            QVERIFY(!button.noAppBar && !button.icon);
        }
        // The constructor repeats the key three times, so one comparison checks both the number of
        // buttons and the group of each.
        QCOMPARE(groupKeys, QStringList(3, QStringLiteral("sv_sms")));
        QStringList names;
        QStringList icons;
        for (const core::CoreNamedRouter &route : module.namedRouterList()) {
            names.append(route.name);
            icons.append(route.icon);
        }
        QCOMPARE(names, kRoutes);
        // In step with kRoutes: only the last route, "sv_excel_sms", has an icon of its own.
        QCOMPARE(icons, (QStringList{"list", "list", "list", "format_indent_decrease"}));
        const auto profile = module.aboneProfilButtonlari();
        QCOMPARE(profile.size(), 1);
        QCOMPARE(profile[0].key, QStringLiteral("sv_sms"));
        // A language key again, not the translated title.
        QCOMPARE(profile[0].title, QStringLiteral("bireysel_sms"));
        // Each read builds afresh, in the language in force when it is read.
        QCOMPARE(module.namedRouterList().size(), module.namedRouterList().size());
        {
            // The scope ends with this block, so the read after it is in Turkish again. A title
            // stored when the module was built would fail one of the two comparisons.
            const testsupport::LanguageScope english(QStringLiteral("en"));
            QCOMPARE(module.tumIslemButtonlari()[1].title, QStringLiteral("Bulk SMS"));
        }
        QCOMPARE(module.tumIslemButtonlari()[1].title, QStringLiteral("Toplu SMS"));
    }

    void visibility_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("nav");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QStringList>("routes");
        QTest::addColumn<QStringList>("webPages");
        QTest::addColumn<bool>("profile");
        // In the module's button order, which shownButtons() keeps: settings, bulk SMS, remaining
        // credit.
        const QStringList allButtons{core::Lang::txt(QStringLiteral("sms_ayarlar")),
                                     core::Lang::txt(QStringLiteral("toplu_sms")),
                                     core::Lang::txt(QStringLiteral("kalan_sms_kredi"))};
        const QStringList allWeb{"topluSms", "smsAyarlari"};
        QTest::newRow("administrator")
            << QJsonObject(Staff::admin()) << true << allButtons << kRoutes << allWeb << true;
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << true << allButtons << kRoutes
                                 << allWeb << true;
        // This single right must open as much as an administrator sees.
        QTest::newRow("the whole module") << QJsonObject(Staff().grant("sms-full")) << true
                                          << allButtons << kRoutes << allWeb << true;
        // One key opens two routes, since the Excel page goes by the bulk SMS right. The
        // navigation entry stays hidden without "home", and the profile button without
        // "bireyselSms".
        QTest::newRow("only topluSms")
            << QJsonObject(grantModuleKeys("sms", {"topluSms"})) << false
            << QStringList{core::Lang::txt(QStringLiteral("toplu_sms"))}
            << QStringList{"sv_toplu_sms", "sv_excel_sms"} << QStringList{"topluSms"} << false;
        // Each key has its own effect: "home" shows the navigation entry, "smsKrediSorgula" the
        // credit button and its route, "bireyselSms" the profile button. None of them opens a
        // web-view page.
        QTest::newRow("credit and single SMS")
            << QJsonObject(grantModuleKeys("sms", {"home", "smsKrediSorgula", "bireyselSms"}))
            << true << QStringList{core::Lang::txt(QStringLiteral("kalan_sms_kredi"))}
            << QStringList{"sv_kalan_kredi"} << QStringList{} << true;
        QTest::newRow("nobody") << QJsonObject(Staff()) << false << QStringList{} << QStringList{}
                                << QStringList{} << false;
    }
    void visibility()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, nav);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, routes);
        QFETCH(QStringList, webPages);
        QFETCH(bool, profile);
        // The module was built once in initTestCase() and is the same object for each row, so the
        // results can differ only if the rights are checked at the time of reading.
        testsupport::signInLocally(staff);
        QCOMPARE(!m_module->mainNavButonlari()[0].isHide(), nav);
        QCOMPARE(shownButtons(*m_module), buttons);
        QCOMPARE(openableRoutes(kRoutes), routes);
        QCOMPARE(shownWebPages(*m_module), webPages);
        // The profile button's check takes the member being viewed, unlike the other checks here,
        // so a minimal member record is passed in.
        const core::ServerRecord member(QStringLiteral("_User"),
                                        QJsonObject{{"objectId", "musteri001"}});
        QCOMPARE(!m_module->aboneProfilButtonlari()[0].isHide(member), profile);
    }

    // The home page's entries and body per user.
    void homeEntries_data()
    {
        // Each row grants "home" or a wider right that includes it, because homeEntries() requires
        // that the page itself is not refused. `entries` and `dashboard` are independent of each
        // other.
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("dashboard");
        QTest::newRow("administrator") << QJsonObject(Staff::admin()) << kHomeEntries << true;
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << kHomeEntries << true;
        QTest::newRow("the whole module")
            << QJsonObject(Staff().grant("sms-full")) << kHomeEntries << true;
        // "topluSms" brings both bulk entries, but without "homeContent" the body is the
        // no-permission view.
        QTest::newRow("home and topluSms")
            << QJsonObject(grantModuleKeys("sms", {"home", "topluSms"}))
            << QStringList{"toplu_sms", "excelden_toplu_sms"} << false;
        // Differs from the row above by "homeContent" alone, and only the body changes.
        QTest::newRow("home, topluSms and homeContent")
            << QJsonObject(grantModuleKeys("sms", {"home", "topluSms", "homeContent"}))
            << QStringList{"toplu_sms", "excelden_toplu_sms"} << true;
        // The page still opens, with an empty menu: a missing entry is not the same as a refused
        // page.
        QTest::newRow("the blacklist key alone shows no blacklist")
            << QJsonObject(grantModuleKeys("sms", {"home", "karaListeSorgula"})) << QStringList{}
            << false;
        QTest::newRow("the credit key shows the blacklist")
            << QJsonObject(grantModuleKeys("sms", {"home", "smsKrediSorgula"}))
            << QStringList{"kara_liste_sorgula"} << false;
    }
    void homeEntries()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(QStringList, entries);
        QFETCH(bool, dashboard);
        // Locals instead of the fixture's members: they are destroyed in reverse order, so the
        // page goes before the app and the theme it was built with.
        ThemeFixture theme;
        auto app = SignedInApp::local(Staff(staff));
        app::installShell();
        // Neither shown nor given time to load; the entries and the choice of body must be in
        // place when the constructor returns.
        sms::SvSmsHome page;
        auto *frame = page.findChild<shell::CorePage *>();
        QVERIFY(frame);
        QVERIFY(!frame->permissionDenied());
        QCOMPARE(testsupport::shownEntries(frame), entries);
        // The body is one of two widgets, so both are checked: the no-permission view must be
        // absent exactly when the dashboard content is present.
        QCOMPARE(page.findChild<shell::NoAuthContent *>() == nullptr, dashboard);
        QCOMPARE(page.findChild<sms::SvSmsHomeContent *>() != nullptr, dashboard);
    }

    // Each home entry opens its page: the named pages under their registration's title, the log
    // and the blacklist full screen under theirs.
    void homeEntriesOpenTheirPages()
    {
        // The theme's fresh context holds no module: the SMS module's pages are registered anew.
        ThemeFixture theme;
        testsupport::signInLocally(Staff::admin());
        app::installShell();
        ModuleManager::append(std::make_unique<SmsModule>());
        ModuleManager::buildNamedRoutesIndex();
        QWidget window;
        window.resize(1366, 768);
        auto *layout = new QHBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        // Created without a parent; it becomes the navigator's first page, so a depth of 1 below
        // means that only the home is open.
        auto *page = new sms::SvSmsHome;
        auto *navigator = new core::Navigator(page);
        layout->addWidget(navigator);
        // Set before the first click, because the entries open their pages through this shared
        // root and main context.
        core::Navigator::setRoot(navigator);
        core::Manager::setMainContext(&window);
        // Clears the shared pointers on each way out, including an early return from a failed
        // check. Being declared after `window`, it runs before the window is destroyed, so neither
        // pointer is left dangling.
        const auto unset = qScopeGuard([] {
            core::Navigator::setRoot(nullptr);
            core::Manager::setMainContext(nullptr);
        });
        window.show();
        // The clicks and the visibility checks below need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Object name of the entry, then the language key of the title expected on the opened
        // page. The two mostly differ: "kara_liste_sorgula" opens a page titled "kara_liste".
        const QList<std::pair<QString, QString>> entries{{"toplu_sms", "sv_toplu_sms"},
                                                         {"excelden_toplu_sms", "sv_excel_sms"},
                                                         {"sms_loglari", "sms_loglari"},
                                                         {"kara_liste_sorgula", "kara_liste"},
                                                         {"ayarlar", "sv_sms_ayarlar"}};
        for (const auto &[entry, title] : entries) {
            // Looked up in the home page on each round; that it is visible also shows that the
            // previous page has given way to the home again.
            auto *button = page->findChild<widget::PageNavButtonBase *>(entry);
            QVERIFY2(button && button->isVisible(), qPrintable(entry));
            QTest::mouseClick(button, Qt::LeftButton);
            // Waited for, since the new page need not be on the stack as soon as the click
            // returns.
            QTRY_COMPARE_WITH_TIMEOUT(navigator->depth(), 2, kWait);
            auto *shell = qobject_cast<core::PageShell *>(navigator->topPage());
            QVERIFY2(shell && shell->content(), qPrintable(entry));
            // Where the frame's bar is shown, its back control carries the entry's title.
            if (core::PageAppBar *bar = shell->appBar(); bar && bar->backButton())
                QVERIFY2(bar->backButton()->text() == core::Lang::txt(title), qPrintable(entry));
            // Back to the home before the next entry; otherwise the second page would make the
            // depth 3 and the wait for 2 would fail.
            navigator->pop();
            QTRY_COMPARE_WITH_TIMEOUT(navigator->depth(), 1, kWait);
        }
    }

    void homeReply()
    {
        // The credit comes as a text and the total as a number, and both must come out as texts.
        // The list of months also holds a bare text, which is no month.
        const sms::SmsHomeData full = sms::smsHomeData(
            QJsonObject{{"kredi", "4250"},
                        {"toplam", 1234},
                        {"altiaylik",
                         QJsonArray{QJsonObject{{"month_name", "Ocak"}, {"total_sms", 40}}, "bozuk",
                                    QJsonObject{{"month_name", "Şubat"}, {"total_sms", 0}}}}});
        QCOMPARE(full.kredi, QStringLiteral("4250"));
        QCOMPARE(full.toplam, QStringLiteral("1234"));
        // The text "bozuk" is skipped without losing the entries after it, and the month with 0
        // SMS stays, so the chart keeps its column.
        QCOMPARE(full.months, (QList<sms::SmsChartPoint>{{"Ocak", 40}, {"Şubat", 0}}));
        // With nothing in the reply both figures read "0" rather than blank, and the chart has no
        // months.
        const sms::SmsHomeData empty = sms::smsHomeData({});
        QCOMPARE(empty.kredi, QStringLiteral("0"));
        QCOMPARE(empty.toplam, QStringLiteral("0"));
        QVERIFY(empty.months.isEmpty());
    }

    // The server names its months in Turkish; the chart labels them in the user's language
    // and keeps a label it does not know as it comes.
    void monthLabels_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("serverName");
        QTest::addColumn<QString>("shown");
        QTest::newRow("tr") << "tr"
                            << "Ağustos"
                            << "Ağustos";
        QTest::newRow("ar january") << "ar"
                                    << "Ocak"
                                    << "يناير";
        QTest::newRow("ar august") << "ar"
                                   << "Ağustos"
                                   << "أغسطس";
        // Needs Turkish case rules: there the lower case of "ARALIK" is "aralık", while the
        // general rules give "aralik", which matches no month name.
        QTest::newRow("ar upper case") << "ar"
                                       << "ARALIK"
                                       << "ديسمبر";
        // Holds the dotless ı, a letter of its own that general case rules do not pair with the
        // plain I.
        QTest::newRow("ar dotted i") << "ar"
                                     << "Kasım"
                                     << "نوفمبر";
        QTest::newRow("en") << "en"
                            << "Şubat"
                            << "February";
        // Matches no month, so it passes through unchanged instead of becoming empty.
        QTest::newRow("unknown label") << "ar"
                                       << "Q3 2026"
                                       << "Q3 2026";
    }
    void monthLabels()
    {
        QFETCH(QString, language);
        QFETCH(QString, serverName);
        QFETCH(QString, shown);
        // Only the default locale is switched, not the program's texts, so the label must follow
        // QLocale.
        QLocale::setDefault(QLocale(language));
        // Puts Turkish back even when the comparison fails and returns early, since initTestCase()
        // sets that default once for all tests.
        const auto back = qScopeGuard([] { QLocale::setDefault(QLocale(QStringLiteral("tr"))); });
        QCOMPARE(sms::smsMonthLabel(serverName), shown);
    }

    // Over the stand-in: the credit and the SMS sent as banners, six months as columns in the
    // reply's order, the tooltip "month : count SMS".
    void dashboardOverTheStandin()
    {
        startProgram(Staff::admin());
        QVERIFY(openHome());
        auto *credit = m_page->findChild<widget::SBanner *>("kalanSms");
        QVERIFY(credit);
        QCOMPARE(credit->subtitleLabel()->text(), QStringLiteral("4250"));
        auto *sent = m_page->findChild<widget::SBanner *>("gonderilenSms");
        QVERIFY(sent && sent->subtitleLabel()->text().toLongLong() > 0);
        auto *chart = m_page->findChild<widget::ColumnChart *>("aylaraGoreGonderilenSms");
        QVERIFY(chart);
        QCOMPARE(chart->categories().size(), 6);
        static const QStringList names{"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                       "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
        // The newest month comes last. month() counts from 1 and the list from 0, hence the
        // subtraction: in March, 3 - 1 = 2 gives "Mart".
        QCOMPARE(chart->categories().last(), names[QDate::currentDate().month() - 1]);
        // Index 5 is the last of the six categories.
        const QRectF last = chart->columnRect(0, 5);
        // An empty rectangle offers no point to hover over, so the tooltip is checked only where
        // the column has an area.
        if (!last.isEmpty()) {
            // The centre of the column is sure to hit it; the text then reads like "Mart : 12
            // SMS".
            const QString tip = chart->tooltipAt(last.center().toPoint());
            QVERIFY2(tip.startsWith(chart->categories().last() + " : ") && tip.endsWith(" SMS"),
                     qPrintable(tip));
        }
    }

    // A refused home load shows the selector's retry view; the retry asks again.
    void refusedHomeOffersRetry()
    {
        // The client believes the user may; the server's record of the staff user says no.
        startProgram(Staff().grant("sms-full"), StandinFixture::kStaffUserId);
        // Built by hand instead of through openHome(), which waits for the dashboard body; this
        // test waits for the error state instead.
        m_page = std::make_unique<sms::SvSmsHome>();
        m_page->resize(1366, 768);
        m_page->show();
        widget::BranchSelectorWidget *selector = nullptr;
        // The condition is evaluated again on each poll and stores what it finds. The selector is
        // searched first, so its state is read only once it exists.
        QTRY_VERIFY_WITH_TIMEOUT((selector = m_page->findChild<widget::BranchSelectorWidget *>()) &&
                                     selector->state() ==
                                         widget::BranchSelectorWidget::State::Error,
                                 kWait);
        QVERIFY(selector->retryButton());
        QCOMPARE(selector->retryButton()->text(), core::Lang::txt("tekrar_dene"));
        // Taken after the error state is reached, so the refused first request is already counted
        // and the retry must add exactly one.
        const int before = m_standin->requestCount("sms/home", "GET");
        QTest::mouseClick(selector->retryButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_standin->requestCount("sms/home", "GET"), before + 1, kWait);
    }

    // The home at a laptop's and a narrow window's size, also in Arabic; with
    // STRAVON_RENDER_DIR set it is written as PNG files.
    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        startProgram(Staff::admin());
        // Two settings are needed: the scope switches the program's texts, the default locale the
        // month names. Both come before openHome(), because the page takes its language while it
        // is being built.
        const testsupport::LanguageScope scope(language);
        QLocale::setDefault(QLocale(language));
        // Declared after the scope and so run before it; the next data row starts from Turkish
        // again.
        const auto back = qScopeGuard([] { QLocale::setDefault(QLocale(QStringLiteral("tr"))); });
        QWidget *body = openHome(size);
        QVERIFY(body);
        // The chart's months in the language's names.
        auto *chart = m_page->findChild<widget::ColumnChart *>("aylaraGoreGonderilenSms");
        QVERIFY(chart);
        // The expected name comes from Qt's locale data, so no list of names per language is
        // needed. The standalone form is the one for a month named by itself, which in some
        // languages differs from the form used inside a date.
        QCOMPARE(chart->categories().last(),
                 QLocale().standaloneMonthName(QDate::currentDate().month(), QLocale::LongFormat));
        auto *credit = m_page->findChild<widget::SBanner *>("kalanSms");
        auto *sent = m_page->findChild<widget::SBanner *>("gonderilenSms");
        // Checked before the geometry is read, as a missing banner would otherwise be
        // dereferenced.
        QVERIFY(credit && sent);
        // Side by side in a laptop's window.
        if (size.width() > 1000)
            QCOMPARE(credit->geometry().top(), sent->geometry().top());
        // The language is part of the name, as in "sms-home-ar", so that pictures of different
        // languages stay apart.
        testsupport::renderAt(*m_page, QStringLiteral("sms-home-") + language, size);
    }
};

// These tests show widgets and click on them, so they need the full QApplication that this macro
// creates.
QTEST_MAIN(TestSmsModule)
#include "tst_sms_module.moc"
