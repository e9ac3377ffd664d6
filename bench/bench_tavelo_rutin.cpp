// The weekly routine-class grid with 3,000 classes of 10 participants: from the arrival of the
// list reply to the first painted frame, and a filter chip tapped in a day column, each against
// seven bare QListViews over QStandardItemModels of the same card texts, in turns in the same
// run. Prints both ratios of the medians (goal: at most 2) and the longest stall of the interface
// thread over the runs (goal: under 50 ms).
//
//   bench_tavelo_rutin

#include "bench_stats.h"
#include "core/async/fire_and_forget.h"
#include "module/tavelo/model/rutin_rules.h"
#include "module/tavelo/view/page/rutin/rutin_card.h"
#include "module/tavelo/view/page/rutin/rutin_dersler.h"
#include "module/tavelo/view/widget/day_column.h"
#include "stall_meter.h"
#include "widget/branch/branch_notifier.h"
#include "widget_bench.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QListView>
#include <QLoggingCategory>
#include <QStandardItemModel>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <optional>

namespace {

// Builds one fixed set of class records and drives two widgets in the same window with it: the
// real routine page and a row of seven plain lists. Only one of them is visible at a time, so a
// repaint of the window paints the side being timed. Each timed step prepares its start state
// before the clock starts and checks its result after it stops, aborting the run if nothing was
// shown. The benchmark functions reach the shared window through g_bench and leave their medians
// and the longest stall in g_figures, which main turns into the exit code.
const int kClasses = benchsupport::benchSize("LARGE", 3'000);
constexpr int kParticipants = 10;
constexpr double kRatioGoal = 2.0;

// The records depend on the index alone, so each run gets the same data. Index 15, for example,
// gives day 2, starts at 8:15 and ends at 9:15.
QJsonArray benchClasses(int count)
{
    QJsonArray classes;
    const char *coaches[] = {"Cem Yücel", "Derya Işık", "Tolga Erdem", "Şule Ak"};
    const char *rooms[] = {"Stüdyo A", "PT Odası", "Reformer Salonu"};
    const char *services[] = {"Mat Pilates", "Sabah Yogası", "Reformer", "Fonksiyonel"};
    for (int i = 0; i < count; ++i) {
        QJsonArray customers;
        for (int p = 0; p < kParticipants; ++p) {
            // Ids overlap between neighbouring classes: class 0 holds u0 to u9 and class 1 holds
            // u7 to u16. The names run on without repeating.
            QJsonObject participant{{"userId", QStringLiteral("u%1").arg((i * 7 + p) % 900)},
                                    {"nameSurname", QStringLiteral("Üye %1").arg(i * 10 + p)}};
            // Participants 3 and 7 get no package, so eight of the ten do and cards show both
            // cases.
            if (p % 4 != 3)
                participant.insert("availablePackages",
                                   QJsonArray{QJsonObject{{"packetName", "Aylık Fitness"},
                                                          {"remainingDays", 20},
                                                          {"remainingCredit", 6}}});
            customers.append(participant);
        }
        // Seven consecutive classes, one for each day, share an hour. The hour runs from 6 to 21
        // and then starts over, so the end hour never passes 22.
        const int hour = 6 + (i / 7) % 16;
        classes.append(QJsonObject{{"objectId", QStringLiteral("r%1").arg(i)},
                                   {"dayName", QString::number(1 + i % 7)},
                                   {"startHour", hour},
                                   {"startMinute", (i * 5) % 60},
                                   {"endHour", hour + 1},
                                   {"endMinute", (i * 5) % 60},
                                   {"isPt", false},
                                   {"customerCount", kParticipants},
                                   {"customerLimit", 12},
                                   {"coachName", QString::fromUtf8(coaches[i % 4])},
                                   {"studioName", QString::fromUtf8(rooms[i % 3])},
                                   {"branchName", "Kadıköy Merkez Şube"},
                                   {"hizmetName", QString::fromUtf8(services[i % 4])},
                                   {"customers", customers}});
    }
    return classes;
}

// Nothing is awaited here, so a load measures the page's own work and no network time. The array
// is taken by value and lives in the coroutine's frame, independent of what `next` points to
// later.
QCoro::Task<core::RestResult> benchAnswer(QJsonArray classes)
{
    core::RestResult reply = core::RestResult::ok();
    reply.results = std::move(classes);
    co_return reply;
}

QCoro::Task<core::RestResult> benchEmpty()
{
    co_return core::RestResult::ok();
}

// What a card says, as one text: the bare side shows the same.
QString cardText(const QJsonObject &ders)
{
    QStringList lines{tavelo::RoutineCardDelegate::timeText(ders),
                      tavelo::RoutineCardDelegate::occupancyText(ders),
                      ders.value(QStringLiteral("coachName")).toString(),
                      ders.value(QStringLiteral("branchName")).toString() + QStringLiteral(" - ") +
                          ders.value(QStringLiteral("studioName")).toString(),
                      ders.value(QStringLiteral("hizmetName")).toString()};
    for (const QJsonValue &value : ders.value(QStringLiteral("customers")).toArray()) {
        const QJsonObject participant = value.toObject();
        lines.append(participant.value(QStringLiteral("nameSurname")).toString());
        for (const QJsonValue &pack : tavelo::availablePackages(participant))
            lines.append(pack.toObject().value(QStringLiteral("packetName")).toString());
    }
    return lines.join(QLatin1Char('\n'));
}

struct Bench
{
    // Declared before the window so that it is destroyed after it: the page, a child of the
    // window, is given its address.
    widget::BranchNotifier branches;
    QWidget window;
    QJsonArray classes = benchClasses(kClasses);
    QJsonArray empty;
    // The array that the next load is answered with. The page's call reads it when it runs, so it
    // must be switched before runLoad, not during it.
    QJsonArray *next = &empty;
    tavelo::RutinDerslerPage *page = nullptr;
    QWidget *bareRow = nullptr;
    QList<QListView *> bareViews;
    QList<QStandardItemModel *> bareModels;

    Bench()
    {
        window.resize(1366, 768);
        auto *layout = new QHBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        tavelo::RutinDerslerPage::Calls calls;
        calls.dersler = [this](std::optional<QString>, std::optional<QString>,
                               std::optional<QString>) { return benchAnswer(*next); };
        calls.antrenorler = [](std::optional<QString>) { return benchEmpty(); };
        calls.odalar = [](std::optional<QString>) { return benchEmpty(); };
        page = new tavelo::RutinDerslerPage(true, &branches, calls, {}, &window);
        layout->addWidget(page);
        bareRow = new QWidget(&window);
        auto *row = new QHBoxLayout(bareRow);
        for (int day = 0; day < 7; ++day) {
            auto *model = new QStandardItemModel(bareRow);
            auto *view = new QListView(bareRow);
            view->setFixedWidth(310);
            view->setModel(model);
            row->addWidget(view);
            bareViews.append(view);
            bareModels.append(model);
        }
        layout->addWidget(bareRow);
        // Hidden so that the two sides never share the window's width or its painting.
        bareRow->hide();
        window.show();
        benchsupport::spinUntil([this] { return !page->isLoading(); });
    }

    // One load of the week: from the reply's arrival to the painted frame.
    double gridToPaint()
    {
        // The untimed load of the empty array takes the previous cards away first. Without it,
        // every run after the first would reload the same classes over a filled grid instead of
        // filling an empty one.
        bareRow->hide();
        page->show();
        next = &empty;
        runLoad();
        benchsupport::settleFreedBlocks();
        next = &classes;
        const auto started = std::chrono::steady_clock::now();
        runLoad();
        // repaint() paints before it returns, so the frame falls inside the measured time;
        // update() would only have queued it.
        window.repaint();
        const double ms = benchsupport::elapsedMs(started);
        if (page->rutinDersler().size() != kClasses || page->column(1)->shown().isEmpty())
            qFatal("the grid did not load");
        return ms;
    }

    void runLoad()
    {
        bool ended = false;
        // Connected before the reload starts, because the answer is ready at once and the signal
        // could otherwise be missed, leaving the wait below without an end.
        const QMetaObject::Connection done = QObject::connect(
            page, &tavelo::RutinDerslerPage::loaded, &window, [&ended] { ended = true; });
        core::fireAndForget(page->reloadPage(), "bench load");
        benchsupport::spinUntil([&ended] { return ended; });
        // The lambda holds a reference to the local `ended`, so the connection must not outlive
        // this call.
        QObject::disconnect(done);
    }

    // The same reply as plain texts in seven lists.
    double bareToPaint()
    {
        page->hide();
        bareRow->show();
        // Clearing also drops the old column. Otherwise the column appended below would become the
        // second one, while a QListView shows the first by default.
        for (QStandardItemModel *model : std::as_const(bareModels))
            model->clear();
        QCoreApplication::processEvents();
        benchsupport::settleFreedBlocks();
        const auto started = std::chrono::steady_clock::now();
        QList<QList<QStandardItem *>> byDay(7);
        for (const QJsonValue &value : std::as_const(classes)) {
            const QJsonObject ders = value.toObject();
            // The day must lie in 1 to 7, as it is used as an index into the seven lists.
            const int day = tavelo::viewDayNumber(ders.value(QStringLiteral("dayName")));
            // Building the text is part of the timed work, as the bare side also starts from the
            // JSON records. The items belong to the model once appendColumn has taken them.
            byDay[day - 1].append(new QStandardItem(cardText(ders)));
        }
        for (int day = 0; day < 7; ++day)
            bareModels.at(day)->appendColumn(byDay.at(day));
        window.repaint();
        const double ms = benchsupport::elapsedMs(started);
        if (bareModels.first()->rowCount() == 0)
            qFatal("the bare lists are empty");
        return ms;
    }

    // A service chip of Monday tapped, and tapped again to clear it; the time of the first.
    double chipTap()
    {
        bareRow->hide();
        page->show();
        tavelo::DayColumn *monday = page->column(1);
        // Clicked only while unchecked, as a click on a checked toggle would switch it off again.
        if (!monday->filterButton()->isChecked())
            monday->filterButton()->click();
        QToolButton *chip = nullptr;
        for (auto *button : monday->filterPanel()->findChildren<QToolButton *>()) {
            if (button->text() == QLatin1String("Reformer"))
                chip = button;
        }
        if (!chip)
            qFatal("no service chip");
        const auto started = std::chrono::steady_clock::now();
        chip->click();
        window.repaint();
        const double ms = benchsupport::elapsedMs(started);
        if (monday->shown().isEmpty() || !monday->filter().active())
            qFatal("the chip filtered nothing");
        // Clears the filter directly, after the clock has stopped, so that the next run starts
        // from the full column.
        monday->setFilter({});
        QCoreApplication::processEvents();
        return ms;
    }

    // The bare lists narrowed the same way: Monday's texts of one service.
    double bareChipTap()
    {
        page->hide();
        bareRow->show();
        QCoreApplication::processEvents();
        const auto started = std::chrono::steady_clock::now();
        QList<QStandardItem *> kept;
        // Goes through all the classes again, not just Monday's. Monday is every index divisible
        // by 7 and Reformer every index with remainder 2 by 4, so the matches are 14, 42, 70 and
        // so on: 107 of 3,000. With fewer than 15 classes there would be none, and the check below
        // would abort.
        for (const QJsonValue &value : std::as_const(classes)) {
            const QJsonObject ders = value.toObject();
            if (ders.value(QStringLiteral("dayName")).toString() == QLatin1String("1") &&
                ders.value(QStringLiteral("hizmetName")).toString() == QLatin1String("Reformer"))
                kept.append(new QStandardItem(cardText(ders)));
        }
        bareModels.first()->clear();
        bareModels.first()->appendColumn(kept);
        window.repaint();
        const double ms = benchsupport::elapsedMs(started);
        if (kept.isEmpty())
            qFatal("the bare chip filtered nothing");
        return ms;
    }
};

struct Figures
{
    benchsupport::SideMedians load;
    benchsupport::SideMedians chip;
    qint64 stallMs = 0;
} g_figures;

Bench *g_bench = nullptr;

// The bare side goes first in takeTurns and the grid second, which is why main reads them as
// smallMs and largeMs.
void BM_GridToFirstPaint(benchmark::State &state)
{
    g_bench->gridToPaint(); // warms fonts and pixmaps
    g_bench->bareToPaint();
    g_figures.load = benchsupport::takeTurns(
        state, [] { return g_bench->bareToPaint(); }, [] { return g_bench->gridToPaint(); },
        {.small = "bare_ms", .large = "grid_ms"});
}

BENCHMARK(BM_GridToFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

// Loads the grid itself, so it does not rely on the benchmark before it having run. The first tap
// on each side is thrown away as a warm-up.
void BM_ChipTap(benchmark::State &state)
{
    g_bench->gridToPaint();
    g_bench->chipTap();
    g_bench->bareChipTap();
    g_figures.chip = benchsupport::takeTurns(
        state, [] { return g_bench->bareChipTap(); }, [] { return g_bench->chipTap(); },
        {.small = "bare_ms", .large = "chip_ms"});
}

BENCHMARK(BM_ChipTap)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

// The interface thread while the week arrives and is shown, and while a chip is tapped: the
// grid's side only.
void BM_GridStall(benchmark::State &state)
{
    for (auto _ : state) {
        g_bench->gridToPaint();
        // Created after one full load, so that first load is not counted. It then covers the
        // emptying, the second load and the tap.
        benchsupport::StallMeter stalls;
        g_bench->gridToPaint();
        g_bench->chipTap();
        // Keeps the worst stall over all iterations, not the last one.
        g_figures.stallMs = std::max(g_figures.stallMs, stalls.longestMs());
    }
    state.counters["longest_stall_ms"] = double(g_figures.stallMs);
}

BENCHMARK(BM_GridStall)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// Returns 0 when all three goals are met, 1 when one is missed and 2 when either pair of medians
// was not measured.
int main(int argc, char **argv)
{
    QLoggingCategory::setFilterRules(QStringLiteral("stravon.*.debug=false"));
    benchsupport::runWithBench(argc, argv, g_bench);
    if (!g_figures.load.measured() || !g_figures.chip.measured())
        return 2;
    // Each result is kept in its own variable so that all three lines are printed; joining the
    // calls with && would stop at the first miss.
    const bool loadOk = benchsupport::printAgainstBareList("routine grid to first paint", kClasses,
                                                           g_figures.load.largeMs,
                                                           g_figures.load.smallMs, kRatioGoal);
    const bool chipOk = benchsupport::printAgainstBareList(
        "chip tap", kClasses, g_figures.chip.largeMs, g_figures.chip.smallMs, kRatioGoal);
    const bool stallOk = benchsupport::printStall("longest stall", g_figures.stallMs);
    return loadOk && chipOk && stallOk ? 0 : 1;
}
