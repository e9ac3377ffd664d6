// The participant reports: who may run them, printing asking for every row (limit 0, skip 0),
// "all dates" answered with a message and no request, the breakdown's headings paired with their
// own fields (the order total under its own heading) on screen, in print and in the PDF that
// pdftotext reads back, and the breakdown without its record identifier sending nothing.
#include "core/async/fire_and_forget.h"
#include "core/text/turkish_text.h"
#include "module/tavelo/view/report/tavelo_reports.h"
#include "report/export/report_export.h"
#include "report/notifier/report_notifier.h"
#include "support/await_within.h"
#include "support/client_wire_test.h"
#include "support/recording_routes.h"
#include "tavelo_test_window.h"
#include "widget/print/document_printer.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

using namespace tavelo;
using namespace tavelotest;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

constexpr int kLimit = 20000;

// Reads a PDF back as text. "-layout" keeps the columns at their places on the line, which the
// position checks below rely on, and "-" sends the text to standard output. The result is empty
// when the tool cannot start, takes over 20 seconds or exits with an error, and the caller's text
// checks then fail.
QString pdfText(const QString &path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(20000) || pdftotext.exitCode() != 0)
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// One breakdown row with the raw field names. The three amounts differ (6500.00, 7150.00 and
// 650.00), so a value printed under a neighbouring heading is noticed.
const QJsonObject kBreakdownRow{{"kapalimi", "Hayır"},
                                {"antrenoradi", "Cem Yücel"},
                                {"antrenorid", "c1"},
                                {"musteriadi", "Emre Şahin"},
                                {"musteriid", "m2"},
                                {"cezaliDusuldu", "Evet"},
                                {"kredidurum", "Kullanıldı"},
                                {"katildi", "Hayır"},
                                {"hizmetadi", "Mat Pilates"},
                                {"paketfiyati", "6500.00"},
                                {"ordertotal", "7150.00"},
                                {"seansbirim", "650.00"},
                                {"packname", "10 Ders"},
                                {"creditCount", "5"},
                                {"startDate", "2025-03-14T18:00:00.000"},
                                {"expiryDate", "2025-03-14T19:00:00.000"}};

// Gives a task without a result the value true, so that a wait that ran out can be told from a
// task that ended. The task is taken by value and so lives in the coroutine while it is awaited.
QCoro::Task<bool> ended(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return true;
}

// True means the task ended within the wait, not that its request succeeded; callers check the
// outcome separately.
bool finished(QCoro::Task<> task)
{
    return testsupport::awaitWithin(ended(std::move(task))).value_or(false);
}

} // namespace

class TestTaveloReports : public testsupport::ClientWireTest
{
    Q_OBJECT

    StandinFixture m_server;
    TestWindow m_w;

    // One page class serves both reports; the layout passed in decides which one is shown.
    TaveloReportPage *open(ReportLayout shape)
    {
        auto *page = m_w.show(new TaveloReportPage(std::move(shape)));
        return page;
    }

private slots:
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.errorString())); }
    void init() { QVERIFY(m_w.open(m_server, Staff::manager())); }
    // QTest runs this after a failed check too, so neither the recording nor a printer set by one
    // test reaches the next.
    void cleanup()
    {
        stopRecording();
        report::ReportOutputSeams::reset();
        m_w.close();
    }

    // The breakdown is the stricter report: "tavelo-full" opens the demo list but not the
    // breakdown, which of these rows only the manager may run.
    void access_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("demo");
        QTest::addColumn<bool>("breakdown");
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << true << true;
        QTest::newRow("whole module") << QJsonObject(Staff().grant("tavelo-full")) << true << false;
        QTest::newRow("demo key") << QJsonObject(Staff().grant("tavelo-demoKatilimcilar")) << true
                                  << false;
        QTest::newRow("nothing") << QJsonObject(Staff()) << false << false;
    }
    void access()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, demo);
        QFETCH(bool, breakdown);
        // Replaces the manager signed in by init(), and comes before the pages are opened so that
        // they meet the row's staff.
        m_w.app->signIn(staff);
        TaveloReportPage *demoPage = open(demoKatilimcilarLayout());
        QCOMPARE(demoPage->reportPage()->engine().isAuthority(), demo);
        TaveloReportPage *breakdownPage =
            open(antrenorSeansKatilimciLayout(QStringLiteral("seansDokum")));
        QCOMPARE(breakdownPage->reportPage()->engine().isAuthority(), breakdown);
    }

    void headingsPairWithTheirFields()
    {
        TaveloReportPage *page = open(antrenorSeansKatilimciLayout(QStringLiteral("seansDokum")));
        const QList<report::ReportHeaderCell> headings = page->sTableHeader();
        const QList<report::CellView> cells = page->sItemCells(kBreakdownRow);
        // The sizes are compared first because cellUnder() uses a heading's index on the cells; a
        // failed QCOMPARE leaves the test before that index could run past the end.
        QCOMPARE(cells.size(), headings.size());
        QCOMPARE(page->sColumnWidths().size(), headings.size());
        QCOMPARE(page->sMobileColumnWidths().size(), headings.size());
        const auto cellUnder = [&](const char *key) {
            for (int i = 0; i < headings.size(); ++i) {
                if (headings.at(i).text == core::Lang::txt(QString::fromLatin1(key)))
                    return cells.at(i).text;
            }
            return QStringLiteral("<none>");
        };
        QCOMPARE(cellUnder("antrenor_adi"), QStringLiteral("Cem Yücel"));
        QCOMPARE(cellUnder("musteri_adi"), QStringLiteral("Emre Şahin"));
        QCOMPARE(cellUnder("paket_adi"), QStringLiteral("10 Ders"));
        QCOMPARE(cellUnder("kalan_kredi"), QStringLiteral("5"));
        QCOMPARE(cellUnder("siparis_toplami"), QStringLiteral("7150.00"));
        // The field holds "2025-03-14T18:00:00.000": the cell puts the day first and drops the
        // time.
        QCOMPARE(cellUnder("baslangic_tarihi"), QStringLiteral("14-03-2025"));
        const QStringList printed = page->printHeadings();
        const QStringList values = page->printRow(kBreakdownRow);
        QCOMPARE(values.size(), printed.size());
        QCOMPARE(page->printWidths().size(), printed.size());
        QCOMPARE(values.at(printed.indexOf(core::Lang::txt("siparis_toplami"))),
                 QStringLiteral("7150.00"));
        QCOMPARE(values.at(printed.indexOf(core::Lang::txt("kredi_durum"))),
                 QStringLiteral("Kullanıldı"));
        // The demo report prints its columns without the picture, a missing name as empty.
        TaveloReportPage *demo = open(demoKatilimcilarLayout());
        QCOMPARE(demo->printHeadings().size(), 8);
        QCOMPARE(demo->printRow({{"katildi", "true"}}).at(0), QString());
        // The text "true" in "katildi" still prints the "hayir" label here.
        QCOMPARE(demo->printRow({{"katildi", "true"}}).at(4), core::Lang::txt("hayir"));
        // An empty row prints too, with the "erkek" label in its second column.
        QCOMPARE(demo->printRow({}).at(1), core::Lang::txt("erkek"));
    }

    void printingAsksForEveryRow()
    {
        // Recording starts before the page is opened, so that its requests meet the prepared
        // answer.
        QVERIFY(recordRoutes());
        routes().answerSuccess(
            {{"success", true},
             {"result", QJsonObject{{"items", QJsonArray{kBreakdownRow}}, {"totalCount", 1}}}});
        TaveloReportPage *page = open(antrenorSeansKatilimciLayout(QStringLiteral("seansDokum")));
        report::ReportNotifier &engine = page->reportPage()->engine();
        QVERIFY(finished(engine.fetchAndWait()));
        // Counted after the first fetch has ended, so the one request added below is the print's
        // own.
        const int before = routes().count();
        QVERIFY(finished(engine.printPage()));
        QCOMPARE(routes().count(), before + 1);
        // Only the start of the query is compared: the limit, the skip and the presence of a start
        // date, not which date it is.
        QVERIFY2(routes().last().query.startsWith(QStringLiteral("limit=0&skip=0&startDate=")),
                 qPrintable(routes().last().query));
        QVERIFY(routes().last().path.endsWith(
            QStringLiteral("antrenor-seans-katilimci-dokumu/seansDokum")));

        // "All dates": a message, no request.
        engine.model()->startDate.reset();
        engine.model()->endDate.reset();
        const int sent = routes().count();
        // The fetch has to end by itself even though nothing is sent; a task left waiting would
        // fail here.
        QVERIFY(finished(engine.fetchAndWait()));
        QCOMPARE(routes().count(), sent);
    }

    // The page is opened with recording already on, so a request sent on opening would be counted
    // as well as one from the fetch.
    void noBreakdownIdSendsNothing()
    {
        QVERIFY(recordRoutes());
        routes().answerSuccess();
        TaveloReportPage *page = open(antrenorSeansKatilimciLayout(QString()));
        QVERIFY(finished(page->reportPage()->engine().fetchAndWait()));
        QCOMPARE(routes().count(), 0);
    }

    void pdfShowsEachHeadingOverItsValues()
    {
        QTemporaryDir prints;
        // Set before anything is printed, so that the printout goes into the temporary directory
        // as a file. cleanup() takes the printer out again.
        report::ReportOutputSeams::setPrinter(
            std::make_shared<widget::PdfFileDocumentPrinter>(prints.path()));
        TaveloReportPage *page = open(antrenorSeansKatilimciLayout(QStringLiteral("seansDokum")));
        report::ReportNotifier &engine = page->reportPage()->engine();
        QVERIFY(finished(engine.fetchAndWait()));
        QVERIFY(engine.totalCount > 0);
        m_w.render(QStringLiteral("tavelo_rapor_1366x768"));
        QVERIFY(finished(engine.printPage()));
        const auto output = testsupport::awaitWithin(report::ReportExport::collectOutput(&engine));
        // Two layers: the outer value is missing when the wait ran out, the inner one when there
        // was no output to collect. Both are checked before the double dereference below.
        QVERIFY(output && output->has_value());
        const auto printed =
            testsupport::awaitWithin(report::ReportExport::print(m_w.window.get(), **output));
        QVERIFY(printed && printed->ok);
        const QStringList files = QDir(prints.path()).entryList({QStringLiteral("*.pdf")});
        // Exactly one file, which also makes first() valid below.
        QCOMPARE(files.size(), 1);
        // The printout writes Turkish letters in their plain forms; compare folded.
        const QString text = core::TurkishText::fold(pdfText(prints.path() + u'/' + files.first()));
        // Labels go through the same folding as the PDF text; otherwise a Turkish letter in a
        // label would not match its plain form.
        const auto folded = [](const char *key) {
            return core::TurkishText::fold(core::Lang::txt(key));
        };
        QVERIFY2(text.contains(folded("antrenor_ders_listesi_raporu")), qPrintable(text.left(400)));
        // Emre Şahin's row: the trainer's name stands before the member's, as their headings do.
        QString row;
        // If several lines hold the name, the last one is kept.
        for (const QString &line : text.split(u'\n')) {
            if (line.contains(QStringLiteral("emre")))
                row = line;
        }
        QVERIFY2(!row.isEmpty(), qPrintable(text.left(1200)));
        // indexOf() gives -1 for a missing name, which would pass as "before", so the trainer's
        // name is first required to be there.
        QVERIFY(row.indexOf(QStringLiteral("cem")) >= 0 &&
                row.indexOf(QStringLiteral("cem")) < row.indexOf(QStringLiteral("emre")));
        QString headerLine;
        for (const QString &line : text.split(u'\n')) {
            if (line.contains(folded("kapalimi")))
                headerLine = line;
        }
        QVERIFY2(!headerLine.isEmpty(), qPrintable(text.left(1200)));
        // Each heading starts over its own column: the member's value sits under "musteri_adi".
        const int headingAt = headerLine.indexOf(folded("musteri_adi").left(5));
        // Positions are counted in characters of the laid-out text. That text only approximates
        // the page, so six characters either way are accepted: a heading at 30 allows a value from
        // 24 to 36.
        const int valueAt = row.indexOf(QStringLiteral("emre"));
        QVERIFY2(headingAt >= 0 && qAbs(headingAt - valueAt) <= 6,
                 qPrintable(headerLine + u'\n' + row));
    }
};

QTEST_MAIN(TestTaveloReports)
#include "tst_tavelo_reports.moc"
