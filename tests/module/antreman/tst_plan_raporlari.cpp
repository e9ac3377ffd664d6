// The three plan reports against the stand-in: who may open which, the rows of the seeded club
// and per branch, the unwrapped rows of a wrapped reply, the screen texts (the plan status of a
// date record, the "-" and "bilinmiyor" fallbacks), and the printouts read back with pdftotext:
// the never-planned printout shows the names and branches the screen shows.

#include "app/app_assembly.h"
#include "core/i18n/lang.h"
#include "module/antreman/view/report/plan_raporlari.h"
#include "module/branch/public/branch_state.h"
#include "report/export/report_export.h"
#include "report/notifier/report_notifier.h"
#include "report/print/report_pdf_painter.h"
#include "shell/app_root.h"
#include "support/test_app.h"
#include "widget/branch/branch_notifier.h"
#include "widget/print/document_printer.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace testsupport;
using namespace antreman;

namespace {

// Upper bound in milliseconds for a wait. The wait ends as soon as its condition holds, so a large
// value costs time only in a failing run.
constexpr int kWait = 10000;

core::ServerRecord branchRecord(const QString &id, const QString &name)
{
    return core::ServerRecord(QStringLiteral("Sube"),
                              QJsonObject{{"objectId", id}, {"branchName", name}, {"name", name}});
}

// The "-" argument makes pdftotext write to standard output. A tool that can't start, runs past 20
// seconds or exits with an error gives an empty string. A check that a text is absent would hold
// for that too, so callers first check for a text that must be present.
QString pdfText(const QString &path)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!tool.waitForFinished(20000) || tool.exitCode() != 0)
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// Collects one key of the loaded rows and sorts the values, so a comparison doesn't depend on the
// order of the reply. A row without the key still adds an empty string, which keeps the number of
// entries equal to the number of rows.
QStringList ids(const report::ReportNotifier &engine, const char *key = "objectId")
{
    QStringList out;
    for (const QJsonObject &row : engine.items)
        out.append(row.value(QLatin1String(key)).toString());
    out.sort();
    return out;
}

} // namespace

// One server serves the whole class, while the sign-in and the branch notifier are made anew by
// start() in each case that needs them. The pages are locals of the cases and take the notifier as
// a raw pointer, so they are gone before cleanup() destroys it.
class TestPlanRaporlari : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;
    std::unique_ptr<shell::AppNotifiers> m_notifiers;
    std::unique_ptr<widget::BranchNotifier> m_branches;

    // Signs the given staff in on the shared server and gives the pages two known branches.
    // Without a value in "selected" no branch is preset. With one, the preset record uses the id
    // as its name too, so the filter checks rest on the id.
    void start(const QJsonObject &staff, const std::optional<QString> &selected)
    {
        // The server is lent as a raw pointer and stays owned by m_standin, which is why resetting
        // m_app after a case doesn't end it.
        QVERIFY(m_app.signIn({.staff = staff, .sharedServer = m_standin.get()}, {.language = {}}));
        app::installShell();
        m_branches = std::make_unique<widget::BranchNotifier>();
        m_branches->setTesisler({branchRecord("subeMerkez", "Kadıköy Merkez Şube"),
                                 branchRecord("subeAtashr", "Ataşehir Şube")});
        if (selected)
            m_branches->presetTesis(branchRecord(*selected, *selected));
    }

    // Spins the event loop until the engine is both idle and ready. Testing "loading" alone would
    // also accept an engine that is idle but not yet ready, and the row checks would then run too
    // early.
    static bool settled(report::ReportNotifier &engine)
    {
        return QTest::qWaitFor([&engine] { return !engine.loading && engine.ready; }, kWait);
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanup()
    {
        // Clears the injected replies first, since the server lives on into the next case and a
        // reply with unlimited repeats would otherwise answer there as well.
        m_standin->server().resetTestControl();
        m_branches.reset();
        m_notifiers.reset();
        m_app.reset();
    }
    // Runs after the last cleanup(), so m_app has already let go of the server it borrowed.
    void cleanupTestCase() { m_standin.reset(); }

    void endedPlansByBranch()
    {
        start(Staff::admin(), std::nullopt);
        PlaniBitenlerRaporu page(m_branches.get());
        page.resize(1366, 768);
        page.show();
        auto *report = page.findChild<report::CoreReportPage *>();
        QVERIFY(report);
        QVERIFY(settled(report->engine()));
        QCOMPARE(ids(report->engine()), (QStringList{"planDeniz", "planElif"}));
        // With no branch chosen, two forms of the filter are accepted: none at all, or a list that
        // starts with "[".
        QVERIFY(page.lastQuery().branch.value_or(QString()).isEmpty() ||
                page.lastQuery().branch->startsWith(u'['));
        QVERIFY(!page.lastQuery().startDate);
    }

    void endedPlansOfOneBranch()
    {
        start(Staff::admin(), QStringLiteral("subeMerkez"));
        PlaniBitenlerRaporu page(m_branches.get());
        page.show();
        auto *report = page.findChild<report::CoreReportPage *>();
        QVERIFY(settled(report->engine()));
        // Tests for the id inside the filter and not for equality, so a bare id and an id within a
        // list both pass.
        QVERIFY(page.lastQuery().branch.value_or(QString()).contains(QStringLiteral("subeMerkez")));
        // planElif, which the unfiltered case lists, must drop out here.
        QCOMPARE(ids(report->engine()), QStringList{"planDeniz"});
    }

    void lastGivenSendsTheRange()
    {
        start(Staff::admin(), std::nullopt);
        SonVerilenPlanlarRaporu page(m_branches.get());
        page.show();
        auto *report = page.findChild<report::CoreReportPage *>();
        QVERIFY(settled(report->engine()));
        // The case sets no dates itself, so both ends of the range must come from the report's own
        // defaults.
        QVERIFY(page.lastQuery().startDate);
        QVERIFY(page.lastQuery().expiryDate);
    }

    // Each single-report key must open its own report and leave the other closed; the module-wide
    // key opens both. The crossed true and false values catch a report that tests the wrong key.
    void accessPerKey_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("never");
        QTest::addColumn<bool>("lastGiven");
        QTest::newRow("hicPlanAlamamislar")
            << QJsonObject(Staff().grant("antreman-hicPlanAlamamislar")) << true << false;
        QTest::newRow("sonVerilenPlanlar")
            << QJsonObject(Staff().grant("antreman-sonVerilenPlanlar")) << false << true;
        QTest::newRow("whole module")
            << QJsonObject(Staff().grant("antreman-full")) << true << true;
    }
    void accessPerKey()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, never);
        QFETCH(bool, lastGiven);
        start(staff, std::nullopt);
        HicPlanAlmamislarRaporu first(m_branches.get());
        SonVerilenPlanlarRaporu second(m_branches.get());
        // The right is read straight after construction: the pages are neither shown nor loaded
        // for it.
        QCOMPARE(first.findChild<report::CoreReportPage *>()->engine().isAuthority(), never);
        QCOMPARE(second.findChild<report::CoreReportPage *>()->engine().isAuthority(), lastGiven);
    }

    void screenTexts()
    {
        // A fixed "now" is handed in, so the status doesn't depend on the day of the run. The
        // expiry lies 60 seconds earlier, at 11:59 local time, and is written in UTC, so the plan
        // counts as ended in whichever time zone the test runs.
        const QDateTime now(QDate(2026, 5, 1), QTime(12, 0));
        const QJsonObject dated{
            {"expiryDate",
             QJsonObject{{"__type", "Date"},
                         {"iso", now.addSecs(-60).toUTC().toString(Qt::ISODateWithMs)}}},
            {"seviye", "ORTA"},
            {"hedef", "kilo verme"}};
        const QStringList last = planScreenRow(PlanRaporu::sonVerilenPlanlar, dated, now);
        QCOMPARE(last.at(10), core::Lang::txt(QStringLiteral("suresi_dolmus")));
        QCOMPARE(last.at(2), core::Lang::txt(QStringLiteral("bilinmiyor")));
        QCOMPARE(last.at(4), QString()); // no start: empty on screen
        QCOMPARE(last.at(6), core::Lang::txt(QStringLiteral("orta")));
        const QStringList printed = planPrintRow(PlanRaporu::sonVerilenPlanlar, dated, now);
        QCOMPARE(printed.at(4), QStringLiteral("-")); // and "-" in print
        // An empty record drives the fallbacks: this report shows "-" on screen for missing
        // values, where the start column of the last-given report stays empty.
        const QStringList ended = planScreenRow(PlanRaporu::planiBitenler, {}, now);
        QCOMPARE(ended.at(1), QStringLiteral("-"));
        QCOMPARE(ended.at(4), QStringLiteral("-"));
        const QJsonObject member{{"uname", "Ada"}, {"sube", "Kadıköy"}, {"customername", "x"}};
        // The printed row has just two columns, so "customername" must not appear in it.
        QCOMPARE(planPrintRow(PlanRaporu::hicPlanAlmamislar, member, now),
                 (QStringList{"Ada", "Kadıköy"}));
    }

    void wrappedReplyIsUnwrapped()
    {
        start(Staff::admin(), std::nullopt);
        standin::Injection wrapped;
        wrapped.method = "GET";
        wrapped.path = QStringLiteral("/api/100200/antreman/rapor/hic-plan-almamislar*");
        wrapped.status = 200;
        // The rows sit two levels down: result.items holds one object, whose results.items holds
        // m1 and m2. Taking the outer items as rows would give a single row without an objectId,
        // so ids() would return one empty string instead of the two ids.
        wrapped.body = QJsonObject{
            {"success", true},
            {"result",
             QJsonObject{
                 {"items", QJsonArray{QJsonObject{
                               {"results",
                                QJsonObject{{"items", QJsonArray{QJsonObject{{"objectId", "m1"},
                                                                             {"uname", "A"}},
                                                                 QJsonObject{{"objectId", "m2"},
                                                                             {"uname", "B"}}}}}}}}},
                 {"totalCount", 2}}}};
        // Every ask of the report gets the wrapped reply (until the case resets), so a repeated
        // ask answered later on another worker cannot bring the seeded rows instead.
        wrapped.times = -1;
        // Injected before the page exists, so that its first ask already meets the wrapped reply.
        m_standin->server().inject(wrapped);
        HicPlanAlmamislarRaporu page(m_branches.get());
        page.show();
        auto *report = page.findChild<report::CoreReportPage *>();
        QVERIFY(settled(report->engine()));
        QCOMPARE(ids(report->engine()), (QStringList{"m1", "m2"}));
    }

    void printsWhatTheScreenShows()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        start(Staff::admin(), QStringLiteral("subeMerkez"));
        QTemporaryDir dir;
        // Shared ownership lets the case keep a handle on the printer it installs and read the
        // written files from it afterwards.
        auto printer = std::make_shared<widget::PdfFileDocumentPrinter>(dir.filePath("prints"));
        report::ReportOutputSeams::setPrinter(printer);
        HicPlanAlmamislarRaporu never(m_branches.get());
        never.show();
        auto *report = never.findChild<report::CoreReportPage *>();
        QVERIFY(settled(report->engine()));
        QVERIFY(!report->engine().items.isEmpty());
        // The expected name comes from the rows the engine holds, which ties the printout to the
        // screen and not to a literal of the seed.
        const QString firstName = report->engine().items.first().value("uname").toString();
        // waitFor runs a nested event loop until the export coroutine finishes, so the result can
        // be checked in plain sequence.
        const report::OutputResult result = QCoro::waitFor(report::ReportExport::exportReport(
            &never, &report->engine(), report::OutputKind::Print, report::RowScope::All));
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(printer->files().size(), 1);
        const QString text = pdfText(printer->files().first());
        // The printout folds the Turkish letters.
        QVERIFY2(text.contains(report::fixLang(
                     core::Lang::txt(QStringLiteral("hic_plan_almamislar_raporu")))),
                 qPrintable(text));
        QVERIFY2(text.contains(report::fixLang(firstName)), qPrintable(text));
        QVERIFY2(text.contains(report::fixLang(QStringLiteral("Kadıköy Merkez"))),
                 qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Ataşehir")));

        PlaniBitenlerRaporu ended(m_branches.get());
        ended.show();
        auto *endedReport = ended.findChild<report::CoreReportPage *>();
        QVERIFY(settled(endedReport->engine()));
        const report::OutputResult endedResult = QCoro::waitFor(report::ReportExport::exportReport(
            &ended, &endedReport->engine(), report::OutputKind::Print, report::RowScope::All));
        QVERIFY(endedResult.ok);
        // The second export adds its file behind the first, hence last() here and first() above.
        const QString endedText = pdfText(printer->files().last());
        QVERIFY2(endedText.contains(QStringLiteral("planDeniz")), qPrintable(endedText));
        QVERIFY(!endedText.contains(QStringLiteral("planElif")));
        report::ReportOutputSeams::reset();
    }
};

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included at
// the end.
QTEST_MAIN(TestPlanRaporlari)
#include "tst_plan_raporlari.moc"
