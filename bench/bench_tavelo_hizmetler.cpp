// The services of a category: 3,000 services handed to the services page's cards (the kit's
// model and the page's card delegate in its list view) to their first paint, against a bare
// QListView over a QStandardItemModel of the same names, in turns in the same run. Prints the
// ratio of the medians (goal: at most 2: the cards are painted by one delegate, measured a batch
// at a time, so a long category costs no more than a plain list).
//
//   bench_tavelo_hizmetler

#include "bench_stats.h"
#include "module/tavelo/public/studio_lists.h"
#include "page/record_list/card_delegate.h"
#include "page/record_list/record_list_model.h"
#include "page/record_list/record_list_page.h"
#include "widget_bench.h"

#include <QListView>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

// Fills two lists in one window with the same services, one through the card model and delegate
// and one through plain text items, and times each until it is painted. `Bench` keeps both lists
// alive and shows one at a time, and each timing method empties its own model before starting the
// clock. The bare list is the small side and the cards the large side, so the ratio is cards over
// bare.
const int kServices = benchsupport::benchSize("LARGE", 3'000);
constexpr double kServicesRatioGoal = 2.0;

// The differing remainders give cards with different content: service 0 has no branch and every
// optional flag set, while service 7 has a branch and none of them. The mix repeats every 60
// services.
QList<QJsonObject> benchServices(int count)
{
    QList<QJsonObject> services;
    services.reserve(count);
    for (int i = 0; i < count; ++i) {
        services.append(QJsonObject{
            {QStringLiteral("objectId"), QStringLiteral("hz%1").arg(i)},
            {QStringLiteral("name"), QStringLiteral("Reformer %1").arg(i)},
            {QStringLiteral("branchId"), i % 2 ? QStringLiteral("subeMerkez") : QString()},
            {QStringLiteral("showOnline"), i % 3 == 0},
            {QStringLiteral("anlikTekSeans"), i % 4 == 0},
            {QStringLiteral("onlineMazeret"), "1"},
            {QStringLiteral("pesinDus"), i % 5 == 0},
            {QStringLiteral("onlineBaslamaDk"), 1440},
            {QStringLiteral("onlineBitisDk"), 60}});
    }
    return services;
}

// `descriptor` is declared before `window`, so it is ready when the constructor builds the model
// and delegate from it, and it is destroyed only after the window and its children.
struct Bench
{
    const recordlist::Descriptor descriptor = tavelo::hizmetlerDescriptor(
        QJsonObject{{QStringLiteral("objectId"), QStringLiteral("katGrup")}});
    QWidget window;
    QListView *cards = nullptr;
    recordlist::RecordListModel *model = nullptr;
    QListView *bare = nullptr;
    QStandardItemModel *bareModel = nullptr;

    Bench()
    {
        window.resize(1366, 768);
        // The lists share one layout. Hiding one gives its space to the other, so each is painted
        // at the same full size.
        auto *layout = new QVBoxLayout(&window);
        model = new recordlist::RecordListModel(descriptor, &window);
        cards = new QListView(&window);
        cards->setModel(model);
        cards->setResizeMode(QListView::Adjust);
        cards->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        cards->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        cards->setItemDelegate(recordlist::cardsFor(descriptor, cards));
        layout->addWidget(cards);
        bareModel = new QStandardItemModel(&window);
        bare = new QListView(&window);
        bare->setModel(bareModel);
        layout->addWidget(bare);
        window.show();
        // The condition is never true, so this runs the event loop for the whole limit and lets
        // the window finish showing before anything is timed.
        benchsupport::spinUntil([] { return false; }, 50);
    }

    double cardsToPaint(const QList<QJsonObject> &services)
    {
        bare->hide();
        cards->show();
        // Emptying the model and processing the resulting events happens before the clock starts.
        // The cost of dropping the previous turn's records, and of swapping the visible list,
        // therefore stays out of the figure.
        model->setRecords({});
        QCoreApplication::processEvents();
        const auto started = std::chrono::steady_clock::now();
        model->setRecords(services);
        // A direct `repaint()` paints synchronously, so the elapsed time covers layout and
        // painting. A queued update would let the clock stop too early.
        cards->viewport()->repaint();
        const double ms = benchsupport::elapsedMs(started);
        // The row count alone would pass even if nothing had been laid out, so a point near the
        // top left corner must also hit a card.
        if (model->rowCount() != services.size() || !cards->indexAt(QPoint(20, 20)).isValid())
            qFatal("the cards do not show the services");
        return ms;
    }

    double bareToPaint(const QList<QJsonObject> &services)
    {
        cards->hide();
        bare->show();
        // `clear()` destroys the previous turn's items, which is why it too comes before the
        // clock.
        bareModel->clear();
        QCoreApplication::processEvents();
        const auto started = std::chrono::steady_clock::now();
        // Creating the items is timed on purpose: it is this side's counterpart to handing the
        // records to the card model.
        QList<QStandardItem *> items;
        items.reserve(services.size());
        for (const QJsonObject &service : services)
            items.append(new QStandardItem(service.value(QStringLiteral("name")).toString()));
        // The model takes ownership of the items, so nothing is deleted here. Adding them as one
        // column inserts all rows in a single step instead of signalling row by row.
        bareModel->appendColumn(items);
        bare->viewport()->repaint();
        const double ms = benchsupport::elapsedMs(started);
        if (bareModel->rowCount() != services.size())
            qFatal("the bare list does not hold the names");
        return ms;
    }
};

benchsupport::SideMedians g_medians;
Bench *g_bench = nullptr;

void BM_ServicesToFirstPaint(benchmark::State &state)
{
    const QList<QJsonObject> services = benchServices(kServices);
    // Each side runs once with its time dropped, so neither enters the measured turns cold.
    g_bench->cardsToPaint(services);
    g_bench->bareToPaint(services);
    g_medians = benchsupport::takeTurns(
        state, [&] { return g_bench->bareToPaint(services); },
        [&] { return g_bench->cardsToPaint(services); }, {.small = "bare_ms", .large = "cards_ms"});
}

BENCHMARK(BM_ServicesToFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runWithBench(argc, argv, g_bench);
    if (!g_medians.measured())
        return 2;
    // The argument order is cards first and bare second, the reverse of the small and large
    // naming. Swapping them would invert the ratio.
    const bool ok =
        benchsupport::printAgainstBareList("services to first paint", kServices, g_medians.largeMs,
                                           g_medians.smallMs, kServicesRatioGoal);
    return ok ? 0 : 1;
}
