// What the locker module registers and who sees it: the five permission entries and their
// labels, the heading and the door entry, the all-operations group and buttons, the three
// web-view keys (the door board refused without "home"), the named log page and the
// member-profile button, each per permission.

#include "module/cabinet/cabinet_module.h"
#include "support/module_registration.h"
#include "support/signed_in_app.h"

#include <QTest>

using cabinet::CabinetModule;
using testsupport::SignedInApp;
using testsupport::Staff;

namespace {} // namespace

// Signs in one kind of staff at a time, builds a CabinetModule and asks its registrations whether
// they are hidden. The module is built without arguments and isHide() is handed no staff, so the
// rights come from the signed-in session; the SignedInApp local therefore has to exist before the
// questions are put and live until the test ends. visibility() runs once per row of
// visibility_data(), while permissionEntries() opens no session because it reads fixed codes and
// labels. groupAndButtons() pins keys, titles, icons and order under an administrator.
class TestCabinetModule : public QObject
{
    Q_OBJECT

private slots:
    void permissionEntries()
    {
        const CabinetModule module;
        QCOMPARE(module.moduleName(), QStringLiteral("cabinet"));
        QStringList codes;
        QStringList labels;
        for (const core::CoreAuthModel &entry : module.authorizations()) {
            codes.append(entry.code);
            labels.append(entry.name);
        }
        // Compared as lists, so the order of the entries counts as well as their codes. The codes
        // stand without the module's name here, while a grant carries it: "home" is granted as
        // "cabinet-home".
        QCOMPARE(codes, (QStringList{"home", "profilKomutlar", "panelDuzenleme", "dolapIslemleri",
                                     "dolapKiralama"}));
        QCOMPARE(labels, (QStringList{"rl_home", "rl_profil_komutlar", "rl_panel_duzenleme",
                                      "rl_dolap_islemleri", "rl_dolap_kiralama"}));
    }

    // Who sees what: navigation, all-operations buttons, web-view keys, the log entries.
    void visibility_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("nav");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("webOpen");
        QTest::addColumn<bool>("logs");
        const QStringList all{"cabinet", "cabinet-paneller", "cabinet-panel-sistem"};
        QTest::newRow("administrator") << QJsonObject(Staff::admin()) << true << 2 << all << true;
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << true << 2 << all << true;
        // The single key "cabinet-full" opens as much as the administrator has.
        QTest::newRow("full") << QJsonObject(testsupport::grantedKeys({"cabinet-full"})) << true
                              << 2 << all << true;
        QTest::newRow("home only") << QJsonObject(testsupport::grantedKeys({"cabinet-home"}))
                                   << true << 0 << QStringList{"cabinet"} << false;
        // The two buttons and the two panel web-view keys hang on "panelDuzenleme"; the navigation
        // and the "cabinet" key need "home", so either side can be open while the other is closed.
        QTest::newRow("panels without home")
            << QJsonObject(testsupport::grantedKeys({"cabinet-panelDuzenleme"})) << false << 2
            << QStringList{"cabinet-paneller", "cabinet-panel-sistem"} << false;
        QTest::newRow("logs only")
            << QJsonObject(testsupport::grantedKeys({"cabinet-profilKomutlar"})) << false << 0
            << QStringList{} << true;
        QTest::newRow("nothing") << QJsonObject(Staff()) << false << 0 << QStringList{} << false;
    }
    void visibility()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, nav);
        QFETCH(int, buttons);
        QFETCH(QStringList, webOpen);
        QFETCH(bool, logs);
        auto app = SignedInApp::local(Staff(staff));
        const CabinetModule module;
        const QList<core::AppModuleNavButonModel> entries = module.mainNavButonlari();
        // Both entries are returned whatever the rights; a missing right shows in isHide(), not in
        // a shorter list.
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0].key, QStringLiteral("diger"));
        QVERIFY(entries[0].isTitle);
        QCOMPARE(entries[1].key, QStringLiteral("cabinet"));
        QCOMPARE(entries[1].title, QStringLiteral("dolap"));
        QVERIFY(!entries[1].isTitle);
        QCOMPARE(!entries[0].isHide(), nav);
        QCOMPARE(!entries[1].isHide(), nav);
        QCOMPARE(testsupport::visibleButtons(module).size(), buttons);
        QStringList open;
        for (const core::WebViewRouter &router : module.webViewRouters()) {
            if (!router.isHide())
                open.append(router.page);
        }
        QCOMPARE(open, webOpen);
        QCOMPARE(!module.namedRouterList().at(0).isHide(), logs);
        // An empty member record is enough here, as the expected answer changes with the staff's
        // rights and not with the member.
        QCOMPARE(!module.aboneProfilButtonlari().at(0).isHide(core::ServerRecord()), logs);
    }

    void groupAndButtons()
    {
        auto app = SignedInApp::local(Staff::admin());
        const CabinetModule module;
        QCOMPARE(module.tumIslemButtonGrubu().size(), 1);
        QCOMPARE(module.tumIslemButtonGrubu()[0].key, QStringLiteral("ayar_dolap"));
        const auto buttons = module.tumIslemButtonlari();
        QCOMPARE(buttons[0].title, QStringLiteral("dolap_ayarlari"));
        QVERIFY(!buttons[0].icon);
        QCOMPARE(buttons[1].title, QStringLiteral("dolap_teknik_ayarlari"));
        QVERIFY(buttons[1].icon);
        QVERIFY(buttons[0].noAppBar && buttons[1].noAppBar);
        QCOMPARE(module.namedRouterList()[0].name, QStringLiteral("dolap_hareketleri"));
        // The route's noAppBar is optional, so comparing with a filled optional also fails when
        // the value was left unset.
        QCOMPARE(module.namedRouterList()[0].noAppBar, std::optional<bool>(true));
        QCOMPARE(module.aboneProfilButtonlari()[0].key, QStringLiteral("dolap_hareketleri"));
    }
};

QTEST_MAIN(TestCabinetModule)
#include "tst_cabinet_module.moc"
