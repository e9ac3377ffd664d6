// The dietitian's seven reports against the stand-in: the plan status by the row's flags, the
// query each report sends (the first dated query covering today, "duration" always 30, one
// branch or a JSON list of them), who may open which family, a row opening its member and its
// plan (closing the plan refreshes the report), and the rows exported to xlsx and printed. With
// STRAVON_RENDER_DIR set two reports are written as PNG files at 1366×768 and 700×900, and in
// Arabic.
#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/diyetisyen/view/page/beslenme_plan_detay.h"
#include "module/diyetisyen/view/report/diyetisyen_raporlari.h"
#include "page/manager.h"
#include "report/export/downloads_folder.h"
#include "report/export/report_export.h"
#include "report/notifier/report_notifier.h"
#include "support/await_within.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/test_app.h"
#include "widget/branch/branch_notifier.h"
#include "widget/print/document_printer.h"

#include <QDir>
#include <QLabel>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace std::chrono_literals;

using namespace diyetisyen;
using core::Lang;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

// In milliseconds. It is a ceiling and not a delay: the waiting macros return as soon as their
// condition holds. The export test passes the same number on as std::chrono::milliseconds.
constexpr int kLimit = 20000;

// The record holds nothing but an id and a name. The name is read as UTF-8 because the branch
// names carry Turkish letters, while the ids are plain ASCII and fit Latin-1.
core::ServerRecord branchRecord(const char *id, const char *name)
{
    return core::ServerRecord(QStringLiteral("Sube"),
                              QJsonObject{{QStringLiteral("objectId"), QLatin1String(id)},
                                          {QStringLiteral("branchName"), QString::fromUtf8(name)}});
}

// The reference leads into the page's own report page, so it must not be used once the page is
// gone.
report::ReportNotifier &engineOf(DiyetisyenRaporPage *page)
{
    return page->reportPage()->engine();
}

// Both halves are needed: "not loading" alone could also hold before the first query has gone out,
// and a test would then read an empty report. A refresh of the same page cannot be told from the
// first load here; tests that need that compare sentQueries() themselves.
bool loaded(DiyetisyenRaporPage *page)
{
    return page->sentQueries() > 0 && !engineOf(page).loading;
}

} // namespace

// The server is started once for the whole class and declared first, so it is destroyed last,
// after the app and the window that talk to it. Sign-in, window and navigator are made anew for
// each test by init() and taken down by cleanup().
class TestDiyetisyenRaporlari : public QObject
{
    Q_OBJECT

    StandinFixture m_server;
    TestApp m_app;
    std::unique_ptr<QWidget> m_window;
    // The window owns it through its layout. The pointer is valid from init() until the window is
    // reset in cleanup().
    core::Navigator *m_navigator = nullptr;
    // The reports are given a pointer to this one object, which lives through all tests. What a
    // test leaves in it is overwritten by the two branches set in init().
    widget::BranchNotifier m_branches;

    // Adding the page to the layout makes it a child of the window, so cleanup() deletes it and no
    // test has to. The same pointer is returned, which lets a test construct and show a page in
    // one expression.
    DiyetisyenRaporPage *show(DiyetisyenRaporPage *page)
    {
        m_window->layout()->addWidget(page);
        page->show();
        return page;
    }
    // The first branch of the list also becomes the selected one, and an empty list clears the
    // selection. After init() the list holds two branches and subeMerkez is selected, which the
    // query checks rely on.
    void useBranches(QList<core::ServerRecord> branches)
    {
        m_branches.setTesisler(branches);
        m_branches.setTesis(branches.isEmpty()
                                ? std::nullopt
                                : std::optional<core::ServerRecord>(branches.first()));
    }

private slots:
    // When the server does not start, Qt Test runs none of the test functions, and the failure
    // carries the server's own error text.
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.errorString())); }
    void init()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .sharedServer = &m_server}));
        m_window = std::make_unique<QWidget>();
        m_window->resize(1366, 768);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_navigator = new core::Navigator(new QLabel(QStringLiteral("home")));
        layout->addWidget(m_navigator);
        // This root and the main context below are static state that points into this test's
        // window, so cleanup() has to clear both before the window is destroyed.
        core::Navigator::setRoot(m_navigator);
        core::Manager::setMainContext(m_window.get());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        useBranches({branchRecord("subeMerkez", "Kadıköy Merkez Şube"),
                     branchRecord("subeAtashr", "Ataşehir Şube")});
    }
    // Runs after a failed test too. The static pointers are cleared first, then the window goes
    // with all its pages, and the app goes last, so the pages are destroyed while the app they
    // were opened under still exists.
    void cleanup()
    {
        // The seams are static, and the export test points them at temporary folders that are gone
        // by now.
        report::ReportOutputSeams::reset();
        core::Navigator::setRoot(nullptr);
        core::Manager::setMainContext(nullptr);
        m_window.reset();
        m_app.reset();
    }

    // An expected QColor() is an invalid colour and stands for a status that sets no colour of its
    // own.
    void planStatus_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QColor>("color");
        const QColor red(0xf4, 0x43, 0x36);
        // With both flags set the cancellation wins, so "remove" has to be looked at before
        // "isComplated".
        QTest::newRow("cancelled and completed")
            << QJsonObject{{"remove", true}, {"isComplated", true}} << "iptal" << red;
        // Completion goes before activity: isActive is false here, yet the key is not "pasif".
        QTest::newRow("completed") << QJsonObject{{"isComplated", true}, {"isActive", false}}
                                   << "tamamlandi" << QColor(0x4c, 0xaf, 0x50);
        // A missing isActive counts as active; it takes an explicit false, as in the next row, to
        // give "pasif".
        QTest::newRow("no flags") << QJsonObject{} << "aktif" << QColor();
        QTest::newRow("not active") << QJsonObject{{"isActive", false}} << "pasif" << QColor();
        QTest::newRow("flags false, active missing")
            << QJsonObject{{"remove", false}, {"isComplated", false}} << "aktif" << QColor();
    }
    void planStatus()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QString, key);
        QFETCH(QColor, color);
        const PlanDurumu status = planDurumu(row);
        QCOMPARE(status.key, key);
        QCOMPARE(status.color, color);
    }

    // Two kinds of query are told apart here: the dated reports send startDate and expiryDate
    // without "duration", and the due report sends "duration" without dates. The branch also takes
    // two forms, a JSON list as text or a bare id.
    void firstQueries()
    {
        const QDate today = QDate::currentDate();
        auto *given = show(new VerilenPlanlar(&m_branches));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(given), kLimit);
        const QJsonObject sent = given->lastQuery();
        // The range covers the whole local day: for 1 June 2026 it runs from
        // 2026-06-01T00:00:00.000 to 2026-06-01T23:59:59.000.
        QCOMPARE(sent["startDate"].toString(),
                 today.toString("yyyy-MM-dd") + QStringLiteral("T00:00:00.000"));
        QCOMPARE(sent["expiryDate"].toString(),
                 today.toString("yyyy-MM-dd") + QStringLiteral("T23:59:59.000"));
        QCOMPARE(sent["limit"].toInt(), 30);
        QCOMPARE(sent["skip"].toInt(), 0);
        // Two branches are in the list, so the field is a string that holds a JSON array.
        QVERIFY(sent["branch"].toString().startsWith(u'['));
        QVERIFY(!sent.contains("duration"));
        // Plans given today: the stand-in's seeded plans were made when it was seeded.
        QVERIFY(engineOf(given).totalCount > 0);

        auto *due = show(new OlcumZamaniGelenler(&m_branches));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(due), kLimit);
        QCOMPARE(due->lastQuery()["duration"].toInt(), 30);
        QVERIFY(!due->lastQuery().contains("startDate") &&
                !due->lastQuery().contains("expiryDate"));
        QVERIFY(engineOf(due).totalCount > 0);

        auto *never = show(new HicPlanAlmamislar(&m_branches));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(never), kLimit);
        // The same two branches are in the list, but this report sends the selected one alone, as
        // a bare id.
        QCOMPARE(never->lastQuery()["branch"].toString(), QStringLiteral("subeMerkez"));
        for (const QJsonObject &row : engineOf(never).items)
            QCOMPARE(row["branch"].toObject()["objectId"].toString(), QStringLiteral("subeMerkez"));

        // With one branch in the list, the report sends that branch's id.
        useBranches({branchRecord("subeAtashr", "Ataşehir Şube")});
        // The page is built after the list has shrunk to one branch. The id then goes out bare,
        // not as a list with one entry.
        auto *taken = show(new AlinanOlcumler(&m_branches));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(taken), kLimit);
        QCOMPARE(taken->lastQuery()["branch"].toString(), QStringLiteral("subeAtashr"));
    }

    // The columns are there as soon as a page is constructed, so nothing here waits for the
    // server.
    void columnsAndTexts()
    {
        auto *given = show(new VerilenPlanlar(&m_branches));
        // The list stands in parentheses because the commas inside the braces would otherwise
        // split the macro's arguments.
        QCOMPARE(given->columnNames(), (QStringList{"createdAt", "branch", "avatar", "uname",
                                                    "name", "startDate", "expiryDate", "durum"}));
        auto *due = show(new OlcumZamaniGelenler(&m_branches));
        QCOMPARE(due->columnNames(), (QStringList{"branch", "avatar", "uname", "gecenGun"}));
        // memberKey() names the row field with the member's id. It differs by report, objectId
        // here and userId in the next one, so a row must be read through it and not by a fixed
        // name.
        QCOMPARE(due->memberKey(), QStringLiteral("objectId"));
        auto *taken = show(new AlinanOlcumler(&m_branches));
        QCOMPARE(taken->columnNames(), (QStringList{"createdAt", "branch", "avatar", "uname",
                                                    "sonOlcumdenGecenGun", "olcumTarih"}));
        QCOMPARE(taken->memberKey(), QStringLiteral("userId"));
    }

    // Each single grant must open its own family and leave the other closed; the grant for the
    // whole module opens both.
    void access_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("plans");
        QTest::addColumn<bool>("measurements");
        QTest::newRow("plan reports")
            << QJsonObject(Staff().grant("diyetisyen-beslenmePlanRaporlari")) << true << false;
        QTest::newRow("measurement reports")
            << QJsonObject(Staff().grant("diyetisyen-olcumRaporlari")) << false << true;
        QTest::newRow("whole module")
            << QJsonObject(Staff().grant("diyetisyen-full")) << true << true;
    }
    // Two reports of each family are checked, straight after construction and without waiting for
    // an answer.
    void access()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, plans);
        QFETCH(bool, measurements);
        // Replaces the admin whom init() signed in. It has to come before the pages are built, as
        // their permission is read from them right away.
        m_app->signIn(staff, {.userId = StandinFixture::kAdminUserId});
        QCOMPARE(engineOf(show(new AktifPlanlar(&m_branches))).isAuthority(), plans);
        QCOMPARE(engineOf(show(new HicPlanAlmamislar(&m_branches))).isAuthority(), plans);
        QCOMPARE(engineOf(show(new HicOlcumAlmamislar(&m_branches))).isAuthority(), measurements);
        QCOMPARE(engineOf(show(new OlcumZamaniGelenler(&m_branches))).isAuthority(), measurements);
    }

    void rowOpensMemberAndPlan()
    {
        // On the page stack, as the module opens it.
        auto *active = new AktifPlanlar(&m_branches);
        // The lambda captures nothing and takes both widgets as parameters. A coroutine copies its
        // parameters into its frame, whereas captures would stay in the temporary lambda object,
        // which is gone once this statement ends.
        core::fireAndForget(
            [](QWidget *page, QWidget *context) -> QCoro::Task<> {
                QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(page, context, {});
                co_await std::move(opened);
            }(active, m_navigator->topPage()),
            "report page");
        // Waiting for rows as well, because one of them is picked next.
        QTRY_VERIFY_WITH_TIMEOUT(loaded(active) && !engineOf(active).items.isEmpty(), kLimit);
        QJsonObject row;
        for (const QJsonObject &item : engineOf(active).items)
            if (item["objectId"] == "dyRaporPlan01")
                row = item;
        // If the expected plan is not among the loaded rows, the test stops here instead of
        // pressing an empty row.
        QVERIFY(!row.isEmpty());

        QStringList opened;
        // Puts a plain label in place of the member page and notes the id it was asked for, so the
        // test can tell whose page was opened.
        core::AppContext::instance().getUserPage = [&opened](const QString &objectId) {
            opened.append(objectId);
            return new QLabel(objectId);
        };
        // The failing macros return from the function early, and the handler above refers to the
        // local list "opened". The guard is declared after that list, so it removes the handler
        // before the list is destroyed.
        const auto restore = qScopeGuard([] { core::AppContext::instance().getUserPage = {}; });
        // The report itself is already on the stack, so this is the depth to come back to after
        // each closed page.
        const int depth = m_navigator->depth();
        active->press(row, "uname");
        QTRY_COMPARE(m_navigator->depth(), depth + 1);
        // For a plan row the member's id stands in customerId; objectId is the plan's own.
        QCOMPARE(opened, QStringList{row["customerId"].toString()});
        m_navigator->pop();
        QTRY_COMPARE(m_navigator->depth(), depth);
        QCOMPARE(active->sentQueries(), 1); // a closed profile refreshes nothing

        active->press(row, "name");
        QTRY_VERIFY(m_navigator->topPage() &&
                    m_navigator->topPage()->findChild<BeslenmePlanDetay *>());
        m_navigator->pop();
        // The count goes from 1 to 2 once the plan page is closed: one refresh, sent by the pop
        // and not by the press.
        QTRY_COMPARE(active->sentQueries(), 2);

        // Without its identifier a row's buttons do nothing.
        QJsonObject bare = row;
        bare.remove("customerId");
        bare.remove("objectId");
        active->press(bare, "uname");
        active->press(bare, "name");
        // Pages open asynchronously, so comparing the depth at once could miss one that is still
        // coming. The depth is therefore watched for 50 ms.
        QVERIFY(testsupport::expectNothingFor(50ms, [&] { return m_navigator->depth() != depth; }));
        QCOMPARE(m_navigator->depth(), depth);
    }

    // Both outputs run through the real export code; the seams change nothing but where the
    // results end up. The report has to be loaded and hold rows first.
    void exportsAndPrints()
    {
        QTemporaryDir downloads;
        QTemporaryDir prints;
        report::ReportOutputSeams::setDownloads(
            std::make_shared<report::FixedDownloadsFolder>(downloads.path()));
        // The printer is replaced by one that writes PDF files into a folder, so no real printer
        // is needed and the result can be counted.
        report::ReportOutputSeams::setPrinter(
            std::make_shared<widget::PdfFileDocumentPrinter>(prints.path()));
        auto *ended = show(new PlaniBitenler(&m_branches));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(ended) && engineOf(ended).totalCount > 0, kLimit);
        const auto written = testsupport::awaitWithin(
            report::ReportExport::exportReport(m_window.get(), &engineOf(ended),
                                               report::OutputKind::Excel, report::RowScope::All),
            std::chrono::milliseconds(kLimit));
        // Two separate failures are covered: no result within the limit, and a result that reports
        // an error.
        QVERIFY(written && written->ok);
        QVERIFY(QFile::exists(written->path));
        QVERIFY(QFileInfo(written->path).size() > 0);
        const auto printed = testsupport::awaitWithin(
            report::ReportExport::exportReport(m_window.get(), &engineOf(ended),
                                               report::OutputKind::Print, report::RowScope::All),
            std::chrono::milliseconds(kLimit));
        QVERIFY(printed && printed->ok);
        // Exactly one file also shows that the Excel export before it did not go through the
        // printer.
        QCOMPARE(QDir(prints.path()).entryList({QStringLiteral("*.pdf")}).size(), 1);
    }

    void renders_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::newRow("wide") << QSize(1366, 768) << "tr";
        QTest::newRow("narrow") << QSize(700, 900) << "tr";
        QTest::newRow("arabic") << QSize(1366, 768) << "ar";
    }
    void renders()
    {
        // Without the output folder the test is skipped before any page is built.
        if (!testsupport::rendering())
            QSKIP("STRAVON_RENDER_DIR is not set");
        QFETCH(QSize, size);
        QFETCH(QString, language);
        // Set before the pages are constructed, so that their texts are made in this language.
        const testsupport::LanguageScope scope(language);
        const QString tag = language + QStringLiteral("-rapor-");
        // These pages do not go through show(): without a parent they are windows of their own and
        // can take the size of the data row instead of that of the shared window.
        VerilenPlanlar given(&m_branches);
        given.resize(size);
        given.show();
        QTRY_VERIFY_WITH_TIMEOUT(loaded(&given), kLimit);
        testsupport::renderAt(given, tag + QStringLiteral("verilen"), size);
        OlcumZamaniGelenler due(&m_branches);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(&due), kLimit);
        testsupport::renderAt(due, tag + QStringLiteral("zamani-gelen"), size);
    }
};

QTEST_MAIN(TestDiyetisyenRaporlari)
#include "tst_diyetisyen_raporlari.moc"
