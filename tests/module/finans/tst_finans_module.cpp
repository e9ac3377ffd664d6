// What the finance module registers and who sees it: the 41 permission entries, the navigation
// entry and its home page, the all-operations buttons and the named routes per permission
// (undeclared keys pass only administrators, managers and "finans-full"), the pages of later
// versions that can always be left, and the workflow triggers.
#include "app/app_assembly.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/module/workflow_manager.h"
#include "core/page/navigator.h"
#include "module/finans/finans_module.h"
#include "module/finans/public/statement_editors.h"
#include "module/finans/view/page/finans_home_page.h"
#include "module/finans/view/page/finans_page_links.h"
#include "module/finans/view/page/finans_pages.h"
#include "page/manager.h"
#include "page/page_shell.h"
#include "report/page/report_page_base.h"
#include "support/module_registration.h"
#include "support/signed_in_app.h"
#include "widget/theme_fixture.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <memory>

using namespace core;
using finans::FinansModule;
using finans::GelirGiderType;
using testsupport::PageWindow;
using testsupport::Staff;
using testsupport::visibleButtons;

namespace {

// The 27 buttons in the exact order the module returns them. staticRegistrations compares the
// whole list, and whoSeesWhat compares the visible part of it, so adding, dropping or moving a
// button in the module means editing this list too. The first six entries, up to
// "excel_sanal_kredi_ekle", are the ones expected without an icon.
const QStringList kButtonKeys{
    "kasalar",
    "bankalar",
    "payment_types",
    "para_birimleri",
    "excel_bakiye_ekle",
    "excel_sanal_kredi_ekle",
    "satislar",
    "masraflar_raporu",
    "gelir_ekle",
    "gider_ekle",
    "gelir_gider",
    "hesap_dokum",
    "kasa_hareketleri_rapor",
    "banka_hareketleri_rapor",
    "borclu_hesaplar",
    "alacakli_hesaplar",
    "vadeli_alacaklar",
    "vadesi_gecen_vadeli_alacaklar",
    "borclandir_alacaklandir_hareketleri",
    "iptal_siparisler",
    "iptal_gelir_gider",
    "odeme_tarihi_farkli_olanlar",
    "banka_hesap_durumlari",
    "kasa_durumlari",
    "sanal_cuzdan_hareketleri",
    "sanal_cuzdan_artilar",
    "sanal_cuzdan_eksiler",
};
// The 25 named routes in registration order: the 27 button keys less the two "excel_" imports,
// which have no route. The order differs from the buttons, because "kasalar", "bankalar",
// "payment_types" and "para_birimleri" come last here and first there. Expected route lists in the
// permission rows must follow this order.
const QStringList kRouteNames{
    "satislar",
    "masraflar_raporu",
    "gelir_ekle",
    "gider_ekle",
    "gelir_gider",
    "hesap_dokum",
    "kasa_hareketleri_rapor",
    "banka_hareketleri_rapor",
    "borclu_hesaplar",
    "alacakli_hesaplar",
    "vadeli_alacaklar",
    "vadesi_gecen_vadeli_alacaklar",
    "borclandir_alacaklandir_hareketleri",
    "iptal_siparisler",
    "iptal_gelir_gider",
    "odeme_tarihi_farkli_olanlar",
    "banka_hesap_durumlari",
    "kasa_durumlari",
    "sanal_cuzdan_hareketleri",
    "sanal_cuzdan_artilar",
    "sanal_cuzdan_eksiler",
    "kasalar",
    "bankalar",
    "payment_types",
    "para_birimleri",
};
// The items behind keys the module does not declare.
const QStringList kUndeclaredButtons{"excel_bakiye_ekle", "excel_sanal_kredi_ekle", "hesap_dokum"};

// The list comes in by value, so the shared constants stay untouched. The order of what remains is
// kept, which the callers need because they compare whole lists.
QStringList without(QStringList list, const QStringList &removed)
{
    // A key that is not in the list is simply ignored, and a repeated one would go completely.
    for (const QString &key : removed)
        list.removeAll(key);
    return list;
}

// Callers pass keys without the module prefix, as in grant({"home"}). The full form, such as
// "finans-home", is written out only where a test calls Staff::grant directly, for a false value,
// a "full" key or another module's key.
Staff grant(std::initializer_list<const char *> keys)
{
    return testsupport::grantModuleKeys(QStringLiteral("finans"), keys);
}

// The named pages the registry hands out to the signed-in user.
QStringList openableRoutes()
{
    // The test passes its own list of names, so a route the module registers under a name missing
    // from kRouteNames would not show up here. The comparison of names in staticRegistrations is
    // what catches that.
    return testsupport::openableRoutes(kRouteNames);
}

} // namespace

// Qt Test runs init before and cleanup after each test function and each data row, so every case
// starts with a newly built module and nobody signed in. The tests then sign in the staff they
// need and look at the module from two sides: directly through m_module, and through the global
// managers that navigation and workflows use.
class TestFinansModule : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    // Borrowed pointer, not an owner: the module itself is handed to ModuleManager in init. It is
    // valid only between init and cleanup.
    FinansModule *m_module = nullptr;

private slots:
    // The order matters. The Turkish texts are loaded before the module is created and its routes
    // are indexed, because route titles are expected as translated text and not as keys.
    void init()
    {
        m_theme = std::make_unique<ThemeFixture>();
        app::installShell();
        Lang::load(QStringLiteral("tr"));
        auto module = std::make_unique<FinansModule>();
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards.
        // Moving the unique_ptr does not move the module, so the address stays right.
        m_module = module.get();
        ModuleManager::append(std::move(module));
        // Built after the append so that the index can take in this module's routes. The tests
        // that open pages by name through Manager and ModuleManager depend on it.
        ModuleManager::buildNamedRoutesIndex();
    }
    // Signing out here is what lets the "nobody signed in" row, which does no sign-in of its own,
    // start from a clean state. The theme goes last, after the user and the module pointer are
    // gone.
    void cleanup()
    {
        testsupport::signOutLocally();
        m_module = nullptr;
        m_theme.reset();
    }

    // Walks the registered entries once, checking each one's label, group and icon, and collects
    // the codes on the way. The codes are compared as a whole at the end, so a missing, extra or
    // moved entry fails even when each single entry looks right.
    void permissionEntries()
    {
        // The order counts, not just the content: the group check below works with positions in
        // this list. "home" is 0, "cuzdanArtilar" is 17 and "satislar" is 40, the last of the 41.
        const QStringList codes{"home",
                                "homeContent",
                                "st_profile_report_page",
                                "profilFinansOzet",
                                "tarihDuzenler",
                                "st_add_payment",
                                "editPayment",
                                "st_remove_payment",
                                "showPaymentInfo",
                                "baslangicBakiyeDegistir",
                                "profilVadelerGoruntule",
                                "st_cretate_order_taksit",
                                "st_cancel_order_taksit",
                                "editTaksit",
                                "st_cuzdan_page",
                                "sanalCuzdanKrediYukle",
                                "sanalCuzdanKrediDusur",
                                "cuzdanArtilar",
                                "cuzdanEksiler",
                                "cuzdanHareketleri",
                                "st_kasa_gelir_gider",
                                "st_vadeli_alacaklar",
                                "st_borclu_hesaplar_rapor",
                                "alacakliHesaplar",
                                "masraflar",
                                "iptalSiparislerGoruntule",
                                "iptalGelirGiderGoruntule",
                                "borclandirAlacaklandirHareketler",
                                "tarihFarkiOlanlar",
                                "odemeTipDuzenle",
                                "paraBirimDuzenleme",
                                "kasalar",
                                "kasaHareketleri",
                                "kasaDurumlari",
                                "kasaDuzenleme",
                                "bankalar",
                                "bankaHareketleri",
                                "bankaDuzenleme",
                                "borclandirAlacaklandir",
                                "sanalCuzdanHediyeKredi",
                                "satislar"};
        // The two codes before position 17 that still belong to the advanced group. They sit at
        // positions 4 and 9, so the position rule alone would miss them.
        const QStringList advanced{"tarihDuzenler", "baslangicBakiyeDegistir"};
        // Warning icon and group are independent of each other. "tarihDuzenler" is both dangerous
        // and advanced, while "editPayment" carries the warning but stays in the general group.
        const QStringList danger{"tarihDuzenler", "editPayment", "st_remove_payment",
                                 "st_cancel_order_taksit"};
        QStringList actual;
        const auto catalogue = Lang::catalogue(QStringLiteral("tr"));
        for (const auto &entry : m_module->authorizations()) {
            actual.append(entry.code);
            // The label must be the one derived from the code, so an entry cannot carry a text key
            // of its own. The next check then makes sure that the derived key has a Turkish
            // translation, since a missing one would otherwise show up only on screen.
            QCOMPARE(entry.name, CoreAuthModel::defaultLabel(entry.code));
            QVERIFY2(catalogue.contains(entry.name), qPrintable(entry.name));
            // From "cuzdanArtilar" on, all but the three report keys of the ordinary group are
            // advanced.
            const qsizetype index = actual.size() - 1;
            // These six codes lie past the threshold, at positions 20 to 24 and 40, yet stay in
            // the general group.
            const bool ordinary =
                entry.code == u"st_kasa_gelir_gider" || entry.code == u"st_vadeli_alacaklar" ||
                entry.code == u"st_borclu_hesaplar_rapor" || entry.code == u"alacakliHesaplar" ||
                entry.code == u"masraflar" || entry.code == u"satislar";
            // Worked through: "editTaksit" is at 13, so it is general; "cuzdanEksiler" is at 18
            // and not exempt, so it is advanced; "masraflar" is at 24 but exempt, so it is
            // general. Inserting a code before position 17 shifts the threshold, and the 17 must
            // move with it.
            const bool isAdvanced = advanced.contains(entry.code) || (index >= 17 && !ordinary);
            QVERIFY2(entry.authGroup ==
                         (isAdvanced ? CoreAuthModelGroup::gelismis : CoreAuthModelGroup::tumu),
                     qPrintable(entry.code));
            // Both halves are checked, so the icon name and the icon type cannot drift apart: a
            // dangerous entry has "warning" with the danger type, and any other entry has no icon
            // name at all with the standard type.
            if (danger.contains(entry.code)) {
                QCOMPARE(entry.iconType, CoreAuthIconType::danger);
                QCOMPARE(entry.icon, std::optional<QString>(QStringLiteral("warning")));
            } else {
                QCOMPARE(entry.iconType, CoreAuthIconType::standart);
                QVERIFY(!entry.icon);
            }
            QVERIFY(!entry.extraModuleCode);
            QVERIFY(!entry.getUserAuthPage);
        }
        QCOMPARE(actual, codes);
        // Pins the rule that turns a code into a label key with one long example: the prefix "rl_"
        // is added and each capital becomes an underscore and a small letter, so
        // "AlacaklandirHareketler" ends as "_alacaklandir_hareketler".
        QCOMPARE(CoreAuthModel(QStringLiteral("borclandirAlacaklandirHareketler")).name,
                 QStringLiteral("rl_borclandir_alacaklandir_hareketler"));
    }

    // Checks the parts of the registration that are fixed whoever is signed in: keys, titles,
    // icons, order and app bar flags. Visibility by permission is left to whoSeesWhat.
    void staticRegistrations()
    {
        QCOMPARE(m_module->moduleName(), QStringLiteral("finans"));

        // The list is kept in a local because first() is called on it repeatedly; a temporary
        // would be gone after the statement.
        const auto nav = m_module->mainNavButonlari();
        QCOMPARE(nav.size(), 1);
        QCOMPARE(nav.first().key, QStringLiteral("finansal"));
        QCOMPARE(nav.first().title, QStringLiteral("finansal"));
        QCOMPARE(nav.first().icon, QStringLiteral("pie_chart"));
        QVERIFY(!nav.first().isTitle);
        QVERIFY(!nav.first().isSubParent.value_or(false));
        testsupport::signInLocally(Staff::admin());
        // The page is built without a parent, so the unique_ptr has to delete it. An administrator
        // is signed in first, so the page is created for a user who may see it.
        std::unique_ptr<QWidget> home(nav.first().getNavPage(nullptr));
        QVERIFY(qobject_cast<finans::FinansHomePage *>(home.get()));

        const auto groups = m_module->tumIslemButtonGrubu();
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups.first().key, QStringLiteral("ayar_finans"));
        QCOMPARE(groups.first().title, QStringLiteral("ayar_finans"));
        testsupport::signOutLocally();
        QVERIFY(!groups.first().isHide()); // also for nobody signed in

        QStringList keys;
        for (const auto &button : m_module->tumIslemButtonlari()) {
            keys.append(button.title);
            QCOMPARE(button.groupKey, QStringLiteral("ayar_finans"));
            // Only the two "excel_" imports leave the app bar to the frame, so noAppBar is false
            // for them and true for the other 25 buttons. buttonPagesBringTheirOwnBar relies on
            // the same flag to decide whether a page must bring a bar.
            const bool framed = button.title.startsWith(u"excel_");
            QCOMPARE(button.noAppBar, !framed);
            const qsizetype index = keys.size() - 1;
            // The key was appended just above, so index is this button's own position. "satislar"
            // at 6 is the first to have the list icon; "gelir_ekle" at 8 and "gider_ekle" at 9 lie
            // inside that range but have none.
            const bool list =
                index >= 6 && button.title != u"gelir_ekle" && button.title != u"gider_ekle";
            QCOMPARE(button.icon,
                     list ? std::optional<QString>(QStringLiteral("list")) : std::nullopt);
            // A button title is a text key, and Lang::txt gives back something other than the key
            // only when a translation exists, so equality means that the text is missing.
            QVERIFY2(Lang::txt(button.title) != button.title, qPrintable(button.title));
        }
        QCOMPARE(keys, kButtonKeys);

        QStringList names;
        for (const auto &route : m_module->namedRouterList()) {
            names.append(route.name);
            // One route is titled by a key other than its name: "masraflar_raporu" shows the text
            // of "alim_rapor". Route titles are already translated, unlike button titles, which
            // are keys.
            const QString titleKey =
                route.name == u"masraflar_raporu" ? QStringLiteral("alim_rapor") : route.name;
            QCOMPARE(route.title, Lang::txt(titleKey));
            QVERIFY2(route.title != titleKey, qPrintable(route.name)); // translated
            const bool banknote = route.name == u"masraflar_raporu" ||
                                  route.name == u"gelir_ekle" || route.name == u"gider_ekle";
            QCOMPARE(route.icon, banknote ? QStringLiteral("payments") : QStringLiteral("list"));
            QCOMPARE(route.noAppBar, std::optional<bool>(true));
        }
        QCOMPARE(names, kRouteNames);
        QCOMPARE(Lang::txt(QStringLiteral("alim_rapor")), QStringLiteral("Alım Raporu"));

        const auto settings = m_module->sistemAyarSayfasi();
        QCOMPARE(settings.size(), 1);
        QCOMPARE(settings.first().key, QStringLiteral("finans"));
    }

    // Each row gives a user and the exact lists that user should get. Buttons follow the order of
    // kButtonKeys and routes that of kRouteNames, so one permission can give the same two names in
    // opposite order.
    void whoSeesWhat_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("navShown");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QStringList>("routes");

        const QStringList none;
        // The staff column is ignored when signedIn is false; it is filled only because a row
        // needs a value in each column.
        QTest::newRow("nobody signed in") << false << QJsonObject() << false << none << none;
        QTest::newRow("nothing granted") << true << QJsonObject(Staff()) << false << none << none;
        QTest::newRow("only home") << true << QJsonObject(grant({"home"})) << true << none << none;
        // The key is there but its value is false, so the navigation entry must stay hidden. This
        // tells a check of the value from a check that the key merely exists.
        QTest::newRow("home granted false")
            << true << QJsonObject(Staff().grant(QStringLiteral("finans-home"), false)) << false
            << none << none;
        // A "full" key counts only for the module in its prefix, so this one opens nothing in
        // finance.
        QTest::newRow("another module's full grant")
            << true << QJsonObject(Staff().grant(QStringLiteral("musteri-full"))) << false << none
            << none;
        // The wallet sub-report has its own permission and does not need the one for the wallet
        // movements list. The navigation entry stays hidden as well, because it follows "home" and
        // not the reports.
        QTest::newRow("cuzdanArtilar without cuzdanHareketleri")
            << true << QJsonObject(grant({"cuzdanArtilar"})) << false
            << QStringList{"sanal_cuzdan_artilar"} << QStringList{"sanal_cuzdan_artilar"};
        QTest::newRow("st_add_payment: income and expense")
            << true << QJsonObject(grant({"st_add_payment"})) << false
            << QStringList{"gelir_ekle", "gider_ekle"} << QStringList{"gelir_ekle", "gider_ekle"};
        QTest::newRow("st_vadeli_alacaklar: both receivables reports")
            << true << QJsonObject(grant({"st_vadeli_alacaklar"})) << false
            << QStringList{"vadeli_alacaklar", "vadesi_gecen_vadeli_alacaklar"}
            << QStringList{"vadeli_alacaklar", "vadesi_gecen_vadeli_alacaklar"};
        // The order differs on purpose: "bankalar" is the second button but stands near the end of
        // the routes, after "banka_hesap_durumlari".
        QTest::newRow("bankalar: banks and account balances")
            << true << QJsonObject(grant({"bankalar"})) << false
            << QStringList{"bankalar", "banka_hesap_durumlari"}
            << QStringList{"banka_hesap_durumlari", "bankalar"};
        QTest::newRow("masraflar: the expenses report")
            << true << QJsonObject(grant({"masraflar"})) << false << QStringList{"masraflar_raporu"}
            << QStringList{"masraflar_raporu"};
        // Every declared key the items test, granted one by one, still leaves out the items
        // behind the undeclared keys.
        QTest::newRow("every declared key")
            << true
            << QJsonObject(grant({"home",
                                  "kasalar",
                                  "bankalar",
                                  "odemeTipDuzenle",
                                  "paraBirimDuzenleme",
                                  "satislar",
                                  "masraflar",
                                  "st_add_payment",
                                  "st_kasa_gelir_gider",
                                  "kasaHareketleri",
                                  "bankaHareketleri",
                                  "st_borclu_hesaplar_rapor",
                                  "alacakliHesaplar",
                                  "st_vadeli_alacaklar",
                                  "borclandirAlacaklandirHareketler",
                                  "iptalSiparislerGoruntule",
                                  "iptalGelirGiderGoruntule",
                                  "tarihFarkiOlanlar",
                                  "kasaDurumlari",
                                  "cuzdanHareketleri",
                                  "cuzdanArtilar",
                                  "cuzdanEksiler"}))
            << true << without(kButtonKeys, kUndeclaredButtons)
            << without(kRouteNames, {"hesap_dokum"});
        // Unlike the row above, this one also reaches the three items behind undeclared keys: 27
        // buttons instead of 24, and 25 routes instead of 24, since only "hesap_dokum" of the
        // three has a route.
        QTest::newRow("finans-full")
            << true << QJsonObject(Staff().grant(QStringLiteral("finans-full"))) << true
            << kButtonKeys << kRouteNames;
        QTest::newRow("manager") << true << QJsonObject(Staff::manager()) << true << kButtonKeys
                                 << kRouteNames;
        QTest::newRow("administrator")
            << true << QJsonObject(Staff::admin()) << true << kButtonKeys << kRouteNames;
    }
    // Checks the same user against the three ways into the module: the navigation entry, the
    // buttons and the named routes. The routes are asked from the registry, not from the buttons,
    // so a route left open behind a hidden button would fail.
    void whoSeesWhat()
    {
        QFETCH(bool, signedIn);
        QFETCH(QJsonObject, staff);
        QFETCH(bool, navShown);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, routes);
        if (signedIn)
            testsupport::signInLocally(staff);
        QCOMPARE(!m_module->mainNavButonlari().first().isHide(), navShown);
        QCOMPARE(visibleButtons(*m_module), buttons);
        QCOMPARE(openableRoutes(), routes);
        // A refused route pushes nothing.
        if (!routes.contains(QStringLiteral("satislar"))) {
            // Depth 1 is the window's starting page. It is checked before waiting, so a page
            // pushed at once would be noticed, and the task must then finish by itself with an
            // empty result, as nobody is there to close a page.
            PageWindow window;
            auto opened = Manager::openNamedPage(window.caller, QStringLiteral("satislar"));
            QCOMPARE(window.navigator->depth(), 1);
            QCOMPARE(QCoro::waitFor(std::move(opened)), QVariant());
        }
    }

    // The statement's new sale and purchase buttons open the accounting module's editors,
    // full-screen under the frame's app bar without a title, with the member as the customer;
    // without an editor the opener stays empty and the statement shows no button.
    void statementOpensTheDocumentEditors()
    {
        // The editors are set through a free function and not on the module, so they are shared
        // state. The test empties them first, to check the case without editors, and again at the
        // end, so that later tests do not inherit them.
        finans::setStatementDocumentEditors({});
        QVERIFY(!finans::linkedStatementOpeners().newSale);
        QVERIFY(!finans::linkedStatementOpeners().newPurchase);

        QStringList built;
        // Makes one editor builder per kind. kind is captured by value because the parameter is
        // gone once factory returns, and built by reference so that both builders write to the
        // same list. A call for member "uye1" with kind "sale" records "sale:uye1".
        auto factory = [&built](QString kind) {
            return [&built, kind](const QJsonObject &customer) -> QWidget * {
                built.append(kind + QLatin1Char(':') +
                             customer.value(QStringLiteral("objectId")).toString());
                return new QLabel(kind);
            };
        };
        finans::setStatementDocumentEditors({.newSale = factory(QStringLiteral("sale")),
                                             .newPurchase = factory(QStringLiteral("purchase"))});
        // Fetched after the editors are set, because the openers taken before that were empty.
        const finans::HesapExtresiOpeners openers = finans::linkedStatementOpeners();
        const core::ServerRecord member(
            QStringLiteral("_User"),
            QJsonObject{{QStringLiteral("objectId"), QStringLiteral("uye1")}});
        PageWindow window;
        // The call returns a task that ends only when the editor is closed. The page is already on
        // the stack at this point, so the depth goes from 1 to 2 without waiting.
        auto sale = openers.newSale(window.caller, member);
        QCOMPARE(window.navigator->depth(), 2);
        core::PageShell *shell = window.topShell();
        QVERIFY(shell && shell->appBar());
        // Two forms of "no title" are accepted: an app bar without a title label, or a label with
        // empty text.
        QVERIFY(!shell->appBar()->titleLabel() || shell->appBar()->titleLabel()->text().isEmpty());
        // The page has to be popped before the wait below, since the task finishes on closing; the
        // other way round the test would hang.
        QVERIFY(window.navigator->pop(QVariant()));
        QCoro::waitFor(std::move(sale));
        auto purchase = openers.newPurchase(window.caller, member);
        QCOMPARE(window.navigator->depth(), 2);
        QVERIFY(window.navigator->pop(QVariant()));
        QCoro::waitFor(std::move(purchase));
        // Proves that each opener reached its own editor once, in the order called, and that the
        // member's objectId arrived there as the customer.
        QCOMPARE(built,
                 (QStringList{QStringLiteral("sale:uye1"), QStringLiteral("purchase:uye1")}));
        finans::setStatementDocumentEditors({});
    }

    // Pages that open without the frame's app bar bring their own, so the user can always
    // leave; the two spreadsheet imports get the frame's bar and show no second. Pages of later
    // versions are the not-built panel under their own title.
    void buttonPagesBringTheirOwnBar()
    {
        // Pages expected to be real and not the not-built panel. All 27 buttons are listed, so no
        // panel may appear for them; a new button whose page is still a placeholder must be left
        // out of this list.
        const QStringList builtPages{"kasalar",
                                     "bankalar",
                                     "payment_types",
                                     "para_birimleri",
                                     "excel_bakiye_ekle",
                                     "excel_sanal_kredi_ekle",
                                     "kasa_durumlari",
                                     "banka_hesap_durumlari",
                                     "gelir_ekle",
                                     "gider_ekle",
                                     "sanal_cuzdan_hareketleri",
                                     "sanal_cuzdan_artilar",
                                     "sanal_cuzdan_eksiler",
                                     "borclu_hesaplar",
                                     "alacakli_hesaplar",
                                     "vadeli_alacaklar",
                                     "vadesi_gecen_vadeli_alacaklar",
                                     "gelir_gider",
                                     "borclandir_alacaklandir_hareketleri",
                                     "hesap_dokum",
                                     "kasa_hareketleri_rapor",
                                     "banka_hareketleri_rapor",
                                     "satislar",
                                     "iptal_gelir_gider",
                                     "iptal_siparisler",
                                     "odeme_tarihi_farkli_olanlar",
                                     "masraflar_raporu"};
        // The list reports bring their filter panel with its back button.
        const QStringList listReports{"borclu_hesaplar",
                                      "alacakli_hesaplar",
                                      "vadeli_alacaklar",
                                      "vadesi_gecen_vadeli_alacaklar",
                                      "gelir_gider",
                                      "borclandir_alacaklandir_hareketleri",
                                      "hesap_dokum",
                                      "kasa_hareketleri_rapor",
                                      "banka_hareketleri_rapor",
                                      "satislar",
                                      "iptal_gelir_gider",
                                      "iptal_siparisler",
                                      "odeme_tarihi_farkli_olanlar",
                                      "masraflar_raporu"};
        testsupport::signInLocally(Staff::admin());
        for (const auto &button : m_module->tumIslemButtonlari()) {
            // Built without a parent, so each page is deleted at the end of its round and the
            // pages do not pile up.
            std::unique_ptr<QWidget> page(button.builder(nullptr));
            const auto *ownBar = page->findChild<PageAppBar *>();
            // A report page is left through its filter panel's own back button.
            const bool report = button.title.startsWith(QStringLiteral("sanal_cuzdan_")) ||
                                listReports.contains(button.title);
            if (report)
                QVERIFY2(qobject_cast<report::ReportPageBase *>(page.get()) ||
                             page->findChild<report::ReportPageBase *>(),
                         qPrintable(button.title));
            else
                QVERIFY2(bool(ownBar) == button.noAppBar, qPrintable(button.title));
            const auto *panel = page->findChild<QWidget *>(QStringLiteral("notBuiltPanel"));
            // The check works both ways: a built page must not show the panel, and a page missing
            // from builtPages must show it.
            QVERIFY2(bool(panel) != builtPages.contains(button.title), qPrintable(button.title));
            if (panel)
                QCOMPARE(page->findChild<QLabel *>(QStringLiteral("notBuiltTitle"))->text(),
                         Lang::txt(finans::finansPageTitleKey(button.title)));
        }
    }

    // The web-view pages open for anyone signed in; the profile buttons follow the statement
    // and wallet permissions.
    void webViewPagesAndProfileButtons()
    {
        // This staff member has no grants at all, so a web-view page that asked for a permission
        // would be hidden here and fail.
        testsupport::signInLocally(Staff());
        QStringList pages;
        for (const auto &router : m_module->webViewRouters()) {
            pages.append(router.page);
            QVERIFY2(!router.isHide(), qPrintable(router.page));
            std::unique_ptr<QWidget> page(router.builder(nullptr, {}));
            QVERIFY(page);
        }
        QCOMPARE(pages, QStringList({"userfinans", "tahsilatgoruntule", "taksitgoruntule"}));

        // Signs in the given staff and returns the keys left visible, in registration order. Each
        // call replaces the user of the one before. Inside this test the name hides the helper of
        // the same name that lists the module's buttons.
        const auto visibleButtons = [this](const Staff &staff) {
            testsupport::signInLocally(staff);
            QStringList keys;
            for (const auto &button : m_module->aboneProfilButtonlari()) {
                // Visibility is asked for an empty member record, so the results below depend on
                // the permissions of the staff alone.
                if (!button.isHide(core::ServerRecord()))
                    keys.append(button.key);
            }
            return keys;
        };
        const QStringList all{"finans", "finan_hesap_dokum", "finans_sanal_cuzdan_extre"};
        QCOMPARE(visibleButtons(Staff()), QStringList());
        QCOMPARE(visibleButtons(grant({"st_profile_report_page"})),
                 QStringList({"finans", "finan_hesap_dokum"}));
        QCOMPARE(visibleButtons(grant({"st_cuzdan_page"})),
                 QStringList({"finans_sanal_cuzdan_extre"}));
        QCOMPARE(visibleButtons(Staff::admin()), all);
    }

    // Goes the whole way of a user: open by name, find the back button, click it, and be back at
    // the starting page with an empty result.
    void routePageCanBeLeft()
    {
        testsupport::signInLocally(Staff::admin());
        PageWindow window;
        auto opened = Manager::openNamedPage(window.caller, QStringLiteral("hesap_dokum"));
        QCOMPARE(window.navigator->depth(), 2);
        PageShell *shell = window.topShell();
        QVERIFY(shell);
        // The route has noAppBar set, so the frame adds no bar and the report's own button is the
        // only way out checked here.
        QVERIFY(!shell->appBar());
        // The account listing is a report: its filter panel's back button leaves it.
        auto *report = shell->findChild<report::ReportPageBase *>();
        QVERIFY(report);
        QToolButton *back = nullptr;
        // The button may not exist yet when the page opens, so the search is repeated while events
        // run, for up to ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(
            (back = report->findChild<QToolButton *>(QStringLiteral("back"))) != nullptr, 10000);
        QTest::mouseClick(back, Qt::LeftButton);
        // The task can finish only after the click has closed the page, so waiting comes after it.
        // The empty value shows that leaving by the back button hands nothing to the caller.
        QCOMPARE(QCoro::waitFor(std::move(opened)), QVariant());
        QCOMPARE(window.navigator->depth(), 1);
    }

    // The income and expense entries go through the module's factory, asked for their own app
    // bar where they open without the frame's.
    void incomeAndExpenseGoThroughTheFactory()
    {
        QList<std::pair<GelirGiderType, bool>> asked;
        // Replaces the page factory with one that notes what it was asked for. It is set before
        // any button or route is fetched, so the builders below must go through it.
        m_module->gelirGiderPageFactory = [&asked](GelirGiderType type, bool ownAppBar) {
            asked.append({type, ownAppBar});
            return new QLabel(QStringLiteral("entry page"));
        };
        testsupport::signInLocally(Staff::admin());
        for (const auto &button : m_module->tumIslemButtonlari()) {
            if (button.title == u"gelir_ekle" || button.title == u"gider_ekle")
                delete button.builder(nullptr);
        }
        const auto route = ModuleManager::getNamedPage(QStringLiteral("gider_ekle"));
        QVERIFY(route);
        delete route->builder(nullptr);
        // The first two come from the buttons, in button order, and the third from the
        // "gider_ekle" route. All three ask for their own app bar, because those places open
        // without the frame's.
        const QList<std::pair<GelirGiderType, bool>> expected{{GelirGiderType::gelir, true},
                                                              {GelirGiderType::gider, true},
                                                              {GelirGiderType::gider, true}};
        QCOMPARE(asked, expected);
    }

    // Reads the events and schedules from the global WorkflowManager, as a workflow would see
    // them, and not from m_module.
    void workflowTriggers()
    {
        // Folds key and required flag into one string so that a single comparison covers names,
        // order and flags: a required "amount" becomes "amount*", an optional "date" stays "date".
        const auto valueKeys = [](const QList<TriggerValue> &values) {
            QStringList keys;
            for (const auto &value : values)
                keys.append(value.key + (value.required ? QStringLiteral("*") : QString()));
            return keys;
        };
        const auto &events = WorkflowManager::evets();
        const auto event = [&events](const char *name) {
            const auto found =
                std::find_if(events.begin(), events.end(), [name](const FlowEvent &e) {
                    // The module is compared as well as the name, so an event of another module
                    // with the same name is not taken by mistake.
                    return e.name == QLatin1String(name) && e.eventModule == u"finans";
                });
            if (found == events.end())
                qFatal("no event %s", name);
            return *found;
        };
        const FlowEvent addPayment = event("add_payment");
        QCOMPARE(valueKeys(addPayment.values),
                 QStringList({"objectId*", "branchId*", "userId*", "direction*", "createdUserId",
                              "description", "amount*", "createdAt", "date", "customerNameSurname",
                              "branchName", "createdUserName", "customerGsmNo", "customerEmail"}));
        // Positions count from 0 in the list just compared: 3 is "direction", 6 is "amount" and 7
        // is "createdAt". The list comparison comes first, so a shorter list fails there and at()
        // is not reached out of range.
        QCOMPARE(addPayment.values.at(3).hint, std::optional<QString>(QStringLiteral(" in / out")));
        QCOMPARE(addPayment.values.at(6).type, TriggerValueType::number);
        QCOMPARE(addPayment.values.at(7).type, TriggerValueType::date);
        const FlowEvent gonder = event("tahakkuk_gonder");
        QCOMPARE(valueKeys(gonder.values),
                 QStringList({"userId*", "nameSurname", "gsmNo", "email", "tcKimlikNo", "birthday",
                              "aciklama", "price", "paymentKey", "tahakkukTurID", "tamamlandi",
                              "tahakkukId", "hataMesaji"}));
        // Position 7 is "price" and position 10 is "tamamlandi".
        QCOMPARE(gonder.values.at(7).type, TriggerValueType::number);
        QCOMPARE(gonder.values.at(10).type, TriggerValueType::boolean);

        const auto &crons = WorkflowManager::crons();
        const auto crone = [&crons](const char *name) {
            const auto found = std::find_if(crons.begin(), crons.end(), [name](const FlowCrone &c) {
                return c.name == QLatin1String(name) && c.croneModule == u"finans";
            });
            if (found == crons.end())
                qFatal("no schedule %s", name);
            return *found;
        };
        const FlowCrone borc = crone("borc_hatirlatma");
        QCOMPARE(borc.payloads.size(), 1);
        QCOMPARE(borc.payloads.first().key, QStringLiteral("balance_limit"));
        QVERIFY(borc.payloads.first().required);
        QCOMPARE(borc.payloads.first().type, WorkflowPayloadType::number);
        QCOMPARE(valueKeys(borc.values), QStringList({"userId*", "branchName", "amount*",
                                                      "nameSurname", "gsmNo", "email"}));
        // This schedule takes no settings, whereas the one above requires "balance_limit". Its
        // values are the same six plus a required "sicilNo".
        const FlowCrone sorgula = crone("tahakkuk_sorgula");
        QVERIFY(sorgula.payloads.isEmpty());
        QCOMPARE(valueKeys(sorgula.values),
                 QStringList({"userId*", "branchName", "amount*", "nameSurname", "gsmNo", "email",
                              "sicilNo*"}));
        // Both schedules share the limit of one run a day. The patterns have six fields with
        // seconds first: the first one tried would run at 0 and 12 o'clock, twice a day, and the
        // second every second, so both are refused. The last runs once, at 09:30, and is allowed.
        for (const FlowCrone &schedule : {borc, sorgula}) {
            QCOMPARE(schedule.limit.type, CroneLimitType::oncePerDay);
            QCOMPARE(schedule.limit.refusedPatterns.size(), 11);
            QVERIFY(!schedule.limit.isPatternAllowed(QStringLiteral("0 0 */12 * * *")));
            QVERIFY(!schedule.limit.isPatternAllowed(QStringLiteral("* * * * * *")));
            QVERIFY(schedule.limit.isPatternAllowed(QStringLiteral("0 30 9 * * *")));
        }
    }
};

QTEST_MAIN(TestFinansModule)
#include "tst_finans_module.moc"
