// What the trainer-assistant module registers and who sees it: the 37 permission entries, the
// navigation entries and the named pages by permission (the undeclared keys included), and the
// home page's two groups per permission.
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "module/tavelo/tavelo_module.h"
#include "module/tavelo/view/page/tavelo_home_page.h"
#include "support/module_registration.h"
#include "support/signed_in_app.h"
#include "widget/theme_fixture.h"

#include <QTest>
#include <memory>

using namespace core;
using tavelo::TaveloModule;
using testsupport::grantModuleKeys;
using testsupport::openableRoutes;
using testsupport::Staff;

namespace {

// The candidates navigationAndRoutes() hands to openableRoutes(). The answer is compared as a
// whole list, so the expected lists of the rows keep this order: "prim" stands before
// "antrenor_prim_hesapla", and "rutin_dersler" before "antrenor_ders_rapor". A route added here
// also joins what the rows naming kRoutes expect.
const QStringList kRoutes{"prim",
                          "rutin_dersler",
                          "antrenor_prim_hesapla",
                          "odalar",
                          "kategori_hizmetler",
                          "antrenor_saatleri",
                          "antrenor_ders_rapor",
                          "demo_katilimcilar",
                          "yok_sayilan_katilimcilar"};

// The keys of the entries not hidden from whoever is signed in at the time of the call, in the
// module's own order. Sign in first: the entries are asked for anew on each call.
QStringList visibleNav(const TaveloModule &module)
{
    QStringList keys;
    for (const auto &entry : module.mainNavButonlari()) {
        if (!entry.isHide())
            keys.append(entry.key);
    }
    return keys;
}

} // namespace

class TestTaveloModule : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    // Not owned here: init() gives the owning pointer to ModuleManager and keeps this one to call
    // the module directly.
    TaveloModule *m_module = nullptr;

private slots:
    // QTest runs this before each data row as well as before each plain test, so no row works with
    // the module object of another.
    void init()
    {
        m_theme = std::make_unique<ThemeFixture>();
        Lang::load(QStringLiteral("tr"));
        auto module = std::make_unique<TaveloModule>();
        // Taken before the move below, which leaves `module` null.
        m_module = module.get();
        ModuleManager::append(std::move(module));
        // Built after the append, so that the index is made with this module's pages already
        // registered.
        ModuleManager::buildNamedRoutesIndex();
    }
    void cleanup()
    {
        testsupport::signOutLocally();
        m_module = nullptr;
        m_theme.reset();
    }

    // The entries are checked by position, so inserting or reordering one fails here even when the
    // count stays right. Index 36 is the last of the 37.
    void permissionEntries()
    {
        const QList<CoreAuthModel> entries = m_module->authorizations();
        QCOMPARE(entries.size(), 37);
        QCOMPARE(entries.at(2).code, QStringLiteral("tumDerslereIslemYapar"));
        QCOMPARE(entries.at(2).name, QStringLiteral("rl_tum_derslere_islem_yapar"));
        QVERIFY(entries.at(2).icon.has_value());
        QCOMPARE(entries.at(1).name, QStringLiteral("rl_home_content"));
        QCOMPARE(entries.at(36).code, QStringLiteral("rutinKatilimciSil"));
        // Index 2 is the one entry with an icon. A failure names the code of the entry that broke
        // the rule.
        for (int i = 0; i < entries.size(); ++i) {
            if (i != 2)
                QVERIFY2(!entries.at(i).icon, qPrintable(entries.at(i).code));
            QCOMPARE(entries.at(i).authGroup, CoreAuthModelGroup::tumu);
        }
        QCOMPARE(m_module->moduleName(), QStringLiteral("tavelo"));
    }

    // Each row gives a staff record, the navigation keys it sees and the routes it can open. QTest
    // checks the type of a streamed value against its column, hence the explicit QJsonObject
    // around the staff builders.
    void navigationAndRoutes_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<QStringList>("nav");
        QTest::addColumn<QStringList>("routes");
        QTest::newRow("admin") << QJsonObject(Staff::admin())
                               << QStringList{"randevu", "rutin_dersler", "dersler",
                                              "studyo_yonetim"}
                               << kRoutes;
        QTest::newRow("manager") << QJsonObject(Staff::manager())
                                 << QStringList{"randevu", "rutin_dersler", "dersler",
                                                "studyo_yonetim"}
                                 << kRoutes;
        // Navigation and routes are separate rights: "home" alone shows two entries and opens none
        // of kRoutes.
        QTest::newRow("only home") << QJsonObject(grantModuleKeys("tavelo", {"home"}))
                                   << QStringList{"randevu", "studyo_yonetim"} << QStringList{};
        QTest::newRow("nothing") << QJsonObject(Staff()) << QStringList{} << QStringList{};
        QTest::newRow("full") << QJsonObject(Staff().grant("tavelo-full"))
                              << QStringList{"randevu", "rutin_dersler", "dersler",
                                             "studyo_yonetim"}
                              << kRoutes;
        QTest::newRow("dersler in the map") << QJsonObject(grantModuleKeys("tavelo", {"dersler"}))
                                            << QStringList{"randevu", "dersler"} << QStringList{};
        // The reverse case: two pages open by name while the navigation stays empty.
        QTest::newRow("primler") << QJsonObject(grantModuleKeys("tavelo", {"primler"}))
                                 << QStringList{} << QStringList{"prim", "antrenor_prim_hesapla"};
        QTest::newRow("undeclared report key")
            << QJsonObject(grantModuleKeys("tavelo", {"antrenorSeansKatilimcilar", "rutinDersler"}))
            << QStringList{} << QStringList{"rutin_dersler", "antrenor_ders_rapor"};
    }
    void navigationAndRoutes()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(QStringList, nav);
        QFETCH(QStringList, routes);
        // Comes before both comparisons, since what is visible and what opens depend on the
        // signed-in staff.
        testsupport::signInLocally(staff);
        QCOMPARE(visibleNav(*m_module), nav);
        QCOMPARE(openableRoutes(kRoutes), routes);
    }

    // Both pages are asked with the same argument, false, so the differing answers come from the
    // pages themselves. The rooms page is the counter-case that keeps a blanket true from passing.
    void routineClassesGoWithoutTheFrameBar()
    {
        testsupport::signInLocally(Staff::admin());
        const auto route = ModuleManager::getNamedPage(QStringLiteral("rutin_dersler"));
        QVERIFY(route);
        QVERIFY(route->opensWithoutAppBar(false));
        const auto odalar = ModuleManager::getNamedPage(QStringLiteral("odalar"));
        QVERIFY(odalar);
        QVERIFY(!odalar->opensWithoutAppBar(false));
        QCOMPARE(odalar->title, Lang::txt(QStringLiteral("odalar")));
    }

    // The last two rows differ by one key: adding "primler" to "home" brings one item into each
    // group, "antrenor_primleri" to the reports and "prim_ayari" to the settings.
    void homePageGroups_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<QStringList>("reports");
        QTest::addColumn<QStringList>("settings");
        QTest::newRow("admin")
            << QJsonObject(Staff::admin())
            << QStringList{"demo_katilimcilar",     "yok_sayilan_katilimcilar",
                           "mazeret_eklenenler",    "ucretsiz_derse_katilmayanlar",
                           "antrenor_ders_listesi", "antrenor_primleri"}
            << QStringList{"odalar", "kategori_hizmetler", "antrenor_saatleri", "prim_ayari"};
        QTest::newRow("only home")
            << QJsonObject(grantModuleKeys("tavelo", {"home"})) << QStringList{} << QStringList{};
        QTest::newRow("home and primler")
            << QJsonObject(grantModuleKeys("tavelo", {"home", "primler"}))
            << QStringList{"antrenor_primleri"} << QStringList{"prim_ayari"};
    }
    void homePageGroups()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(QStringList, reports);
        QFETCH(QStringList, settings);
        testsupport::signInLocally(staff);
        // Declared before the page because the callback holds a reference to it: locals are
        // destroyed in reverse order, so the list outlives the page.
        QStringList opened;
        tavelo::TaveloHomePage page([&opened](Context, const QString &name, bool noAppBar) {
            opened.append(name + (noAppBar ? "/noAppBar" : ""));
        });
        // The groups are asked for by key, and the order of the items counts in the comparison.
        QCOMPARE(page.visibleItems(QStringLiteral("raporlar")), reports);
        QCOMPARE(page.visibleItems(QStringLiteral("ayarlar")), settings);
    }
};

QTEST_MAIN(TestTaveloModule)
#include "tst_tavelo_module.moc"
