// The member packages page's sale catalogue searched with 2,000 catalogue packages side by side
// with 20, in turns: one keystroke in the search field to the next painted frame of the page.
// Both catalogues hold the same ten packages that the search finds ("Reformer Pilates ..."), so
// the filtered set is the same on both sides: a page whose keystroke work follows the filtered
// set keeps the ratio of the two medians near 1 (goal: at most 2).
//
// Measured keystrokes:
//   - steady typing: "reforme" + "r" and its Backspace, ten packages shown before and after
//     (the ratio that counts);
//   - first letter: "r" typed into the empty field, every package shown before and ten after,
//     and its Backspace (every package shown again); reported beside it, as hiding and showing
//     the whole catalogue is work in the catalogue's size whatever the page does.
//
//   bench_package_catalogue

#include "bench_stats.h"
#include "module/abonelik/notifier/profile_pack_notifier.h"
#include "module/abonelik/view/profile/profile_packs_page.h"
#include "widget/input/s_text_input.h"
#include "widget_bench.h"

#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const int kSmall = benchsupport::benchSize("SMALL", 20);
const int kLarge = benchsupport::benchSize("LARGE", 2'000);
//! Packages of either catalogue that the search finds.
constexpr int kFound = 10;

QJsonArray catalogue(int count)
{
    const QStringList categories{QStringLiteral("Fitness"), QStringLiteral("Pilates"),
                                 QStringLiteral("Yüzme"),   QStringLiteral("Kişisel Antrenman"),
                                 QStringLiteral("Stüdyo"),  QString()};
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
        // The found ones spread over the catalogue, one in every count / kFound.
        const bool found = i % (count / kFound) == 0;
        const QString category = categories.at(i % categories.size());
        QJsonObject packet{
            {QStringLiteral("__className"), QStringLiteral("GymPackets")},
            {QStringLiteral("objectId"), QStringLiteral("p%1").arg(i)},
            {QStringLiteral("name"), found ? QStringLiteral("Reformer Pilates %1").arg(i)
                                           : QStringLiteral("Fitness Paketi %1").arg(i)},
            {QStringLiteral("isCreditable"), i % 2 == 0},
            {QStringLiteral("product"),
             QJsonObject{{QStringLiteral("productPrice"), 1000 + (i % 40) * 125}}}};
        if (!category.isEmpty()) {
            packet.insert(QStringLiteral("category"),
                          QJsonObject{{QStringLiteral("objectId"),
                                       QStringLiteral("kat%1").arg(i % categories.size())},
                                      {QStringLiteral("name"), category}});
        }
        list.append(packet);
    }
    return list;
}

//! Notes the paint of a widget (the search field, which repaints with every keystroke; it is
//! painted in the frame that follows the page's handling of the key).
struct PaintWatch : QObject
{
    explicit PaintWatch(QWidget *watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
    bool painted = false;
};

//! One member packages page in its own window, loaded with a catalogue of `count` packages.
struct Page
{
    int count;
    QWidget window;
    abonelik::ProfilePacksPage *page = nullptr;
    QLineEdit *field = nullptr;

    explicit Page(int size)
        : count(size)
    {
        window.resize(1366, 768);
        auto *notifier = new abonelik::ProfilePackNotifier(QStringLiteral("m1"));
        core::RestResult reply = core::RestResult::ok();
        reply.statusCode = 200;
        reply.result = QJsonObject{{QStringLiteral("userPackets"), QJsonArray{}},
                                   {QStringLiteral("salePackets"), catalogue(size)}};
        notifier->setLoadCall([reply](QString) { return benchsupport::answered(reply); });
        page = new abonelik::ProfilePacksPage(
            core::ServerRecord(QStringLiteral("_User"), QJsonObject{{"objectId", "m1"}}), notifier,
            &window);
        page->resize(window.size());
        window.show();
        page->start();
        if (!benchsupport::spinUntil([this] {
                return page->notifier().hasLoaded() && int(page->shownTiles().size()) == count;
            }))
            qFatal("the catalogue of %d packages did not load", count);
        field = page->searchInput()->lineEdit();
        field->setFocus();
        QTest::qWait(50);
    }

    //! Types `key` (a letter, or Backspace when empty) into the field; the milliseconds until
    //! the next frame was painted.
    double keystroke(const QString &key)
    {
        PaintWatch watch(field);
        const auto started = std::chrono::steady_clock::now();
        if (key.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, key, Qt::NoModifier);
        while (!watch.painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const double ms = benchsupport::elapsedMs(started);
        field->removeEventFilter(&watch);
        return ms;
    }

    void setSearch(const QString &text)
    {
        field->setText(text);
        benchsupport::spinUntil([] { return false; }, 20);
    }

    int shown() const { return int(page->shownTiles().size()); }
};

struct Figures
{
    double steadySmallMs = 0;
    double steadyLargeMs = 0;
    double firstSmallMs = 0;
    double firstLargeMs = 0;
    double clearSmallMs = 0;
    double clearLargeMs = 0;
} g_figures;

Page *g_small = nullptr;
Page *g_large = nullptr;

// Steady typing: "reforme" → "reformer" → "reforme", ten packages shown throughout. The two
// sizes take turns in every iteration, so that drift of the machine falls on both.
void BM_SteadyKeystroke(benchmark::State &state)
{
    std::vector<double> small;
    std::vector<double> large;
    for (Page *page : {g_small, g_large})
        page->setSearch(QStringLiteral("reforme"));
    for (auto _ : state) {
        double total = 0;
        for (Page *page : {g_small, g_large}) {
            std::vector<double> &times = page == g_small ? small : large;
            times.push_back(page->keystroke(QStringLiteral("r")));
            total += times.back();
            if (page->shown() != kFound)
                state.SkipWithError("the search did not find the ten packages");
            times.push_back(page->keystroke({}));
            total += times.back();
            if (page->shown() != kFound)
                state.SkipWithError("the search did not find the ten packages");
        }
        state.SetIterationTime(total / 1000.0);
    }
    g_figures.steadySmallMs = benchsupport::median(small);
    g_figures.steadyLargeMs = benchsupport::median(large);
    state.counters["small_ms"] = g_figures.steadySmallMs;
    state.counters["large_ms"] = g_figures.steadyLargeMs;
}

// The first letter into the empty field (the whole catalogue → ten) and its Backspace (ten →
// the whole catalogue).
void BM_FirstLetter(benchmark::State &state)
{
    std::vector<double> firstSmall, firstLarge, clearSmall, clearLarge;
    for (Page *page : {g_small, g_large})
        page->setSearch(QString());
    for (auto _ : state) {
        double total = 0;
        for (Page *page : {g_small, g_large}) {
            const bool isSmall = page == g_small;
            (isSmall ? firstSmall : firstLarge).push_back(page->keystroke(QStringLiteral("r")));
            total += (isSmall ? firstSmall : firstLarge).back();
            if (page->shown() != kFound)
                state.SkipWithError("the first letter did not find the ten packages");
            (isSmall ? clearSmall : clearLarge).push_back(page->keystroke({}));
            total += (isSmall ? clearSmall : clearLarge).back();
            if (page->shown() != page->count)
                state.SkipWithError("the cleared search did not show every package");
        }
        state.SetIterationTime(total / 1000.0);
    }
    g_figures.firstSmallMs = benchsupport::median(firstSmall);
    g_figures.firstLargeMs = benchsupport::median(firstLarge);
    g_figures.clearSmallMs = benchsupport::median(clearSmall);
    g_figures.clearLargeMs = benchsupport::median(clearLarge);
    state.counters["first_small_ms"] = g_figures.firstSmallMs;
    state.counters["first_large_ms"] = g_figures.firstLargeMs;
}

BENCHMARK(BM_SteadyKeystroke)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);
BENCHMARK(BM_FirstLetter)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runSignedInBenchmarks(argc, argv, [] {
        Page small(kSmall);
        Page large(kLarge);
        g_small = &small;
        g_large = &large;
        benchmark::RunSpecifiedBenchmarks();
        g_small = g_large = nullptr;
        return true;
    });

    if (g_figures.steadySmallMs <= 0 || g_figures.steadyLargeMs <= 0)
        return 2;
    std::printf("\nsteady typing, keystroke to the painted frame (median, %d found): %d packages"
                " %.2f ms, %d packages %.2f ms\n",
                kFound, kSmall, g_figures.steadySmallMs, kLarge, g_figures.steadyLargeMs);
    const bool ratioOk =
        benchsupport::printRatio(kSmall, kLarge, g_figures.steadySmallMs, g_figures.steadyLargeMs);
    std::printf("first letter (all → %d): %d packages %.2f ms, %d packages %.2f ms (ratio %.2f)\n",
                kFound, kSmall, g_figures.firstSmallMs, kLarge, g_figures.firstLargeMs,
                g_figures.firstLargeMs / g_figures.firstSmallMs);
    std::printf("clearing it (%d → all): %d packages %.2f ms, %d packages %.2f ms (ratio %.2f)\n",
                kFound, kSmall, g_figures.clearSmallMs, kLarge, g_figures.clearLargeMs,
                g_figures.clearLargeMs / g_figures.clearSmallMs);
    return ratioOk ? 0 : 1;
}
