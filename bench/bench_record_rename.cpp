// One record renamed on a list page of the kit whose accepted rename is shown on the records
// already loaded (no reload): from the rename's call to the list painted again, 10,000 records
// against 100, the sides taking turns in one run. Each rename moves the record across the whole
// order by name (to the top, then to the bottom). Goal: at most 1.5: the rename is one changed
// row of the records, which the order and the cards follow without working the other rows out
// again.
//
//   bench_record_rename

#include "bench_stats.h"
#include "core/async/fire_and_forget.h"
#include "page/record_list/record_list_fields.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "widget_bench.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QListView>
#include <QLoggingCategory>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

const int kLarge = benchsupport::benchSize("LARGE", 10'000);
const int kSmall = benchsupport::benchSize("SMALL", 100);
constexpr double kRatioGoal = 1.5;
//! Renames per turn: one rename takes a fraction of a millisecond.
constexpr int kRenames = 20;

QJsonArray benchRecords(int count)
{
    QJsonArray records;
    for (int i = 0; i < count; ++i)
        records.append(QJsonObject{{"objectId", QStringLiteral("r%1").arg(i)},
                                   {"name", QStringLiteral("Üye %1 Yılmaz").arg(i)},
                                   {"branchName", QStringLiteral("Şube %1").arg(i % 7)}});
    return records;
}

recordlist::Descriptor benchDescriptor(QJsonArray records)
{
    recordlist::Descriptor d;
    d.topic = QStringLiteral("bench");
    d.fields = {recordlist::requiredText(QStringLiteral("name"), QStringLiteral("ad"))};
    d.calls.list = [records]() -> QCoro::Task<core::RestResult> {
        core::RestResult result = core::RestResult::ok();
        result.results = records;
        co_return result;
    };
    d.calls.update = [](QString, QJsonObject) -> QCoro::Task<core::RestResult> {
        co_return core::RestResult::ok();
    };
    // The accepted rename is shown on the loaded record, found through the records' index.
    d.source.afterChange = [](QList<QJsonObject> &loaded,
                              const recordlist::AcceptedChange &change) {
        if (change.row < 0)
            return recordlist::AfterChange::reload;
        loaded[change.row].insert(QStringLiteral("name"),
                                  change.values.value(QLatin1String("name")));
        return recordlist::AfterChange::applied;
    };
    return d;
}

QCoro::Task<> rename(recordlist::RecordListNotifier *notifier, QString id, QString name)
{
    QCoro::Task<core::RestResult> saving =
        notifier->update(std::move(id), QJsonObject{{QStringLiteral("name"), std::move(name)}});
    co_await std::move(saving);
}

//! One list page of `count` records, shown in the window while its side is measured.
struct Side
{
    int count;
    recordlist::RecordListPage *page;
    int renamed = 0;

    Side(QWidget &window, int records)
        : count(records)
        , page(recordlist::startedPage(benchDescriptor(benchRecords(records))))
    {
        page->setParent(&window);
        page->resize(window.size());
        // The notices are the same at every size: no toast piles up over the cards.
        page->notifier().setMessageCallback({});
        page->show();
        if (!benchsupport::spinUntil([this] { return page->notifier().isLoaded(); }))
            qFatal("the list did not load");
        page->hide();
    }

    //! Milliseconds per rename, from the call to the list painted again.
    double renameTurn()
    {
        page->show();
        page->listView()->viewport()->repaint();
        QCoreApplication::processEvents();
        const QString id = QStringLiteral("r%1").arg(count / 2);
        const int row = count / 2;
        const auto started = std::chrono::steady_clock::now();
        for (int i = 0; i < kRenames; ++i) {
            ++renamed;
            // Alternately first and last by name: the record crosses the whole order.
            const QString name =
                (renamed % 2 ? QStringLiteral("Aa %1") : QStringLiteral("Zz %1")).arg(renamed);
            core::fireAndForget(rename(&page->notifier(), id, name), "bench rename");
            const bool shown = benchsupport::spinUntil([&] {
                return !page->notifier().isLoading() &&
                       page->notifier().records().at(row).value(QLatin1String("name")) == name;
            });
            if (!shown)
                qFatal("the rename was not shown");
            QCoreApplication::processEvents();
            page->listView()->viewport()->repaint();
        }
        const double ms = benchsupport::elapsedMs(started) / kRenames;
        page->hide();
        return ms;
    }
};

struct Bench
{
    QWidget window;
    std::unique_ptr<Side> small;
    std::unique_ptr<Side> large;

    Bench()
    {
        window.resize(1366, 768);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("the window was not shown");
        small = std::make_unique<Side>(window, kSmall);
        large = std::make_unique<Side>(window, kLarge);
    }
};

benchsupport::SideMedians g_figures;
Bench *g_bench = nullptr;

void BM_RenameOne(benchmark::State &state)
{
    g_bench->small->renameTurn(); // warms fonts and caches
    g_bench->large->renameTurn();
    g_figures = benchsupport::takeTurns(
        state, [] { return g_bench->small->renameTurn(); },
        [] { return g_bench->large->renameTurn(); },
        {.small = "small_ms", .large = "large_ms", .perIteration = kRenames});
}
BENCHMARK(BM_RenameOne)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

} // namespace

int main(int argc, char **argv)
{
    QLoggingCategory::setFilterRules(QStringLiteral("stravon.page.recordlist.info=false"));
    benchsupport::runWithBench(argc, argv, g_bench);
    if (!g_figures.measured())
        return 2;
    return benchsupport::printSides("one record renamed", "records", kSmall, kLarge, g_figures, 3,
                                    kRatioGoal, " records")
               ? 0
               : 1;
}
