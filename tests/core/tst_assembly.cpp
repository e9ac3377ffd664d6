// The program as the entry point assembles it: module order, priorities, the workflow catalogue
// and the two display orders.
#include "app/app_assembly.h"
#include "core/module/module_manager.h"
#include "core/module/module_nav_manager.h"
#include "core/module/workflow_manager.h"
#include "core/settings/setting_controller.h"
#include "fresh_context.h"

#include <QCoroTask>
#include <QOpenGLContext>
#include <QSettings>
#include <QTest>

using namespace core;

// Assembles the program anew before each test and compares the resulting registries with literal
// lists, so a module, event or navigation key that is added or moved has to be changed here too.
// The state lives behind AppContext and the static managers, not in this class; m_context resets
// the application context around each test. Several tests pick entries by position and so rely on
// the orders that others check.
class TestAssembly : public QObject
{
    Q_OBJECT

private slots:
    // The order matters. Building the context resets AppContext and would wipe orders recorded
    // earlier; the modules must be registered before prepare works on them, and the navigation
    // lists come last because they follow the recorded orders.
    void init()
    {
        m_context.emplace();
        app::appendModules();
        app::recordNavigationOrder();
        ModuleManager::prepare(app::runOptions());
        ModuleNavManager::initMainNav();
        ModuleNavManager::initProfileButtons();
    }
    void cleanup() { m_context.reset(); }

    void moduleOrder()
    {
        QStringList names;
        for (const auto &module : ModuleManager::extraModule())
            names.append(module->moduleName());
        const QStringList expected = {
            "brinvale",    "branch",     "notification", "stravon",       "musteri",   "abonelik",
            "finans",      "stock",      "muhasebe",     "geciskontrol",  "antreman",  "diyetisyen",
            "tavelo",      "userSearch", "market",       "norvik-market", "cabinet",   "otomat",
            "stravonChat", "crm",        "sanalpos",     "sozlesme",      "mobil",     "evraktakip",
            "kayipesya",   "plaka",      "sms",          "intelligence",  "speedtest", "storage"};
        QCOMPARE(names, expected);
    }

    void prioritiesOnlyForTheMappedModules()
    {
        // A module outside this map must have no priority at all, which is not the same as 0:
        // "stock" holds 5, "branch" holds an empty optional. That the six names belong to
        // registered modules is covered by moduleOrder.
        const QHash<QString, int> expected = {{"brinvale", 1}, {"userSearch", 2}, {"musteri", 3},
                                              {"finans", 4},   {"stock", 5},      {"abonelik", 6}};
        for (const auto &module : ModuleManager::extraModule()) {
            const auto it = expected.constFind(module->moduleName());
            if (it == expected.constEnd())
                QVERIFY2(!module->priority, qPrintable(module->moduleName()));
            else
                QCOMPARE(module->priority, std::optional<int>(it.value()));
        }
    }

    void lookupByNameAndType()
    {
        QCOMPARE(ModuleManager::getModuleFromName("stock")->moduleName(), QStringLiteral("stock"));
        // An unknown name gives a null pointer, so callers have to check the result before using
        // it.
        QCOMPARE(ModuleManager::getModuleFromName("nope"), nullptr);
        // Every module is an AppModule, so asking for the base type matches the first one
        // registered.
        QVERIFY(ModuleManager::getModule<AppModule>() ==
                ModuleManager::extraModule().front().get());
    }

    void workflowCatalogueInRegistrationOrder()
    {
        auto eventKeys = [] {
            QStringList keys;
            for (const auto &event : WorkflowManager::evets())
                keys.append(event.eventModule + u':' + event.eventType);
            return keys;
        };
        // This is not simply the module order: "brinvale" heads the module list, yet its event
        // closes this one, and its action closes the list of actions.
        QCOMPARE(eventKeys(),
                 QStringList({"musteri:create_customer", "abonelik:abonelik_eklendi",
                              "finans:add_payment", "finans:tahakkuk_gonder",
                              "geciskontrol:turnstile_pass", "sanalpos:online_sale",
                              "sozlesme:sozlesme_onaylandi", "brinvale:yetkili_onayi"}));

        QStringList actions;
        for (const auto &action : WorkflowManager::actions())
            actions.append(action.actionModule + u':' + action.actionName);
        QCOMPARE(actions, QStringList({"notification:send_notification",
                                       "notification:send_admin_notification", "sms:send_sms",
                                       "brinvale:send_api"}));

        QStringList crons;
        for (const auto &crone : WorkflowManager::crons()) {
            crons.append(crone.croneModule + u':' + crone.croneEvent);
            QCOMPARE(crone.name, crone.croneEvent);
            // Each schedule keeps the default refusals, and these must still let an ordinary
            // six-field pattern through.
            QCOMPARE(crone.limit.refusedPatterns, CroneLimit::defaultRefusedPatterns());
            QVERIFY(crone.limit.isPatternAllowed("0 0 9 * * *"));
        }
        QCOMPARE(crons, QStringList({"musteri:customer_birthday", "abonelik:paket_azalma",
                                     "finans:borc_hatirlatma", "finans:tahakkuk_sorgula",
                                     "geciskontrol:gecilmeyen_gun_sorgusu"}));
        QCOMPARE(WorkflowManager::workflows().size(), 1);
        QCOMPARE(WorkflowManager::workflows().first().name, QStringLiteral("staff_reminding"));
    }

    void workflowValuesKeepTheirFlags()
    {
        // Index 2 is finans:add_payment in the order checked by
        // workflowCatalogueInRegistrationOrder; an event registered ahead of it shifts the index.
        const auto &finance = WorkflowManager::evets().at(2);
        QCOMPARE(finance.values.size(), 14);
        const TriggerValue &direction = finance.values.at(3);
        QCOMPARE(direction.key, QStringLiteral("direction"));
        QVERIFY(direction.required);
        // The leading blank belongs to the hint and is compared as well.
        QCOMPARE(direction.hint, std::optional<QString>(QStringLiteral(" in / out")));

        // The first action is notification:send_notification; its first value carries all three
        // flags at once, so losing any of them shows.
        const TriggerValue &recipient = WorkflowManager::actions().first().values.first();
        QCOMPARE(recipient.key, QStringLiteral("userId"));
        QVERIFY(recipient.required && recipient.userValue && recipient.eventOnly);

        // Index 1 is abonelik:paket_azalma.
        const auto &packageSchedule = WorkflowManager::crons().at(1);
        QCOMPARE(packageSchedule.payloads.size(), 2);
        QCOMPARE(packageSchedule.payloads.at(0).key, QStringLiteral("paketBitisGunLimit"));
        QVERIFY(packageSchedule.payloads.at(1).required);
    }

    void recordedOrders()
    {
        const auto &c = AppContext::instance();
        QCOMPARE(c.profileShort.size(), 10);
        QCOMPARE(c.profileToEnd, QStringList{"abone_sil"});
        // One list holds both kinds of entry, told apart by toEnd. The 13 sorted ones equal in
        // number the front list of mainNavigationOrder; the 6 others are its five end keys and
        // "ai".
        const auto sorted = std::count_if(c.navReShort.cbegin(), c.navReShort.cend(),
                                          [](const NavShortItem &item) { return !item.toEnd; });
        QCOMPARE(sorted, 13);
        QCOMPARE(c.navReShort.size() - sorted, 6);
    }

    void mainNavigationOrder()
    {
        const QStringList keys = ModuleNavManager::mainNavKeys();
        // The sorted keys the modules contribute come first, in the recorded order.
        const QStringList front = {"musteriler",     "abonelik",      "finansal",      "muhasebe",
                                   "gecis_kontrol",  "randevu",       "rutin_dersler", "dersler",
                                   "studyo_yonetim", "otomat_market", "market_home",   "otomat",
                                   "stock"};
        QCOMPARE(keys.mid(0, front.size()), front);
        // The end keys close the list in the order of their calls; "ai" names no entry.
        const QStringList end = {"antreman", "diyetisyen", "intelligence", "speedtest", "sistem"};
        // Counted from the back, since keys found in neither recorded order may stand between the
        // two groups: with 20 keys, this compares positions 15 to 19.
        QCOMPARE(keys.mid(keys.size() - end.size()), end);
        QVERIFY(!keys.contains("ai"));
        // A set drops duplicates, so equal sizes prove that no key was placed twice, for example
        // once in sorted order and again at the end.
        QCOMPARE(QSet<QString>(keys.cbegin(), keys.cend()).size(), keys.size());
    }

    // The start assembles the modules before it reads the saved language: the routes' titles are
    // the texts of that language, and no catalogue is read before it is chosen.
    void routeTitlesInTheSavedLanguage_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("otherTitle");
        QTest::newRow("ar") << "ar" << QStringLiteral("حسابي") << "en"
                            << "My account";
        QTest::newRow("en") << "en"
                            << "My account"
                            << "tr" << QStringLiteral("Hesabım");
    }
    void routeTitlesInTheSavedLanguage()
    {
        QFETCH(QString, saved);
        QFETCH(QString, title);
        QFETCH(QString, other);
        QFETCH(QString, otherTitle);
        // init has already assembled the modules without a saved language. The context is rebuilt
        // so that the preference is in place before they are assembled again.
        m_context.reset();
        m_context.emplace();
        AppContext::instance().preferences().setValue(QStringLiteral("selected_language"), saved);
        app::appendModules();
        ModuleManager::prepare(app::runOptions());
        QVERIFY(AppContext::instance().translationsLanguage.isEmpty());

        // The saved language is read by a coroutine; waitFor runs the event loop until it has
        // finished.
        QVERIFY(LanguageService::apply(QCoro::waitFor(LanguageService::getSavedLanguage())));
        QCOMPARE(AppContext::instance().translationsLanguage, saved);
        const std::optional<CoreNamedRouter> route = ModuleManager::getNamedPage("hesabim");
        QVERIFY(route);
        QCOMPARE(route->title, title);

        // Choosing another language later retitles them as well.
        QVERIFY(LanguageService::apply(other));
        // The page is looked up again because the route fetched above is a copy that keeps its
        // earlier title.
        QCOMPARE(ModuleManager::getNamedPage("hesabim")->title, otherTitle);
    }

    // The context the web engine and its windows share is made before the web library loads,
    // once; the application made none.
    void glSharingIsMadeOnceForTheWebEngine()
    {
        // The shared context belongs to the whole process and cleanup does not undo it, so this
        // check holds only as long as nothing earlier in the run has made one.
        QVERIFY(!QOpenGLContext::globalShareContext());
        app::shareGlContextsForWebEngine();
        QOpenGLContext *shared = QOpenGLContext::globalShareContext();
        QVERIFY(shared);
        app::shareGlContextsForWebEngine();
        // The second call must keep the same context: replacing it would cut off whatever already
        // shares with the first.
        QCOMPARE(QOpenGLContext::globalShareContext(), shared);
    }

private:
    // Optional, so that a test can drop and rebuild the context at a chosen moment, as
    // routeTitlesInTheSavedLanguage does.
    std::optional<FreshContext> m_context;
};

// Needs the main with a GUI application, because OpenGL contexts cannot be made under a plain
// QCoreApplication.
QTEST_MAIN(TestAssembly)
#include "tst_assembly.moc"
