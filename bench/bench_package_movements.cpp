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

const int kSmall = benchsupport::benchSize("SMALL", 100);
const int kLarge = benchsupport::benchSize("LARGE", 10'000);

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
    ~Bench() { delete page; }

    //! Opens a new page whose reply is `reply`; the milliseconds until the first frame of its
    //! list was painted with entries.
    double open(const core::RestResult &reply)
    {
        delete page;
        page = nullptr;
        QCoreApplication::processEvents();
        abonelik::PaketHareketleri::Calls calls;
        calls.movements = [&reply](QString) { return benchsupport::answered(reply); };
        const auto started = std::chrono::steady_clock::now();
        page =
            new abonelik::PaketHareketleri(QStringLiteral("benchPaket"), std::move(calls), &window);
        layout->addWidget(page);
        benchsupport::ViewportPaintWatch watch(page->listView());
        benchsupport::spinUntil([&watch] { return watch.painted; });
        if (!watch.painted)
            qFatal("the movements were never painted");
        return benchsupport::elapsedMs(started);
    }
};

benchsupport::SideMedians g_figures;
Bench *g_bench = nullptr;

void BM_OpenSmallVsLarge(benchmark::State &state)
{
    const core::RestResult small = movementsReply(kSmall);
    const core::RestResult large = movementsReply(kLarge);
    g_bench->open(large); // warms fonts and icons for both sides
    g_figures = benchsupport::takeTurns(
        state, [&] { return g_bench->open(small); },
        [&] {
            const double ms = g_bench->open(large);
            if (g_bench->page->model()->rowCount() != kLarge)
                state.SkipWithError("the page does not hold every movement");
            return ms;
        });
}

BENCHMARK(BM_OpenSmallVsLarge)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runWithBench(argc, argv, g_bench);
    if (!g_figures.measured())
        return 2;
    return benchsupport::printSides("median to the first painted frame", "movements", kSmall,
                                    kLarge, g_figures)
               ? 0
               : 1;
}
