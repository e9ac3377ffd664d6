// The QR scanner page taking 100 camera frames (1280 × 720 NV12, a desk without a code, as
// while the scanner waits for a member) at a camera's pace of 30 a second, against the same
// frames shown by the bare camera picture without the decoder, in turns. Prints the ratio of the
// two sides' wall times (goal: at most 1.2: decoding never holds up the frames) and the longest
// stall of the interface thread while the scanner decodes (goal: under 50 ms; the bare picture's
// own is printed beside it), with the frames decoded and dropped and the worker's time per frame
// with and without a code.
//
//   bench_qr_decode

#include "bench_stats.h"
#include "module/stravon/kod_oku_frames.h"
#include "module/stravon/view/page/qr/kod_oku.h"
#include "module/stravon/view/page/qr/qr_frame_decoder.h"
#include "stall_meter.h"
#include "widget_bench.h"

#include <QTimer>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

const int kFrames = benchsupport::benchSize("FRAMES", 100);
constexpr int kFrameIntervalMs = 33;
constexpr double kPaceRatioGoal = 1.2;

struct Figures
{
    double previewMs = 0;
    double scannerMs = 0;
    qint64 stallMs = 0;
    qint64 previewStallMs = 0;
    int decoded = 0;
    int dropped = 0;
    double decodeEmptyMs = 0;
    double decodeCodeMs = 0;
} g_figures;

struct Bench
{
    QWidget window;
    QVBoxLayout *layout;
    std::vector<QVideoFrame> frames;

    Bench()
        : layout(new QVBoxLayout(&window))
    {
        layout->setContentsMargins(0, 0, 0, 0);
        window.resize(1366, 768);
        window.show();
        for (int i = 0; i < kFrames; ++i) {
            // Each frame a little different, as a hand-held view of the desk is.
            QImage picture = kodoku::cameraPicture();
            picture =
                picture.copy(i % 23, 0, picture.width() - 23, picture.height()).scaled(1280, 720);
            frames.push_back(kodoku::videoFrame(picture, QVideoFrameFormat::Format_NV12));
        }
    }

    //! Hands every frame to `show` at the camera's pace; wall milliseconds until the last one.
    double feed(const std::function<void(const QVideoFrame &)> &show)
    {
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(kFrameIntervalMs);
        size_t next = 0;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            show(frames.at(next++));
            if (next == frames.size())
                timer.stop();
        });
        const auto started = std::chrono::steady_clock::now();
        timer.start();
        benchsupport::spinUntil([&] { return next == frames.size(); }, 60'000);
        QCoreApplication::processEvents();
        return benchsupport::elapsedMs(started);
    }

    double runPreview(qint64 *stallMs)
    {
        auto *preview = new stravon::QrCameraPreview(&window);
        layout->addWidget(preview);
        benchsupport::StallMeter stalls;
        const double ms = feed([preview](const QVideoFrame &frame) { preview->setFrame(frame); });
        *stallMs = std::max(*stallMs, stalls.longestMs());
        delete preview;
        QCoreApplication::processEvents();
        return ms;
    }

    double runScanner(qint64 *stallMs)
    {
        QPointer<kodoku::FakeCamera> camera;
        stravon::KodOkuSeams seams;
        seams.camera = [&camera]() -> std::unique_ptr<stravon::QrCamera> {
            auto made = std::make_unique<kodoku::FakeCamera>();
            camera = made.get();
            return made;
        };
        auto *page = new stravon::KodOku(std::move(seams), &window);
        layout->addWidget(page);
        if (!benchsupport::spinUntil([page] { return page->content()->isCameraReady(); }))
            qFatal("the scanner's camera did not start");
        stravon::QrFrameDecoder *decoder = page->content()->decoder();
        const int decodedBefore = decoder->decodedFrames();
        const int droppedBefore = decoder->droppedFrames();
        benchsupport::StallMeter stalls;
        const double ms = feed([&camera](const QVideoFrame &frame) { camera->show(frame); });
        *stallMs = std::max(*stallMs, stalls.longestMs());
        benchsupport::spinUntil([decoder] { return !decoder->isBusy(); });
        g_figures.decoded = decoder->decodedFrames() - decodedBefore;
        g_figures.dropped = decoder->droppedFrames() - droppedBefore;
        delete page;
        QCoreApplication::processEvents();
        return ms;
    }
};

Bench *g_bench = nullptr;

void BM_ScannerVsPreview(benchmark::State &state)
{
    const benchsupport::SideMedians medians = benchsupport::takeTurns(
        state, [] { return g_bench->runPreview(&g_figures.previewStallMs); },
        [] { return g_bench->runScanner(&g_figures.stallMs); },
        {.small = "preview_ms", .large = "scanner_ms"});
    g_figures.previewMs = medians.smallMs;
    g_figures.scannerMs = medians.largeMs;
    state.counters["longest_stall_ms"] = double(g_figures.stallMs);
}

BENCHMARK(BM_ScannerVsPreview)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The worker's share: one frame decoded without and with a code in it.
void BM_DecodeOneFrame(benchmark::State &state)
{
    const QVideoFrame empty = g_bench->frames.front();
    const QVideoFrame withCode = kodoku::videoFrame(
        kodoku::cameraPicture(
            {kodoku::codePicture(QStringLiteral("3t-Ab12Cd34Ef-turnikeAnaGiris-7F3A9C01"))}),
        QVideoFrameFormat::Format_NV12);
    std::vector<double> emptyTimes;
    std::vector<double> codeTimes;
    for (auto _ : state) {
        auto started = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(stravon::decodeQrTexts(empty));
        emptyTimes.push_back(benchsupport::elapsedMs(started));
        started = std::chrono::steady_clock::now();
        if (stravon::decodeQrTexts(withCode).size() != 1)
            qFatal("the code was not read");
        codeTimes.push_back(benchsupport::elapsedMs(started));
        state.SetIterationTime((emptyTimes.back() + codeTimes.back()) / 1000.0);
    }
    g_figures.decodeEmptyMs = benchsupport::median(emptyTimes);
    g_figures.decodeCodeMs = benchsupport::median(codeTimes);
}

BENCHMARK(BM_DecodeOneFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runWithBench(argc, argv, g_bench);

    if (g_figures.previewMs <= 0 || g_figures.scannerMs <= 0)
        return 2;
    std::printf("\n%d frames every %d ms: picture only %.0f ms, scanner %.0f ms; %d decoded, "
                "%d dropped in the last run\n",
                kFrames, kFrameIntervalMs, g_figures.previewMs, g_figures.scannerMs,
                g_figures.decoded, g_figures.dropped);
    std::printf("worker time per frame: without a code %.1f ms, with one %.1f ms\n",
                g_figures.decodeEmptyMs, g_figures.decodeCodeMs);
    const bool ratioOk = benchsupport::printRatio(
        "scanner / picture only", g_figures.scannerMs / g_figures.previewMs, kPaceRatioGoal);
    const bool stallOk = benchsupport::printStall(
        "longest stall", g_figures.stallMs,
        "; picture only: " + std::to_string(g_figures.previewStallMs) + " ms");
    return ratioOk && stallOk ? 0 : 1;
}
