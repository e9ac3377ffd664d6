// What the customers module registers and who sees it: permission entries and their labels, the
// navigation entry, the all-operations buttons and named pages per permission, the profile
// buttons (staff records are never deleted there), the web-view pages, the dynamic functions that
// hand the created record back to other modules, and the workflow triggers.
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/module/workflow_manager.h"
#include "core/page/navigator.h"
#include "module/musteri/musteri_module.h"
#include "module/musteri/public/customer_entry_pages.h"
#include "module/musteri/view/report/customer_list_page.h"
#include "page/manager.h"
#include "page/page_shell.h"
#include "support/module_registration.h"
#include "support/signed_in_app.h"
#include "template/theme/s_alert.h"
#include "widget/theme_fixture.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <optional>

using namespace core;
using musteri::MusteriModule;
using testsupport::PageWindow;
using testsupport::Staff;
using testsupport::visibleButtons;

namespace {

// Order counts here. staticRegistrations compares the titles of tumIslemButtonlari with this list
// position by position, and whoSeesWhat expects the same sequence for musteri-full, a manager and
// an administrator. The last three entries are settings pages: they have a button but no named
// route, so they are absent from kRouteNames.
const QStringList kButtonKeys{
    "yeni_musteri",
    "a_z_musteriler",
    "mesleklerden_musteriler",
    "dogum_tarihine_gore",
    "kayit_tarihine_gore",
    "tum_musteriler",
    "potansiyel_musteriler",
    "silinen_musteriler",
    "kangrubundan_musteriler",
    "rfid_kart_kullanicilari",
    "mobil_tanimli_kullanicilari",
    "gruplardan_musteriler",
    "musteri_gruplari",
    "meslekler",
    "musteri_kayit_ayari",
};
// The names of kButtonKeys without the three settings entries, in the order of namedRouterList:
// gruplardan_musteriler is fourth here but twelfth among the buttons. openableRoutes probes just
// these names, so a route added to the module without a line here goes unnoticed by whoSeesWhat.
const QStringList kRouteNames{
    "yeni_musteri",
    "a_z_musteriler",
    "mesleklerden_musteriler",
    "gruplardan_musteriler",
    "dogum_tarihine_gore",
    "kayit_tarihine_gore",
    "tum_musteriler",
    "potansiyel_musteriler",
    "silinen_musteriler",
    "kangrubundan_musteriler",
    "rfid_kart_kullanicilari",
    "mobil_tanimli_kullanicilari",
};

// Takes bare codes such as "home" and adds the module name for them. The rows that call
// Staff::grant directly spell the whole key themselves, as in "musteri-home" or "musteri-full".
Staff grant(std::initializer_list<const char *> keys)
{
    return testsupport::grantModuleKeys(QStringLiteral("musteri"), keys);
}

// The named pages the registry hands out to the signed-in user.
QStringList openableRoutes()
{
    return testsupport::openableRoutes(kRouteNames);
}

// Returns a reference into the caller's list, so the list has to outlive the use of the result.
// The tests keep it in a local `buttons`; passing the temporary of aboneProfilButonlari() straight
// in would leave the reference dangling after the statement.
const AppModuleAboneProfileButonModel &
profileButton(const QList<AppModuleAboneProfileButonModel> &buttons, const QString &key)
{
    for (const auto &button : buttons) {
        if (button.key == key)
            return button;
    }
    // A missing key ends the whole test program instead of failing one test: the function owes its
    // caller a reference and has no element to refer to.
    qFatal("no profile button %s", qPrintable(key));
}

// What the new-customer factory was last asked for.
struct FactoryProbe
{
    // Shared by both factories, so it counts new-customer and edit pages together: one add and two
    // edits give 3 in webViewPages.
    int calls = 0;
    // This and isCrm are written by the new-customer factory alone and keep the values of its
    // latest call; an edit in between leaves them as they were.
    bool returnResult = false;
    bool isCrm = false;
    // Written by the edit factory alone. It starts out empty, which equals the id of an edit page
    // opened without one, so a test of that case first sets it to something else.
    QString editedId;
};

} // namespace

// Registers a fresh customers module before every test and checks it through the same managers the
// program uses. init() loads the theme and the Turkish texts, hands the module to ModuleManager,
// builds the indexes and swaps the form factories for ones that record their arguments in m_probe.
// Tests then sign somebody in locally, ask the module or the managers for entries, and compare.
// Pages that are pushed go through a PageWindow, whose navigator depth shows whether something
// opened or closed. cleanup() signs out, so no test inherits the rights of the one before.
class TestMusteriModule : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    // Not owned: ModuleManager holds the module once init() has appended it. The pointer has to be
    // dropped wherever the module list is emptied, as entryPagesGoThroughTheRegisteredFactories
    // does.
    MusteriModule *m_module = nullptr;
    // Written through the `this` captured by the two factories, so it is read only after the page
    // has been asked for.
    FactoryProbe m_probe;

    // Form pages replaced by labels, so that the registration is tested without the forms.
    void probeFactories()
    {
        // The label gets no parent, so it belongs to whoever asked for the page. Tests that call a
        // builder directly put it into a unique_ptr; pages opened through the navigator are left
        // to it.
        m_module->newCustomerPageFactory = [this](Context, bool returnResult, bool isCrm) {
            ++m_probe.calls;
            m_probe.returnResult = returnResult;
            m_probe.isCrm = isCrm;
            return new QLabel(QStringLiteral("new customer form"));
        };
        // Records the id exactly as it arrives, including an empty one, so that a test can tell
        // what the web-view builder and the entry function pass on.
        m_module->editCustomerPageFactory = [this](Context, const QString &userId) {
            ++m_probe.calls;
            m_probe.editedId = userId;
            return new QLabel(QStringLiteral("edit form"));
        };
    }

private slots:
    void init()
    {
        // Set up before the module and its pages, and made anew for each test, because pages and
        // alerts built later take their colours from the theme.
        m_theme = std::make_unique<ThemeFixture>();
        // Has to come before anything asks for a route: staticRegistrations expects route titles
        // that are already translated and compares them with the Turkish texts.
        Lang::load(QStringLiteral("tr"));
        auto module = std::make_unique<MusteriModule>();
        // Taken before the move, after which `module` is null.
        m_module = module.get();
        ModuleManager::append(std::move(module));
        // Both indexes follow the append; built before it, they could not hold this module's
        // routes and functions, and getNamedPage or execFunction would have nothing of it to find.
        ModuleManager::buildNamedRoutesIndex();
        ModuleManager::buildFunctionIndex();
        // Qt Test runs all functions on one object, so the counts of the previous test would
        // otherwise carry over and checks such as `calls` being 1 would depend on the order of
        // tests.
        m_probe = {};
        probeFactories();
    }
    void cleanup()
    {
        // The signed-in user outlives a test function. The row "nobody signed in" of whoSeesWhat
        // signs nobody in itself and follows a test that signs in an administrator, so it relies
        // on this.
        testsupport::signOutLocally();
        m_module = nullptr;
        m_theme.reset();
    }

    void permissionEntries()
    {
        const auto entries = m_module->authorizations();
        // The expected codes in registration order. Positions have a meaning below: from index 11,
        // dogumtarihindenMusteriler, onwards an entry belongs to the advanced group, so inserting
        // a code above that point shifts the boundary in the loop as well.
        const QStringList codes{"home",
                                "homeContent",
                                "UserQuery",
                                "st_user_add",
                                "musteriGuncelle",
                                "st_user_remove",
                                "st_user_update_avatar",
                                "musteriUyariGuncelle",
                                "st_tum_aboneler",
                                "st_son30_musteri",
                                "potansiyelMusteriler",
                                "dogumtarihindenMusteriler",
                                "azmusteriler",
                                "musteriYasAraliklari",
                                "mesleklerMusteriler",
                                "gruplarMusteriler",
                                "kanGrubundanMusteriler",
                                "musteriGuncellemeLoglari",
                                "rfidKartKullanicilari",
                                "mobilTanimliKullanicilar",
                                "silinenMusteriler",
                                "grupEkleGuncelleSil",
                                "meslekEkleGuncelleSil",
                                "musteriKayitAyari"};
        QStringList actual;
        const auto catalogue = Lang::catalogue(QStringLiteral("tr"));
        for (const auto &entry : entries) {
            actual.append(entry.code);
            // Every label is the core's default and has a text.
            QCOMPARE(entry.name, CoreAuthModel::defaultLabel(entry.code));
            QVERIFY2(catalogue.contains(entry.name), qPrintable(entry.name));
            // The code was appended just above, so the size is one ahead of the entry's position.
            const int index = int(actual.size()) - 1;
            // Eleven entries, index 0 to 10, are in the general group except st_user_remove, which
            // sits at index 5 and is advanced all the same. A new code put before index 11 needs
            // this number raised by one.
            const bool advanced = index >= 11 || entry.code == u"st_user_remove";
            QCOMPARE(entry.authGroup,
                     advanced ? CoreAuthModelGroup::gelismis : CoreAuthModelGroup::tumu);
            // These two codes carry a second module code besides their own; for the others the
            // optional has to be unset, not merely empty.
            const bool base = entry.code == u"UserQuery" || entry.code == u"st_user_add";
            QCOMPARE(entry.extraModuleCode,
                     base ? std::optional<QString>(QStringLiteral("brinvale")) : std::nullopt);
            // The one entry with a danger look. Elsewhere the icon has to be unset, so an entry
            // that gains an icon fails here.
            if (entry.code == u"st_user_remove") {
                QCOMPARE(entry.iconType, CoreAuthIconType::danger);
                QCOMPARE(entry.icon, std::optional<QString>(QStringLiteral("warning")));
            } else {
                QCOMPARE(entry.iconType, CoreAuthIconType::standart);
                QVERIFY(!entry.icon);
            }
        }
        // Compared after the loop, so a code in the wrong place may fail first on its group or
        // icon check, with a less telling message.
        QCOMPARE(actual, codes);
    }

    void defaultLabelKeys_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("label");
        // A capital inside the code becomes an underscore and the small letter, behind the prefix
        // "rl_".
        QTest::newRow("camel case") << "dogumtarihindenMusteriler"
                                    << "rl_dogumtarihinden_musteriler";
        // Codes already written with underscores only gain the prefix; no underscore is doubled.
        QTest::newRow("snake case stays") << "st_user_add"
                                          << "rl_st_user_add";
        // A capital at the very start brings no underscore of its own: the result is
        // "rl_user_query", not "rl__user_query".
        QTest::newRow("leading capital") << "UserQuery"
                                         << "rl_user_query";
        // A digit starts no new word, so "son30" stays in one piece.
        QTest::newRow("digits") << "st_son30_musteri"
                                << "rl_st_son30_musteri";
        QTest::newRow("three words") << "grupEkleGuncelleSil"
                                     << "rl_grup_ekle_guncelle_sil";
        QTest::newRow("one word") << "azmusteriler"
                                  << "rl_azmusteriler";
    }
    void defaultLabelKeys()
    {
        QFETCH(QString, code);
        QFETCH(QString, label);
        // Goes through the constructor with nothing but a code, while permissionEntries calls
        // defaultLabel directly; together they tie the two ways of getting a label to the same
        // result.
        QCOMPARE(CoreAuthModel(code).name, label);
    }

    void staticRegistrations()
    {
        QCOMPARE(m_module->moduleName(), QStringLiteral("musteri"));

        const auto nav = m_module->mainNavButonlari();
        QCOMPARE(nav.size(), 1);
        QCOMPARE(nav.first().key, QStringLiteral("musteriler"));
        QCOMPARE(nav.first().title, QStringLiteral("musteriler"));
        QCOMPARE(nav.first().icon, QStringLiteral("account_circle"));
        QVERIFY(!nav.first().isTitle);
        // An unset optional counts as false, so the entry may leave the value out.
        QVERIFY(!nav.first().isSubParent.value_or(false));
        // The entry opens the customers home page.
        std::unique_ptr<QWidget> home(nav.first().getNavPage(nullptr));
        QCOMPARE(home->objectName(), QStringLiteral("musteriHomePage"));

        const auto groups = m_module->tumIslemButtonGrubu();
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups.first().key, QStringLiteral("ayar_musteri"));
        QCOMPARE(groups.first().title, QStringLiteral("ayar_musteri"));
        QVERIFY(!groups.first().isHide()); // also for nobody signed in

        const auto buttons = m_module->tumIslemButtonlari();
        QStringList keys;
        for (const auto &button : buttons) {
            // kButtonKeys is compared with the button's title, which is still the translation key
            // at this point. Routes differ: their titles arrive translated.
            keys.append(button.title);
            QCOMPARE(button.groupKey, QStringLiteral("ayar_musteri"));
            const bool framed =
                button.title == u"yeni_musteri" || button.title == u"musteri_kayit_ayari";
            // Only the new-customer form and the registration settings keep the framework's bar;
            // the lists and the two definition pages open without it.
            QCOMPARE(button.noAppBar, !framed);
            // The gear marks the three settings pages. The other buttons leave the icon unset.
            const bool gear = button.title == u"musteri_gruplari" || button.title == u"meslekler" ||
                              button.title == u"musteri_kayit_ayari";
            QCOMPARE(button.icon,
                     gear ? std::optional<QString>(QStringLiteral("settings")) : std::nullopt);
        }
        QCOMPARE(keys, kButtonKeys);

        const auto routes = m_module->namedRouterList();
        QStringList names;
        for (const auto &route : routes) {
            names.append(route.name);
            // The title is translated when the route list is built, so the language loaded at that
            // moment decides it.
            QCOMPARE(route.title, Lang::txt(route.name));
            QVERIFY2(route.title != route.name, qPrintable(route.name)); // translated
            const bool first = route.name == u"yeni_musteri";
            QCOMPARE(route.icon,
                     first ? QStringLiteral("add") : QStringLiteral("format_list_bulleted"));
            // Among the routes just yeni_musteri keeps the bar. musteri_kayit_ayari, the other
            // framed button, has no route.
            QCOMPARE(route.noAppBar, std::optional<bool>(!first));
        }
        QCOMPARE(names, kRouteNames);
        // Pins one actual text. The checks in the loop would also pass with the texts of another
        // language.
        QCOMPARE(Lang::txt(QStringLiteral("tum_musteriler")), QStringLiteral("Tüm Müşteriler"));
    }

    // A list page of a later version opens without the framework's bar, so it brings its own:
    // the user can always leave it.
    // The list pages open without the framework's bar; the report's own back button leaves.
    void listPagesOpenAndCanBeLeft()
    {
        testsupport::signInLocally(Staff::admin());
        PageWindow window;
        const auto route = ModuleManager::getNamedPage(QStringLiteral("tum_musteriler"));
        QVERIFY(route);
        // The task stays pending as long as the page is open, but the push has already happened
        // when the call returns, so the depth can be checked on the next line.
        auto opened = Manager::openNamedPage(window.caller, route->name);
        QCOMPARE(window.navigator->depth(), 2);
        PageShell *shell = window.topShell();
        QVERIFY(shell);
        // Follows from the route's noAppBar. Leaving the page therefore depends on the report's
        // own back button, emitted below.
        QVERIFY(!shell->appBar());
        auto *list = shell->findChild<musteri::CustomerListPage *>();
        QVERIFY(list);
        QCOMPARE(list->shape().kind, musteri::CustomerListKind::Tumu);
        emit list->reportPage()->backRequested();
        // Awaited after the back request, since the task ends only when the page has gone; awaited
        // earlier, it would block. Leaving a list hands nothing back, hence the invalid QVariant.
        QCOMPARE(QCoro::waitFor(std::move(opened)), QVariant());
        QCOMPARE(window.navigator->depth(), 1);
    }

    void whoSeesWhat_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("navShown");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QStringList>("routes");

        const QStringList none;
        QTest::newRow("nobody signed in") << false << QJsonObject() << false << none << none;
        QTest::newRow("nothing granted") << true << QJsonObject(Staff()) << false << none << none;
        QTest::newRow("only home") << true << QJsonObject(grant({"home"})) << true << none << none;
        // A key that is present with the value false counts as not granted.
        QTest::newRow("home granted false")
            << true << QJsonObject(Staff().grant(QStringLiteral("musteri-home"), false)) << false
            << none << none;
        // A "-full" key opens its own module only.
        QTest::newRow("another module's full grant")
            << true << QJsonObject(Staff().grant(QStringLiteral("stok-full"))) << false << none
            << none;
        // One key covers both pages. They stand in this order in kButtonKeys and in kRouteNames,
        // so a single list serves for both columns.
        const QStringList allSubscribers{"kayit_tarihine_gore", "tum_musteriler"};
        QTest::newRow("only st_tum_aboneler") << true << QJsonObject(grant({"st_tum_aboneler"}))
                                              << false << allSubscribers << allSubscribers;
        QTest::newRow("only st_user_add")
            << true << QJsonObject(grant({"st_user_add"})) << false << QStringList{"yeni_musteri"}
            << QStringList{"yeni_musteri"};
        // The three settings pages show their buttons while the route column stays empty, because
        // they are not registered as named pages.
        QTest::newRow("settings keys: buttons, no routes")
            << true
            << QJsonObject(
                   grant({"grupEkleGuncelleSil", "meslekEkleGuncelleSil", "musteriKayitAyari"}))
            << false << QStringList{"musteri_gruplari", "meslekler", "musteri_kayit_ayari"} << none;
        // The full key stands for the single ones: the home entry, the buttons and the routes all
        // appear as they do for a manager or an administrator.
        QTest::newRow("musteri-full")
            << true << QJsonObject(Staff().grant(QStringLiteral("musteri-full"))) << true
            << kButtonKeys << kRouteNames;
        QTest::newRow("manager") << true << QJsonObject(Staff::manager()) << true << kButtonKeys
                                 << kRouteNames;
        QTest::newRow("administrator")
            << true << QJsonObject(Staff::admin()) << true << kButtonKeys << kRouteNames;
    }
    void whoSeesWhat()
    {
        QFETCH(bool, signedIn);
        QFETCH(QJsonObject, staff);
        QFETCH(bool, navShown);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, routes);
        if (signedIn)
            testsupport::signInLocally(staff);
        // The entry depends on the "home" right: rows that grant other single keys still expect it
        // hidden, although some buttons show.
        QCOMPARE(!m_module->mainNavButonlari().first().isHide(), navShown);
        QCOMPARE(visibleButtons(*m_module), buttons);
        QCOMPARE(openableRoutes(), routes);
        // A refused route pushes nothing.
        if (!routes.contains(QStringLiteral("yeni_musteri"))) {
            PageWindow window;
            auto opened = Manager::openNamedPage(window.caller, QStringLiteral("yeni_musteri"));
            QCOMPARE(window.navigator->depth(), 1);
            QCOMPARE(QCoro::waitFor(std::move(opened)), QVariant());
            // The refusal comes before the page is built, so the factory is not even asked. The
            // task is finished at once with an invalid value.
            QCOMPARE(m_probe.calls, 0);
        }
    }

    void profileButtonsHidden_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<QJsonObject>("member");
        QTest::addColumn<bool>("warningHidden");
        QTest::addColumn<bool>("deleteHidden");

        const QJsonObject plain{{"objectId", "m1"}};
        // The delete button looks at the record as well as at the user's rights, so the rows pair
        // a user with a plain member or with an administrator's record.
        const QJsonObject admin{{"objectId", "a1"}, {"isAdmin", true}};
        QTest::newRow("nothing granted") << QJsonObject(Staff()) << plain << true << true;
        QTest::newRow("st_user_remove, plain member")
            << QJsonObject(grant({"st_user_remove"})) << plain << true << false;
        QTest::newRow("st_user_remove, administrator's record")
            << QJsonObject(grant({"st_user_remove"})) << admin << true << true;
        // Full rights show the warning button on an administrator's record but not the delete
        // button; the next row shows that a manager fares the same.
        QTest::newRow("musteri-full, administrator's record")
            << QJsonObject(Staff().grant(QStringLiteral("musteri-full"))) << admin << false << true;
        QTest::newRow("manager, administrator's record")
            << QJsonObject(Staff::manager()) << admin << false << true;
        QTest::newRow("manager, plain member")
            << QJsonObject(Staff::manager()) << plain << false << false;
        // Only a signed-in administrator gets the delete button on an administrator's record.
        QTest::newRow("administrator, administrator's record")
            << QJsonObject(Staff::admin()) << admin << false << false;
        // The value of the flag decides, not its presence: with `isAdmin` false and st_user_remove
        // granted the button shows.
        QTest::newRow("isAdmin false counts as a member")
            << QJsonObject(grant({"st_user_remove"}))
            << QJsonObject{{"objectId", "m2"}, {"isAdmin", false}} << true << false;
        QTest::newRow("musteriUyariGuncelle")
            << QJsonObject(grant({"musteriUyariGuncelle"})) << plain << false << true;
    }
    void profileButtonsHidden()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(QJsonObject, member);
        QFETCH(bool, warningHidden);
        QFETCH(bool, deleteHidden);
        testsupport::signInLocally(staff);
        const auto buttons = m_module->aboneProfilButtonlari();
        // Exactly these two, in this order, since the profile shows them as the list gives them to
        // it.
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons.at(0).key, QStringLiteral("uyari_guncelle"));
        QCOMPARE(buttons.at(1).key, QStringLiteral("abone_sil"));
        const ServerRecord record(QStringLiteral("_User"), member);
        QCOMPARE(profileButton(buttons, QStringLiteral("uyari_guncelle")).isHide(record),
                 warningHidden);
        QCOMPARE(profileButton(buttons, QStringLiteral("abone_sil")).isHide(record), deleteHidden);
    }

    void staffRecordsAreNotDeletedHere_data()
    {
        QTest::addColumn<QJsonObject>("member");
        QTest::addColumn<bool>("warningOnly");
        // One row for each flag on its own, so every one of them has to be enough to stop the
        // deletion.
        for (const char *flag : {"isAdmin", "isStaff", "isCoach", "isTemsilci", "isDietician"})
            QTest::newRow(flag) << QJsonObject{{"objectId", "s1"}, {QLatin1String(flag), true}}
                                << true;
        QTest::newRow("plain member") << QJsonObject{{"objectId", "m1"}} << false;
        QTest::newRow("isCoach false")
            << QJsonObject{{"objectId", "m1"}, {"isCoach", false}} << false;
    }
    void staffRecordsAreNotDeletedHere()
    {
        QFETCH(QJsonObject, member);
        QFETCH(bool, warningOnly);
        // An administrator sees the button even on another administrator's record, see
        // profileButtonsHidden. The refusal tested here therefore has to come from the page itself
        // and not from the hidden button.
        testsupport::signInLocally(Staff::admin());
        const auto buttons = m_module->aboneProfilButtonlari();
        std::unique_ptr<QWidget> page(
            profileButton(buttons, QStringLiteral("abone_sil"))
                .builder(nullptr, ServerRecord(QStringLiteral("_User"), member)));
        const auto alerts = page->findChildren<tmpl::SAlert *>();
        if (warningOnly) {
            // Both outcomes hold a single alert, so its type and text tell them apart: a warning
            // here, a danger notice on the deletion page.
            QCOMPARE(alerts.size(), 1);
            QCOMPARE(alerts.first()->message(), Lang::txt(QStringLiteral("yetkililer_silinemez")));
            QCOMPARE(alerts.first()->type(), tmpl::AlertType::warning);
            QVERIFY(!page->findChild<QWidget *>(QStringLiteral("notBuiltPanel")));
        } else {
            // The deletion page, with its danger notice.
            QCOMPARE(page->objectName(), QStringLiteral("memberDeletePage"));
            QCOMPARE(alerts.size(), 1);
            QCOMPARE(alerts.first()->type(), tmpl::AlertType::danger);
        }
    }

    void webViewPages_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("addRefused");
        QTest::addColumn<bool>("editRefused");
        QTest::newRow("nothing granted") << QJsonObject(Staff()) << true << true;
        // Each page has a right of its own; neither key opens the other page.
        QTest::newRow("st_user_add") << QJsonObject(grant({"st_user_add"})) << false << true;
        QTest::newRow("musteriGuncelle")
            << QJsonObject(grant({"musteriGuncelle"})) << true << false;
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << false << false;
    }
    void webViewPages()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, addRefused);
        QFETCH(bool, editRefused);
        testsupport::signInLocally(staff);
        const auto routers = m_module->webViewRouters();
        QCOMPARE(routers.size(), 2);
        QCOMPARE(routers.at(0).page, QStringLiteral("musteriEkle"));
        QCOMPARE(routers.at(1).page, QStringLiteral("musteriGuncelle"));
        QCOMPARE(routers.at(0).isHide(), addRefused);
        QCOMPARE(routers.at(1).isHide(), editRefused);

        // The builder is called in the refused rows too and still makes the page. The right is
        // expressed by isHide alone, so a caller has to ask that first.
        std::unique_ptr<QWidget> added(routers.at(0).builder(nullptr, {{"returnResult", true}}));
        QCOMPARE(m_probe.calls, 1);
        QVERIFY(!m_probe.returnResult); // the arguments are ignored
        QVERIFY(!m_probe.isCrm);
        std::unique_ptr<QWidget> edited(routers.at(1).builder(nullptr, {{"userId", "m42"}}));
        QCOMPARE(m_probe.editedId, QStringLiteral("m42"));
        std::unique_ptr<QWidget> noId(routers.at(1).builder(nullptr, {}));
        // One add and two edits. Without "userId" the edit page is still built, with an empty id.
        QCOMPARE(m_probe.calls, 3);
        QCOMPARE(m_probe.editedId, QString());
    }

    void yeniMusteriHandsTheRecordBack_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QVariantMap>("arguments");
        // The title shown: the caller's text, else the translation of `titleKey`.
        QTest::addColumn<QString>("titleText");
        QTest::addColumn<QString>("titleKey");
        QTest::addColumn<bool>("isCrm");
        QTest::addColumn<bool>("saved");
        // Each row fills either titleText or titleKey. The first names a text to appear as it is,
        // the second a key whose translation is expected.
        QTest::newRow("caller's title, saved")
            << "yeni-musteri" << QVariantMap{{"title", "Fatura Carisi"}} << "Fatura Carisi"
            << QString() << false << true;
        QTest::newRow("default title, left without saving")
            << "yeni-musteri" << QVariantMap() << QString() << "yeni_cari_hesap" << false << false;
        // An empty title is treated like a missing one, so the bar does not stay blank.
        QTest::newRow("blank title is the default")
            << "yeni-musteri" << QVariantMap{{"title", ""}} << QString() << "yeni_cari_hesap"
            << false << true;
        // The prospect function has a fixed title: the caller's "ignored" must not appear.
        QTest::newRow("CRM prospect, saved")
            << "yeni-crm-potansiyel-musteri" << QVariantMap{{"title", "ignored"}} << QString()
            << "yeni_potansiyel_musteri" << true << true;
        QTest::newRow("CRM prospect, left")
            << "yeni-crm-potansiyel-musteri" << QVariantMap() << QString()
            << "yeni_potansiyel_musteri" << true << false;
    }
    void yeniMusteriHandsTheRecordBack()
    {
        QFETCH(QString, function);
        QFETCH(QVariantMap, arguments);
        QFETCH(QString, titleText);
        QFETCH(QString, titleKey);
        QFETCH(bool, isCrm);
        QFETCH(bool, saved);
        const QString title = titleText.isEmpty() ? Lang::txt(titleKey) : titleText;
        // Catches a missing translation, for which Lang::txt would give back the key. In rows with
        // a caller's title titleKey is empty, so the check passes of itself.
        QVERIFY(title != titleKey);
        testsupport::signInLocally(Staff::admin());
        QVERIFY(ModuleManager::issetFunction(function));
        PageWindow window;
        // The function runs up to the opened page before it returns its task, so depth and probe
        // can be checked without waiting.
        auto run = ModuleManager::execFunction(window.caller, function, arguments);
        QCOMPARE(window.navigator->depth(), 2);
        QCOMPARE(m_probe.calls, 1);
        QVERIFY(m_probe.returnResult);
        QCOMPARE(m_probe.isCrm, isCrm);
        PageShell *shell = window.topShell();
        QVERIFY(shell && shell->appBar());
        QCOMPARE(shell->appBar()->backButton()->text(), title);
        // The caller keeps waiting while the form is open; the result is the value the page is
        // closed with.
        QVERIFY(!run.isReady());

        const QJsonObject record{{"objectId", "yeniUye1"}, {"nameSurname", "AYŞE YILMAZ"}};
        // The label put in by probeFactories cannot save, so the test pops the page with the
        // record itself. The other branch uses the bar's close button, as a user who changes their
        // mind would.
        if (saved)
            QVERIFY(
                window.navigator->pop(QVariant(record))); // what the form closes with after a save
        else
            QTest::mouseClick(shell->appBar()->closeButton(), Qt::LeftButton);
        // Waited for only now that the page is closed; `run` is moved from and not to be used
        // afterwards.
        const QVariant result = QCoro::waitFor(std::move(run));
        QCOMPARE(window.navigator->depth(), 1);
        // The whole record reaches the caller. A form left without saving gives an invalid value,
        // which a caller can tell from a record.
        if (saved)
            QCOMPARE(result.toJsonObject(), record);
        else
            QVERIFY(!result.isValid());
    }

    void entryPagesGoThroughTheRegisteredFactories()
    {
        // The two flags are returnResult and isCrm, in this order; the call below leaves them out
        // and gets false for both.
        std::unique_ptr<QWidget> created(musteri::createMusteriOlusturPage(nullptr, true, true));
        QCOMPARE(m_probe.calls, 1);
        QVERIFY(m_probe.returnResult && m_probe.isCrm);
        std::unique_ptr<QWidget> plain(musteri::createMusteriOlusturPage(nullptr));
        QVERIFY(!m_probe.returnResult && !m_probe.isCrm);
        std::unique_ptr<QWidget> edit(
            musteri::createMusteriDuzenlePage(nullptr, QStringLiteral("m7")));
        QCOMPARE(m_probe.editedId, QStringLiteral("m7"));
        QCOMPARE(qobject_cast<QLabel *>(edit.get())->text(), QStringLiteral("edit form"));

        // Without a customers module the edit entry is an empty placeholder.
        AppContext::instance().extraModule.clear();
        m_module = nullptr;
        std::unique_ptr<QWidget> placeholder(
            musteri::createMusteriDuzenlePage(nullptr, QStringLiteral("m7")));
        QVERIFY(placeholder);
        QVERIFY(!qobject_cast<QLabel *>(placeholder.get()));
        // Still the two new-customer pages and the one edit page from before: the placeholder did
        // not come from the factory.
        QCOMPARE(m_probe.calls, 3);
    }

    void workflowTriggers()
    {
        const auto &events = WorkflowManager::evets();
        // Looked up by name, because the list may hold the events of other modules too.
        const auto event = std::find_if(events.begin(), events.end(), [](const FlowEvent &e) {
            return e.name == u"create_customer";
        });
        QVERIFY(event != events.end());
        QCOMPARE(event->eventModule, QStringLiteral("musteri"));
        QStringList eventValues;
        for (const auto &value : event->values)
            eventValues.append(value.key);
        // The names a workflow can use, in the order they are offered. The type check below relies
        // on `tarih` being the last.
        QCOMPARE(eventValues, QStringList({"userId", "nameSurname", "gsmNo", "email",
                                           "createdUserId", "createdUserName", "tarih"}));
        QCOMPARE(event->values.last().type, TriggerValueType::date);

        const auto &crons = WorkflowManager::crons();
        const auto birthday = std::find_if(crons.begin(), crons.end(), [](const FlowCrone &c) {
            return c.name == u"customer_birthday";
        });
        QVERIFY(birthday != crons.end());
        QCOMPARE(birthday->croneModule, QStringLiteral("musteri"));
        QVERIFY(birthday->payloads.isEmpty());
        // The limit and the refused patterns go together: a birthday run is meant for once a day,
        // so the patterns that repeat within a day are listed as refused.
        QCOMPARE(birthday->limit.type, CroneLimitType::oncePerDay);
        QCOMPARE(birthday->limit.refusedPatterns,
                 QStringList({"* * * * * *", "0 * * * * *", "0 */5 * * * *", "0 */10 * * * *",
                              "0 */15 * * * *", "0 */30 * * * *", "0 0 * * * *", "0 0 */2 * * *",
                              "0 0 */3 * * *", "0 0 */6 * * *", "0 0 */12 * * *"}));
        // Nine o'clock once a day is allowed, while every six hours, four runs a day, is refused.
        QVERIFY(birthday->limit.isPatternAllowed(QStringLiteral("0 0 9 * * *")));
        QVERIFY(!birthday->limit.isPatternAllowed(QStringLiteral("0 0 */6 * * *")));
        QStringList cronValues;
        for (const auto &value : birthday->values)
            cronValues.append(value.key);
        QCOMPARE(cronValues, QStringList({"userId", "age", "nameSurname", "gsmNo", "email"}));
        // Index 1 is `age`, the one value checked to be a number.
        QCOMPARE(birthday->values.at(1).type, TriggerValueType::number);
    }
};

QTEST_MAIN(TestMusteriModule)
#include "tst_musteri_module.moc"
