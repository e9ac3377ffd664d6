// The entry-control home page: its menu and its dashboard for each kind of user, the group of
// turnstile parameters that starts closed, and how each entry opens its page (a report with its
// own app bar and no title, the statistics and the turnstile pages under the frame's titled bar).
#include "app/app_assembly.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/geciskontrol/view/page/gecis_kontrol_home_page.h"
#include "page/page_shell.h"
#include "shell/core_page.h"
#include "support/signed_in_app.h"
#include "widget/button/page_nav_button.h"
#include "widget/display/shrink_label.h"
#include "widget/theme_fixture.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace core;
using geciskontrol::GecisKontrolHomePage;
using testsupport::Staff;

namespace {

// In menu order: the row for "turnikeGecisleri" alone expects exactly this list, and QCOMPARE on a
// QStringList also checks order.
const QStringList kReports{"tum_gecisler", "devamsizliklar", "basarisiz_gecis_denemeleri",
                           "mesleklerden_gecisler", "gruplardan_gecisler"};
// The ten top-level entries in the order navigationItems returns them. The group "parametreler"
// counts as one entry, so its own pages, such as "yeni_turnike", are not listed here.
const QStringList kAllEntries =
    kReports + QStringList{"personel_gecisleri", "gecis_engellemesi_olanlar", "gun_istatistigi",
                           "turnike_ayarlari", "parametreler"};

// The dashboard's stand-in.
QWidget *fakeDashboard(BranchSelectorKey)
{
    // The object name is what menuAndBodyPerUser looks for to tell the dashboard from the
    // "noAuthContent" body.
    auto *body = new QLabel(QStringLiteral("dashboard"));
    body->setObjectName(QStringLiteral("fakeDashboard"));
    return body;
}

shell::CorePage *frameOf(GecisKontrolHomePage *page)
{
    // Gives null when the page has no frame; menuAndBodyPerUser checks for that before it calls
    // visibleEntries, which uses the result unchecked.
    return page->findChild<shell::CorePage *>();
}

// Asks each entry's permission predicate instead of isVisible(), which would be false for every
// entry here because menuAndBodyPerUser never shows the page.
QStringList visibleEntries(GecisKontrolHomePage *page)
{
    QStringList shown;
    for (QWidget *item : frameOf(page)->navigationItems()) {
        auto *navItem = qobject_cast<shell::CorePageNavItem *>(item);
        if (navItem && !navItem->hiddenByPredicate())
            shown.append(item->objectName());
    }
    return shown;
}

// Adds the module prefix to each key, so "homeContent" is granted as "geciskontrol-homeContent".
// Each result of grant is assigned back so that the grants add up.
Staff grants(const QStringList &keys)
{
    Staff staff;
    for (const QString &key : keys)
        staff = staff.grant(QStringLiteral("geciskontrol-") + key);
    return staff;
}

} // namespace

// Each test signs a user in first and then builds the page through newPage. One test reads the
// menu and body without showing anything; the other puts the page in a real window and clicks
// through the navigator.
class TestGecisKontrolHomePage : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    // The pages the menu asked for: key and whether it brings its own app bar.
    QList<std::pair<QString, bool>> m_opened;

    // The page comes back without a parent: one test holds it in a unique_ptr, the other hands it
    // to a Navigator. The opener lambda captures this test object and notes each request in
    // m_opened before it returns a plain label as the opened page.
    GecisKontrolHomePage *newPage()
    {
        return new GecisKontrolHomePage(&fakeDashboard, [this](const QString &key, bool ownAppBar) {
            m_opened.append({key, ownAppBar});
            auto *page = new QLabel(key);
            page->setObjectName(QStringLiteral("openedPage"));
            return page;
        });
    }

private slots:
    void init()
    {
        m_theme = std::make_unique<ThemeFixture>();
        app::installShell();
        Lang::load(QStringLiteral("tr"));
        // Qt Test runs init before every data row on the same object, so requests left by the row
        // before would break the exact comparison of m_opened.
        m_opened.clear();
    }
    void cleanup()
    {
        testsupport::signOutLocally();
        m_theme.reset();
    }

    // Each row gives a user, the entries that user should see and whether the body is the
    // dashboard. A missing dashboard means the no-permission body.
    void menuAndBodyPerUser_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("dashboard");
        QTest::newRow("administrator") << QJsonObject(Staff::admin()) << kAllEntries << true;
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << kAllEntries << true;
        QTest::newRow("whole-module grant")
            << QJsonObject(Staff().grant(QStringLiteral("geciskontrol-full"))) << kAllEntries
            << true;
        QTest::newRow("turnikeGecisleri only")
            << QJsonObject(grants({"turnikeGecisleri"})) << kReports << false;
        // "homeContent" opens only the dashboard and "gecisEngelemeleri" only its report, so this
        // row shows that menu and body are decided separately.
        QTest::newRow("homeContent and gecisEngelemeleri")
            << QJsonObject(grants({"homeContent", "gecisEngelemeleri"}))
            << QStringList{"gecis_engellemesi_olanlar"} << true;
        QTest::newRow("statistics, settings and staff passes")
            << QJsonObject(grants({"gecisGunIst", "turnikeAyarGuncelle", "personelGecisler"}))
            << QStringList{"personel_gecisleri", "gun_istatistigi", "turnike_ayarlari"} << false;
        QTest::newRow("the parameters key, held though not declared")
            << QJsonObject(grants({"turnikeVeKiosklar"})) << QStringList{"parametreler"} << false;
        QTest::newRow("another module's grant")
            << QJsonObject(Staff().grant(QStringLiteral("finans-full"))) << QStringList() << false;
    }
    void menuAndBodyPerUser()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(QStringList, entries);
        QFETCH(bool, dashboard);
        testsupport::signInLocally(staff);
        std::unique_ptr<GecisKontrolHomePage> page(newPage());
        shell::CorePage *frame = frameOf(page.get());
        QVERIFY(frame);
        QCOMPARE(frame->args().moduleName, QStringLiteral("geciskontrol"));
        QCOMPARE(frame->args().pageKey, QStringLiteral("home"));
        QCOMPARE(frame->args().title, Lang::txt(QStringLiteral("geciskontrol")));
        // Holds for every row, even for a user with only another module's grant: the frame itself
        // is not refused, only its entries and its body change.
        QVERIFY(!frame->permissionDenied());
        QStringList keys;
        for (QWidget *item : frame->navigationItems())
            keys.append(item->objectName());
        // All ten entries are built for every user and permissions only hide them. With
        // "homeContent" and "gecisEngelemeleri", keys still has ten names while visibleEntries
        // returns one.
        QCOMPARE(keys, kAllEntries);
        QCOMPARE(visibleEntries(page.get()), entries);
        QWidget *body = frame->body();
        QCOMPARE(body->objectName() == u"fakeDashboard", dashboard);
        QCOMPARE(body->objectName() == u"noAuthContent", !dashboard);
        QCOMPARE(page->currentBody(), body);

        // The two secondary buttons and the closed group of parameters.
        for (const char *key : {"tum_gecisler", "turnike_ayarlari"})
            QVERIFY(page->findChild<widget::SPageNavButtonSecondary *>(QLatin1String(key)));
        auto *group = page->findChild<shell::AccordionMenu *>(QStringLiteral("parametreler"));
        QVERIFY(group);
        QVERIFY(!group->isOpen());
    }

    void entriesOpenTheirPages_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("ownAppBar");
        QTest::newRow("all passes: own app bar") << "tum_gecisler" << true;
        QTest::newRow("members with a pass block: own app bar")
            << "gecis_engellemesi_olanlar" << true;
        QTest::newRow("day statistics") << "gun_istatistigi" << false;
        QTest::newRow("turnstile settings") << "turnike_ayarlari" << false;
        QTest::newRow("new turnstile, in the group") << "yeni_turnike" << false;
        QTest::newRow("turnstile list, in the group") << "turnike_sistem_duzenleme" << false;
    }
    void entriesOpenTheirPages()
    {
        QFETCH(QString, entry);
        QFETCH(bool, ownAppBar);
        testsupport::signInLocally(Staff::admin());

        // The window lives on the stack and owns the navigator through its layout, so page and
        // navigator go with it when the test returns.
        QWidget window;
        window.resize(1366, 768);
        auto *layout = new QHBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *page = newPage();
        auto *navigator = new Navigator(page);
        layout->addWidget(navigator);
        // The root navigator and the main context are set statically and point at objects of this
        // test, so both are set back to null at the end, before the window is destroyed.
        Navigator::setRoot(navigator);
        Manager::setMainContext(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        auto *group = page->findChild<shell::AccordionMenu *>(QStringLiteral("parametreler"));
        // Finds a top-level entry by its object name. For "yeni_turnike" and
        // "turnike_sistem_duzenleme" this may give null, and the search goes on inside the group.
        QWidget *button = page->findChild<widget::PageNavButtonBase *>(entry);
        if (!button) {
            // An entry of the group: open the group, then tap the entry with that label.
            QTest::mouseClick(group->heading(), Qt::LeftButton);
            QTRY_VERIFY(group->isOpen());
            // The group's items are told apart by their translated label, so the language loaded
            // in init has to match the one the page was built with.
            for (QWidget *item : group->itemButtons()) {
                if (static_cast<widget::PageNavButtonBase *>(item)->label()->text() ==
                    Lang::txt(entry))
                    button = item;
            }
        }
        QVERIFY2(button, qPrintable(entry));
        // An entry of the group may need a moment to appear after the heading is clicked, and the
        // click should reach a visible button.
        QTRY_VERIFY(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(navigator->depth(), 2);
        // Exactly one request, with the right key and flag: a click on "tum_gecisler" must leave
        // {"tum_gecisler", true} and nothing else.
        QCOMPARE(m_opened, (QList<std::pair<QString, bool>>{{entry, ownAppBar}}));
        auto *shell = qobject_cast<PageShell *>(navigator->topPage());
        QVERIFY(shell);
        // With its own app bar the shell has none, so the two sides are both true; for
        // "gun_istatistigi" both are false and the back button carries the entry's translated
        // title.
        QCOMPARE(shell->appBar() == nullptr, ownAppBar);
        if (!ownAppBar)
            QCOMPARE(shell->appBar()->backButton()->text(), Lang::txt(entry));
        QVERIFY(navigator->pop(QVariant()));
        QTRY_COMPARE(navigator->depth(), 1);
        Navigator::setRoot(nullptr);
        Manager::setMainContext(nullptr);
    }
};

QTEST_MAIN(TestGecisKontrolHomePage)
#include "tst_gecis_kontrol_home_page.moc"
