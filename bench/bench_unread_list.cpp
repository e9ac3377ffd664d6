// The unread-notifications panel opening on 10,000 unread records side by side with 100, in
// turns: from the panel's creation (its page answered at once) to the first frame of its list
// painted with the cards. Prints the ratio of the two medians (goal: at most 2) and the longest
// stall of the interface thread while the 10,000 cards are laid out to the end, read as the
// largest gap of a 1 ms repeating timer (goal: under 50 ms). The baseline: a bare QListView
// over a QStringListModel of as many rows, created to its first painted frame the same way; the
// panel's first frame of the large side against it (goal: at most 4).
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

const int kSmall = benchsupport::benchSize("SMALL", 100);
const int kLarge = benchsupport::benchSize("LARGE", 10'000);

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
        return benchsupport::rowsHeight(list, option);
    }
};

//! The panel's first frame of the large side may take at most this many times a bare list's
//! over as many rows.
constexpr double kBareGoal = 4.0;

struct Figures
{
    benchsupport::SideMedians open;
    benchsupport::LayoutFigures layout;
    double bareMs = 0;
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
    g_figures.open = benchsupport::takeTurns(
        state, [&] { return g_bench->open(small); },
        [&] {
            const double ms = benchsupport::openAndLayOut(
                g_figures.layout, [&] { return g_bench->open(large); },
                [&] { return benchsupport::laidOutToTheEnd(g_bench->list, expectedHeight); });
            if (g_bench->list->model()->rowCount() != kLarge ||
                !benchsupport::laidOutToTheEnd(g_bench->list, expectedHeight))
                state.SkipWithError("the cards were not all laid out");
            return ms;
        });
}

BENCHMARK(BM_OpenSmallVsLarge)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

// The same number of rows in a bare QListView, the baseline of the panel's first frame.
void BM_BareList(benchmark::State &state)
{
    for (auto _ : state)
        g_figures.bareMs = benchsupport::bareListMedian(kLarge, QSize(520, 700));
}

BENCHMARK(BM_BareList)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runWithBench(argc, argv, g_bench);
    if (!g_figures.open.measured())
        return 2;
    const bool ratioOk = benchsupport::printSides("median to the first painted frame", "unread",
                                                  kSmall, kLarge, g_figures.open);
    const bool stallOk = g_figures.layout.print(kLarge, "cards");
    const bool bareOk = benchsupport::printAgainstBareList(
        "first painted frame", kLarge, g_figures.open.largeMs, g_figures.bareMs, kBareGoal);
    return ratioOk && stallOk && bareOk ? 0 : 1;
}
