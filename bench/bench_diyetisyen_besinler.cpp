// The food list's detailed cards showing a category of 5,000 foods and one of 50, in turns: the
// time from handing the list its foods to its first paint, and the time of the paint after
// scrolling to the last card once the batched layout reached it (checked: the paint shows the
// last cards). Prints both ratios of the medians (goal: at most 1.5 each: the
// cards are painted by one delegate and measured a batch at a time, so the category's size does
// not show).
//
//   bench_diyetisyen_besinler

#include "bench_stats.h"
#include "module/diyetisyen/public/besinler.h"
#include "module/diyetisyen/view/page/besin_card_delegate.h"
#include "page/record_list/record_list_page.h"
#include "widget_bench.h"

#include <QJsonArray>
#include <QListView>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

const int kSmall = benchsupport::benchSize("SMALL", 50);
const int kLarge = benchsupport::benchSize("LARGE", 5'000);
constexpr double kFoodListRatioGoal = 1.5;

QList<QJsonObject> benchFoods(int count)
{
    QList<QJsonObject> foods;
    foods.reserve(count);
    for (int i = 0; i < count; ++i) {
        foods.append(
            QJsonObject{{QStringLiteral("objectId"), QStringLiteral("b%1").arg(i)},
                        {QStringLiteral("name"), QStringLiteral("Mercimek çorbası %1").arg(i)},
                        {QStringLiteral("isDietFood"), i % 3 == 0},
                        {QStringLiteral("calori"), 120 + i % 50},
                        {QStringLiteral("protein"), 7.5},
                        {QStringLiteral("carbohydrate"), 18.25},
                        {QStringLiteral("fat"), 3.0},
                        {QStringLiteral("seker"), 1.0},
                        {QStringLiteral("lif"), i % 4},
                        {QStringLiteral("doymusYag"), 0.5},
                        {QStringLiteral("transYag"), 0},
                        {QStringLiteral("vitamins"),
                         QJsonObject{{QStringLiteral("c"), 12.0}, {QStringLiteral("b12"), 0.4}}},
                        {QStringLiteral("minerals"), QJsonObject{{QStringLiteral("iron"), 2.7},
                                                                 {QStringLiteral("zinc"), 1.0}}}});
    }
    return foods;
}

struct Bench
{
    const recordlist::Descriptor descriptor = diyetisyen::besinlerDescriptor();
    QWidget window;
    QListView *list;
    recordlist::RecordListModel *model;
    diyetisyen::BesinCardDelegate *delegate;

    Bench()
    {
        window.resize(1366, 768);
        auto *layout = new QVBoxLayout(&window);
        model = new recordlist::RecordListModel(descriptor, &window);
        list = new QListView(&window);
        list->setModel(model);
        // As the food list's record list sets it up: the cards tune the list to their shape.
        list->setResizeMode(QListView::Adjust);
        list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        delegate =
            qobject_cast<diyetisyen::BesinCardDelegate *>(recordlist::cardsFor(descriptor, list));
        delegate->setDetailed(true);
        list->setItemDelegate(delegate);
        layout->addWidget(list);
        window.show();
        benchsupport::spinUntil([] { return false; }, 50);
    }

    //! Milliseconds from the foods to the first paint, and of the paint at the end.
    benchsupport::TwoSteps run(const QList<QJsonObject> &foods)
    {
        model->setRecords({});
        QCoreApplication::processEvents();
        const auto started = std::chrono::steady_clock::now();
        model->setRecords(foods);
        list->viewport()->repaint();
        const double first = benchsupport::elapsedMs(started);
        // The batched layout reaches the last card before the list scrolls there; the end is
        // the last card's, not that of the first batch.
        const QModelIndex last = model->index(model->rowCount() - 1, 0);
        if (!benchsupport::spinUntil([&] { return !list->visualRect(last).isEmpty(); }))
            qFatal("the batched layout did not reach the last card");
        const auto scrolled = std::chrono::steady_clock::now();
        list->scrollToBottom();
        list->viewport()->repaint();
        const double end = benchsupport::elapsedMs(scrolled);
        if (model->rowCount() != foods.size())
            qFatal("the list does not hold the foods");
        const QModelIndex shown = list->indexAt(QPoint(20, list->viewport()->height() - 5));
        if (shown.row() < model->rowCount() - 3)
            qFatal("the paint at the end did not show the last cards (row %d of %d)", shown.row(),
                   int(model->rowCount()));
        return {first, end};
    }
};

benchsupport::TwoStepMedians g_figures;

Bench *g_bench = nullptr;

void BM_FoodListPaint(benchmark::State &state)
{
    const QList<QJsonObject> small = benchFoods(kSmall);
    const QList<QJsonObject> large = benchFoods(kLarge);
    g_bench->run(large);
    g_bench->run(small);
    g_figures = benchsupport::takeTurnsInTwoSteps(
        state, [&] { return g_bench->run(small); }, [&] { return g_bench->run(large); }, "first",
        "end");
}

BENCHMARK(BM_FoodListPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runWithBench(argc, argv, g_bench);
    if (!g_figures.first.measured() || !g_figures.second.measured())
        return 2;
    const bool ok =
        benchsupport::printPaintAndEnd("foods", kSmall, kLarge, g_figures, kFoodListRatioGoal);
    return ok ? 0 : 1;
}
