// A member card's PNG export at 600 dpi and pixel ratio 2 (3780 × 2363 pixels) through
// BiletExporter::toPng, side by side with a bare QPainter paint of the same page into a QImage
// and QImage::save as PNG, in the same run; each side starts from its own copy of the design, so
// both encode its QR code and barcode anew. The export paints and encodes off the interface
// thread: the longest stall of that thread during it is measured too. Goals: a ratio of at most
// 1.3, a stall under 50 ms. Exits 1 when a goal is missed, 2 when a side never ran.
//
//   bench_design_export [--benchmark_min_time=1]

#include "bench_stats.h"
#include "stall_meter.h"
#include "widget/print/bilet_exporter.h"
#include "widget/print/design_renderer.h"
#include "widget/print/tasarim_layers.h"

#include <QApplication>
#include <QBuffer>
#include <QCoroTask>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

constexpr double kGoal = 1.3;
constexpr int kDpi = 600;
constexpr double kRatio = 2.0;
// 80 mm at 600 / 25.4 × 2 pixels a millimetre.
constexpr int kWidthPx = 3780;

benchsupport::SideMedians g_medians;
long long g_stallMs = 0;

widget::TasarimModel memberCard()
{
    widget::TasarimModel design;
    design.name = QStringLiteral("Üye Kartı");
    design.pageWidthMm = 80;
    design.pageHeightMm = 50;
    auto band = widget::ShapeLayer::rectangle(QStringLiteral("band"));
    band->xMm = 0, band->yMm = 0, band->widthMm = 80, band->heightMm = 12;
    band->fillColorValue = 0xFF1E88E5;
    band->strokeWidth = 0;
    design.layers.push_back(std::move(band));
    auto title = widget::TextLayer::defaults(QStringLiteral("title"));
    title->text = QStringLiteral("STRAVON · نادي");
    title->xMm = 4, title->yMm = 2, title->widthMm = 78, title->heightMm = 8;
    title->style.fontSize = 20;
    title->style.bold = true;
    title->style.colorValue = 0xFFFFFFFF;
    design.layers.push_back(std::move(title));
    auto name = widget::DynamicTextLayer::defaults(QStringLiteral("name"));
    name->templateText = QStringLiteral("{{nameSurname}}");
    name->parameters = {{QStringLiteral("nameSurname"), QStringLiteral("محمد العلي")}};
    name->xMm = 4, name->yMm = 16, name->widthMm = 50, name->heightMm = 10;
    name->style.fontSize = 18;
    design.layers.push_back(std::move(name));
    auto qr = widget::QrLayer::defaults(QStringLiteral("qr"));
    qr->data = QStringLiteral("https://stravon.example/uye/U-1042");
    qr->xMm = 58, qr->yMm = 16, qr->widthMm = 24, qr->heightMm = 24;
    design.layers.push_back(std::move(qr));
    auto barcode = widget::BarcodeLayer::defaults(QStringLiteral("barcode"));
    barcode->data = QStringLiteral("UYE-1042");
    barcode->xMm = 4, barcode->yMm = 32, barcode->widthMm = 50, barcode->heightMm = 18;
    design.layers.push_back(std::move(barcode));
    return design;
}

void BM_PngExport(benchmark::State &state)
{
    const widget::TasarimModel design = memberCard();
    const double pxPerMm = kDpi / 25.4 * kRatio;
    g_medians = benchsupport::takeTurns(
        state,
        [&] {
            const auto start = std::chrono::steady_clock::now();
            const widget::TasarimModel copy = design;
            const QImage page = widget::DesignRenderer::render(copy, pxPerMm);
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            page.save(&buffer, "PNG");
            const double ms = benchsupport::elapsedMs(start);
            if (png.isEmpty() || page.width() != kWidthPx)
                state.SkipWithError("the bare side made no page");
            return ms;
        },
        [&] {
            benchsupport::settleFreedBlocks();
            widget::ExportRequest request;
            request.dpi = kDpi;
            request.pixelRatio = kRatio;
            request.tasarim = design;
            benchsupport::StallMeter meter;
            const auto start = std::chrono::steady_clock::now();
            const QByteArray png = QCoro::waitFor(widget::BiletExporter::toPng(request));
            const double ms = benchsupport::elapsedMs(start);
            g_stallMs = std::max(g_stallMs, meter.longestMs());
            QImage decoded;
            if (png.isEmpty() || !decoded.loadFromData(png) || decoded.width() != kWidthPx)
                state.SkipWithError("the export made no page");
            return ms;
        },
        {.small = "bare_paint_save_ms", .large = "export_ms", .perIteration = 1});
}

BENCHMARK(BM_PngExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!g_medians.measured())
        return 2;
    std::printf("bare paint and save %.1f ms, export %.1f ms\n", g_medians.smallMs,
                g_medians.largeMs);
    const bool ratioOk = benchsupport::printRatio(
        "PNG export of a card at 600 dpi 2x / bare paint and save", g_medians.ratio(), kGoal,
        {.figure = "design PNG export",
         .sizes = "80 × 50 mm at 600 dpi × 2 (3780 × 2363 px)",
         .baseline = "QPainter paint into a QImage and QImage::save",
         .goal = {},
         .median = {}});
    const bool stallOk =
        benchsupport::printStall("longest interface stall during the export", g_stallMs);
    return ratioOk && stallOk ? 0 : 1;
}
