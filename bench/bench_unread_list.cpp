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
        sources.page = [&page](int) { return benchsupport::answered(page); };
        const auto started = std::chrono::steady_clock::now();
        panel = notification::createOkunmamisBildirimler(&window, std::move(sources));
        layout->addWidget(panel);
        list = panel->findChild<QListView *>(QStringLiteral("okunmamisBildirimList"));
        if (!list)
            qFatal("the panel has no list");
        benchsupport::ViewportPaintWatch watch(list);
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
        return benchsupport::laidOutToTheEnd(list, expectedHeight);
    }
};

struct Figures
{
    benchsupport::SideMedians open;
    double layoutMs = 0;
    qint64 longestStallMs = 0;
} g_figures;

Bench *g_bench = nullptr;

void BM_OpenSmallVsLarge(benchmark::State &state)
{
    const core::RestResult small = unreadPage(kSmall);
    const core::RestResult large = unreadPage(kLarge);
    // The height of all cards, measured once outside the runs: measuring is the bench's own
    // work and must not count as a stall of the panel.
    g_bench->open(large);
    const int expectedHeight = g_bench->contentsHeight();
    std::vector<double> layoutTimes;
    g_figures.open = benchsupport::takeTurns(
        state, [&] { return g_bench->open(small); },
        [&] {
            StallMeter meter;
            const auto started = std::chrono::steady_clock::now();
            const double ms = g_bench->open(large);
            benchsupport::spinUntil([&] { return g_bench->laidOutToTheEnd(expectedHeight); });
            layoutTimes.push_back(benchsupport::elapsedMs(started));
            g_figures.longestStallMs = std::max(g_figures.longestStallMs, meter.longestMs());
            if (g_bench->list->model()->rowCount() != kLarge ||
                !g_bench->laidOutToTheEnd(expectedHeight))
                state.SkipWithError("the cards were not all laid out");
            return ms;
        });
    g_figures.layoutMs = benchsupport::median(layoutTimes);
}

BENCHMARK(BM_OpenSmallVsLarge)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runWithBench(argc, argv, g_bench);
    if (!g_figures.open.measured())
        return 2;
    benchsupport::printMedians("median to the first painted frame", "unread", kSmall, kLarge,
                               g_figures.open);
    const bool ratioOk = benchsupport::printRatio(kSmall, kLarge, g_figures.open);
    const bool stallOk = benchsupport::printStallAfter(
        std::to_string(kLarge) + " cards laid out to the last one in " +
            benchsupport::decimals(g_figures.layoutMs, 1) +
            " ms (median); longest interface-thread stall meanwhile",
        g_figures.longestStallMs);
    return ratioOk && stallOk ? 0 : 1;
}
