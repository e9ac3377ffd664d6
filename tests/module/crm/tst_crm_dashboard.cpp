// The CRM home against the stand-in inside the branch frame: the dashboard's figures of the
// seeded club (tasks due yesterday, today and tomorrow by the calendar, leads in the club,
// long-running leads, revenue, this month's leads), the category bar, the representative choice
// that waits for the refresh, and the home page's frame with its menu and the dashboard. With
// STRAVON_RENDER_DIR set it writes the screens of the home page and of the distribution and
// revenue pages.

#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/crm/view/page/crm_dashboard.h"
#include "module/crm/view/page/home_pages.h"
#include "module/crm/view/page/lead/lead_ciro_page.h"
#include "module/crm/view/page/lead/lead_dagit.h"
#include "shell/app_root.h"
#include "support/day_boundary.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/test_app.h"
#include "widget/branch/branch_notifier.h"
#include "widget/branch/branch_selector_widget.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace testsupport;

namespace {

// The id is plain ASCII and goes in as Latin-1. The name carries Turkish letters such as ı and ş,
// so it has to be decoded as UTF-8 or the label would be garbled.
core::ServerRecord branchRecord(const char *id, const char *name)
{
    return core::ServerRecord(QStringLiteral("Sube"),
                              QJsonObject{{QStringLiteral("objectId"), QLatin1String(id)},
                                          {QStringLiteral("branchName"), QString::fromUtf8(name)}});
}

QString labelText(QWidget *root, const QString &name)
{
    auto *label = root->findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

} // namespace

class TestCrmDashboard : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;
    std::unique_ptr<shell::AppNotifiers> m_notifiers;

    // The frame is looked up once, without waiting: if it does not exist yet the result is false
    // at once. Only its move to the Body state is polled, for up to 15 seconds.
    static bool waitForBody(QWidget &content)
    {
        auto *frame = content.findChild<widget::BranchSelectorWidget *>();
        return frame &&
               QTest::qWaitFor(
                   [frame] { return frame->state() == widget::BranchSelectorWidget::State::Body; },
                   15000);
    }

private slots:
    void initTestCase()
    {
        // The seed's calls are due relative to the day the server starts; the counts are read
        // on that same day.
        testsupport::stayClearOfMidnight();
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void init()
    {
        // The app borrows the server through a raw pointer; m_standin keeps ownership, so
        // resetting the app in cleanup leaves the server running for the next test.
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .sharedServer = m_standin.get()},
                             {.language = {}}));
        auto &c = core::AppContext::instance();
        // The context is a singleton and init runs before each test, so without the clear every
        // further test would add another branch module to the list.
        c.extraModule.clear();
        c.extraModule.push_back(app::runOptions().createBranchModule());
        app::installShell();
        m_notifiers = std::make_unique<shell::AppNotifiers>();
        widget::BranchNotifier *branches = branch::branchNotifier();
        QVERIFY(branches);
        branches->setTesisler({branchRecord("subeMerkez", "Kadıköy Merkez Şube"),
                               branchRecord("subeAtashr", "Ataşehir Şube")});
        // No branch is chosen in advance; the two records above are only on offer.
        branches->presetTesis(std::nullopt);
    }
    // Torn down in the reverse of init's order: the notifiers go before the app they were made
    // under.
    void cleanup()
    {
        m_notifiers.reset();
        m_app.reset();
    }

    void seededFigures()
    {
        crm::CrmHomePageContent content{core::BranchSelectorKey()};
        content.resize(1366, 900);
        content.show();
        QVERIFY(waitForBody(content));
        // Overdue: yesterday's call and January's; today 23:59 and tomorrow 09:00 by the calendar.
        QCOMPARE(labelText(&content, "crmSummary_overdue"), QStringLiteral("2"));
        QCOMPARE(labelText(&content, "crmSummary_today"), QStringLiteral("1"));
        QCOMPARE(labelText(&content, "crmSummary_tomorrow"), QStringLiteral("1"));
        QCOMPARE(labelText(&content, "crmSummary_facility"), QStringLiteral("2"));
        // The text is compared as displayed, in Turkish notation: a dot groups the thousands and a
        // comma starts the decimals, so 18000 reads 18.000,00.
        QCOMPARE(labelText(&content, "crmRevenue_toplam_ciro"), QStringLiteral("18.000,00"));
        // Also guards the first() call further down, since a failed QVERIFY leaves the test before
        // an empty list is read.
        QVERIFY(!content.representatives().isEmpty());
        QVERIFY(content.findChild<QWidget *>("crmLeadPie"));

        content.setCategory(QStringLiteral("facility"));
        QCOMPARE(content.category(), QStringLiteral("facility"));
        // The label is looked up straight after the call, with no turn of the event loop, so
        // setCategory has to build the delayed view before it returns.
        content.setCategory(QStringLiteral("delayed"));
        QVERIFY(content.findChild<QLabel *>("crmDelayedDays"));

        // A representative choice waits for the refresh, which sends it.
        const int before = m_standin->requestCount(QStringLiteral("crm/dashboard"));
        content.selectRepresentative(content.representatives().first());
        QCOMPARE(m_standin->requestCount(QStringLiteral("crm/dashboard")), before);
        content.findChild<QPushButton *>("crmDashboardRefresh")->click();
        // The server is shared between tests, so its count is read relative to the value taken
        // before the choice. The match is exact: from 4 it must reach 5, and two requests for one
        // click would not pass.
        QTRY_COMPARE_WITH_TIMEOUT(m_standin->requestCount(QStringLiteral("crm/dashboard")),
                                  before + 1, 15000);
        // The choice must still be held once the refresh was sent and the frame shows its body.
        QVERIFY(waitForBody(content));
        QVERIFY(content.selectedRepresentative().has_value());
    }

    // The content arrives some time after show(), so it is polled for by type; the menu entries
    // are looked up only once it exists.
    void homePageFrame()
    {
        crm::CrmHomePage page;
        page.resize(1366, 768);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(page.findChild<crm::CrmHomePageContent *>(), 15000);
        QVERIFY(page.findChild<QWidget *>("crmMenu_lead_yonetimi"));
        QVERIFY(page.findChild<QWidget *>("crmMenu_rapor_olusturucu"));
    }

    void screens()
    {
        const QString renders = testsupport::renderDir();
        if (renders.isEmpty())
            QSKIP("STRAVON_RENDER_DIR is not set");
        // Two languages, two sizes and two pages give eight pictures. The language scope opens
        // before the pages are built, so their texts are made under it.
        for (const QString &language : {QStringLiteral("tr"), QStringLiteral("ar")}) {
            LanguageScope scope(language);
            for (const QSize size : {QSize(1366, 768), QSize(700, 900)}) {
                // For the first round this gives 1366x768-tr.png, so the home page lands in
                // crm-home-1366x768-tr.png and no round overwrites another.
                const QString suffix = QStringLiteral("%1x%2-%3.png")
                                           .arg(size.width())
                                           .arg(size.height())
                                           .arg(language);
                crm::CrmHomePage page;
                page.resize(size);
                page.show();
                QTRY_VERIFY_WITH_TIMEOUT(page.findChild<crm::CrmHomePageContent *>(), 15000);
                QVERIFY(waitForBody(*page.findChild<crm::CrmHomePageContent *>()));
                // Pending layout and paint events are handled first, so that the grab shows the
                // loaded page.
                QApplication::processEvents();
                page.grab().save(renders + QStringLiteral("/crm-home-") + suffix);

                crm::LeadCiroPage ciro(core::ServerRecord(
                    QStringLiteral("CrmLead"), QJsonObject{{"objectId", "crmLeadKazanildi"},
                                                           {"status", "won"},
                                                           {"isActive", true}}));
                ciro.resize(size);
                ciro.show();
                // This page has no branch frame to wait for here; its own loading flag tells when
                // it can be pictured.
                QTRY_VERIFY_WITH_TIMEOUT(!ciro.isLoading(), 15000);
                QApplication::processEvents();
                ciro.grab().save(renders + QStringLiteral("/crm-ciro-") + suffix);
            }
        }
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output must be included after it; without
// that the build lacks the class's meta-object.
QTEST_MAIN(TestCrmDashboard)
#include "tst_crm_dashboard.moc"
