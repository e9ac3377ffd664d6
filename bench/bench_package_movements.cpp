// The movements sub-page of a member package opening on 10,000 movements side by side with
// 100, in turns: from the page's creation (its reply answered at once, in memory) to the first
// frame of its list painted with the entries. Prints the ratio of the two medians (goal: at
// most 2: the page shows a screenful either way).
//
//   bench_package_movements

#include "bench_stats.h"
#include "module/abonelik/model/package_movements_model.h"
#include "module/abonelik/view/profile/sub/paket_hareketleri.h"
#include "widget_bench.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QListView>
#include <QTest>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSmall = 100;
constexpr int kLarge = 10'000;

// Entries as the server writes them: sales, freezes, session use and transfers, newest first,
// a few with long messages and some without a staff user.
core::RestResult movementsReply(int count)
{
    static const char *const kDirections[] = {"in", "out", "devir"};
    const QDateTime newest = QDateTime::currentDateTimeUtc();
    QJsonArray results;
    for (int i = 0; i < count; ++i) {
        QString message = QStringLiteral("Seans kullanıldı (%1)").arg(i);
        if (i % 7 == 0)
            message = QStringLiteral("Paket 10 gün donduruldu; kalan hak 2 defa ve 20 gün olarak "
                                     "güncellendi. Açıklama: üye yurt dışında, dönüşte devam.");
        results.append(
            QJsonObject{{QStringLiteral("direction"), QString::fromLatin1(kDirections[i % 3])},
                        {QStringLiteral("message"), message},
                        {QStringLiteral("createdAt"),
                         newest.addSecs(-qint64(i) * 3600).toString(Qt::ISODateWithMs)},
                        {QStringLiteral("createdusername"),
                         i % 5 == 4 ? QString() : QStringLiteral("Ayşe Yılmaz")}});
    }
    core::RestResult reply = core::RestResult::ok();
    reply.results = results;
    return reply;
}

QCoro::Task<core::RestResult> answered(core::RestResult reply)
{
    co_return reply;
}

//! Notes the first paint of the list's viewport once the list holds rows.
struct PkgMovesPaintWatch : QObject
{
    explicit PkgMovesPaintWatch(QListView *list)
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
    abonelik::PaketHareketleri *page = nullptr;

    Bench()
        : layout(new QVBoxLayout(&window))
    {
        window.resize(900, 700);
        window.show();
        QTest::qWait(50);
    }

    //! Opens a new page whose reply is `reply`; the milliseconds until the first frame of its
    //! list was painted with entries.
    double open(const core::RestResult &reply)
    {
        delete page;
        page = nullptr;
        QCoreApplication::processEvents();
        abonelik::PaketHareketleri::Calls calls;
        calls.movements = [&reply](QString) { return answered(reply); };
        const auto started = std::chrono::steady_clock::now();
        page =
            new abonelik::PaketHareketleri(QStringLiteral("benchPaket"), std::move(calls), &window);
        layout->addWidget(page);
        PkgMovesPaintWatch watch(page->listView());
        benchsupport::spinUntil([&watch] { return watch.painted; });
        if (!watch.painted)
            qFatal("the movements were never painted");
        return benchsupport::elapsedMs(started);
    }
};

struct Figures
{
    double smallMs = 0;
    double largeMs = 0;
} g_figures;

Bench *g_bench = nullptr;

// The two sizes take turns in every iteration, so that drift of the machine falls on both.
void BM_OpenSmallVsLarge(benchmark::State &state)
{
    const core::RestResult small = movementsReply(kSmall);
    const core::RestResult large = movementsReply(kLarge);
    g_bench->open(large); // warms fonts and icons for both sides
    std::vector<double> smallTimes;
    std::vector<double> largeTimes;
    for (auto _ : state) {
        smallTimes.push_back(g_bench->open(small));
        largeTimes.push_back(g_bench->open(large));
        if (g_bench->page->model()->rowCount() != kLarge)
            state.SkipWithError("the page does not hold every movement");
        state.SetIterationTime((smallTimes.back() + largeTimes.back()) / 1000.0);
    }
    g_figures.smallMs = benchsupport::median(smallTimes);
    g_figures.largeMs = benchsupport::median(largeTimes);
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
        delete bench.page;
        bench.page = nullptr;
        g_bench = nullptr;
        return true;
    });

    if (g_figures.smallMs <= 0 || g_figures.largeMs <= 0)
        return 2;
    std::printf("\nmedian to the first painted frame: %d movements %.2f ms, %d movements %.2f ms\n",
                kSmall, g_figures.smallMs, kLarge, g_figures.largeMs);
    return benchsupport::printRatio(kSmall, kLarge, g_figures.smallMs, g_figures.largeMs) ? 0 : 1;
}
