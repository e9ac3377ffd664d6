// What the vending module registers and who sees it: the eight permission entries and their
// labels, the navigation entry, the all-operations button of the conversion, the three web-view
// keys, and the home page's navigation and body, each per kind of user.

#include "app/app_assembly.h"
#include "module/otomat/otomat_module.h"
#include "module/otomat/view/otomat_home_page.h"
#include "shell/core_page.h"
#include "support/module_desk.h"
#include "support/module_registration.h"
#include "support/signed_in_app.h"
#include "widget/theme_fixture.h"

#include <QTest>

using otomat::OtomatModule;
using testsupport::SignedInApp;
using testsupport::Staff;

namespace {

// The names of the home page's navigation items the predicate shows, and of the settings'
// entries shown.
int settingEntries(shell::CorePage *frame)
{
    // The item is found by its object name "ayarlar", and its settings are counted as the item
    // buttons of the accordion inside it. The accordion is used without a null check, so an
    // "ayarlar" item has to contain one, even when it lists nothing.
    for (QWidget *item : frame->navigationItems()) {
        if (item->objectName() == u"ayarlar")
            return int(item->findChild<shell::AccordionMenu *>()->itemButtons().size());
    }
    // No count can be -1, so a frame without the "ayarlar" item fails a row that expects 0
    // settings instead of passing as an empty menu.
    return -1;
}

} // namespace

// The first test reads what the module declares, with nobody signed in. The second signs in one
// kind of user per row and compares what that user is shown by the module and by the home page.
class TestOtomatModule : public QObject
{
    Q_OBJECT

private slots:
    void permissionEntries()
    {
        const OtomatModule module;
        QCOMPARE(module.moduleName(), QStringLiteral("otomat"));
        QStringList codes;
        QStringList labels;
        for (const core::CoreAuthModel &entry : module.authorizations()) {
            codes.append(entry.code);
            labels.append(entry.name);
        }
        // Whole lists are compared, so a changed order, a duplicate or an additional entry fails
        // as well. The codes are bare here, while the grants in the rows below put the module name
        // in front: "homeContent" is granted as "otomat-homeContent".
        QCOMPARE(codes, (QStringList{"home", "homeContent", "otomatKomutGonder", "otomatDuzenle",
                                     "otomatRafDuzenle", "otomatRafLoglari", "otomatLoglari",
                                     "otomatUrunler"}));
        QCOMPARE(labels,
                 (QStringList{"rl_home", "rl_home_content", "rl_otomat_komut_gonder",
                              "rl_otomat_duzenle", "rl_otomat_raf_duzenle", "rl_otomat_raf_loglari",
                              "rl_otomat_loglari", "rl_otomat_urunler"}));
        // QCOMPARE leaves the method when it fails, so the size check also keeps the index 0 below
        // from reading an empty list.
        const auto groups = module.tumIslemButtonGrubu();
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups[0].key, QStringLiteral("ayar_otomat"));
        QCOMPARE(groups[0].title, QStringLiteral("ayar_otomat"));
        // The group is open without a user; who may see the conversion is decided on the button,
        // which the rows below count.
        QVERIFY(!groups[0].isHide());
        const auto buttons = module.tumIslemButtonlari();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons[0].title, QStringLiteral("v1_to_v3_otomat"));
        QCOMPARE(buttons[0].groupKey, QStringLiteral("ayar_otomat"));
        QVERIFY(!buttons[0].noAppBar);
        QVERIFY(!buttons[0].icon);
    }

    // Who sees what: the navigation entry, the conversion button, the web-view keys, the home's
    // own entries and its body.
    void visibility_data()
    {
        // The user travels as plain JSON, which the test turns back into a Staff object before
        // signing in.
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("nav");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("webOpen");
        QTest::addColumn<QStringList>("homeEntries");
        QTest::addColumn<int>("settings");
        QTest::addColumn<bool>("body");
        const QStringList all{"raf_duzenleme", "otomat_satislari", "otomat_satis_ozeti",
                              "otomat_loglari", "ayarlar"};
        // Only this row sees the conversion: one button and the "otomat-v1-to-v3" key. The manager
        // below matches it in every other column.
        QTest::newRow("administrator")
            << QJsonObject(Staff::admin()) << true << 1
            << QStringList{"otomat-home", "otomat-raf-duzenleme", "otomat-v1-to-v3"} << all << 3
            << true;
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << true << 0
                                 << QStringList{"otomat-home", "otomat-raf-duzenleme"} << all << 3
                                 << true;
        // The home key opens the navigation entry but not the body, and leaves "ayarlar" on the
        // page with no settings in it.
        QTest::newRow("only home")
            << QJsonObject(testsupport::grantedKeys({"otomat-home"})) << true << 0
            << QStringList{"otomat-home"} << QStringList{"ayarlar"} << 0 << false;
        // Each grant adds its own part: "otomat-homeContent" opens the body and
        // "otomat-otomatLoglari" adds the "otomat_loglari" entry.
        QTest::newRow("home and content")
            << QJsonObject(testsupport::grantedKeys(
                   {"otomat-home", "otomat-homeContent", "otomat-otomatLoglari"}))
            << true << 0 << QStringList{"otomat-home"} << QStringList{"otomat_loglari", "ayarlar"}
            << 0 << true;
        // The web-view key "otomat-home" stays open even though this user has no navigation entry.
        QTest::newRow("only otomatUrunler")
            << QJsonObject(testsupport::grantedKeys({"otomat-otomatUrunler"})) << false << 0
            << QStringList{"otomat-home"} << QStringList{"ayarlar"} << 0 << false;
        QTest::newRow("full") << QJsonObject(testsupport::grantedKeys({"otomat-full"})) << true << 0
                              << QStringList{"otomat-home", "otomat-raf-duzenleme"} << all << 3
                              << true;
    }
    void visibility()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, nav);
        QFETCH(int, buttons);
        QFETCH(QStringList, webOpen);
        QFETCH(QStringList, homeEntries);
        QFETCH(int, settings);
        QFETCH(bool, body);
        // Locals are destroyed in reverse order, so the page and the module go before the
        // signed-in app, and the theme goes last.
        ThemeFixture theme;
        auto app = SignedInApp::local(Staff(staff));
        app::installShell();
        const OtomatModule module;
        const QList<core::AppModuleNavButonModel> entries = module.mainNavButonlari();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].key, QStringLiteral("otomat"));
        QCOMPARE(entries[0].title, QStringLiteral("otomat"));
        QVERIFY(!entries[0].isTitle && !entries[0].isSubParent);
        QCOMPARE(!entries[0].isHide(), nav);
        QCOMPARE(testsupport::visibleButtons(module).size(), buttons);
        QStringList open;
        for (const core::WebViewRouter &router : module.webViewRouters()) {
            if (!router.isHide())
                open.append(router.page);
        }
        QCOMPARE(open, webOpen);

        otomat::OtomatHomePage page;
        auto *frame = page.findChild<shell::CorePage *>();
        QVERIFY(frame);
        // A denied frame is accepted only for a user whose navigation entry is hidden too. The row
        // then ends, and the three home columns are not compared.
        if (frame->permissionDenied()) {
            QVERIFY(!nav);
            return;
        }
        QCOMPARE(testsupport::shownEntries(frame), homeEntries);
        QCOMPARE(settingEntries(frame), settings);
        // The body counts as shown when no NoAuthContent widget exists anywhere below the page.
        QCOMPARE(page.findChild<shell::NoAuthContent *>() == nullptr, body);
    }
};

QTEST_MAIN(TestOtomatModule)
#include "tst_otomat_module.moc"
