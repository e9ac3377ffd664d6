// A member's body measurements tab with 2,000 measurements and with 20, in turns: the time from
// handing the page the list reply to its painted window, on the overview (figures, the two
// trend charts of every record, the comparison and the latest card) and on the history (its
// first batch of cards; the rest is built as it is scrolled). Prints both ratios of the medians
// (goal: at most 2 each).
//
//   bench_diyetisyen_olcumler

#include "bench_stats.h"
#include "module/diyetisyen/notifier/vucut_olcumleri_notifier.h"
#include "module/diyetisyen/view/profile/vucut_olcumleri_page.h"
#include "widget_bench.h"

#include <QJsonArray>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

const int kSmall = benchsupport::benchSize("SMALL", 20);
const int kLarge = benchsupport::benchSize("LARGE", 2'000);

QJsonArray benchRecords(int count)
{
    QJsonArray records;
    const QDateTime newest(QDate(2026, 12, 1), QTime(9, 0));
    for (int i = 0; i < count; ++i) {
        const double kilo = 80 - (i % 200) * 0.05;
        QJsonObject record{
            {"objectId", QStringLiteral("olcum%1").arg(i)},
            {"userId", "uye1"},
            {"olcumTarih", newest.addDays(-i).toString("yyyy-MM-ddTHH:mm:ss.zzz")},
            {"boy", 175},
            {"bmi", QString::number(kilo / 3.0625, 'f', 1)},
            {"bel", 85 + i % 7},
            {"kalca", "98,5"},
            {"gogus", 101},
            {"sagKol", 33},
            {"solKol", 32.5},
            {"sagUstBacak", 58},
            {"yagOran", 22.5},
            {"kasOran", 35},
            {"description", i % 5 == 0 ? QStringLiteral("Kontrol ölçümü") : QString()}};
        // Weights as the forms stored them over the years: numbers, point and comma texts.
        if (i % 3 == 0)
            record.insert("kilo", kilo);
        else if (i % 3 == 1)
            record.insert("kilo", QString::number(kilo, 'f', 1));
        else
            record.insert("kilo", QString::number(kilo, 'f', 1).replace('.', ','));
        records.append(record);
    }
    return records;
}

struct Run
{
    double overview = 0;
    double history = 0;
};

struct Bench
{
    QWidget window;
    QVBoxLayout *layout;

    Bench()
    {
        window.resize(1366, 768);
        layout = new QVBoxLayout(&window);
        window.show();
        benchsupport::spinUntil([] { return false; }, 50);
    }

    Run run(const QJsonArray &records)
    {
        auto *page = new diyetisyen::VucutOlcumleriPage(
            core::ServerRecord(QStringLiteral("_User"), {{QStringLiteral("objectId"), "uye1"}}),
            &window);
        layout->addWidget(page);
        // The page's own load has no server to reach; let it end before the reply is handed.
        benchsupport::spinUntil([page] { return !page->notifier()->isLoading(); }, 5'000);
        Run result;
        const auto started = std::chrono::steady_clock::now();
        page->notifier()->setRecords(records);
        QCoreApplication::processEvents();
        window.repaint();
        result.overview = benchsupport::elapsedMs(started);
        if (!page->chartsCard() || !page->latestCard())
            qFatal("the overview was not built");
        const auto switched = std::chrono::steady_clock::now();
        page->selectTab(diyetisyen::VucutOlcumleriPage::historyTab);
        QCoreApplication::processEvents();
        window.repaint();
        result.history = benchsupport::elapsedMs(switched);
        if (page->historyCards().isEmpty())
            qFatal("the history was not built");
        delete page;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return result;
    }
};

benchsupport::TwoStepMedians g_figures;
Bench *g_bench = nullptr;

void BM_Measurements(benchmark::State &state)
{
    const QJsonArray small = benchRecords(kSmall);
    const QJsonArray large = benchRecords(kLarge);
    g_bench->run(large);
    g_bench->run(small);
    g_figures = benchsupport::takeTurnsInTwoSteps(
        state,
        [&] {
            const Run a = g_bench->run(small);
            return benchsupport::TwoSteps{a.overview, a.history};
        },
        [&] {
            const Run b = g_bench->run(large);
            return benchsupport::TwoSteps{b.overview, b.history};
        },
        "overview", "history");
}

BENCHMARK(BM_Measurements)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runWithBench(argc, argv, g_bench);
    const benchsupport::SideMedians &overview = g_figures.first;
    const benchsupport::SideMedians &history = g_figures.second;
    if (!overview.measured() || !history.measured())
        return 2;
    const bool first =
        benchsupport::printSides("overview to paint", "measurements", kSmall, kLarge, overview, 3);
    const bool second =
        benchsupport::printSides("history to paint", "measurements", kSmall, kLarge, history, 3);
    return first && second ? 0 : 1;
}
