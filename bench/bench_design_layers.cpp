// The second paint of 200 code and picture layers of a print design (QR codes, barcodes and
// embedded pictures, a third each) side by side with a bare QPainter::drawImage of 200 images
// of the same sizes, in the same run: the layers keep what they encoded and decoded, so a
// repaint is a drawing, never an encoding. Goal: at most 1.5. Exits 1 when the ratio misses it,
// 2 when a side never ran.
//
//   bench_design_layers [--benchmark_min_time=1]

#include "bench_stats.h"
#include "widget/print/tasarim_layers.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

constexpr double kGoal = 1.5;
const int kLayers = benchsupport::benchSize("LAYERS", 200);
// Eight pixels a millimetre (about 203 dpi, a thermal printer's resolution).
constexpr double kPxPerMm = 8;

benchsupport::SideMedians g_medians;

QString embeddedPicture()
{
    QImage picture(320, 240, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), QColor(0x1E, 0x88, 0xE5));
    painter.fillRect(QRect(40, 40, 120, 80), QColor(0xFB, 0x8C, 0x00));
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QStringLiteral("data:base64,") + QString::fromLatin1(png.toBase64());
}

std::vector<widget::LayerPtr> makeLayers()
{
    std::vector<widget::LayerPtr> layers;
    const QString picture = embeddedPicture();
    for (int i = 0; i < kLayers; ++i) {
        const QString id = QString::number(i);
        switch (i % 3) {
        case 0: {
            auto qr = widget::QrLayer::defaults(id);
            qr->data = QStringLiteral("https://stravon.example/uye/{{id}}");
            qr->parameters = {{QStringLiteral("id"), id}};
            layers.push_back(std::move(qr));
            break;
        }
        case 1: {
            auto barcode = widget::BarcodeLayer::defaults(id);
            barcode->data = QStringLiteral("UYE-{{id}}");
            barcode->parameters = {{QStringLiteral("id"), id}};
            layers.push_back(std::move(barcode));
            break;
        }
        default: {
            auto image = widget::ImageLayer::defaults(id);
            image->imageSource = picture;
            layers.push_back(std::move(image));
            break;
        }
        }
    }
    return layers;
}

QSizeF boxOf(const widget::LayerBase &layer)
{
    return {layer.widthMm * kPxPerMm, layer.heightMm * kPxPerMm};
}

void BM_SecondPaint(benchmark::State &state)
{
    const std::vector<widget::LayerPtr> layers = makeLayers();
    std::vector<QImage> bare;
    for (const widget::LayerPtr &layer : layers) {
        QImage image(boxOf(*layer).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::gray);
        bare.push_back(image);
    }
    QImage target(800, 800, QImage::Format_ARGB32_Premultiplied);
    const auto paintLayers = [&] {
        QPainter painter(&target);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const widget::LayerPtr &layer : layers)
            layer->paint(painter, boxOf(*layer), kPxPerMm);
    };
    // The first paint encodes and decodes; what follows is the second.
    paintLayers();
    g_medians = benchsupport::takeTurns(
        state,
        [&] {
            const auto start = std::chrono::steady_clock::now();
            QPainter painter(&target);
            painter.setRenderHint(QPainter::Antialiasing);
            for (const QImage &image : bare)
                painter.drawImage(QPointF(0, 0), image);
            painter.end();
            return benchsupport::elapsedMs(start);
        },
        [&] {
            const auto start = std::chrono::steady_clock::now();
            paintLayers();
            return benchsupport::elapsedMs(start);
        },
        {.small = "bare_draw_image_ms", .large = "layers_ms", .perIteration = 1});
}

BENCHMARK(BM_SecondPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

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
    std::printf("bare drawImage of %d images %.2f ms, second paint of %d layers %.2f ms\n", kLayers,
                g_medians.smallMs, kLayers, g_medians.largeMs);
    return benchsupport::printRatio("second paint of " + std::to_string(kLayers) +
                                        " QR, barcode and picture layers / bare drawImage",
                                    g_medians.ratio(), kGoal,
                                    {.figure = "second paint of design layers",
                                     .sizes = std::to_string(kLayers) + " layers",
                                     .baseline = "QPainter::drawImage of as many images",
                                     .goal = {},
                                     .median = {}})
               ? 0
               : 1;
}
