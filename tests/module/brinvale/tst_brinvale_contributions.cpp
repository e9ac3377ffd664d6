// What the base module contributes for each kind of staff user: the "sistem" navigation entry and
// its home page, the branch settings entry (all-operations button and home-page group), the
// app-bar language and template switchers, and what choosing in them changes.
#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/brinvale/brinvale_module.h"
#include "module/brinvale/view/page/sistem_home_page.h"
#include "module/brinvale/view/widget/app_bar_switchers.h"
#include "shell/app_root.h"
#include "shell/core_page.h"
#include "support/signed_in_app.h"
#include "template/theme/theme_manager.h"
#include "widget/theme_fixture.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QSettings>
#include <QTest>

using namespace core;
using brinvale::BrinvaleModule;
using brinvale::SistemHomePage;
using testsupport::Staff;

namespace {

// Linear search by `key`; the first match wins and null means the key is not listed. The result is
// an address inside `items`, so a temporary list passed here would leave it dangling once the
// statement ends.
const AppModuleAppBarButonModel *barItem(const QList<AppModuleAppBarButonModel> &items,
                                         const QString &key)
{
    for (const auto &item : items)
        if (item.key == key)
            return &item;
    return nullptr;
}

} // namespace

// Qt Test pairs each `x_data()` with `x()` and runs `x()` once per row, with init() and cleanup()
// around every row. Each row therefore starts from a new theme fixture and may change the global
// AppContext, layout direction or templates on its own.
class TestBrinvaleContributions : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;

private slots:
    void init()
    {
        m_theme = std::make_unique<ThemeFixture>();
        app::installShell();
    }
    // Runs even when a check fails, because a failing QCOMPARE or QVERIFY merely returns from the
    // test function. Global state is put back here for that reason: choosingALanguage() could
    // otherwise stop halfway and leave the next test right-to-left.
    void cleanup()
    {
        testsupport::signOutLocally();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        m_theme.reset();
    }

    // Values are streamed in the order of the columns, and each one's type must match its column.
    // `Staff` is a builder, hence the explicit QJsonObject conversion in every row.
    void permissionTable_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("hideProfileConfig");
        QTest::addColumn<bool>("navShown");
        QTest::addColumn<bool>("pageRefused");
        QTest::addColumn<bool>("branchButtonShown");
        QTest::addColumn<QStringList>("homeKeys");

        // The order counts, since `homeKeys` is compared as a list: these entries, then
        // "sistem_ayarlari" where it applies, then the staff lists, then the branch group.
        const QStringList entries{
            QStringLiteral("yetkili_bildirimleri"),  QStringLiteral("oturum_loglari"),
            QStringLiteral("yetki_loglari"),         QStringLiteral("rfid_kart_bosalt"),
            QStringLiteral("rfid_kart_hareketleri"), QStringLiteral("cikti_tasarimlari"),
            QStringLiteral("yazici_ayarlari")};
        // A group key is followed by its children as "group/child", here "yetkililer" and then
        // "yetkililer/adminler" and so on. permissionTable() relies on the slash to tell children
        // from groups.
        QStringList staffLists{QStringLiteral("yetkililer")};
        for (const char *list : {"adminler", "personeller", "antrenorler", "kasiyerler",
                                 "panel_yetkilileri", "api_kullanicilari"})
            staffLists.append(QStringLiteral("yetkililer/") + QLatin1String(list));
        const QStringList branches{QStringLiteral("ayarlar"),
                                   QStringLiteral("ayarlar/sube_ayarlari")};

        // Sixteen keys are expected: 7 entries, 7 for the staff group with its lists, and 2 for
        // the branch group.
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << false << true << false << true
                                 << entries + staffLists + branches;
        // The flag removes just the "ayarlar" group from the home page; the navigation entry and
        // the all-operations branch button stay visible.
        QTest::newRow("manager, profile settings hidden")
            << QJsonObject(Staff::manager()) << true << true << false << true
            << entries + staffLists;
        QTest::newRow("administrator")
            << QJsonObject(Staff::admin()) << false << true << false << true
            << entries + QStringList{QStringLiteral("sistem_ayarlari")} + staffLists + branches;
        // The button and the page are gated separately: this right shows the button although the
        // page itself is refused.
        QTest::newRow("only branch-branchEdit")
            << QJsonObject(Staff().grant(QStringLiteral("branch-branchEdit"))) << false << false
            << true << true << QStringList();
        // The page opens but is empty. Not even "yetkililer" is expected, so a group without a
        // visible child must disappear as well.
        QTest::newRow("only brinvale-home")
            << QJsonObject(Staff().grant(QStringLiteral("brinvale-home"))) << false << true << false
            << false << QStringList();
        QTest::newRow("brinvale-home and branch-full")
            << QJsonObject(Staff()
                               .grant(QStringLiteral("brinvale-home"))
                               .grant(QStringLiteral("branch-full")))
            << false << true << false << true << branches;
        // One visible child is enough to bring its group along, so two keys are expected for one
        // list right.
        QTest::newRow("brinvale-home and personelListesi: no panel users")
            << QJsonObject(Staff()
                               .grant(QStringLiteral("brinvale-home"))
                               .grant(QStringLiteral("brinvale-personelListesi")))
            << false << true << false << false
            << QStringList{QStringLiteral("yetkililer"), QStringLiteral("yetkililer/personeller")};
        QTest::newRow("brinvale-home and the log keys")
            << QJsonObject(Staff()
                               .grant(QStringLiteral("brinvale-home"))
                               .grant(QStringLiteral("brinvale-oturumLoglari"))
                               .grant(QStringLiteral("brinvale-showAuthLog")))
            << false << true << false << false
            << QStringList{QStringLiteral("oturum_loglari"), QStringLiteral("yetki_loglari")};
        QTest::newRow("brinvale-home and the design editor's key")
            << QJsonObject(Staff()
                               .grant(QStringLiteral("brinvale-home"))
                               .grant(QStringLiteral("brinvale-ciktiTasarimDuzenle")))
            << false << true << false << false << QStringList{QStringLiteral("cikti_tasarimlari")};
        QTest::newRow("brinvale-home and yaziciAyarlari")
            << QJsonObject(Staff()
                               .grant(QStringLiteral("brinvale-home"))
                               .grant(QStringLiteral("brinvale-yaziciAyarlari")))
            << false << true << false << false << QStringList{QStringLiteral("yazici_ayarlari")};
        // Opens the home page without a separate "brinvale-home" grant, yet covers neither the
        // branch settings nor "sistem_ayarlari".
        QTest::newRow("brinvale-full")
            << QJsonObject(Staff().grant(QStringLiteral("brinvale-full"))) << false << true << false
            << false << entries + staffLists;
        QTest::newRow("nothing granted")
            << QJsonObject(Staff()) << false << false << true << false << QStringList();
    }
    void permissionTable()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, hideProfileConfig);
        QFETCH(bool, navShown);
        QFETCH(bool, pageRefused);
        QFETCH(bool, branchButtonShown);
        QFETCH(QStringList, homeKeys);

        // The sign-in comes before the module and the page are built, so both see this row's user.
        // The flag is set on the object that signInLocally() hands back.
        testsupport::signInLocally(staff).hideProfileConfig = hideProfileConfig;
        BrinvaleModule module;

        // The entry is listed for every user and hidden through isHide(), so the size is 1 even in
        // rows where `navShown` is false.
        const auto nav = module.mainNavButonlari();
        QCOMPARE(nav.size(), 1);
        QCOMPARE(nav.first().key, QStringLiteral("sistem"));
        QCOMPARE(!nav.first().isHide(), navShown);

        const auto buttons = module.tumIslemButtonlari();
        // Also guards the first() calls below, which must not be made on an empty list.
        QVERIFY(!buttons.isEmpty()); // the trigger settings button follows (tst_sistem_ayarlari)
        QCOMPARE(buttons.first().title, QStringLiteral("sube_ayarlari"));
        QCOMPARE(buttons.first().groupKey, QStringLiteral("ayar_sistem"));
        QVERIFY(buttons.first().noAppBar);
        // The own account page is there for everyone.
        const auto named = module.namedRouterList();
        QCOMPARE(named.size(), 1);
        QCOMPARE(named.first().name, QStringLiteral("hesabim"));
        QVERIFY(!named.first().isHide());
        QCOMPARE(!buttons.first().isHide(), branchButtonShown);

        SistemHomePage page;
        auto *frame = page.findChild<shell::CorePage *>();
        QVERIFY(frame);
        QCOMPARE(frame->permissionDenied(), pageRefused);
        // Checked for refused pages too: their rows expect an empty list, so a refused page must
        // not report any visible keys.
        QCOMPARE(page.visibleKeys(), homeKeys);
        if (!pageRefused) {
            // The frame shows exactly the groups the page says are visible.
            QStringList built;
            for (QWidget *item : frame->navigationItems())
                built.append(item->objectName());
            // Keeps the keys without a slash: "yetkililer", "yetkililer/personeller" becomes just
            // "yetkililer". The items' object names must equal these keys, in the same order.
            QStringList groups;
            for (const QString &key : homeKeys)
                if (!key.contains(u'/'))
                    groups.append(key);
            QCOMPARE(built, groups);
        }
    }

    void languageControl_data()
    {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<bool>("offered");
        QTest::newRow("four codes") << QStringList{"tr", "az", "en", "ar"} << true;
        QTest::newRow("one code") << QStringList{"tr"} << false;
    }
    void languageControl()
    {
        QFETCH(QStringList, languages);
        QFETCH(bool, offered);
        AppContext::instance().langList = languages;
        AppContext::instance().appLangCode = QStringLiteral("en");
        BrinvaleModule module;
        const auto items = module.appBarItems(); // barItem points into the list: keep it
        const auto *item = barItem(items, QStringLiteral("lang_change"));
        // With a single language the item is missing from the list altogether, unlike the template
        // item, which stays listed and is hidden.
        QCOMPARE(item != nullptr, offered);
        if (!item)
            return;
        // Built without a parent, so no other widget deletes it and the unique_ptr has to own it.
        std::unique_ptr<QWidget> built(item->builder(nullptr));
        auto *switcher = qobject_cast<brinvale::LanguageSwitcher *>(built.get());
        QVERIFY(switcher);
        QCOMPARE(switcher->codes(), languages);
        QCOMPARE(switcher->currentIndex(), 2); // the current language, "en"
        // A plain QWidget has a far larger default maximum, so this fails unless the width has
        // been capped explicitly.
        QVERIFY(switcher->maximumWidth() <= 75);
    }

    void choosingALanguage()
    {
        AppContext::instance().langList = {QStringLiteral("tr"), QStringLiteral("en"),
                                           QStringLiteral("ar")};
        AppContext::instance().appLangCode = QStringLiteral("tr");
        brinvale::LanguageSwitcher switcher;

        // The argument is a position in `langList`, counted from 0: 2 is "ar". The checks follow
        // without waiting, so the change must be complete when choose() returns.
        switcher.choose(2);
        QCOMPARE(AppContext::instance().translationsLanguage, QStringLiteral("ar"));
        QCOMPARE(AppContext::instance()
                     .preferences()
                     .value(QStringLiteral("selected_language"))
                     .toString(),
                 QStringLiteral("ar"));
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);

        // Going back shows that the direction is also reset for a left-to-right language, not just
        // switched once for "ar".
        switcher.choose(0);
        QCOMPARE(AppContext::instance().translationsLanguage, QStringLiteral("tr"));
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        // The text differs from its key by the capital letter, so a lookup that merely returned
        // the key would fail here.
        QCOMPARE(Lang::txt(QStringLiteral("sistem")), QStringLiteral("Sistem"));
    }

    void templateControl_data()
    {
        QTest::addColumn<bool>("allSeven");
        QTest::newRow("seven templates") << true;
        QTest::newRow("one template") << false;
    }
    void templateControl()
    {
        QFETCH(bool, allSeven);
        // The seven-template row registers nothing itself and depends on what init() has set up.
        // The other row clears the manager first, then registers the first template alone.
        if (!allSeven) {
            tmpl::ThemeManager::reset();
            // Registration is asynchronous; waitFor() runs the event loop until it has finished,
            // so the module is not asked while no template is there yet.
            QCoro::waitFor(
                tmpl::ThemeManager::instance().registerTemplates({tmpl::allTemplates().front()}));
        }
        BrinvaleModule module;
        const auto items = module.appBarItems();
        const auto *item = barItem(items, QStringLiteral("template_change"));
        QVERIFY(item); // always listed; hidden with fewer than two templates
        QCOMPARE(!item->isHide(), allSeven);
        if (!allSeven)
            return;

        // Declared before `built`, so it outlives the switcher: locals are destroyed in reverse
        // order. Applying "standart" gives the tooltip check a known starting point.
        shell::AppNotifiers notifiers;
        notifiers.theme().applyTemplate(QStringLiteral("standart"));
        std::unique_ptr<QWidget> built(item->builder(nullptr));
        auto *switcher = qobject_cast<brinvale::TemplateSwitcher *>(built.get());
        QVERIFY(switcher);
        QCOMPARE(switcher->toolTip(), QStringLiteral("standart"));
        QMenu *menu = switcher->openMenu();
        QStringList names;
        QAction *green = nullptr;
        for (QAction *action : menu->actions()) {
            names.append(action->text());
            if (action->text() == u"green")
                green = action;
        }
        // Compares the order as well as the names, so a reordered template list fails here.
        QCOMPARE(names, (QStringList{"standart", "vexa", "bluered", "blueGrey", "green", "yellow",
                                     "red"}));
        QVERIFY(green);
        green->trigger();
        // The active name is optional, and QCOMPARE needs the same type on both sides, hence the
        // wrapped expected value.
        QCOMPARE(tmpl::ThemeManager::instance().activeTemplateName(),
                 std::optional<QString>(QStringLiteral("green")));
        QCOMPARE(AppContext::instance()
                     .preferences()
                     .value(QStringLiteral("activeTemplateName"))
                     .toString(),
                 QStringLiteral("green"));
        // Closed while the switcher still exists, so no popup stays on screen when `built` is
        // destroyed.
        menu->close();
    }

    void everyPermissionHasALabel()
    {
        BrinvaleModule module;
        QStringList codes;
        for (const CoreAuthModel &auth : module.authorizations()) {
            codes.append(auth.code);
            // A text equal to its key counts as a missing translation; the failure message names
            // that key.
            QVERIFY2(Lang::txt(auth.name) != auth.name, qPrintable(auth.name));
            // The code prefix decides the expected group: codes starting with "st_" belong to
            // `tumu`, all others, such as "home", to `gelismis`.
            const bool legacy = auth.code.startsWith(QLatin1String("st_"));
            QCOMPARE(auth.authGroup,
                     legacy ? CoreAuthModelGroup::tumu : CoreAuthModelGroup::gelismis);
        }
        // An exact count, so adding or removing a permission means changing this number too. Codes
        // are bare here, "home", while the grants above carry the module prefix, "brinvale-home".
        QCOMPARE(codes.size(), 19);
        QCOMPARE(codes.first(), QStringLiteral("home"));
        QVERIFY(codes.contains(QStringLiteral("rfidKartBosalt")));
    }

    void profileButtonsAndWebViews_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("company");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QStringList>("refusedPages");
        const QStringList all{"password", "rfid", "yetki"};
        QTest::newRow("administrator, person")
            << QJsonObject(Staff::admin()) << false << all << QStringList();
        // For a company the "yetki" button goes away but no page is refused: the record affects
        // the buttons, while the pages depend on the signed-in user.
        QTest::newRow("administrator, company") << QJsonObject(Staff::admin()) << true
                                                << QStringList{"password", "rfid"} << QStringList();
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << false
                                 << QStringList{"password", "rfid"}
                                 << QStringList{"useryetki", "useryetkiv1"};
        QTest::newRow("brinvale-full")
            << QJsonObject(Staff().grant(QStringLiteral("brinvale-full"))) << false
            << QStringList{"password", "rfid"} << QStringList{"useryetki", "useryetkiv1"};
        QTest::newRow("only the card key")
            << QJsonObject(Staff().grant(QStringLiteral("brinvale-st_user_rifd_update"))) << false
            << QStringList{"rfid"} << QStringList{"useryetki", "useryetkiv1", "usersifre"};
        // "admindogrula" and "sifreunuttum" are missing from the refused pages here, so both must
        // stay open without any right.
        QTest::newRow("nothing granted")
            << QJsonObject(Staff()) << false << QStringList()
            << QStringList{"useryetki", "useryetkiv1", "userrfid", "usersifre"};
    }
    void profileButtonsAndWebViews()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, company);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, refusedPages);
        testsupport::signInLocally(staff);
        BrinvaleModule module;
        // Stands for the profile being viewed, not the signed-in user. It is passed to the
        // buttons' isHide(), whereas the routers' isHide() takes no record.
        const ServerRecord member(QStringLiteral("_User"),
                                  QJsonObject{{QStringLiteral("objectId"), QStringLiteral("m1")},
                                              {QStringLiteral("isCompany"), company}});
        QStringList shown;
        for (const auto &button : module.aboneProfilButtonlari())
            if (!button.isHide(member))
                shown.append(button.key);
        QCOMPARE(shown, buttons);

        // Every router is listed for every user and refusal shows in isHide() alone. `refused`
        // keeps the module's order, so each row must name its pages in that order.
        QStringList pages, refused;
        for (const auto &router : module.webViewRouters()) {
            pages.append(router.page);
            if (router.isHide())
                refused.append(router.page);
        }
        QCOMPARE(pages, (QStringList{"useryetki", "useryetkiv1", "userrfid", "usersifre",
                                     "admindogrula", "sifreunuttum"}));
        QCOMPARE(refused, refusedPages);
    }
};

// Supplies main() with the application object the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestBrinvaleContributions)
#include "tst_brinvale_contributions.moc"
