// What the document-tracking module registers and who sees it: the ten permission entries and
// their labels, the navigation entry, the five named pages, the all-operations group and its
// five buttons, the member-profile button, the stored values' keys, and the home page's
// navigation and body, each per kind of user: a holder of one key sees exactly that key's
// entries.

#include "app/app_assembly.h"
#include "core/session/account_model.h"
#include "module/evraktakip/evraktakip_module.h"
#include "module/evraktakip/view/pages/evrak_takip_home_page.h"
#include "shell/core_page.h"
#include "support/module_desk.h"
#include "support/signed_in_app.h"
#include "widget/theme_fixture.h"

#include <QTest>

using evraktakip::EvrakTakipModule;
using testsupport::SignedInApp;
using testsupport::Staff;

namespace {

// Each key gets the module's prefix here, so grant({"home"}) makes a user who holds
// evraktakip-home and nothing else. The rows below can then use the short codes that
// authorizations() lists.
Staff grant(const QStringList &keys)
{
    Staff staff;
    for (const QString &key : keys)
        staff.grant(QStringLiteral("evraktakip-") + key);
    return staff;
}

} // namespace

class TestEvrakTakipModule : public QObject
{
    Q_OBJECT

private slots:
    // Everything here is read from a bare module with no user signed in, since what is registered
    // must not depend on rights. QCOMPARE on a QStringList compares order as well as content, so a
    // new entry has to be added at the same place in the expected list as in the module.
    void registration()
    {
        const EvrakTakipModule module;
        QCOMPARE(module.moduleName(), QStringLiteral("evraktakip"));
        QStringList codes;
        QStringList labels;
        // Code and name are appended in the same pass, so position i of codes and position i of
        // labels describe the same permission, for instance "homeContent" and "rl_home_content".
        for (const core::CoreAuthModel &entry : module.authorizations()) {
            codes.append(entry.code);
            labels.append(entry.name);
            QVERIFY(!entry.icon && !entry.extraModuleCode && !entry.getUserAuthPage);
        }
        // These codes carry no module prefix, and their letter case counts: the visibility rows
        // show that "ozelKodlar" does not open what "ozelkodlar" opens.
        QCOMPARE(codes,
                 (QStringList{"home", "homeContent", "profilEvraklari", "evrakDuzenleme",
                              "dosyasiEksikEvraklar", "suresiDolanEvraklar", "evrakUyarilari",
                              "sablonDuzenleme", "ozelkodlar", "ozelKodDuzenleme"}));
        QCOMPARE(labels,
                 (QStringList{"rl_home", "rl_home_content", "rl_profil_evraklari",
                              "rl_evrak_duzenleme", "rl_dosyasi_eksik_evraklar",
                              "rl_suresi_dolan_evraklar", "rl_evrak_uyarilari",
                              "rl_sablon_duzenleme", "rl_ozelkodlar", "rl_ozel_kod_duzenleme"}));
        QStringList routes;
        for (const core::CoreNamedRouter &route : module.namedRouterList()) {
            routes.append(route.name);
            // No named route drops the app bar, while three of the all-operations buttons below
            // do. The two flags are set apart from each other and have to be kept up in both
            // places.
            QVERIFY(!route.noAppBar);
        }
        QCOMPARE(routes, (QStringList{"ozel_kod", "sablonlar", "dosyasi_eksik_evrak",
                                      "suresi_dolan_evraklar", "evrak_uyarilari"}));
        const auto groups = module.tumIslemButtonGrubu();
        // The size is compared first because a failed QCOMPARE leaves the function, so groups[0]
        // is never read from an empty list.
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups[0].key, QStringLiteral("evrak_takip"));
        QCOMPARE(groups[0].title, QStringLiteral("evrak_takip"));
        QVERIFY(!groups[0].isHide());
        QStringList buttons;
        QList<bool> withoutBar;
        for (const core::AppModuleTumIslemButonModel &button : module.tumIslemButtonlari()) {
            // The button finds its group by this key alone, so it must equal groups[0].key.
            QCOMPARE(button.groupKey, QStringLiteral("evrak_takip"));
            buttons.append(button.title);
            withoutBar.append(button.noAppBar);
        }
        // Button titles are not route names, even where they look alike: the route
        // "dosyasi_eksik_evrak" has the button "dosyasi_eksik_evraklar", and "evrak_uyarilari" has
        // "evrak_uyarilar". The order differs too, as the routes begin with the codes and the
        // buttons end with them.
        QCOMPARE(buttons, (QStringList{"dosyasi_eksik_evraklar", "evrak_uyarilar",
                                       "suresi_dolan_evraklar", "sablon_ekle", "ozel_kod_ekle"}));
        // Runs parallel to the titles above: the three report buttons open without a bar,
        // "sablon_ekle" and "ozel_kod_ekle" with one.
        QCOMPARE(withoutBar, (QList<bool>{true, true, true, false, false}));
        const auto profile = module.aboneProfilButtonlari();
        QCOMPARE(profile.size(), 1);
        QCOMPARE(profile[0].key, QStringLiteral("evraklar"));
        QCOMPARE(profile[0].title, QStringLiteral("evraklar"));
        // The stored statuses are shown through their keys; an unknown one as it came.
        const QList<core::ValueKeys> tables = module.valueKeyTables();
        QCOMPARE(tables.size(), 2);
        // The tables are told apart by position only, so swapping the two in the module would fail
        // here although both still exist.
        QCOMPARE(tables[0].keyOf(QStringLiteral("waiting")), QStringLiteral("beklemede"));
        QCOMPARE(tables[0].keyOf(QStringLiteral("cancelled")), QStringLiteral("iptal_edildi"));
        QCOMPARE(tables[1].keyOf(QStringLiteral("disable")), QStringLiteral("pasif"));
        QCOMPARE(tables[1].text(QStringLiteral("snoozed")), QStringLiteral("snoozed"));
    }

    // Who sees what: the navigation entry, the named pages, the all-operations buttons, the
    // profile button, the home page's entries and its body.
    void visibility_data()
    {
        // The names and types must match the QFETCH lines of visibility(), and each row streams
        // its values in this order. That is why a Staff is turned into a QJsonObject explicitly:
        // the column's type has to be met exactly.
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("nav");
        QTest::addColumn<QStringList>("routes");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<bool>("profile");
        QTest::addColumn<bool>("body");
        // Complete lists in registration order, for the users who see everything. The other rows
        // spell out their own subset.
        const QStringList routes{"ozel_kod", "sablonlar", "dosyasi_eksik_evrak",
                                 "suresi_dolan_evraklar", "evrak_uyarilari"};
        const QStringList buttons{"dosyasi_eksik_evraklar", "evrak_uyarilar",
                                  "suresi_dolan_evraklar", "sablon_ekle", "ozel_kod_ekle"};
        QTest::newRow("administrator")
            << QJsonObject(Staff::admin()) << true << routes << buttons << true << true;
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << true << routes << buttons
                                 << true << true;
        // The key "full" stands in for every other one, "home" included, which is why this row
        // expects the same as the administrator's.
        QTest::newRow("full") << QJsonObject(grant({"full"})) << true << routes << buttons << true
                              << true;
        // "home" alone shows the navigation entry and opens the page, but its body needs
        // "homeContent" as well; the next row adds that key and only the last column changes.
        QTest::newRow("only home") << QJsonObject(grant({"home"})) << true << QStringList()
                                   << QStringList() << false << false;
        QTest::newRow("home and its content") << QJsonObject(grant({"home", "homeContent"})) << true
                                              << QStringList() << QStringList() << false << true;
        // One key opens a route and its button together. "home" is granted beside it so that the
        // home page opens and its entries can be compared too.
        QTest::newRow("only ozelkodlar")
            << QJsonObject(grant({"home", "ozelkodlar"})) << true << QStringList{"ozel_kod"}
            << QStringList{"ozel_kod_ekle"} << false << false;
        // The code is tested in lower case only.
        QTest::newRow("ozelKodlar, another case")
            << QJsonObject(grant({"home", "ozelKodlar"})) << true << QStringList() << QStringList()
            << false << false;
        QTest::newRow("only sablonDuzenleme")
            << QJsonObject(grant({"home", "sablonDuzenleme"})) << true << QStringList{"sablonlar"}
            << QStringList{"sablon_ekle"} << false << false;
        QTest::newRow("only dosyasiEksikEvraklar")
            << QJsonObject(grant({"home", "dosyasiEksikEvraklar"})) << true
            << QStringList{"dosyasi_eksik_evrak"} << QStringList{"dosyasi_eksik_evraklar"} << false
            << false;
        QTest::newRow("only suresiDolanEvraklar")
            << QJsonObject(grant({"home", "suresiDolanEvraklar"})) << true
            << QStringList{"suresi_dolan_evraklar"} << QStringList{"suresi_dolan_evraklar"} << false
            << false;
        QTest::newRow("only evrakUyarilari")
            << QJsonObject(grant({"home", "evrakUyarilari"})) << true
            << QStringList{"evrak_uyarilari"} << QStringList{"evrak_uyarilar"} << false << false;
        // The one row where the home page is refused. The profile button depends on its own key,
        // so it shows even though the navigation entry does not.
        QTest::newRow("only profilEvraklari, no home")
            << QJsonObject(grant({"profilEvraklari"})) << false << QStringList() << QStringList()
            << true << false;
        // Declared for the permission editor; it opens nothing.
        QTest::newRow("only evrakDuzenleme")
            << QJsonObject(grant({"home", "evrakDuzenleme"})) << true << QStringList()
            << QStringList() << false << false;
        QTest::newRow("only ozelKodDuzenleme")
            << QJsonObject(grant({"home", "ozelKodDuzenleme"})) << true << QStringList()
            << QStringList() << false << false;
    }
    void visibility()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, nav);
        QFETCH(QStringList, routes);
        QFETCH(QStringList, buttons);
        QFETCH(bool, profile);
        QFETCH(bool, body);
        // Declared before the app and the page, so it is destroyed after them and the theme
        // outlives every widget built below.
        ThemeFixture theme;
        // The sign-in has to come before the isHide() calls, since these are asked about the user
        // of the moment.
        auto app = SignedInApp::local(Staff(staff));
        app::installShell();
        const EvrakTakipModule module;
        const QList<core::AppModuleNavButonModel> entries = module.mainNavButonlari();
        // The entry is in the list for every user; the rights decide only what isHide() answers. A
        // caller must therefore ask it and not go by the size of the list.
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].key, QStringLiteral("evraktakip"));
        QCOMPARE(entries[0].title, QStringLiteral("evraktakip"));
        QCOMPARE(entries[0].icon, QStringLiteral("book"));
        QVERIFY(!entries[0].isTitle && !entries[0].isSubParent);
        QCOMPARE(!entries[0].isHide(), nav);
        // Filtering keeps the registration order, so a row's expected names must follow that
        // order.
        QStringList open;
        for (const core::CoreNamedRouter &route : module.namedRouterList()) {
            if (!route.isHide())
                open.append(route.name);
        }
        QCOMPARE(open, routes);
        QStringList shownButtons;
        for (const core::AppModuleTumIslemButonModel &button : module.tumIslemButtonlari()) {
            if (!button.isHide())
                shownButtons.append(button.title);
        }
        QCOMPARE(shownButtons, buttons);
        // The test gets an empty member record, so the expected answer has to come from the user's
        // rights and not from the member's data.
        QCOMPARE(!module.aboneProfilButtonlari()[0].isHide(core::ServerRecord()), profile);

        evraktakip::EvrakTakipHomePage page;
        auto *frame = page.findChild<shell::CorePage *>();
        QVERIFY(frame);
        if (frame->permissionDenied()) {
            // A refused page has no entries or body to compare, so the row ends here after
            // checking that the navigation entry was hidden as well.
            QVERIFY(!nav);
            return;
        }
        // The home page offers the same pages as the named routes, by the same keys.
        QCOMPARE(testsupport::shownEntries(frame), routes);
        // The body is judged by absence: a NoAuthContent in the page means that the user may open
        // it but not see its content.
        QCOMPARE(page.findChild<shell::NoAuthContent *>() == nullptr, body);
    }

    // With nobody signed in every hidden test hides.
    void nobodySignedIn()
    {
        // Runs in the same process after the visibility rows, so it also needs each of them to
        // leave no user behind.
        const EvrakTakipModule module;
        QVERIFY(module.mainNavButonlari()[0].isHide());
        for (const core::CoreNamedRouter &route : module.namedRouterList())
            QVERIFY2(route.isHide(), qPrintable(route.name));
        for (const core::AppModuleTumIslemButonModel &button : module.tumIslemButtonlari())
            QVERIFY2(button.isHide(), qPrintable(button.title));
        QVERIFY(module.aboneProfilButtonlari()[0].isHide(core::ServerRecord()));
        // The group has no right of its own and stays shown; only its buttons hide.
        QVERIFY(!module.tumIslemButtonGrubu()[0].isHide());
    }
};

QTEST_MAIN(TestEvrakTakipModule)
#include "tst_evraktakip_module.moc"
