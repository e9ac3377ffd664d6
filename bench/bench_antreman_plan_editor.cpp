// The plan editor's day list and the exercise picker's result list, small against large, in
// turns: opening a day of 400 rows against one of 4 (rows handed to the list, laid out and
// painted), a drag in it (the first card dropped behind the last, the new order shown and
// painted), and the picker showing 5,000 search results against 50. Prints the ratios of the
// medians (goals: at most 2 for the day, 1.5 for the picker) and the longest stall of the
// interface thread over all runs (goal: at most 50 ms).
//
//   bench_antreman_plan_editor

#include "bench_stats.h"
#include "module/antreman/model/plan_document.h"
#include "module/antreman/view/page/plan/plan_row_list.h"
#include "module/antreman/view/setting/hareket_card_delegate.h"
#include "module/antreman/view/widget/hareket_secim_widget.h"
#include "stall_meter.h"
#include "widget_bench.h"

#include <QJsonArray>
#include <QListView>
#include <QMimeData>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Builds synthetic exercises and day rows, shows them in one window that stays up for the whole
// run, and times the lists by calling their models and views directly, without real input events.
// BM_PlanEditor makes the four data sets, warms both lists up and then alternates small and large
// through runDay and runPicker. Each run empties its list, fills it and forces layout and paint at
// once, so the elapsed time covers the visible result. The medians go to g_figures and the worst
// stall to g_longestStall. After the benchmarks main turns these into ratios, table rows and the
// exit code.
const int kSmallDay = benchsupport::benchSize("SMALL_DAY", 4);
const int kLargeDay = benchsupport::benchSize("LARGE_DAY", 400);
const int kSmallResults = benchsupport::benchSize("SMALL_RESULTS", 50);
const int kLargeResults = benchsupport::benchSize("LARGE_RESULTS", 5'000);
// By default both pairs differ in size by a factor of 100 (400 / 4 rows, 5,000 / 50 results). A
// cost that grew with each row would push the ratio towards 100, far over these limits.
constexpr double kDayGoal = 2.0;
constexpr double kPickerGoal = 1.5;

// One exercise, used both inside the day's rows and alone as a search result. The id and name
// carry `i`, so they are distinct within a list; the difficulty cycles by three, so exercise 4
// gets index 1, "orta".
QJsonObject benchExercise(int i)
{
    const QStringList difficulties{"kolay", "orta", "zor"};
    return {{"objectId", QStringLiteral("h%1").arg(i)},
            {"name", QStringLiteral("Dumbbell Bench Press %1").arg(i)},
            {"description", QStringLiteral("Kontrollü tempoda, tam açıda; nefes verirken it.")},
            {"kasgrubu", QJsonObject{{"objectId", "g1"}, {"name", "Göğüs"}}},
            {"zorlukSeviyesi", difficulties.at(i % 3)},
            {"ekipman", "dumbbell"}};
}

// Every fourth row is timed ("sure") and the others have sets, repetitions and a weight. The small
// day of 4 thus has 3 and 1, the large day of 400 has 300 and 100: the same mix, so the ratio
// compares sizes and not kinds of row.
QList<QJsonObject> benchRows(int count)
{
    QList<QJsonObject> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        QJsonObject row{{"objectId", QStringLiteral("r%1").arg(i)},
                        {"hareket", benchExercise(i)},
                        {"sira", i + 1},
                        {"mola", "60"}};
        if (i % 4 == 3) {
            row.insert("sure", "20");
        } else {
            row.insert("setSayisi", 3);
            row.insert("tekrarSayisi", "8-12");
            row.insert("agirlik", "12,5");
        }
        rows.append(row);
    }
    return rows;
}

// Bare exercises, without the row around them that benchRows adds.
QList<QJsonObject> benchResults(int count)
{
    QList<QJsonObject> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i)
        rows.append(benchExercise(i));
    return rows;
}

//! The longest stall of the interface thread over the measured runs.
qint64 g_longestStall = 0;

// Keeps the maximum over all calls. Both kinds of run call it after their times are taken, so it
// adds nothing to them.
void noteStall(const benchsupport::StallMeter &meter)
{
    g_longestStall = std::max(g_longestStall, meter.longestMs());
}

struct Bench
{
    QWidget window;
    antreman::PlanRowList *day;
    antreman::PlanRowModel *rows;
    antreman::HareketSecimDialog *picker;
    // The order the day list is showing. runDay fills it and the move handler reorders it, so it
    // has to match the model's rows whenever a drop arrives.
    QList<QJsonObject> shown;

    Bench()
    {
        window.resize(1366, 768);
        auto *layout = new QHBoxLayout(&window);
        day = new antreman::PlanRowList(&window);
        rows = new antreman::PlanRowModel(day);
        day->setModel(rows);
        day->setItemDelegate(new antreman::PlanRowDelegate(day));
        // What the editor state does with a drop: the order changes and the list shows it.
        rows->setMoveHandler([this](int from, int to) {
            // No target means the drop changes nothing, and the handler reports false. Otherwise
            // the target is an index in the list after the move: for 400 rows, dropping row 0 at
            // position 400 has to end at index 399, since QList::move accepts only existing
            // indexes.
            const std::optional<int> target = antreman::reorderTarget(from, to, int(shown.size()));
            if (!target)
                return false;
            shown.move(from, *target);
            rows->setRows(shown, false);
            return true;
        });
        layout->addWidget(day, 3);
        picker = new antreman::HareketSecimDialog({}, &window);
        layout->addWidget(picker, 2);
        window.show();
        // The condition is never true, so this uses up its whole limit and lets the events of the
        // first show pass before anything is timed.
        benchsupport::spinUntil([] { return false; }, 50);
    }

    // doItemsLayout and repaint work synchronously. Left to the event loop, layout and paint would
    // happen after the clock was read, and only the model's change would be measured.
    void paint(QListView *list)
    {
        list->doItemsLayout();
        list->viewport()->repaint();
        if (!list->indexAt(QPoint(30, 30)).isValid())
            qFatal("the list shows no card");
    }

    //! Milliseconds to open the day and of one drag in it.
    benchsupport::TwoSteps runDay(const QList<QJsonObject> &day)
    {
        // Emptied before the meter and the clock start, so that clearing the previous run's rows
        // counts neither as time nor as a stall. `day` needs at least one row, because the drag
        // takes row 0 and the check reads the first and last.
        rows->setRows({}, false);
        QCoreApplication::processEvents();
        const benchsupport::StallMeter meter;
        const auto opened = std::chrono::steady_clock::now();
        // A shared copy: the move in the handler detaches it, so the caller's list keeps its order
        // and each run starts from the same one.
        shown = day;
        rows->setRows(shown, false);
        paint(this->day);
        const double open = benchsupport::elapsedMs(opened);
        const auto dragged = std::chrono::steady_clock::now();
        // The caller owns the data that mimeData returns, and dropMimeData does not take it over.
        // A drop row equal to the row count means behind the last row.
        std::unique_ptr<QMimeData> data(rows->mimeData({rows->index(0)}));
        rows->dropMimeData(data.get(), Qt::MoveAction, int(shown.size()), 0, {});
        paint(this->day);
        const double drag = benchsupport::elapsedMs(dragged);
        // Checked after the clock is read. A drop that was refused would otherwise pass for a very
        // fast drag.
        if (rows->rows().last().value("objectId") != day.first().value("objectId"))
            qFatal("the drag did not move the first row to the end");
        noteStall(meter);
        return {open, drag};
    }

    double runPicker(const QList<QJsonObject> &results)
    {
        // The cast is unchecked: the picker's list must have a HareketListModel set directly, with
        // no proxy between.
        auto *model = static_cast<antreman::HareketListModel *>(picker->list()->model());
        model->setExercises({});
        QCoreApplication::processEvents();
        const benchsupport::StallMeter meter;
        const auto started = std::chrono::steady_clock::now();
        model->setExercises(results);
        paint(picker->list());
        const double ms = benchsupport::elapsedMs(started);
        noteStall(meter);
        return ms;
    }
};

struct Figures
{
    benchsupport::SideMedians open, drag, pick;
} g_figures;

Bench *g_bench = nullptr;

void BM_PlanEditor(benchmark::State &state)
{
    const QList<QJsonObject> small = benchRows(kSmallDay);
    const QList<QJsonObject> large = benchRows(kLargeDay);
    const QList<QJsonObject> few = benchResults(kSmallResults);
    const QList<QJsonObject> many = benchResults(kLargeResults);
    g_bench->runDay(large);
    g_bench->runDay(small);
    g_bench->runPicker(many);
    g_bench->runPicker(few);
    // The warm-up runs above also noted their stalls; first-time costs are dropped here so that
    // only the measured rounds count.
    g_longestStall = 0;
    // One loop for the three pairs, so that all six lists take their turns alike.
    std::vector<double> so, lo, sd, ld, sp, lp;
    for (auto _ : state) {
        const benchsupport::TwoSteps a = g_bench->runDay(small);
        const benchsupport::TwoSteps b = g_bench->runDay(large);
        sp.push_back(g_bench->runPicker(few));
        lp.push_back(g_bench->runPicker(many));
        so.push_back(a.firstMs);
        sd.push_back(a.secondMs);
        lo.push_back(b.firstMs);
        ld.push_back(b.secondMs);
        // Manual time is given in seconds, hence the division: six steps adding up to 30 ms are
        // reported as 0.03.
        state.SetIterationTime(
            (a.firstMs + a.secondMs + b.firstMs + b.secondMs + sp.back() + lp.back()) / 1000.0);
    }
    using benchsupport::median;
    // Small comes before large in each pair; swapping them would invert the ratios.
    g_figures = {{median(so), median(lo)}, {median(sd), median(ld)}, {median(sp), median(lp)}};
    state.counters["small_open_ms"] = g_figures.open.smallMs;
    state.counters["large_open_ms"] = g_figures.open.largeMs;
    state.counters["small_drag_ms"] = g_figures.drag.smallMs;
    state.counters["large_drag_ms"] = g_figures.drag.largeMs;
    state.counters["small_picker_ms"] = g_figures.pick.smallMs;
    state.counters["large_picker_ms"] = g_figures.pick.largeMs;
}

// A fixed count gives each list the same number of samples, and as 21 is odd, each median is a
// time that was really measured.
BENCHMARK(BM_PlanEditor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runWithBench(argc, argv, g_bench);
    // Leaves before any ratio is taken from missing figures. Exit code 2 keeps this case apart
    // from 1, a missed goal.
    if (!g_figures.open.measured() || !g_figures.drag.measured() || !g_figures.pick.measured())
        return 2;
    const double open = g_figures.open.ratio();
    const double drag = g_figures.drag.ratio();
    const double pick = g_figures.pick.ratio();
    std::printf("open a day: %d rows %.3f ms, %d rows %.3f ms, ratio %.2f\n", kSmallDay,
                g_figures.open.smallMs, kLargeDay, g_figures.open.largeMs, open);
    std::printf("drag in it: %d rows %.3f ms, %d rows %.3f ms, ratio %.2f\n", kSmallDay,
                g_figures.drag.smallMs, kLargeDay, g_figures.drag.largeMs, drag);
    std::printf("picker results: %d %.3f ms, %d %.3f ms, ratio %.2f\n", kSmallResults,
                g_figures.pick.smallMs, kLargeResults, g_figures.pick.largeMs, pick);
    std::printf("longest stall: %lld ms\n", static_cast<long long>(g_longestStall));
    // At most the goal, as this bench has always judged it.
    const bool ok = open <= kDayGoal && drag <= kDayGoal && pick <= kPickerGoal &&
                    g_longestStall <= benchsupport::kStallGoalMs;
    // This verdict joins all four conditions, while each table row below is judged by its own
    // goal, which shows the one that was missed.
    std::printf("goals: day at most %.2f, picker at most %.2f, stall at most %lld ms %s\n",
                kDayGoal, kPickerGoal, benchsupport::kStallGoalMs, benchsupport::verdict(ok));
    using benchsupport::decimals;
    const std::string days =
        std::to_string(kLargeDay) + " / " + std::to_string(kSmallDay) + " rows";
    const std::string at = "same at " + std::to_string(kSmallDay);
    benchsupport::tableRow(
        {"open a day", days, at, "<= " + decimals(kDayGoal, 2), decimals(open, 2)},
        open <= kDayGoal);
    benchsupport::tableRow(
        {"drag in a day", days, at, "<= " + decimals(kDayGoal, 2), decimals(drag, 2)},
        drag <= kDayGoal);
    benchsupport::tableRow({"picker results",
                            std::to_string(kLargeResults) + " / " + std::to_string(kSmallResults),
                            "same at " + std::to_string(kSmallResults),
                            "<= " + decimals(kPickerGoal, 2), decimals(pick, 2)},
                           pick <= kPickerGoal);
    benchsupport::tableRow({"longest stall", days, "-",
                            "<= " + std::to_string(benchsupport::kStallGoalMs) + " ms",
                            std::to_string(g_longestStall) + " ms"},
                           g_longestStall <= benchsupport::kStallGoalMs);
    return ok ? 0 : 1;
}
