// The workflow editor's canvas with 500 nodes and 600 connections: a repaint of the whole view,
// and a repaint after dragging one node a step, each side by side with a bare QGraphicsView of
// 500 rectangle and 600 cubic path items in the same viewport and run. Goal: at most 2 for
// both, and no frame of the canvas over 50 ms. Exits 1 when a goal is missed, 2 when a side
// never ran.
//
//   bench_workflow_canvas [--benchmark_min_time=1]

#include "bench_stats.h"
#include "module/intelligence/view/workflow/workflow_canvas.h"

#include <QApplication>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

using namespace intelligence::workflow;

namespace {

constexpr double kGoal = 2.0;
constexpr double kLongestFrameMs = 50.0;
const int kNodes = benchsupport::benchSize("NODES", 500);
const int kExtraConnections = benchsupport::benchSize("EXTRA", 100);
const QSize kViewport(1366, 700);
// At 0.3 a view of 1366 by 700 pixels spans at most about 4553 by 2333 canvas units, so part of
// the 500-node layout lies outside the frame.
constexpr double kZoom = 0.3;

benchsupport::SideMedians g_repaint;
benchsupport::SideMedians g_drag;
// Shared by the repaint and drag runs and never reset, so it holds the slowest canvas frame of
// both, trial runs of the benchmark library included.
double g_longestMs = 0;

// Wait nodes under the event, an action under each, and more connections from waits to the
// actions of the next pair: kNodes nodes and kNodes + kExtraConnections connections.
WorkflowGraph makeGraph()
{
    WorkflowGraph graph;
    graph.addEventNode({2400, 100}, {{"kind", "trigger"}, {"eventType", "create_customer"}});
    QStringList waits;
    QStringList actions;
    // Each pass adds one wait and one action, so 500 gives 250 pairs with two connections each; an
    // odd count leaves its last node out.
    for (int i = 0; i + 1 < kNodes; i += 2) {
        const int pair = i / 2;
        // Twenty pairs to a row, 240 apart, rows 330 apart: pair 23 lands in column 3 of row 1, at
        // (820, 730).
        const QPointF at(100.0 + (pair % 20) * 240.0, 400.0 + (pair / 20) * 330.0);
        waits.append(
            graph.addNode(CanvasNodeType::wait, at, {}, startingConfig(CanvasNodeType::wait)));
        actions.append(graph.addNode(CanvasNodeType::action, at + QPointF(0, 160), {},
                                     {{"actionName", "send_notification"}}));
        graph.connect(kEventNodeId, OutputPort::out, waits.last());
        graph.connect(waits.last(), OutputPort::out, actions.last());
    }
    // Wait 0 goes to action 1, wait 1 to action 2, so none of these repeats a pair's own
    // connection. The second condition stops at the last action when more are asked for than there
    // are pairs.
    for (int i = 0; i < kExtraConnections && i + 1 < actions.size(); ++i)
        graph.connect(waits.at(i), OutputPort::out, actions.at(i + 1));
    return graph;
}

// The baseline: plain items copied from the graph once, with no link back to it. The scene owns
// the items and the lists only borrow them; `ends` and `paths` run in parallel, one entry per
// connection.
struct BareView
{
    QGraphicsScene scene;
    QGraphicsView view;
    QList<QGraphicsRectItem *> rects;
    QList<QGraphicsPathItem *> paths;
    QList<std::pair<int, int>> ends;

    explicit BareView(const WorkflowGraph &graph)
    {
        // A fixed rectangle keeps the scene from growing as items move, and leaves room around the
        // nodes for centerOn() to reach its point.
        scene.setSceneRect(-3000, -3000, 11000, 11000);
        view.setScene(&scene);
        view.setRenderHint(QPainter::Antialiasing);
        // Node id to position in `rects`, needed because connections name their ends by id.
        QHash<QString, int> index;
        for (const CanvasNode &node : graph.nodes()) {
            index.insert(node.id, int(rects.size()));
            auto *rect = scene.addRect(QRectF(0, 0, kCardWidth, node.cardHeight()), QPen(Qt::gray),
                                       QBrush(Qt::white));
            rect->setPos(node.position);
            rects.append(rect);
        }
        for (const NodeConnection &connection : graph.connections()) {
            ends.append({index.value(connection.from), index.value(connection.to)});
            paths.append(scene.addPath(QPainterPath(), QPen(QColor(0x10B981), 2.5)));
            // Needs the rects in place and both entries of this connection appended, as it reads
            // all three lists.
            updatePath(int(paths.size()) - 1);
        }
    }
    void updatePath(int i)
    {
        // The path items stay at the origin and their curves are in scene coordinates, so a moved
        // rect does not carry its curve along: it has to be rebuilt.
        const QPointF start = rects.at(ends.at(i).first)->pos() + QPointF(105, 82);
        const QPointF end = rects.at(ends.at(i).second)->pos() + QPointF(105, 0);
        QPainterPath path(start);
        path.cubicTo(start + QPointF(0, 60), end - QPointF(0, 60), end);
        paths.at(i)->setPath(path);
    }
    void move(int node, QPointF by)
    {
        rects.at(node)->setPos(rects.at(node)->pos() + by);
        // Looks through every connection, but rebuilds just the curves that start or end at the
        // moved node.
        for (int i = 0; i < ends.size(); ++i) {
            if (ends.at(i).first == node || ends.at(i).second == node)
                updatePath(i);
        }
    }
};

void prepare(QGraphicsView &view)
{
    // Shown and laid out first, so that both views frame the same part of the canvas.
    view.resize(kViewport);
    view.show();
    QApplication::processEvents();
    view.setTransform(QTransform::fromScale(kZoom, kZoom));
    view.centerOn(2500, 2200);
    QApplication::processEvents();
}

// repaint() paints before it returns, where update() would only queue the work, so the elapsed
// time covers the whole frame.
double frame(QGraphicsView &view)
{
    const auto start = std::chrono::steady_clock::now();
    view.viewport()->repaint();
    return benchsupport::elapsedMs(start);
}

void BM_Canvas(benchmark::State &state, bool drag)
{
    // Declared before the canvas, which is given its address, so that it is destroyed after it.
    WorkflowGraph graph = makeGraph();
    WorkflowCanvas canvas;
    canvas.setGraph(&graph);
    BareView bare(graph);
    prepare(canvas);
    prepare(bare.view);
    // One untimed frame each, so that first-paint costs stay out of the medians and the longest
    // frame.
    frame(canvas);
    frame(bare.view);
    // The rects were added in the order of nodes(), so this index names the same node on both
    // sides.
    const QString dragged = graph.nodes().at(kNodes / 2).id;
    int step = 0;
    // One counter serves both sides: successive calls give (12, 6), (-12, 6), (12, 6).
    const auto shift = [&step] { return QPointF((step++ % 2 == 0) ? 12 : -12, 6); };
    benchsupport::SideMedians medians = benchsupport::takeTurns(
        state,
        [&] {
            if (drag)
                bare.move(kNodes / 2, shift());
            return frame(bare.view);
        },
        [&] {
            // Started before the move, so a drag's figure includes the graph's change and the
            // canvas's reaction to it as well as the paint.
            const auto start = std::chrono::steady_clock::now();
            if (drag) {
                graph.moveNode(dragged, graph.node(dragged)->position + shift());
                canvas.nodeChanged(dragged);
            }
            canvas.viewport()->repaint();
            const double ms = benchsupport::elapsedMs(start);
            g_longestMs = std::max(g_longestMs, ms);
            return ms;
        },
        {.small = "bare_view_ms", .large = "canvas_ms", .perIteration = 1});
    (drag ? g_drag : g_repaint) = medians;
}

void BM_Repaint(benchmark::State &state)
{
    BM_Canvas(state, false);
}
void BM_Drag(benchmark::State &state)
{
    BM_Canvas(state, true);
}

BENCHMARK(BM_Repaint)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Drag)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must be set before the application is constructed, which is when Qt picks its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A command-line filter that leaves out one of the two benchmarks ends here, before any ratio
    // is formed from missing figures.
    if (!g_repaint.measured() || !g_drag.measured())
        return 2;
    const std::string sizes = std::to_string(kNodes) + " nodes, " +
                              std::to_string(kNodes + kExtraConnections) + " connections";
    std::printf("repaint: bare %.2f ms, canvas %.2f ms; drag: bare %.2f ms, canvas %.2f ms; "
                "longest canvas frame %.2f ms\n",
                g_repaint.smallMs, g_repaint.largeMs, g_drag.smallMs, g_drag.largeMs, g_longestMs);
    const bool repaint = benchsupport::printRatio(
        "workflow canvas repaint / bare QGraphicsView", g_repaint.ratio(), kGoal,
        {.figure = "workflow canvas repaint",
         .sizes = sizes,
         .baseline = "QGraphicsView of as many rect and path items",
         .goal = {},
         .median = {}});
    const bool drag =
        benchsupport::printRatio("workflow canvas drag / bare QGraphicsView", g_drag.ratio(), kGoal,
                                 {.figure = "workflow canvas drag",
                                  .sizes = sizes,
                                  .baseline = "QGraphicsView of as many rect and path items",
                                  .goal = {},
                                  .median = {}});
    const bool longest = g_longestMs < kLongestFrameMs;
    std::printf("longest canvas frame %.2f ms (goal: under %.0f ms) %s\n", g_longestMs,
                kLongestFrameMs, longest ? "ok" : "MISSED");
    // The three results were taken beforehand, so a missed goal does not keep the later figures
    // from being printed.
    return repaint && drag && longest ? 0 : 1;
}
