// Dragging one layer of a 300-layer print design in the design editor (the whole page: canvas,
// rulers, layers and properties panels listening), pointer move to repaint, side by side with a
// bare QGraphicsView of 300 plain rectangle items dragged the same way, in the same run: a
// gesture step updates the one item that moved, never the scene. Goal: at most 2. Exits 1 when
// the ratio misses it, 2 when a side never ran.
//
//   bench_tasarim_drag [--benchmark_min_time=1]

#include "bench_stats.h"
#include "module/brinvale/view/tasarim/editor_canvas.h"
#include "module/brinvale/view/tasarim/editor_toolbar.h"
#include "module/brinvale/view/tasarim/layers_panel.h"
#include "module/brinvale/view/tasarim/properties_panel.h"
#include "module/brinvale/view/tasarim/tasarim_page.h"
#include "widget/print/tasarim_layers.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

constexpr double kGoal = 2;
const int kLayers = benchsupport::benchSize("LAYERS", 300);
constexpr int kSteps = 20;

benchsupport::SideMedians g_medians;

void sendMouse(QWidget *target, QEvent::Type type, QPoint at)
{
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

//! Presses at `from`, moves `kSteps` times to the right (each move followed by the repaint it
//! asked for), releases; the milliseconds of the moves.
double drag(QWidget *viewport, QPoint from)
{
    sendMouse(viewport, QEvent::MouseButtonPress, from);
    QApplication::processEvents();
    const auto start = std::chrono::steady_clock::now();
    for (int step = 1; step <= kSteps; ++step) {
        sendMouse(viewport, QEvent::MouseMove, from + QPoint(step * 3, step % 2));
        QApplication::processEvents();
    }
    const double ms = benchsupport::elapsedMs(start);
    sendMouse(viewport, QEvent::MouseButtonRelease, from + QPoint(kSteps * 3, 0));
    QApplication::processEvents();
    return ms;
}

widget::TasarimModel design()
{
    widget::LayerRegistry::ensureInitialized();
    widget::TasarimModel model;
    model.pageWidthMm = 210;
    model.pageHeightMm = 297;
    for (int i = 0; i < kLayers; ++i) {
        widget::LayerPtr layer =
            widget::LayerRegistry::create(QStringLiteral("text"), QString::number(i));
        auto *text = static_cast<widget::TextLayer *>(layer.get());
        text->text = QStringLiteral("Metin %1").arg(i);
        layer->xMm = 5 + (i % 15) * 13;
        layer->yMm = 5 + (i / 15) * 14;
        layer->widthMm = 12;
        layer->heightMm = 10;
        model.layers.push_back(std::move(layer));
    }
    return model;
}

void BM_DragOneLayer(benchmark::State &state)
{
    brinvale::tasarim::CiktiTasarimPage page(
        design(), {}, [](core::OrderedJsonObject) -> QCoro::Task<core::RestResult> {
            co_return core::RestResult::ok();
        });
    page.resize(1366, 768);
    // TASARIM_DRAG_PARTS=canvas leaves the panels out, to see what they cost.
    if (qgetenv("TASARIM_DRAG_PARTS") == "canvas") {
        page.layersPanel()->parentWidget()->hide();
        page.propertiesPanel()->parentWidget()->hide();
        page.toolbar()->hide();
    }
    page.show();
    brinvale::tasarim::CanvasView *view = page.canvas()->view();
    // The same pixels for the bare side: its items where the layers are.
    QGraphicsScene scene;
    const double scale = widget::kPxPerMmAt96Dpi;
    scene.setSceneRect(view->sceneRect());
    QList<QGraphicsRectItem *> rects;
    for (int i = 0; i < kLayers; ++i) {
        auto *rect = scene.addRect(0, 0, 12 * scale, 10 * scale, QPen(Qt::black), Qt::lightGray);
        rect->setPos(view->scenePointOf(5 + (i % 15) * 13, 5 + (i / 15) * 14));
        rect->setFlag(QGraphicsItem::ItemIsMovable);
        rects.append(rect);
    }
    QGraphicsView bare(&scene);
    bare.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bare.setFrameShape(QFrame::NoFrame);
    bare.resize(view->size());
    bare.show();
    QApplication::processEvents();
    // Scrolled as the editor's view is: a bare view starts centred on its scene, which would leave
    // the dragged rectangle above its viewport with nothing to repaint.
    bare.horizontalScrollBar()->setValue(view->horizontalScrollBar()->value());
    bare.verticalScrollBar()->setValue(view->verticalScrollBar()->value());
    QApplication::processEvents();
    // The 40th layer: on screen in both views.
    const int target = 40;
    const QPoint layerPoint = view->mapFromScene(
        view->scenePointOf(5 + (target % 15) * 13 + 6, 5 + (target / 15) * 14 + 5));
    const QPoint barePoint =
        bare.mapFromScene(rects.at(target)->scenePos() + QPointF(6 * scale, 5 * scale));
    if (!bare.viewport()->rect().contains(barePoint) ||
        !view->viewport()->rect().contains(layerPoint)) {
        state.SkipWithError("the dragged layer is off screen");
        return;
    }
    const QString targetId = QString::number(target);
    g_medians = benchsupport::takeTurns(
        state,
        [&] {
            const QPointF before = rects.at(target)->pos();
            const double ms = drag(bare.viewport(), barePoint);
            if (rects.at(target)->pos() == before)
                state.SkipWithError("the bare rectangle never moved");
            rects.at(target)->setPos(before);
            QApplication::processEvents();
            return ms;
        },
        [&] {
            // Chosen first, as a click does: the panels take the layer before the drag.
            page.controller()->selectOnly(targetId);
            QApplication::processEvents();
            const double ms = drag(view->viewport(), layerPoint);
            page.controller()->undo();
            QApplication::processEvents();
            return ms;
        },
        {.small = "bare_view_ms", .large = "editor_ms", .perIteration = 1});
    if (page.controller()->layer(QString::number(target))->xMm == 5 + (target % 15) * 13 &&
        !page.controller()->canRedo())
        state.SkipWithError("the layer never moved");
}

BENCHMARK(BM_DragOneLayer)->UseManualTime()->Unit(benchmark::kMillisecond);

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
    std::printf("bare view: %d moves %.2f ms, editor of %d layers: %d moves %.2f ms\n", kSteps,
                g_medians.smallMs, kLayers, kSteps, g_medians.largeMs);
    return benchsupport::printRatio("dragging one layer of " + std::to_string(kLayers) +
                                        " in the design editor / bare QGraphicsView",
                                    g_medians.ratio(), kGoal,
                                    {.figure = "design editor drag",
                                     .sizes = std::to_string(kLayers) + " layers",
                                     .baseline = "QGraphicsView of as many rectangles",
                                     .goal = {},
                                     .median = {}})
               ? 0
               : 1;
}
