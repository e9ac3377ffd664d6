// Unpacking an update package of 2,000 files into its extraction folder, the way the
// self-update does it: on a worker thread, its progress shown on a visible bar of the interface
// thread. In turns with the same unpacking done on the interface thread itself, which the
// update screen would freeze for. Prints both medians, their ratio (what the worker costs on
// top; goal: at most 1.3) and the longest stall of the interface thread while the worker
// unpacks, read as the largest gap of a 1 ms repeating timer (goal: under 50 ms).
//
//   bench_update_unpack

#include "bench_stats.h"
#include "shell/update/update_rules.h"
#include "shell/update/update_unpack.h"
#include "stall_meter.h"
#include "support/zip_writer.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFutureWatcher>
#include <QProgressBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

const int kFiles = benchsupport::benchSize("FILES", 2'000);
constexpr double kRatioGoal = 1.3;

using namespace shell::update;

struct Figures
{
    double workerMs = 0;
    double inlineMs = 0;
    qint64 longestStallMs = 0;
    qint64 inlineStallMs = 0;
};
Figures g_figures;

//! A package like a program's: folders of small and middle-sized files, text that compresses
//! and binaries that do not.
bool writePackage(const QString &path)
{
    QList<testsupport::ZipFileEntry> entries;
    quint32 state = 11;
    for (int i = 0; i < kFiles; ++i) {
        const QString name = QStringLiteral("app/part%1/file%2.%3")
                                 .arg(i % 40)
                                 .arg(i)
                                 .arg(i % 3 == 0 ? QStringLiteral("dll") : QStringLiteral("json"));
        const int size = 1024 + (i * 7919) % (48 * 1024);
        QByteArray data(size, Qt::Uninitialized);
        for (int b = 0; b < size; ++b) {
            state = state * 1664525u + 1013904223u;
            data[b] = i % 3 == 0 ? char(state >> 24) : char('a' + (state >> 28));
        }
        entries.append({name, data});
    }
    const QByteArray archive = testsupport::zipArchive(entries);
    QFile file(path);
    return !archive.isEmpty() && file.open(QIODevice::WriteOnly) &&
           file.write(archive) == archive.size();
}

struct Bench
{
    QTemporaryDir dir;
    QString archive = dir.filePath(QStringLiteral("package.zip"));
    QProgressBar bar;
    int run = 0;

    Bench()
    {
        if (!writePackage(archive))
            qFatal("could not write the package");
        bar.resize(480, 24);
        bar.setRange(0, 1000);
        bar.show();
    }

    QString freshTarget() { return dir.filePath(QStringLiteral("ext%1").arg(run++)); }

    //! On the worker, the bar following its progress; the longest stall meanwhile.
    double onWorker(qint64 *stallMs)
    {
        const auto started = std::chrono::steady_clock::now();
        benchsupport::StallMeter meter;
        const QFuture<UnpackResult> future =
            unpackArchiveAsync(archive, freshTarget(), std::make_shared<std::atomic_bool>(false));
        QFutureWatcher<UnpackResult> watcher;
        QEventLoop loop;
        QObject::connect(&watcher, &QFutureWatcherBase::progressValueChanged, &bar,
                         [this, &watcher](int written) {
                             bar.setValue(
                                 int(unpackProgress(written, watcher.progressMaximum()) * 1000));
                         });
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(future);
        if (!future.isFinished())
            loop.exec();
        const double ms = benchsupport::elapsedMs(started);
        *stallMs = meter.longestMs();
        if (!future.result().ok || future.result().writtenFiles != kFiles)
            qFatal("unpacking failed: %s", qPrintable(future.result().error));
        return ms;
    }

    //! The same on the interface thread.
    double inlineUnpack(qint64 *stallMs)
    {
        const auto started = std::chrono::steady_clock::now();
        benchsupport::StallMeter meter;
        const UnpackResult result =
            unpackArchive(archive, freshTarget(), [this](int written, int counted) {
                bar.setValue(int(unpackProgress(written, counted) * 1000));
            });
        QCoreApplication::processEvents();
        const double ms = benchsupport::elapsedMs(started);
        *stallMs = meter.longestMs();
        if (!result.ok)
            qFatal("unpacking failed: %s", qPrintable(result.error));
        return ms;
    }
};

Bench *g_bench = nullptr;

void BM_UnpackOnWorkerVsInline(benchmark::State &state)
{
    std::vector<double> worker;
    std::vector<double> inlined;
    qint64 longest = 0;
    qint64 inlineLongest = 0;
    for (auto _ : state) {
        qint64 stall = 0;
        const double workerMs = g_bench->onWorker(&stall);
        longest = std::max(longest, stall);
        const double inlineMs = g_bench->inlineUnpack(&stall);
        inlineLongest = std::max(inlineLongest, stall);
        worker.push_back(workerMs);
        inlined.push_back(inlineMs);
        state.SetIterationTime((workerMs + inlineMs) / 1000.0);
    }
    g_figures = {benchsupport::median(worker), benchsupport::median(inlined), longest,
                 inlineLongest};
    state.counters["worker_ms"] = g_figures.workerMs;
    state.counters["inline_ms"] = g_figures.inlineMs;
}
BENCHMARK(BM_UnpackOnWorkerVsInline)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchsupport::runInApp<QApplication>(argc, argv, g_bench);
    if (g_figures.workerMs <= 0 || g_figures.inlineMs <= 0)
        return 2;
    std::printf("\nmedian time to unpack %d files: on the worker %.1f ms, on the interface thread "
                "%.1f ms\n",
                kFiles, g_figures.workerMs, g_figures.inlineMs);
    const bool ratioOk = benchsupport::printRatio(
        "worker / interface thread", g_figures.workerMs / g_figures.inlineMs, kRatioGoal);
    const bool stallOk = benchsupport::printStallAfter(
        "longest interface-thread stall while the worker unpacks", g_figures.longestStallMs,
        "; unpacking on the interface thread stalls it for " +
            std::to_string(g_figures.inlineStallMs) + " ms");
    return ratioOk && stallOk ? 0 : 1;
}
