// The exercise library's card list showing a muscle group of 3,000 exercises and one of 30, in
// turns: the time from handing the list its rows to its first paint, and the time of the paint
// after scrolling to the last card. Prints both ratios of the medians (goal: at most 1.5 each:
// cards are painted by one delegate and are all as tall, so the layout is arithmetic and the
// group's size does not show).
//
//   bench_antreman_library

#include "bench_stats.h"
#include "module/antreman/public/hareketler.h"
#include "page/record_list/record_list_page.h"
#include "widget_bench.h"

#include <QJsonArray>
#include <QListView>
#include <QScrollBar>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

const int kSmall = benchsupport::benchSize("SMALL", 30);
const int kLarge = benchsupport::benchSize("LARGE", 3'000);
constexpr double kLibraryRatioGoal = 1.5;

QList<QJsonObject> benchExercises(int count)
{
    const QStringList difficulties{"kolay", "orta", "zor"};
    QList<QJsonObject> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        rows.append(
            QJsonObject{{QStringLiteral("objectId"), QStringLiteral("h%1").arg(i)},
                        {QStringLiteral("name"), QStringLiteral("Dumbbell Bench Press %1").arg(i)},
                        {QStringLiteral("kasgrupadi"), QStringLiteral("Göğüs")},
                        {QStringLiteral("zorlukSeviyesi"), difficulties.at(i % 3)},
                        {QStringLiteral("ekipman"), QStringLiteral("dumbbell")},
                        {QStringLiteral("hedefler"),
                         QJsonArray{QStringLiteral("kuvvet"), QStringLiteral("hipertrofi")}},
                        {QStringLiteral("birincilHedefKaslar"),
                         QJsonArray{QStringLiteral("chest"), QStringLiteral("triceps")}},
                        {QStringLiteral("isV3"), i % 7 != 0},
                        {QStringLiteral("isIA"), i % 11 == 0}});
    }
    return rows;
}

struct Bench
{
    const recordlist::Descriptor descriptor = antreman::hareketlerDescriptor();
    QWidget window;
    QListView *list;
    recordlist::RecordListModel *model;

    Bench()
    {
        window.resize(1366, 768);
        auto *layout = new QVBoxLayout(&window);
        model = new recordlist::RecordListModel(descriptor, &window);
        list = new QListView(&window);
        list->setModel(model);
        // As the library's record list sets it up.
        list->setUniformItemSizes(true);
        list->setResizeMode(QListView::Adjust);
        list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setItemDelegate(recordlist::cardsFor(descriptor, list));
        layout->addWidget(list);
        window.show();
        benchsupport::spinUntil([] { return false; }, 50);
    }

    //! Milliseconds from the rows to the first paint, and of the paint at the end.
    benchsupport::TwoSteps run(const QList<QJsonObject> &rows)
    {
        model->setRecords({});
        QCoreApplication::processEvents();
        const auto started = std::chrono::steady_clock::now();
        model->setRecords(rows);
        // Laid out and painted now, as the event loop would on its next turn.
        list->doItemsLayout();
        list->viewport()->repaint();
        if (!list->indexAt(QPoint(20, 20)).isValid())
            qFatal("the first paint shows no card");
        const double first = benchsupport::elapsedMs(started);
        const auto scrolled = std::chrono::steady_clock::now();
        list->scrollToBottom();
        list->viewport()->repaint();
        const double end = benchsupport::elapsedMs(scrolled);
        if (!list->indexAt(list->viewport()->rect().bottomLeft() - QPoint(-20, 10)).isValid() ||
            list->indexAt(QPoint(20, list->viewport()->height() - 10)).row() < rows.size() - 3)
            qFatal("the list did not reach its end");
        if (model->rowCount() != rows.size())
            qFatal("the list does not hold the rows");
        return {first, end};
    }
};

benchsupport::TwoStepMedians g_figures;

Bench *g_bench = nullptr;

void BM_LibraryPaint(benchmark::State &state)
{
    const QList<QJsonObject> small = benchExercises(kSmall);
    const QList<QJsonObject> large = benchExercises(kLarge);
    g_bench->run(large);
    g_bench->run(small);
    g_figures = benchsupport::takeTurnsInTwoSteps(
        state, [&] { return g_bench->run(small); }, [&] { return g_bench->run(large); }, "first",
        "end");
}

BENCHMARK(BM_LibraryPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runWithBench(argc, argv, g_bench);
    if (!g_figures.first.measured() || !g_figures.second.measured())
        return 2;
    const bool ok =
        benchsupport::printPaintAndEnd("cards", kSmall, kLarge, g_figures, kLibraryRatioGoal);
    return ok ? 0 : 1;
}
