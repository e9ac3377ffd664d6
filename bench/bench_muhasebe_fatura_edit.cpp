// A quantity typed in the first line of an invoice of 1,000 lines side by side with one of 10, in
// turns: from the key press in the quantity field to the repaint of that line's total. Prints
// the ratio of the two medians (goal: at most 2: the table refreshes the editors on screen and
// the document sums stay a pass over whole-kuruş figures).
//
//   bench_muhasebe_fatura_edit

#include "bench_stats.h"
#include "module/muhasebe/notifier/fis_fatura_notifier.h"
#include "module/muhasebe/view/widget/lines_table.h"
#include "widget/input/s_text_input.h"
#include "widget/table/responsive_table.h"
#include "widget_bench.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Times one key press in an invoice editor until the edited line's total repaints, in turns for a
// small and a large document. Each Document owns a visible window, a notifier filled with made-up
// lines and the table bound to it; typeOnce types a digit, spins until an EditRepaintWatch sees
// the paint, then checks the new total. The benchmark leaves its medians in g_figures, which main
// reads afterwards to print the ratio and choose the exit code.
const int kSmall = benchsupport::benchSize("SMALL", 10);
const int kLarge = benchsupport::benchSize("LARGE", 1'000);
constexpr double kGoal = 2.0;

// Filters on the application object, so it sees a widget's events before they are delivered;
// painted turns true just before the target draws itself. Each key press gets its own watch, so
// the destructor has to take the filter off again.
struct EditRepaintWatch : QObject
{
    explicit EditRepaintWatch(QWidget *target)
        : m_target(target)
    {
        qApp->installEventFilter(this);
    }
    ~EditRepaintWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched == m_target)
            painted = true;
        return false;
    }
    QWidget *m_target;
    bool painted = false;
};

struct Document
{
    QWidget window;
    muhasebe::FisFaturaParentNotifier notifier;
    muhasebe::DocumentLinesTable *table = nullptr;
    bool odd = false;

    explicit Document(int lines)
    {
        window.resize(1366, 768);
        auto *layout = new QVBoxLayout(&window);
        notifier.vergiler = {{QStringLiteral("20"), QStringLiteral("KDV 20")}};
        const QJsonObject lira{
            {"objectId", "dovizTRY"}, {"currencyIcon", "₺"}, {"mainCurrency", true}};
        notifier.dovizler = {lira};
        notifier.seciliDoviz = lira;
        notifier.stokDurumu = QStringLiteral("pasif");
        for (int i = 0; i < lines; ++i) {
            muhasebe::FisFaturaItemModel line(muhasebe::FaturaType::satis,
                                              QStringLiteral("k%1").arg(i));
            line.vergi = notifier.vergiler.first();
            line.model = muhasebe::StockSearchResultModel{
                QStringLiteral("Ürün %1").arg(i),
                QJsonObject{{"objectId", QStringLiteral("u%1").arg(i)},
                            {"productName", QStringLiteral("Ürün %1 — aylık hizmet").arg(i)}}};
            line.fiyatText = QString::number(100 + i % 37);
            line.adetText = QString::number(1 + i % 3);
            notifier.satirlar.append(std::move(line));
        }
        notifier.calculateInvoice();
        for (int i = 0; i < lines; ++i)
            notifier.calculateItem(i);
        // The editor page scrolls its form; the table is as high as its rows inside it.
        auto *scroll = new QScrollArea(&window);
        scroll->setWidgetResizable(true);
        table = new muhasebe::DocumentLinesTable(notifier, {});
        scroll->setWidget(table);
        layout->addWidget(scroll);
        window.show();
        benchsupport::spinUntil([this] { return quantity() && total(); });
    }

    QWidget *cell(int column) const
    {
        return table->table()->view()->indexWidget(table->table()->model()->index(1, column));
    }
    QLineEdit *quantity() const
    {
        QWidget *box = cell(2);
        auto *input = box ? box->findChild<widget::STextInput *>(QStringLiteral("adet")) : nullptr;
        return input ? input->lineEdit() : nullptr;
    }
    QLineEdit *total() const
    {
        QWidget *box = cell(5);
        auto *input =
            box ? box->findChild<widget::STextInput *>(QStringLiteral("toplam")) : nullptr;
        return input ? input->lineEdit() : nullptr;
    }

    double typeOnce()
    {
        QLineEdit *edit = quantity();
        QLineEdit *shown = total();
        if (!edit || !shown)
            qFatal("the first line has no quantity or total field");
        edit->setFocus();
        // The selection makes the digit replace the old quantity; without it a 7 typed after a 5
        // would not leave a plain 7.
        edit->selectAll();
        // Handles the events of focus and selection before the watch exists, so a repaint they
        // cause is not taken for the one that follows the key press.
        QCoreApplication::processEvents();
        // Alternates 5 and 7, so each press changes the quantity and the total has to be redrawn.
        odd = !odd;
        EditRepaintWatch watch(shown);
        const auto started = std::chrono::steady_clock::now();
        QTest::keyClick(edit, odd ? Qt::Key_5 : Qt::Key_7);
        benchsupport::spinUntil([&watch] { return watch.painted; });
        if (!watch.painted)
            qFatal("the line's total was never repainted");
        const double ms = benchsupport::elapsedMs(started);
        if (shown->text() != (odd ? QStringLiteral("600,00") : QStringLiteral("840,00")))
            qFatal("the total did not follow the quantity: %s", qPrintable(shown->text()));
        return ms;
    }
};

struct Figures
{
    double smallMs = 0;
    double largeMs = 0;
} g_figures;

void BM_QuantityEditSmallVsLarge(benchmark::State &state)
{
    auto small = std::make_unique<Document>(kSmall);
    auto large = std::make_unique<Document>(kLarge);
    // Uncounted first edits; they leave both documents at 5, so each later turn types the same
    // digit in both.
    large->typeOnce();
    small->typeOnce();
    std::vector<double> smallTimes;
    std::vector<double> largeTimes;
    for (auto _ : state) {
        smallTimes.push_back(small->typeOnce());
        largeTimes.push_back(large->typeOnce());
        if (large->table->rebuildCount() != 1)
            state.SkipWithError("typing rebuilt the rows");
        // Six columns for at most 40 rows make 240 widgets; editors for all of 1,000 lines would
        // come to 6,000.
        if (large->table->table()->cellWidgetCount() > 40 * 6)
            state.SkipWithError("editors exist beyond the rows on screen");
        state.SetIterationTime((smallTimes.back() + largeTimes.back()) / 1000.0);
    }
    g_figures.smallMs = benchsupport::median(smallTimes);
    g_figures.largeMs = benchsupport::median(largeTimes);
    state.counters["small_ms"] = g_figures.smallMs;
    state.counters["large_ms"] = g_figures.largeMs;
}

BENCHMARK(BM_QuantityEditSmallVsLarge)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(30);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runSignedInBenchmarks(argc, argv, [] {
        benchmark::RunSpecifiedBenchmarks();
        return true;
    });
    // The figures stay 0 when the benchmark did not run, for example when a filter leaves it out.
    // Exit code 2 keeps that apart from a missed goal, which gives 1, and avoids a division by
    // zero.
    if (g_figures.smallMs <= 0 || g_figures.largeMs <= 0)
        return 2;
    const double ratio = g_figures.largeMs / g_figures.smallMs;
    std::printf("\nmedian keystroke to repaint: %d lines %.3f ms, %d lines %.3f ms\n"
                "ratio %d / %d = %.2f (goal: at most %.2f) %s\n",
                kSmall, g_figures.smallMs, kLarge, g_figures.largeMs, kLarge, kSmall, ratio, kGoal,
                ratio <= kGoal ? "OK" : "OVER");
    return ratio <= kGoal ? 0 : 1;
}
