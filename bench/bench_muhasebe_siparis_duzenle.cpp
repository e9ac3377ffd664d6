// The order edit page opening a stored order of 1,000 lines side by side with one of 10, in
// turns: from the edit preparation's answer (in memory) to the first painted frame of the lines
// table with the stored lines loaded, each line's price derived from its stored total. Prints
// the ratio of the two medians against the ratio of the two orders' lines (goal: opening grows
// no faster than the order: 100 times the lines take at most 100 times as long).
//
//   bench_muhasebe_siparis_duzenle

#include "bench_stats.h"
#include "module/muhasebe/notifier/siparis_notifier.h"
#include "module/muhasebe/view/page/siparis_form.h"
#include "module/muhasebe/view/widget/lines_table.h"
#include "widget_bench.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Both multiplied by STRAVON_BENCH_SCALE.
const int kSmall = benchsupport::benchSize("SMALL", 10);
const int kLarge = benchsupport::benchSize("LARGE", 1'000);
//! Every line is loaded, so the time may grow with the lines but not faster.
const double kGoal = double(kLarge) / kSmall;

// Builds an answer whose parts refer to each other: the order's currency is the id of the one
// entry in currencyItems, its branchId is the id of the branch that open puts into subeler, and
// the lines' rates 10 and 20 both stand in vergiler. An id or rate changed in one place has to
// change in the other.
QJsonObject preparation(int lines)
{
    QJsonArray items;
    for (int i = 0; i < lines; ++i)
        items.append(QJsonObject{{"objectId", QStringLiteral("k%1").arg(i)},
                                 {"__className", "MuhasebeSiparisKalem"},
                                 {"amount", 1.0 + (i % 3)},
                                 {"itemName", QStringLiteral("Kalem %1 — aylık üyelik").arg(i)},
                                 {"unitCode", i % 5 ? "C62" : "HUR"},
                                 {"tax", i % 4 ? 20 : 10},
                                 {"birimTutar", 100.0 + i % 7},
                                 {"total", 120.0 + (i % 97) * 1.25},
                                 {"faturalandimi", i % 10 == 0},
                                 {"faturalanmisToplamTutar", i % 10 == 0 ? 50.0 : 0.0}});
    const QJsonObject order{
        {"objectId", "benchSiparis"},
        {"direction", "out"},
        {"documentType", "order"},
        {"tarih", "2026-12-01T10:00:00.000Z"},
        {"branchId", "subeMerkez"},
        {"currency", "dovizTRY"},
        {"type", "muhasebe"},
        {"kur", "1.0000"},
        {"kurAlisSatis", "alis"},
        {"stokDurumu", "aktif"},
        {"stopajOrani", "0.0"},
        {"kayitAdi", ""},
        {"customer", QJsonObject{{"objectId", "musteri001"}, {"nameSurname", "Ayşe Yılmaz"}}}};
    const QJsonArray currencies{QJsonObject{{"__className", "ParaBirimi"},
                                            {"objectId", "dovizTRY"},
                                            {"currencyName", "Türk Lirası"},
                                            {"currencyIcon", "₺"},
                                            {"mainCurrency", true}}};
    const QJsonArray vats{QJsonObject{{"rate", 10}, {"name", "KDV %10"}, {"primary", false}},
                          QJsonObject{{"rate", 20}, {"name", "KDV %20"}, {"primary", true}}};
    return {{"order", order},          {"orderItems", items},      {"currencyItems", currencies},
            {"vergiler", vats},        {"units", QJsonArray()},    {"depolar", QJsonArray()},
            {"kasalar", QJsonArray()}, {"bankalar", QJsonArray()}, {"hesaplar", QJsonArray()}};
}

// Takes a paint of the lines table, or of a widget inside it, as the sign and does not look at the
// rows itself. It therefore has to be made after the empty form has had its first events handled.
struct SdPaintWatch : QObject
{
    explicit SdPaintWatch(QWidget *form)
        : m_form(form)
    {
        qApp->installEventFilter(this);
    }
    ~SdPaintWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            auto *table = m_form->findChild<muhasebe::DocumentLinesTable *>();
            // Paint events can also reach objects that are not widgets, such as a QWindow, and the
            // cast then gives null. isAncestorOf is false for the table itself, hence the separate
            // comparison.
            auto *widget = qobject_cast<QWidget *>(watched);
            if (table && widget && (widget == table || table->isAncestorOf(widget)))
                painted = true;
        }
        return false;
    }
    QWidget *m_form;
    bool painted = false;
};

struct Bench
{
    QWidget window;
    QVBoxLayout *layout;
    std::unique_ptr<muhasebe::SiparisDuzenleNotifier> notifier;
    muhasebe::SiparisForm *form = nullptr;

    Bench()
        : layout(new QVBoxLayout(&window))
    {
        window.resize(1366, 768);
        window.show();
        QTest::qWait(50);
    }

    // The form is given the notifier by reference, so it has to be deleted before the notifier.
    // Neither step does anything when nothing is open, as on the first call.
    void close()
    {
        delete form;
        form = nullptr;
        notifier.reset();
        QCoreApplication::processEvents();
    }

    // Builds the form first and times what follows the answer. The earlier page is closed outside
    // the clock, and the new one stays open so that the caller can look at its notifier.
    double open(const QJsonObject &answer)
    {
        close();
        notifier = std::make_unique<muhasebe::SiparisDuzenleNotifier>();
        notifier->subeler = {QJsonObject{{"objectId", "subeMerkez"}, {"branchName", "Kadıköy"}}};
        form = new muhasebe::SiparisForm(*notifier, true, &window);
        layout->addWidget(form);
        // Lets the empty form appear and paint before the watch exists; otherwise a frame without
        // lines could end the timing.
        QCoreApplication::processEvents();
        SdPaintWatch watch(form);
        const auto started = std::chrono::steady_clock::now();
        // The lines go in before the loading state ends. open handles no events between the two
        // calls, so it leaves no room of its own for a frame with the data half applied.
        notifier->applyOrderData(answer);
        notifier->setLoadingStatus(false);
        benchsupport::spinUntil([&watch] { return watch.painted; });
        if (!watch.painted)
            qFatal("the order lines were never painted");
        return benchsupport::elapsedMs(started);
    }
};

struct Figures
{
    double smallMs = 0;
    double largeMs = 0;
} g_figures;

Bench *g_bench = nullptr;

void BM_OpenSmallVsLarge(benchmark::State &state)
{
    const QJsonObject small = preparation(kSmall);
    const QJsonObject large = preparation(kLarge);
    g_bench->open(large);
    std::vector<double> smallTimes;
    std::vector<double> largeTimes;
    for (auto _ : state) {
        smallTimes.push_back(g_bench->open(small));
        largeTimes.push_back(g_bench->open(large));
        // notifier belongs to the latest opening, so this check has to stay after the large one.
        if (g_bench->notifier->satirlar.size() != kLarge)
            state.SkipWithError("the page does not hold every line");
        state.SetIterationTime((smallTimes.back() + largeTimes.back()) / 1000.0);
    }
    g_figures.smallMs = benchsupport::median(smallTimes);
    g_figures.largeMs = benchsupport::median(largeTimes);
    state.counters["small_ms"] = g_figures.smallMs;
    state.counters["large_ms"] = g_figures.largeMs;
}

BENCHMARK(BM_OpenSmallVsLarge)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runSignedInBenchmarks(argc, argv, [] {
        Bench bench;
        g_bench = &bench;
        benchmark::RunSpecifiedBenchmarks();
        // Needed before bench is destroyed: members go in reverse order, so the notifier would
        // otherwise be freed while the form, a child of window, still referred to it.
        bench.close();
        g_bench = nullptr;
        return true;
    });
    if (g_figures.smallMs <= 0 || g_figures.largeMs <= 0)
        return 2;
    std::printf("\nmedian to the first painted lines: %d lines %.2f ms, %d lines %.2f ms\n", kSmall,
                g_figures.smallMs, kLarge, g_figures.largeMs);
    // The goal comes from the sizes: 1,000 lines over 10 allow a ratio of 100, so 2 ms against 150
    // ms, a ratio of 75, lies within it.
    return benchsupport::printRatio(kSmall, kLarge, g_figures.smallMs, g_figures.largeMs, kGoal,
                                    " lines")
               ? 0
               : 1;
}
