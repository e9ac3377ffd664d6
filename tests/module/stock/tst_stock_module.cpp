// The stock module's registration: its permissions in their order with their groups and icons,
// the navigation entry, the all-operations group and its six pages, the same six as named pages
// (who sees which, which bring their own app bar), and the two functions "open-stock" and
// "add-stock" (titles, the required product id).
#include "app/app_assembly.h"
#include "core/api/api_request.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/page/navigator.h"
#include "module/stock/stock_module.h"
#include "page/page_shell.h"
#include "support/module_registration.h"
#include "support/signed_in_app.h"
#include "widget/theme_fixture.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace core;
using stock::StockModule;
using testsupport::Staff;

namespace {

// The six page keys in the module's order. The buttons, the named routes and the rows of
// whoSeesWhat are all compared with this list, so a change of order in the module shows up in
// several tests.
const QStringList kPageKeys{
    "depolar",           "stok_hareket_gecmisi", "stok_fiyat_degisimi", "urun_hizmet_olustur",
    "hizmet_ve_urunler", "depo_durumlari"};

// Returns the text of the "not built yet" notice, or an empty string when the page has none. A
// null page also gives an empty string, so callers check the pointer separately.
QString notBuiltTitle(QWidget *page)
{
    auto *title = page ? page->findChild<QLabel *>(QStringLiteral("notBuiltTitle")) : nullptr;
    return title ? title->text() : QString();
}

} // namespace

// Registers a stock module for each test and checks it from two sides: directly through m_module
// for what it declares, and through ModuleManager for what a user can reach and open.
class TestStockModule : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    // Not owned: ModuleManager holds the module, and this pointer only gives the tests access to
    // it.
    StockModule *m_module = nullptr;

private slots:
    // The order counts. The raw pointer is taken before the module is moved away, and both indexes
    // are built after the module is appended, since they are built from the registered modules.
    // Calling functions by name and opening named routes depend on them.
    void init()
    {
        m_theme = std::make_unique<ThemeFixture>();
        app::installShell();
        Lang::load(QStringLiteral("tr"));
        auto module = std::make_unique<StockModule>(
            QStringList{QStringLiteral("hizmet")},
            QStringList{QStringLiteral("market"), QStringLiteral("otomat")});
        m_module = module.get();
        ModuleManager::append(std::move(module));
        ModuleManager::buildFunctionIndex();
        ModuleManager::buildNamedRoutesIndex();
    }
    // Setting m_module to null deletes nothing; it only keeps a later test from using the pointer
    // of an earlier one.
    void cleanup()
    {
        testsupport::signOutLocally();
        m_module = nullptr;
        m_theme.reset();
    }

    // Checks the full list of rights, in order, with the properties of each entry.
    void permissions()
    {
        const QStringList codes{"stockHome",
                                "stockHomeContent",
                                "urunler",
                                "stokArama",
                                "stokDetay",
                                "stokEkle",
                                "stokDuzenle",
                                "stokGecmisi",
                                "fiyatDegisimleri",
                                "satislar",
                                "alislar",
                                "subeler",
                                "kullanilanModuller",
                                "alisFiyatGoruntuleme",
                                "stokSubeOzelFiyatlar",
                                "stokSubeOzelFiyatDuzenle",
                                "depolar",
                                "depoDuzenleme",
                                "depoDurumlari",
                                "depolarArasiTransfer",
                                "stokDepoAdetDuzenleme",
                                "stokDepoAdetEkleme",
                                "stokDepoAdetCikartma"};
        // Only these three carry the danger type and the "warning" icon. "stokDepoAdetDuzenleme"
        // is not among them, although its two neighbours are.
        const QStringList dangerous{"stokDuzenle", "stokDepoAdetEkleme", "stokDepoAdetCikartma"};
        // Asks twice because the list must not grow between calls. If the module added its entries
        // to a stored list each time, the second round would see 46 codes instead of 23.
        for (int call = 0; call < 2; ++call) {
            const QList<CoreAuthModel> entries = m_module->authorizations();
            QStringList seen;
            for (const CoreAuthModel &entry : entries) {
                seen.append(entry.code);
                // "depoDuzenleme" is the one right in the group `gelismis`; the other 22 are in
                // `tumu`.
                QCOMPARE(entry.authGroup, entry.code == u"depoDuzenleme"
                                              ? CoreAuthModelGroup::gelismis
                                              : CoreAuthModelGroup::tumu);
                const bool danger = dangerous.contains(entry.code);
                QCOMPARE(entry.iconType,
                         danger ? CoreAuthIconType::danger : CoreAuthIconType::standart);
                QCOMPARE(entry.icon, danger ? std::optional<IconName>(QStringLiteral("warning"))
                                            : std::optional<IconName>());
                QCOMPARE(entry.name, CoreAuthModel::defaultLabel(entry.code));
                QVERIFY(!entry.extraModuleCode.has_value());
            }
            QCOMPARE(seen, codes);
        }
        // The loop only compares each name with the result of the same function. This line pins
        // one real value, so a change in how labels are formed is noticed.
        QCOMPARE(CoreAuthModel::defaultLabel(QStringLiteral("stockHome")),
                 QStringLiteral("rl_stock_home"));
    }

    // Checks what the module declares, with nobody signed in; the rights are the matter of
    // whoSeesWhat.
    void contributions()
    {
        QCOMPARE(m_module->moduleName(), QStringLiteral("stock"));
        QCOMPARE(m_module->extraProductTypes(), QStringList{"hizmet"});
        // Both lists come back as init() passed them to the constructor.
        QCOMPARE(m_module->usingModules(), QStringList({"market", "otomat"}));

        const auto nav = m_module->mainNavButonlari();
        QCOMPARE(nav.size(), 1);
        QCOMPARE(nav.first().key, QStringLiteral("stock"));
        QCOMPARE(nav.first().title, QStringLiteral("urunler"));
        QCOMPARE(nav.first().icon, QStringLiteral("archive"));

        const auto groups = m_module->tumIslemButtonGrubu();
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups.first().key, QStringLiteral("ayar_stok"));
        QCOMPARE(groups.first().title, QStringLiteral("ayar_stok"));
        // A group may have no isHide callback at all, which counts as shown. The first half of the
        // condition also prevents a call to an empty function.
        QVERIFY(!groups.first().isHide || !groups.first().isHide());

        QStringList keys;
        // A button's title is the untranslated page key, so it can be compared with kPageKeys.
        // Only "urun_hizmet_olustur" relies on the shell's app bar.
        for (const auto &button : m_module->tumIslemButtonlari()) {
            keys.append(button.title);
            QCOMPARE(button.groupKey, QStringLiteral("ayar_stok"));
            QCOMPARE(button.icon.value_or(QString()), QStringLiteral("list"));
            QCOMPARE(button.noAppBar, button.title != u"urun_hizmet_olustur");
            // Every page of the group is built: none is the "not built yet" notice.
            std::unique_ptr<QWidget> page(button.builder(nullptr));
            // Needed before the next check, as a builder that returned null would pass that one.
            QVERIFY(page);
            QCOMPARE(notBuiltTitle(page.get()), QString());
        }
        QCOMPARE(keys, kPageKeys);

        QStringList names;
        // Unlike the buttons, a route carries its title already translated, with the key in
        // `name`. Its noAppBar is optional, so the expected value is wrapped to the same type.
        for (const auto &route : m_module->namedRouterList()) {
            names.append(route.name);
            QCOMPARE(route.title, Lang::txt(route.name));
            QCOMPARE(route.icon, QStringLiteral("list"));
            QCOMPARE(route.noAppBar, std::optional<bool>(route.name != u"urun_hizmet_olustur"));
        }
        QCOMPARE(names, kPageKeys);

        QStringList functions;
        for (const auto &function : m_module->dynamicFunctions())
            functions.append(function.name);
        // "choose-product" is checked here by name alone; the tests below call the other two.
        QCOMPARE(functions, QStringList({"open-stock", "add-stock", "choose-product"}));

        QVERIFY(m_module->rightBarItems().isEmpty());
        QVERIFY(m_module->hookItems().isEmpty());
        QVERIFY(m_module->hookWidgets().isEmpty());
        QVERIFY(m_module->webViewRouters().isEmpty());
        QVERIFY(m_module->aboneProfilButtonlari().isEmpty());
    }

    // The navigation entry and the buttons follow different rights. "stock-depolar" alone gives a
    // button but no navigation entry, while "stock-stockHome" with "stock-stokEkle" gives the
    // entry and one button. A grant of another module gives neither.
    void whoSeesWhat_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("navShown");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("administrator") << QJsonObject(Staff::admin()) << true << kPageKeys;
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << true << kPageKeys;
        QTest::newRow("stock-full")
            << QJsonObject(Staff().grant(QStringLiteral("stock-full"))) << true << kPageKeys;
        QTest::newRow("depolar only") << QJsonObject(Staff().grant(QStringLiteral("stock-depolar")))
                                      << false << QStringList{"depolar"};
        QTest::newRow("stockHome and stokEkle")
            << QJsonObject(Staff()
                               .grant(QStringLiteral("stock-stockHome"))
                               .grant(QStringLiteral("stock-stokEkle")))
            << true << QStringList{"urun_hizmet_olustur"};
        QTest::newRow("another module's grant")
            << QJsonObject(Staff().grant(QStringLiteral("finans-full"))) << false << QStringList();
    }
    void whoSeesWhat()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, navShown);
        QFETCH(QStringList, buttons);
        testsupport::signInLocally(staff);
        QCOMPARE(!m_module->mainNavButonlari().first().isHide(), navShown);
        // The same expected list serves the buttons and the named routes, so a page cannot be
        // hidden in one place and still open through the other.
        QCOMPARE(testsupport::visibleButtons(*m_module), buttons);
        QCOMPARE(testsupport::openableRoutes(kPageKeys), buttons);
    }

    // The two functions treat a missing title differently: "add-stock" falls back to the
    // translated "yeni_stok", "open-stock" leaves the text empty.
    void functionsOpenTheirPages_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<QString>("title");
        QTest::newRow("add-stock without a title")
            << "add-stock" << QVariantMap() << Lang::txt(QStringLiteral("yeni_stok"));
        QTest::newRow("add-stock with a title")
            << "add-stock" << QVariantMap{{"title", "Yeni Ürün"}} << "Yeni Ürün";
        QTest::newRow("open-stock without a title")
            << "open-stock" << QVariantMap{{"stockId", "urun1"}} << QString();
        QTest::newRow("open-stock with a title")
            << "open-stock" << QVariantMap{{"stockId", "urun1"}, {"title", "Su"}} << "Su";
    }
    void functionsOpenTheirPages()
    {
        QFETCH(QString, function);
        QFETCH(QVariantMap, arguments);
        QFETCH(QString, title);
        testsupport::signInLocally(Staff::admin());
        testsupport::PageWindow window;
        // The task is kept and not awaited here, because it finishes only when the opened page
        // closes. Waiting at this point would never reach the pop() below that closes it.
        auto task = ModuleManager::execFunction(window.caller, function, arguments);
        QTRY_COMPARE(window.navigator->depth(), 2);
        PageShell *shell = window.topShell();
        QVERIFY(shell && shell->appBar());
        QCOMPARE(shell->appBar()->backButton()->text(), title);
        // The value given to pop() is what the caller of the function receives, so `true` has to
        // come out of the task.
        QVERIFY(window.navigator->pop(QVariant(true)));
        QCOMPARE(QCoro::waitFor(std::move(task)), QVariant(true));
    }

    // The number 42 is refused like a missing or empty id; it is not turned into the text "42".
    void openStockNeedsAProductId_data()
    {
        QTest::addColumn<QVariantMap>("arguments");
        QTest::newRow("missing") << QVariantMap();
        QTest::newRow("empty") << QVariantMap{{"stockId", ""}};
        QTest::newRow("not a text") << QVariantMap{{"stockId", 42}};
    }
    void openStockNeedsAProductId()
    {
        QFETCH(QVariantMap, arguments);
        testsupport::signInLocally(Staff::admin());
        testsupport::PageWindow window;
        bool failed = false;
        bool done = false;
        // The closure has a name because a coroutine lambda reads its captures through the closure
        // object, which must live until the coroutine ends. Only ApiException is caught: with
        // another exception `done` stays false and the wait below fails.
        auto run = [&]() -> QCoro::Task<> {
            QCoro::Task<QVariant> call =
                ModuleManager::execFunction(window.caller, QStringLiteral("open-stock"), arguments);
            try {
                co_await std::move(call);
            } catch (const ApiException &) {
                failed = true;
            }
            done = true;
        };
        QCoro::Task<> running = run();
        QTRY_VERIFY(done);
        QVERIFY(failed);
        // The refusal comes before any navigation: the window still has only its first page.
        QCOMPARE(window.navigator->depth(), 1);
    }
};

QTEST_MAIN(TestStockModule)
#include "tst_stock_module.moc"
