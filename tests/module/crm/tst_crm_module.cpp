// What the CRM module registers: the 89 permission entries in the editor's order (one code
// twice), their label keys, the representative role, the undeclared keys that only "crm-full",
// managers and administrators pass, the reminder bell's badge per count and its dialog, and the
// start-up hook that takes the session's reminder count; the named routes and all-operations
// buttons per key, the home menu per account, the member-profile entries and "leadshow".

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/session/account_model.h"
#include "core/session/permission_rule.h"
#include "module/crm/crm_module.h"
#include "module/crm/view/page/home_pages.h"
#include "module/crm/view/widget/reminder_bell.h"
#include "page/framed_dialog.h"
#include "support/signed_in_app.h"

#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace testsupport;

class TestCrmModule : public QObject
{
    Q_OBJECT

private slots:
    // Positions are checked as well as the total, because the order of the entries is part of what
    // the module promises. An entry put in at the front would shift all the indices below.
    void permissionEntries()
    {
        const crm::CrmModule module;
        const QList<core::CoreAuthModel> entries = module.authorizations();
        QCOMPARE(entries.size(), 89);
        QCOMPARE(entries.at(11).code, QStringLiteral("musteriHavuzu"));
        QCOMPARE(entries.at(52).code, QStringLiteral("musteriHavuzu"));
        // The two positions above show that the code is there twice; counting over the whole list
        // shows that there is no third entry.
        int twice = 0;
        for (const core::CoreAuthModel &entry : entries)
            twice += entry.code == u"musteriHavuzu" ? 1 : 0;
        QCOMPARE(twice, 2);
        QCOMPARE(entries.at(1).name, QStringLiteral("rl_home_content"));
        QCOMPARE(entries.at(5).name, QStringLiteral("rl_lead_kanbanoard"));
        QCOMPARE(entries.at(0).authGroup, core::CoreAuthModelGroup::tumu);
        const QList<core::CoreAuthModel> staff = module.staffAuthorizations();
        QCOMPARE(staff.size(), 1);
        QCOMPARE(staff.first().code, QStringLiteral("isTemsilci"));
        QVERIFY(bool(staff.first().getUserAuthPage));
    }

    // The first row grants every code that crmPermissionCodes() lists and still expects a refusal.
    // The other three hold no single CRM key and expect to pass, the manager and the administrator
    // without any authorities at all.
    void undeclaredKeys_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("passes");
        QJsonObject allDeclared{{QStringLiteral("isStaff"), true}};
        QJsonObject authorities;
        // Authorities are stored under the module's prefix, so the code "musteriHavuzu" becomes
        // "crm-musteriHavuzu". Inserting into a QJsonObject replaces an equal key, so a repeated
        // code does no harm.
        for (const QString &code : crm::crmPermissionCodes())
            authorities.insert(QStringLiteral("crm-") + code, true);
        allDeclared.insert(QStringLiteral("authorities"), authorities);
        QTest::newRow("every declared key") << allDeclared << false;
        QTest::newRow("crm-full") << QJsonObject{{QStringLiteral("authorities"),
                                                  QJsonObject{{QStringLiteral("crm-full"), true}}}}
                                  << true;
        QTest::newRow("manager") << QJsonObject{{QStringLiteral("isManager"), true}} << true;
        QTest::newRow("administrator") << QJsonObject{{QStringLiteral("isAdmin"), true}} << true;
    }

    void undeclaredKeys()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, passes);
        auto app = SignedInApp::local(staff);
        for (const char *key :
             {"profileLeads", "satisTemsilciGuncelle", "tumGorusmeKayitlari", "webFormDuzenleme",
              "karaliste", "leadTemsilciEtkilesimleri", "riskliMusteriler", "sadikMusteriler",
              "profilKullaniciNotlari", "satisTemsilcileriGuncelle"}) {
            // Guards the premise of the test. If one of these keys were declared later, the first
            // row would grant it and the comparison below would fail; this check names the cause
            // first.
            QVERIFY(!crm::crmPermissionCodes().contains(QString::fromLatin1(key)));
            // yetkiHatasi() answers true for a refusal, hence the negation. For the "crm-full" row
            // it returns false, which becomes true and matches the row's value. The module and the
            // key are passed apart, without the "crm-" prefix.
            QCOMPARE(
                !core::AccountService::yetkiHatasi(QStringLiteral("crm"), QString::fromLatin1(key)),
                passes);
        }
    }

    // An empty text stands for no badge, which zero and negative counts share. 999 is the last
    // count written out and 1000 the first one capped, so the two rows hold the limit from both
    // sides.
    void bellBadge_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("badge");
        QTest::newRow("0") << 0 << QString();
        QTest::newRow("-3") << -3 << QString();
        QTest::newRow("1") << 1 << QStringLiteral("1");
        QTest::newRow("999") << 999 << QStringLiteral("999");
        QTest::newRow("1000") << 1000 << QStringLiteral("999+");
        QTest::newRow("5000") << 5000 << QStringLiteral("999+");
    }

    void bellBadge()
    {
        QFETCH(int, count);
        QFETCH(QString, badge);
        auto app = SignedInApp::local(Staff::admin());
        core::AccountNotifier &notifier = core::AppContext::instance().accountNotifier;
        QWidget window;
        crm::CrmModule module;
        const auto items = module.appBarItems();
        QCOMPARE(items.size(), 1);
        QVERIFY(!items.first().isHide());
        auto *bell = qobject_cast<crm::ReminderBell *>(items.first().builder(&window));
        QVERIFY(bell);
        // Set after the bell was built, so the badge has to follow the notifier's change and not
        // just read the count once at construction.
        notifier.setHaritlatmaSayisi(count);
        QCOMPARE(bell->badgeText(), badge);
        // The window is never shown, so isVisible() would be false in every row. isHidden() reads
        // the badge's own state, whatever its parent's.
        QCOMPARE(bell->badge()->isHidden(), badge.isEmpty());
        // The notifier belongs to the application-wide context, so the count is put back to zero
        // for the tests that follow.
        notifier.setHaritlatmaSayisi(0);
    }

    // Looking at the reminders must not count as dealing with them: the count of 4 has to survive
    // both the opening and the closing of the dialog.
    void bellOpensRemindersAndKeepsTheCount()
    {
        auto app = SignedInApp::local(Staff::admin());
        core::AccountNotifier &notifier = core::AppContext::instance().accountNotifier;
        notifier.setHaritlatmaSayisi(4);
        QWidget window;
        window.resize(900, 700);
        crm::ReminderBell bell(notifier, &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bell.click();
        core::FramedDialog *dialog = nullptr;
        // The macro evaluates its expression again until it holds, so the search and the
        // assignment are repeated while the dialog is still on its way. The pointer is set once
        // the wait succeeds.
        QTRY_VERIFY((dialog = window.findChild<core::FramedDialog *>()) != nullptr);
        // My reminders open inside it.
        QTRY_VERIFY(dialog->findChild<QWidget *>(QStringLiteral("hatirlatmalarim")));
        // Closed before the count is read, so that a change made on closing would be caught as
        // well.
        dialog->closeWith({});
        QCOMPARE(notifier.hatirlatmaSayisi, 4);
        notifier.setHaritlatmaSayisi(0);
    }

    // A missing count is taken as 0 without an error. A wrong type is an error, not something to
    // convert: the text "7" does not become 7, and 2.5 is not rounded. In both refused rows the
    // count stays at 0.
    void startUpTakesTheSessionCount_data()
    {
        QTest::addColumn<QJsonObject>("result");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("throws");
        QTest::newRow("given") << QJsonObject{{QStringLiteral("hatirlatmaSayisi"), 7}} << 7
                               << false;
        QTest::newRow("absent") << QJsonObject{} << 0 << false;
        QTest::newRow("text") << QJsonObject{{QStringLiteral("hatirlatmaSayisi"),
                                              QStringLiteral("7")}}
                              << 0 << true;
        QTest::newRow("fraction") << QJsonObject{{QStringLiteral("hatirlatmaSayisi"), 2.5}} << 0
                                  << true;
    }

    void startUpTakesTheSessionCount()
    {
        QFETCH(QJsonObject, result);
        QFETCH(int, count);
        QFETCH(bool, throws);
        auto app = SignedInApp::local(Staff::admin());
        core::AccountNotifier &notifier = core::AppContext::instance().accountNotifier;
        // Gives every row the same start: the refused rows expect a count of 0 afterwards. The spy
        // is created after this line, so nothing the reset does is counted.
        notifier.resetSilently();
        QSignalSpy changed(&notifier, &core::ChangeNotifier::changed);
        crm::CrmModule module;
        core::RestResult session = core::RestResult::ok();
        session.result = result;
        bool thrown = false;
        // The module, the result and the flag come in as parameters because a coroutine's frame
        // keeps its parameters but not the captures of its lambda. The flag is a reference and
        // carries the outcome back to the test.
        QCoro::waitFor([](crm::CrmModule &m, core::RestResult s, bool &failed) -> QCoro::Task<> {
            try {
                // Both the call and the co_await stand inside the try, so the exception is caught
                // whether the hook throws at once or while it is awaited.
                QCoro::Task<> hook = m.startUpFunctionSync(nullptr, s);
                co_await std::move(hook);
            } catch (const std::exception &) {
                failed = true;
            }
        }(module, session, thrown));
        QCOMPARE(thrown, throws);
        QCOMPARE(notifier.hatirlatmaSayisi, count);
        // The same count again notifies nobody.
        if (!throws) {
            // In the "given" row the first run takes the count from 0 to 7 and signals once, the
            // second finds 7 and stays silent, so the total is 1. In the "absent" row 0 stays 0
            // and nothing is signalled. Refused rows are left out, since this call has no catch
            // around it.
            QCoro::waitFor(module.startUpFunctionSync(nullptr, session));
            QCOMPARE(changed.count(), count == 0 ? 0 : 1);
        }
    }

    // Each row grants some keys and lists all that may then be seen. Routes and buttons are told
    // apart because a key can open one without the other.
    void routesAndButtonsPerKey_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<QStringList>("routes");
        QTest::addColumn<QList<int>>("buttons"); // 1-based places of the visible buttons
        QList<int> all;
        for (int i = 1; i <= 31; ++i)
            all.append(i);
        // The key for the home page opens no route and no button by itself.
        QTest::newRow("home only")
            << QJsonObject(Staff().grant("crm-home")) << QStringList{} << QList<int>{};
        QTest::newRow("vip") << QJsonObject(Staff().grant("crm-vipMusteriler"))
                             << QStringList{"vip_musteri_islemleri", "vip_musteriler_raporu"}
                             << QList<int>{5, 6};
        QTest::newRow("reminders")
            << QJsonObject(Staff().grant("crm-hatirlatmalar"))
            << QStringList{"hatirlatmalar", "hatirlatma_rapor"} << QList<int>{2, 16};
        // These two keys open buttons that have no named route, so the route list stays empty.
        QTest::newRow("settings keys")
            << QJsonObject(Staff().grant("crm-leadSourceEdit").grant("crm-satisTemsilcileri"))
            << QStringList{} << QList<int>{26, 29};
        QTest::newRow("portfolio analysis") << QJsonObject(Staff().grant("crm-portfoyAnaliz"))
                                            << QStringList{"portfoyAnaliz"} << QList<int>{3};
        // All 25 route names in the order in which the module registers them. The lists are
        // compared as a whole, so a changed order fails just as a missing name does.
        QStringList every;
        for (const char *name : {"performansAnaliz",
                                 "hatirlatmalar",
                                 "portfoyAnaliz",
                                 "crmHistory",
                                 "vip_musteri_islemleri",
                                 "vip_musteriler_raporu",
                                 "takip_edilenler_raporu",
                                 "iptal_edilenler_rapor",
                                 "hedef_musteri_havuzu",
                                 "crm_akis",
                                 "takip_durumu",
                                 "etiketten_musteriler",
                                 "crm_stratejiler",
                                 "kazanilan_musterliler",
                                 "kaybedilen_musteriler",
                                 "hatirlatma_rapor",
                                 "takipe_al",
                                 "arama_liste_gruplari",
                                 "olumlu_aramalar",
                                 "tum_aramalar",
                                 "olumsuz_aramalar",
                                 "arama_listesi",
                                 "tum_gorusme_kayitlari",
                                 "dilek_oneriler",
                                 "satis_temsilcilerinden_musteriler"})
            every.append(QLatin1String(name));
        QTest::newRow("administrator") << QJsonObject(Staff::admin()) << every << all;
        QTest::newRow("crm-full") << QJsonObject(Staff().grant("crm-full")) << every << all;
        // One route and button 23 show for "crm-full" but not for someone who holds every declared
        // key, so both depend on a key outside crmPermissionCodes().
        QStringList withoutMeetings = every;
        withoutMeetings.removeAll("tum_gorusme_kayitlari");
        QJsonObject declared;
        for (const QString &code : crm::crmPermissionCodes())
            declared.insert(QStringLiteral("crm-") + code, true);
        QList<int> declaredButtons = all;
        declaredButtons.removeAll(23);
        QTest::newRow("every declared key")
            << QJsonObject{{"authorities", declared}} << withoutMeetings << declaredButtons;
    }
    void routesAndButtonsPerKey()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(QStringList, routes);
        QFETCH(QList<int>, buttons);
        auto app = SignedInApp::local(staff);
        const crm::CrmModule module;
        const QList<core::CoreNamedRouter> named = module.namedRouterList();
        QCOMPARE(named.size(), 25);
        QStringList shown;
        for (const core::CoreNamedRouter &route : named) {
            // Hidden routes stay in the list; the caller filters by isHide(). The size is
            // therefore 25 in every row, and just the names collected here differ.
            if (!route.isHide())
                shown.append(route.name);
            QVERIFY(!route.opensWithoutAppBar(false));
        }
        QCOMPARE(shown, routes);
        const QList<core::AppModuleTumIslemButonModel> all = module.tumIslemButtonlari();
        QCOMPARE(all.size(), 31);
        QList<int> places;
        // The index starts at 0 and the places in the rows at 1, so index 4 is recorded as button
        // 5.
        for (int i = 0; i < all.size(); ++i) {
            QCOMPARE(all.at(i).groupKey, QStringLiteral("ayar_crm"));
            if (!all.at(i).isHide())
                places.append(i + 1);
        }
        QCOMPARE(places, buttons);
        // The third button keeps its own label; 5, 17 and 18 open with the framework's bar.
        QCOMPARE(all.at(2).title, QStringLiteral("portfoyAnaliz"));
        QCOMPARE(named.at(2).title, core::Lang::txt("portfoy_analiz"));
        // Indices are one below the places: 4, 16 and 17 are the buttons 5, 17 and 18.
        QVERIFY(!all.at(4).noAppBar && !all.at(16).noAppBar && !all.at(17).noAppBar);
        QVERIFY(all.at(0).noAppBar && all.at(30).noAppBar);
        // The group is visible in every row, even in "home only", where none of its buttons is.
        QCOMPARE(module.tumIslemButtonGrubu().size(), 1);
        QVERIFY(!module.tumIslemButtonGrubu().first().isHide());
    }

    // Signing in first sets up the application's context, and signing out then leaves it without
    // an account. Every isHide() must cope with that and answer true, and the home menu must come
    // back empty.
    void nobodySeesNothing()
    {
        auto app = SignedInApp::local(Staff::admin());
        signOutLocally();
        const crm::CrmModule module;
        for (const core::CoreNamedRouter &route : module.namedRouterList())
            QVERIFY(route.isHide());
        for (const auto &button : module.tumIslemButtonlari())
            QVERIFY(button.isHide());
        for (const auto &nav : module.mainNavButonlari())
            QVERIFY(nav.isHide());
        for (const auto &hook : module.hookWidgets())
            QVERIFY(hook.isHide());
        QVERIFY(crm::visibleHomeMenu().isEmpty());
    }

    // The expected lists hold headings and items in one flat sequence: the lead key brings the
    // heading "lead_yonetimi" followed by its item "lead_dagit". A heading appears as soon as one
    // item under it is allowed.
    void homeMenu_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<QVariant>("hideProfileConfig"); // invalid: left as the server omitted it
        QTest::addColumn<QStringList>("menu");
        QTest::newRow("home only") << QJsonObject(Staff().grant("crm-home")) << QVariant()
                                   << QStringList{"rapor_olusturucu"};
        // Two keys more than in the row before, yet the menu grows by one row.
        QTest::newRow("home, content, wishes")
            << QJsonObject(
                   Staff().grant("crm-home").grant("crm-homeContent").grant("crm-dilekOneriler"))
            << QVariant() << QStringList{"rapor_olusturucu", "dilek_oneriler"};
        QTest::newRow("one group item")
            << QJsonObject(Staff().grant("crm-home").grant("crm-leadDagit").grant("crm-portfoy"))
            << QVariant(false)
            << QStringList{"lead_yonetimi", "lead_dagit", "portfoy_yonetimi", "portfoy",
                           "rapor_olusturucu"};
        // This row and the next grant the same keys, so the flag alone makes the difference: when
        // it is true, the settings heading goes together with its item, although the key for the
        // item is held.
        QTest::newRow("settings key, settings hidden")
            << QJsonObject(Staff().grant("crm-home").grant("crm-leadSourceEdit")) << QVariant(true)
            << QStringList{"rapor_olusturucu"};
        QTest::newRow("settings key, settings shown")
            << QJsonObject(Staff().grant("crm-home").grant("crm-leadSourceEdit")) << QVariant(false)
            << QStringList{"rapor_olusturucu", "ayarlar", "lead_source_edit"};
    }
    void homeMenu()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(QVariant, hideProfileConfig);
        QFETCH(QStringList, menu);
        auto app = SignedInApp::local(staff);
        // An invalid QVariant leaves the account as the sign-in made it, which is how the rows
        // without a value test the default.
        if (hideProfileConfig.isValid())
            core::AppContext::instance().currentAccount->hideProfileConfig =
                hideProfileConfig.toBool();
        QCOMPARE(crm::visibleHomeMenu(), menu);
    }

    // Hiding the settings takes seven rows away, from 47 to 40, the heading "ayarlar" among them.
    // Even an administrator loses them, so the flag weighs more than the rights. A manager and
    // "crm-full" get the same 47 rows as an administrator.
    void homeMenuOfAdministrators_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<QVariant>("hideProfileConfig");
        QTest::addColumn<int>("rows"); // rows 2..37 of the menu (no prospect function here)
        QTest::newRow("administrator, settings shown")
            << QJsonObject(Staff::admin()) << QVariant(false) << 47;
        QTest::newRow("administrator, settings hidden")
            << QJsonObject(Staff::admin()) << QVariant(true) << 40;
        QTest::newRow("administrator, flag absent")
            << QJsonObject(Staff::admin()) << QVariant() << 40;
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << QVariant(false) << 47;
        QTest::newRow("crm-full") << QJsonObject(Staff().grant("crm-full")) << QVariant(false)
                                  << 47;
    }
    void homeMenuOfAdministrators()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(QVariant, hideProfileConfig);
        QFETCH(int, rows);
        auto app = SignedInApp::local(staff);
        auto &account = *core::AppContext::instance().currentAccount;
        // Unlike homeMenu(), this test writes the flag in every row, with a missing value written
        // as true. It must be set before visibleHomeMenu() is asked, which reads the current
        // account.
        account.hideProfileConfig = hideProfileConfig.isValid() ? hideProfileConfig.toBool() : true;
        const QStringList menu = crm::visibleHomeMenu();
        // Without the customer module's function there is no new-prospect row.
        QVERIFY(!core::ModuleManager::issetFunction("yeni-crm-potansiyel-musteri"));
        QCOMPARE(menu.size(), rows);
        QCOMPARE(menu.first(), QStringLiteral("mevcut_uye_lead"));
        // The row count tells whether the settings are expected: 47 with them, 40 without.
        QCOMPARE(menu.contains("ayarlar"), rows == 47);
        QCOMPARE(menu.at(menu.indexOf("karaliste") - 1), QStringLiteral("hatirlatmalar"));
    }

    // The two keys granted here open the first two hook widgets and none of the four profile
    // buttons, so the two lists are seen to follow different keys.
    void memberProfileEntries()
    {
        auto app = SignedInApp::local(Staff().grant("crm-yeniLead").grant("crm-gorusmeEkle"));
        const crm::CrmModule module;
        const QList<core::AppModuleAboneProfileButonModel> buttons = module.aboneProfilButtonlari();
        QCOMPARE(buttons.size(), 4);
        QStringList keys;
        for (const auto &button : buttons) {
            keys.append(button.key);
            // An empty record is enough here, since the same record gives the opposite answer
            // after the second sign-in: the account makes the difference, not the member.
            QVERIFY(button.isHide(core::ServerRecord()));
        }
        QCOMPARE(keys, (QStringList{"profile_leads", "profile_karaliste", "kullanici_notu",
                                    "hobiler_ilgi_alanlari"}));
        const QList<core::HookWidgetModel> hooks = module.hookWidgets();
        QCOMPARE(hooks.size(), 4);
        QList<bool> hidden;
        for (const auto &hook : hooks) {
            QCOMPARE(hook.key, QStringLiteral("musteriprofilebuttons"));
            hidden.append(hook.isHide());
        }
        QCOMPARE(hidden, (QList<bool>{false, false, true, true}));

        // Changes the account under the same module object. The lists are asked for again and
        // every entry must now show, so the module may not hold on to an answer from the earlier
        // account.
        signInLocally(Staff().grant("crm-full"));
        for (const auto &button : module.aboneProfilButtonlari())
            QVERIFY(!button.isHide(core::ServerRecord()));
        for (const auto &hook : module.hookWidgets())
            QVERIFY(!hook.isHide());
    }

    void leadshowRefusesWhatIsNotText()
    {
        auto app = SignedInApp::local(Staff::admin());
        const crm::CrmModule module;
        const QList<core::DynamicFunctionModel> functions = module.dynamicFunctions();
        QCOMPARE(functions.size(), 1);
        QCOMPARE(functions.first().name, QStringLiteral("leadshow"));
        // The first map has a number as its id. The second has a proper id but a list as its
        // title, so it is refused for the title alone.
        for (const QVariantMap &arguments :
             {QVariantMap{{"id", 42}}, QVariantMap{{"id", "X"}, {"title", QVariantList{}}}}) {
            bool refused = false;
            try {
                // The task is never awaited, so the refusal has to be thrown by the call itself.
                // An exception raised inside a QCoro coroutine is kept until the task is awaited
                // and would not reach this catch, so the arguments must be checked before any
                // coroutine starts.
                QCoro::Task<QVariant> opened = functions.first().handler(nullptr, arguments);
                Q_UNUSED(opened)
            } catch (const std::invalid_argument &) {
                refused = true;
            }
            QVERIFY(refused);
        }
    }
};

QTEST_MAIN(TestCrmModule)
#include "tst_crm_module.moc"
