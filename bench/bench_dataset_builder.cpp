// The dataset builder with 500 selected columns: a column dropped on SELECT and a keystroke in a
// card's alias field, each from its event to the repainted window, side by side with a bare
// QListView over a QStandardItemModel of 500 rows taking the same insert and the same text
// change, in the same run. The cards are a list view with a delegate, so a drop lays out one row
// and a keystroke repaints one card. Goal: at most 2, and no stall of the interface thread of
// 50 ms or more. Exits 1 when either misses, 2 when a side never ran.
//
//   bench_dataset_builder [--benchmark_min_time=1]
//   BENCH_PART=drop or BENCH_PART=key measures one of the two steps alone.

#include "bench_stats.h"
#include "module/intelligence/view/builder/dataset_builder_page.h"
#include "stall_meter.h"
#include "widget_bench.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using namespace intelligence::builder;
using namespace intelligence::dataset;

constexpr double kGoal = 2.0;
constexpr qint64 kStallLimitMs = 50;
const int kColumns = benchsupport::benchSize("COLUMNS", 500);

benchsupport::SideMedians g_medians;
qint64 g_longestStall = 0;

QList<TableSchema> wideSchema()
{
    QJsonArray columns;
    for (int i = 0; i < kColumns + 50; ++i)
        columns.append(QJsonObject{{"name", QStringLiteral("m%1").arg(i, 3, 10, QLatin1Char('0'))},
                                   {"type", i % 7 == 0 ? "boolean" : "numeric"},
                                   {"column_name", QStringLiteral("Ölçüm %1").arg(i)}});
    const QJsonObject reply{{"data", QJsonArray{QJsonObject{{"table", "measurements"},
                                                            {"table_name", "Vücut Ölçümleri"},
                                                            {"columns", columns}}}}};
    return readSchemas(reply, intelligenceFlavour()).tables;
}

//! A drop of `column` on `zone`, as a drag that ends there delivers it.
void drop(QWidget *zone, const QString &column)
{
    std::unique_ptr<QMimeData> mime(columnMime({column, std::nullopt}));
    const QPoint at = zone->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(zone, &enter);
    QDropEvent dropped(QPointF(at), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(zone, &dropped);
}

void type(QWidget *field, QChar letter)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(letter));
    QCoreApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(letter));
    QCoreApplication::sendEvent(field, &release);
}

void repaintNow(QWidget *window)
{
    benchsupport::settleLayouts();
    window->repaint();
}

void BM_DropAndKeystroke(benchmark::State &state)
{
    // The builder, its main table chosen once its own schema request has ended.
    auto builderWindow = std::make_unique<QWidget>();
    builderWindow->resize(1366, 768);
    auto *layout = new QVBoxLayout(builderWindow.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *page = new DatasetBuilderPage;
    layout->addWidget(page);
    builderWindow->show();
    benchsupport::spinUntil([] { return false; }, 300);
    page->state().setSchemas(wideSchema());
    page->chooseMainTable(QStringLiteral("measurements"));
    const TableSchema main = *page->state().query().mainTable;
    for (int i = 0; i < kColumns; ++i)
        page->state().dropSelect(main.columns->at(i), main, std::nullopt);
    page->changed(Change::everything);
    auto *zone = page->findChild<QWidget *>(QStringLiteral("selectZone"));
    QLineEdit *field = page->selectView()->openAlias(0);
    repaintNow(builderWindow.get());

    // The bare list: 500 rows, the same insert and text change.
    auto bareWindow = std::make_unique<QWidget>();
    bareWindow->resize(1366, 768);
    auto *bareLayout = new QVBoxLayout(bareWindow.get());
    QStandardItemModel model;
    for (int i = 0; i < kColumns; ++i)
        model.appendRow(new QStandardItem(QStringLiteral("m%1").arg(i)));
    auto *view = new QListView(bareWindow.get());
    view->setModel(&model);
    view->setUniformItemSizes(true);
    bareLayout->addWidget(view);
    bareWindow->show();
    repaintNow(bareWindow.get());

    const QString dropped = main.columns->at(kColumns).name;
    int turn = 0;
    benchsupport::StallMeter *meter = nullptr;
    g_medians = benchsupport::takeTurns(
        state,
        [&] {
            const auto start = std::chrono::steady_clock::now();
            model.insertRow(model.rowCount(), new QStandardItem(QStringLiteral("yeni")));
            repaintNow(bareWindow.get());
            QStandardItem *first = model.item(0);
            first->setText(first->text() + QLatin1Char('a'));
            repaintNow(bareWindow.get());
            const double ms = benchsupport::elapsedMs(start);
            model.removeRow(model.rowCount() - 1);
            repaintNow(bareWindow.get());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            benchsupport::spinUntil([] { return false; }, 5);
            return ms;
        },
        [&] {
            benchsupport::StallMeter stall;
            meter = &stall;
            const auto start = std::chrono::steady_clock::now();
            static const QByteArray part = qgetenv("BENCH_PART");
            if (part != "key") {
                drop(zone, dropped);
                repaintNow(builderWindow.get());
            }
            if (part != "drop") {
                type(field, QChar(u'a' + (turn++ % 26)));
                repaintNow(builderWindow.get());
            }
            const double ms = benchsupport::elapsedMs(start);
            g_longestStall = std::max(g_longestStall, stall.longestMs());
            meter = nullptr;
            // Back to 500 columns for the next turn (outside the measured window).
            const int at = page->state().selectedIndex(dropped, std::nullopt);
            const bool dropped = part == "key" || at == kColumns;
            const bool typed = part == "drop" ||
                               *page->state().query().selectedColumns.at(0).alias == field->text();
            if (!dropped || !typed) {
                state.SkipWithError("the drop or the keystroke did not reach the builder");
                return ms;
            }
            if (at >= 0)
                page->removeSelected(at);
            repaintNow(builderWindow.get());
            // What the reset left queued (widgets to delete, to polish) is done before the next
            // measured turn.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            benchsupport::spinUntil([] { return false; }, 5);
            return ms;
        },
        {.small = "bare_list_ms", .large = "builder_ms", .perIteration = 1});
    (void)meter;
}

BENCHMARK(BM_DropAndKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runSignedInBenchmarks(argc, argv);
    if (!g_medians.measured())
        return 2;
    std::printf("bare list %.2f ms, builder %.2f ms (%d columns), longest stall %lld ms\n",
                g_medians.smallMs, g_medians.largeMs, kColumns,
                static_cast<long long>(g_longestStall));
    const bool ratio = benchsupport::printRatio(
        "drop and alias keystroke with " + std::to_string(kColumns) +
            " selected columns / bare QListView",
        g_medians.ratio(), kGoal,
        {.figure = "dataset builder drop and keystroke",
         .sizes = std::to_string(kColumns) + " columns",
         .baseline = "QListView over QStandardItemModel, same insert and text change",
         .goal = {},
         .median = {}});
    const bool stall = g_longestStall < kStallLimitMs;
    std::printf("longest stall %lld ms (goal: under %lld ms) %s\n",
                static_cast<long long>(g_longestStall), static_cast<long long>(kStallLimitMs),
                stall ? "OK" : "MISSED");
    return ratio && stall ? 0 : 1;
}
