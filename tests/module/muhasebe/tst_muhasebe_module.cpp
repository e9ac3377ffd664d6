// What the accounting module registers and who sees it: the eight permission entries, the
// navigation button behind "home", the member's invoices behind the undeclared
// "profilFaturalar", the web-view order page that is never refused, the function "order" that
// always opens its page without an app bar; the home page's menu (five open groups, every
// entry shown, the project entries on one list), its figures through the stand-in with "-" for
// a missing one and the frame's error view with a retry for a failed load, and its screens.

#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/finans/public/statement_editors.h"
#include "module/muhasebe/muhasebe_module.h"
#include "module/muhasebe/public/muhasebe_pages.h"
#include "module/muhasebe/view/page/fatura/yeni_satis_fatura.h"
#include "module/muhasebe/view/page/muhasebe_home_page.h"
#include "module/muhasebe/view/page/siparis_form.h"
#include "shell/app_root.h"
#include "shell/core_page.h"
#include "support/language_scope.h"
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
#include <QTest>

using namespace testsupport;
using muhasebe::MuhasebeHomePage;
using muhasebe::MuhasebeHomePageContent;
using muhasebe::MuhasebeMenuEntry;
using muhasebe::MuhasebeModule;

namespace {

// Milliseconds. Passed to the waits that depend on a page loading through the server, in place of
// Qt Test's default of five seconds.
constexpr int kWait = 10000;
const QString kHomeFullPath = QStringLiteral("/api/100200/muhasebe/home-page");

// Builds a staff member who holds just the given keys within this module. The special key "full"
// stands for the whole module in the visibility rows.
Staff grants(std::initializer_list<const char *> keys)
{
    return grantModuleKeys(QStringLiteral("muhasebe"), keys);
}

// The id doubles as the name, which is enough for tests that tell branches apart by objectId.
core::ServerRecord branchRecord(const QString &id)
{
    return core::ServerRecord(QStringLiteral("Sube"), QJsonObject{{QStringLiteral("objectId"), id},
                                                                  {QStringLiteral("name"), id}});
}

// Reads the figures in the order of homeFigureKeys(), so expected lists must follow that order.
// Inside a QTRY macro it is called again on each attempt, which lets a test wait for cards that
// are not there yet.
QStringList figureTexts(QWidget &content)
{
    QStringList texts;
    for (const QLatin1StringView key : muhasebe::homeFigureKeys()) {
        auto *card =
            content.findChild<widget::SBanner *>(QStringLiteral("muhasebeFigure_") + QString(key));
        // A missing card or label gives "?", which keeps it apart from "-", the text of a card
        // whose figure the server left out.
        texts.append(card && card->subtitleLabel() ? card->subtitleLabel()->text()
                                                   : QStringLiteral("?"));
    }
    return texts;
}

// Collects the accordion groups in navigation order, which is why the tests can address a group by
// its index. Without a CorePage inside the page the list is empty.
QList<shell::AccordionMenu *> groups(MuhasebeHomePage &page)
{
    QList<shell::AccordionMenu *> list;
    auto *frame = page.findChild<shell::CorePage *>();
    if (!frame)
        return list;
    // Navigation items of another type, or with another kind of child, are passed over, so the
    // indexes count accordion groups alone.
    for (QWidget *item : frame->navigationItems())
        if (auto *nav = qobject_cast<shell::CorePageNavItem *>(item))
            if (auto *group = qobject_cast<shell::AccordionMenu *>(nav->child()))
                list.append(group);
    return list;
}

} // namespace

// The server fixture is started once and shared by all test functions, while the signed-in app and
// the notifiers belong to one function and are dropped in cleanup(). Tests that need figures or
// branches call startProgram() first; the others sign in locally and do without the server.
class TestMuhasebeModule : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;
    std::unique_ptr<shell::AppNotifiers> m_notifiers;

    // Brings up what the server-backed tests need, in order: sign-in, the branch module, the
    // shell, the notifiers, then two branches with subeMerkez chosen. A refused sign-in returns
    // early and leaves the later steps undone.
    void startProgram(const Staff &staff = Staff::admin())
    {
        if (!m_app.signIn({.staff = staff, .sharedServer = m_standin.get()}, {.language = {}}))
            return;
        auto &c = core::AppContext::instance();
        // The list lives in the shared context, so it is emptied first and then holds the branch
        // module alone.
        c.extraModule.clear();
        c.extraModule.push_back(app::runOptions().createBranchModule());
        app::installShell();
        m_notifiers = std::make_unique<shell::AppNotifiers>();
        // Without a branch notifier there is nothing to fill. The list goes in before the choice,
        // so that the chosen branch is one the list holds.
        if (widget::BranchNotifier *branches = branch::branchNotifier()) {
            branches->setTesisler({branchRecord("subeMerkez"), branchRecord("subeAtashr")});
            branches->presetTesis(branchRecord("subeMerkez"));
        }
    }

    // Queues an answer for the home figures in place of the server's own. Call it before the
    // action that starts the load.
    void injectHome(int status, const QJsonObject &body = {})
    {
        standin::Injection answer;
        answer.method = "GET";
        answer.path = kHomeFullPath + u'*';
        answer.status = status;
        answer.body = body;
        // Used up by one request. The next load gets the seeded figures again, which is what the
        // retry in figuresThroughTheServer counts on.
        answer.times = 1;
        m_standin->server().inject(answer);
    }

private slots:
    // A server that fails to start fails this function, and Qt Test then runs none of the tests.
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    // Runs after each test function, also after a failed one. It resets the server's test
    // controls, so an injected answer that was not used up does not reach the next test.
    void cleanup()
    {
        m_standin->server().resetTestControl();
        m_app.reset();
        m_notifiers.reset();
        // The registry is global and tests put lambdas into it that refer to their own local
        // variables. Left in place, they would point to variables that no longer exist.
        muhasebe::muhasebeExternalPages() = {};
        signOutLocally();
    }
    void cleanupTestCase() { m_standin.reset(); }

    // The module hands the member's account statement its order editors: a new sale or
    // purchase with the member fixed as the customer.
    void statementOpensTheOrderEditors()
    {
        testsupport::signInLocally(Staff::admin());
        // Constructed before the editors are read, and not used for anything else here.
        const MuhasebeModule module;
        const finans::StatementDocumentEditors &editors = finans::statementDocumentEditors();
        QVERIFY(editors.newSale && editors.newPurchase);
        const QJsonObject member{{QStringLiteral("objectId"), QStringLiteral("musteri002")}};
        // Each factory is paired with the direction its page must report. Crossing the two would
        // still open an order page, so the direction is what tells them apart.
        for (const auto &[factory, direction] :
             {std::pair{editors.newSale, muhasebe::FaturaType::satis},
              std::pair{editors.newPurchase, muhasebe::FaturaType::alis}}) {
            std::unique_ptr<QWidget> page(factory(member));
            // Sale and purchase share one page class; the factory returns a plain widget, and the
            // cast proves which page it is.
            auto *order = qobject_cast<muhasebe::YeniSiparisPage *>(page.get());
            QVERIFY(order);
            QCOMPARE(order->notifier().evrakTipi, direction);
            // Has to come before the dereference: a failed QVERIFY leaves the function.
            QVERIFY(order->notifier().cari.has_value());
            QCOMPARE(order->notifier().cari->value(QStringLiteral("objectId")).toString(),
                     QStringLiteral("musteri002"));
        }
    }

    void registersItsLists()
    {
        // Held in a variable so that the sign-in lasts for the whole function.
        auto app = SignedInApp::local(Staff::admin());
        const MuhasebeModule module;
        QCOMPARE(module.moduleName(), QStringLiteral("muhasebe"));
        QStringList codes, labels;
        for (const core::CoreAuthModel &auth : module.authorizations()) {
            codes.append(auth.code);
            labels.append(auth.name);
        }
        // Compared as an ordered list. The labels were gathered in the same loop, so index 1 below
        // is the label of "homeContent" and index 2 that of "siparisDetayGoruntule".
        QCOMPARE(codes, (QStringList{"home", "homeContent", "siparisDetayGoruntule", "siparisIptal",
                                     "siparisListeGoruntule", "siparisGuncelle", "alisKaydet",
                                     "satisKaydet"}));
        QCOMPARE(labels.at(1), QStringLiteral("rl_home_content"));
        QCOMPARE(labels.at(2), QStringLiteral("rl_siparis_detay_goruntule"));
        QCOMPARE(module.mainNavButonlari().size(), 1);
        QCOMPARE(module.mainNavButonlari().first().key, QStringLiteral("muhasebe"));
        QVERIFY(!module.mainNavButonlari().first().isTitle);
        QCOMPARE(module.aboneProfilButtonlari().first().key, QStringLiteral("profil_faturalari"));
        QCOMPARE(module.webViewRouters().first().page, QStringLiteral("siparisgoruntule"));
        QCOMPARE(module.dynamicFunctions().first().name, QStringLiteral("order"));
        // The module adds nothing to these three extension points; the first entry added to one of
        // them must change this check.
        QVERIFY(module.tumIslemButtonlari().isEmpty());
        QVERIFY(module.namedRouterList().isEmpty());
        QVERIFY(module.hookWidgets().isEmpty());
    }

    // Each row is one staff member with the expected visibility of the navigation button and of
    // the member's invoices button. The two are independent: the rows cover both, neither, and
    // each one alone.
    void visibilityPerGrant_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("nav");
        QTest::addColumn<bool>("profile");
        QTest::newRow("administrator") << QJsonObject(Staff::admin()) << true << true;
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << true << true;
        QTest::newRow("whole module") << QJsonObject(grants({"full"})) << true << true;
        QTest::newRow("nothing") << QJsonObject(Staff()) << false << false;
        QTest::newRow("home alone") << QJsonObject(grants({"home"})) << true << false;
        // All eight codes together still leave the profile button hidden, whereas "full" shows it.
        QTest::newRow("every declared code")
            << QJsonObject(grants({"home", "homeContent", "siparisDetayGoruntule", "siparisIptal",
                                   "siparisListeGoruntule", "siparisGuncelle", "alisKaydet",
                                   "satisKaydet"}))
            << true << false;
        QTest::newRow("undeclared profilFaturalar")
            << QJsonObject(grants({"profilFaturalar"})) << false << true;
    }
    void visibilityPerGrant()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, nav);
        QFETCH(bool, profile);
        auto app = SignedInApp::local(staff);
        const MuhasebeModule module;
        // isHide() is negated so that the columns read as "visible": true means that the button is
        // shown.
        QCOMPARE(!module.mainNavButonlari().first().isHide(), nav);
        // The profile button is asked about a member; an empty record will do, since these rows
        // vary the staff and not the member.
        QCOMPARE(!module.aboneProfilButtonlari().first().isHide(core::ServerRecord()), profile);
        // The order page of the web view is never refused.
        QVERIFY(!module.webViewRouters().first().isHide());
    }

    // An empty argument map must open the page with an empty id, and an explicit noAppBar of false
    // must not bring the app bar back.
    void orderFunctionOpensWithoutAppBar_data()
    {
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<QString>("id");
        QTest::newRow("empty map") << QVariantMap() << QString();
        QTest::newRow("an id, noAppBar false")
            << QVariantMap{{"id", "sipMuh01"}, {"noAppBar", false}, {"title", "Sipariş"}}
            << "sipMuh01";
    }
    void orderFunctionOpensWithoutAppBar()
    {
        QFETCH(QVariantMap, arguments);
        QFETCH(QString, id);
        testsupport::signInLocally(Staff::admin());
        QStringList opened;
        // Takes the place of the order page and notes each id it is asked for, so the test sees
        // what the function passed on.
        muhasebe::muhasebeExternalPages().siparisGoruntule = [&opened](const QString &orderId) {
            opened.append(orderId);
            return new QLabel(QStringLiteral("order"));
        };
        PageWindow window;
        // The task is kept and not awaited yet: the page is already open when the call returns,
        // and the checks below need it open. Depth 2 is the caller's page plus the new one.
        auto run = muhasebe::openOrderFunction(window.caller, arguments);
        QCOMPARE(window.navigator->depth(), 2);
        QCOMPARE(opened, QStringList{id});
        core::PageShell *shell = window.topShell();
        // A page with no shell counts as having no app bar.
        QVERIFY(!shell || !shell->appBar());
        QVERIFY(window.navigator->pop(QVariant()));
        // Awaited after the pop, because the function is finished once its page has closed.
        QCoro::waitFor(std::move(run));
        // Without the orders' page the not-built page stands in, with its own way back.
        muhasebe::muhasebeExternalPages().siparisGoruntule = {};
        std::unique_ptr<QWidget> standIn(muhasebe::createSiparisGoruntulePage(id));
        QCOMPARE(standIn->objectName(), QStringLiteral("muhasebeSiparisGoruntule"));
    }

    void homeMenu()
    {
        ThemeFixture theme;
        // "home" without "homeContent": enough for the page and its menu, but not for the figures.
        signInLocally(grants({"home"}));
        app::installShell();
        // The page hands a tapped entry to this callback instead of opening it, so the test can
        // look at the entry first and build its page itself.
        QList<MuhasebeMenuEntry> tapped;
        MuhasebeHomePage page(
            [&tapped](const MuhasebeMenuEntry &entry, core::Context) { tapped.append(entry); });
        page.resize(1366, 768);
        page.show();
        const QList<shell::AccordionMenu *> menu = groups(page);
        QStringList names;
        for (shell::AccordionMenu *group : menu) {
            names.append(group->objectName());
            QVERIFY(group->isOpen());
        }
        QCOMPARE(names, (QStringList{"satislar", "giderler", "raporlar", "projeler", "ayarlar"}));
        // 9 + 4 + 5 + 4 + 2 makes the 24 entries that everyMenuEntryOpensAPage builds.
        QCOMPARE(menu.at(0)->itemButtons().size(), 9);
        QCOMPARE(menu.at(1)->itemButtons().size(), 4);
        QCOMPARE(menu.at(2)->itemButtons().size(), 5);
        QCOMPARE(menu.at(3)->itemButtons().size(), 4);
        QCOMPARE(menu.at(4)->itemButtons().size(), 2);
        // A user without "homeContent" still has every entry, and no figures.
        QTRY_VERIFY(page.currentBody());
        // Some body is shown, but not the one that holds the figures.
        QVERIFY(!qobject_cast<MuhasebeHomePageContent *>(page.currentBody()));

        auto tap = [](QWidget *button) {
            if (auto *nav = qobject_cast<widget::PageNavButtonBase *>(button))
                QTest::mouseClick(nav, Qt::LeftButton);
            else
                QTest::mouseClick(button, Qt::LeftButton);
        };
        // The third sales entry. Its title key, yeni_satis_siparisi, differs from its own key, so
        // neither can be derived from the other.
        tap(menu.at(0)->itemButtons().at(2));
        QCOMPARE(tapped.last().key, QStringLiteral("yeni_siparis"));
        QCOMPARE(tapped.last().appBar, muhasebe::MenuAppBar::titled);
        QCOMPARE(tapped.last().titleKey, QStringLiteral("yeni_satis_siparisi"));

        // The three project entries open the one unfiltered list.
        int lists = 0;
        // All three entries are expected to use the factory stored under "proje_listesi", and the
        // counter shows that each one did.
        muhasebe::muhasebeExternalPages().menu.insert(QStringLiteral("proje_listesi"), [&lists] {
            ++lists;
            return new QWidget;
        });
        // Starts at 1 because the first entry of the projects group does not open the list.
        for (int i : {1, 2, 3}) {
            tap(menu.at(3)->itemButtons().at(i));
            std::unique_ptr<QWidget> opened(muhasebe::createMuhasebeMenuPage(tapped.last()));
        }
        QCOMPARE(lists, 3);
        // A placeholder is an empty page; an entry whose page is elsewhere stands in until set.
        tap(menu.at(2)->itemButtons().at(3));
        // Built from the entry just tapped; the object name is how the tests recognise a page.
        std::unique_ptr<QWidget> kdv(muhasebe::createMuhasebeMenuPage(tapped.last()));
        QCOMPARE(kdv->objectName(), QStringLiteral("KdvRaporu"));
        tap(menu.at(0)->itemButtons().at(1));
        std::unique_ptr<QWidget> teklifler(muhasebe::createMuhasebeMenuPage(tapped.last()));
        // The name is a fixed prefix plus the entry's key, so a failure shows which page was not
        // set.
        QCOMPARE(teklifler->objectName(), QStringLiteral("muhasebeNotBuilt_teklif_listesi"));
    }

    void everyMenuEntryOpensAPage()
    {
        ThemeFixture theme;
        signInLocally(Staff::admin());
        app::installShell();
        QStringList names;
        // Walks the menu's data directly, without the home page, so an entry that yields no page
        // fails with its key as the message.
        for (const muhasebe::MuhasebeMenuGroup &group : muhasebe::muhasebeMenu())
            for (const MuhasebeMenuEntry &entry : group.entries) {
                std::unique_ptr<QWidget> page(muhasebe::createMuhasebeMenuPage(entry));
                QVERIFY2(page, qPrintable(entry.key));
                names.append(page->objectName());
            }
        QCOMPARE(names.size(), 24);
        // The names run on across the groups: sales fills 0 to 8, so 9 is the first entry of the
        // second group.
        QCOMPARE(names.at(0), QStringLiteral("YeniTeklif"));
        QCOMPARE(names.at(2), QStringLiteral("YeniSatis"));
        QCOMPARE(names.at(9), QStringLiteral("YeniAlis"));
        // Two entries open the same kind of report page, so the 24 names are not all distinct.
        QCOMPARE(names.count(QStringLiteral("SatisRaporu")), 2);
    }

    // New documents (invoices, orders, quotations) start on the branch chosen in the app bar;
    // with none chosen, on the only branch of a one-branch list, else on none.
    void newDocumentsTakeTheAppBarBranch()
    {
        startProgram();
        widget::BranchNotifier *branches = branch::branchNotifier();
        QVERIFY(branches);
        // Turns "no branch" into an empty string, so both outcomes can be compared as text.
        const auto idOf = [](const std::optional<QJsonObject> &branch) {
            return branch ? branch->value(QStringLiteral("objectId")).toString() : QString();
        };
        // Not the branch that startProgram() chose, so the result proves that a later choice is
        // followed.
        branches->presetTesis(branchRecord("subeAtashr"));
        QCOMPARE(idOf(muhasebe::defaultBranch(muhasebe::userBranches())),
                 QStringLiteral("subeAtashr"));
        // Built after the choice: the invoice is expected to have its branch as soon as it is
        // constructed.
        muhasebe::YeniSatisFatura invoice(muhasebe::userBranches());
        QVERIFY(invoice.notifier().seciliSube);
        QCOMPARE(invoice.notifier().seciliSube->value(QStringLiteral("objectId")).toString(),
                 QStringLiteral("subeAtashr"));
        // With two branches listed and none chosen there is no default; the next check passes a
        // list of one, whose single branch is taken.
        branches->presetTesis(std::nullopt);
        QCOMPARE(idOf(muhasebe::defaultBranch(muhasebe::userBranches())), QString());
        QCOMPARE(idOf(muhasebe::defaultBranch({QJsonObject{{"objectId", "subeMerkez"}}})),
                 QStringLiteral("subeMerkez"));
        // A chosen branch the list does not hold is no default.
        branches->presetTesis(branchRecord("subeYok"));
        QCOMPARE(idOf(muhasebe::defaultBranch(muhasebe::userBranches())), QString());
    }

    void figuresThroughTheServer()
    {
        startProgram();
        // Created after startProgram(), so a branch is already chosen when the figures load for
        // the first time.
        MuhasebeHomePageContent content{core::BranchSelectorKey()};
        content.resize(1366, 700);
        content.show();
        // Seeded: one quotation waiting, four active orders, two of them uninvoiced, four drafts.
        QTRY_COMPARE_WITH_TIMEOUT(figureTexts(content), (QStringList{"1", "4", "2", "4"}), kWait);

        // A missing figure reads "-".
        injectHome(200, {{"success", true},
                         {"result", QJsonObject{{"onaydakiTeklif", 2.5},
                                                {"aktifSiparisSayisi", 3},
                                                {"faturalandirilmamisSiparisler", 0}}}});
        // Changing the branch is what makes the page load again, and that load takes the injected
        // answer. 2.5 keeps its fraction and 0 stays "0"; only the fourth figure, absent from the
        // answer, becomes "-".
        branch::branchNotifier()->setTesis(branchRecord("subeAtashr"));
        QTRY_COMPARE_WITH_TIMEOUT(figureTexts(content), (QStringList{"2.5", "3", "0", "-"}), kWait);

        // A failed load shows the frame's error view; its retry loads the figures again.
        injectHome(500);
        // This load meets the injected 500.
        branch::branchNotifier()->setTesis(branchRecord("subeMerkez"));
        auto *selector = content.findChild<widget::BranchSelectorWidget *>();
        QVERIFY(selector);
        // Waited for before the button is used, since the retry belongs to the error state.
        QTRY_COMPARE_WITH_TIMEOUT(selector->state(), widget::BranchSelectorWidget::State::Error,
                                  kWait);
        QVERIFY(selector->retryButton());
        QTest::mouseClick(selector->retryButton(), Qt::LeftButton);
        // The single injected failure is spent, so the retry reaches the seeded data and the
        // figures return to 1, 4, 2, 4.
        QTRY_COMPARE_WITH_TIMEOUT(selector->state(), widget::BranchSelectorWidget::State::Body,
                                  kWait);
        QTRY_COMPARE_WITH_TIMEOUT(figureTexts(content), (QStringList{"1", "4", "2", "4"}), kWait);
    }

    // Each row supplies a window size and a language.
    void facesAtWindowSizes_data() { addScreenRows(); }
    void facesAtWindowSizes()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        startProgram();
        // Set after the program has started and before the page is built, so that the page is
        // created in the row's language.
        const LanguageScope scope(language);
        MuhasebeHomePage page([](const MuhasebeMenuEntry &, core::Context) {});
        page.resize(size);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(page.currentBody(), kWait);
        // Waiting for the figures also keeps a half-loaded page out of the picture taken below.
        QTRY_COMPARE_WITH_TIMEOUT(figureTexts(*page.currentBody()),
                                  (QStringList{"1", "4", "2", "4"}), kWait);
        const QString renders = testsupport::renderDir();
        // Without a render directory the test still checks the figures and just writes no picture.
        if (!renders.isEmpty()) {
            // Size and language are part of the name, so rows do not overwrite each other: a 1366
            // by 768 row gives muhasebe-home-1366x768- followed by its language.
            page.grab().save(QStringLiteral("%1/muhasebe-home-%2x%3-%4.png")
                                 .arg(renders)
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(language));
        }
    }
};

QTEST_MAIN(TestMuhasebeModule)
#include "tst_muhasebe_module.moc"
