// Excel export of a report of 100,000 rows × 20 columns, side by side with a bare libxlsxwriter
// loop that writes the same texts (already UTF-8) in constant-memory mode. Each run is a child
// process of its own so that its peak memory (VmHWM) is its own. Prints the median times, their
// ratio (goal: at most 1.5), the peaks, and the longest stall of the interface thread while the
// export runs (goal: under 50 ms), both for the writing alone and for the whole export from the
// report's rows (texts through the report's row callback, then the writing). Exits 1 when a goal
// is missed, 2 when a run failed.
//
//   bench_report_export [--runs=3] [--rows=100000]

#include "bench_stats.h"
#include "core/app_context.h"
#include "report/export/downloads_folder.h"
#include "report/export/report_export.h"
#include "report/notifier/report_notifier.h"
#include "stall_meter.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include <xlsxwriter.h>

namespace {

constexpr int kColumns = 20;
//! The export's writing may take at most this many times as long as the bare loop.
constexpr double kWriterGoal = 1.5;

QString cellText(int row, int column)
{
    switch (column % 4) {
    case 0:
        return QStringLiteral("%1").arg(row * kColumns + column, 8, 10, QLatin1Char('0'));
    case 1:
        return QStringLiteral("Üye %1 Şişli Şubesi").arg(row);
    case 2:
        return QStringLiteral("%1,%2 ₺").arg(row % 9973).arg(column, 2, 10, QLatin1Char('0'));
    default:
        return QStringLiteral("2026-%1-%2 10:%3").arg(1 + row % 12).arg(1 + row % 28).arg(column);
    }
}

QStringList header()
{
    QStringList texts;
    for (int column = 0; column < kColumns; ++column)
        texts.append(QStringLiteral("Sütun %1").arg(column + 1));
    return texts;
}

qint64 peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

using benchsupport::StallMeter;

void report(const char *variant, qint64 ms, qint64 dataPeak, qint64 peak, qint64 stall)
{
    std::printf("%s %lld %lld %lld %lld\n", variant, static_cast<long long>(ms),
                static_cast<long long>(dataPeak), static_cast<long long>(peak),
                static_cast<long long>(stall));
}

int runBare(int rows, const QString &folder)
{
    std::vector<std::string> header;
    for (const QString &text : ::header())
        header.push_back(text.toStdString());
    std::vector<std::string> cells;
    cells.reserve(size_t(rows) * kColumns);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < kColumns; ++column)
            cells.push_back(cellText(row + 1, column).toStdString());
    const qint64 dataPeak = peakKiB();

    QElapsedTimer clock;
    clock.start();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    const std::string path = QDir(folder).filePath(QStringLiteral("bare.xlsx")).toStdString();
    lxw_workbook *workbook = workbook_new_opt(path.c_str(), &options);
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    for (int column = 0; column < kColumns; ++column)
        worksheet_write_string(sheet, 0, lxw_col_t(column), header[size_t(column)].c_str(),
                               nullptr);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < kColumns; ++column)
            worksheet_write_string(sheet, lxw_row_t(row + 1), lxw_col_t(column),
                                   cells[size_t(row) * kColumns + size_t(column)].c_str(), nullptr);
    if (workbook_close(workbook) != LXW_NO_ERROR)
        return 1;
    report("bare", clock.elapsed(), dataPeak, peakKiB(), -1);
    return 0;
}

// A window as the running program has it: its fonts loaded by an earlier toast, so that the
// stall measured is the export's, not the first-use font loading's.
std::unique_ptr<QWidget> warmWindow()
{
    auto window = std::make_unique<QWidget>();
    window->resize(800, 600);
    window->show();
    widget::Template::showToastAlert(window.get(), QStringLiteral("warm-up"),
                                     {.type = QStringLiteral("info"), .useTranslate = false});
    // Gone before the measurement starts: its own removal is not the export's stall.
    if (!QTest::qWaitFor(
            [&window] { return widget::ToastLayer::of(window.get())->toasts().isEmpty(); }, 10000))
        std::fprintf(stderr, "warm-up toast stayed\n");
    QTest::qWait(100);
    return window;
}

// Runs the event loop as the program does, idle until its next event, until the export has
// ended (at most ten minutes). QTest::qWaitFor slept 10 ms between its turns, which the stall
// meter counted as the export's; a loop that spins instead takes a core from the writer.
bool runUntilEnded(QEventLoop &loop, const std::optional<report::OutputResult> &result)
{
    QTimer::singleShot(std::chrono::minutes(10), &loop, &QEventLoop::quit);
    if (!result)
        loop.exec();
    return result.has_value();
}

// The writing alone: the texts are ready, as the bare loop's are.
int runWriter(int rows, const QString &folder)
{
    report::ReportOutput output;
    output.title = QStringLiteral("Bench");
    output.header = header();
    output.rows.reserve(rows, kColumns);
    for (int row = 0; row < rows; ++row) {
        QStringList texts;
        texts.reserve(kColumns);
        for (int column = 0; column < kColumns; ++column)
            texts.append(cellText(row + 1, column));
        output.rows.append(texts);
    }
    const qint64 dataPeak = peakKiB();
    const std::unique_ptr<QWidget> window = warmWindow();
    report::ReportOutputSeams::setDownloads(std::make_shared<report::FixedDownloadsFolder>(folder));

    StallMeter stall;
    QElapsedTimer clock;
    clock.start();
    std::optional<report::OutputResult> result;
    QEventLoop loop;
    auto run = [](QWidget *context, report::ReportOutput data,
                  std::optional<report::OutputResult> *out, QEventLoop *ended) -> QCoro::Task<> {
        *out = co_await report::ReportExport::dumpExcel(context, std::move(data));
        ended->quit();
    }(window.get(), std::move(output), &result, &loop);
    if (!runUntilEnded(loop, result))
        return 1;
    const qint64 ms = clock.elapsed();
    if (!result || !result->ok)
        return 1;
    report("writer", ms, dataPeak, peakKiB(), stall.longestMs());
    return 0;
}

// The whole export from the report's rows: texts through the row callback in slices on the
// interface thread, then the writing off it.
int runReport(int rows, const QString &folder)
{
    auto model = std::make_shared<report::CoreReportModel>();
    const QStringList headerTexts = header();
    model->setAutoPrinterData([] { return QStringLiteral("Bench"); },
                              [] { return QList<report::TableSize>(); },
                              [headerTexts] { return headerTexts; },
                              [](const QJsonObject &row) {
                                  QStringList texts;
                                  texts.reserve(kColumns);
                                  for (auto it = row.constBegin(); it != row.constEnd(); ++it)
                                      texts.append(it.value().toString());
                                  return texts;
                              });
    report::ReportNotifier notifier;
    notifier.setModel(model);
    notifier.items.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        QJsonObject object;
        for (int column = 0; column < kColumns; ++column)
            object.insert(QStringLiteral("c%1").arg(column, 2, 10, QLatin1Char('0')),
                          cellText(row + 1, column));
        notifier.items.append(object);
    }
    const qint64 dataPeak = peakKiB();
    const std::unique_ptr<QWidget> window = warmWindow();
    report::ReportOutputSeams::setDownloads(std::make_shared<report::FixedDownloadsFolder>(folder));

    StallMeter stall;
    QElapsedTimer clock;
    clock.start();
    std::optional<report::OutputResult> result;
    QEventLoop loop;
    auto run = [](QWidget *context, report::ReportNotifier *engine,
                  std::optional<report::OutputResult> *out, QEventLoop *ended) -> QCoro::Task<> {
        *out = co_await report::ReportExport::exportReport(
            context, engine, report::OutputKind::Excel, report::RowScope::Shown);
        ended->quit();
    }(window.get(), &notifier, &result, &loop);
    if (!runUntilEnded(loop, result))
        return 1;
    const qint64 ms = clock.elapsed();
    if (!result || !result->ok)
        return 1;
    report("report", ms, dataPeak, peakKiB(), stall.longestMs());
    return 0;
}

struct Run
{
    qint64 ms = 0, dataPeak = 0, peak = 0, stall = 0;
};

std::optional<Run> runChild(const QString &variant, int rows)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child=") + variant, QStringLiteral("--rows=%1").arg(rows)});
    if (!child.waitForFinished(900000) || child.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 5)
        return std::nullopt;
    return Run{fields[1].toLongLong(), fields[2].toLongLong(), fields[3].toLongLong(),
               fields[4].toLongLong()};
}

Run median(std::vector<Run> runs)
{
    std::sort(runs.begin(), runs.end(), [](const Run &a, const Run &b) { return a.ms < b.ms; });
    Run middle = runs[runs.size() / 2];
    for (const Run &run : runs)
        middle.stall = std::max(middle.stall, run.stall); // the worst stall of all runs counts
    return middle;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString child;
    int rows = benchsupport::scaled(100'000); // --rows wins
    int runs = 3;
    for (const QString &argument : app.arguments().mid(1)) {
        if (argument.startsWith(u"--child="))
            child = argument.mid(8);
        else if (argument.startsWith(u"--rows="))
            rows = argument.mid(7).toInt();
        else if (argument.startsWith(u"--runs="))
            runs = std::max(1, argument.mid(7).toInt());
    }

    if (!child.isEmpty()) {
        QTemporaryDir folder;
        if (child == u"bare")
            return runBare(rows, folder.path());
        if (child == u"writer")
            return runWriter(rows, folder.path());
        return runReport(rows, folder.path());
    }

    std::printf("xlsx export of %d rows x %d columns, %d runs each (median; stall: worst)\n", rows,
                kColumns, runs);
    std::printf("%-8s %10s %14s %14s %12s\n", "variant", "time ms", "data peak KiB", "peak KiB",
                "stall ms");
    std::map<QString, Run> results;
    for (const QString &variant :
         {QStringLiteral("bare"), QStringLiteral("writer"), QStringLiteral("report")}) {
        std::vector<Run> measured;
        for (int i = 0; i < runs; ++i) {
            const std::optional<Run> run = runChild(variant, rows);
            if (!run) {
                std::fprintf(stderr, "%s run failed\n", qPrintable(variant));
                return 2;
            }
            measured.push_back(*run);
        }
        const Run result = median(measured);
        results[variant] = result;
        std::printf("%-8s %10lld %14lld %14lld %12s\n", qPrintable(variant),
                    static_cast<long long>(result.ms), static_cast<long long>(result.dataPeak),
                    static_cast<long long>(result.peak),
                    result.stall < 0 ? "-" : qPrintable(QString::number(result.stall)));
    }
    const auto againstBare = [&results](const QString &variant) {
        return double(results[variant].ms) /
               double(std::max<qint64>(1, results[QStringLiteral("bare")].ms));
    };
    bool ok = benchsupport::printRatio("writer / bare", againstBare(QStringLiteral("writer")),
                                       kWriterGoal);
    std::printf("whole export from rows / bare: %.2f\n", againstBare(QStringLiteral("report")));
    ok = benchsupport::printStallAfter("longest stall of the interface thread, writer",
                                       results[QStringLiteral("writer")].stall) &&
         ok;
    ok = benchsupport::printStallAfter("longest stall of the interface thread, report",
                                       results[QStringLiteral("report")].stall) &&
         ok;
    return ok ? 0 : 1;
}
