// What the dietitian module registers and who sees it: the 17 permission keys with their
// labels, the dietitian role with its branch page, the navigation entry, the twelve buttons
// and routes by permission (only the measurement reports, only the home, nobody signed in,
// managers and the whole module), the two member-profile buttons, and the home menu with the
// settings group shown only to accounts that show their profile settings.
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "module/diyetisyen/diyetisyen_module.h"
#include "module/diyetisyen/view/page/diyetisyen_home_page.h"
#include "module/diyetisyen/view/page/diyetisyen_role_fix.h"
#include "support/module_registration.h"
#include "support/signed_in_app.h"
#include "widget/theme_fixture.h"

#include <QTest>

using namespace core;
using diyetisyen::DiyetisyenHomePage;
using diyetisyen::DiyetisyenModule;
using testsupport::Staff;

namespace {

// Builds a fresh module for each test and hands it to the module manager, then compares the lists
// it contributes with the expected keys below. Some tests read those lists unfiltered; the others
// sign a staff record in first and keep only what is not hidden. Sign-in state is shared by the
// whole process, so it is set before visibility is read and dropped again after each test.
// Comparisons are by order as well as content, so moving an entry in the module means moving it
// here too.
const QStringList kCodes{"home",
                         "homeContent",
                         "profilOlcum",
                         "olcumEkle",
                         "olcumGuncelle",
                         "olcumSil",
                         "olcumZamaniGelenler",
                         "sonAlinanOlcumler",
                         "profilBeslenmePlan",
                         "profilPlanDuzenle",
                         "beslenmePlanRaporlari",
                         "olcumRaporlari",
                         "besinPorsiyonDuzenle",
                         "besinOgunDuzenle",
                         "besinKategorileriDuzenle",
                         "besinDuzenle",
                         "beslenmeBlogDuzenle"};

// Serves as both the expected route names and, once translated, the expected button titles, so
// routes and buttons have to be contributed in the same order.
const QStringList kPages{
    "besin_blog",        "beslenme_kategorileri", "beslenme_ogunler", "beslenme_porsiyonlar",
    "beslenme_besinler", "verilen_planlar",       "plani_bitenler",   "hic_plan_almamislar",
    "aktif_planlar",     "olcum_zamani_gelenler", "alinan_olcumler",  "hic_olcum_almamislar"};
const QStringList kMeasurementReports{"olcum_zamani_gelenler", "alinan_olcumler",
                                      "hic_olcum_almamislar"};

// What one signed-in state can see. The defaults, no navigation entry and empty lists, are exactly
// what a signed-out user must get.
struct Seen
{
    bool nav = false;
    QStringList buttons;
    QStringList routes;
    QStringList profile;
};

// Asks each entry whether it is hidden at the moment of the call, so the result belongs to whoever
// is signed in then.
Seen seenBy(const DiyetisyenModule &module)
{
    Seen seen;
    // The last entry would decide if there were several; contributions() checks that there is
    // exactly one.
    for (const auto &nav : module.mainNavButonlari())
        seen.nav = !nav.isHide();
    for (const auto &button : module.tumIslemButtonlari()) {
        if (!button.isHide())
            seen.buttons.append(button.title);
    }
    for (const auto &route : module.namedRouterList()) {
        if (!route.isHide())
            seen.routes.append(route.name);
    }
    // An empty member record is passed, so the expected profile buttons depend on the staff rights
    // alone.
    for (const auto &button : module.aboneProfilButtonlari()) {
        if (!button.isHide(ServerRecord()))
            seen.profile.append(button.key);
    }
    return seen;
}

// Buttons carry translated titles while routes carry keys. Translating the keys lets one expected
// list check both, provided the language is already loaded.
QStringList titlesOf(const QStringList &keys)
{
    QStringList titles;
    for (const QString &key : keys)
        titles.append(Lang::txt(key));
    return titles;
}

} // namespace

// Qt Test calls the private slots by name: a slot ending in _data supplies the rows for its
// namesake, and init() and cleanup() run around every row, not just every function.
class TestDiyetisyenModule : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    // Not owned: the module manager holds the module once init() has appended it.
    DiyetisyenModule *m_module = nullptr;

private slots:
    void init()
    {
        m_theme = std::make_unique<ThemeFixture>();
        Lang::load(QStringLiteral("tr"));
        auto module = std::make_unique<DiyetisyenModule>();
        // The raw pointer is taken before the move, since the unique_ptr is null afterwards.
        m_module = module.get();
        ModuleManager::append(std::move(module));
        // Indexed after the append so that whoSeesWhat() can look up this module's routes by name.
        ModuleManager::buildNamedRoutesIndex();
    }
    // Runs after a failed row too, so one row's staff record cannot leak into the next.
    void cleanup()
    {
        testsupport::signOutLocally();
        m_module = nullptr;
        m_theme.reset();
    }

    void permissionKeysAndRole()
    {
        QStringList codes;
        QStringList labels;
        for (const auto &entry : m_module->authorizations()) {
            codes.append(entry.code);
            labels.append(entry.name);
            QCOMPARE(entry.authGroup, CoreAuthModelGroup::tumu);
            // Plain permissions bring no page of their own, unlike the role checked further down.
            QVERIFY(!entry.getUserAuthPage);
        }
        QCOMPARE(codes, kCodes);
        QCOMPARE(labels.first(), QStringLiteral("rl_home"));
        // Samples that names and codes stay in step: index 14 in kCodes is
        // besinKategorileriDuzenle, and the label there must be its counterpart.
        QCOMPARE(labels.at(14), QStringLiteral("rl_besin_kategorileri_duzenle"));
        QCOMPARE(labels.last(), QStringLiteral("rl_beslenme_blog_duzenle"));
        // A label whose text comes back equal to its key has no translation; the message names
        // that label.
        for (const QString &label : labels)
            QVERIFY2(Lang::txt(label) != label, qPrintable(label));

        const QList<CoreAuthModel> roles = m_module->staffAuthorizations();
        // A failed QCOMPARE returns from the test, so first() is never reached on an empty list.
        QCOMPARE(roles.size(), 1);
        QCOMPARE(roles.first().code, QStringLiteral("isDietician"));
        QCOMPARE(roles.first().name, QStringLiteral("rl_is_dietician"));
        std::unique_ptr<QWidget> page(roles.first().getUserAuthPage(
            nullptr, ServerRecord(QStringLiteral("_User"), {{"objectId", "u1"}}), false));
        // The cast gives null for a missing page as well as for one of another class, so both fail
        // here.
        QVERIFY(qobject_cast<diyetisyen::DiyetisyenRoleFix *>(page.get()));
    }

    // Nobody is signed in here, so the lists are checked whole, hidden entries included, while the
    // settings group itself must stay visible even then.
    void contributions()
    {
        const auto groups = m_module->tumIslemButtonGrubu();
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups.first().key, QStringLiteral("ayar_diyetisyen"));
        QVERIFY(!groups.first().isHide());
        const auto nav = m_module->mainNavButonlari();
        QCOMPARE(nav.size(), 1);
        QCOMPARE(nav.first().key, QStringLiteral("diyetisyen"));
        QVERIFY(nav.first().getNavPage);
        QStringList routes;
        for (const auto &route : m_module->namedRouterList()) {
            routes.append(route.name);
            // The field is optional, so a route that leaves it unset fails just as one set to
            // false does.
            QCOMPARE(route.noAppBar, std::optional<bool>(true));
            QCOMPARE(route.icon, QStringLiteral("list"));
        }
        QCOMPARE(routes, kPages);
        for (const auto &button : m_module->tumIslemButtonlari()) {
            QCOMPARE(button.groupKey, QStringLiteral("ayar_diyetisyen"));
            QVERIFY(button.noAppBar);
        }
        QStringList profile;
        for (const auto &button : m_module->aboneProfilButtonlari())
            profile.append(button.key);
        QCOMPARE(profile, (QStringList{"vucut_olcumleri", "beslenme_planlari"}));
    }

    void whoSeesWhat_data()
    {
        QTest::addColumn<bool>("signedIn");
        // Each cell must have exactly its column's type, hence the explicit QJsonObject around
        // every Staff value.
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("nav");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QStringList>("profile");
        const QStringList both{"vucut_olcumleri", "beslenme_planlari"};
        QTest::newRow("manager") << true << QJsonObject(Staff::manager()) << true << kPages << both;
        QTest::newRow("administrator")
            << true << QJsonObject(Staff::admin()) << true << kPages << both;
        QTest::newRow("whole module")
            << true << QJsonObject(Staff().grant("diyetisyen-full")) << true << kPages << both;
        // One report permission opens three pages, yet the navigation entry stays hidden because
        // it needs the home permission.
        QTest::newRow("only the measurement reports")
            << true << QJsonObject(Staff().grant("diyetisyen-olcumRaporlari")) << false
            << kMeasurementReports << QStringList();
        QTest::newRow("only the home") << true << QJsonObject(Staff().grant("diyetisyen-home"))
                                       << true << QStringList() << QStringList();
        QTest::newRow("only the blog")
            << true << QJsonObject(Staff().grant("diyetisyen-beslenmeBlogDuzenle")) << false
            << QStringList{"besin_blog"} << QStringList();
        QTest::newRow("profile measurements")
            << true << QJsonObject(Staff().grant("diyetisyen-profilOlcum")) << false
            << QStringList() << QStringList{"vucut_olcumleri"};
        // Full rights count only under this module's own prefix.
        QTest::newRow("another module's full")
            << true << QJsonObject(Staff().grant("antreman-full")) << false << QStringList()
            << QStringList();
        QTest::newRow("nobody signed in")
            << false << QJsonObject() << false << QStringList() << QStringList();
    }
    void whoSeesWhat()
    {
        QFETCH(bool, signedIn);
        QFETCH(QJsonObject, staff);
        QFETCH(bool, nav);
        QFETCH(QStringList, pages);
        QFETCH(QStringList, profile);
        if (signedIn)
            testsupport::signInLocally(staff);
        else
            testsupport::signOutLocally();
        const Seen seen = seenBy(*m_module);
        QCOMPARE(seen.nav, nav);
        QCOMPARE(seen.routes, pages);
        // The page keys double as the translation keys of the button titles.
        QCOMPARE(seen.buttons, titlesOf(pages));
        QCOMPARE(seen.profile, profile);
        // A hidden route is no route at all.
        QCOMPARE(ModuleManager::getNamedPage(QStringLiteral("besin_blog")).has_value(),
                 pages.contains(QStringLiteral("besin_blog")));
    }

    void homeMenu_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("hideProfileConfig");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("entries");
        const QStringList reports{"olcum_zamani_gelenler", "alinan_olcumler",
                                  "hic_olcum_almamislar",  "verilen_planlar",
                                  "plani_bitenler",        "hic_plan_almamislar",
                                  "aktif_planlar"};
        const QStringList settings{"besin_blog", "beslenme_kategorileri", "beslenme_ogunler",
                                   "beslenme_porsiyonlar", "beslenme_besinler"};
        // The menu lists the seven reports before the five settings pages, unlike kPages, which
        // starts with the settings.
        QTest::newRow("manager, settings shown")
            << QJsonObject(Staff::manager()) << false << QStringList{"olcum", "beslenme", "ayarlar"}
            << reports + settings;
        // The account flag outranks rights: even a manager loses the third group and its five
        // entries, leaving seven.
        QTest::newRow("manager, settings hidden")
            << QJsonObject(Staff::manager()) << true << QStringList{"olcum", "beslenme"} << reports;
        QTest::newRow("only the blog")
            << QJsonObject(Staff().grant("diyetisyen-beslenmeBlogDuzenle")) << false
            << QStringList{"olcum", "beslenme", "ayarlar"} << QStringList{"besin_blog"};
        // Groups do not depend on page rights: all three remain although none has an entry to
        // show.
        QTest::newRow("only the home")
            << QJsonObject(Staff().grant("diyetisyen-home")) << false
            << QStringList{"olcum", "beslenme", "ayarlar"} << QStringList();
    }
    void homeMenu()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, hideProfileConfig);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, entries);
        testsupport::signInLocally(staff);
        // Follows the sign-in because it writes through the current account, and precedes the page
        // so that the menu is built with the flag set.
        AppContext::instance().currentAccount->hideProfileConfig = hideProfileConfig;
        // The stub returns a bare widget for any key, so no real page is needed.
        DiyetisyenHomePage home([](const QString &) { return new QWidget; });
        QStringList shownGroups;
        QStringList shownEntries;
        for (const auto &group : home.visibleMenu()) {
            shownGroups.append(group.first);
            // Appending a list joins its items, so the entries of all groups end up in one flat
            // sequence.
            shownEntries.append(group.second);
        }
        QCOMPARE(shownGroups, groups);
        QCOMPARE(shownEntries, entries);
        // One item per visible group, empty groups included: the home-only row still expects
        // three.
        const QList<QWidget *> items = home.navigationItems(&home);
        QCOMPARE(items.size(), groups.size());
        // A child deleted before its parent leaves the parent's list, so the items are not deleted
        // again with the page.
        qDeleteAll(items);
    }
};

// The moc output is included below because the Q_OBJECT class is declared in this source file, not
// in a header.
QTEST_MAIN(TestDiyetisyenModule)
#include "tst_diyetisyen_module.moc"
