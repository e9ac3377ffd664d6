// The unread-notifications panel opening on 10,000 unread records side by side with 100, in
// turns: from the panel's creation (its page answered at once) to the first frame of its list
// painted with the cards. Prints the ratio of the two medians (goal: at most 2) and the longest
// stall of the interface thread while the 10,000 cards are laid out to the end, read as the
// largest gap of a 1 ms repeating timer (goal: under 50 ms).
//
//   bench_unread_list

#include "bench_stats.h"
#include "module/notification/public/unread_panel.h"
#include "stall_meter.h"
#include "widget_bench.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QListView>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSmall = 100;
constexpr int kLarge = 10'000;

using benchsupport::StallMeter;

core::RestResult unreadPage(int count)
{
    static const char *const kTypes[] = {"info", "warning", "error", "success", "notify"};
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QJsonArray items;
    for (int i = 0; i < count; ++i) {
        QJsonObject record{
            {QStringLiteral("__className"), QStringLiteral("Bildirim")},
            {QStringLiteral("objectId"), QStringLiteral("n%1").arg(i)},
            {QStringLiteral("title"), QStringLiteral("Paket bitiyor %1").arg(i)},
            {QStringLiteral("type"), QString::fromLatin1(kTypes[i % 5])},
            {QStringLiteral("createdAt"), now.addSecs(-i * 97).toString(Qt::ISODateWithMs)}};
        // Messages of one to several lines, as the cards' heights vary.
        QString message = QStringLiteral("Üyenin paketi bu hafta içinde bitiyor.");
        for (int line = 0; line < i % 4; ++line)
            message += QStringLiteral(" Yenileme için üye ile iletişime geçebilirsiniz.");
        record.insert(QStringLiteral("message"), message);
        items.append(record);
    }
    core::RestResult result = core::RestResult::ok();
    result.result =
        QJsonObject{{QStringLiteral("items"), items}, {QStringLiteral("totalCount"), count}};
    return result;
}

QCoro::Task<core::RestResult> answered(core::RestResult result)
{
    co_return result;
}

//! Notes the first paint of the list's viewport once the list holds rows.
struct PaintWatch : QObject
{
    explicit PaintWatch(QListView *list)
        : m_list(list)
    {
        list->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_list->model()->rowCount() > 0)
            painted = true;
        return false;
    }
    QListView *m_list;
    bool painted = false;
};

struct Bench
{
    QWidget window;
    QVBoxLayout *layout;
    QWidget *panel = nullptr;
    QListView *list = nullptr;

    Bench()
        : layout(new QVBoxLayout(&window))
    {
        window.resize(520, 700);
        window.show();
        QTest::qWait(50);
    }

    //! Opens a new panel whose first page holds `page`; returns the milliseconds until the
    //! first frame of its list was painted with cards.
    double open(const core::RestResult &page)
    {
        delete panel;
        panel = nullptr;
        QCoreApplication::processEvents();
        notification::UnreadSources sources;
        sources.page = [&page](int) { return answered(page); };
        const auto started = std::chrono::steady_clock::now();
        panel = notification::createOkunmamisBildirimler(&window, std::move(sources));
        layout->addWidget(panel);
        list = panel->findChild<QListView *>(QStringLiteral("okunmamisBildirimList"));
        if (!list)
            qFatal("the panel has no list");
        PaintWatch watch(list);
        while (!watch.painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return benchsupport::elapsedMs(started);
    }

    int contentsHeight() const
    {
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.rect = QRect(0, 0, list->viewport()->width(), 0);
        int height = 0;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            height += list->itemDelegate()->sizeHint(option, list->model()->index(row, 0)).height();
        return height;
    }

    bool laidOutToTheEnd(int expectedHeight) const
    {
        return list->verticalScrollBar()->maximum() + list->viewport()->height() >=
               expectedHeight - 1;
    }
};

struct Figures
{
    double smallMs = 0;
    double largeMs = 0;
    double layoutMs = 0;
    qint64 longestStallMs = 0;
} g_figures;

Bench *g_bench = nullptr;

// The two sizes take turns in every iteration, so that drift of the machine falls on both.
void BM_OpenSmallVsLarge(benchmark::State &state)
{
    const core::RestResult small = unreadPage(kSmall);
    const core::RestResult large = unreadPage(kLarge);
    // The height of all cards, measured once outside the runs: measuring is the bench's own
    // work and must not count as a stall of the panel.
    g_bench->open(large);
    const int expectedHeight = g_bench->contentsHeight();
    std::vector<double> smallTimes;
    std::vector<double> largeTimes;
    std::vector<double> layoutTimes;
    for (auto _ : state) {
        smallTimes.push_back(g_bench->open(small));

        StallMeter meter;
        const auto started = std::chrono::steady_clock::now();
        largeTimes.push_back(g_bench->open(large));
        benchsupport::spinUntil([&] { return g_bench->laidOutToTheEnd(expectedHeight); });
        layoutTimes.push_back(benchsupport::elapsedMs(started));
        g_figures.longestStallMs = std::max(g_figures.longestStallMs, meter.longestMs());
        if (g_bench->list->model()->rowCount() != kLarge ||
            !g_bench->laidOutToTheEnd(expectedHeight))
            state.SkipWithError("the cards were not all laid out");
        state.SetIterationTime((smallTimes.back() + largeTimes.back()) / 1000.0);
    }
    g_figures.smallMs = benchsupport::median(smallTimes);
    g_figures.largeMs = benchsupport::median(largeTimes);
    g_figures.layoutMs = benchsupport::median(layoutTimes);
    state.counters["small_ms"] = g_figures.smallMs;
    state.counters["large_ms"] = g_figures.largeMs;
}

BENCHMARK(BM_OpenSmallVsLarge)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runSignedInBenchmarks(argc, argv, [] {
        Bench bench;
        g_bench = &bench;
        benchmark::RunSpecifiedBenchmarks();
        g_bench = nullptr;
        return true;
    });

    if (g_figures.smallMs <= 0 || g_figures.largeMs <= 0)
        return 2;
    std::printf("\nmedian to the first painted frame: %d unread %.2f ms, %d unread %.2f ms\n",
                kSmall, g_figures.smallMs, kLarge, g_figures.largeMs);
    const bool ratioOk =
        benchsupport::printRatio(kSmall, kLarge, g_figures.smallMs, g_figures.largeMs);
    std::printf("%d cards laid out to the last one in %.1f ms (median); longest interface-thread"
                " stall meanwhile: %lld ms (goal: under 50) %s\n",
                kLarge, g_figures.layoutMs, static_cast<long long>(g_figures.longestStallMs),
                g_figures.longestStallMs < 50 ? "OK" : "OVER");
    return ratioOk && g_figures.longestStallMs < 50 ? 0 : 1;
}
