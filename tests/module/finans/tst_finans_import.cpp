// Spreadsheet balance and credit imports: the row rules (exact amounts, refused rows kept and
// marked, skipped rows), the sending (pause only after answered rows, stopping), the page over the
// stand-in (counts and failure lines, a repeated file, the operation id fixed at the start, the
// page closed mid-way) and the stand-in's own import routes.

#include "core/i18n/lang.h"
#include "media/sheet/sheet_reader.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/model/excel_import_rows.h"
#include "module/finans/public/excel_import_model.h"
#include "module/finans/public/excel_import_page.h"
#include "module/finans/view/page/excel_import_sending.h"
#include "standin/wallet_ledger.h"
#include "support/await_within.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/test_app.h"
#include "support/widget_waits.h"
#include "support/xlsx_builder.h"
#include "widget/model/text_controller.h"
#include "widget/theme_fixture.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>

using namespace testsupport;
using core::Money;
using finans::ExcelImportPage;
using finans::ExcelRowData;
using finans::ExcelSendOutcome;
using media::SheetCell;
using media::SheetRow;
using namespace std::chrono_literals;

// Registers SheetRow with Qt's meta-type system, so that a whole sheet row can be a column of the
// readsOneRow table and be fetched back with QFETCH. The macro specialises a global template and
// has to stay outside the unnamed namespace.
Q_DECLARE_METATYPE(SheetRow)

namespace {

using Type = SheetCell::Type;

// A text cell is read by the Turkish money rules: "1.234,56" gives 123456 kuruş. The same digits
// in a number cell follow other rules, so the tests must pick the right helper.
SheetCell text(const QString &value)
{
    return {Type::text, value};
}
// The value is the number as text with a point for the decimals, so number("12.5") means 1250
// kuruş.
SheetCell number(const QString &value)
{
    return {Type::number, value};
}
// A cell with nothing in it, which makes its row be skipped when it stands for the id or the
// amount. It is not the same as text("   "), which keeps the row and marks it as refused.
const SheetCell kEmpty{};
// The expected amount of a row that is skipped.
constexpr qint64 kSkipped = std::numeric_limits<qint64>::min();

// A sendable row of sheet row `sheetRow`.
ExcelRowData row(int sheetRow, const QString &userId, qint64 kurus)
{
    // The fields not set here keep their defaults, which leaves the row sendable. Tests that need
    // a refused row reset `amount` and set `amountError` on the returned value.
    ExcelRowData read;
    read.sheetRow = sheetRow;
    read.userId = userId;
    read.amountText = Money::fromKurus(kurus).toString();
    read.amount = Money::fromKurus(kurus);
    return read;
}

// The result is taken by value so that it lives in the coroutine frame and not in a caller's
// temporary.
QCoro::Task<core::RestResult> answered(core::RestResult result)
{
    co_return result;
}

QCoro::Task<core::RestResult> thrown()
{
    throw std::runtime_error("connection reset");
    // Not reached, but the co_return makes this function a coroutine. Without it the exception
    // would leave the call itself; with it the exception is held in the task and comes out where
    // the task is awaited, as with a request that fails on the way.
    co_return core::RestResult::ok();
}

QCoro::Task<bool> answeredBool(bool answer)
{
    co_return answer;
}

// Ends at once, so tests can count pauses without spending any time in them.
QCoro::Task<> noPause()
{
    co_return;
}

// An answer from the server that says no. To the sending code this still is an answered row, so a
// pause follows it, unlike after thrown().
core::RestResult refused(const QString &message)
{
    core::RestResult result;
    result.success = false;
    result.message = message;
    return result;
}

// Gives a task without a result the value true, so that the optional from awaitWithin can tell
// "ended" (true) from "timed out" (empty).
QCoro::Task<bool> finishing(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return true;
}

// Runs the event loop until `task` ends; false when it has not after 20 seconds.
bool finishedWithin(QCoro::Task<> task)
{
    return awaitWithin(finishing(std::move(task))).value_or(false);
}

// The import postings the stand-in holds under one operation id, as "userId:kuruş".
QStringList postings(StandinFixture &standin, const QString &className, const QString &islemId)
{
    standin::ListQuery query;
    query.equals = QJsonObject{{QStringLiteral("islemId"), islemId}};
    query.limit = 1000;
    QStringList found;
    for (const standin::Record &record :
         standin.store().list(StandinFixture::kDemoAccountNo, className, query))
        found.append(
            record.fields.value(QStringLiteral("userId")).toString() + u':' +
            QString::number(record.fields.value(QStringLiteral("tutarKurus")).toInteger()));
    // Sorted so that comparisons do not depend on the order of the store. Duplicates are kept: a
    // row posted twice shows up as two equal entries and fails the comparison.
    found.sort();
    return found;
}

} // namespace

class TestFinansImport : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;

    void signInAdmin()
    {
        m_app.signIn({.staff = Staff::admin(), .sharedServer = m_standin.get()}, {.language = {}});
        m_standin->server().resetTestControl();
    }

    // A page whose pauses are counted, whose confirmations answer `confirmAnswer` and whose
    // result lands in `result`.
    struct PageUnderTest
    {
        // Held by pointer so that a test can destroy the page in the middle of a send and still
        // read the counters beside it.
        std::unique_ptr<ExcelImportPage> page;
        int pauses = 0;
        // One entry for each confirmation asked, whether it was then accepted or declined.
        QStringList questions;
        bool confirmAnswer = true;
        // Empty until the page shows a result. A send that is declined, has no operation id or
        // loses its page leaves it empty.
        std::optional<ExcelSendOutcome> result;
        // Runs inside the pause hook, thus after an answered row and before the next one goes out.
        // Tests use this moment to change the controls or to destroy the page.
        std::function<void()> onPause;
    };

    std::unique_ptr<PageUnderTest> makePage(finans::ExcelImportKind kind)
    {
        auto under = std::make_unique<PageUnderTest>();
        under->page = std::make_unique<ExcelImportPage>(kind);
        // The hooks hold the address of the heap object, which stays the same when the unique_ptr
        // is moved to the caller. A reference to the local `under` would dangle after the return.
        PageUnderTest *raw = under.get();
        ExcelImportPage::Hooks hooks;
        // The requested milliseconds are ignored; that they are passed on correctly is checked in
        // sendingPausesAfterAnsweredRowsOnly.
        hooks.pause = [raw](int) {
            ++raw->pauses;
            if (raw->onPause)
                raw->onPause();
            return noPause();
        };
        hooks.confirm = [raw](QWidget *, QString, QString question) {
            raw->questions.append(question);
            return answeredBool(raw->confirmAnswer);
        };
        hooks.showResult = [raw](QWidget *, const ExcelSendOutcome &outcome) {
            raw->result = outcome;
        };
        under->page->setHooks(std::move(hooks));
        under->page->resize(700, 900);
        return under;
    }

    static bool sendAndWait(PageUnderTest &under)
    {
        // Cleared first, so that a result found afterwards belongs to this send. True means just
        // that the send ended and the page is no longer busy; it is also returned when nothing was
        // sent, so callers check `result` as well.
        under.result.reset();
        return finishedWithin(under.page->send()) && !under.page->isBusy();
    }

private slots:
    void initTestCase()
    {
        qputenv("STRAVON_EXCEL_IMPORT_ROW_PAUSE_MS", "5");
        // Started once for the run. If it does not start, the failure here makes Qt Test leave out
        // the test functions, rather than each of them timing out on its own.
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanup() { m_app.reset(); }
    void cleanupTestCase() { m_standin.reset(); }

    // ---- reading rows ----------------------------------------------------------------------

    // One data row (sheet row 2) after a header: what it becomes. `kurus` kSkipped: skipped;
    // `problem`: the row stays, marked, and is not sendable.
    void readsOneRow_data()
    {
        QTest::addColumn<SheetRow>("cells");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<qint64>("kurus");
        // An int and not the enum, because -1 lies outside the enum's values. For skipped rows the
        // column is not looked at.
        QTest::addColumn<int>("amountError"); // core::AmountError; -1: a bad member id

        const int none = int(core::AmountError::None);
        // In a number cell the point is the decimal sign: 12.5 lira are 1250 kuruş. Taken as a
        // thousands separator, as in Turkish text, the same cell would become 125 lira.
        QTest::newRow("number 12.5 is 12,50, never 125")
            << SheetRow{text("m1"), kEmpty, number("12.5")} << "m1" << qint64(1250) << none;
        QTest::newRow("whole number") << SheetRow{text("m1"), text("ignored"), number("150")}
                                      << "m1" << qint64(15000) << none;
        // Three digits follow the point, but the zeros add nothing: 7.500 is 7.5, thus 750 kuruş.
        // Compare 12.345 below, where the third digit counts.
        QTest::newRow("trailing zeros do not count as decimals")
            << SheetRow{text("m1"), kEmpty, number("7.500")} << "m1" << qint64(750) << none;
        QTest::newRow("negative number")
            << SheetRow{text("m1"), kEmpty, number("-0.25")} << "m1" << qint64(-25) << none;
        // In text the point groups thousands and the comma starts the decimals, so this is 1234.56
        // lira.
        QTest::newRow("Turkish money text")
            << SheetRow{text("m1"), kEmpty, text("1.234,56")} << "m1" << qint64(123456) << none;
        QTest::newRow("text with a comma")
            << SheetRow{text("m1"), kEmpty, text("12,5")} << "m1" << qint64(1250) << none;
        // An id typed as a number must come out as "12345"; with an added ".0" it would name no
        // member.
        QTest::newRow("numeric id without a point")
            << SheetRow{number("12345"), kEmpty, number("10")} << "12345" << qint64(1000) << none;
        // Trimming would turn the id into a different one, so the spaces at the ends stay too.
        QTest::newRow("id kept with its spaces")
            << SheetRow{text(" m 1 "), kEmpty, number("1")} << " m 1 " << qint64(100) << none;

        // 12.345 lira would be 1234.5 kuruş. The row is refused instead of rounded, since rounding
        // would post an amount that is not in the sheet.
        QTest::newRow("three decimals in a number cell")
            << SheetRow{text("m1"), kEmpty, number("12.345")} << "m1" << qint64(0)
            << int(core::AmountError::TooManyDecimals);
        // Could mean 12.345 with three decimals or 12345 with grouped thousands. The reader does
        // not choose between them. In a number cell the same digits are not ambiguous, hence the
        // other error above.
        QTest::newRow("ambiguous text 12,345")
            << SheetRow{text("m1"), kEmpty, text("12,345")} << "m1" << qint64(0)
            << int(core::AmountError::Ambiguous);
        QTest::newRow("text that is no amount") << SheetRow{text("m1"), kEmpty, text("yüz")} << "m1"
                                                << qint64(0) << int(core::AmountError::NotANumber);
        // The cell has content, if only spaces, so the row is kept and marked Empty; a cell
        // without content has its row skipped.
        QTest::newRow("blank amount text") << SheetRow{text("m1"), kEmpty, text("   ")} << "m1"
                                           << qint64(0) << int(core::AmountError::Empty);
        QTest::newRow("formula error") << SheetRow{text("m1"), kEmpty, {Type::error, "#DIV/0!"}}
                                       << "m1" << qint64(0) << int(core::AmountError::NotANumber);
        // In kuruş this is 1234567890123456700, still under the qint64 maximum of about 9.2e18.
        // The refusal expected here thus comes from a lower bound on amounts and not from integer
        // overflow.
        QTest::newRow("number beyond any amount")
            << SheetRow{text("m1"), kEmpty, number("12345678901234567")} << "m1" << qint64(0)
            << int(core::AmountError::TooLarge);
        // The amount itself is fine; the id alone makes the row unsendable. For -1 rows the test
        // does not compare the kurus column.
        QTest::newRow("blank member id")
            << SheetRow{text("  "), kEmpty, number("5")} << "  " << qint64(500) << -1;
        // The stored value "1" looks like an id, so the cell's type has to decide.
        QTest::newRow("boolean member id")
            << SheetRow{{Type::boolean, "1"}, kEmpty, number("5")} << "1" << qint64(500) << -1;

        // From here on nothing is returned for the row, and the remaining columns are fillers.
        QTest::newRow("empty id skipped")
            << SheetRow{kEmpty, kEmpty, number("5")} << "" << kSkipped << none;
        QTest::newRow("empty amount skipped")
            << SheetRow{text("m1"), text("x"), kEmpty} << "" << kSkipped << none;
        // The amount belongs in the third column. The 5 in the second must not be taken for it,
        // and a row of two cells must not be read past its end.
        QTest::newRow("row ending before C skipped")
            << SheetRow{text("m1"), number("5")} << "" << kSkipped << none;
    }
    void readsOneRow()
    {
        QFETCH(SheetRow, cells);
        QFETCH(QString, userId);
        QFETCH(qint64, kurus);
        QFETCH(int, amountError);

        // The header in front makes the tested row sheet row 2, the number compared below.
        const QList<ExcelRowData> rows =
            finans::readExcelImportRows({SheetRow{text("User"), text("Ad"), text("Tutar")}, cells});
        if (kurus == kSkipped) {
            QVERIFY(rows.isEmpty());
            return;
        }
        QCOMPARE(rows.size(), 1);
        const ExcelRowData &read = rows.first();
        QCOMPARE(read.sheetRow, 2);
        QCOMPARE(read.userId, userId);
        // Tested before the amount errors, as -1 is no AmountError and would otherwise fall into
        // the last branch.
        if (amountError == -1) {
            QVERIFY(read.badUserId);
            QVERIFY(!read.sendable());
            QVERIFY(!finans::excelRowProblem(read).isEmpty());
        } else if (amountError == int(core::AmountError::None)) {
            QVERIFY(read.sendable());
            QCOMPARE(read.amount->kurus(), kurus);
            QVERIFY(finans::excelRowProblem(read).isEmpty());
        } else {
            // Kept and marked with the reason, never read as 0.
            QVERIFY(!read.sendable());
            QVERIFY(!read.amount.has_value());
            QCOMPARE(int(read.amountError), amountError);
            QVERIFY(
                finans::excelRowProblem(read).contains(core::amountErrorMessage(read.amountError)));
        }
    }

    // Sheet rows are counted from the header; empty rows in between are skipped; a header alone
    // gives nothing.
    void readsSheetInOrder()
    {
        const SheetRow header{text("User"), text("Ad"), text("Tutar")};
        // A header alone and a sheet without any row both give an empty list.
        QVERIFY(finans::readExcelImportRows({header}).isEmpty());
        QVERIFY(finans::readExcelImportRows({}).isEmpty());

        // The header is sheet row 1, "a" is 2, the empty row is 3, "b" with its unreadable amount
        // is 4 and "c" is 5. Three rows come back, numbered 2, 4 and 5, so that a message can
        // point to the line the user sees in the sheet.
        const QList<ExcelRowData> rows = finans::readExcelImportRows(
            {header, SheetRow{text("a"), kEmpty, number("1")}, SheetRow{},
             SheetRow{text("b"), kEmpty, text("x")}, SheetRow{text("c"), kEmpty, number("3")}});
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).sheetRow, 2);
        QCOMPARE(rows.at(1).sheetRow, 4);
        QCOMPARE(rows.at(2).sheetRow, 5);

        // The preview marks the refused row and counts it; the others show their amount.
        finans::ExcelImportPreviewModel model;
        // Attached before the first setRows so that it watches each change; a broken model rule,
        // such as a wrong row signal, fails this test.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // One row, then none, then three: the model has to shrink to empty and grow again under
        // the tester.
        model.setRows(rows.mid(0, 1));
        model.setRows({});
        QCOMPARE(model.rowCount(), 0);
        model.setRows(rows);
        QCOMPARE(model.refusedCount(), 1);
        const auto amountAt = [&model](int line) {
            return model.index(line, finans::ExcelImportPreviewModel::AmountColumn)
                .data()
                .toString();
        };
        QCOMPARE(amountAt(0), QStringLiteral("1,00 ₺"));
        // The first column shows the number in the sheet, 4, and not the position in the list.
        QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("4"));
        QVERIFY(!amountAt(1).contains(u'₺'));
        QCOMPARE(model.index(1, 0).data(finans::ExcelImportPreviewModel::SendableRole).toBool(),
                 false);
    }

    // A file through the page: read off the interface thread into the preview with exact
    // amounts; a corrupt file then gives a message and keeps the earlier rows and file name.
    void readsFileIntoPreview()
    {
        ThemeFixture theme;
        QTemporaryDir folder;
        const QString good = folder.filePath(QStringLiteral("bakiye.xlsx"));
        // Entries with a leading "=" are read back as numbers, the others as text: "=12.5" gives
        // 1250 kuruş and "=1.2345E4" is 12345 lira, thus 1234500. "12,345" stays text and is
        // refused as ambiguous. The row without an id is sheet row 5 and is skipped, so the list
        // goes from 4 to 6.
        QVERIFY(XlsxBuilder::table({{"User ID", "Ad", "Tutar"},
                                    {"musteri001", "Zeynep", "=12.5"},
                                    {"=12345", "Emre", "1.234,56"},
                                    {"musteri003", "Elif", "12,345"},
                                    {"", "boş", "=5"},
                                    {"musteri004", "Ali", "=1.2345E4"}})
                    .write(good));
        const QString corrupt = folder.filePath(QStringLiteral("bozuk.xlsx"));
        QByteArray broken = XlsxBuilder::table({{"User ID", "Ad", "Tutar"}}).bytes();
        // An xlsx file is a zip archive with its directory at the end, so half the bytes cannot be
        // opened as one.
        broken.truncate(broken.size() / 2);
        {
            // The inner scope closes the file, which writes out its buffer before the page reads
            // it.
            QFile file(corrupt);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(broken);
        }

        ExcelImportPage page(finans::ExcelImportKind::bakiye);
        QVERIFY(finishedWithin(page.readFile(good)));
        QCOMPARE(page.fileName(), QStringLiteral("bakiye.xlsx"));
        QStringList read;
        for (const ExcelRowData &row : page.rows())
            read.append(QStringLiteral("%1 %2 %3")
                            .arg(row.sheetRow)
                            .arg(row.userId)
                            .arg(row.amount ? QString::number(row.amount->kurus())
                                            : QStringLiteral("refused")));
        QCOMPARE(read, (QStringList{"2 musteri001 1250", "3 12345 123456", "4 musteri003 refused",
                                    "6 musteri004 1234500"}));
        QCOMPARE(page.previewModel()->refusedCount(), 1);

        // A failed read has to end its task like a good one and clear the busy state, as checked
        // below.
        QVERIFY(finishedWithin(page.readFile(corrupt)));
        QCOMPARE(page.rows().size(), 4);
        QCOMPARE(page.fileName(), QStringLiteral("bakiye.xlsx"));
        QVERIFY(!page.isBusy());
    }

    // ---- sending ---------------------------------------------------------------------------

    // Rows go one by one with the settings fixed at the start; the pause follows answered rows
    // only, a thrown request is a failure followed by the next row at once, and a refused row
    // never stops the sending. Rows that cannot be sent are left out.
    void sendingPausesAfterAnsweredRowsOnly()
    {
        // Sends and pauses go into one list, so their order is compared and not just their number.
        QStringList events;
        finans::ExcelRowSender send = [&events](finans::SpreadsheetRow body) {
            // Logged before the outcome is chosen, so the row that throws is in the list too. The
            // last value is the integration id option, written as 0 or 1.
            events.append(QStringLiteral("send %1 %2 %3 %4")
                              .arg(body.userId, finans::excelAmountText(body.amount), body.islemId)
                              .arg(body.useIntegrationId));
            if (body.userId == u"throws")
                return thrown();
            if (body.userId == u"refused")
                return answered(refused(QStringLiteral("Üye bulunamadı.")));
            return answered(core::RestResult::ok());
        };
        finans::ExcelPause pause = [&events](int ms) {
            events.append(QStringLiteral("pause %1").arg(ms));
            return noPause();
        };
        // This row must leave no event at all and must not count towards the total.
        ExcelRowData unreadable = row(4, QStringLiteral("never"), 0);
        unreadable.amount.reset();
        unreadable.amountError = core::AmountError::NotANumber;
        const QList<ExcelRowData> rows{
            row(2, QStringLiteral("a"), 15000), row(3, QStringLiteral("throws"), 100), unreadable,
            row(5, QStringLiteral("refused"), 1250), row(6, QStringLiteral("b"), 5)};
        // Operation id, option off and a pause of 7 ms; they appear as "OP", "0" and "pause 7" in
        // each matching event.
        finans::ExcelSendSettings settings{QStringLiteral("OP"), false, 7};
        QList<int> seen;
        const auto outcome = awaitWithin(finans::sendExcelRows(
            rows, settings, send, pause, [&seen](const ExcelSendOutcome &now) {
                // The progress callback gets the outcome so far. Returning true lets the sending
                // go on.
                seen.append(now.done());
                return true;
            }));
        QVERIFY(outcome);
        // After "throws" the next send follows directly, while the refused row and even the last
        // row are followed by a pause. Amounts are in the form that is sent: 15000 kuruş is
        // "150.0", 1250 is "12.5" and 5 is "0.05".
        QCOMPARE(events,
                 (QStringList{"send a 150.0 OP 0", "pause 7", "send throws 1.0 OP 0",
                              "send refused 12.5 OP 0", "pause 7", "send b 0.05 OP 0", "pause 7"}));
        // Five rows less the unreadable one. Two are accepted; the thrown and the refused row make
        // up the two failures.
        QCOMPARE(outcome->total, 4);
        QCOMPARE(outcome->successes, 2);
        QCOMPARE(outcome->failures, 2);
        QCOMPARE(outcome->acceptedSheetRows, (QList<int>{2, 6}));
        QCOMPARE(outcome->failed.size(), 2);
        QCOMPARE(outcome->failed.at(0).sheetRow, 3);
        QVERIFY(outcome->failed.at(0).message.contains(QStringLiteral("connection reset")));
        QCOMPARE(outcome->failed.at(1).message, QStringLiteral("Üye bulunamadı."));
        // The first call reports 1 and the last 4, so progress is given after a row is done and
        // not before it.
        QCOMPARE(seen.first(), 1);
        QCOMPARE(seen.last(), 4);
        QVERIFY(!outcome->stopped);

        // Told to stop (the page went), the sending ends after the row in flight.
        events.clear();
        // The callback says stop after the first row. No "pause 7" follows in the events, so the
        // callback is asked before the pause and a closed page does not wait one out.
        const auto stopped = awaitWithin(finans::sendExcelRows(
            rows, settings, send, pause, [](const ExcelSendOutcome &) { return false; }));
        QVERIFY(stopped);
        QVERIFY(stopped->stopped);
        QCOMPARE(events, QStringList{"send a 150.0 OP 0"});
    }

    void namesRowsAcceptedBefore()
    {
        const QList<ExcelRowData> rows{row(2, QStringLiteral("a"), 1),
                                       row(3, QStringLiteral("b"), 1),
                                       row(9, QStringLiteral("c"), 1)};
        // Operation id to the member ids already accepted under it. Members "a" and "c" are
        // matched to their sheet rows 2 and 9; under another operation id nothing matches.
        const QHash<QString, QSet<QString>> accepted{
            {QStringLiteral("OP"), {QStringLiteral("a"), QStringLiteral("c")}}};
        QCOMPARE(finans::excelRowsAcceptedBefore(rows, accepted, QStringLiteral("OP")),
                 (QList<int>{2, 9}));
        QVERIFY(finans::excelRowsAcceptedBefore(rows, accepted, QStringLiteral("OP2")).isEmpty());
        // With a limit of 2 the first two numbers are written out and the third is counted as
        // (+1).
        QCOMPARE(finans::excelRowList({2, 3, 4}, 2), QStringLiteral("2, 3 … (+1)"));
    }

    // ---- the page over the stand-in --------------------------------------------------------

    // Three rows, one refused: two successes and the failure line naming the row and the
    // server's message; the postings are exact. The same rows again ask first, naming the rows
    // already accepted; declined, nothing is sent; confirmed, nothing is posted twice.
    void sendsRowsOverStandin()
    {
        signInAdmin();
        auto under = makePage(finans::ExcelImportKind::bakiye);
        ExcelImportPage &page = *under->page;
        page.showRows(QStringLiteral("bakiye.xlsx"), {row(2, QStringLiteral("musteri001"), 1000),
                                                      row(3, QStringLiteral("yok999"), 500),
                                                      row(4, QStringLiteral("musteri002"), 1250)});
        // With the option off the ids are the members' own, such as musteri001, and not
        // integration ids.
        page.integrationIdOption()->setChecked(false);
        // The spaces must be trimmed before sending: the postings are looked up below under
        // "ACILIS-1".
        page.islemIdController()->setText(QStringLiteral("  ACILIS-1 "));

        QVERIFY(sendAndWait(*under));
        QVERIFY(under->result);
        QCOMPARE(under->result->successes, 2);
        QCOMPARE(under->result->failures, 1);
        const QStringList lines = ExcelImportPage::resultLines(*under->result);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), QStringLiteral("✓ Başarılı: 2"));
        QCOMPARE(lines.at(1), QStringLiteral("✗ Hatalı: 1"));
        QVERIFY2(lines.at(2).contains(u'3') && lines.at(2).contains(QStringLiteral("yok999")) &&
                     lines.at(2).contains(QStringLiteral("Üye bulunamadı.")),
                 qPrintable(lines.at(2)));
        // The refused row was answered as well, so each of the three rows is followed by a pause.
        QCOMPARE(under->pauses, 3);
        QCOMPARE(postings(*m_standin, QStringLiteral("ExcelBakiye"), QStringLiteral("ACILIS-1")),
                 (QStringList{"musteri001:1000", "musteri002:1250"}));

        // Declined: nothing goes out.
        const int posted = m_standin->requestCount(QStringLiteral("excel-bakiye-ekle"));
        under->confirmAnswer = false;
        QVERIFY(sendAndWait(*under));
        // One question after two sends: the first had no accepted rows to warn about. It names
        // rows 2 and 4 but not 3, which was refused and is not counted as accepted.
        QCOMPARE(under->questions.size(), 1);
        QVERIFY2(under->questions.first().contains(QStringLiteral("2, 4")),
                 qPrintable(under->questions.first()));
        QVERIFY(!under->result);
        QCOMPARE(m_standin->requestCount(QStringLiteral("excel-bakiye-ekle")), posted);

        // Confirmed: sent again, refused by the server, posted once.
        under->confirmAnswer = true;
        QVERIFY(sendAndWait(*under));
        QCOMPARE(under->questions.size(), 2);
        QVERIFY(under->result);
        // Rows 2 and 4 are refused because their members already have a posting under this
        // operation, and row 3 because its member is still unknown. That gives three failures and
        // unchanged postings.
        QCOMPARE(under->result->successes, 0);
        QCOMPARE(under->result->failures, 3);
        QCOMPARE(postings(*m_standin, QStringLiteral("ExcelBakiye"), QStringLiteral("ACILIS-1")),
                 (QStringList{"musteri001:1000", "musteri002:1250"}));

        // With only successes, only the success line.
        ExcelSendOutcome allAccepted;
        allAccepted.total = 1;
        allAccepted.successes = 1;
        QCOMPARE(ExcelImportPage::resultLines(allAccepted),
                 QStringList{QStringLiteral("✓ Başarılı: 1")});
    }

    // A request that throws is a failure and the next row goes without the pause; the rest
    // reach the server.
    void thrownRequestGoesOnWithoutPause()
    {
        signInAdmin();
        auto under = makePage(finans::ExcelImportKind::sanalKredi);
        ExcelImportPage &page = *under->page;
        // Shared with the hook, which the page keeps. The local variable goes before the page
        // does, so the hook needs its own share in the client.
        auto api = std::make_shared<finans::FinansApi>();
        ExcelImportPage::Hooks hooks;
        hooks.send = [api](finans::SpreadsheetRow body) {
            if (body.userId == u"1002")
                return thrown();
            return api->excelSanalKredi(std::move(body));
        };
        // Just the send hook is set here. The pause count and the result checked below require the
        // hooks from makePage to stay in place for the ones left empty.
        page.setHooks(std::move(hooks));
        // By integration id (the option's default).
        page.showRows(QStringLiteral("kredi.xls"),
                      {row(2, QStringLiteral("1001"), 2500), row(3, QStringLiteral("1002"), 100),
                       row(4, QStringLiteral("1003"), 15000)});
        page.islemIdController()->setText(QStringLiteral("KREDI-T"));
        const auto walletOf = [this](const char *member) {
            return standin::wallet::balanceKurus(m_standin->store(), StandinFixture::kDemoAccountNo,
                                                 QString::fromLatin1(member));
        };
        // Read before the send, since the wallet lives in the shared store and may have been
        // changed by other tests. The comparison is then by the 15000 kuruş added.
        const qint64 walletBefore = walletOf("musteri003");

        QVERIFY(sendAndWait(*under));
        QVERIFY(under->result);
        QCOMPARE(under->result->successes, 2);
        QCOMPARE(under->result->failures, 1);
        QCOMPARE(under->result->failed.first().sheetRow, 3);
        // Rows 1001 and 1003 were answered; 1002 threw and its row is followed by no pause.
        QCOMPARE(under->pauses, 2);
        // Integration ids 1001 and 1003 are posted under the member's own id, and nothing is there
        // for 1002.
        QCOMPARE(postings(*m_standin, QStringLiteral("ExcelSanalKredi"), QStringLiteral("KREDI-T")),
                 (QStringList{"musteri001:2500", "musteri003:15000"}));
        // An imported credit is in the member's wallet.
        QCOMPARE(walletOf("musteri003"), walletBefore + 15000);
    }

    // The operation id and the option are read once: changed while the rows go (the controls
    // are disabled, but a program may still set them), the rows keep the first values. An empty
    // operation id sends nothing. Closing the page stops the sending.
    void settingsFixedAndClosingStops()
    {
        signInAdmin();
        {
            auto under = makePage(finans::ExcelImportKind::bakiye);
            ExcelImportPage &page = *under->page;
            page.showRows(QStringLiteral("a.xlsx"), {row(2, QStringLiteral("musteri004"), 100)});
            // An id of spaces alone counts as empty after trimming. The send still ends normally,
            // but with no request and no result.
            page.islemIdController()->setText(QStringLiteral("   "));
            QVERIFY(sendAndWait(*under));
            QVERIFY(!under->result);
            QCOMPARE(m_standin->requestCount(QStringLiteral("excel-bakiye-ekle")), 0);
        }
        {
            auto under = makePage(finans::ExcelImportKind::bakiye);
            ExcelImportPage &page = *under->page;
            page.showRows(QStringLiteral("a.xlsx"), {row(2, QStringLiteral("musteri004"), 100),
                                                     row(3, QStringLiteral("musteri005"), 200)});
            page.integrationIdOption()->setChecked(false);
            page.islemIdController()->setText(QStringLiteral("SABIT"));
            bool disabledWhileSending = false;
            // Runs between the two rows. If row 3 read the controls again, it would go out under
            // "BASKA" and with musteri005 taken as an integration id; the postings below show both
            // rows under "SABIT".
            under->onPause = [&page, &disabledWhileSending] {
                disabledWhileSending = !page.integrationIdOption()->isEnabled();
                page.islemIdController()->setText(QStringLiteral("BASKA"));
                page.integrationIdOption()->setChecked(true);
            };
            QVERIFY(sendAndWait(*under));
            QVERIFY(disabledWhileSending);
            QCOMPARE(under->result->successes, 2);
            QCOMPARE(postings(*m_standin, QStringLiteral("ExcelBakiye"), QStringLiteral("SABIT")),
                     (QStringList{"musteri004:100", "musteri005:200"}));
        }
        {
            auto under = makePage(finans::ExcelImportKind::bakiye);
            under->page->showRows(QStringLiteral("a.xlsx"),
                                  {row(2, QStringLiteral("musteri006"), 100),
                                   row(3, QStringLiteral("musteri007"), 200)});
            under->page->integrationIdOption()->setChecked(false);
            under->page->islemIdController()->setText(QStringLiteral("KAPAT"));
            PageUnderTest *raw = under.get();
            // Destroys the page from within its own send, after the first row was answered. `raw`
            // stays valid, as the struct belongs to the test and not to the page.
            raw->onPause = [raw] { raw->page.reset(); };
            // sendAndWait cannot be used here, as it asks the page whether it is busy once the
            // send has ended, and by then the page is gone.
            auto sending = raw->page->send();
            QTest::qWait(0); // lets the send start before its pause is awaited
            QVERIFY(QTest::qWaitFor([raw] { return !raw->page; }, 10000));
            // The condition describes what must not happen: any postings other than the first
            // row's, or a result shown by a page that no longer exists. Checking over a stretch of
            // time catches a second row that goes out late.
            QVERIFY(expectNothingFor(100ms, [&] {
                return postings(*m_standin, QStringLiteral("ExcelBakiye"),
                                QStringLiteral("KAPAT")) != QStringList{"musteri006:100"} ||
                       raw->result.has_value();
            }));
            QCOMPARE(postings(*m_standin, QStringLiteral("ExcelBakiye"), QStringLiteral("KAPAT")),
                     QStringList{"musteri006:100"});
            QVERIFY(!raw->result);
        }
    }

    // ---- the page's face --------------------------------------------------------------------

    // The preview shares its width 1 : 3 : 2 at both window sizes and nothing needs a
    // sideways scroll; in Arabic the columns run from the right. STRAVON_RENDER_DIR, when set,
    // receives the renders.
    void previewAtWindowSizes_data() { testsupport::addScreenRows(); }
    void previewAtWindowSizes()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        ThemeFixture theme;
        core::Lang::load(language);
        const bool rightToLeft = language == QStringLiteral("ar");
        // Applies to the whole application and not just to this page, so it has to be undone
        // afterwards.
        QGuiApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        // A guard, because a failing QVERIFY returns early. Without it, tests that compare Turkish
        // texts could run in another language or direction.
        const auto restore = qScopeGuard([] {
            core::Lang::load(QStringLiteral("tr"));
            QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        });
        ExcelImportPage page(finans::ExcelImportKind::bakiye);
        // A refused row is part of the picture, so the marked state is laid out and rendered
        // together with normal rows.
        ExcelRowData unreadable = row(5, QStringLiteral("100004"), 0);
        unreadable.amount.reset();
        unreadable.amountText = QStringLiteral("12,345");
        unreadable.amountError = core::AmountError::Ambiguous;
        page.showRows(QStringLiteral("acilis_bakiyeleri.xlsx"),
                      {row(2, QStringLiteral("100001"), 15000),
                       row(3, QStringLiteral(" 100002"), 1250),
                       row(4, QStringLiteral("100003"), 123456), unreadable});
        page.islemIdController()->setText(QStringLiteral("ACILIS-2026"));
        page.resize(size);
        page.show();
        // Column widths mean nothing until the window is shown and its layout has run, so both
        // waits come before measuring.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(laidOut(&page));

        // Found by object name; renaming the table in the page breaks this lookup.
        auto *preview = page.findChild<QTableView *>(QStringLiteral("excelOnizleme"));
        QVERIFY(preview && preview->isVisible());
        using Model = finans::ExcelImportPreviewModel;
        const int number = preview->columnWidth(Model::RowColumn);
        const int member = preview->columnWidth(Model::UserIdColumn);
        const int amount = preview->columnWidth(Model::AmountColumn);
        // Widths are whole pixels, and one pixel of rounding in the first column counts three
        // times in 3 * number, hence the tolerance of 3. A width of 600 would split into 100, 300
        // and 200.
        QVERIFY2(qAbs(member - 3 * number) <= 3 && qAbs(amount - 2 * number) <= 3,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(number).arg(member).arg(amount)));
        // The columns together fill the visible width, so there is neither a gap nor anything to
        // scroll to sideways.
        QVERIFY(qAbs(number + member + amount - preview->viewport()->width()) <= 2);
        const int numberAt = preview->columnViewportPosition(Model::RowColumn);
        const int amountAt = preview->columnViewportPosition(Model::AmountColumn);
        // Positions are counted from the left edge, so in Arabic the amount, the last column, has
        // the smaller one.
        QVERIFY(rightToLeft ? amountAt < numberAt : numberAt < amountAt);
        // The page's own scroll area; a table view is not a QScrollArea and is not found by this.
        auto *scroll = page.findChild<QScrollArea *>();
        QVERIFY(scroll);
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());

        const QString renders = testsupport::renderDir();
        if (!renders.isEmpty()) {
            // Size and language are in the name so that the data rows do not overwrite each
            // other's image.
            page.grab().save(QStringLiteral("%1/finans-import-%2x%3-%4.png")
                                 .arg(renders)
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(language));
        }
    }

    // ---- the stand-in's import routes ------------------------------------------------------

    // Exact amounts, the refusals of a row, the member by integration id, and the permission.
    void standinImportRules()
    {
        signInAdmin();
        finans::FinansApi api;
        // Sends one row through the balance or the credit route and waits for the answer. A
        // time-out is turned into a refusal with its own message, so that the failure text of a
        // case expected to pass says what happened.
        const auto post = [&api](const QString &userId, qint64 kurus, const QString &islemId,
                                 bool byIntegrationId, bool credit) {
            finans::SpreadsheetRow body{userId, Money::fromKurus(kurus), byIntegrationId, islemId};
            std::optional<core::RestResult> result =
                awaitWithin(credit ? api.excelSanalKredi(std::move(body))
                                   : api.excelBakiyeEkle(std::move(body)));
            return result ? *result : refused(QStringLiteral("timed out"));
        };
        struct Case
        {
            const char *name;
            QString userId;
            qint64 kurus;
            QString islemId;
            bool byIntegrationId;
            bool credit;
            bool accepted;
        };
        // The order matters, since the cases build on each other: the third is refused because the
        // first has already posted for musteri003 under R1, and the fourth passes because R2 is a
        // new operation. Balances may be negative but not zero; a credit has to be above zero.
        const QList<Case> cases{
            {"balance by objectId, exact", "musteri003", 12345, "R1", false, false, true},
            {"negative opening balance", "musteri004", -5050, "R1", false, false, true},
            {"second row of a member in one operation", "musteri003", 100, "R1", false, false,
             false},
            {"same member, another operation", "musteri003", 100, "R2", false, false, true},
            {"empty operation id", "musteri003", 100, "", false, false, false},
            {"unknown member", "yok", 100, "R1", false, false, false},
            {"staff are no members", "userAdmin1", 100, "R3", false, false, false},
            {"unknown integration id", "9999", 100, "R1", true, false, false},
            {"credit by integration id", "1004", 2550, "K1", true, true, true},
            {"credit must be above zero", "1001", -100, "K1", true, true, false},
            {"zero refused", "musteri005", 0, "R4", false, false, false},
        };
        for (const Case &c : cases) {
            const core::RestResult result =
                post(c.userId, c.kurus, c.islemId, c.byIntegrationId, c.credit);
            // The case name and the server's message go into the failure text, as a failure in a
            // loop would not tell which case it was.
            QVERIFY2(result.success == c.accepted,
                     qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(c.name),
                                                             result.messageOr({}))));
            // Each refusal needs a message, because the page shows it in the failure line of the
            // row.
            if (!c.accepted)
                QVERIFY2(!result.messageOr({}).isEmpty(), c.name);
        }
        // Just the accepted rows have left a posting: musteri003 stands at 12345 and the refused
        // 100 is absent. The credit for integration id 1004 is posted under musteri004.
        QCOMPARE(postings(*m_standin, QStringLiteral("ExcelBakiye"), QStringLiteral("R1")),
                 (QStringList{"musteri003:12345", "musteri004:-5050"}));
        QCOMPARE(postings(*m_standin, QStringLiteral("ExcelSanalKredi"), QStringLiteral("K1")),
                 QStringList{"musteri004:2550"});

        // A staff user without the keys is refused.
        m_app->signIn(Staff(), {.userId = StandinFixture::kStaffUserId});
        QVERIFY(
            !post(QStringLiteral("musteri005"), 100, QStringLiteral("R9"), false, false).success);
        QVERIFY(!post(QStringLiteral("1005"), 100, QStringLiteral("R9"), true, true).success);
        QVERIFY(
            postings(*m_standin, QStringLiteral("ExcelBakiye"), QStringLiteral("R9")).isEmpty());
    }
};

// Creates the application object and runs the test slots in the order of their declaration. The
// moc include after it is needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestFinansImport)
#include "tst_finans_import.moc"
