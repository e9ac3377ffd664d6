// The statement and the log as their key holders run them: each declares "sanalpos-full" and its
// own key, so a staff user holding it gets rows while one without is refused and nothing is
// asked; a club with one POS account gets its statement narrowed to it from the first query.

#include "core/i18n/lang.h"
#include "module/sanalPos/view/report/sanal_pos_raporlari.h"
#include "report/model/report_row_model.h"
#include "report/page/core_report_page.h"
#include "report/view/report_table_view.h"
#include "support/language_scope.h"
#include "support/readable_texts.h"
#include "support/report_window.h"
#include "support/signed_in_app.h"
#include "template/template.h"
#include "widget/theme_fixture.h"

#include <QJsonArray>
#include <QTest>

using namespace sanalPos;
using testsupport::SignedInApp;
using testsupport::Staff;

namespace {

// Milliseconds a QTRY check may keep polling. It is an upper bound, since the check ends as soon
// as its condition holds.
constexpr int kWait = 5000;

// What the fakes saw of the report's requests. The test and the fake calls hold it through one
// shared_ptr, so it can still be read after the calls have been moved into a page.
struct Sent
{
    // Counts statement and log queries only; fetching the list of POS accounts leaves it
    // untouched.
    int queries = 0;
    QString sanalPosId;
};

// Each row carries the fields of both reports, so one shape serves the statement (amount,
// timeCreated) and the log (tarih, mesaj). Amounts run upwards from 100, so reply(3, false) gives
// 100, 101 and 102.
core::RestResult reply(int rows, bool withColumns)
{
    QJsonArray items;
    for (int i = 0; i < rows; ++i)
        items.append(QJsonObject{{"timeCreated", "05.03.2026 10:00"},
                                 {"amount", 100 + i},
                                 {"tarih", "05.03.2026"},
                                 {"mesaj", "ok"}});
    QJsonObject result{{"items", items}, {"totalCount", rows}};
    // Only the log's reply names its columns; the statement is answered without the list.
    if (withColumns)
        result.insert("columns", QJsonArray{"tarih", "mesaj"});
    core::RestResult r = core::RestResult::ok();
    r.result = result;
    return r;
}

// None of these bodies awaits anything, and a QCoro task starts running when it is called, so the
// captures are read before the call returns. A body that suspended would need its closure to
// outlive the coroutine, because a lambda's captures are not copied into the coroutine frame.
RaporCalls fakeCalls(std::shared_ptr<Sent> sent, int accounts)
{
    RaporCalls calls;
    // Accounts are numbered from zero, so fakeCalls(sent, 1) offers just "pos0", the id the
    // narrowing check expects. The list travels in results, while report rows travel in result.
    calls.sanalPoslar = [accounts]() -> QCoro::Task<core::RestResult> {
        core::RestResult r = core::RestResult::ok();
        QJsonArray list;
        for (int i = 0; i < accounts; ++i)
            list.append(QJsonObject{{"__className", "SanalPosHesap"},
                                    {"objectId", QStringLiteral("pos%1").arg(i)},
                                    {"name", QStringLiteral("POS %1").arg(i)}});
        r.results = list;
        co_return r;
    };
    // Keeps the account id of the latest query only; the count beside it tells whether there was
    // more than one.
    calls.dokum = [sent](QString id, RaporSorgusu) -> QCoro::Task<core::RestResult> {
        ++sent->queries;
        sent->sanalPosId = id;
        co_return reply(3, false);
    };
    // Two rows against the statement's three, so a row count also shows which of the two calls
    // answered.
    calls.loglar = [sent](RaporSorgusu) -> QCoro::Task<core::RestResult> {
        ++sent->queries;
        co_return reply(2, true);
    };
    return calls;
}

Staff holding(const QString &key)
{
    Staff staff;
    staff.grant(key);
    return staff;
}

// True once the first load is over and no other is running. It is false while the report page does
// not exist yet, which makes it fit for polling. It does not look at the engine's error, so a
// caller that needs success checks that separately.
bool settled(report::AutoReport &page)
{
    report::CoreAutoReportPage *shown = page.reportPage();
    return shown && shown->engine().ready && !shown->engine().loading;
}

//! The texts a report's column shows, row by row.
QStringList shownColumn(report::AutoReport &page, const QString &column)
{
    // Call this only after settled() has held: the page is used here without a null check.
    report::CoreAutoReportPage *shown = page.reportPage();
    QAbstractItemModel *cells = shown->table()->model();
    QStringList texts;
    // The table's model is addressed by position, so the column is found by asking the page for
    // the name at each index. An unknown name leaves the list empty, which then fails a comparison
    // with expected texts.
    for (int index = 0; index < cells->columnCount(); ++index) {
        if (shown->columnName(index) != column)
            continue;
        for (int row = 0; row < cells->rowCount(); ++row)
            texts.append(cells->index(row, index)
                             .data(report::ReportRowModel::CellViewRole)
                             .value<report::CellView>()
                             .text);
    }
    return texts;
}

//! The texts the export and the printout write for a report's column, row by row.
QStringList exportedColumn(report::AutoReport &page, const QString &column)
{
    // Takes the other route from shownColumn: raw JSON rows go through the column definition's
    // itemValue instead of the table's cell views. Comparing both lists with the same expectation
    // shows that screen and export agree.
    report::ReportNotifier &engine = page.reportPage()->engine();
    QStringList texts;
    for (const report::AutoReportColumn &definition : engine.model()->visibleColumns) {
        if (definition.name != column)
            continue;
        for (const QJsonObject &row : engine.rowModel()->rows())
            texts.append(definition.itemValue(column, row, row.value(column)));
    }
    return texts;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. The tests share one order: theme, signed-in user, fake calls, page, show,
// then wait for settled() before reading anything.
class TestSanalPosReports : public QObject
{
    Q_OBJECT

private slots:
    void keyHoldersRunTheirReport_data()
    {
        QTest::addColumn<bool>("statement");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("runs");
        // The two reports' own keys are crossed: each opens its own report and is refused on the
        // other.
        QTest::newRow("statement key") << true << "sanalpos-sanalPosIslemDokumu" << true;
        QTest::newRow("statement, module's full key") << true << "sanalpos-full" << true;
        QTest::newRow("statement, the log's key") << true << "sanalpos-sanalPosLoglari" << false;
        QTest::newRow("log key") << false << "sanalpos-sanalPosLoglari" << true;
        QTest::newRow("log, the statement's key")
            << false << "sanalpos-sanalPosIslemDokumu" << false;
    }
    void keyHoldersRunTheirReport()
    {
        QFETCH(bool, statement);
        QFETCH(QString, key);
        QFETCH(bool, runs);
        ThemeFixture theme;
        auto app = SignedInApp::local(holding(key));
        auto sent = std::make_shared<Sent>();
        // Declared after the theme and the app, so it is destroyed before them and the page never
        // outlives what it was built on.
        std::unique_ptr<QWidget> page;
        // A second, non-owning view of the same object; ownership stays with the QWidget pointer.
        report::AutoReport *report = nullptr;
        if (statement) {
            auto *dokum = new SanalPosIslemDokumu(fakeCalls(sent, 1));
            report = dokum;
            page.reset(dokum);
        } else {
            auto *loglar = new SanalPosLoglari(fakeCalls(sent, 1));
            report = loglar;
            page.reset(loglar);
        }
        page->resize(1200, 700);
        page->show();
        if (!runs) {
            // A refused report is awaited through its error and not through settled(), as it has
            // no load to finish.
            QTRY_VERIFY_WITH_TIMEOUT(report->reportPage()->engine().error.has_value(), kWait);
            // Only the beginning is compared, so the message may go on after the translated
            // refusal.
            QVERIFY(report->reportPage()->engine().error->startsWith(
                core::Lang::txt(QStringLiteral("yetkisiz_islem"))));
            QCOMPARE(sent->queries, 0);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(settled(*report), kWait);
        QVERIFY(!report->reportPage()->engine().error.has_value());
        // Exactly one query: learning the account list must not cause an unnarrowed query first
        // and a narrowed one after it.
        QCOMPARE(sent->queries, 1);
        QCOMPARE(report->reportPage()->engine().rowModel()->rows().size(), statement ? 3 : 2);
        // One POS account: the statement is narrowed to it from the first query on.
        if (statement)
            QCOMPARE(sent->sanalPosId, QStringLiteral("pos0"));
    }

    // Switching the theme with the statement or the log open: both take the new palette at once
    // and read as a report opened in that theme.
    void themeSwitchWithAReportOpen_data()
    {
        QTest::addColumn<bool>("statement");
        QTest::addColumn<bool>("startDark");
        // Gives four rows. The flag is the starting theme, so dark == true is the row named "dark
        // to light".
        for (const bool statement : {true, false}) {
            for (const bool dark : {false, true})
                QTest::addRow("%s, %s", statement ? "statement" : "log",
                              dark ? "dark to light" : "light to dark")
                    << statement << dark;
        }
    }
    void themeSwitchWithAReportOpen()
    {
        QFETCH(bool, statement);
        QFETCH(bool, startDark);
        ThemeFixture theme(QStringLiteral("standart"), startDark);
        auto app = SignedInApp::local(Staff::admin());
        auto sent = std::make_shared<Sent>();
        // Builds a new page on each call, and the pages share the one Sent record.
        const auto make = [&]() -> QWidget * {
            if (statement)
                return new SanalPosIslemDokumu(fakeCalls(sent, 1));
            return new SanalPosLoglari(fakeCalls(sent, 1));
        };
        // Rows are required as well as a settled engine, so the theme is not judged on an empty
        // table. The cast is needed because the helper hands over a plain QWidget.
        const auto ready = [](QWidget *page) {
            auto *report = dynamic_cast<report::AutoReport *>(page);
            return settled(*report) && !report->reportPage()->engine().rowModel()->rows().isEmpty();
        };
        const QStringList worse = testsupport::switchThemeOver<QWidget>(
            make, ready, [&theme] { theme.notifier().toggleTheme(); });
        // Confirms that the toggle really happened; without it an empty list of complaints could
        // also come from a theme that never changed.
        QCOMPARE(tmpl::isDarkMode(), !startDark);
        QVERIFY2(worse.isEmpty(), qPrintable(worse.join(u'\n')));
    }

    // A declined charge does not read as money taken: its state is a red tag and its amount
    // red, where a paid row's state is green and its amount plain.
    void failedRowsStandApart()
    {
        ThemeFixture theme;
        auto app = SignedInApp::local(holding(QStringLiteral("sanalpos-sanalPosIslemDokumu")));
        auto sent = std::make_shared<Sent>();
        // Only the statement call is replaced below; the account list still comes from the shared
        // fakes.
        RaporCalls calls = fakeCalls(sent, 1);
        calls.dokum = [](QString, RaporSorgusu) -> QCoro::Task<core::RestResult> {
            core::RestResult r = core::RestResult::ok();
            r.result = QJsonObject{
                {"items",
                 QJsonArray{QJsonObject{{"amount", 1250}, {"transactionStatus", "SUCCESS"}},
                            QJsonObject{{"amount", 300}, {"transactionStatus", "FAILED"}},
                            QJsonObject{{"amount", 90}, {"transactionStatus", ""}}}},
                {"totalCount", 3}};
            co_return r;
        };
        SanalPosIslemDokumu page(std::move(calls));
        page.resize(1200, 700);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        report::CoreAutoReportPage *shown = page.reportPage();
        QAbstractItemModel *cells = shown->table()->model();
        // Falls back to a default CellView when no column has the name, so a missing column shows
        // up as a failed check and not as a bad index.
        const auto view = [&](int row, const QString &column) {
            for (int index = 0; index < cells->columnCount(); ++index) {
                if (shown->columnName(index) == column)
                    return cells->index(row, index)
                        .data(report::ReportRowModel::CellViewRole)
                        .value<report::CellView>();
            }
            return report::CellView();
        };
        QCOMPARE(cells->rowCount(), 3);
        const QColor green = tmpl::Template::colorGreen();
        const QColor red = tmpl::Template::colorRed();
        QVERIFY(view(0, "transactionStatus").badge);
        QCOMPARE(view(0, "transactionStatus").colour, std::optional<QColor>(green));
        // An empty optional means the cell sets no colour of its own. A missing column would pass
        // this line too, but the text check that follows would catch it.
        QVERIFY(!view(0, "amount").colour);
        QCOMPARE(view(0, "amount").text, QStringLiteral("1.250,00"));
        QCOMPARE(view(2, "amount").text, QStringLiteral("90,00"));
        QVERIFY(view(1, "transactionStatus").badge);
        QCOMPARE(view(1, "transactionStatus").colour, std::optional<QColor>(red));
        QCOMPARE(view(1, "amount").colour, std::optional<QColor>(red));
        // A row without a state is not counted as paid either.
        QCOMPARE(view(2, "amount").colour, std::optional<QColor>(red));
        // The state is matched without regard to case or surrounding spaces.
        QVERIFY(dokumOdendi(QJsonObject{{"transactionStatus", " success "}}));
        QVERIFY(!dokumOdendi(QJsonObject{{"transactionStatus", "REFUND"}}));
    }

    // The bank's and the log's codes read in the interface's words, on screen and in the export,
    // in Turkish and in Arabic; a code no table knows shows as it came, and the log keeps the
    // columns and the order its reply names.
    void codesReadInWords_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("tr") << "tr";
        QTest::newRow("ar") << "ar";
    }
    void codesReadInWords()
    {
        QFETCH(QString, language);
        ThemeFixture theme;
        auto app = SignedInApp::local(Staff::admin());
        // In force before the pages and the expected texts are made, so both sides of each
        // comparison use the same language.
        const testsupport::LanguageScope scope(language);
        auto sent = std::make_shared<Sent>();
        RaporCalls calls = fakeCalls(sent, 1);
        calls.dokum = [](QString, RaporSorgusu) -> QCoro::Task<core::RestResult> {
            core::RestResult r = core::RestResult::ok();
            r.result = QJsonObject{
                {"items",
                 QJsonArray{
                     QJsonObject{{"transactionStatus", "SUCCESS"}, {"transactionType", "SALE"}},
                     QJsonObject{{"transactionStatus", "FAILED"}, {"transactionType", "REFUND"}},
                     QJsonObject{{"transactionStatus", "VOIDED"}, {"transactionType", "PREAUTH"}}}},
                {"totalCount", 3}};
            co_return r;
        };
        // The reply names durum before islem, the reverse of the pairs as written in the rows. No
        // row has a mesaj, yet its header is expected, since the columns come from the list and
        // not from the rows.
        calls.loglar = [](RaporSorgusu) -> QCoro::Task<core::RestResult> {
            core::RestResult r = core::RestResult::ok();
            r.result = QJsonObject{
                {"items", QJsonArray{QJsonObject{{"islem", "odeme_linki"}, {"durum", "SUCCESS"}},
                                     QJsonObject{{"islem", "iade"}, {"durum", "FAILED"}},
                                     QJsonObject{{"islem", "baglanti"}, {"durum", "TIMEOUT"}}}},
                {"columns", QJsonArray{"durum", "islem", "mesaj"}},
                {"totalCount", 3}};
            co_return r;
        };
        const auto txt = [](const char *key) { return core::Lang::txt(key); };

        // The calls are copied here, not moved, because the log page below needs them too.
        SanalPosIslemDokumu statement(calls);
        statement.resize(1200, 700);
        statement.show();
        QTRY_VERIFY_WITH_TIMEOUT(settled(statement), kWait);
        const QStringList states{txt("basarili"), txt("basarisiz"), "VOIDED"};
        const QStringList kinds{txt("pos_islem_satis"), txt("pos_islem_iade"), "PREAUTH"};
        QCOMPARE(shownColumn(statement, "transactionStatus"), states);
        QCOMPARE(shownColumn(statement, "transactionType"), kinds);
        QCOMPARE(exportedColumn(statement, "transactionStatus"), states);
        QCOMPARE(exportedColumn(statement, "transactionType"), kinds);

        SanalPosLoglari log(calls);
        log.resize(1200, 700);
        log.show();
        QTRY_VERIFY_WITH_TIMEOUT(settled(log), kWait);
        QCOMPARE(testsupport::reportHeaders(&log),
                 (QStringList{txt("h_durum"), txt("h_islem"), txt("h_mesaj")}));
        // The log has its own codes: "iade" reads with the same words as the statement's REFUND,
        // while the other two are looked up under their own names.
        const QStringList operations{txt("odeme_linki"), txt("pos_islem_iade"), txt("baglanti")};
        const QStringList outcomes{txt("basarili"), txt("basarisiz"), txt("pos_durum_zaman_asimi")};
        QCOMPARE(shownColumn(log, "islem"), operations);
        QCOMPARE(shownColumn(log, "durum"), outcomes);
        QCOMPARE(exportedColumn(log, "islem"), operations);
        QCOMPARE(exportedColumn(log, "durum"), outcomes);
    }

    // The counterpart of the single-account case: with two accounts the page picks none, and the
    // query goes out with an empty account id.
    void severalAccountsAskForEvery()
    {
        ThemeFixture theme;
        auto app = SignedInApp::local(Staff::admin());
        auto sent = std::make_shared<Sent>();
        SanalPosIslemDokumu page(fakeCalls(sent, 2));
        page.resize(1200, 700);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        // Must be checked along with the id: the recorded id starts out empty, so only the count
        // proves that a query was sent with it.
        QCOMPARE(sent->queries, 1);
        QCOMPARE(sent->sanalPosId, QString());
        QCOMPARE(page.poslar().size(), 2);
        QVERIFY(!page.secilenPos());
    }
};

// Supplies main() with the application object the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestSanalPosReports)
#include "tst_sanal_pos_reports.moc"
